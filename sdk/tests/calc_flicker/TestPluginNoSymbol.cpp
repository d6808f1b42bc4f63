// A plug-in without the threshold function.
extern "C" __attribute__((visibility("default"))) int CalcUserSomethingElse() { return 0; }
