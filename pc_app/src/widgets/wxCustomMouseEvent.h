// The drag-selection event that the graph bitmaps raise while the user drags
// a range over them and once more on release.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

class wxCustomMouseEvent : public wxCommandEvent {
public:
    wxCustomMouseEvent(wxEventType type = wxEVT_NULL, int id = 0);

    wxEvent* Clone() const override;

    void setStartPoint(const wxPoint& point);
    void setCurrentPoint(const wxPoint& point);
    wxPoint getStartPoint() const;
    wxPoint getCurrentPoint() const;
    void setMouseUp(bool mouseUp);
    bool isMouseUp() const;

    // The dragged rectangle in the raising control's client coordinates,
    // whichever way the drag went.
    wxRect getSelectionBox() const;

private:
    wxPoint m_startPoint;
    wxPoint m_currentPoint;
    bool m_mouseUp = false;
};

wxDECLARE_EVENT(EVT_CUSTOM_MOUSE, wxCustomMouseEvent);
