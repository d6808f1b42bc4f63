// The calibration measurements of the calibration tab: the four measure
// buttons, the start box over the colour patch window (with the tone on
// multi-channel firmware), the patch window's life and remembered place,
// the external-sync check and the zero calibration; and the window's
// message boxes, which open where the last one was left.
#include "calibration/FormCalib.h"

#include <cmath>

#include <wx/weakref.h>

#include "core/CatalogFormat.h"
#include "core/DisplayUtils.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/ColorWindowPlace.h"
#include "widgets/FormColorWnd.h"
#include "widgets/FormInfo.h"
#include "widgets/GuiStyle.h"
#include "widgets/WindowOrdering.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomDetailMessageBox.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomMessageSpinBox.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMeasureButton.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

constexpr int kBoxStyle = wxCAPTION | wxSTAY_ON_TOP;
constexpr int kColorWindowStyle = wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP;
// The start box goes on only with this value; any other answer counts as a refusal.
constexpr int kResultOk = 4;
// The zero calibration takes either cancel value as "do not start". This one is also what the
// start box is closed with when the patch window goes away.
constexpr int kResultCancel = 16;
constexpr int kToolkitCancel = 5101;
// The one measurement failure that leads back to the start box, and only while auto calibration is
// ticked. Any other code ends the attempt.
constexpr int kAutoCalibNoTone = 525;

// A calibration colour as its measure button gives it.
struct CalibColour {
    MX_SDK::ICIr index;
    wxColour patch;
    const char* labelKey;
};

// By the measure button's position from kMeasureButtonFirstId: white, red,
// green, blue.
CalibColour ColourOfButton(int offset)
{
    // The offset is the button's window ID minus kMeasureButtonFirstId, so the IDs must run in the
    // order white, red, green, blue. White is the default and also takes offset 0.
    switch (offset) {
        case 1:
            return {MX_SDK::ICIr_Red, wxColour(255, 0, 0), "USERCAL_RED_LABEL"};
        case 2:
            return {MX_SDK::ICIr_Green, wxColour(0, 255, 0), "USERCAL_GREEN_LABEL"};
        case 3:
            return {MX_SDK::ICIr_Blue, wxColour(0, 0, 255), "USERCAL_BLUE_LABEL"};
        default:
            return {MX_SDK::ICIr_White, wxColour(255, 255, 255), "USERCAL_WHITE_LABEL"};
    }
}

// The colour index of a full patch colour; white for any other.
MX_SDK::ICIr IndexOfPatch(const wxColour& colour)
{
    // The reverse of ColourOfButton, for code that was handed only the patch colour. The
    // comparison is exact, so the primaries must stay the same in both places.
    if (colour == wxColour(255, 0, 0))
        return MX_SDK::ICIr_Red;
    if (colour == wxColour(0, 255, 0))
        return MX_SDK::ICIr_Green;
    if (colour == wxColour(0, 0, 255))
        return MX_SDK::ICIr_Blue;
    return MX_SDK::ICIr_White;
}

// Opens the box at the calibration window's box position and keeps where
// the user left it.
template <class Box>
int ShowPlaced(FormCalib& window, Box& box)
{
    // The position is read back after the box has closed but while the object still exists, so a
    // box moved by the user sets the place of the next one.
    box.Move(Settings::PositionCalibMessageBox);
    const int code = window.ShowMessage(box);
    Settings::PositionCalibMessageBox = box.GetPosition();
    return code;
}

}  // namespace

// ---- Message boxes -------------------------------------------------------------------

int FormCalib::ShowConfirmationMessage(wxString message, wxString title)
{
    // The caller gets the box's result code and has to compare it with the cancel values; it is
    // not a yes or no.
    wxCustomMessageBox box(this, message, title, IconType::Warning, Tr("MSG_CONF_OK"), Tr("MSG_CONF_CANCEL"),
                           wxSize(400, 190), kBoxStyle);
    return ShowPlaced(*this, box);
}

void FormCalib::ShowErrorMessage(wxString message, wxString title)
{
    // The empty second label leaves the box with OK alone, so there is no answer to return.
    wxCustomMessageBox box(this, message, title, IconType::Caution, Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           kBoxStyle);
    ShowPlaced(*this, box);
}

void FormCalib::ShowSuccessMessage(wxString message, wxString title)
{
    wxCustomMessageBox box(this, message, title, IconType::Information, Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           kBoxStyle);
    ShowPlaced(*this, box);
}

