// The package starts in their least form: each does nothing, so that a
// press in package mode reaches its dispatcher and ends there. Their own
// source replaces this file.
#include "mainwindow/FormMain.h"

namespace Chroma {

void FormMain::Meas_Color_Package() {}
void FormMain::Meas_FMA_Package() {}

}  // namespace Chroma
