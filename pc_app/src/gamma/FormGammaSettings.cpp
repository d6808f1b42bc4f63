// The gamma window's settings, its small handlers and its enabling.
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/spinctrl.h>
#include <wx/tooltip.h>

#include "core/AppConfig.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {
// Limits within which a stored target gamma is taken over as it is.
constexpr double kTargetLowest = 0.01;
constexpr double kTargetHighest = 9.99;
}  // namespace

// Copies the stored settings into the controls. A stored tone that matches no entry of toneOptions
// leaves the selection as it was.
void FormGamma::ApplyAppConfig()
{
    const GammaWindowConfig config = AppConfig::GetGammaWindowConfig();
    textWaitTime->SetValue(wxString::Format("%d", config.GetWaitTime()));
    const wxString tone = wxString::Format("%d", config.GetTone());
    for (size_t i = 0; i < toneOptions.size(); ++i) {
        if (toneOptions[i] == tone) {
            choiceGammaTone->SetSelection(static_cast<int>(i));
            break;
        }
    }
    const double target = config.GetTarget();
    spinTarget->SetValue(target);
    // A stored target outside 0.01 to 9.99 is not used directly: for 12 the window takes whatever
    // the spin control holds after SetValue, so that drawing and control agree.
    targetGamma = target >= kTargetLowest && target <= kTargetHighest ? target : spinTarget->GetValue();
}

// Starts from the stored configuration and replaces three values, so anything else it holds is
// kept. The wait time is passed on as typed, without the range check made at the start of a run.
void FormGamma::SaveAppConfig()
{
    GammaWindowConfig config = AppConfig::GetGammaWindowConfig();
    config.SetWaitTime(textWaitTime->GetValue());
    config.SetTone(GetGammaToneSelectedStrValue());
    config.SetTarget(targetGamma);
    AppConfig::SetGammaWindowConfig(config);
}

// The target affects the redraw of the gamma curve only, so the difference graph is left alone.
void FormGamma::OnTargetSpinChange(wxSpinDoubleEvent&)
{
    targetGamma = spinTarget->GetValue();
    RedrawGraphs(false);
}

void FormGamma::OnTargetSpinTextChanged(wxCommandEvent& event)
{
    targetGamma = spinTarget->GetValue();
    RedrawGraphs(false);
    event.Skip();
}

void FormGamma::OnTargetSpinEnter(wxCommandEvent& event)
{
    CallAfter([this] { HandleSpinEnter(); });
    event.Skip();
}

void FormGamma::HandleSpinEnter() {}

void FormGamma::OnChoiceGammaToneChanged(wxCommandEvent&) {}

int FormGamma::GetGammaToneSelected() const { return choiceGammaTone->GetSelection(); }

// Without a selection the result is an empty string; GetString must not be asked for index
// wxNOT_FOUND.
wxString FormGamma::GetGammaToneSelectedStrValue() const
{
    const int index = choiceGammaTone->GetSelection();
    return index == wxNOT_FOUND ? wxString() : choiceGammaTone->GetString(static_cast<unsigned>(index));
}

int FormGamma::GetGammaColorSelected() const { return choiceGammaColor->GetSelection(); }

void FormGamma::EnableGraphItems(bool enable)
{
    for (wxWindow* item :
         std::initializer_list<wxWindow*>{checkRed, checkGreen, checkBlue, checkWhite, checkTarget, spinTarget,
                                          choiceGammaColor, checkDiffPoints, checkDiffX, checkDiffY, checkDiffZ})
        item->Enable(enable);
    // This switch is static in the toolkit and acts on the tooltips of the whole application, not
    // just on those of this window.
    wxToolTip::Enable(enable);
}

// Locks or releases the window as a whole. Calls are not counted: one call with true undoes any
// number of calls with false, so a nested user must not release what its caller still needs
// locked.
void FormGamma::ButtonStatus(bool enable)
{
    EnableCloseButton(enable);
    btnSaveToCsv->SetEnabled(enable);
    imageGamma->Enable(enable);
    imageDiff->Enable(enable);
    EnableGraphItems(enable);
    choiceGammaTone->Enable(enable);
    textWaitTime->Enable(enable);
    if (colorWindow != nullptr && colorWindow->IsShown())
        colorWindow->EnableCloseButton(enable);
    // Disabling is unconditional, but the start button comes back only while the status is
    // connected. Otherwise it keeps its state, although the other controls are released.
    if (!enable)
        btnStartGamma->SetEnabled(false);
    else if (Settings::IsUIStatusConnected)
        btnStartGamma->SetEnabled(true);
    Refresh(true);
    Update();
}

// The device is asked after ButtonStatus, because that may just have enabled the start button on
// the strength of the connection status alone.
void FormGamma::SetEnabled(bool enable)
{
    ButtonStatus(enable);
    if (!sdk->isDeviceConnected())
        btnStartGamma->SetEnabled(false);
}

// Ctrl+M in the char hook: the key the toolkit reports with the control
// modifier.
void FormGamma::OnKeyEvent(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 'M' && event.ControlDown() && btnStartGamma->IsEnabled()) {
        // OnStartGamma ignores a release without a press, so the button is marked as pressed
        // before the release event is sent. The shortcut thus takes the same path as a mouse
        // click, with all its checks.
        btnStartGamma->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(btnStartGamma);
        up.SetId(btnStartGamma->GetId());
        btnStartGamma->GetEventHandler()->ProcessEvent(up);
    }
    event.Skip();
}

void FormGamma::FormGamma_SizeChanged(wxSizeEvent& event)
{
    event.Skip();
    RedrawGraphs(true);
}

// The images take the size of their new pictures.
void FormGamma::RedrawGraphs(bool diffToo)
{
    const auto show = [](wxCustomGenericStaticBitmap* image, const wxBitmap& picture, wxWindow* panel) {
        image->SetBitmap(picture);
        // The panel is laid out again only when the picture size differs from the image's minimum
        // size, which spares a layout on redraws that merely change the curve.
        if (image->GetMinSize() != picture.GetSize()) {
            image->SetMinSize(picture.GetSize());
            image->SetSize(picture.GetSize());
            panel->Layout();
        }
        image->Update();
    };
    show(imageGamma, DrawGammaCurve(blackBgColor, 100, true), gammaGraphPanel);
    if (diffToo)
        show(imageDiff, DrawDiffCurve(blackBgColor, 100), diffGraphPanel);
}

void FormGamma::ResetRGBWGammaLabels()
{
    for (wxCustomStaticText* label : {labelGammaRed, labelGammaGreen, labelGammaBlue, labelGammaWhite})
        label->SetLabel(wxString());
}

void FormGamma::DrawCheckbox(wxDC& dc, int x, int y, bool checked, int size)
{
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(wxPen(wxColour(105, 105, 105), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, y, size, size);
    if (!checked)
        return;
    dc.SetPen(wxPen(wxColour(0, 140, 160), 2, wxPENSTYLE_SOLID));
    // The tick is two strokes that meet low in the box. With size 16, h is 8: the first runs from
    // (x+3, y+8) to (x+7, y+12), the second from there up to (x+13, y+3).
    const int h = size / 2;
    dc.DrawLine(x + 3, y + h, x + h - 1, y + size - 4);
    dc.DrawLine(x + h - 1, y + size - 4, x + size - 3, y + 3);
}

}  // namespace Chroma
