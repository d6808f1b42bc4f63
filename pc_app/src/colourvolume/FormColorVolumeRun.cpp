// The colour-volume run: the measure button's start and hold roles, the
// start checks, the settings a run takes, the zero calibration of this
// window, the measuring thread, its events, and the recalculation of the
// measured and reference lists.
//
// The thread measures a colour only once the GUI thread has shown it
// (colorReady), and is always stopped and joined, never killed: a start
// ends a thread that is still alive first.
#include <algorithm>
#include <atomic>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "colourvolume/ColorVolumeCalculation.h"
#include "colourvolume/ColorVolumeSteps.h"
#include "colourvolume/FormColorVolume.h"
#include "colourvolume/MappingPanel2D.h"
#include "colourvolume/MappingPanel3D.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ColorVolumePattern.h"
#include "core/MXSDK.h"
#include "measurement/WorkerParts.h"
#include "widgets/FormColorWnd.h"
#include "widgets/ZeroCalInfoBox.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

// Runs a colour-volume measurement from button press to evaluated lists. The GUI thread checks the
// settings, clears the old data, copies the run parameters, shows the first colour and starts a
// joinable thread. The thread works through the steps with hooks for stopping, sleeping, measuring
// and posting; its events come back to OnMeasThreadUpdate, which moves new points into measData
// and shows the next colour. The shared state is points, maxLv, measIndex, colorReady and
// runFailure. runSerial ties events to their run, so it must change before a new thread starts.
wxString Tr(const char* key) { return wxGetTranslation(key); }

constexpr int kAnswerYes = 4;
// The SDK's code for a thread that could not be started.
constexpr int kThreadNotStarted = 404;

std::atomic<bool>& FailThreadStart()
{
    static std::atomic<bool> fail{false};
    return fail;
}

}  // namespace

// Sets a flag that DoStartMeasureThread consumes with exchange(false), so a single start fails and
// the one after it behaves normally.
void FormColorVolume::FailNextThreadStartForTesting() { FailThreadStart() = true; }

void FormColorVolume::OnMeasureButtonClick(wxMouseEvent& event)
{
    // A release counts only after a press on the button.
    if (!measureButton->IsPressedDown())
        return;
    // Deferred until the mouse event has been handled, because the start can open message boxes
    // and wait for a thread.
    CallAfter(&FormColorVolume::DoStartMeasure);
    event.Skip();
}

// With a run in progress this is the hold button: it ends the thread and returns. Otherwise it
// goes through the checks, the copy of the settings, the first colour and the zero calibration
// before the thread starts. Each refusal on the way must leave the controls enabled again.
void FormColorVolume::DoStartMeasure()
{
    if (isMeasuring) {
        if (ThreadAlive()) {
            // runSerial stays as it is here, so events this run has already queued are still
            // accepted and can bring the controls back.
            StopAndJoinThread();
            isMeasuring = false;
        }
        return;
    }
    // A run that the instrument's loss left going ends before anything of
    // the new one; what it measured still reaches the main list, and its
    // queued events no longer belong to any run.
    if (ThreadAlive()) {
        StopAndJoinThread();
        ++runSerial;
        HandOverNewPoints();
    }
    ButtonStatus(false);
    if (!ConfirmToClearData() || !ConfirmDeviceSettings()) {
        ButtonStatus(true);
        return;
    }
    const bool settingsOk = GetColorVolumeProperty();
    ButtonStatus(true);
    if (!settingsOk)
        return;
    // No run's thread is alive here: the run takes its copy of the settings.
    runParameters.colorPattern = cvProps.colorPattern;
    runParameters.delay = cvProps.delay;
    measIndex = 0;
    // Must follow the copy into runParameters, since the colour is looked up there. It also sets
    // colorReady, which lets the thread measure its first colour.
    SetColorWindowColorFromPattern(0);
    UpdateMeasureButtonLabel(Tr("COLORVOLUME_HOLD_BUTTON"));
    ButtonStatus(false);
    if (!sdk->isProbeZeroCalibrated()) {
        // The button already carries the hold label, but there is no run to hold yet, so it stays
        // disabled until the calibration is over.
        measureButton->SetEnabled(false);
        if (!PerformZeroCal(false)) {
            measureButton->SetEnabled(true);
            UpdateMeasureButtonLabel(Tr("COLORVOLUME_START_BUTTON"));
            ButtonStatus(true);
            return;
        }
    }
    measureButton->SetEnabled(true);
    if (ColorWindowOpen())
        colorWindow->EnableCloseButton(false);
    // OnRunFinished and OnRunStopped read the last error code, so one left from earlier must not
    // be taken for this run's.
    sdk->ResetLastMeasureErrorCode();
    DoStartMeasureThread();
}