void FormCalib::ShowDetailWarningMessage(wxString message, wxString detail, wxString title)
{
    wxCustomDetailMessageBox box(this, message, detail, title, IconType::Warning, Tr("MSG_CONF_OK"), wxString(),
                                 wxSize(400, 280), kBoxStyle);
    ShowPlaced(*this, box);
}

// ---- The measure buttons ---------------------------------------------------------------

void FormCalib::Measure_White_Btn_Click(wxMouseEvent&)
{
    // Cleared first because ShowColorWindow looks at ND_Mode: only outside it does multi-channel
    // firmware get the box with the tone. The other three colour buttons do the same.
    ND_Mode = false;
    Measure(measureButtons[0], MeasuredField(MX_SDK::ICIr_White, PART_LV), MeasuredField(MX_SDK::ICIr_White, PART_X),
            MeasuredField(MX_SDK::ICIr_White, PART_Y));
}

void FormCalib::Measure_Red_Btn_Click(wxMouseEvent&)
{
    ND_Mode = false;
    Measure(measureButtons[1], MeasuredField(MX_SDK::ICIr_Red, PART_LV), MeasuredField(MX_SDK::ICIr_Red, PART_X),
            MeasuredField(MX_SDK::ICIr_Red, PART_Y));
}

void FormCalib::Measure_Green_Btn_Click(wxMouseEvent&)
{
    ND_Mode = false;
    Measure(measureButtons[2], MeasuredField(MX_SDK::ICIr_Green, PART_LV), MeasuredField(MX_SDK::ICIr_Green, PART_X),
            MeasuredField(MX_SDK::ICIr_Green, PART_Y));
}

void FormCalib::Measure_Blue_Btn_Click(wxMouseEvent&)
{
    ND_Mode = false;
    Measure(measureButtons[3], MeasuredField(MX_SDK::ICIr_Blue, PART_LV), MeasuredField(MX_SDK::ICIr_Blue, PART_X),
            MeasuredField(MX_SDK::ICIr_Blue, PART_Y));
}

wxString FormCalib::ModeTitle() const
{
    return Tr(calibMode == CALIB_WHITE_SINGLE_POINT ? "MSG_TITLE_WHITECAL_OPTION" : "MSG_TITLE_USERCAL_OPTION");
}

// The frame around one measurement: it takes the button's release, switches the controls off, lets
// MeasureColour do the work and puts everything back. MeasureColour can therefore return early
// from any of its checks without cleaning up the controls.
void FormCalib::Measure(wxMeasureButton* button, wxCustomTextCtrl* lv, wxCustomTextCtrl* x, wxCustomTextCtrl* y)
{
    if (button == nullptr || !button->IsPressedDown())
        return;
    button->SetPressed(false);
    ButtonStatus(false);
    calibRunning = true;
    // Out of remote mode the main window's disconnection handling, which
    // the check has started, takes the window over.
    if (sdk->CheckRemoteMode() == 0)
        return;
    if (sdk->isDeviceConnected())
        MeasureColour(button, lv, x, y);
    // Takes back the wait cursor and the "running" title that RunCalibMeasurement may have set.
    // The patch window can have been closed in the meantime, hence the test.
    if (autoCalibCheckBox->GetValue()) {
        SetCursor(*wxSTANDARD_CURSOR);
        if (colorWindow != nullptr)
            colorWindow->SetTitleWindow(Tr("COLOR_TITLE"));
    }
    ButtonStatus(true);
    calibRunning = false;
    // Focus is given last, after ButtonStatus has switched the controls on again.
    button->SetFocus();
}

