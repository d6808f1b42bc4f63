// The VRR tab's two save buttons: the whole results list, written on a
// thread of its own (with a progress window and cancel for a large list),
// and the range table of the shown record.
#include <vector>

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "export/DataManager.h"
#include "measurement/TabHost.h"
#include "tabs/vrr/VrrListSave.h"
#include "tabs/vrr/VrrTab.h"
#include "tabs/waveform/WaveformExport.h"
#include "widgets/FormProgress.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomSaveRangeButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

// The save code of the button plan: everything off while a list save runs.
constexpr int kSavingCode = 14;

}  // namespace

// Saves the range table of the record shown. Nothing is written if no record is selected or the
// grid is empty.
void VrrTab::OnVRRSaveRangeDataClick(wxMouseEvent&)
{
    if (!vrrSaveRangeDataButton->IsPressedDown())
        return;
    vrrSaveRangeDataButton->SetPressed(false);
    MeasurementSession& session = m_host.session();
    const int shown = session._currentVRRSelection;
    MX_SDK::VRR_MeasureData record;
    MX_SDK::VRRData samples;
    std::array<RangeDataSelection, 5> ranges{};
    // Record, samples and ranges are copied in one Read so that they belong to the same index.
    // Each of the three lists is checked for itself, since they can differ in length, and a false
    // result ends the save.
    if (!session.VRRList.Read([&](auto& vrrs, auto& vrrStores) {
            if (shown < 0 || vrrDataGrid->GetNumberRows() == 0 || static_cast<size_t>(shown) >= vrrs.size() ||
                static_cast<size_t>(shown) >= vrrStores.trends.size() ||
                static_cast<size_t>(shown) >= VRRGraphHistory.size())
                return false;
            record = vrrs[static_cast<size_t>(shown)];
            samples = vrrStores.trends[static_cast<size_t>(shown)];
            ranges = VRRGraphHistory[static_cast<size_t>(shown)].ranges;
            return true;
        }))
        return;
    // The text is built before the file is chosen, so it holds what was shown when the button was
    // pressed, even if results change while the dialog is open.
    const wxString text = DataManager::PrepareVRRData(m_host.Sdk(), record, samples, ranges.data(), shown,
                                                      Formatter::getLocalizedCsvSeparator());
    WaveformExport(m_host).SaveToChosenFile(Tr("SAVE_CSV_RANGE_DATA_DEFAULT_FILENAME_VRR"),
                                            [&](wxFile& file) { return DataManager::CsvSave(text, &file); });
}