// Asks only when measData holds points; an empty list is cleared without a question. Returning
// false leaves all data as it was.
bool FormColorVolume::ConfirmToClearData()
{
    if (!measData.empty() &&
        DisplayConfMessage(Tr("COLORVOLUME_DATA_CLEAR"), Tr("COLORVOLUME_DIALOG_TITLE"), 0) != kAnswerYes)
        return false;
    if (host != nullptr) {
        host->ClearColorGammaData();
        host->RedrawColorGraphs(true);
    }
    points.Clear();
    measData.clear();
    maxLv = 0;
    // handedOver indexes into points, so both are reset together; a stale count of 20 would make
    // HandOverNewPoints skip the first 20 points of the next run.
    handedOver = 0;
    stdData.clear();
    UpdateGraph();
    EnableMappingDrawData(false);
    return true;
}

bool FormColorVolume::ConfirmDeviceSettings()
{
    int mode = 0;
    double value = 0;
    sdk->getSyncMode(mode, value);
    double rounded = value;
    // The limits are checked against the value at two decimals: 0.496 becomes 0.50 and passes,
    // 0.494 becomes 0.49 and is refused. rounded starts as the raw value, which stands if the
    // conversion stores nothing.
    CLocalePrintf("%.2f", value).ToCDouble(&rounded);
    if (mode == 2 && (rounded < 0.5 || rounded > 240)) {
        DisplayErrorMessage(CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240),
                            Tr("COLORVOLUME_DIALOG_TITLE"));
        return false;
    }
    return true;
}

// Reads every setting into cvProps even when one is invalid, with 1 standing in for a bad delay,
// and shows at most one message. A bad normalisation is reported ahead of a bad delay.
bool FormColorVolume::GetColorVolumeProperty()
{
    GetColorSystem();
    GetWhitePoint();
    bool numberOk = true;
    const bool normOk = GetNormalization(numberOk);

    int row = patternChoice->GetSelection();
    if (row < 0 || row >= static_cast<int>(ColorVolume::aMeasColorPattern.size()))
        row = 0;
    // The pattern is rebuilt only when the row differs from the one last used, so patternIndex and
    // cvProps.colorPattern must change together.
    if (row != patternIndex) {
        patternIndex = row;
        cvProps.colorPattern = ColorVolume::ColorPatternData(static_cast<ColorVolume::ColorPattern>(row), 0, 255);
    }

    long delay = 0;
    const bool delayNumber = delayText->GetValue().ToLong(&delay, 10);
    // Clamping before the cast to int keeps an out-of-range number out of range: 500 becomes 101
    // and -7 becomes -1, and both are refused, while 0 to 100 pass unchanged.
    const bool delayOk = delayNumber && ValidateDelaySetting(static_cast<int>(std::clamp(delay, -1L, 101L)));
    cvProps.delay = delayOk ? static_cast<int>(delay) : 1;
    if (normOk && delayOk)
        return true;
    wxString message;
    if (!normOk)
        message = numberOk ? CatalogFormat::FormatTwoDoubles("MSG_ERR_COLORVOLUME_NORM_INVALID_RANGE", 0, 60000)
                           : Tr("MSG_ERR_COLORVOLUME_NORM_INVALID_NUMBER");
    else
        message = delayNumber ? CatalogFormat::FormatTwoInts("MSG_ERR_COLORVOLUME_DELAY_INVALID_RANGE", 0, 100)
                              : Tr("MSG_ERR_COLORVOLUME_DELAY_INVALID_NUMBER");
    DisplayErrorMessage(message, Tr("COLORVOLUME_DIALOG_TITLE"));
    return false;
}

