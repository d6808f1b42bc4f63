// What the main window does for its tabs across them: the tab buttons and
// the gamma button the tabs' state switches, the column sizing of the shown
// tab's list, the title of the flicker tab's boxes and the large-value
// display's close.
#include <algorithm>

#include <wx/intl.h>

#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxExpandButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

void FormMain::EnableFlickerTab(bool enable)
{
    jeitaTabButton->SetEnabled(enable);
    fmaTabButton->SetEnabled(enable);
    waveformTabButton->SetEnabled(enable);
    if (!enable && !colorTabButton->isSelected()) {
        // Back to the colour tab, as a release of its button.
        wxMouseEvent fallBack(wxEVT_LEFT_UP);
        fallBack.SetId(ID_COLOR_TAB);
        OnSwitchTab(fallBack);
    }
}

void FormMain::EnableGamma(bool enable)
{
    gammaButton->SetEnabled(enable);
    gammaDisabled = !enable;
}

void FormMain::EnableWaveformTab(bool enable)
{
    // While the settings window applies, the tab button keeps its state.
    if (!settingApplyFlag)
        waveformTabButton->SetEnabled(enable);
    if (!enable && waveformTabButton->isSelected()) {
        // Back to the colour tab, as a release of its button.
        wxMouseEvent fallBack(wxEVT_LEFT_UP);
        fallBack.SetId(ID_COLOR_TAB);
        OnSwitchTab(fallBack);
    }
}

// The colour, JEITA/VESA and FMA tabs answer from their view buttons; the
// other tabs show their list-and-trend view.
bool FormMain::IsTrendGraphVisible(MainTab tab) const
{
    if (tab == MainTabColor)
        return m_colourTab->IsTrendGraphShown();
    if (tab == MainTabFMA)
        return m_fmaTab->IsTrendShown();
    if (tab == MainTabJEITA)
        return m_jeitaTab->IsTrendShown();
    return true;
}

void FormMain::OnLargeDsp_Close(wxCloseEvent& event)
{
    if (event.CanVeto() && IsChildWindowOpen()) {
        event.Veto();
        return;
    }
    if (colourTab().expandButton != nullptr)
        colourTab().expandButton->SetPressed(false);
    if (largeDisplay != nullptr)
        largeDisplay->Destroy();
    largeDisplay = nullptr;
    isLargeDisplayShown = false;
}

void FormMain::ManualColumnResize() { dataGrids().ManualColumnResize(); }

}  // namespace Chroma
