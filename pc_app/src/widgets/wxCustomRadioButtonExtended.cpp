/*
 * Draws a picture, a label and a raised second label as one radio button and keeps the choice
 * among the buttons in m_peers. The setters store their values and request a repaint; render
 * chooses picture and colour and uses the two-label functions of wxCustomRenderer to measure and
 * draw. A press updates the whole group first and then sends wxEVT_RADIOBUTTON.
 */
#include "widgets/wxCustomRadioButtonExtended.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustomRenderer.h"

using Chroma::CustomColor;

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomRadioButtonExtended, wxWindow)
    EVT_ERASE_BACKGROUND(wxCustomRadioButtonExtended::eraseEvent)
    EVT_PAINT(wxCustomRadioButtonExtended::paintEvent)
    EVT_LEFT_DOWN(wxCustomRadioButtonExtended::mouseDownEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomRadioButtonExtended::wxCustomRadioButtonExtended(wxWindow* parent, int id, const wxString& label,
                                                             const wxString& secondLabel, const wxPoint& pos,
                                                             const wxSize& size, const wxString& name)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE, name),
      m_on(Chroma::PictureStore::Load("radiobottan_on")),
      m_off(Chroma::PictureStore::Load("radiobottan_off")),
      m_onGray(Chroma::PictureStore::Load("radiobottan_on_gray")),
      m_label(label),
      m_size(size),
      m_secondLabel(secondLabel)
{
    // Set before initialDraw, which with a default size measures both labels in this font.
    SetFont(Chroma::Fonts::font_labels2);
    initialDraw();
}

void wxCustomRadioButtonExtended::SetValue(bool value)
{
    m_value = value;
    paintNow();
    // Deselecting does not select a peer: the group may be left without a choice.
    if (value)
        unsetOthersInGroup();
}

void wxCustomRadioButtonExtended::SetLabel(const wxString& label, const wxString& secondLabel)
{
    // Both labels are replaced together; an empty second label is neither measured nor drawn.
    m_label = label;
    m_secondLabel = secondLabel;
    paintNow();
}

// Links one way: for a press on either button to clear the other, each must add the other. The
// pointers are not owned and must stay valid while this button can be selected.
void wxCustomRadioButtonExtended::AddToGroup(wxCustomRadioButtonExtended* peer) { m_peers.push_back(peer); }

void wxCustomRadioButtonExtended::unsetOthersInGroup()
{
    for (wxCustomRadioButtonExtended* peer : m_peers) {
        peer->m_value = false;
        peer->paintNow();
    }
}

// Refresh marks the window as needing a repaint; the drawing follows with the paint event.
void wxCustomRadioButtonExtended::paintNow() { Refresh(true); }

void wxCustomRadioButtonExtended::initialDraw()
{
    wxClientDC dc(this);
    render(dc);
}

void wxCustomRadioButtonExtended::render(wxDC& dc)
{
    // The button's own enabled flag, not its parents'.
    const bool enabled = IsThisEnabled();
    // Selected gives m_on, or m_onGray when disabled; unselected gives m_off in both cases.
    const wxBitmap& picture = m_value ? (enabled ? m_on : m_onGray) : m_off;
    const wxColour text = enabled ? (m_value ? CustomColor::Cyan : CustomColor::White) : CustomColor::CustomGray2;
    dc.SetFont(GetFont());
    // Done on the first drawing alone, as m_size is a real size afterwards. A picture 16 wide with
    // labels of 40 and 8 gives 16 + 3 + 40 + 8 = 67.
    if (m_size == wxDefaultSize)
        m_size = wxCustomRenderer::SetActualControlSize(this, dc, m_value ? m_on : m_off, m_label, m_secondLabel, 0, 0);
    wxCustomRenderer::renderBitmapWithLabel(dc, picture, m_label, m_secondLabel, m_size, GetFont(),
                                            GetBackgroundColour(), text);
}

// Left empty because render fills the background anyway; a separate erase would flicker.
void wxCustomRadioButtonExtended::eraseEvent(wxEraseEvent&) {}

void wxCustomRadioButtonExtended::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxCustomRadioButtonExtended::mouseDownEvent(wxMouseEvent&)
{
    if (m_value || !IsEnabled())
        return;
    SetFocus();
    SetValue(true);
    unsetOthersInGroup();
    wxCommandEvent event(wxEVT_RADIOBUTTON, GetId());
    event.SetEventObject(this);
    event.SetInt(0);
    // The handlers run before this call returns.
    HandleWindowEvent(event);
}
