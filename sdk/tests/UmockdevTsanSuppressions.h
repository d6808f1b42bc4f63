// ThreadSanitizer suppressions for tests run under umockdev-wrapper. Only
// what happens wholly inside the third-party libraries is left out; every
// call the SDK makes, also into libudev and through umockdev's preload
// library, is checked. Include in one file per test executable.
//
// - The test bed (libumockdev and the GLib, GIO and GObject it runs on) is
//   not instrumented and synchronises its own threads with futexes that
//   ThreadSanitizer does not see: its calls into the C library (accepting a
//   socket on its worker thread, closing a folder, clearing a mutex at
//   exit) are not tracked, so the reuse of their descriptors and memory
//   does not show as races.
// - libudev refills its hash key without a lock whenever a thread resizes
//   one of its hash tables (systemd's get_hash_key): a race of libudev with
//   itself on its own static buffer, whose only tracked access is the fill
//   by getrandom. Nothing of the SDK or the simulator calls getrandom.
#pragma once

extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "called_from_lib:libumockdev.so.0\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libgio-2.0.so.0\n"
           "called_from_lib:libgobject-2.0.so.0\n"
           "race_top:getrandom\n";
}
