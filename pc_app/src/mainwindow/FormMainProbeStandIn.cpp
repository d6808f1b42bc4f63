// The least of the probe-selection operations the settings dialog calls
// back; the probe-selection issue replaces this file.
#include "mainwindow/FormMain.h"

namespace Chroma {

int FormMain::getSelectedProbe() { return selectedBodyProbeNo; }

void FormMain::UpdateSelectedBodyProbe(int probeNo) { selectedBodyProbeNo = probeNo; }

}  // namespace Chroma
