// The gamma run: the start checks and questions, the worker that steps each
// selected colour through its levels, the hand-over of every result to the
// main window, the end of a run (completed or cancelled), closing the
// window, and the zero calibration of this window.
//
// The worker is joined, never detached: its last act is posting the
// finished event, whose handler joins it before anything else. Each level's
// colour is painted on the GUI thread, and the worker measures only once it
// has been told the colour is on the screen.
#include <chrono>
#include <cmath>
#include <future>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "core/CatalogFormat.h"
#include "core/DisplayUtils.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "measurement/MeasurementSession.h"
#include "widgets/FormColorWnd.h"
#include "widgets/YieldEvents.h"
#include "widgets/ZeroCalInfoBox.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

const wxColour kWhite(255, 255, 255);

}  // namespace

// The box opens where the previous one was left and its final position is written back to
// Settings, so the gamma questions share one remembered place. A stored wxDefaultPosition means
// nothing is remembered yet, and the box then keeps its own placement.
int FormGamma::ShowGammaBox(const wxString& message, IconType icon, const wxString& first, const wxString& second)
{
    wxCustomMessageBox box(this, message, Tr("MSG_TITLE_GAMMA_MEASUREMENT"), icon, first, second, wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    if (Settings::PositionGammaMessageBox != wxDefaultPosition)
        box.Move(Settings::PositionGammaMessageBox);
    const int answer = ShowMessage(box);
    Settings::PositionGammaMessageBox = box.GetPosition();
    return answer;
}

// Everything that can refuse a run comes first, cheapest checks before questions. Each exit after
// ButtonStatus(false) must call ButtonStatus(true), directly or through refuse, or the window
// stays locked. The worker starts last, when the old data and graphs are already cleared.
void FormGamma::OnStartGamma(wxMouseEvent&)
{
    // A stray release during a run must not drop results not yet handed on.
    if (!btnStartGamma->IsPressedDown())
        return;
    btnStartGamma->SetPressed(false);
    // threadRunning falls only when the finished event is handled, so a worker that has ended but
    // is not yet joined still blocks a new start. Assigning to a joinable std::thread would
    // terminate the program.
    if (threadRunning || worker.joinable())
        return;
    {
        wxMutexLocker lock(_mutexNewData);
        _newDataToAdd.clear();
    }
    gammaMeasuring = false;
    if (!sdk->isDeviceConnected())
        return;
    ButtonStatus(false);
    if (sdk->CheckRemoteMode() == 0) {
        ButtonStatus(true);
        return;
    }
    const auto refuse = [this](const wxString& message) {
        ShowGammaBox(message, IconType::Caution, Tr("MSG_CONF_OK"), wxString());
        ButtonStatus(true);
    };

    int syncMode = 0;
    double syncValue = 0.0;
    sdk->getSyncMode(syncMode, syncValue);
    // The limits are tested on the value rounded to two decimals. A rate of 0.499 becomes 0.50 and
    // passes, 0.494 becomes 0.49 and is refused, and 240.004 still passes as 240.00. Sync modes
    // other than 2 skip the test.
    double rounded = syncValue;
    wxString::Format("%.2f", syncValue).ToCDouble(&rounded);
    if (syncMode == 2 && (rounded < 0.5 || rounded > 240.0)) {
        refuse(CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240));
        return;
    }
    if (!checkRed->GetValue() && !checkGreen->GetValue() && !checkBlue->GetValue() && !checkWhite->GetValue()) {
        refuse(Tr("MSG_ERR_GAMMA_NO_SELECTED_COLOR"));
        return;
    }
    if (host != nullptr && !host->session().IsGammaListEmpty()) {
        const int answer =
            ShowGammaBox(Tr("MSG_MEASUREMENT_GAMMA"), IconType::Warning, Tr("MSG_CONF_YES"), Tr("MSG_CONF_NO"));
        // Answer 4 is the one that goes on, here as in the start question and in OnClose; any
        // other result counts as a refusal.
        if (answer != 4) {
            ButtonStatus(true);
            return;
        }
    }
    long waitTime = 0;
    const wxString waitText = textWaitTime->GetValue();
    // ToLong fails unless the whole text is a number, so "12a" is refused just like an empty
    // field.
    if (waitText.empty() || !waitText.ToLong(&waitTime, 10)) {
        refuse(Tr("MSG_ERR_GAMMA_INVALID_NUMBER"));
        return;
    }
    if (waitTime < 0 || waitTime > 999) {
        refuse(CatalogFormat::FormatTwoInts("MSG_ERR_GAMMA_INVALID_RANGE", 0, 999));
        return;
    }
    // 16 levels stand when no entry is selected or the index lies outside toneOptions.
    long toneCount = 16;
    const int toneIndex = choiceGammaTone->GetSelection();
    if (toneIndex >= 0 && toneIndex < static_cast<int>(toneOptions.size()))
        toneOptions[toneIndex].ToLong(&toneCount);

    // The colour window has to exist before the question, because the box takes it as parent. Its
    // close button stays off through the question and a possible zero calibration, so both ways
    // out of this stretch must enable it again.
    ShowColorWindow(kWhite);
    EnableColorWindowClose(false);
    int answer = 0;
    {
        wxWindow* parent = colorWindow != nullptr ? static_cast<wxWindow*>(colorWindow) : this;
        // The question shows the wait time times ten, while the run gets the number as typed: an
        // entry of 50 reads as 500 here, and params.waitTime stays 50.
        wxCustomMessageBox box(
            parent, CatalogFormat::FormatIntLong("MSG_CONF_GAMMA_START", static_cast<int>(toneCount), waitTime * 10),
            Tr("MSG_TITLE_GAMMA_MEASUREMENT"), IconType::Information, Tr("MSG_CONF_OK"), Tr("MSG_CONF_CANCEL"),
            wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        // This box ignores the remembered position and centres on the primary display, but the
        // place where it ends is still stored for the next gamma box.
        box.Move(DisplayUtils::GetPositionToCenterWindow(box.GetSize(), DisplayUtils::GetPrimaryDisplay()));
        answer = ShowMessage(box);
        Settings::PositionGammaMessageBox = box.GetPosition();
    }
    YieldEvents(YieldForm::AllButThread);
    // The order of the tests matters: a zero calibration is started only after consent, with the
    // device open and the probe not yet calibrated. It is called with false because the buttons
    // are already off.
    const bool go = answer == 4 && sdk->getIsOpen() && (sdk->isProbeZeroCalibrated() || PerformZeroCal(false));
    if (!go) {
        ResetColorWindowBgColor();
        EnableColorWindowClose(true);
        ButtonStatus(true);
        return;
    }

    if (host != nullptr) {
        host->MeasurementInterrupted() = false;
        host->ClearColorGammaData();
        host->RedrawColorGraphs(true);
    }
    ClearGammaGraphData();
    imageGamma->SetBitmap(DrawGammaCurve(blackBgColor, 100, false));
    imageGamma->Update();
    gammaGraphSizer->Layout();
    imageDiff->SetBitmap(DrawDiffCurve(blackBgColor, 100));
    imageDiff->Update();
    diffGraphSizer->Layout();
    for (auto& list : gammaData)
        list.Clear();
    // Codes that the wrapper keeps from earlier measurements belong to them.
    sdk->ResetLastMeasureErrorCode();

    gammaMeasuring = true;
    if (host != nullptr)
        host->SetMeasurementShutter(ShutterMode::Open);
    EnableColorWindowClose(true);

    // The controls are read here, on the GUI thread, and the worker gets its own copy, so it has
    // no need to touch a widget for its settings. The colours go in as red, green, blue, white.
    GammaRunParameters params;
    params.handOver = true;
    params.toneCount = static_cast<int>(toneCount);
    params.waitTime = waitTime;
    params.colours = {checkRed->GetValue(), checkGreen->GetValue(), checkBlue->GetValue(), checkWhite->GetValue()};
    params.integrationTimeSupported = Settings::IsIntegrationTimeSupported;
    // Both flags and the serial must be set before the thread exists. A stop left over from an
    // earlier run would end this one at once, and the new serial makes OnMessage drop events still
    // queued from before: with runSerial at 4, an event stamped 3 is ignored.
    stopRequested = false;
    threadRunning = true;
    const long serial = ++runSerial;
    worker = std::thread([this, params, serial] { GammaMeasureThread(params, serial); });
}

// Two sources end a run: StopWorker sets stopRequested, and the flag behind interruptedFlag is set
// elsewhere and may be absent, hence the null test.
bool FormGamma::WorkerShouldStop() const
{
    return stopRequested.load() || (interruptedFlag != nullptr && interruptedFlag->load());
}

// A stop request ends the pause early. Paint notifications use the same condition variable, but
// the predicate sends the wait back to sleep for them. An interruption through interruptedFlag
// does not shorten the pause.
void FormGamma::WorkerSleep(int ms)
{
    std::unique_lock<std::mutex> lock(paintMutex);
    paintChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopRequested.load(); });
}