// DoStartMeasure passes false because it has already locked the controls and wants them locked
// after a success too. With true, this method locks and unlocks them itself. Only code 0 counts as
// success.
bool FormColorVolume::PerformZeroCal(bool lockControls)
{
    if (lockControls)
        ButtonStatus(false);
    MX_SDK::MXSDK* wrapper = sdk;
    const int code = ZeroCalWithInfoBoxOnGuiThread(
        *this, infoWindow, [wrapper] { return wrapper->CalZero(false); },
        [this] {
            // The colour window is looked up when the callback runs, so it may be absent by then.
            if (colorWindow != nullptr)
                colorWindow->Raise();
        });
    if (lockControls)
        ButtonStatus(true);
    return code == 0;
}

void FormColorVolume::DoStartMeasureThread()
{
    // The thread object of the last run has ended and been joined; its
    // replacement may reuse its address.
    StopAndJoinThread();
    joinedThread = nullptr;
    // Must precede Run(), because Entry reads the serial as it starts and stamps its events with
    // it.
    ++runSerial;
    runFailure = 0;
    if (FailThreadStart().exchange(false) || CreateThread(wxTHREAD_JOINABLE) != wxTHREAD_NO_ERROR) {
        wxLogError("Could not create the measure thread!");
        OnThreadNotStarted();
        return;
    }
    if (GetThread()->Run() != wxTHREAD_NO_ERROR) {
        wxLogError("Could not run the worker thread!");
        // Never started: nothing to join.
        joinedThread = GetThread();
        OnThreadNotStarted();
        return;
    }
    // Set only once the thread runs, so the failure paths above leave the window idle.
    isMeasuring = true;
}

void FormColorVolume::OnThreadNotStarted()
{
    UpdateMeasureButtonLabel(Tr("COLORVOLUME_START_BUTTON"));
    ButtonStatus(true);
    wxString text;
    MX_SDK::MXSDK::GetSDKErrorMsg(kThreadNotStarted, text);
    ShowRunError(text);
}

// Runs on the measuring thread. The serial and the parameters are copied at the start, so a later
// change to either member does not reach this run. Results leave through the shared state, and
// news of them through posted events; no control is touched from here.
wxThread::ExitCode FormColorVolume::Entry()
{
    const long serial = runSerial;
    const ColorVolumeRunParameters params = runParameters;
    MX_SDK::ColorVolumeMeasureData record;
    WorkerParts::CopySettings(*sdk, record);
    // The averaging mode and serial number go into the record once, before the steps begin.
    int averaging = 0;
    sdk->getAveragingMode(averaging);
    record.setAveragingMode(averaging);
    wxString serialNo;
    sdk->getMxSerialNo(serialNo);
    record.setSerialNo(serialNo);

    ColorVolumeRunState state{points, maxLv, measIndex, colorReady, runFailure};
    ColorVolumeStepHooks hooks;
    hooks.stopRequested = [this] { return GetThread()->TestDestroy(); };
    hooks.sleep = [](int ms) { wxMilliSleep(ms); };
    hooks.measure = [this](MX_SDK::ColorVolumeMeasureData& data) {
        long ms = 0;
        return sdk->Measure(data, ms);
    };
    hooks.post = [this, serial](int kind) { WorkerParts::Post(this, kind, serial, -1); };
    ColorVolumeSteps::Run(hooks, state, params, record);
    return static_cast<wxThread::ExitCode>(nullptr);
}

// handedOver makes repeated calls harmless. With 3 points handed over and 5 in the list, the
// points at index 3 and 4 are appended and the count becomes 5; another call then finds nothing
// new. One event may thus deliver several points.
void FormColorVolume::HandOverNewPoints()
{
    for (const MX_SDK::ColorVolumeMeasureData& point : points.Range(handedOver, points.Capacity())) {
        measData.push_back(point);
        ++handedOver;
        if (host != nullptr)
            host->Add_GammaData(point, true);
    }
}

void FormColorVolume::OnMeasThreadUpdate(wxThreadEvent& event)
{
    // Drops events still queued from an earlier run, which would otherwise change the controls or
    // lists of the current one.
    if (event.GetExtraLong() != runSerial)
        return;
    switch (event.GetId()) {
        case ID_MSG_COLORVOLUME_NEW_DATA:
            HandOverNewPoints();
            SetColorWindowColorFromPattern(static_cast<unsigned>(measIndex.load()));
            break;
        case ID_MSG_COLORVOLUME_FINISHED:
            OnRunFinished();
            break;
        case ID_MSG_COLORVOLUME_STOPPED:
            OnRunStopped();
            break;
        default:
            break;
    }
}

