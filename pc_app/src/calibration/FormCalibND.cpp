// The MX-9A's ND-filter calibration: the five ND buttons of the ND-only
// tab, the ND run that also follows a calibration-tab measurement, the
// display check that tells a dim black (type A) from a bright one (type B),
// the tone search, and the check before a calibration with ND data is
// entered. Every instrument measurement runs as a task the GUI thread
// waits for; the window's controls stay disabled for the whole press.
#include <wx/stattext.h>

#include "calibration/FormCalib.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxMeasureButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

constexpr int kResultOk = 4;
constexpr size_t kAllStatus = 4;
// These texts are also state: NDFilter and the button handlers compare them, and
// FormCalibModes.cpp tests and writes the same ---- literal.
const wxString kComp = "COMP";
const wxString kNotComp = "NOT COMP";
const wxString kNotRun = "----";

struct NdColour {
    MX_SDK::ICIr index;
    wxColour full;
    const char* labelKey;
    size_t status;  // its status text and ND button: white, red, green, blue
};

// By the button's position from the first ND or measure button id; false
// for any other id.
bool NdColourOfButton(int id, NdColour& colour)
{
    int offset = id - FormCalib::kNdMeasureButtonFirstId;
    if (offset < 0 || offset > 3)
        offset = id - FormCalib::kMeasureButtonFirstId;
    static const NdColour kColours[] = {
        {MX_SDK::ICIr_White, wxColour(255, 255, 255), "USERCAL_WHITE_LABEL", 0},
        {MX_SDK::ICIr_Red, wxColour(255, 0, 0), "USERCAL_RED_LABEL", 1},
        {MX_SDK::ICIr_Green, wxColour(0, 255, 0), "USERCAL_GREEN_LABEL", 2},
        {MX_SDK::ICIr_Blue, wxColour(0, 0, 255), "USERCAL_BLUE_LABEL", 3},
    };
    if (offset < 0 || offset > 3)
        return false;
    colour = kColours[offset];
    return true;
}

size_t StatusOf(MX_SDK::ICIr colour)
{
    switch (colour) {
        case MX_SDK::ICIr_Red:
            return 1;
        case MX_SDK::ICIr_Green:
            return 2;
        case MX_SDK::ICIr_Blue:
            return 3;
        default:
            return 0;
    }
}

wxColour ToneOf(MX_SDK::ICIr colour, unsigned tone)
{
    const auto t = static_cast<unsigned char>(tone);
    switch (colour) {
        case MX_SDK::ICIr_Red:
            return wxColour(t, 0, 0);
        case MX_SDK::ICIr_Green:
            return wxColour(0, t, 0);
        case MX_SDK::ICIr_Blue:
            return wxColour(0, 0, t);
        default:
            return wxColour(t, t, t);
    }
}

bool WhiteMode(FormCalib::tagCalibMode mode)
{
    return mode == FormCalib::CALIB_WHITE_SINGLE_POINT || mode == FormCalib::CALIB_ND_WHITE_SINGLE_POINT;
}

}  // namespace

wxString FormCalib::NDTitle() const
{
    return Tr(WhiteMode(calibMode) ? "MSG_TITLE_WHITECAL_OPTION" : "MSG_TITLE_USERCAL_OPTION");
}

int FormCalib::MeasureND(MX_SDK::ICIr colour, MX_SDK::NDLuminanceJudgment* judgment, double* luminance,
                         double* reference, bool preMeasurement)
{
    // The task writes only through the pointers, read after it has ended.
    MX_SDK::MXSDK* wrapper = sdk;
    // The pointers refer to the callers' local variables, which stay valid because this call
    // returns only when the task has ended. GUI events are handled meanwhile, so the controls must
    // be disabled before it. Callers take 0 as success.
    return RunAsyncAndYieldWhileWaiting([wrapper, colour, judgment, luminance, reference, preMeasurement] {
        return wrapper->getCurrentCalibNDMeasure(colour, judgment, luminance, reference, preMeasurement, 6);
    });
}

// ---- The ND buttons -------------------------------------------------------------------

bool FormCalib::BeginNDPress(wxMeasureButton* button)
{
    // A click that finds the button not pressed down starts nothing. After true, NDFilter enables
    // the buttons again for a single colour, and ND_All_Btn_Click does so for the whole run.
    if (button == nullptr || !button->IsPressedDown())
        return false;
    button->SetPressed(false);
    _ndStatusReseted = false;
    ButtonStatus(false);
    ND_Mode = true;
    return true;
}

