// Applying the calibration tab's work to the selected channel: the target
// validation, the matrix and single-point calibrations, and the set-ID
// tab's ID and comment with their key, paste and focus rules. Each write to
// the instrument is checked; the first refused one ends the apply and says
// which channel and what the instrument answered.
#include "calibration/FormCalib.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// Returned by Enter. Calibrate and ApplyNDOnly weigh it differently, so each tests it on its own.
constexpr int kCodeNdKindDiffers = 447;
// Longest ID in characters. Calib_SetID also pads shorter, non-empty IDs with blanks to exactly
// this length.
constexpr size_t kIdLength = 10;
constexpr size_t kCommentLength = 50;

const char* LabelKey(MX_SDK::ICIr colour)
{
    switch (colour) {
        case MX_SDK::ICIr_Red:
            return "USERCAL_RED_LABEL";
        case MX_SDK::ICIr_Green:
            return "USERCAL_GREEN_LABEL";
        case MX_SDK::ICIr_Blue:
            return "USERCAL_BLUE_LABEL";
        default:
            return "USERCAL_WHITE_LABEL";
    }
}

// The field keys of a colour: x, y, Lv.
const char* FieldKey(MX_SDK::ICIr colour, int part)
{
    // The rows are indexed by the enum value itself, so their order (red, green, blue, white) has
    // to follow ICIr. Read_CalibrateData refuses a colour outside 0 to 3 before it asks for a key;
    // a new caller must do the same.
    static const char* const kKeys[4][3] = {
        {"MSG_ERR_USERCAL_RED_X", "MSG_ERR_USERCAL_RED_Y", "MSG_ERR_USERCAL_RED_LV"},
        {"MSG_ERR_USERCAL_GREEN_X", "MSG_ERR_USERCAL_GREEN_Y", "MSG_ERR_USERCAL_GREEN_LV"},
        {"MSG_ERR_USERCAL_BLUE_X", "MSG_ERR_USERCAL_BLUE_Y", "MSG_ERR_USERCAL_BLUE_LV"},
        {"MSG_ERR_USERCAL_WHITE_X", "MSG_ERR_USERCAL_WHITE_Y", "MSG_ERR_USERCAL_WHITE_LV"},
    };
    return kKeys[colour][part];
}

// Printable ASCII only: everything else pasted becomes a blank.
wxString BlankUnprintable(const wxString& text)
{
    // One character goes out for each one that comes in, so the length stays the same and OnPaste
    // can place the caret by it. "A", tab, "B" becomes "A B".
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar ch : text)
        out += ch.GetValue() >= 32 && ch.GetValue() <= 126 ? ch : wxUniChar(' ');
    return out;
}

}  // namespace

// ---- Messages of a refused write -------------------------------------------------------

wxString FormCalib::WriteFailedText(int code) const
{
    // Builds the window's general message, then a line with the channel and, if the SDK has a text
    // for the code, that text. Channel 7 gives a second line "CH07: " and the reason, or just
    // "CH07" when there is none.
    wxString text = Tr("MSG_ERR_USERCAL_CALIBRATION_FAILED");
    wxString instrument;
    MX_SDK::MXSDK::GetSDKErrorMsg(code, instrument);
    text << "\n" << wxString::Format("CH%02d", selectedChannel);
    if (!instrument.empty())
        text << ": " << instrument;
    return text;
}

// ---- Apply ---------------------------------------------------------------------------------

