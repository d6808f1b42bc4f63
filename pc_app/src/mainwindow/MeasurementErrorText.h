// What the main window shows when a measurement fails: the texts of SDK
// result codes and of per-measurement codes, the special text of code 20
// (external sync frequency out of range), and the decisions around them —
// whether a box is shown at all, with which text, and how a run that an SDK
// error broke off is ended. Plain functions over the window's state, so
// that every rule is testable without a window or an instrument.
//
// How the main window's methods of the same names use them (GUI thread):
//
//   DisplayMeasureError(code)      ErrorTab(selected tab buttons) names the
//                                  tab error routine to call with code (none
//                                  when no tab button is selected); then
//                                  clear isMeasurementInterrupted.
//   Meas_<Tab>_DisplayError(code)  DisplaySdkError(code), then end the run
//                                  as RunEndAfterSdkError(tab, flags,
//                                  measMode) says, through the tab's own
//                                  finishing or stopping routine.
//   DisplaySdkError(code)          wxModalWindowManager::CloseAll(
//                                  sdk->isDeviceConnected()); then, when
//                                  SdkErrorBox gives a box, ShowErrorMessage(
//                                  box.text, Translate(box.titleKey)).
//   DisplaySdkMeasureError(code)   CloseAll as above; when SdkMeasureErrorBox
//                                  gives a box, show it through
//                                  ShowMessageWithDisable, destroy it, then
//                                  Refresh(true) and Update().
//   DisplaySdkErrorMessage(text, value)
//                                  CloseAll as above; PostedErrorMessage
//                                  gives the parent, the colour-volume
//                                  window's disabling, the box (a disconnect
//                                  notice for value -2: SetIsDisconnect) and
//                                  what follows it; BtnStatus(false, kBtnMessageBox,
//                                  false) comes before the box.
//   UpdateMeasureErrorCodeMessage(code)
//                                  when MeasureErrorLabel gives a text:
//                                  infoWindow->SetMeasureErrorLabel(text).
//   GetMeasurementErrorMessage(code, text, withCodeLine),
//   GetER20MessageString(lower, upper, withCodeLine)
//                                  the functions of the same names here, with
//                                  the window's selectedTab, _circuit and the
//                                  EXT voltage of its probeSetting.
//
// The boxes are shown through the frame's ShowMessage (the seams of
// widgets/Seams.h answer them in tests). Texts come from the catalog; the
// numbers of the code-20 text are formatted in the C locale. The SDK's own
// texts of a code come from the wrapper's statics unless a test passes
// another source.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "core/MainTab.h"
#include "widgets/IconType.h"

namespace Chroma {
namespace MeasurementErrorText {

// The text of a code as the wrapper's MX_SDK::MXSDK::GetSDKErrorMsg and
// GetSDKMeasureErrorMsg give it: fills text, returns the SDK's result.
using CodeText = std::function<int(int code, wxString& text)>;
CodeText WrapperSdkErrorText();
CodeText WrapperMeasureErrorText();

// The instrument's external-sync signal, as far as the code-20 text needs it.
struct ExtSyncSignal {
    bool voltageSupported = false;  // Settings::IsEXTVoltageSupported
    bool boxTypeDevice = false;     // Settings::IsBoxTypeDeviceConnected
    int voltage = 0;                // the probe's EXT voltage: 0 is 3.3 V, any other 1.8 V