void FormCalib::NDSingle(int index)
{
    wxMeasureButton* button = ndMeasureButtons[static_cast<size_t>(index)];
    if (!BeginNDPress(button))
        return;
    wxString result;
    NDFilter(button, &result, true, false);
    // The run answers ---- when it did not start, as when the user declines the colour window, and
    // the earlier status then stays.
    if (result != kNotRun)
        ndStatusTexts[static_cast<size_t>(index)]->SetLabel(result);
}

void FormCalib::ND_White_Btn_Click(wxMouseEvent&) { NDSingle(0); }

void FormCalib::ND_Red_Btn_Click(wxMouseEvent&) { NDSingle(1); }

void FormCalib::ND_Green_Btn_Click(wxMouseEvent&) { NDSingle(2); }

void FormCalib::ND_Blue_Btn_Click(wxMouseEvent&) { NDSingle(3); }

void FormCalib::ND_All_Btn_Click(wxMouseEvent&)
{
    wxMeasureButton* all = ndMeasureButtons[kAllStatus];
    if (!BeginNDPress(all))
        return;
    // White goes first because it alone asks the user and resets the statuses. With white and red
    // COMP and green NOT COMP, blue is not measured and the All status reads NOT COMP. The four
    // colour statuses get no result here; ndColorFlags carries theirs.
    wxString result;
    NDFilter(ndMeasureButtons[0], &result, true, true);
    if (result != kNotComp && result != kNotRun) {
        for (size_t i = 1; i <= 3; ++i) {
            NDFilter(ndMeasureButtons[i], &result, true, true);
            if (result == kNotComp)
                break;
        }
    }
    if (result != kNotRun)
        ndStatusTexts[kAllStatus]->SetLabel(result);
    // NDFilter leaves this ending to its caller when allColours is true; otherwise the shutter and
    // the buttons would switch back between the colours.
    isMeasuring = false;
    SetShutter(false);
    ButtonStatus(true);
    all->SetFocus();
}

// ---- One ND run --------------------------------------------------------------------------

