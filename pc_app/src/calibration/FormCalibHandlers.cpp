// The handlers of the calibration window's tabs: the key, paste and focus
// rules of the x, y and Lv fields and the target file; the Tab key moves
// along the mode's tab order, the ID and comment fields show the selected
// channel's stored texts. The ND filter only lifts its buttons so far.
#include "calibration/FormCalib.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "calibration/CalibTargetFile.h"
#include "core/CatalogFormat.h"
#include "core/FileUtils.h"
#include "core/Formatter.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomMessageBox.h"

#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMeasureButton.h"

namespace Chroma {

namespace {

// A release on one of the window's drawn buttons: lifts it; true when it
// had been pressed there.
template <class Button>
bool TakeRelease(wxMouseEvent& event)
{
    auto* button = dynamic_cast<Button*>(event.GetEventObject());
    if (button == nullptr || !button->IsPressedDown())
        return false;
    button->SetPressed(false);
    return true;
}

}  // namespace

// ---- Entry fields ------------------------------------------------------------------

void FormCalib::OnKeyDownLvxy(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Tab is handled here, on key-down, and not passed on.
    if (key == WXK_TAB) {
        const wxKeyEvent copy(event);
        CallAfter([this, copy] { HandleTabKey(copy); });
        return;
    }
    const wxObject* source = event.GetEventObject();
    auto isField = [source](wxCustomTextCtrl* field) { return source == field || source == field->GetTextCtrl(); };
    if (std::any_of(measuredFields.begin(), measuredFields.end(), isField)) {
        // Only the measurement writes here: selecting and copying work.
        if (event.ControlDown() && key != 'V' && key != 'v')
            event.Skip();
        return;
    }
    const bool minus = key == '-' || key == WXK_NUMPAD_SUBTRACT || key == WXK_SUBTRACT;
    const bool lvField = std::any_of(targetFields.begin(), targetFields.end(), [&](wxCustomTextCtrl* field) {
        return isField(field) && (field->GetTextCtrl()->GetId() - kTargetFieldFirstId) % 3 == PART_LV;
    });
    if (minus && !lvField)
        return;
    inputModified = true;
    event.Skip();
}

void FormCalib::OnPasteLvxy(wxClipboardTextEvent& event)
{
    if (!wxCustomTextCtrl::CanPasteNumber(event))
        return;
    inputModified = true;
    event.Skip();
}

void FormCalib::OnLostFocusLvxy(wxFocusEvent& event)
{
    event.Skip();
    auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (text == nullptr)
        return;
    double value = 0;
    if (text->GetValue().ToCDouble(&value))
        text->ChangeValue(Formatter::FormatByMaxNum(value, 6));
}

void FormCalib::OnKeyDownIDComment(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_TAB: {
            const wxKeyEvent copy(event);
            CallAfter([this, copy] { HandleTabKey(copy); });
            return;
        }
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // No line break reaches the comment.
            return;
        default:
            inputModified = true;
            event.Skip();
    }
}

void FormCalib::SetChID(int channel, wxString text, bool fallback)
{
    if (text.empty() && fallback) {
        if (channel >= 0 && channel < memoryDataList->GetNumberRows())
            text = memoryDataList->GetCellValue(channel, COL_ID);
        if (text.empty())
            text = wxString::Format("<CH%.2d>", channel);
    }
    text.Trim(true).Trim(false);
    idField->ChangeValue(text);
}

void FormCalib::SetChComment(int channel, wxString text, bool fallback)
{
    if (text.empty() && fallback && channel >= 0 && channel < memoryDataList->GetNumberRows())
        text = memoryDataList->GetCellValue(channel, COL_COMMENT);
    // Leading blanks of a comment are the user's.
    text.Trim(true);
    commentField->ChangeValue(text);
}

// ---- Buttons, tabs and radios ------------------------------------------------------

void FormCalib::CalibLoadSaved_Btn_Click(wxMouseEvent& event)
{
    if (!TakeRelease<wxCustom2Button>(event))
        return;
    ButtonStatus(false);
    wxString wildcard = CatalogFormat::Translate("LOAD_SETTINGS_CALIB_FORMAT");
    FileUtils::FormatWildcard(wildcard);
    Seams::FileRequest request;
    request.message = CatalogFormat::Translate("LOAD_TXT_TITLE");
    request.wildcard = wildcard;
    request.style = wxFD_FILE_MUST_EXIST;
    wxString path;
    if (!ChooseFileOver(request, path)) {
        ButtonStatus(true);
        return;
    }
    if (wxFileName(path).GetExt().Lower() != "txt") {
        ShowTargetFileError("MSG_ERR_CALIBRATION_LOAD_FILE_EXT");
        ButtonStatus(true);
        return;
    }
    CalibTargetFile::Targets targets;
    // A file that cannot be read, like one that is not a target file,
    // changes no typed target.
    if (CalibTargetFile::Read(std::string(path.utf8_str()), singlePointRadio->GetValue(), targets) !=
        CalibTargetFile::Result::Read) {
        ShowTargetFileError("MSG_ERR_CALIBRATION_LOAD_FILE");
        ButtonStatus(true);
        return;
    }
    const MX_SDK::ICIr rows[] = {MX_SDK::ICIr_White, MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue};
    for (size_t row = 0; row < 4; ++row) {
        const FieldPart parts[] = {PART_X, PART_Y, PART_LV};
        for (size_t col = 0; col < 3; ++col) {
            const double value = targets[row][col];
            TargetField(rows[row], parts[col])
                ->SetValue(std::isinf(value) ? wxString() : Formatter::FormatByMaxNum(value, 6));
        }
    }
    loadTargetsButton->SetFocus();
    inputModified = true;
    ButtonStatus(true);
}

void FormCalib::ShowTargetFileError(const char* key)
{
    ShowErrorMessage(CatalogFormat::Translate(key), CatalogFormat::Translate("USERCAL_TITLE"));
}

}  // namespace Chroma