// Checks the preconditions, then repeats patch, question and measurement until there is a reading,
// a final failure or a cancel. The sync, channel and zero calibration checks come first, so the
// user is not shown a patch for a measurement that cannot be used.
void FormCalib::MeasureColour(wxMeasureButton* button, wxCustomTextCtrl* lv, wxCustomTextCtrl* x, wxCustomTextCtrl* y)
{
    const wxString title = ModeTitle();
    if (!ValidateSyncMode()) {
        ShowErrorMessage(CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240.0), title);
        return;
    }
    if (selectedChannel == 0) {
        ShowErrorMessage(Tr("MSG_ERR_USERCAL_CANNOT_CALIBRATE_CH00"), title);
        return;
    }
    if (!sdk->isProbeZeroCalibrated() && !PerformZeroCal(true))
        return;
    // The instrument is switched to this mode once, and the flag spares later colours the call.
    // Calibrate and ApplyNDOnly lower the flag after a successful Enter. If the switch is refused,
    // the flag stays down and the next attempt tries again.
    if (!lvxyCalModeOn) {
        if (sdk->LvxyCalMode(true) != 0) {
            ShowErrorMessage(Tr("MSG_ERR_CALIBRATION_MEAS_FAILED"), title);
            return;
        }
        lvxyCalModeOn = true;
    }

    const CalibColour colour = ColourOfButton(button->GetId() - kMeasureButtonFirstId);
    const wxString message = CatalogFormat::FormatText("MSG_CONF_USERCAL_START", Tr(colour.labelKey));
    for (;;) {
        // A cancel leaves before the measuring flag and the shutter are set, so nothing needs
        // undoing here. The retry below resets both before it loops, to keep that true.
        if (!ShowColorWindow(colour.patch, title, message))
            return;
        isMeasuring = true;
        SetShutter(true);
        MX_SDK::CalibData record;
        int warning = 0;
        const int code = RunCalibMeasurement(colour.index, record, warning);
        if (code == 0) {
            // A warning does not reject the reading: it is explained, then shown in blue instead
            // of white, and it counts as measured.
            if (warning == 1)
                ShowDetailWarningMessage(Tr("MSG_USERCAL_BRIGHTNESS_INSUFFICIENT_OK04"),
                                         Tr("MSG_USERCAL_BRIGHTNESS_INSUFFICIENT_DETAIL_OK04"), title);
            const wxColour text = warning == 1 ? CustomColor::DeepSkyBlue : CustomColor::White;
            for (wxCustomTextCtrl* field : {lv, x, y})
                field->setTextColor(text);
            lv->SetValue(Formatter::getLv(record));
            x->SetValue(Formatter::getsX(record));
            y->SetValue(Formatter::getsY(record));
            inputModified = true;
            // Apply_Btn_Click tests these flags: the matrix needs all four colours, the single
            // point only white.
            measureFlag.SetFlag(colour.index, true);
            break;
        }
        // The user can choose another tone in the start box, so this failure goes back to it
        // rather than ending the measurement.
        if (code == kAutoCalibNoTone && autoCalibCheckBox->GetValue()) {
            ShowDetailWarningMessage(Tr("MSG_USERCAL_MEASUREMENT_FAILED_ER25"),
                                     Tr("MSG_USERCAL_MEASUREMENT_FAILED_ER25_DETAIL"), title);
            isMeasuring = false;
            SetShutter(false);
            continue;
        }
        // Called for its effect, not its answer: if remote mode is gone, the check starts the
        // disconnection handling, and the yield lets pending events run before the error box
        // opens.
        sdk->CheckRemoteMode();
        YieldEvents(YieldForm::Safe);
        ShowErrorMessage(Tr("MSG_ERR_CALIBRATION_MEAS_FAILED"), title);
        break;
    }
    if (withNDFilter)
        sdk->setDisplayMode(savedDisplayMode);
    NDFilter(button, nullptr, false, false);
    isMeasuring = false;
    SetShutter(false);
}

// Picks one of three SDK calls and runs it while the window keeps handling events. Auto
// calibration on multi-channel firmware with a patch window uses the tone and can give a warning.
// Multi-channel firmware without auto calibration uses the tone but gives no warning. Every other
// case takes the plain call. Without a warning from the SDK, the caller's 0 stands.
int FormCalib::RunCalibMeasurement(MX_SDK::ICIr colour, MX_SDK::CalibData& record, int& warning)
{
    // The task gets copies of what the window may change while it waits;
    // it writes only the record and the warning, read after it has ended.
    MX_SDK::MXSDK* wrapper = sdk;
    const int channel = selectedChannel;
    const int tone = toneColor;
    const bool multiChannel = Settings::IsVersionFirmwareMultiCHSupported;
    const bool autoCalib = autoCalibCheckBox->GetValue();
    if (colorWindow != nullptr && autoCalib && multiChannel) {
        colorWindow->SetTitleWindow(Tr("MSG_USERCAL_CDW_TITLE_RUNNING"));
        SetCursor(wxCursor(wxCURSOR_WAIT));
        return RunAsyncAndYieldWhileWaiting([wrapper, colour, channel, tone, &warning, &record] {
            return wrapper->getCurrentCalibMeasureAutoCalib(colour, channel, tone, &warning, &record);
        });
    }
    // Auto calibration gets here on multi-channel firmware only when there is no patch window;
    // older firmware comes here whether the box is ticked or not.
    if (!multiChannel || autoCalib)
        return RunAsyncAndYieldWhileWaiting(
            [wrapper, colour, &record] { return wrapper->getCurrentCalibMeasure(colour, &record); });
    return RunAsyncAndYieldWhileWaiting(
        [wrapper, colour, tone, &record] { return wrapper->getCurrentCalibNoneAutoMeasure(colour, tone, &record); });
}

