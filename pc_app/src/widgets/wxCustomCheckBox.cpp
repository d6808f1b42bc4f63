/*
 * Draws a check box that measures itself while drawing. An m_size equal to wxDefaultSize means not
 * yet measured, and the next render fills it in; the constructor and SetFont both set that mark. A
 * press flips m_value, asks for a repaint and then sends the event, so a handler already reads the
 * new value.
 */
#include "widgets/wxCustomCheckBox.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustomRenderer.h"

using Chroma::CustomColor;

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomCheckBox, wxWindow)
    EVT_ERASE_BACKGROUND(wxCustomCheckBox::eraseEvent)
    EVT_PAINT(wxCustomCheckBox::paintEvent)
    EVT_LEFT_DOWN(wxCustomCheckBox::mouseDownEvent)
    EVT_LEFT_DCLICK(wxCustomCheckBox::mouseDoubleClickEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomCheckBox::wxCustomCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                       const wxSize& size, const wxString& name)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE, name),
      m_on(Chroma::PictureStore::Load("checkbox_on")),
      m_off(Chroma::PictureStore::Load("checkbox_off")),
      m_onDisabled(Chroma::PictureStore::Load("checkbox_on_disable_20x20")),
      m_label(label)
{
    SetFont(Chroma::Fonts::font_labels2);
    m_size = wxDefaultSize;
    // Run here for its measuring: render sizes the box through a client DC, without waiting for a
    // paint event.
    initialDraw();
}

void wxCustomCheckBox::SetValue(bool value)
{
    m_value = value;
    paintNow();
}

bool wxCustomCheckBox::SetFont(const wxFont& font)
{
    const bool changed = wxWindow::SetFont(font);
    m_size = wxDefaultSize;
    Refresh();
    return changed;
}

void wxCustomCheckBox::paintNow() { Refresh(true); }

void wxCustomCheckBox::initialDraw()
{
    wxClientDC dc(this);
    render(dc);
}

void wxCustomCheckBox::render(wxDC& dc)
{
    // The box's own enabled flag, not its parents'.
    const bool enabled = IsThisEnabled();
    // The unticked state has no disabled picture, so there only the label's colour shows that the
    // box is disabled.
    const wxBitmap& picture = m_value ? (enabled ? m_on : m_onDisabled) : m_off;
    const wxColour text = enabled ? CustomColor::White : CustomColor::CustomGray2;
    dc.SetFont(GetFont());
    if (m_size == wxDefaultSize)
        m_size = wxCustomRenderer::SetActualControlSize(this, dc, picture, m_label, 0, 0);
    wxCustomRenderer::renderBitmapWithLabel(dc, picture, m_label, wxString(), m_size, GetFont(), GetBackgroundColour(),
                                            text);
}

// Handling the event without skipping it keeps wxWidgets from erasing the background before each
// paint, which could flicker.
void wxCustomCheckBox::eraseEvent(wxEraseEvent&) {}

void wxCustomCheckBox::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxCustomCheckBox::mouseDownEvent(wxMouseEvent&)
{
    // IsEnabled also takes the parents into account, unlike the flag render reads: inside a
    // disabled parent the box ignores presses but keeps its enabled look.
    if (!IsEnabled())
        return;
    SetFocus();
    Toggle();
}

// The second press of a quick pair arrives as a double click: it toggles
// too, so that every press counts.
void wxCustomCheckBox::mouseDoubleClickEvent(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    Toggle();
}

void wxCustomCheckBox::Toggle()
{
    m_value = !m_value;
    paintNow();
    wxCommandEvent event(wxEVT_CHECKBOX, GetId());
    event.SetEventObject(this);
    // The int is 0 for both states, so the event's IsChecked() does not tell them apart;
    // GetValue() does.
    event.SetInt(0);
    HandleWindowEvent(event);
}
