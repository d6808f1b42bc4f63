// The FMA list's commands: clearing and saving it.
#include <wx/intl.h>

#include "core/Settings.h"
#include "export/DataManager.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/ListCommands.h"
#include "tabs/fma/FmaTab.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"

namespace Chroma {

// Clears and saves the FMA list at the user's click. A clear is confirmed first; then the value
// label, the grid, the list in the session and the trend copy are emptied together, so that none
// shows results the others lack. A save hands the host a writer that fetches the list only when it
// is run.
void FmaTab::OnFmaListClear(wxMouseEvent& event)
{
    // The button\'s own release handler runs after this one.
    event.Skip();
    if (!ConfirmListClear(m_host, fmaClearButton, fmaDataGrid, wxGetTranslation("MSG_TITLE_FMA_MEASUREMENT")))
        return;
    Clear_FMAData();
    if (Settings::IsUIStatusConnected)
        m_host.SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
}

void FmaTab::Clear_FMAData()
{
    fmaValueLabel->SetLabel("----");
    EmptyDataGrid(fmaDataGrid);
    {
        MeasurementSession& session = m_host.session();
        session.FMAList.Clear();
    }
    // Emptied with the list, so that no cleared result stays behind in the copy.
    fmaTrendCopy.clear();
    RedrawFmaGraphs();
}

void FmaTab::OnFmaSaveClick(wxMouseEvent& event)
{
    // The button\'s own release handler runs after this one.
    event.Skip();
    MeasurementSession& session = m_host.session();
    bool listEmpty = false;
    listEmpty = session.FMAList.Empty();
    // Both sides must hold something: a filled list without grid rows counts as no data.
    const bool hasData = fmaDataGrid->GetNumberRows() > 0 && !listEmpty;
    m_host.SaveListToCsv(fmaSaveButton, hasData, wxGetTranslation("MSG_TITLE_FMA_MEASUREMENT"),
                         wxGetTranslation("SAVE_CSV_DEFAULT_FILENAME_FMA"),
                         [this](wxFile& file) { return DataManager::CsvSave(m_host.session().FMAList.Copy(), &file); });
}

}  // namespace Chroma