void FormCalib::SetShutter(bool open)
{
    if (mainWindow != nullptr)
        mainWindow->SetMeasurementShutter(open ? ShutterMode::Open : ShutterMode::Close);
}

// ---- The colour patch window ---------------------------------------------------------

void FormCalib::CreateColorWindow()
{
    // The handlers are bound before the window is placed, so placing it already sends size and
    // move events to them; PlaceColorWindow holds those off with its flag. Callers set the colour,
    // place the window and show it.
    colorWindow = new FormColorWnd(this, Tr("COLOR_TITLE"), Settings::SizeCalibColorWindow, kColorWindowStyle);
    colorWindow->Bind(wxEVT_CLOSE_WINDOW, &FormCalib::OnColorWindowClose, this);
    colorWindow->Bind(wxEVT_SIZE, &FormCalib::OnColorWndResize, this);
    colorWindow->Bind(wxEVT_MOVE, &FormCalib::OnColorWndMove, this);
}

void FormCalib::PlaceColorWindow()
{
    // The place computed here is stored only where the rule says so, not
    // by the size and move events it causes.
    placingColorWindow = true;
    wxPoint position;
    // The default position means that no place has been remembered yet. The top left usable point
    // is taken for now and is not written to the settings here.
    if (Settings::PositionCalibColorWindow == wxDefaultPosition) {
        Settings::GetUsableTopLeftPoint(&position);
    } else {
        int primary = 0;
        // The remembered place can lie on a monitor that is no longer there. Then the size returns
        // to its default and the window is centred on the primary display, and both values replace
        // the stored ones.
        if (DisplayUtils::IsOutofDisplayArea(&Settings::SizeCalibColorWindow, &Settings::PositionCalibColorWindow,
                                             Settings::LastMonCalibColorWindow, primary)) {
            const wxSize size(FormColorWnd::kDefaultWidth, FormColorWnd::kDefaultHeight);
            Settings::PositionCalibColorWindow = DisplayUtils::GetPositionToCenterWindow(size, primary);
            Settings::SizeCalibColorWindow = size;
            colorWindow->SetSize(size);
        }
        position = Settings::PositionCalibColorWindow;
    }
    // Never over this window's controls: beside it instead.
    const wxRect place = ColorWindowPlace::Choose(GetScreenRect(), wxRect(position, colorWindow->GetSize()),
                                                  wxSize(FormColorWnd::kCloseWidth, FormColorWnd::kCloseHeight),
                                                  DisplayUtils::GetDisplays());
    // The chosen place may be smaller than the window. The size is set before the move, and only
    // if it differs.
    if (place.GetSize() != colorWindow->GetSize())
        colorWindow->SetSize(place.GetSize());
    colorWindow->Move(place.GetPosition());
    placingColorWindow = false;
}

void FormCalib::PlaceStartBox(wxWindow& box)
{
    // Run before each start box is shown. A remembered position off the displays is replaced by
    // the centre of the primary one, and the new position is stored for the other message boxes
    // too, since they share it.
    int primary = 0;
    if (DisplayUtils::IsOutofDisplayArea(&Settings::SizeCalibSpinMessageWindow, &Settings::PositionCalibMessageBox,
                                         Settings::LastMonCalibColorWindow, primary))
        Settings::PositionCalibMessageBox = DisplayUtils::GetPositionToCenterWindow(box.GetSize(), primary);
    box.Move(Settings::PositionCalibMessageBox);
}

