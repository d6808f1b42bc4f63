// The handlers of the calibration window's tabs. What the window does today
// on its own: the Tab key moves along the mode's tab order, the ID and
// comment fields show the selected channel's stored texts, and a button
// release lifts the button. The measurements, targets, apply, ND filter,
// channel files and mode switches act through these handlers as they are
// filled in.
#include "calibration/FormCalib.h"

#include <wx/clipbrd.h>

#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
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
    // Tab is handled here, on key-down, and not passed on.
    if (event.GetKeyCode() == WXK_TAB) {
        const wxKeyEvent copy(event);
        CallAfter([this, copy] { HandleTabKey(copy); });
        return;
    }
    event.Skip();
}

void FormCalib::OnPasteLvxy(wxClipboardTextEvent& event) { event.Skip(); }

void FormCalib::OnLostFocusLvxy(wxFocusEvent& event) { event.Skip(); }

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

void FormCalib::OnPasteID(wxClipboardTextEvent& event) { event.Skip(); }

void FormCalib::OnPasteComment(wxClipboardTextEvent& event) { event.Skip(); }

void FormCalib::OnLostFocusID(wxFocusEvent& event) { event.Skip(); }

void FormCalib::OnLostFocusComment(wxFocusEvent& event) { event.Skip(); }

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

void FormCalib::CalibLoadSaved_Btn_Click(wxMouseEvent& event) { TakeRelease<wxCustom2Button>(event); }

void FormCalib::Measure_White_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::Measure_Red_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::Measure_Green_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::Measure_Blue_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::ZeroCal_Btn_Click(wxMouseEvent& event) { TakeRelease<wxCustom2Button>(event); }

void FormCalib::Apply_Btn_Click(wxMouseEvent& event) { TakeRelease<wxCustom2Button>(event); }

void FormCalib::ND_White_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::ND_Red_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::ND_Green_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::ND_Blue_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::ND_All_Btn_Click(wxMouseEvent& event) { TakeRelease<wxMeasureButton>(event); }

void FormCalib::LoadChannel_Btn_Click(wxMouseEvent& event) { TakeRelease<wxCustom2Button>(event); }

void FormCalib::SaveChannel_Btn_Click(wxMouseEvent& event) { TakeRelease<wxCustom2Button>(event); }

// The tab stays as it is: a press selects nothing yet.
void FormCalib::OnCalibTabClick(wxMouseEvent&) {}

void FormCalib::OnRadioBtnClick(wxCommandEvent&) { UpdateCalibrationMode(); }

void FormCalib::check_NDFilter_Click(wxCommandEvent&) {}

void FormCalib::OnCheckBoxClicked(wxCommandEvent&) {}

// ---- Colour patch window -----------------------------------------------------------

void FormCalib::ShowColorWindowNoMess() {}

}  // namespace Chroma
