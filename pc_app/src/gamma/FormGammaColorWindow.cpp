// The gamma window's colour patch window: opened where it was last unless
// that covers the gamma window (then beside it), its geometry remembered, its close button switched, and a close by the
// user as the way to cancel a run.
#include <wx/intl.h>

#include "core/DisplayUtils.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "widgets/ColorWindowPlace.h"
#include "widgets/FormColorWnd.h"

namespace Chroma {

namespace {

const wxSize kDefaultColorWindowSize(FormColorWnd::kDefaultWidth, FormColorWnd::kDefaultHeight);
// Small enough for a place beside the window, large enough for the close button.
const wxSize kSmallestColorWindowSize(FormColorWnd::kCloseWidth, FormColorWnd::kCloseHeight);

}  // namespace

void FormGamma::ShowColorWindow(wxColour colour)
{
    if (colorWindow != nullptr)
        return;
    // The remembered place, before the new window's own moves are tracked.
    const wxPoint remembered = Settings::PositionGammaColorWindow;
    const wxSize rememberedSize = Settings::SizeGammaColorWindow;
    const int style = wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN | wxSTAY_ON_TOP;
    colorWindow = new FormColorWnd(this, wxGetTranslation("COLOR_TITLE"), rememberedSize, style);
    colorWindow->Bind(wxEVT_CLOSE_WINDOW, &FormGamma::OnColorWindowClose, this);
    colorWindow->Bind(wxEVT_SIZE, &FormGamma::OnColorWndResize, this);
    colorWindow->Bind(wxEVT_MOVE, &FormGamma::OnColorWndMove, this);
    colorWindow->SetBackgroundColour(colour);
    colorWindow->SetWindowStyle(style);

    wxPoint position = remembered;
    if (remembered == wxDefaultPosition) {
        Settings::GetUsableTopLeftPoint(&position);
    } else {
        int primary = 0;
        if (DisplayUtils::IsOutofDisplayArea(&rememberedSize, &remembered, Settings::LastMonGammaColorWindow,
                                             primary)) {
            position = DisplayUtils::GetPositionToCenterWindow(kDefaultColorWindowSize, primary);
            colorWindow->SetSize(wxRect(position, kDefaultColorWindowSize));
        }
        Settings::PositionGammaColorWindow = position;
        Settings::SizeGammaColorWindow = colorWindow->GetSize();
    }
    // Never over this window's controls: beside it instead.
    const wxRect place = ColorWindowPlace::Choose(GetScreenRect(), wxRect(position, colorWindow->GetSize()),
                                                  kSmallestColorWindowSize, DisplayUtils::GetDisplays());
    if (place.GetSize() != colorWindow->GetSize())
        colorWindow->SetSize(place.GetSize());
    position = place.GetPosition();
    colorWindow->Move(position);
    colorWindow->Display();
    colorWindowShown = colorWindow != nullptr && colorWindow->IsShown();
}

void FormGamma::EnableColorWindowClose(bool enable)
{
    if (colorWindow != nullptr && colorWindow->IsShown())
        colorWindow->EnableCloseButton(enable);
}

void FormGamma::ResetColorWindowBgColor()
{
    if (colorWindow != nullptr && colorWindow->IsShown())
        colorWindow->SetBackgroundColour(wxColour(255, 255, 255));
}

void FormGamma::DismissGammaColorWindow(bool hideOnly)
{
    if (colorWindow == nullptr || !colorWindow->IsShown())
        return;
    UpdateColorWindowSizePos();
    if (hideOnly) {
        colorWindowShown = false;
        colorWindow->Hide();
    } else {
        colorWindow->Dismiss();
    }
}

void FormGamma::UpdateColorWindowSizePos()
{
    if (colorWindow == nullptr)
        return;
    const wxPoint position = colorWindow->GetPosition();
    Settings::PositionGammaColorWindow = position;
    Settings::SizeGammaColorWindow = colorWindow->GetSize();
    const int display = DisplayUtils::FindDisplayContaining(DisplayUtils::GetDisplays(), position);
    if (display >= 0)
        Settings::LastMonGammaColorWindow = display;
}

void FormGamma::OnColorWindowClose(wxCloseEvent& event)
{
    if (event.CanVeto() && IsChildWindowOpen()) {
        event.Veto();
        return;
    }
    if (colorWindow == nullptr)
        return;
    UpdateColorWindowSizePos();
    // The worker sees the window gone before it is.
    colorWindowShown = false;
    paintChanged.notify_all();
    colorWindow->Destroy();
    colorWindow = nullptr;
}

void FormGamma::OnColorWndResize(wxSizeEvent& event)
{
    UpdateColorWindowSizePos();
    event.Skip();
}

void FormGamma::OnColorWndMove(wxMoveEvent& event)
{
    UpdateColorWindowSizePos();
    event.Skip();
}

}  // namespace Chroma
