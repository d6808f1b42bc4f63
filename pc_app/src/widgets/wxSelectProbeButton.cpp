/*
 * Draws a probe icon and three texts on a picture that grows with them. Each text setter stores
 * its text, lets FitTexts work out the width and then repaints. The text positions are not stored:
 * they are derived from the measured texts whenever they are asked for, so NeededWidth and render
 * agree on where the column starts.
 */
#include "widgets/wxSelectProbeButton.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;
using Chroma::Fonts;

namespace {

// Between the probe number and the column of type and serial, and after
// the longer of those.
constexpr int kNumberToColumn = 8;
constexpr int kTextToEdge = 8;

}  // namespace

wxSelectProbeButton::wxSelectProbeButton(wxWindow* parent, int id, wxColour background, wxSize size)
    : DrawnButton(parent, id, wxString(), background, size,
                  ButtonPainting::LoadStatePictures("probebutton_148x56", true, false), kPointerAndFocus),
      m_icon(Chroma::PictureStore::Load("icon_probe_20x20")),
      m_iconPressed(Chroma::PictureStore::Load("icon_probe_20x20_s")),
      m_iconDisabled(Chroma::PictureStore::Load("icon_probe_20x20_g")),
      m_probeNo("-"),
      m_probeType("-"),
      m_serialNo("-"),
      m_probeNoAt(40, 5),
      m_probeTypeAt(65, 6),
      m_serialNoAt(65, 28),
      m_iconAt(10, 5),
      m_initialWidth(size.GetWidth())
{
    m_state.enabled = false;
}

void wxSelectProbeButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxSelectProbeButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
    Refresh();
}

void wxSelectProbeButton::SetProbeNoLabel(wxString text)
{
    m_probeNo = text;
    FitTexts();
    Refresh();
}

void wxSelectProbeButton::SetProbeTypeLabel(wxString text)
{
    m_probeType = text;
    FitTexts();
    Refresh();
}

void wxSelectProbeButton::SetProbeSerialNoLabel(wxString text)
{
    m_serialNo = text;
    FitTexts();
    Refresh();
}

int wxSelectProbeButton::TextColumnX() const
{
    // The column moves right only when the number would run into it. A number 10 pixels wide ends
    // at 40 + 10 + 8 = 58, so the column stays at 65; one 30 pixels wide pushes it to 78.
    const int afterNumber = m_probeNoAt.x + FieldFit::TextWidth(Fonts::font_status, m_probeNo) + kNumberToColumn;
    return std::max(m_probeTypeAt.x, afterNumber);
}

wxPoint wxSelectProbeButton::ProbeTypeAt() const { return wxPoint(TextColumnX(), m_probeTypeAt.y); }

wxPoint wxSelectProbeButton::SerialNoAt() const { return wxPoint(TextColumnX(), m_serialNoAt.y); }

int wxSelectProbeButton::NeededWidth() const
{
    const int longer = std::max(FieldFit::TextWidth(Fonts::font_status, m_probeType),
                                FieldFit::TextWidth(Fonts::font_status, m_serialNo));
    // Never less than the constructed width, so the button shrinks back when the texts get
    // shorter, but no further. With the column at 78 and a longer text of 70 pixels, 78 + 70 + 8 =
    // 156 wins over an initial 148.
    return std::max(m_initialWidth, TextColumnX() + longer + kTextToEdge);
}

void wxSelectProbeButton::FitTexts()
{
    const int width = NeededWidth();
    // An unchanged width skips the resize request; the setters that call this repaint in either
    // case.
    if (width == m_width)
        return;
    m_width = width;
    FieldFit::SetNeededWidth(this, width);
}

void wxSelectProbeButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetTextForeground(CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    const wxBitmap* icon = &m_icon;
    if (look == ButtonPainting::Look::Pressed) {
        dc.SetTextForeground(CustomColor::DeepSkyBlue);
        icon = &m_iconPressed;
    }
    // The picture is widened to m_width, which FitTexts keeps in step with the texts. It has to be
    // drawn before the icon and the texts, as it would cover them.
    ButtonPainting::DrawPicture(dc, FieldFit::Widened(m_pictures.For(look), m_width), 0, 0);
    ButtonPainting::DrawPicture(dc, *icon, m_iconAt.x, m_iconAt.y);
    dc.SetFont(Fonts::font_status);
    dc.DrawText(m_probeNo, m_probeNoAt);
    dc.DrawText(m_probeType, ProbeTypeAt());
    dc.DrawText(m_serialNo, SerialNoAt());
}
