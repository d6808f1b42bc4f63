// The least of the colour and flicker tab services that the sub-window
// openers and the settings apply call; each counts its calls. The tab
// issues replace them.
#include "mainwindow/FormMain.h"

namespace Chroma {

void FormMain::DataGridView_JEITA_UpdateSettings() { ++tabServiceCalls["DataGridView_JEITA_UpdateSettings"]; }
void FormMain::DataGridView_FMA_UpdateSettings() { ++tabServiceCalls["DataGridView_FMA_UpdateSettings"]; }
void FormMain::DataGridView_VRR_UpdateSettings() { ++tabServiceCalls["DataGridView_VRR_UpdateSettings"]; }

}  // namespace Chroma
