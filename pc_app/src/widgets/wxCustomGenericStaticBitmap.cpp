#include "widgets/wxCustomGenericStaticBitmap.h"

#include <wx/utils.h>

#include "widgets/wxCustomMouseEvent.h"

// The second left-down entry runs only when mouseDown passes the press on.
// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomGenericStaticBitmap, wxGenericStaticBitmap)
    EVT_LEFT_DOWN(wxCustomGenericStaticBitmap::mouseDown)
    EVT_ERASE_BACKGROUND(wxCustomGenericStaticBitmap::eraseEvent)
    EVT_LEFT_DOWN(wxCustomGenericStaticBitmap::OnMouseDown)
    EVT_LEFT_UP(wxCustomGenericStaticBitmap::OnMouseUp)
    EVT_MOTION(wxCustomGenericStaticBitmap::OnMouseMove)
    EVT_MOUSE_CAPTURE_LOST(wxCustomGenericStaticBitmap::OnMouseCaptureLost)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomGenericStaticBitmap::wxCustomGenericStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap,
                                                             const wxPoint& pos, const wxSize& size, long style,
                                                             const wxString& name)
    : wxGenericStaticBitmap(parent, id, bitmap, pos, size, style, name), m_startPoint(0, 0), m_currentPoint(0, 0)
{
}

wxCustomGenericStaticBitmap::~wxCustomGenericStaticBitmap()
{
    // The toolkit must not be left with a capture by a destroyed window.
    if (HasCapture())
        ReleaseMouse();
}

void wxCustomGenericStaticBitmap::mouseDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    SetFocus();
    event.Skip();
}

void wxCustomGenericStaticBitmap::eraseEvent(wxEraseEvent&) {}

void wxCustomGenericStaticBitmap::OnMouseDown(wxMouseEvent&)
{
    m_dragging = true;
    m_startPoint = PointerInClient();
    m_currentPoint = m_startPoint;
    CaptureMouse();
}

void wxCustomGenericStaticBitmap::OnMouseUp(wxMouseEvent& event)
{
    if (!m_dragging) {
        event.Skip();
        return;
    }
    m_dragging = false;
    // The release position is not read: the box ends at the last motion.
    QueueSelection(true);
    if (HasCapture())
        ReleaseMouse();
}

void wxCustomGenericStaticBitmap::OnMouseMove(wxMouseEvent& event)
{
    if (!m_dragging) {
        event.Skip();
        return;
    }
    m_currentPoint = PointerInClient();
    QueueSelection(false);
}

// Another window took the capture in mid-drag (a box opened, a grab by the
// system): the drag ends as a release ends it, so that the owner sees a
// last event and IsDragging() does not stay true.
void wxCustomGenericStaticBitmap::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    QueueSelection(true);
}

void wxCustomGenericStaticBitmap::QueueSelection(bool mouseUp)
{
    wxCustomMouseEvent event(EVT_CUSTOM_MOUSE, 0);
    event.setStartPoint(m_startPoint);
    event.setCurrentPoint(m_currentPoint);
    event.setMouseUp(mouseUp);
    AddPendingEvent(event);
}

wxPoint wxCustomGenericStaticBitmap::PointerInClient() const { return ScreenToClient(wxGetMousePosition()); }