void FormCalib::NDFilter(wxMeasureButton* button, wxString* result, bool interactive, bool allColours)
{
    // Only a calibration with the ND filter measures its factor.
    if (!withNDFilter)
        return;
    const wxString title = NDTitle();
    // This default covers the early returns; only a finished measurement makes it COMP, and ----
    // is set where the old status should stand.
    wxString text = kNotComp;
    // A lambda, so that its returns still pass through the ending below, which hands out the
    // result and frees the controls.
    const auto run = [&] {
        // These preconditions belong to a press of an ND button. With interactive false they are
        // skipped, and the shutter, isMeasuring and the buttons are left to the caller.
        if (interactive) {
            if (!ValidateSyncMode()) {
                ShowErrorMessage(CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240.0),
                                 title);
                return;
            }
            if (selectedChannel == 0) {
                ShowErrorMessage(Tr("MSG_ERR_USERCAL_CANNOT_CALIBRATE_CH00"), title);
                text = kNotRun;
                return;
            }
            if (!sdk->isProbeZeroCalibrated() && !PerformZeroCal(true))
                return;
            if (!lvxyCalModeOn && sdk->LvxyCalMode(true) != 0) {
                ShowErrorMessage(Tr("MSG_ERR_CALIBRATION_MEAS_FAILED"), title);
                return;
            }
        }
        lvxyCalModeOn = true;

        NdColour colour;
        if (button == nullptr || !NdColourOfButton(button->GetId(), colour))
            return;
        // True once per press: for a single colour, or for white in the All run. The later colours
        // only change what the window shows.
        const bool first = interactive && (!allColours || colour.index == MX_SDK::ICIr_White);
        if (first) {
            const wxString message = CatalogFormat::FormatText("MSG_CONF_USERCAL_START", Tr(colour.labelKey));
            if (!ShowColorWindow(colour.full, title, message)) {
                text = kNotRun;
                return;
            }
            // Reset only after the user has agreed, so a declined press keeps the old results. The
            // All run clears the four colour statuses and flags; a single colour clears only the
            // All status, which its result would outdate.
            if (!_ndStatusReseted) {
                if (allColours) {
                    for (size_t i = 0; i < 4; ++i)
                        ndStatusTexts[i]->SetLabel(kNotRun);
                    for (MX_SDK::ICIr c : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White})
                        ndColorFlags[c] = true;
                } else {
                    ndStatusTexts[kAllStatus]->SetLabel(kNotRun);
                }
                _ndStatusReseted = true;
            }
        } else {
            ShowColorWindowNoMess(colour.full);
        }

        double luminance = 0;
        double reference = 0;
        MX_SDK::NDLuminanceJudgment judgment = MX_SDK::NDLuminance_InRange;
        // On the ND-only tab a single press rebuilds the flags from the status texts. If only red
        // reads COMP and green is pressed, red's flag becomes false and the other three true;
        // green's is then cleared for the run.
        if (!allColours && selectedTabId == kNdOnlyTabId)
            for (MX_SDK::ICIr c : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White})
                ndColorFlags[c] = ndStatusTexts[StatusOf(c)]->GetLabel() != kComp;
        // Cleared in advance, so each exit below without a finished measurement has to set it to
        // true again, or ApplyND would take the colour as done.
        ndColorFlags[colour.index] = false;
        if (first) {
            isMeasuring = true;
            SetShutter(true);
        }
        if (!DUTCheck(colour.index, colour.full, *wxBLACK, &judgment, &luminance, &reference)) {
            ndColorFlags[colour.index] = true;
            return;
        }
        const auto failed = [&] {
            ShowErrorMessage(Tr("MSG_ERR_ND_MEAS_CANNOT_FIND_LUMINANCE"), title);
            ndColorFlags[colour.index] = true;
        };
        // The real measurement, after the pre-measurements. It takes whatever the window shows
        // now, so nothing may change the display between the check or the tone search and this
        // call. Only the return code decides the result.
        const auto measure = [&] {
            MX_SDK::NDLuminanceJudgment ndJudgment = MX_SDK::NDLuminance_InRange;
            double ndLuminance = 0;
            double ndReference = 0;
            if (MeasureND(colour.index, &ndJudgment, &ndLuminance, &ndReference, false) == 0)
                text = kComp;
            else
                failed();
        };

        // Type B needs the user's answer between measurements, so the All run refuses it. For
        // white, ---- ends the run and keeps the All status; for a later colour, NOT COMP ends it
        // and is shown.
        if (dutTypes[colour.index] == DUT_TYPE_B) {
            if (allColours) {
                ShowErrorMessage(Tr("MSG_ERR_ND_DUT_TYPEB_CANNOT_MEASURE_ALL"), title);
                ndColorFlags[colour.index] = true;
                text = colour.index == MX_SDK::ICIr_White ? kNotRun : kNotComp;
                return;
            }
            // Only the user ends the retries.
            while (judgment != MX_SDK::NDLuminance_InRange) {
                const double percentage = luminance / reference * 100;
                const wxString question = CatalogFormat::FormatThreeDoubles("MSG_CONF_USERCAL_RETRY_PREMEAS", luminance,
                                                                            reference, percentage);
                if (ShowConfirmationMessage(question, title) != kResultOk) {
                    ndColorFlags[colour.index] = true;
                    return;
                }
                if (MeasureND(colour.index, &judgment, &luminance, &reference, true) != 0) {
                    failed();
                    return;
                }
            }
            measure();
            return;
        }

        if (judgment == MX_SDK::NDLuminance_TooHigh) {
            // The full tone is too bright, so a darker one is searched. The tone found stays on
            // the window for measure().
            if (GradaionSearch(colour.index))
                measure();
            else
                failed();
        } else if (judgment == MX_SDK::NDLuminance_TooLow) {
            // Not measured: the apply must not count the colour as done.
            ShowErrorMessage(Tr("MSG_ERR_ND_MEAS_LOW_LUMINANCE_A"), title);
            ndColorFlags[colour.index] = true;
        } else {
            measure();
        }
    };
    run();

    if (result != nullptr)
        *result = text;
    if (interactive && !allColours) {
        ButtonStatus(true);
        if (button != nullptr)
            button->SetFocus();
        isMeasuring = false;
        SetShutter(false);
    }
}

// Pre-measures the full colour and then black, and stores the display type that follows from the
// two in dutTypes. The judgment and luminance handed back are those of the full colour; after
// false they must not be used. On success the window shows the full colour again.
bool FormCalib::DUTCheck(MX_SDK::ICIr colour, wxColour full, wxColour black, MX_SDK::NDLuminanceJudgment* judgment,
                         double* luminance, double* reference)
{
    const wxString title = NDTitle();
    const auto measurementFailed = [&] {
        sdk->CheckRemoteMode();
        YieldEvents(YieldForm::Safe);
        ShowErrorMessage(Tr("MSG_ERR_CALIBRATION_MEAS_FAILED"), title);
        return false;
    };
    sdk->LvxyCalMode(true);
    MX_SDK::NDLuminanceJudgment fullJudgment = MX_SDK::NDLuminance_InRange;
    double fullLuminance = 0;
    if (MeasureND(colour, &fullJudgment, &fullLuminance, reference, true) != 0)
        return measurementFailed();
    if (fullJudgment == MX_SDK::NDLuminance_NoLight) {
        ShowErrorMessage(Tr("MSG_ERR_ND_MEAS_CAP_COVER"), title);
        return false;
    }
    *judgment = fullJudgment;
    // The quotient of full and black decides the type: 200 over 150 is about 1.33, below 2, so
    // type B; 200 over 0.5 is 400, so type A. A black of 0 under a lit full colour gives infinity,
    // also type A.
    ShowColorWindowNoMess(black);
    MX_SDK::NDLuminanceJudgment blackJudgment = MX_SDK::NDLuminance_InRange;
    double blackLuminance = 0;
    if (MeasureND(colour, &blackJudgment, &blackLuminance, reference, true) != 0)
        return measurementFailed();
    // A quotient that is not a number is no type B.
    dutTypes[colour] = fullLuminance / blackLuminance < 2.0 ? DUT_TYPE_B : DUT_TYPE_A;
    // The steps that follow in NDFilter measure the full colour, not the black just shown.
    ShowColorWindowNoMess(full);
    *luminance = fullLuminance;
    return true;
}

