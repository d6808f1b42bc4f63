// The program's entry point.
#include <cstdlib>

#include "app/VistrelApp.h"

wxIMPLEMENT_APP_NO_MAIN(VistrelApp);

int main(int argc, char** argv)
{
    // GTK looks for OpenGL as it opens the display, which loads the GL
    // driver (with Mesa's software renderer LLVM too, some 50 MB) into every
    // start; the colour volume's 3-D view sets up its GL itself, through
    // GLX, when it is made. A setting of the user's own is kept.
    setenv("GDK_GL", "disable", 0);
    return VistrelApp::ExitStatus(wxEntry(argc, argv));
}
