/*
 * Draws a picture with a label as a radio button and keeps the choice within its group. Changes go
 * into the fields and request a repaint; render then picks picture and text colour from m_value
 * and the enabled flag and leaves the drawing to wxCustomRenderer. A press selects the button and
 * clears its peers before it sends the event, so a handler finds the group already settled.
 */
#include "widgets/wxCustomRadioButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustomRenderer.h"

using Chroma::CustomColor;

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomRadioButton, wxWindow)
    EVT_ERASE_BACKGROUND(wxCustomRadioButton::eraseEvent)
    EVT_PAINT(wxCustomRadioButton::paintEvent)
    EVT_LEFT_DOWN(wxCustomRadioButton::mouseDownEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomRadioButton::wxCustomRadioButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                             const wxSize& size, const wxString& name)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE, name),
      m_on(Chroma::PictureStore::Load("radiobottan_on")),
      m_off(Chroma::PictureStore::Load("radiobottan_off")),
      m_onGray(Chroma::PictureStore::Load("radiobottan_on_gray")),
      m_label(label),
      m_size(size)
{
    // The font comes before the first drawing, because that drawing may measure the label with it.
    SetFont(Chroma::Fonts::font_labels2);
    initialDraw();
}

void wxCustomRadioButton::SetValue(bool value)
{
    m_value = value;
    paintNow();
    // False leaves the peers alone, so a group can end up with nothing selected.
    if (value)
        unsetOthersInGroup();
}

void wxCustomRadioButton::SetLabel(const wxString& label)
{
    m_label = label;
    paintNow();
}

void wxCustomRadioButton::AddToGroup(wxCustomRadioButton* peer) { m_peers.push_back(peer); }

void wxCustomRadioButton::unsetOthersInGroup()
{
    // The flag is written directly, so a peer does not touch its own list. The list must not
    // contain this button, or it would lose the value just set.
    for (wxCustomRadioButton* peer : m_peers) {
        peer->m_value = false;
        peer->paintNow();
    }
}

void wxCustomRadioButton::SetCheckBoxState(bool shown)
{
    m_indicatorShown = shown;
    paintNow();
}

void wxCustomRadioButton::paintNow() { Refresh(true); }

void wxCustomRadioButton::initialDraw()
{
    wxClientDC dc(this);
    render(dc);
}

void wxCustomRadioButton::render(wxDC& dc)
{
    // The button's own enabled flag, not its parents'.
    const bool enabled = IsThisEnabled();
    // An unselected button shows the same picture enabled or disabled; the text colour alone tells
    // the difference.
    const wxBitmap& picture = m_value ? (enabled ? m_on : m_onGray) : m_off;
    const wxColour text = enabled ? (m_value ? CustomColor::Cyan : CustomColor::White) : CustomColor::CustomGray2;
    dc.SetFont(GetFont());
    // m_size stops being wxDefaultSize here, so the measuring is done once, with the font set just
    // above.
    if (m_size == wxDefaultSize)
        m_size = wxCustomRenderer::SetActualControlSize(this, dc, m_value ? m_on : m_off, m_label, 0, 0);
    wxCustomRenderer::renderBitmapWithLabel(dc, picture, m_label, m_size, GetFont(), GetBackgroundColour(), text,
                                            m_indicatorShown);
}

// Nothing is erased: render clears the whole surface itself, and erasing before it would flicker.
void wxCustomRadioButton::eraseEvent(wxEraseEvent&) {}

void wxCustomRadioButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxCustomRadioButton::mouseDownEvent(wxMouseEvent&)
{
    // A press on the selected button neither deselects it nor sends a second event.
    if (m_value || !IsEnabled())
        return;
    SetFocus();
    SetValue(true);
    unsetOthersInGroup();
    wxCommandEvent event(wxEVT_RADIOBUTTON, GetId());
    event.SetEventObject(this);
    event.SetInt(0);
    HandleWindowEvent(event);
}