// Bisects 0 to 255 for a tone judged in range. Too dark moves the lower end up, otherwise the
// upper end comes down: 127 too dark leads to 191, and 191 too bright to 159. On true the tone
// found is still on the window.
bool FormCalib::GradaionSearch(MX_SDK::ICIr colour)
{
    unsigned low = 0;
    unsigned high = 255;
    // If each tone is too dark the steps are 127, 191, 223, 239, 247, 251, 253, 254, 254, so nine
    // tries close the range. 255 is not tried: NDFilter searches only after the full tone was
    // judged too bright.
    for (unsigned count = 0; count < 9; ++count) {
        const unsigned tone = low + (high - low) / 2;
        ShowColorWindowNoMess(ToneOf(colour, tone));
        // A failed pre-measurement reports too bright.
        MX_SDK::NDLuminanceJudgment judgment = MX_SDK::NDLuminance_TooHigh;
        double luminance = 0;
        double reference = 0;
        MeasureND(colour, &judgment, &luminance, &reference, true);
        if (judgment == MX_SDK::NDLuminance_InRange)
            return true;
        if (judgment == MX_SDK::NDLuminance_TooLow)
            low = tone;
        else
            high = tone;
    }
    return false;
}

// ---- Before a calibration with ND data is entered -------------------------------------

bool FormCalib::ApplyND()
{
    // True lets the calibration go on and false stops it. The first check uses the window's own
    // flags, the second the ND status read through the SDK.
    const bool white = WhiteMode(calibMode);
    bool incomplete = false;
    // In the white modes the other colours' flags may be true without blocking; a missing white
    // flag counts as measured.
    if (white) {
        const auto it = ndColorFlags.find(MX_SDK::ICIr_White);
        incomplete = it != ndColorFlags.end() && it->second;
    } else {
        for (const auto& entry : ndColorFlags)
            incomplete = incomplete || entry.second;
    }
    const wxString title = NDTitle();
    if (incomplete) {
        ShowErrorMessage(Tr(white ? "MSG_ERR_USERCAL_CALIB_MEASURE_W" : "MSG_ERR_USERCAL_CALIB_MEASURE_WRGB"), title);
        return false;
    }
    if (sdk->GetNDCalibStatus(ndCalibStatus) != 0)
        return true;
    const auto complete = [this](MX_SDK::ICIr colour) {
        const auto it = ndCalibStatus.find(colour);
        return it != ndCalibStatus.end() && it->second == MX_SDK::NDCalibStatus_Complete;
    };
    bool allComplete = true;
    for (const auto& entry : ndCalibStatus)
        allComplete = allComplete && entry.second == MX_SDK::NDCalibStatus_Complete;
    if (white ? complete(MX_SDK::ICIr_White) : allComplete)
        return true;
    const auto textOf = [&](MX_SDK::ICIr colour) { return complete(colour) ? kComp : kNotComp; };
    const wxString question =
        white ? CatalogFormat::FormatText("MSG_USERCAL_ND_CALIB_FACTOR_FAIL_W", textOf(MX_SDK::ICIr_White))
              : CatalogFormat::FormatFourTexts("MSG_USERCAL_ND_CALIB_FACTOR_FAIL_RGBW", textOf(MX_SDK::ICIr_White),
                                               textOf(MX_SDK::ICIr_Red), textOf(MX_SDK::ICIr_Green),
                                               textOf(MX_SDK::ICIr_Blue));
    // Both answers return false; agreeing also disables ND, so the caller cannot tell the two
    // apart by the result.
    if (ShowConfirmationMessage(question, title) == kResultOk)
        sdk->DisableND(true);
    return false;
}

}  // namespace Chroma
