// The interval and package starts in their least form: each does nothing,
// so that a press in those modes reaches its dispatcher and ends there.
// Their own sources replace this file.
#include "mainwindow/FormMain.h"

namespace Chroma {

void FormMain::Meas_Color_Interval() {}
void FormMain::Meas_JEITA_Interval() {}
void FormMain::Meas_FMA_Interval() {}
void FormMain::Meas_Waveform_Interval() {}
void FormMain::Meas_VRR_Interval() {}

void FormMain::Meas_Color_Package() {}
void FormMain::Meas_FMA_Package() {}

}  // namespace Chroma