void FormColorVolume::OnRunFinished()
{
    HandOverNewPoints();
    // Must be cleared before the recalculations, which return at once while it is set.
    isMeasuring = false;
    RecalculateMeasData();
    RecalculateStandardData();
    UpdateMeasureButtonLabel(Tr("COLORVOLUME_START_BUTTON"));
    ButtonStatus(true);
    const int code = sdk->GetLastMeasureErrorCode();
    const size_t expected = runParameters.colorPattern.GetExpectedSize();
    // The views draw only a complete result: no error code, and as many measured and reference
    // points as the pattern expects.
    if (code == 0 && measData.size() == expected && stdData.size() == expected) {
        EnableMappingDrawData(true);
        UpdateGraph();
    } else {
        EnableMappingDrawData(false);
        DisplaySdkMeasureError(code);
    }
}

// The points measured up to the stop are kept and handed over, but the views' drawing is switched
// off and nothing is recalculated.
void FormColorVolume::OnRunStopped()
{
    HandOverNewPoints();
    UpdateMeasureButtonLabel(Tr("COLORVOLUME_START_BUTTON"));
    ButtonStatus(true);
    isMeasuring = false;
    EnableMappingDrawData(false);
    const int code = sdk->GetLastMeasureErrorCode();
    const int failure = runFailure;
    const bool lost = host != nullptr && host->IsDeviceRemoved();
    // A failure without a probe's code (a time-out) is told too, unless
    // the instrument went.
    if (code == 0 && failure != 0 && sdk->isDeviceConnected() && !lost) {
        wxString text;
        MX_SDK::MXSDK::GetSDKErrorMsg(failure, text);
        ShowRunError(text);
        return;
    }
    DisplaySdkMeasureError(code);
}

void FormColorVolume::SetColorWindowColorFromPattern(unsigned index)
{
    if (ColorWindowOpen() && index < runParameters.colorPattern.GetColorPatternSize())
        colorWindow->SetBackgroundColour(runParameters.colorPattern.GetColorOfIndex(index));
    // Set even when no window is open or the index is past the last colour, since the thread waits
    // for this flag before it measures.
    colorReady = true;
}

void FormColorVolume::EnableMappingDrawData(bool enable)
{
    mapping3D->SetDrawData(enable);
    mapping2D->SetDrawData(enable);
}

// Stays silent for code 0 and when the instrument is no longer connected. The host words the
// message if there is one, otherwise the SDK does.
void FormColorVolume::DisplaySdkMeasureError(int code)
{
    if (code == 0 || !sdk->isDeviceConnected())
        return;
    wxString text;
    if (host != nullptr)
        host->GetMeasurementErrorMessage(code, text, true);
    else
        MX_SDK::MXSDK::GetSDKErrorMsg(code, text);
    ShowRunError(text);
}

void FormColorVolume::ShowRunError(const wxString& message)
{
    ButtonStatus(false);
    DisplayErrorMessage(message, Tr("COLORVOLUME_DIALOG_TITLE"));
    ButtonStatus(true);
    Refresh(true);
    Update();
}

void FormColorVolume::RecalculateMeasData()
{
    if (isMeasuring)
        return;
    using Calc = ColorVolume::ColorVolumeCalculation;
    Calc::CalculateLab(measData, TristimulusProperty());
    Calc::CalculateYxy(measData);
    Calc::CalculateYudvd(measData);
}

void FormColorVolume::RecalculateStandardData()
{
    if (isMeasuring)
        return;
    using Calc = ColorVolume::ColorVolumeCalculation;
    const ColorVolume::ColorVolumeProperty property = TristimulusProperty();
    // A user normalisation fixes the peak; otherwise the reference follows the largest measured Y,
    // so the measured points must be complete before this is called.
    const double peak = property.normType == 1 ? property.normValue : maxLv.load();
    Calc::GetAllStandard(stdData, property, Calc::CalcStandardXYZ(property, peak));
    Calc::CalculateLab(stdData, property);
    Calc::CalculateYxy(stdData);
    Calc::CalculateYudvd(stdData);
}

void FormColorVolume::RecalculateData()
{
    RecalculateMeasData();
    RecalculateStandardData();
}

void FormColorVolume::UpdateGraph()
{
    mapping3D->Update3DGraph();
    mapping2D->Update2DGraph();
}

}  // namespace Chroma