void FormCalib::Apply_Btn_Click(wxMouseEvent&)
{
    if (!applyButton->IsPressedDown())
        return;
    applyButton->SetPressed(false);
    if (!sdk->isDeviceConnected())
        return;
    ButtonStatus(false);
    // The controls are already off here and stay off: losing remote mode hands the window to the
    // disconnection handling, so this path must not turn them on again.
    if (sdk->CheckRemoteMode() == 0)
        return;
    EnableCloseButton(false);
    // OnColorWindowClose reads this flag: while it is set, a close request for the patch window
    // does not destroy it.
    calibRunning = true;
    switch (calibMode) {
        case CALIB_RGBW_MATRIX:
        // Both calibrations pass the same gates in order: not channel 0, the needed colours
        // measured in this session of the tab, then the calibration itself. Calib_Matrix and
        // Calib_White show their own error before they return false, so there is no further else
        // here.
        case CALIB_WHITE_SINGLE_POINT: {
            const bool matrix = calibMode == CALIB_RGBW_MATRIX;
            const wxString title = Tr(matrix ? "MSG_TITLE_USERCAL_OPTION" : "MSG_TITLE_WHITECAL_OPTION");
            if (selectedChannel == 0) {
                ShowErrorMessage(Tr("MSG_ERR_USERCAL_CANNOT_CALIBRATE_CH00"), title);
            } else if (matrix ? !measureFlag.DidMeasureWRGB() : !measureFlag.DidMeasureW()) {
                ShowErrorMessage(Tr(matrix ? "MSG_ERR_USERCAL_CALIB_MEASURE_WRGB" : "MSG_ERR_USERCAL_CALIB_MEASURE_W"),
                                 title);
            } else if (matrix ? Calib_Matrix() : Calib_White()) {
                ShowSuccessMessage(Tr(matrix ? "MSG_USERCAL_SUCCESS" : "MSG_WHITE_CAL_SUCCESS"), title);
                // Only a full success clears the entries. After a refusal the typed targets and
                // the measured flags stay, and the user can correct them and apply again.
                ResetCalibData();
                isMultiModeSelect = false;
                inputModified = false;
            }
            break;
        }
        case CALIB_SET_ID:
            // CheckRemoteMode has run since the first connection check. This early return has to
            // undo the flag, the buttons and the close button itself, because it skips the common
            // ending below.
            if (!sdk->isDeviceConnected()) {
                calibRunning = false;
                ButtonStatus(true);
                EnableCloseButton(true);
                return;
            }
            ApplyIdComment();
            break;
        case CALIB_ND_RGBW_MATRIX:
        case CALIB_ND_WHITE_SINGLE_POINT:
            ApplyNDOnly();
            break;
        default:
            break;
    }
    calibRunning = false;
    ButtonStatus(true);
    EnableCloseButton(true);
}

// Reads the three target fields of one colour, checks them, and stores them in calibTargets only
// when all of them pass. The first failing check is reported and ends the method, so the user sees
// one message at a time and the stored target is never half updated.
bool FormCalib::Read_CalibrateData(MX_SDK::ICIr colour, tagCalibMode mode)
{
    const wxString title = Tr(mode == CALIB_RGBW_MATRIX          ? "MSG_TITLE_USERCAL_OPTION"
                              : mode == CALIB_WHITE_SINGLE_POINT ? "MSG_TITLE_WHITECAL_OPTION"
                                                                 : "USERCAL_TITLE");
    // The unsigned cast turns a negative value into a huge one, so this one comparison covers both
    // ends of the range used for the key table and for calibTargets.
    if (static_cast<unsigned>(colour) > 3u)
        return false;
    const FieldPart parts[] = {PART_X, PART_Y, PART_LV};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The fields take "." as their decimal mark, as their validators do.
        if (!TargetField(colour, parts[i])->GetValue().ToCDouble(&values[i])) {
            ShowErrorMessage(Tr(FieldKey(colour, i)) + Tr("MSG_ERR_USERCAL_INVALID_NUMBER"), title);
            return false;
        }
    }
    const double x = values[0];
    const double y = values[1];
    const double lv = values[2];
    const wxString label = Tr(LabelKey(colour));
    const double low = static_cast<float>(0.00001);
    const double high = static_cast<float>(0.99999);
    wxString error;
    // The range tests are written as negations so that a NaN, which fails every comparison, is
    // refused too. A sum of exactly 1 passes: 0.5 and 0.5 are accepted, while 0.7 and 0.4 give 1.1
    // and are refused although each is valid alone.
    if (!(x > 0 && x < 1))
        error = CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_X", label, low, high);
    else if (!(y > 0 && y < 1))
        error = CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_Y", label, low, high);
    else if (x + y > 1)
        error = CatalogFormat::FormatTwoTexts("MSG_ERR_USERCAL_XY", label, label);
    else if (!(lv >= low && lv <= 99999))
        error = CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_LV", label, low, 99999);
    if (!error.empty()) {
        ShowErrorMessage(error, title);
        return false;
    }
    MX_SDK::CalibData& target = calibTargets.at(static_cast<size_t>(colour));
    target.sx = x;
    target.sy = y;
    target.Lv = lv;
    return true;
}