    // The two flags from Settings, with the probe's voltage setting.
    static ExtSyncSignal FromSettings(int voltage);
};

// What decides the range of the code-20 text.
struct MeasureContext {
    int selectedTab = MainTabColor;  // the shown tab
    int circuit = 0;                 // _circuit: 1 flicker, 0 XYZ
    ExtSyncSignal signal;
};

// The connection and run state the error handlers look at.
struct ErrorState {
    bool connected = false;               // sdk->isDeviceConnected()
    bool deviceRemoved = false;           // isDeviceRemoved
    bool measurementInterrupted = false;  // isMeasurementInterrupted
};

// A box to show: caution icon, one OK button, 400 x 190.
struct ErrorBox {
    wxString text;  // already translated
    const char* titleKey = "MSG_TITLE_APP";
    const char* buttonKey = "MSG_CONF_OK";
    IconType icon = IconType::Caution;
    wxSize size{400, 190};
    // Kept open when all dialogs are closed on a later disconnection.
    bool disconnectNotice = false;
};

// The range of code 20: the external sync frequency, in Hz.
constexpr double kER20LowerLimit = 0.5;
double ER20UpperLimit(int selectedTab, int circuit);

// "MSG_MEASUREMENT_ERROR_CODE_20_1_8V" for a 1.8 V signal on an instrument
// that sets the voltage and is no box-type instrument, else
// "MSG_MEASUREMENT_ERROR_CODE_20_3_3V".
const char* ER20MessageKey(const ExtSyncSignal& signal);

// The code-20 text with lower and upper filled in; withCodeLine puts the
// code line for 20 and a line break in front.
wxString GetER20MessageString(double lower, double upper, bool withCodeLine, const ExtSyncSignal& signal);

// The text of a per-measurement code: for 20 the range text of the context,
// for every other code the SDK's text.
wxString GetMeasurementErrorMessage(int code, bool withCodeLine, const MeasureContext& context,
                                    const CodeText& measureText = WrapperMeasureErrorText());

// DisplaySdkError: nothing when the instrument is gone or not connected
// (the disconnection speaks for itself); code 553 has a text of the
// program's own, every other code the SDK's text.
std::optional<ErrorBox> SdkErrorBox(int code, const ErrorState& state, const CodeText& sdkText = WrapperSdkErrorText());

// DisplaySdkMeasureError: nothing for code 0, for a removed or disconnected
// instrument and for an interrupted run; else the code's text without a
// code line of its own.
std::optional<ErrorBox> SdkMeasureErrorBox(int code, const ErrorState& state, const MeasureContext& context,
                                           const CodeText& measureText = WrapperMeasureErrorText());

// UpdateMeasureErrorCodeMessage: the information box's error label, only
// while a continuous or interval run shows its information box.
std::optional<wxString> MeasureErrorLabel(int code, bool continuousOrIntervalRun, bool infoWindowShown,
                                          const MeasureContext& context,
                                          const CodeText& measureText = WrapperMeasureErrorText());

// The sub-window shown modally over the main window (topModalWindow).
enum class TopModal { None, Gamma, ColorVolume, Other };

// What follows the box of a posted error text.
enum class AfterPostedError {
    Nothing,
    EnableTopModal,               // SetEnabled(true) on the gamma or colour-volume window
    RestoreDisconnectedControls,  // BtnStatus(true, kBtnMessageBox, false), then BtnStatus(false, kBtnInstrumentLost,
                                  // false)
};

struct PostedErrorPlan {
    ErrorBox box;
    bool overTopModal = false;             // the box's parent: topModalWindow, else the main window
    bool disableColorVolumeFirst = false;  // FormColorVolume::SetEnabled(false) before the box
    AfterPostedError after = AfterPostedError::Nothing;
};

// DisplaySdkErrorMessage: text is shown as it stands (never used as a
// format); value -2 makes the box a disconnect notice.
PostedErrorPlan PostedErrorMessage(const wxString& text, long value, bool connected, TopModal topModal);

// DisplayMeasureError: the first selected tab button in the order colour,
// JEITA/VESA, FMA, waveform, VRR (indexed by MainTab).
std::optional<MainTab> ErrorTab(const std::array<bool, 5>& tabSelected);

// The run flags SingleFlg, ContinueFlg, IntervalFlg, PackageFlg.
struct RunFlags {
    bool single = false;
    bool continuous = false;
    bool interval = false;
    bool package = false;
};

// How a tab error routine ends the run after the SDK error was shown.
enum class RunEnd {
    None,
    FinishSingle,    // the single routine's finishing call
    StopContinuous,  // the continuous routine's stopping call
    StopInterval,    // the interval routine's stopping call
    FinishPackage,   // the package routine's finishing call (colour and FMA)
};

// By measMode (0 single, 1 continuous, 2 interval, 3 package), and only
// while that mode's run flag is set: a routine that finishes a run must
// never start one. The JEITA/VESA, waveform and VRR tabs have no package
// mode and ignore the package flag.
RunEnd RunEndAfterSdkError(MainTab tab, const RunFlags& flags, int measMode);

}  // namespace MeasurementErrorText
}  // namespace Chroma
