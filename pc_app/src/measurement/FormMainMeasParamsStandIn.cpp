// Stand-in of the measurement-condition routines the single JEITA/VESA
// start calls; the tab-switching and measurement-condition code replaces
// this file whole.
#include "mainwindow/FormMain.h"

namespace Chroma {

// The fixed JEITA target frequency is taken as applied.
bool FormMain::FixedFreqSelected(bool /*silent*/) { return true; }

}  // namespace Chroma