// Sends one colour's stored target. Read_CalibrateData must have filled calibTargets for that
// colour first. On false, code holds a non-zero value that Calibrate passes to WriteFailedText.
bool FormCalib::Calib_Sub(MX_SDK::ICIr colour, int& code)
{
    calibRunning = true;
    if (!sdk->isDeviceConnected()) {
        // No SDK call was made, so the code is set here to give the caller something to report.
        code = 599;
        return false;
    }
    const MX_SDK::CalibData& target = calibTargets.at(static_cast<size_t>(colour));
    code = sdk->LvxyCalib(colour, target.sx, target.sy, target.Lv);
    return code == 0;
}

bool FormCalib::Calib_Matrix() { return Calibrate(CALIB_RGBW_MATRIX); }

bool FormCalib::Calib_White() { return Calibrate(CALIB_WHITE_SINGLE_POINT); }

// The common path of the matrix and the white calibration: check the targets, make sure of the
// zero calibration, select the channel, send the colours, add the ND data if any, and close with
// Enter. Each step needs the ones before it, and any failure returns at once without reaching
// Enter.
bool FormCalib::Calibrate(tagCalibMode mode)
{
    const bool matrix = mode == CALIB_RGBW_MATRIX;
    const wxString title = Tr(matrix ? "MSG_TITLE_USERCAL_OPTION" : "MSG_TITLE_WHITECAL_OPTION");
    // All targets are checked before the first write. A wrong blue value therefore stops the
    // matrix before red has been sent. White comes first here, so its error is the first one
    // shown; the sending order below is different.
    const std::vector<MX_SDK::ICIr> checked =
        matrix ? std::vector<MX_SDK::ICIr>{MX_SDK::ICIr_White, MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue}
               : std::vector<MX_SDK::ICIr>{MX_SDK::ICIr_White};
    for (MX_SDK::ICIr colour : checked)
        if (!Read_CalibrateData(colour, mode))
            return false;
    // True leaves the controls off during the zero calibration, since Apply_Btn_Click turned them
    // off and turns them on again at its end.
    if (!sdk->isProbeZeroCalibrated() && !PerformZeroCal(true))
        return false;
    // The entry goes to the instrument's selected channel: a channel that
    // could not be selected gets nothing.
    const int selected = sdk->setMemoryChannelNo(selectedChannel);
    if (selected != 0) {
        ShowErrorMessage(WriteFailedText(selected), title);
        return false;
    }
    // A lost connection ends the apply without a message from here.
    if (!sdk->isDeviceConnected())
        return false;
    const std::vector<MX_SDK::ICIr> sent =
        matrix ? std::vector<MX_SDK::ICIr>{MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White}
               : std::vector<MX_SDK::ICIr>{MX_SDK::ICIr_White};
    for (MX_SDK::ICIr colour : sent) {
        int code = 0;
        if (!Calib_Sub(colour, code)) {
            ShowErrorMessage(WriteFailedText(code), title);
            return false;
        }
    }
    // ApplyND reports its own refusal.
    if (withNDFilter && !ApplyND())
        return false;
    // Enter closes the sequence, so it must follow every LvxyCalib call and the ND data.
    const int entered = sdk->Enter();
    // 447: stored, but the channel's ND kind differs from the new user
    // calibration; only a failure when ND data went with it.
    const bool accepted = entered == 0 || (entered == kCodeNdKindDiffers && !withNDFilter);
    if (!accepted) {
        ShowErrorMessage(WriteFailedText(entered), title);
        return false;
    }
    // With the flag down, the next measurement calls LvxyCalMode(true) again before it starts.
    lvxyCalModeOn = false;
    // The result is not used: the instrument has accepted the calibration by now, and a row that
    // cannot be read back does not turn that into a failure.
    RefreshChannelRow(selectedChannel);
    return true;
}

// Enters ND data alone: no target is read and no colour is sent. ApplyND, when a filter is in use,
// must succeed before Enter, and it shows its own error.
void FormCalib::ApplyNDOnly()
{
    const bool white = calibMode == CALIB_ND_WHITE_SINGLE_POINT;
    if (selectedChannel == 0) {
        ShowErrorMessage(Tr("MSG_ERR_USERCAL_CANNOT_CALIBRATE_CH00"), Tr("MSG_TITLE_WHITECAL_OPTION"));
        return;
    }
    if (withNDFilter && !ApplyND())
        return;
    const wxString title = Tr(white ? "MSG_TITLE_WHITECAL_OPTION" : "MSG_TITLE_USERCAL_OPTION");
    const int entered = sdk->Enter();
    // 447 here is the instrument's stored entry compared with a user
    // calibration of another kind, the normal case of an ND-only entry.
    if (entered != 0 && entered != kCodeNdKindDiffers) {
        ShowErrorMessage(WriteFailedText(entered), title);
        return;
    }
    lvxyCalModeOn = false;
    RefreshChannelRow(selectedChannel);
    ResetNDOnlyData();
    ShowSuccessMessage(Tr(white ? "MSG_WHITE_CAL_SUCCESS" : "MSG_USERCAL_SUCCESS"), title);
    isMultiModeSelect = false;
}