// Runs on the worker. It numbers the request, lets the GUI thread set the colour and waits until
// that number is confirmed. False means that the run is stopping or the colour window is no longer
// shown, so the level must not be measured.
bool FormGamma::PaintLevelColour(GammaRgb colour, long serial)
{
    uint64_t asked = 0;
    {
        std::lock_guard<std::mutex> lock(paintMutex);
        asked = ++paintAsked;
    }
    CallAfter([this, colour, asked] {
        if (colorWindow != nullptr && colorWindowShown)
            colorWindow->SetBackgroundColour(wxColour(colour.r, colour.g, colour.b));
        {
            std::lock_guard<std::mutex> lock(paintMutex);
            // The confirmation is given even when there is no window to paint, so the worker is
            // not left waiting; the shown flag decides the result afterwards.
            paintDone = asked;
        }
        paintChanged.notify_all();
    });
    std::unique_lock<std::mutex> lock(paintMutex);
    // Comparing numbers keeps a late confirmation from passing for this one: if request 3 is
    // pending and the callback of 2 arrives, paintDone is 2 and the wait goes on. The 20 ms slices
    // are needed because a change of the interruption flag or of colorWindowShown need not wake
    // the condition.
    while (paintDone < asked) {
        if (WorkerShouldStop() || !colorWindowShown)
            return false;
        paintChanged.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    QueueEvent(ID_MSG_GAMMA_REFRESH_COLOR_WINDOW, wxString(), serial, -1);
    return colorWindowShown.load();
}

// Selects the calibration pair of the colour, gives the probe half a second to settle, then writes
// the probe's current settings into the record. It returns false if a stop was requested in the
// meantime, before any setting is read.
bool FormGamma::Sub_Gamma(const GammaRunParameters& params, MX_SDK::ICIr colour, MX_SDK::ColorMeasureData& record)
{
    int first = 0;
    int second = 0;
    GammaSteps::CalibrationPair(colour, first, second);
    SetMultiCalColor(first, second);
    WorkerSleep(500);
    if (stopRequested)
        return false;
    int mode = 0;
    double value = 0.0;
    sdk->getSyncMode(mode, value);
    record.setSyncMode(mode);
    record.setSyncModeVal(value);
    int averaging = 0;
    sdk->getAveragingMode(averaging);
    record.setAveragingMode(averaging);
    int times = 0;
    sdk->getAveragingTimes(times);
    record.setAveragingTimes(times);
    // Where integration time is not supported the probe is not asked and the record gets 0.
    int integration = 0;
    if (params.integrationTimeSupported)
        sdk->getIntegrationMode(integration);
    record.setIntegrationTime(integration);
    return true;
}

GammaStepHooks FormGamma::RunHooks(long serial)
{
    GammaStepHooks hooks;
    // A requested stop is reported as a hidden window too, so the stepping code sees it through
    // this hook as well as through interrupted.
    hooks.colourWindowShown = [this] { return colorWindowShown.load() && !stopRequested.load(); };
    hooks.interrupted = [this] { return WorkerShouldStop(); };
    hooks.showColour = [this, serial](GammaRgb rgb) { return PaintLevelColour(rgb, serial); };
    hooks.sleep = [this](int ms) { WorkerSleep(ms); };
    hooks.measure = [this](MX_SDK::ColorMeasureData& data) {
        MX_SDK::MXSDK* wrapper = sdk;
        // Its own task, so that the worker keeps looking; a measurement
        // under way is never cut short.
        auto task = std::async(std::launch::async, [wrapper, &data] {
            long ms = 0;
            return wrapper->Measure(data, ms);
        });
        // The task writes to data by reference, so this hook must not return before the task is
        // done. Even after a stop request it waits for the measurement, and StopWorker then waits
        // with it.
        while (task.wait_for(std::chrono::milliseconds(70)) != std::future_status::ready) {
        }
        return task.get();
    };
    return hooks;
}

// The worker's body. It remembers the calibration pair, measures, restores the pair and reports
// the end. GammaThreadFinished turns true only when MeasureColours reports completion; the GUI
// thread reads it after the join, which makes the plain hand-over of results sound.
void FormGamma::GammaMeasureThread(GammaRunParameters params, long serial)
{
    GammaThreadFinished = false;
    GammaThreadAddToMain = params.handOver;
    int preFirst = -1;
    int preSecond = -1;
    if (runningFlag != nullptr)
        *runningFlag = true;
    // Both values stay -1 when the pair cannot be read, and the restore at the end is then
    // skipped.
    getPreCalibColor(preFirst, preSecond);

    GammaStepHooks hooks = RunHooks(serial);
    // The result is queued before its event is posted, so the handler finds it there. One event
    // may empty the queue of several results, and the events after it then find nothing to move.
    hooks.deliver = [this, &params, serial](const MX_SDK::ColorMeasureData& data) {
        if (!params.handOver)
            return;
        {
            wxMutexLocker lock(_mutexNewData);
            _newDataToAdd.push_back(data);
        }
        QueueEvent(ID_MSG_GAMMA_NEW_DATA, wxString(), serial, -1);
    };
    const bool completed = GammaSteps::MeasureColours(
        hooks, params,
        [this, &params](MX_SDK::ICIr colour, MX_SDK::ColorMeasureData& record) {
            return Sub_Gamma(params, colour, record);
        },
        gammaData);
    if (completed) {
        QueueEvent(ID_MSG_GAMMA_COLOR_DONE, wxString(), serial, -1);
        GammaThreadFinished = true;
    }
    if (runningFlag != nullptr)
        *runningFlag = false;
    // Sub_Gamma changed the pair for each colour it prepared, so the earlier one is put back after
    // cancelled runs too. This must come before the finished event, after which the GUI thread may
    // use the probe again.
    if (preFirst != -1 && preSecond != -1 && IsValidMultiCH())
        sdk->SetMultiCalibColor(preFirst, preSecond);
    QueueEvent(ID_MSG_GAMMA_THREAD_FINISHED, wxString(), serial, -1);
}

// Must be called from another thread than the worker, which cannot join itself. While the GUI
// thread is blocked in the join it cannot run paint callbacks, so PaintLevelColour has to leave
// its wait through the stop flag.
void FormGamma::StopWorker()
{
    if (!worker.joinable())
        return;
    {
        // Setting the flag under paintMutex closes the gap between a waiter's test of the flag and
        // its going to sleep. Without the lock the notification could fall into that gap and
        // WorkerSleep would run its full time.
        std::lock_guard<std::mutex> lock(paintMutex);
        stopRequested = true;
    }
    paintChanged.notify_all();
    worker.join();
    threadRunning = false;
    if (runningFlag != nullptr)
        *runningFlag = false;
}

// Runs on the GUI thread and holds the mutex throughout, so the worker waits if it wants to queue
// a result meanwhile. Without a host the results are dropped.
void FormGamma::MoveQueuedResultsToMain()
{
    wxMutexLocker lock(_mutexNewData);
    for (MX_SDK::ColorMeasureData& result : _newDataToAdd)
        if (host != nullptr)
            host->Add_GammaData(result, true);
    _newDataToAdd.clear();
}

void FormGamma::RefreshAfterRun()
{
    wxMilliSleep(100);
    Refresh();
    Update();
    if (colorWindow != nullptr) {
        colorWindow->Refresh();
        colorWindow->Update();
    }
}

void FormGamma::OnMessage(wxThreadEvent& event)
{
    const int id = event.GetId();
    // The request to show the colour window is tied to no run, so it is served before the serial
    // is compared.
    if (id == ID_MSG_SHOW_COLOR_WINDOW) {
        ShowColorWindow(kWhite);
        return;
    }
    // What an earlier run posted belongs to no run any more.
    if (event.GetExtraLong() != runSerial)
        return;
    switch (id) {
        case ID_MSG_GAMMA_CANCELLED:
            OnCancelledRun();
            break;
        case ID_MSG_GAMMA_AUTOSIZE_LIST:
            if (host != nullptr)
                host->AutoSize_ColorDataList();
            break;
        case ID_MSG_GAMMA_THREAD_FINISHED:
            if (worker.joinable())
                worker.join();
            threadRunning = false;
            // The join comes first, so gammaData and the two result flags can no longer change
            // while OnEndGamma reads them.
            OnEndGamma(GammaThreadAddToMain, GammaThreadFinished);
            break;
        case ID_MSG_GAMMA_REFRESH_COLOR_WINDOW:
            if (colorWindow != nullptr)
                colorWindow->Refresh(true);
            break;
        case ID_MSG_GAMMA_COLOR_DONE:
            EnableColorWindowClose(true);
            break;
        case ID_MSG_GAMMA_NEW_DATA:
            MoveQueuedResultsToMain();
            break;
        case ID_MSG_GAMMA_REFRESH:
            RefreshAfterRun();
            break;
        default:
            break;
    }
}

// Serves completed and cancelled runs alike: curves, labels and differences are built from
// whatever was measured. Only then do the ways part. A completed run releases the window here, a
// cancelled one leaves buttons and shutter to OnCancelledRun through a posted event.
void FormGamma::OnEndGamma(bool handedOver, bool finished)
{
    // Whatever a run without hand-over kept reaches the main window now.
    if (!handedOver)
        MoveQueuedResultsToMain();
    std::vector<std::vector<MX_SDK::ColorMeasureData>> lists;
    for (const auto& list : gammaData)
        lists.push_back(list.Copy());
    // The curves of the colours measured whole; the graph is the GUI
    // thread's, so they are taken here rather than on the worker.
    if (!lists[MX_SDK::ICIr_Red].empty())
        gammaGraph->XYZtoR(lists[MX_SDK::ICIr_Red]);
    if (!lists[MX_SDK::ICIr_Green].empty())
        gammaGraph->XYZtoG(lists[MX_SDK::ICIr_Green]);
    if (!lists[MX_SDK::ICIr_Blue].empty())
        gammaGraph->XYZtoB(lists[MX_SDK::ICIr_Blue]);
    if (!lists[MX_SDK::ICIr_White].empty())
        gammaGraph->XYZtoW(lists[MX_SDK::ICIr_White]);
    imageGamma->SetBitmap(DrawGammaCurve(blackBgColor, 100, false));
    gammaGraphSizer->Layout();
    wxCustomStaticText* labels[] = {labelGammaRed, labelGammaGreen, labelGammaBlue, labelGammaWhite};
    for (size_t i = 0; i < lists.size() && i < 4; ++i) {
        if (lists[i].empty()) {
            labels[i]->SetLabel(wxString());
            continue;
        }
        Calc_GammaValue(lists[i], static_cast<MX_SDK::ICIr>(i), gammaValues[i]);
        labels[i]->SetLabel(wxString::Format("%.2F", gammaValues[i]));
    }
    for (size_t i = 0; i < lists.size() && i < differences.size(); ++i)
        if (!lists[i].empty())
            Calc_Difference(lists[i], differences[i]);
    double largest = 0.0;
    // Only the first three colours set the scale of the difference graph; white is left out, and
    // values that are not finite are skipped because one of them would spoil the range.
    for (size_t i = 0; i < 3 && i < differences.size(); ++i)
        if (std::isfinite(differences[i].maxAbsDifference))
            largest = std::max(largest, differences[i].maxAbsDifference);
    // The range is the next whole number above the largest difference: 2.3 gives 3, 2.0 also gives
    // 3, and no difference at all gives 1, so the axis has height in each case.
    diffRange = std::floor(largest) + 1.0;
    imageDiff->SetBitmap(DrawDiffCurve(blackBgColor, 100));
    diffGraphSizer->Layout();
    if (host != nullptr)
        host->Format_ColorDataList(false);

    if (!finished) {
        QueueEvent(ID_MSG_GAMMA_CANCELLED, wxString(), runSerial, -1);
        return;
    }
    if (host != nullptr)
        host->MeasurementInterrupted() = false;
    gammaMeasuring = false;
    if (host != nullptr)
        host->SetMeasurementShutter(ShutterMode::Close);
    ButtonStatus(true);
    QueueEvent(ID_MSG_GAMMA_AUTOSIZE_LIST, wxString(), runSerial, -1);
    QueueEvent(ID_MSG_GAMMA_REFRESH, wxString(), runSerial, -1);
    // A warning of the probe on a line the fit counted is told once.
    const int kept = sdk->GetLastMeasureErrorCode();
    if (kept != 0 && host != nullptr) {
        wxString text;
        host->GetMeasurementErrorMessage(kept, text, true);
        sdk->ResetLastMeasureErrorCode();
        ShowErrorMessage(text, Tr("MSG_TITLE_GAMMA_MEASUREMENT"));
    }
}

// Releases the window after a run that did not complete. The buttons come back last, after the
// notice has been answered, so no new run can be started from under it.
void FormGamma::OnCancelledRun()
{
    if (host != nullptr) {
        host->AutoSize_ColorDataList();
        host->CheckForDisconnect(false);
    }
    sdk->CheckRemoteMode();
    EnableColorWindowClose(true);
    // Read before the flag is cleared below. An interrupted run, or a lost connection, gets no
    // cancelled notice here.
    const bool interrupted = host != nullptr && host->MeasurementInterrupted();
    if (Settings::IsUIStatusConnected && !interrupted) {
        RefreshAfterRun();
        ShowGammaBox(Tr("MSG_ERR_GAMMA_CANCELLED"), IconType::Warning, Tr("MSG_CONF_OK"), wxString());
    }
    gammaMeasuring = false;
    if (host != nullptr)
        host->SetMeasurementShutter(ShutterMode::Close);
    // The loss itself is told once, by the main window: the notice it kept
    // while this run measured, or the one it shows now.
    if (host != nullptr)
        host->MeasurementInterrupted() = false;
    ButtonStatus(true);
}

void FormGamma::OnClose(wxCloseEvent& event)
{
    // While a run is on, or a child window is open, the close is refused rather than the run
    // stopped. Only a close that cannot be vetoed goes on to StopWorker.
    if (event.CanVeto() && (IsChildWindowOpen() || threadRunning || worker.joinable())) {
        event.Veto();
        return;
    }
    // A close that cannot be refused still never leaves the worker behind.
    StopWorker();
    ButtonStatus(false);
    EnableCloseButton(false);
    if (event.CanVeto() && host != nullptr && !host->session().IsGammaListEmpty()) {
        const int answer = ShowGammaBox(Tr("MSG_MEASUREMENT_CLOSE_GAMMA_MODE"), IconType::Warning, Tr("MSG_CONF_YES"),
                                        Tr("MSG_CONF_NO"));
        if (answer != 4) {
            ButtonStatus(true);
            EnableCloseButton(true);
            event.Veto();
            return;
        }
    }
    // The window is hidden, not destroyed, so its controls must be usable again when it is next
    // shown.
    ButtonStatus(true);
    EnableCloseButton(true);
    DismissGammaColorWindow(false);
    SaveAppConfig();
    Hide();
}

// True needs both a calibration code of 0 and a remote mode check that does not return 0. The
// check is made even after a failed calibration.
bool FormGamma::PerformZeroCal(bool disableButtons)
{
    if (disableButtons)
        ButtonStatus(false);
    const int code = ZeroCalWithInfoBox(*this, *sdk, infoWindow, [this] {
        if (colorWindow != nullptr)
            colorWindow->Raise();
    });
    if (disableButtons)
        ButtonStatus(true);
    const bool remote = sdk->CheckRemoteMode() != 0;
    return code == 0 && remote;
}

// The mode starts at -1, so a query that fills in nothing counts as not valid. Each read or change
// of the calibration pair passes this test first.
bool FormGamma::IsValidMultiCH()
{
    if (!sdk->IsVersionFirmwareMultiCHSupported())
        return false;
    int mode = -1;
    sdk->GetCalibMode(&mode);
    return mode == 1;
}

// The arguments are left untouched when the pair cannot be read, so the caller must preset them to
// a value it can recognise, as the worker does with -1.
void FormGamma::getPreCalibColor(int& first, int& second)
{
    if (!IsValidMultiCH())
        return;
    // One flag per memory channel: the 400-byte status buffer.
    std::vector<int> channels(100, 0);
    std::vector<char> text(400, 0);
    size_t length = text.size();
    int colour = -1;
    int selector = -1;
    if (sdk->GetMultiStatus(channels.data(), &colour, &selector, text.data(), &length) == 0) {
        first = colour;
        second = selector;
    }
}

void FormGamma::SetMultiCalColor(int first, int second)
{
    if (IsValidMultiCH())
        sdk->SetMultiCalibColor(first, second);
}

// Clears the curves, differences, gamma values and labels together, so that no figure of the
// previous run stays beside an empty graph.
void FormGamma::ClearGammaGraphData()
{
    gammaGraph->ClearGammaCurveData();
    for (MX_SDK::DifferenceData& d : differences) {
        d.diffX.clear();
        d.diffY.clear();
        d.diffZ.clear();
        d.maxAbsDifference = 0.0;
    }
    for (double& g : gammaValues)
        g = 0.0;
    ResetRGBWGammaLabels();
}

size_t FormGamma::GetGammaGraphDataSize() const
{
    return gammaGraph->redValues.size() + gammaGraph->greenValues.size() + gammaGraph->blueValues.size() +
           gammaGraph->whiteValues.size();
}

}  // namespace Chroma
