// The least of the tab services that the window's load calls; the tab
// issues replace them.
#include "mainwindow/FormMain.h"

namespace Chroma {

// ---- Tab services ------------------------------------------------------------------

void FormMain::MakeContextMenuGraph() {}
void FormMain::MakeContextMenuWaveformGraph() {}
void FormMain::MakeContextMenuWaveformGraphNewProbe() {}
void FormMain::MakeContextMenuSpectrumGraph() {}
void FormMain::MakeContextMenuSpectrumGraphNewProbe() {}
void FormMain::MakeContextMenuVRRGraph() {}
void FormMain::UpdateJEITADataList(int) {}
void FormMain::SetJEITASpeedCmb(double) {}
void FormMain::SetJEITAModeRadios(int) {}

}  // namespace Chroma