// Reads a channel back from the instrument, so the table shows what was stored and not what was
// typed. If the read fails, both the cached record and the grid row stay as they were and the
// caller gets false.
bool FormCalib::RefreshChannelRow(int channel)
{
    MX_SDK::CalibMemoryData record;
    if (!Get_CalibData(record, channel))
        return false;
    // The cache is written only where it has an entry for the channel; the grid is updated in
    // either case.
    if (channel >= 0 && static_cast<size_t>(channel) < calibMemoryData.size())
        calibMemoryData[static_cast<size_t>(channel)] = record;
    Set_DataGrid(record, channel, true);
    return true;
}

// ---- ID and comment --------------------------------------------------------------------

void FormCalib::ApplyIdComment()
{
    // The ID and the comment are written independently, and the comment is tried even when the ID
    // was refused. That gives four outcomes, each with its own message.
    wxString id = idField->GetValue();
    wxString comment = commentField->GetValue();
    if (!ValidateIDComment(id, comment))
        return;
    bool duplicate = false;
    const bool idWritten = Calib_SetID(selectedChannel, id, duplicate);
    const bool commentWritten = Calib_SetComment(selectedChannel, comment);
    // This has to come before the SetChID and SetChComment calls below. Called with an empty text
    // and fallback, they take their text from the grid row, which must already hold the new
    // values.
    RefreshChannelRow(selectedChannel);
    const wxString title = Tr("MSG_TITLE_CHANNEL_ID");
    if (idWritten && commentWritten) {
        SetChID(selectedChannel, wxString(), true);
        SetChComment(selectedChannel, wxString(), true);
        ShowSuccessMessage(Tr("MSG_SET_ID_SUCCESS"), title);
        isMultiModeSelect = false;
        inputModified = false;
    } else if (idWritten) {
        SetChID(selectedChannel, wxString(), true);
        ShowErrorMessage(Tr("MSG_ERR_SET_CHANNEL_COMMENT_FAILED"), title);
    } else if (commentWritten) {
        SetChComment(selectedChannel, wxString(), true);
        ShowErrorMessage(
            Tr(duplicate ? "MSG_ERR_SET_CHANNEL_ID_FAILED_DUPLICATE_ERROR" : "MSG_ERR_SET_CHANNEL_ID_FAILED"), title);
    } else {
        ShowErrorMessage(Tr("MSG_ERR_SET_CHANNEL_ID_COMMENT_FAILED"), title);
    }
}

// Checks lengths only: an ID of 10 characters passes, one of 11 is refused. The texts are not
// changed.
bool FormCalib::ValidateIDComment(wxString& id, wxString& comment)
{
    if (id.length() > kIdLength) {
        ShowErrorMessage(Tr("MSG_ERR_CHANNEL_ID_INVALID"), Tr("MSG_TITLE_CHANNEL_ID"));
        return false;
    }
    if (comment.length() > kCommentLength) {
        ShowErrorMessage(Tr("MSG_ERR_CHANNEL_COMMENT_INVALID"), Tr("MSG_TITLE_CHANNEL_ID"));
        return false;
    }
    return true;
}

// Writes the ID of a channel after selecting it. The text is a copy, so the changes made here do
// not show in the field. duplicate becomes true only when the SDK refused the ID as already used,
// not when the connection or the channel selection failed.
bool FormCalib::Calib_SetID(int channel, wxString id, bool& duplicate)
{
    duplicate = false;
    if (!sdk->isDeviceConnected() || sdk->setMemoryChannelNo(channel) != 0)
        return false;
    // SetChID shows "<CH05>" for channel 5 when it has no ID. If the user applies that unchanged,
    // the brackets go and "CH05" is stored, padded below with six blanks. An empty ID is sent
    // without padding.
    if (id == wxString::Format("<CH%.2d>", channel)) {
        id.Replace("<", "");
        id.Replace(">", "");
    }
    if (!id.empty() && id.length() < kIdLength)
        id.Pad(kIdLength - id.length());
    const int code = sdk->setMemoryChannelID(id);
    if (code == 0)
        return true;
    duplicate = MX_SDK::MXSDK::isDuplicateIDError(code);
    return false;
}