void FormCalib::ReadToneIfNeeded(MX_SDK::ICIr colour)
{
    // A tone the user has confirmed stays in use until toneChanged is set. That is why a repeated
    // measurement opens with the tone chosen last instead of the channel's stored one.
    if (!toneChanged && toneChosen)
        return;
    MX_SDK::MXSDK* wrapper = sdk;
    const int channel = selectedChannel;
    // The task writes to a local copy that is taken over only on success; a failed read leaves
    // toneColor as it was.
    int tone = toneColor;
    if (RunAsyncAndYieldWhileWaiting(
            [wrapper, colour, channel, &tone] { return wrapper->getChannelTone(colour, channel, &tone); }) == 0)
        toneColor = tone;
    // Cleared after a failed read as well. With toneChosen down, the next call reads again, until
    // a start box is confirmed with OK.
    toneChanged = false;
    toneChosen = false;
}

// Shows the patch and asks the user to start. True means OK was pressed and the instrument is
// still connected; the patch then stays up with its close button off for the measurement. On false
// the close button is on again and the patch may remain on screen.
bool FormCalib::ShowColorWindow(wxColour colour, wxString title, wxString message)
{
    // An existing window only gets the new colour, so it keeps the place the user gave it. Placing
    // is for a new window.
    if (colorWindow != nullptr) {
        colorWindow->SetBackgroundColour(colour);
    } else {
        CreateColorWindow();
        colorWindow->SetBackgroundColour(colour);
        colorWindow->SetWindowStyleFlag(kColorWindowStyle);
        PlaceColorWindow();
        colorWindow->Display();
        EnableColorWindowClose(false);
    }

    wxWindow* parent = colorWindow != nullptr ? static_cast<wxWindow*>(colorWindow) : this;
    const bool toneBox = Settings::IsVersionFirmwareMultiCHSupported && !ND_Mode;
    int result = 0;
    if (toneBox) {
        wxCustomMessageSpinBox box(parent, colorWindow, colour, message, title, IconType::Warning, Tr("MSG_CONF_OK"),
                                   Tr("MSG_CONF_CANCEL"), wxSize(400, 250), kBoxStyle);
        // The tone must be read before the next two lines, which hand it to the spin field and to
        // the patch, so that both start from the same value.
        ReadToneIfNeeded(IndexOfPatch(colour));
        box.SetSpinValue(toneColor);
        colorWindow->SetColorWindowTone(colour, toneColor);
        box.GetTextCtrl()->SetFocus();
        result = RunStartBox(box);
        // The box ran its own event loop, in which the patch window may have been dismissed. Then
        // neither the tone nor the box position is taken over.
        if (colorWindow != nullptr && !colorWindowDismissed) {
            if (result == kResultOk) {
                toneColor = box.GetSpinValue();
                toneChosen = true;
            } else {
                // Any answer but OK puts the patch back to the tone it had when the box opened.
                colorWindow->SetColorWindowTone(colour, toneColor);
            }
            Settings::PositionCalibMessageBox = box.GetPosition();
        }
    } else {
        wxCustomMessageBox box(parent, message, title, IconType::Warning, Tr("MSG_CONF_OK"), Tr("MSG_CONF_CANCEL"),
                               wxSize(400, 190), kBoxStyle);
        result = RunStartBox(box);
        if (colorWindow != nullptr && !colorWindowDismissed)
            Settings::PositionCalibMessageBox = box.GetPosition();
    }
    // The box, a child of the patch window, is gone now: a dismissal that
    // came while it ran may take the patch window too.
    if (colorWindowDismissed) {
        colorWindowDismissed = false;
        colorWindow->Destroy();
        colorWindow = nullptr;
    }

    // An OK alone is not enough: the connection may have gone while the box was open.
    if (result == kResultOk && Settings::IsUIStatusConnected) {
        YieldEvents(YieldForm::Safe);
        EnableColorWindowClose(false);
        ND_Mode = false;
        return true;
    }
    EnableColorWindowClose(true);
    return false;
}

// Runs the question with startBox pointing at it. The pointer is set only while the modal loop
// runs, because the box lives in the caller's frame; DismissUserCalColorWindow and
// OnColorWindowClose use it to end the box before the patch window goes.
template <class Box>
int FormCalib::RunStartBox(Box& box)
{
    PlaceStartBox(box);
    startBox = &box;
    toneMessageResult = ShowMessage(box);
    startBox = nullptr;
    return toneMessageResult;
}

