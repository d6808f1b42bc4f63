// The readout window: saving stored measurements and interval logs to CSV
// files, which the SDK writes. Interval logs save on a thread of their own
// while the GUI thread shows the progress; both worker threads of a log
// have ended before its save returns, and nothing of theirs lives on the
// GUI thread's stack.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/timer.h>

#include "core/CatalogFormat.h"
#include "core/FileUtils.h"
#include "core/MXSDK.h"
#include "memory/FormReadData.h"
#include "widgets/FormProgress.h"
#include "widgets/Seams.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

constexpr int kTimerMs = 2000;
constexpr int kCancelledBySdk = 435;

// The SDK's progress record: a pointer-sized field, then the records of the
// log done so far.
struct LogSaveEvent {
    // Not read here, but it must stay: it puts count at the right offset.
    void* instrument;
    std::int32_t count;
};

// Lets the event loop run between short waits until done() holds.
template <class Done>
void WaitYielding(Done done)
{
    while (!done()) {
        YieldEvents(YieldForm::AllButThread);
        // The pause keeps the loop from using a whole processor core while it waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Closes what RunAndWaitForCompletion opened. Both pointers are set to null, so a second call does
// nothing and the other users can test for null. It takes LogSaveTimerMutex itself, and a
// std::mutex cannot be locked twice by one thread, so callers must not hold it.
void CloseProgressAndTimer()
{
    std::lock_guard<std::mutex> lock(FormReadData::LogSaveTimerMutex);
    if (FormReadData::_formProgress != nullptr) {
        FormReadData::_formProgress->Hide();
        FormReadData::_formProgress->Destroy();
        FormReadData::_formProgress = nullptr;
    }
    if (FormReadData::_tmLogSaveTimer != nullptr) {
        FormReadData::_tmLogSaveTimer->Stop();
        delete FormReadData::_tmLogSaveTimer;
        FormReadData::_tmLogSaveTimer = nullptr;
    }
}

// The texts of the progress window from what the save has done.
void ShowProgress(FormProgress* window, const LogSaveProgress::Shown& shown)
{
    if (shown.messageSet)
        window->SetLabelMessage(wxString::Format(Tr("MSG_READDATA_READING_LOG_REMAINING_INFO"), shown.logNo,
                                                 shown.logDone, shown.logTotal, shown.done, shown.total));
    // Negative minutes mean there is no estimate yet; the label then keeps its text.
    if (shown.minutes >= 0)
        window->SetLabelCounter(
            wxString::Format(Tr("MSG_READDATA_READING_LOG_REMAINING_TIME"), shown.minutes, shown.seconds));
    window->SetProgress(shown.percentage);
}

}  // namespace

// Decides whether a save to this path may start, without writing to it. An existing file is
// settled by CanSaveToFile. For a new one the name must not belong to something else and the
// folder must be writable. The reason goes to failure, which may be null.
bool FormReadData::CanWriteFile(wxString& path, SaveFailure* failure)
{
    if (!FileUtils::CanSaveToFile(path, false, failure))
        return false;
    if (wxFileName::FileExists(path))
        return true;
    auto refuse = [&](int error) {
        if (failure != nullptr)
            *failure = SaveFailure{path, error};
        return false;
    };
    if (wxFileName::DirExists(path))
        return refuse(EISDIR);
    // Files and directories have been dealt with above, so what is left here is some other kind of
    // entry.
    if (wxFileName::Exists(path))
        return refuse(mxplatform::kNotRegularTarget);
    // A bare name such as a.csv has no folder part, so the current directory is tested. refuse()
    // returns false, so the expression notes the reason and yields false in one go.
    wxString folder = wxFileName(path).GetPath();
    return wxFileName::IsDirWritable(folder.empty() ? wxString(".") : folder) || refuse(EACCES);
}

wxString FormReadData::LogFileName(LogData& log)
{
    return wxString::Format(Tr("SAVE_READDATA_FILENAME_LOG"),
                            ReadDataFormatter::FormatDateTimeAsStr(log.startTime, DT_FORMAT_COMPACT),
                            ReadDataFormatter::FormatDateTimeAsStr(log.stopTime, DT_FORMAT_COMPACT));
}

// Leads to one of three saves. On the measurement tab the current view is saved whole, whatever is
// selected. On the log tab one selected row asks for a file name, while several ask for a folder.
void FormReadData::OnFileSaveBtnClick(wxMouseEvent& event)
{
    event.Skip();
    if (!btnFileSave->IsPressedDown())
        return;
    btnFileSave->SetPressed(false);
    setButtonState(false);
    if (pSdk->CheckRemoteMode() == 0)
        return;
    UpdateGridSelection();
    RemoveBlankRowsFromSelection();
    const wxString title = Tr("MSG_READDATA_SAVE_TO_CSV_TITLE");
    if (curTab == ID_TAB_MEAS_DATA) {
        if (HasValidDisplayedData()) {
            isBusy = true;
            DoSaveMeasDataToFile();
            isBusy = false;
        } else {
            AlertErrNoAvailableData(title);
        }
    } else if (curTab == ID_TAB_LOG_DATA) {
        if (!HasValidDisplayedData()) {
            AlertErrNoAvailableData(title);
        } else if (selectedRows.empty()) {
            AlertErrNoSelectedData(title);
        } else {
            isBusy = true;
            const auto& first = selectedRows.front();
            // UpdateGridSelection makes one entry per row, so a single entry means a single log.
            if (selectedRows.size() == 1 && first.first >= first.second) {
                // The row serves as an index into logDataList. The padding rows at the end of the
                // grid have no entry there, hence the bounds test.
                if (first.first < logDataList.size() && logDataList[first.first].isValid())
                    DoSaveSingleLogDataToFile();
                else
                    AlertErrNoAvailableData(title);
            } else if (first.first < logDataList.size()) {
                DoSaveMultipleLogDataToFile();
            } else {
                AlertErrNoSelectedData(title);
            }
            isBusy = false;
        }
    }
    setButtonState(true);
}

// Asks for the target file. path is set only when the user chose one; on a cancel it stays as it
// was and the result is false.
bool FormReadData::PrepareOutputFilePath(wxString& defaultName, wxString& path)
{
    wxString wildcard = Tr("SAVE_READDATA_FILE_FORMAT");
    FileUtils::FormatWildcard(wildcard);
    Seams::FileRequest request;
    request.save = true;
    request.message = Tr("MSG_READDATA_SAVE_TO_CSV_TITLE");
    request.file = defaultName;
    request.wildcard = wildcard;
    request.style = wxFD_OVERWRITE_PROMPT;
    SetChildWindowOpen(true);
    wxString chosen;
    const bool ok = Seams::ChooseFile(this, request, chosen);
    SetChildWindowOpen(false);
    if (!ok)
        return false;
    FileUtils::FormatExt(chosen, "csv");
    path = chosen;
    return true;
}

bool FormReadData::PrepareOutputDirPath(wxString& folder)
{
    Seams::FileRequest request;
    request.chooseFolder = true;
    request.message = Tr("MSG_READDATA_SAVE_TO_CSV_TITLE");
    SetChildWindowOpen(true);
    wxString chosen;
    const bool ok = Seams::ChooseFile(this, request, chosen);
    SetChildWindowOpen(false);
    if (ok)
        folder = chosen;
    return ok;
}

// Saves what the view filter shows: all data of one probe, or all probes of one data number. The
// suggested name contains P3 for probe 3 or DATA12 for data number 12.
void FormReadData::DoSaveMeasDataToFile()
{
    const bool byProbe = measDataFilter == ID_RB_PROBE_NO;
    if (!byProbe && measDataFilter != ID_RB_DATA_NO)
        return;
    wxString name =
        wxString::Format(Tr("SAVE_READDATA_FILENAME_MEASUREMENT"),
                         byProbe ? wxString::Format("P%i", selProbeNo) : wxString::Format("DATA%i", selDataNo));
    wxString path;
    if (!PrepareOutputFilePath(name, path))
        return;
    const wxString title = Tr("MSG_READDATA_SAVE_TO_CSV_TITLE");
    // Checked without opening: the SDK reads everything before it writes,
    // so a failed read leaves an existing file as it was.
    SaveFailure failure;
    if (!CanWriteFile(path, &failure)) {
        Alert(ALERT_TYPE_ERROR, title, failure.Message());
        return;
    }
    // Asked again here, since the file dialog may have been open for a long time.
    if (pSdk->CheckRemoteMode() == 0)
        return;
    const int result = byProbe ? pSdk->saveMeasurementData(selProbeNo, MX_SDK::MXSDK::MEAS_DATA_BY_PROBE_NUMBER, path)
                               : pSdk->saveMeasurementData(selDataNo, MX_SDK::MXSDK::MEAS_DATA_BY_DATA_NUMBER, path);
    if (result != 0) {
        // The instrument's or the SDK's reason, in the SDK's words.
        wxString reason;
        MX_SDK::MXSDK::GetSDKErrorMsg(result, reason);
        Alert(ALERT_TYPE_ERROR, title, CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", path, reason));
    }
}

void FormReadData::DoSaveSingleLogDataToFile()
{
    sIsThreadCancelled = false;
    if (pSdk->CheckRemoteMode() == 0)
        return;
    const unsigned row = selectedRows.front().first;
    if (row >= logDataList.size())
        return;
    LogData& log = logDataList[row];
    wxString name = LogFileName(log);
    wxString path;
    if (!PrepareOutputFilePath(name, path))
        return;
    SaveFailure failure;
    if (!CanWriteFile(path, &failure)) {
        CloseProgressAndTimer();
        Alert(ALERT_TYPE_ERROR, Tr("MSG_READDATA_SAVE_TO_CSV_TITLE"), failure.Message());
        return;
    }
    // The progress must be set up before the threads start: RunAndWaitForCompletion restarts its
    // clock, and the SDK callback adds records to it.
    deviceRecovered = false;
    logSaveProgress.BeginSave(log.dataCount, LogSaveProgress::WindowForOneLog(log.dataCount));
    logSaveProgress.BeginLog(log.logNo, log.dataCount);
    // Shared with the save thread, which keeps its own reference and writes isSaved. Reading that
    // here is in order because RunAndWaitForCompletion has joined the thread.
    auto params = std::make_shared<SaveLogDataThreadParams>();
    params->logNumber = log.logNo;
    params->filePath = path;
    RunAndWaitForCompletion(THREAD_SAVE_LOG_DATA, params);
    // Also when the SDK reported another number of records than the log's.
    CloseProgressAndTimer();
    // A cancelled save is the user's own doing and brings no error box.
    if (!params->isSaved && !sIsThreadCancelled)
        Alert(ALERT_TYPE_ERROR, Tr("MSG_READDATA_SAVE_TO_CSV_TITLE"), SaveFailure{path, 0}.Message());
}

// Saves the selected logs one after another into one folder, under generated names. A log that
// fails does not stop the others; a cancel does. Failures are gathered into one box at the end.
void FormReadData::DoSaveMultipleLogDataToFile()
{
    if (pSdk->CheckRemoteMode() == 0)
        return;
    deviceRecovered = false;
    wxString folder;
    if (!PrepareOutputDirPath(folder))
        return;
    // The rows are gathered first, because the total number of records must be known before the
    // first log starts.
    std::vector<unsigned> rows;
    int total = 0;
    for (const auto& entry : selectedRows) {
        const unsigned r = entry.first;
        if (r < logDataList.size() && logDataList[r].isValid()) {
            rows.push_back(r);
            total += logDataList[r].dataCount;
        }
    }
    logSaveProgress.BeginSave(total, LogSaveProgress::WindowForSeveralLogs(total));
    sIsThreadCancelled = false;
    bool error = false;
    std::set<wxString> usedNames;
    for (unsigned r : rows) {
        LogData& log = logDataList[r];
        logSaveProgress.BeginLog(log.logNo, log.dataCount);
        // Two logs of equal times, or both without times, would share a file.
        wxString name = LogFileName(log);
        // insert() reports false in second when the name is already taken. The log number is then
        // added, and the new name is remembered as well.
        if (!usedNames.insert(name).second) {
            name << "_" << ReadDataFormatter::FormatIntAsStr(log.logNo, 3);
            usedNames.insert(name);
        }
        wxString path = folder + wxFileName::GetPathSeparator() + name;
        if (!CanWriteFile(path)) {
            // The log's records will not arrive, so the progress is told to account for them; the
            // remaining logs go on.
            logSaveProgress.SkipLog(log.dataCount);
            error = true;
            continue;
        }
        auto params = std::make_shared<SaveLogDataThreadParams>();
        params->logNumber = log.logNo;
        params->filePath = path;
        RunAndWaitForCompletion(THREAD_SAVE_LOG_DATA, params);
        if (!params->isSaved && !sIsThreadCancelled) {
            logSaveProgress.SkipLog(log.dataCount);
            error = true;
        }
        if (sIsThreadCancelled)
            break;
    }
    // After the last log the progress window goes, whatever the counts.
    CloseProgressAndTimer();
    if (error) {
        SetChildWindowOpen(false);
        Alert(ALERT_TYPE_ERROR, Tr("MSG_READDATA_SAVE_TO_CSV_TITLE"), Tr("MSG_READDATA_READING_LOG_SAVE_ERROR"));
    }
}

// Saves one log and returns only when both worker threads have ended. It must be called on the GUI
// thread, since it opens windows and runs the event loop. The timer and the progress window are
// made on the first call and reused by the next logs of a batch, until CloseProgressAndTimer
// removes them.
void FormReadData::RunAndWaitForCompletion(ReadDataThread job, std::shared_ptr<SaveLogDataThreadParams> params)
{
    sIsThreadFinished = false;
    sIsThreadCancelled = false;
    if (job != THREAD_SAVE_LOG_DATA)
        return;
    SetChildWindowOpen(true);
    EnableButtons(false);
    FormProgress* progress = nullptr;
    {
        std::lock_guard<std::mutex> lock(LogSaveTimerMutex);
        if (_tmLogSaveTimer == nullptr) {
            _tmLogSaveTimer = new wxTimer();
            _tmLogSaveTimer->Bind(wxEVT_TIMER, &FormReadData::OnProgressUpdate, this);
        }
        if (_formProgress == nullptr) {
            _formProgress =
                new FormProgress(this, &FormReadData::OnCancelSaveClick, Tr("MSG_READDATA_SAVING_DATA"),
                                 Tr("READDATA_CANCEL_BUTTON"), Tr("MSG_READDATA_READING_LOG_REMAINING_ESTIMATING"));
            _formProgress->SetDisablesOtherWindows(false);
            _formProgress->Show();
        }
        // Copied so that the window can be updated after the lock is released.
        progress = _formProgress;
        _tmLogSaveTimer->Start(kTimerMs, wxTIMER_CONTINUOUS);
    }
    progress->Update(false);

    // Set before the save thread starts, so that no early progress report is missed.
    pSdk->setLogSaveCallback(&FormReadData::MxLogSaveCallback, nullptr);
    logSaveProgress.RestartClock();
    // The recovery thread writes to this local variable, so the function must not return before
    // recovery.join().
    std::atomic<bool> recoveryDone{false};
    std::thread saving(&FormReadData::SaveLogDataThread, this, pSdk, params);
    std::thread recovery([this, &recoveryDone] {
        CheckRecoveryThread(this, pSdk);
        recoveryDone = true;
    });

    int shownPercentage = 0;
    while (!sIsThreadFinished && !sIsThreadCancelled) {
        {
            // Held for this block only. YieldEvents below may run the timer's handler, which locks
            // the same mutex on this same thread and would hang if it were still held.
            std::lock_guard<std::mutex> lock(LogSaveTimerMutex);
            if (_formProgress != nullptr) {
                const LogSaveProgress::Shown shown = logSaveProgress.Snapshot();
                ShowProgress(_formProgress, shown);
                if (shown.percentage != shownPercentage) {
                    shownPercentage = shown.percentage;
                    _formProgress->Update(false);
                }
            }
        }
        YieldEvents(YieldForm::AllButThread);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pSdk->setLogSaveCallback(nullptr, nullptr);

    if (sIsThreadCancelled) {
        // The save thread is still inside saveIntervalData at this point; the SDK is asked to
        // break that call off, provided the instrument is connected.
        if (pSdk->isDeviceConnected())
            pSdk->cancelSaveIntervalData();
        {
            std::lock_guard<std::mutex> lock(LogSaveTimerMutex);
            // The timer goes on during the wait, and its handler then updates the window in its
            // cancelled form.
            if (_tmLogSaveTimer != nullptr)
                _tmLogSaveTimer->Start(kTimerMs, wxTIMER_CONTINUOUS);
            if (_formProgress != nullptr) {
                _formProgress->SetLabelMessage(wxString());
                _formProgress->SetLabelCounter(Tr("MSG_READDATA_READING_WAIT_CANCEL"));
                _formProgress->SetProgress(0);
                _formProgress->HideCancelButton();
            }
        }
        // The recovery check may have ended before the cancel came.
        WaitYielding([&] { return deviceRecovered.load() || recoveryDone.load(); });
        CloseProgressAndTimer();
    } else if (logSaveProgress.AllDone()) {
        CloseProgressAndTimer();
    }
    // Both threads end promptly now: the save has ended or been cancelled.
    WaitYielding([&] { return sIsThreadFinished.load() && recoveryDone.load(); });
    // The wait above kept the event loop running, so the joins are short. They are still needed:
    // destroying a std::thread that has not been joined ends the program.
    saving.join();
    recovery.join();
    EnableButtons(true);
    SetChildWindowOpen(false);
}

// Body of the save thread. It talks to the SDK and reports through params and the shared flags,
// without touching windows. A missing connection counts as not saved.
void FormReadData::SaveLogDataThread(FormReadData*, MX_SDK::MXSDK* sdk, std::shared_ptr<SaveLogDataThreadParams> params)
{
    bool saved = false;
    if (sdk->isDeviceConnected()) {
        const int result = sdk->saveIntervalData(params->logNumber, params->filePath);
        if (result == 0) {
            saved = true;
        } else if (result == kCancelledBySdk) {
            saved = true;
            if (sdk->CheckRemoteMode() == 0)
                sIsThreadCancelled = true;
        }
    }
    // Written before the finished flag, because the GUI thread stops waiting once it sees that
    // flag.
    params->isSaved = saved;
    sIsThreadFinished = true;
}

// Waits beside the save. If the save ends without a cancel, there is nothing to do. After a cancel
// it calls CheckRemoteMode and then sets deviceRecovered, whatever that call returned, which
// releases the wait in RunAndWaitForCompletion.
void FormReadData::CheckRecoveryThread(FormReadData*, MX_SDK::MXSDK* sdk)
{
    while (!sIsThreadFinished && !sIsThreadCancelled)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!sIsThreadCancelled)
        return;
    sdk->CheckRemoteMode();
    deviceRecovered = true;
}

// Called by the SDK with its progress record, which must have the layout of LogSaveEvent. Reports
// that come after a cancel are dropped. It touches no window; the GUI thread picks the new count
// up through Snapshot().
void FormReadData::MxLogSaveCallback(void* progress, void*)
{
    if (sIsThreadCancelled || progress == nullptr)
        return;
    logSaveProgress.RecordNow(static_cast<const LogSaveEvent*>(progress)->count);
}

// Only raises the flag. The loop in RunAndWaitForCompletion sees it on its next pass and does the
// actual cancelling.
void FormReadData::OnCancelSaveClick(wxMouseEvent&) { sIsThreadCancelled = true; }

void FormReadData::OnProgressUpdate(wxTimerEvent&) { ForceUpdateLogProgressEstimate(); }

// Runs on each timer tick, every 2000 ms, so the remaining time moves on even when no new records
// arrive. After a cancel the estimate is no longer advanced.
void FormReadData::ForceUpdateLogProgressEstimate()
{
    const bool changed = !sIsThreadCancelled && logSaveProgress.TickNow();
    const LogSaveProgress::Shown shown = logSaveProgress.Snapshot();
    std::lock_guard<std::mutex> lock(LogSaveTimerMutex);
    // The window and the timer may already have been closed, so both are tested under the lock.
    if (_formProgress == nullptr || _tmLogSaveTimer == nullptr)
        return;
    if (sIsThreadCancelled) {
        _formProgress->Update(true);
    } else if (changed) {
        ShowProgress(_formProgress, shown);
        _formProgress->Update(false);
    }
}

}  // namespace Chroma
