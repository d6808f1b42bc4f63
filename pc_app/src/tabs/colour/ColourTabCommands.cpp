// The colour list's commands: clearing it with the gamma data store, adding
// a result another window measured, and saving it.
#include <wx/intl.h>

#include "core/Settings.h"
#include "export/DataManager.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/ListCommands.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

void ColourTab::OnColorListClear(wxMouseEvent& event)
{
    // The button\'s own release handler runs after this one.
    event.Skip();
    if (!ConfirmListClear(m_host, colorClearButton, colorDataGrid, wxGetTranslation("MSG_TITLE_COLOR_MEASUREMENT")))
        return;
    // The panel's reset shows the ready status; without an instrument the
    // status it had stays.
    const wxString status = m_host.StatusPanel()->GetState().status;
    ClearColorGammaData();
    RedrawColorGraphs(true);
    m_host.SetStatus(Settings::IsUIStatusConnected ? wxGetTranslation("STATUS_LABEL_READY") : status);
}

// Draws nothing: every caller redraws after it.
void ColourTab::ClearColorGammaData()
{
    DataDisplay_Color();
    EmptyDataGrid(colorDataGrid);
    MeasurementSession& session = m_host.session();
    session.MeasList.Clear();
    session.ClearGammaLists();
    m_host.ColorContinuousRun() = false;
    session._continueCurrentCount = 0;
    session._continueColorCurrentCount = 0;
}

void ColourTab::Add_GammaData(MX_SDK::ColorMeasureData data, bool redrawTrend)
{
    {
        MeasurementSession& session = m_host.session();
        session.MeasList.Append(data);
    }
    Add_DataGrid_Color(data, true);
    if (m_host.ColorMode() == DisplayMode_UV)
        DataOnChromaGraph(data.getud(), data.getvd(), false);
    else
        DataOnChromaGraph(data.getsX(), data.getsY(), false);
    DataDisplay_Color(data);
    if (redrawTrend)
        ReDraw_ColorTrend();
}

void ColourTab::OnColorSaveClick(wxMouseEvent& event)
{
    // The button\'s own release handler runs after this one.
    event.Skip();
    MeasurementSession& session = m_host.session();
    const bool gamma = !m_host.IsGammaListEmpty();
    bool listEmpty = false;
    listEmpty = session.MeasList.Empty();
    const bool hasData = colorDataGrid->GetNumberRows() > 0 && (gamma || !listEmpty);
    // The writer reads the lists on its thread: no run changes them while a
    // save goes on (its controls are disabled).
    m_host.SaveListToCsv(colorSaveButton, hasData, wxGetTranslation("MSG_TITLE_COLOR_MEASUREMENT"),
                         wxGetTranslation("SAVE_CSV_DEFAULT_FILENAME_COLOR"), [this, gamma](wxFile& file) {
                             if (gamma)
                                 return DataManager::CsvSave(m_host.session().GammaListsCopy(), &file);
                             return DataManager::CsvSave(m_host.session().MeasList.Copy(), &file);
                         });
}

}  // namespace Chroma
