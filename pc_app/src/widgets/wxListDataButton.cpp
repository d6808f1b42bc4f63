#include "widgets/wxListDataButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxListDataButton, wxWindow)
    EVT_LEFT_DOWN(wxListDataButton::mouseDown)
    EVT_RIGHT_DOWN(wxListDataButton::rightClick)
    EVT_KEY_DOWN(wxListDataButton::keyPressed)
    EVT_KEY_UP(wxListDataButton::keyReleased)
    EVT_MOUSEWHEEL(wxListDataButton::mouseWheelMoved)
    EVT_PAINT(wxListDataButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxListDataButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    ButtonPainting::StatePictures ListDataPictures(int position)
    {
        // Any other position draws the middle picture.
        const char* normal =
            position == 0 ? "listdata_tab_left_t" : (position == 2 ? "listdata_tab_right_t" : "listdata_tab_middle_t");
        ButtonPainting::StatePictures pictures;
        pictures.normal = Chroma::PictureStore::Load(normal);
        pictures.pressed = Chroma::PictureStore::Load("listdata_tab_s");
        pictures.hover = pictures.normal;
        pictures.disabled = pictures.normal;
        return pictures;
    }

}  // namespace

wxListDataButton::wxListDataButton(wxWindow* parent, int id, wxString label, int position, wxColour background,
                                   wxSize size)
    : m_selected(false),
      m_label(label),
      m_background(background),
      m_pictures(ListDataPictures(position)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxListDataButton::SetEnabled(bool enable)
{
    m_state.EnableRule3(*this, enable);
    Refresh();
}

void wxListDataButton::SetPressed(bool pressed)
{
    m_state.PressRule5(pressed);
    Refresh();
}

void wxListDataButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxListDataButton::selected(bool value)
{
    if (value)
        SetFocus();
    m_state.pressed = value;
    m_selected = value;
    Refresh();
}

void wxListDataButton::render(wxDC& dc)
{
    // The selected look is the pressed flag; a disabled tab shows its
    // normal picture.
    const ButtonPainting::Look look = m_state.Look();
    dc.SetTextForeground(_CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, _CustomColor::CustomGray2));
    dc.SetFont(_Fonts::font_labels);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxListDataButton::mouseDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    SetFocus();
    m_state.pressed = true;
    m_selected = true;
    Refresh();
}

void wxListDataButton::rightClick(wxMouseEvent&) {}

void wxListDataButton::keyPressed(wxKeyEvent&) {}

void wxListDataButton::keyReleased(wxKeyEvent&) {}

void wxListDataButton::mouseWheelMoved(wxMouseEvent&) {}

void wxListDataButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxListDataButton::eraseEvent(wxEraseEvent&) {}