void FormCalib::ShowColorWindowNoMess(wxColour colour)
{
    // Shows the patch without a question. A window that is already there changes colour and
    // nothing else: no tone is read and no place is computed.
    if (colorWindow != nullptr) {
        colorWindow->SetBackgroundColour(colour);
        return;
    }
    CreateColorWindow();
    colorWindow->SetBackgroundColour(colour);
    if (toneChanged) {
        // A local copy again, so a refused read leaves toneColor unchanged and the patch is drawn
        // with that value. toneChanged is not cleared here, so ReadToneIfNeeded will still read
        // for the next start box.
        int tone = toneColor;
        if (sdk->getChannelTone(colorWindow->GetColor(), selectedChannel, &tone) == 0)
            toneColor = tone;
        colorWindow->SetColorTone(toneColor);
    }
    colorWindow->SetWindowStyleFlag(kColorWindowStyle);
    PlaceColorWindow();
    colorWindow->Show(true);
}

// With hideOnly the window object is kept, and a later call can use it again. Otherwise it is
// destroyed, at once or, under a running start box, by ShowColorWindow after the box has returned.
// A window already hidden is left alone.
void FormCalib::DismissUserCalColorWindow(bool hideOnly)
{
    if (colorWindow == nullptr || !colorWindow->IsShown())
        return;
    // Size and place are saved while the window is still visible and intact.
    UpdateColorWindowSizePos();
    colorWindow->Hide();
    if (hideOnly)
        return;
    if (startBox != nullptr) {
        // The start box runs its modal loop as a child of the patch window:
        // it ends first, and the window goes once the loop has returned.
        colorWindowDismissed = true;
        startBox->CustomClose(kResultCancel);
        return;
    }
    colorWindow->Destroy();
    colorWindow = nullptr;
}

// Also raises the window, whether its close button goes on or off. A hidden window is not touched,
// so this never brings one back.
void FormCalib::EnableColorWindowClose(bool enable)
{
    if (colorWindow == nullptr || !colorWindow->IsShown())
        return;
    colorWindow->EnableCloseButton(enable);
    WindowOrdering::Get().Raise(colorWindow);
}

void FormCalib::UpdateColorWindowSizePos()
{
    if (colorWindow == nullptr)
        return;
    Settings::PositionCalibColorWindow = colorWindow->GetPosition();
    Settings::SizeCalibColorWindow = colorWindow->GetSize();
    // The monitor is found by the window's top left corner. When no display contains that point,
    // the last known monitor is kept.
    const int display =
        DisplayUtils::FindDisplayContaining(DisplayUtils::GetDisplays(), Settings::PositionCalibColorWindow);
    if (display >= 0)
        Settings::LastMonCalibColorWindow = display;
}

// The event is not skipped, so this handler alone decides what becomes of the window. The place is
// saved first, whichever way it ends.
void FormCalib::OnColorWindowClose(wxCloseEvent&)
{
    if (colorWindow == nullptr)
        return;
    UpdateColorWindowSizePos();
    if (calibRunning) {
        calibRunning = false;
        return;
    }
    if (startBox != nullptr) {
        // Never under the running start box: it ends first.
        colorWindow->Hide();
        colorWindowDismissed = true;
        startBox->CustomClose(kResultCancel);
        return;
    }
    colorWindow->Destroy();
    colorWindow = nullptr;
}

void FormCalib::OnColorWndResize(wxSizeEvent& event)
{
    // Events caused by PlaceColorWindow are not stored; what the user does is. The event is
    // skipped in both cases, so the window still gets its normal resize handling.
    if (!placingColorWindow)
        UpdateColorWindowSizePos();
    event.Skip();
}

void FormCalib::OnColorWndMove(wxMoveEvent& event)
{
    if (!placingColorWindow)
        UpdateColorWindowSizePos();
    event.Skip();
}

// ---- External sync and the zero calibration --------------------------------------------

bool FormCalib::ValidateSyncMode()
{
    int mode = 0;
    double value = 0;
    // If the mode cannot be read, mode 0 stands in, which passes below: a failed query does not
    // block the measurement.
    if (sdk->getSyncMode(mode, value) != 0) {
        mode = 0;
        value = 0;
    }
    // Two decimals, as the settings show the frequency.
    double reduced = value;
    // The limits are applied to the rounded value, so what the user sees decides: 0.496 is shown
    // as 0.50 and passes, 0.494 becomes 0.49 and is refused. If the text does not convert back,
    // the raw value is used.
    if (!wxString::FromCDouble(value, 2).ToCDouble(&reduced))
        reduced = value;
    // Only mode 2 has a frequency to check. A frequency that is not a number is let through.
    if (mode != 2 || std::isnan(reduced))
        return true;
    return reduced >= 0.5 && reduced <= 240.0;
}

