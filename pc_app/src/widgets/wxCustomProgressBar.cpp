/*
 * Shows progress from a bitmap cached in m_image. SetValue, Pulse and SetIsDeterminate change
 * m_value and call UpdateImage, which draws the bar at the stored size and requests a repaint;
 * paintEvent then merely copies the bitmap. m_value is a percentage in determinate mode and one of
 * 0, 20, 40, 60 or 80 in pulse mode.
 */
#include "widgets/wxCustomProgressBar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

wxCustomProgressBar::wxCustomProgressBar(wxWindow* parent, int id, const wxPoint& position, const wxSize& size,
                                         long style, const wxString& name, wxColour foreground, wxColour background)
    : wxPanel(parent, id, position, size, style, name),
      m_determinate(true),
      m_value(0),
      m_width(0),
      m_height(0),
      m_background(background),
      m_foreground(foreground)
{
    // The size must be read first, as UpdateImage makes nothing without one.
    GetSize(&m_width, &m_height);
    UpdateImage();
}

void wxCustomProgressBar::SetValue(int value)
{
    if (!m_determinate)
        return;
    // Just the top is clamped; a value below 0 is stored as it is and shows an empty bar.
    if (value > 100)
        value = 100;
    if (value == m_value)
        return;
    m_value = value;
    UpdateImage();
}

void wxCustomProgressBar::Pulse()
{
    if (m_determinate)
        return;
    // Runs 0, 20, 40, 60, 80 and then starts again at 0.
    m_value = m_value < 80 ? m_value + 20 : 0;
    UpdateImage();
}

void wxCustomProgressBar::SetIsDeterminate(bool determinate)
{
    if (determinate == m_determinate)
        return;
    m_determinate = determinate;
    // A percentage has no meaning as a pulse position, nor the other way round.
    m_value = 0;
    UpdateImage();
}

void wxCustomProgressBar::SetForegroundColor(wxColour colour) { m_foreground = colour; }

void wxCustomProgressBar::SetBackgroundColor(wxColour colour) { m_background = colour; }

void wxCustomProgressBar::UpdateImage()
{
    // A bar laid out to nothing has no image to make: it keeps the old one
    // until it has a size again.
    if (m_width <= 0 || m_height <= 0)
        return;
    wxBitmap image(m_width, m_height, 24);
    {
        int blockWidth = 0;
        int left = 0;
        if (m_determinate) {
            blockWidth = static_cast<int>(m_value / 100.0 * m_width);
        } else {
            blockWidth = static_cast<int>(m_width * 0.2);
            // With a width of 200 the block is 40 wide, and value 60 puts it at 3 * 40 = 120.
            left = (m_value / 20) * blockWidth;
        }
        wxMemoryDC dc(image);
        dc.SetBackground(wxBrush(m_background, wxBRUSHSTYLE_SOLID));
        dc.Clear();
        // The outline is as wide as the bar is high: it alone colours the
        // block and reaches half the height beyond both of its ends.
        dc.SetPen(wxPen(m_foreground, m_height, wxPENSTYLE_SOLID));
        if (blockWidth > 0)
            dc.DrawRectangle(left, 0, blockWidth, m_height);
        // The bitmap is released from the context before m_image takes it over.
        dc.SelectObject(wxNullBitmap);
    }
    m_image = image;
    Refresh(true);
}

void wxCustomProgressBar::paintNow()
{
    wxClientDC dc(this);
    render(dc);
}

void wxCustomProgressBar::render(wxDC& dc)
{
    if (m_image.IsOk())
        dc.DrawBitmap(m_image, 0, 0, false);
}

void wxCustomProgressBar::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
    // Stores the client size for the next rebuild; the image just drawn still has its old size.
    dc.GetSize(&m_width, &m_height);
}

void wxCustomProgressBar::OnSize(wxSizeEvent& event)
{
    GetSize(&m_width, &m_height);
    Refresh(true);
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomProgressBar, wxPanel)
    EVT_PAINT(wxCustomProgressBar::paintEvent)
    EVT_SIZE(wxCustomProgressBar::OnSize)
wxEND_EVENT_TABLE()
