// The program's entry point.
#include "app/VistrelApp.h"

wxIMPLEMENT_APP_NO_MAIN(VistrelApp);

int main(int argc, char** argv) { return VistrelApp::ExitStatus(wxEntry(argc, argv)); }
