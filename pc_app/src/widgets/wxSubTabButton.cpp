#include "widgets/wxSubTabButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxSubTabButton, wxWindow)
    EVT_LEFT_DOWN(wxSubTabButton::mouseDown)
    EVT_RIGHT_DOWN(wxSubTabButton::rightClick)
    EVT_KEY_DOWN(wxSubTabButton::keyPressed)
    EVT_KEY_UP(wxSubTabButton::keyReleased)
    EVT_MOUSEWHEEL(wxSubTabButton::mouseWheelMoved)
    EVT_PAINT(wxSubTabButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxSubTabButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxSubTabButton::wxSubTabButton(wxWindow* parent, int id, wxString label, wxColour background,
                                   wxColour disabledBackground)
    : m_selected(false),
      m_enabled(true),
      m_label(label),
      m_background(background),
      m_disabledBackground(disabledBackground),
      m_underline(Chroma::PictureStore::Load("2tab_sline125x5")),
      m_width(133),
      m_height(50)
{
    Create(parent, id, wxDefaultPosition, wxSize(m_width, m_height), wxBORDER_NONE, "panel");
}

void wxSubTabButton::SetEnabled(bool enable)
{
    Enable(enable);
    m_enabled = enable;
    Refresh();
}

void wxSubTabButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxSubTabButton::SetSelected(bool value)
{
    if (value)
        SetFocus();
    m_selected = value;
    Refresh();
}

void wxSubTabButton::render(wxDC& dc)
{
    dc.SetBackground(m_enabled ? m_background : m_disabledBackground);
    dc.SetTextForeground(_CustomColor::White);
    dc.SetFont(_Fonts::font_default);
    dc.Clear();
    if (!m_enabled) {
        dc.SetTextForeground(_CustomColor::CustomGray2);
    } else if (m_selected) {
        dc.SetTextForeground(_CustomColor::DeepSkyBlue);
        ButtonPainting::DrawPicture(dc, m_underline, 4, m_height - m_underline.GetHeight());
    }
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
    dc.SetPen(wxPen(_CustomColor::CustomGray, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(m_width - 1, 5, m_width - 1, m_height - 5);
}

void wxSubTabButton::mouseDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    SetFocus();
    m_selected = true;
    Refresh();
}

void wxSubTabButton::rightClick(wxMouseEvent&) {}

void wxSubTabButton::keyPressed(wxKeyEvent&) {}

void wxSubTabButton::keyReleased(wxKeyEvent&) {}

void wxSubTabButton::mouseWheelMoved(wxMouseEvent&) {}

void wxSubTabButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxSubTabButton::eraseEvent(wxEraseEvent&) {}
