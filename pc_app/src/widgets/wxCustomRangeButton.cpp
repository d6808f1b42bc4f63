#include "widgets/wxCustomRangeButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomRangeButton, wxWindow)
    EVT_ENTER_WINDOW(wxCustomRangeButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxCustomRangeButton::mouseDown)
    EVT_LEFT_UP(wxCustomRangeButton::mouseReleased)
    EVT_RIGHT_DOWN(wxCustomRangeButton::rightClick)
    EVT_LEAVE_WINDOW(wxCustomRangeButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxCustomRangeButton::keyPressed)
    EVT_KEY_UP(wxCustomRangeButton::keyReleased)
    EVT_MOUSEWHEEL(wxCustomRangeButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxCustomRangeButton::killFocus)
    EVT_PAINT(wxCustomRangeButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxCustomRangeButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomRangeButton::wxCustomRangeButton(wxWindow* parent, int id, wxString label, wxString name,
                                             wxColour background, wxSize size)
    : m_selected(false),
      m_hasSelection(false),
      m_label(label),
      m_background(background),
      m_black(Chroma::PictureStore::Load("range_button_black")),
      m_grey(Chroma::PictureStore::Load("range_button_grey")),
      m_blue(Chroma::PictureStore::Load("range_button_blue")),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, name);
}

void wxCustomRangeButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxCustomRangeButton::SetPressed(bool pressed)
{
    m_state.PressRule3(*this, pressed);
    Refresh();
}

void wxCustomRangeButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxCustomRangeButton::SetSelected(bool selected)
{
    m_selected = selected;
    Refresh();
}

void wxCustomRangeButton::SetHasSelection(bool hasSelection)
{
    m_hasSelection = hasSelection;
    Refresh();
}

void wxCustomRangeButton::render(wxDC& dc)
{
    dc.SetTextForeground(_CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    const wxBitmap& picture = m_selected ? m_blue : (m_hasSelection ? m_black : m_grey);
    ButtonPainting::DrawPicture(dc, picture, 0, 0);
    dc.SetFont(_Fonts::font_labels2);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxCustomRangeButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxCustomRangeButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxCustomRangeButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxCustomRangeButton::rightClick(wxMouseEvent&) {}

void wxCustomRangeButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxCustomRangeButton::keyPressed(wxKeyEvent&) {}

void wxCustomRangeButton::keyReleased(wxKeyEvent&) {}

void wxCustomRangeButton::mouseWheelMoved(wxMouseEvent&) {}

void wxCustomRangeButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxCustomRangeButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxCustomRangeButton::eraseEvent(wxEraseEvent&) {}
