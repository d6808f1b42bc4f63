/*
 * Routes a button's window events through one gate: each handler except the paint asks PassOn
 * whether its bit is in m_handles. A refused event is skipped, so wxWidgets goes on looking for a
 * handler; a taken one changes m_state and asks for a repaint, or just ends there. The drawing
 * itself happens later, when the paint event calls render.
 */
#include "widgets/DrawnButton.h"

#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(DrawnButton, wxWindow)
    EVT_ENTER_WINDOW(DrawnButton::mouseEnterWindow)
    EVT_LEFT_DOWN(DrawnButton::mouseDown)
    EVT_LEFT_UP(DrawnButton::mouseReleased)
    EVT_RIGHT_DOWN(DrawnButton::swallowMouse)
    EVT_LEAVE_WINDOW(DrawnButton::mouseLeftWindow)
    EVT_KEY_DOWN(DrawnButton::swallowKey)
    EVT_KEY_UP(DrawnButton::swallowKey)
    EVT_MOUSEWHEEL(DrawnButton::swallowMouse)
    EVT_KILL_FOCUS(DrawnButton::killFocus)
    EVT_PAINT(DrawnButton::paintEvent)
    EVT_ERASE_BACKGROUND(DrawnButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    DrawnButton::DrawnButton(wxWindow* parent, int id, const wxString& label, const wxBrush& background,
                             const wxSize& size, ButtonPainting::StatePictures pictures, unsigned handles,
                             const wxPoint& position, const wxString& name)
    : m_label(label),
      m_background(background),
      m_pictures(std::move(pictures)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight()),
      m_handles(handles)
{
    // Two-step creation: the members, m_handles among them, are set before the native window
    // exists and can send events.
    Create(parent, id, position, size, wxBORDER_NONE, name);
}

void DrawnButton::OnPress()
{
    if (m_state.Press(*this))
        Refresh();
}

// With kTab, for example, a left-up event finds no kRelease bit, is skipped and returns true, so
// m_state stays untouched.
bool DrawnButton::PassOn(wxEvent& event, unsigned handles)
{
    if (Takes(handles))
        return false;
    event.Skip();
    return true;
}

void DrawnButton::mouseEnterWindow(wxMouseEvent& event)
{
    if (PassOn(event, kHover))
        return;
    m_state.Enter();
    Refresh();
}

void DrawnButton::mouseDown(wxMouseEvent& event)
{
    if (!PassOn(event, kPress))
        OnPress();
}

void DrawnButton::mouseReleased(wxMouseEvent& event)
{
    if (PassOn(event, kRelease))
        return;
    m_state.Release();
    Refresh();
}

void DrawnButton::mouseLeftWindow(wxMouseEvent& event)
{
    if (PassOn(event, kHover))
        return;
    m_state.Leave();
    Refresh();
}

void DrawnButton::killFocus(wxFocusEvent& event)
{
    if (PassOn(event, kFocusEndsHover))
        return;
    m_state.LoseFocus();
    Refresh();
}

void DrawnButton::swallowMouse(wxMouseEvent& event) { PassOn(event, kSwallowOthers); }

void DrawnButton::swallowKey(wxKeyEvent& event) { PassOn(event, kSwallowOthers); }

void DrawnButton::paintEvent(wxPaintEvent&)
{
    // wxWidgets requires a wxPaintDC in every paint handler, even one that draws nothing.
    wxPaintDC dc(this);
    render(dc);
}

void DrawnButton::eraseEvent(wxEraseEvent& event) { PassOn(event, kNoErase); }