// Saves the whole list. The estimated size decides between a short message and a progress window
// with a cancel button.
void VrrTab::OnVRRSaveClick(wxMouseEvent&)
{
    if (!vrrSaveButton->IsPressedDown())
        return;
    vrrSaveButton->SetPressed(false);
    MeasurementSession& session = m_host.session();
    // The writer works on copies: the lists may not change under it.
    std::vector<MX_SDK::VRR_MeasureData> list;
    std::vector<MX_SDK::VRRData> data;
    // Both lists are copied in the same Read, so that record i still goes with trend i in the
    // file.
    session.VRRList.Read([&](auto& vrrs, auto& vrrStores) {
        list = vrrs;
        data = vrrStores.trends;
    });
    if (vrrDataGrid->GetNumberRows() == 0 || list.empty()) {
        wxCustomMessageBox box(m_host.HostWindow(), Tr("MSG_ERR_NO_DATA"), Tr("MSG_TITLE_VRR_MEASUREMENT"),
                               IconType::Caution, Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        m_host.ShowMessageWithDisable(box);
        return;
    }
    const std::uint64_t estimate = VRRSaveEstimate(data);
    const wxString separator = Formatter::getLocalizedCsvSeparator();
    // A cancel is no failure to tell; its rows are kept only where no file
    // was at the path.
    const auto cancelled = [] { return DataManager::sIsThreadCancelled.load(); };
    WaveformExport(m_host).SaveToChosenFile(Tr("SAVE_CSV_DEFAULT_FILENAME_VRR"), cancelled, [&](wxFile& file) {
        wxFileOutputStream out(file);
        // Reset for each save, small ones included, because the cancelled check above reads it
        // afterwards and would otherwise see an earlier save's cancel.
        DataManager::sIsThreadCancelled = false;
        bool written = false;
        if (estimate < kVRRSaveProgressFrom) {
            m_host.ShowSaveToCsvInfoMessage(true);
            // The lambda may capture by reference because this call returns only when the writing
            // is done, while the window goes on handling events.
            written = RunAsyncAndYieldWhileWaiting([&] { return DataManager::CsvSave(list, data, separator, out); });
            m_host.ShowSaveToCsvInfoMessage(false);
            // A small save ends here and never touches the button plan or the progress window.
            return written && out.IsOk();
        }
        {
            // Must be paired with the call after the block that gives the buttons back; nothing
            // between the two returns early.
            m_host.BtnStatus(false, kSavingCode, false);
            auto* progress = new FormProgress(m_host.HostWindow(), &DataManager::OnCancelSaveClick,
                                              Tr("MSG_READDATA_SAVE_TO_CSV_TITLE"), Tr("READDATA_CANCEL_BUTTON"),
                                              Tr("MSG_READDATA_READING_REMAINING_TIME_DEFAULT"),
                                              Tr("MSG_READDATA_READING_PERCENTAGE_DEFAULT"));
            progress->SetLabelCounter(Tr("MSG_READDATA_READING_REMAINING_TIME_ESTIMATING"));
            progress->Show();
            progress->Update(false);
            DataManager::csvSaveProgress_ProcessedItems = 0;
            // Holds the figures last drawn, so that a label is changed only when its value has
            // changed.
            VRRSaveProgress shown;
            written = RunVRRListSave(
                list, data, separator, out, estimate, std::chrono::milliseconds(500), [&](const VRRSaveProgress& now) {
                    // A negative remaining time is not shown, which leaves the estimating text in
                    // place. Otherwise the seconds are split into minutes and seconds: 125 gives 2
                    // and 5.
                    if (now.remaining != shown.remaining && now.remaining >= 0)
                        progress->SetLabelCounter(CatalogFormat::FormatTwoInts("SAVE_CSV_PROGRESS_BAR_REMAINING_TIME",
                                                                               static_cast<int>(now.remaining / 60),
                                                                               static_cast<int>(now.remaining % 60)));
                    if (now.percent != shown.percent) {
                        progress->SetLabelPercentage(
                            CatalogFormat::FormatInt("MSG_READDATA_READING_PERCENTAGE", now.percent));
                        progress->SetProgress(now.percent);
                        progress->Update(false);
                    }
                    shown = now;
                    // The cancel button and paint get through; a worker's
                    // events wait.
                    YieldEvents(YieldForm::AllButThread);
                });
            // The last report may have come before the end, so a finished save is set to 100 here.
            // A cancelled or failed one keeps its last figure.
            if (written) {
                progress->SetLabelPercentage(CatalogFormat::FormatInt("MSG_READDATA_READING_PERCENTAGE", 100));
                progress->Update(false);
            }
            // Destroy lets wxWidgets delete the window once its pending events are done; a plain
            // delete could pull it from under them.
            progress->Destroy();
        }
        m_host.BtnStatus(true, kSavingCode, false);
        // Comes after the buttons are given back, so that the state for a missing device is
        // applied last and holds.
        if (!m_host.Sdk()->isDeviceConnected())
            m_host.BtnStatus(false, 10, false);
        // A cancel counts as success as long as the stream is sound, so it is not reported as a
        // failed save. The cancelled callback is what tells the two apart.
        return (written || DataManager::sIsThreadCancelled) && out.IsOk();
    });
}

}  // namespace Chroma