// Selects the channel itself and does not rely on Calib_SetID, which may have returned before its
// selection succeeded.
bool FormCalib::Calib_SetComment(int channel, wxString comment)
{
    if (sdk->setMemoryChannelNo(channel) != 0)
        return false;
    return sdk->setMemoryChannelComment(probeNumber, channel, comment) == 0;
}

void FormCalib::OnPasteID(wxClipboardTextEvent& event)
{
    // OnPaste serves both fields. It learns the target from pasteIntoComment and the size of the
    // selection from its argument, so both must be settled before the call.
    inputModified = true;
    pasteIntoComment = false;
    long from = 0;
    long to = 0;
    idField->GetTextCtrl()->GetSelection(&from, &to);
    OnPaste(event, static_cast<int>(to - from));
}

void FormCalib::OnPasteComment(wxClipboardTextEvent& event)
{
    inputModified = true;
    pasteIntoComment = true;
    long from = 0;
    long to = 0;
    commentField->GetTextCtrl()->GetSelection(&from, &to);
    OnPaste(event, static_cast<int>(to - from));
}

void FormCalib::OnPaste(wxClipboardTextEvent& event, int selectionLength)
{
    // The field's own paste never runs.
    if (event.GetEventType() != wxEVT_TEXT_PASTE)
        return;
    wxString pasted;
    // Every successful Open is paired with Close, even when no text is found, because an open
    // clipboard is kept from other programs. Without text, pasted stays empty.
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                pasted = data.GetText();
        }
        wxTheClipboard->Close();
    }
    pasted = BlankUnprintable(pasted);
    wxCustomTextCtrl* field = pasteIntoComment ? commentField : idField;
    const size_t limit = pasteIntoComment ? kCommentLength : kIdLength;
    wxString value = field->GetValue();
    // A selection is replaced from its start, wherever the caret stands in it.
    long from = field->GetInsertionPoint();
    long to = from;
    if (selectionLength > 0)
        field->GetTextCtrl()->GetSelection(&from, &to);
    // Clamped to the text's own range, so that erase and insert never get a position before the
    // start or past the end.
    const size_t position = std::min(static_cast<size_t>(std::max(0L, from)), value.length());
    if (selectionLength > 0)
        value.erase(position, static_cast<size_t>(selectionLength));
    value.insert(position, pasted);
    // The cut is made at the end of the joined text. With "CH05-AB", the caret after "CH05" and
    // "12345" pasted, the result "CH0512345-AB" is cut to "CH0512345-", and the caret goes to 4 +
    // 5 = 9.
    if (value.length() > limit)
        value.Truncate(limit);
    field->SetValue(value);
    field->SetInsertionPoint(static_cast<long>(std::min(position + pasted.length(), limit)));
}

void FormCalib::OnLostFocusID(wxFocusEvent& event)
{
    // Characters are dropped before the length is cut, so those that do not survive do not use up
    // any of the ten places.
    wxString value = removeInvalid(idField->GetValue());
    if (value.length() > kIdLength)
        value.Truncate(kIdLength);
    // Without the fallback an emptied field stays empty instead of getting the channel's stored ID
    // back. SetChID also trims blanks at both ends.
    SetChID(selectedChannel, value, false);
    event.Skip();
}

void FormCalib::OnLostFocusComment(wxFocusEvent& event)
{
    wxString value = removeInvalid(commentField->GetValue());
    if (value.length() > kCommentLength)
        value.Truncate(kCommentLength);
    // Written only when something was removed, so an unchanged comment keeps its caret.
    // ChangeValue sends no text event.
    if (value != commentField->GetValue())
        commentField->ChangeValue(value);
    event.Skip();
}

// Drops characters beyond ASCII, where a paste replaces them with blanks: "Büro" becomes "Bro".
// Control characters below 32 are kept.
wxString FormCalib::removeInvalid(wxString text)
{
    wxString out;
    for (const wxUniChar ch : text)
        if (ch.GetValue() < 128)
            out += ch;
    return out;
}

}  // namespace Chroma
