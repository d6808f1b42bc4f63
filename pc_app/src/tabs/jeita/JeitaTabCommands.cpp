// The JEITA/VESA list's commands: clearing and saving it.
#include <wx/intl.h>

#include "core/Settings.h"
#include "export/DataManager.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/ListCommands.h"
#include "tabs/jeita/JeitaTab.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"

namespace Chroma {

namespace {

// Answers the list's clear and save buttons. Clearing asks first, then empties the value labels,
// the grid, the session's list, the trend copy and the luminance series together, so that no view
// keeps results another has lost. Saving hands the host a callback that writes the session's list,
// not the text of the grid's cells.
const wxString kBlank = "----";

}  // namespace

void JeitaTab::OnJeitaListClear(wxMouseEvent& event)
{
    // The button\'s own release handler runs after this one.
    event.Skip();
    if (ConfirmListClear(m_host, jeitaClearButton, jeitaDataGrid, GetFlickerTabDialogTitle()))
        Clear_JEITAData();
}

void JeitaTab::Clear_JEITAData()
{
    jeitaValueLabel->SetLabel(kBlank);
    jeitaDetectedFreqLabel->SetLabel(kBlank);
    EmptyDataGrid(jeitaDataGrid);
    MeasurementSession& session = m_host.session();
    session.JEITAList.Clear();
    jeitaTrendCopy.clear();
    session.jeitaSamples.Update([&](auto& jeita) { jeita.series.data[MX_SDK::kLuminanceSeries].clear(); });
    // Runs after the data is emptied, so that the graphs do not show the old results again.
    RedrawJeitaGraphs();
    // While disconnected, or while SettingApplyFlag() is set, the status already on show is left
    // alone.
    if (Settings::IsUIStatusConnected && !m_host.SettingApplyFlag())
        m_host.SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
}

void JeitaTab::OnJeitaSaveClick(wxMouseEvent& event)
{
    // The button\'s own release handler runs after this one.
    event.Skip();
    MeasurementSession& session = m_host.session();
    bool listEmpty = false;
    listEmpty = session.JEITAList.Empty();
    // Both the grid and the session's list must hold something; either one empty counts as no
    // data.
    const bool hasData = jeitaDataGrid->GetNumberRows() > 0 && !listEmpty;
    const wxString defaultName = wxGetTranslation(
        Settings::FlickerStandards == "VESA" ? "SAVE_CSV_DEFAULT_FILENAME_VESA" : "SAVE_CSV_DEFAULT_FILENAME_JEITA");
    // The callback captures these values as they are now; the list itself is copied only when the
    // callback runs.
    const std::vector<double> frequencies = m_host.JeitaSpectrumFrequencies();
    const int mode = m_host.session().conditions().JEITAModeSelected, circuit = m_host.session().conditions()._circuit;
    m_host.SaveListToCsv(jeitaSaveButton, hasData, GetFlickerTabDialogTitle(), defaultName,
                         [this, frequencies, mode, circuit](wxFile& file) {
                             return DataManager::CsvSave(m_host.session().JEITAList.Copy(), frequencies, mode, circuit,
                                                         &file);
                         });
}

}  // namespace Chroma
