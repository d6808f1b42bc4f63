/*
 * Turns error codes and window state into texts, boxes and follow-up steps that the caller carries
 * out; nothing is shown or stopped here. Per-measurement codes pass through
 * GetMeasurementErrorMessage, which builds the text of code 20 itself and asks the supplied text
 * source for the others. An empty optional means that there is nothing to show or no tab to report
 * to. The remaining functions choose what happens around a box and how a broken run ends.
 */
#include "mainwindow/MeasurementErrorText.h"

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"

namespace Chroma {
namespace MeasurementErrorText {

namespace {

constexpr int kExtSyncOutOfRange = 20;
constexpr int kInvalidProbeType = 553;

// Sets only the text; title, button, icon and size stay at the defaults of ErrorBox.
ErrorBox CautionBox(const wxString& text)
{
    ErrorBox box;
    box.text = text;
    return box;
}

}  // namespace

CodeText WrapperSdkErrorText() { return &MX_SDK::MXSDK::GetSDKErrorMsg; }

CodeText WrapperMeasureErrorText() { return &MX_SDK::MXSDK::GetSDKMeasureErrorMsg; }

// Copies the settings flags at the time of the call, so a signal kept across a device change would
// be out of date.
ExtSyncSignal ExtSyncSignal::FromSettings(int voltage)
{
    ExtSyncSignal signal;
    signal.voltageSupported = Settings::IsEXTVoltageSupported;
    signal.boxTypeDevice = Settings::IsBoxTypeDeviceConnected;
    signal.voltage = voltage;
    return signal;
}

// The circuit matters on the FMA tab alone: circuit 1 gives 130 Hz there and any other 400 Hz,
// while the colour and JEITA tabs give 240 Hz either way.
double ER20UpperLimit(int selectedTab, int circuit)
{
    switch (selectedTab) {
        case MainTabColor:
        case MainTabJEITA:
            return 240.0;
        case MainTabFMA:
            return circuit == 1 ? 130.0 : 400.0;
        default:
            return 400.0;
    }
}

const char* ER20MessageKey(const ExtSyncSignal& signal)
{
    // All three conditions are needed for the 1.8 V text; a nonzero voltage on a box-type device
    // still gets the 3.3 V one.
    if (signal.voltageSupported && !signal.boxTypeDevice && signal.voltage != 0)
        return "MSG_MEASUREMENT_ERROR_CODE_20_1_8V";
    return "MSG_MEASUREMENT_ERROR_CODE_20_3_3V";
}

wxString GetER20MessageString(double lower, double upper, bool withCodeLine, const ExtSyncSignal& signal)
{
    // The limits go in as lower, then upper, so FMA with circuit 1 reads 0.5 and 130.
    const wxString range = CatalogFormat::FormatTwoDoubles(ER20MessageKey(signal), lower, upper);
    if (!withCodeLine)
        return range;
    return CatalogFormat::FormatInt("MSG_ERR_MEASURE_ERROR_CODE", kExtSyncOutOfRange) + "\n" + range;
}

wxString GetMeasurementErrorMessage(int code, bool withCodeLine, const MeasureContext& context,
                                    const CodeText& measureText)
{
    // Code 20 is answered before measureText is called, because its text depends on tab, circuit
    // and signal, which a CodeText does not receive.
    if (code == kExtSyncOutOfRange)
        return GetER20MessageString(kER20LowerLimit, ER20UpperLimit(context.selectedTab, context.circuit), withCodeLine,
                                    context.signal);
    wxString text;
    // The returned result is not looked at; text stays empty if the source fills nothing in.
    measureText(code, text);
    return text;
}

std::optional<ErrorBox> SdkErrorBox(int code, const ErrorState& state, const CodeText& sdkText)
{
    // Checked before the code, so a lost instrument suppresses the box for 553 too.
    if (state.deviceRemoved || !state.connected)
        return std::nullopt;
    if (code == kInvalidProbeType)
        return CautionBox(CatalogFormat::Translate("MSG_ERR_MEASURE_INVALID_PROBE_TYPE"));
    wxString text;
    sdkText(code, text);
    return CautionBox(text);
}

std::optional<ErrorBox> SdkMeasureErrorBox(int code, const ErrorState& state, const MeasureContext& context,
                                           const CodeText& measureText)
{
    // Unlike SdkErrorBox, this also stays silent for code 0 and for an interrupted run.
    if (code == 0 || state.deviceRemoved || !state.connected || state.measurementInterrupted)
        return std::nullopt;
    return CautionBox(GetMeasurementErrorMessage(code, false, context, measureText));
}

std::optional<wxString> MeasureErrorLabel(int code, bool continuousOrIntervalRun, bool infoWindowShown,
                                          const MeasureContext& context, const CodeText& measureText)
{
    if (!continuousOrIntervalRun || !infoWindowShown)
        return std::nullopt;
    // The label asks for the code line, which the box leaves out; withCodeLine has an effect for
    // code 20 only.
    return GetMeasurementErrorMessage(code, true, context, measureText);
}

PostedErrorPlan PostedErrorMessage(const wxString& text, long value, bool connected, TopModal topModal)
{
    PostedErrorPlan plan;
    plan.box = CautionBox(text);
    plan.box.disconnectNotice = value == -2;
    plan.overTopModal = topModal != TopModal::None;
    // Colour volume alone is disabled ahead of the box, and only without a connection; the switch
    // below enables it again afterwards in either case.
    plan.disableColorVolumeFirst = !connected && topModal == TopModal::ColorVolume;
    switch (topModal) {
        case TopModal::Gamma:
        case TopModal::ColorVolume:
            plan.after = AfterPostedError::EnableTopModal;
            break;
        case TopModal::Other:
            plan.after = AfterPostedError::Nothing;
            break;
        case TopModal::None:
            // Without a sub-window the main window's own controls need restoring, and only when
            // the connection is lost.
            plan.after = connected ? AfterPostedError::Nothing : AfterPostedError::RestoreDisconnectedControls;
            break;
    }
    return plan;
}

std::optional<MainTab> ErrorTab(const std::array<bool, 5>& tabSelected)
{
    // The tab value is also the array index, so MainTabColor to MainTabVRR must stay within 0 to
    // 4.
    for (int tab = MainTabColor; tab <= MainTabVRR; ++tab) {
        if (tabSelected[tab])
            return static_cast<MainTab>(tab);
    }
    return std::nullopt;
}

RunEnd RunEndAfterSdkError(MainTab tab, const RunFlags& flags, int measMode)
{
    // Only these two tabs can finish a package run; mode 3 on another tab gives None even with the
    // flag set.
    const bool withPackage = tab == MainTabColor || tab == MainTabFMA;
    switch (measMode) {
        // Mode and flag must agree: mode 1 with only the single flag set ends nothing.
        case 0:
            return flags.single ? RunEnd::FinishSingle : RunEnd::None;
        case 1:
            return flags.continuous ? RunEnd::StopContinuous : RunEnd::None;
        case 2:
            return flags.interval ? RunEnd::StopInterval : RunEnd::None;
        case 3:
            return withPackage && flags.package ? RunEnd::FinishPackage : RunEnd::None;
        default:
            return RunEnd::None;
    }
}

}  // namespace MeasurementErrorText
}  // namespace Chroma
