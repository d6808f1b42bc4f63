/*
 * Carries one step of a mouse drag to event handlers: the raiser stores the start point, the
 * current point and the mouse-up flag, and a handler reads them back or takes the box the two
 * points span.
 */
#include "widgets/wxCustomMouseEvent.h"

#include <algorithm>
#include <cstdlib>

// A plain event-type number: no toolkit object is made at load.
wxDEFINE_EVENT(EVT_CUSTOM_MOUSE, wxCustomMouseEvent);

wxCustomMouseEvent::wxCustomMouseEvent(wxEventType type, int id)
    : wxCommandEvent(type, id), m_startPoint(0, 0), m_currentPoint(0, 0)
{
}

// wxWidgets copies a queued event through Clone, so the copy must carry both points and the flag.
wxEvent* wxCustomMouseEvent::Clone() const { return new wxCustomMouseEvent(*this); }

void wxCustomMouseEvent::setStartPoint(const wxPoint& point) { m_startPoint = point; }

void wxCustomMouseEvent::setCurrentPoint(const wxPoint& point) { m_currentPoint = point; }

wxPoint wxCustomMouseEvent::getStartPoint() const { return m_startPoint; }

wxPoint wxCustomMouseEvent::getCurrentPoint() const { return m_currentPoint; }

void wxCustomMouseEvent::setMouseUp(bool mouseUp) { m_mouseUp = mouseUp; }

bool wxCustomMouseEvent::isMouseUp() const { return m_mouseUp; }

wxRect wxCustomMouseEvent::getSelectionBox() const
{
    // A drag from (30, 10) to (12, 25) gives x 12, y 10, width 18, height 15.
    return wxRect(std::min(m_startPoint.x, m_currentPoint.x), std::min(m_startPoint.y, m_currentPoint.y),
                  std::abs(m_currentPoint.x - m_startPoint.x), std::abs(m_currentPoint.y - m_startPoint.y));
}