void FormCalib::ZeroCal_Btn_Click(wxMouseEvent&)
{
    // One handler serves two buttons, and the ND one may not exist. Either press counts, and both
    // are lifted.
    const bool pressed =
        zeroCalButton->IsPressedDown() || (ndZeroCalButton != nullptr && ndZeroCalButton->IsPressedDown());
    if (!pressed)
        return;
    zeroCalButton->SetPressed(false);
    if (ndZeroCalButton != nullptr)
        ndZeroCalButton->SetPressed(false);
    if (!sdk->isDeviceConnected())
        return;
    ButtonStatus(false);
    if (sdk->CheckRemoteMode() == 0)
        return;
    const int answer = ShowConfirmationMessage(Tr("MSG_ZEROCAL_START"), Tr("USERCAL_TITLE"));
    YieldEvents(YieldForm::Safe);
    // After a cancel the controls are turned on here; otherwise PerformZeroCal(false) does it when
    // it ends.
    if (answer == kResultCancel || answer == kToolkitCancel)
        ButtonStatus(true);
    else
        PerformZeroCal(false);
}

// Runs the zero calibration behind a progress window and returns whether the SDK reported success.
// With keepControlsDisabled the caller has switched the controls off and will switch them on;
// without it this method does both.
bool FormCalib::PerformZeroCal(bool keepControlsDisabled)
{
    // A progress window still there from before is removed first, since infoWindow holds just one.
    if (infoWindow != nullptr) {
        infoWindow->Destroy();
        infoWindow = nullptr;
    }
    if (!keepControlsDisabled)
        ButtonStatus(false);
    infoWindow = new FormInfo(this, Tr("MSG_ZEROCAL_IN_PROGRESS"), wxCAPTION | wxSTAY_ON_TOP, wxSize(350, 75), true);
    infoWindow->SetCloseProtection(true);
    if (keepControlsDisabled)
        infoWindow->SetLabel(Tr("MSG_ZEROCAL_IN_PROGRESS"));
    SetChildWindowOpen(true);
    infoWindow->SetLabel2(wxString());
    wxModalWindowManager::Add(infoWindow);
    infoWindow->Show(true);
    infoWindow->Update();
    YieldEvents(YieldForm::Safe);

    // Events run while the calibration waits, and one of them may destroy the progress window. The
    // weak reference then becomes empty, where the plain pointer would be left dangling.
    const wxWeakRef<FormInfo> info(infoWindow);
    MX_SDK::MXSDK* wrapper = sdk;
    // Read here, in the window's own thread, so the task works with a copy and does not touch the
    // settings.
    const bool shutterClosed = Settings::IsShutterClose;
    const int code = RunAsyncAndYieldWhileWaiting([wrapper, shutterClosed] { return wrapper->CalZero(shutterClosed); });

    // Remove tells whether the window was still on the list. If it was, the calibration ended in
    // the normal way, and the result may be shown.
    if (info && wxModalWindowManager::Remove(info.get())) {
        info->Destroy();
        if (colorWindow != nullptr)
            WindowOrdering::Get().Raise(colorWindow);
        if (code == 0)
            YieldEvents(YieldForm::Safe);
        const bool remote = sdk->CheckRemoteMode() != 0;
        // The reason is shown only while remote mode holds. Once it is lost, a box from here would
        // add to the disconnection handling.
        if (code != 0 && remote) {
            wxString text;
            MX_SDK::MXSDK::GetSDKErrorMsg(code, text);
            wxCustomMessageBox box(this, text, Tr("MSG_TITLE_ZEROCAL"), IconType::Caution, Tr("MSG_CONF_OK"),
                                   wxString(), wxSize(400, 190), kBoxStyle);
            ShowMessage(box);
        }
    } else if (info) {
        // Taken off the list by the disconnection handling, which could not
        // close it through its protection: it goes without a word.
        info->Destroy();
    }
    // Reached in all three cases, whether the window was destroyed here or elsewhere, so no stale
    // pointer is left for the next run.
    infoWindow = nullptr;
    SetChildWindowOpen(false);
    if (!keepControlsDisabled)
        ButtonStatus(true);
    return code == 0;
}

}  // namespace Chroma
