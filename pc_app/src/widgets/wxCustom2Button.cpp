/*
 * Draws a button in one of two ways, chosen in render by whether a normal icon is set: a label
 * centred on the button, or an icon and label placed together by DrawLabel. The public
 * constructors both delegate to the private one, which holds the defaults. Pressing, enabling, and
 * changing the label or font ask for a repaint; the icon and its placement do not, so set those
 * before the button is first painted.
 */
#include "widgets/wxCustom2Button.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxCustom2Button::wxCustom2Button(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : wxCustom2Button(parent, id, label, background, wxDefaultPosition, size)
{
}

wxCustom2Button::wxCustom2Button(wxWindow* parent, int id, wxString label, wxPoint position, wxSize size)
    : wxCustom2Button(parent, id, label, *wxBLACK, position, size)
{
}

wxCustom2Button::wxCustom2Button(wxWindow* parent, int id, wxString label, wxColour background, wxPoint position,
                                 wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("bottan_112x42", true, true),
                  kPointerAndFocus, position, "panel"),
      m_font(Fonts::font_default),
      m_alignment(wxALIGN_CENTER),
      m_labelLeftMargin(-2)
{
}

void wxCustom2Button::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxCustom2Button::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
    Refresh();
}

void wxCustom2Button::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

// Changes the drawing only: the button keeps its size, so the caller must pick a font in which the
// label fits.
void wxCustom2Button::SetLabelFont(wxFont font)
{
    m_font = font;
    Refresh();
}

void wxCustom2Button::SetLabelAlignment(wxAlignment alignment) { m_alignment = alignment; }

void wxCustom2Button::SetLabelLeftMargin(int margin) { m_labelLeftMargin = margin; }

// The normal icon decides for all three: while it is empty, render takes the plain label path and
// never looks at the other two.
void wxCustom2Button::AddIcon(wxBitmap normal, wxBitmap pressed, wxBitmap disabled)
{
    m_icon = normal;
    m_iconPressed = pressed;
    m_iconDisabled = disabled;
}

void wxCustom2Button::EnableDoubleClickHandler()
{
    // Bound on this object and not in an event table, so other buttons of the class are
    // unaffected.
    Bind(wxEVT_LEFT_DCLICK, &wxCustom2Button::mouseDoubleClickDown, this);
}

void wxCustom2Button::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray));
    dc.SetFont(m_font);
    if (!m_icon.IsOk()) {
        ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
        return;
    }
    // With an icon the label is white unless disabled, whatever the
    // picture: a pressed button without a pressed icon keeps a white label.
    const wxBitmap* icon = &m_icon;
    dc.SetTextForeground(m_state.enabled ? CustomColor::White : CustomColor::CustomGray);
    // Pressed is tested before disabled, and a state without an icon of its own keeps the normal
    // one.
    if (m_state.pressed && m_iconPressed.IsOk()) {
        icon = &m_iconPressed;
        dc.SetTextForeground(CustomColor::DeepSkyBlue);
    } else if (!m_state.enabled && m_iconDisabled.IsOk()) {
        icon = &m_iconDisabled;
    }
    // The margin moves the rectangle without narrowing it: at -2 and a width of 112 it runs from
    // -2 to 110, so centred content sits 2 pixels to the left.
    dc.DrawLabel(m_label, *icon, wxRect(m_labelLeftMargin, 0, m_width, m_height), m_alignment);
}

void wxCustom2Button::mouseDoubleClickDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}
