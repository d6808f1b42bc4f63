// The picture control in which the windows show their graphs. A drag with
// the left button selects a rectangle: while the button is held the control
// captures the mouse and queues an EVT_CUSTOM_MOUSE event (a
// wxCustomMouseEvent, id 0) for every move and one more, with mouse up set,
// on release or when the capture is lost. Positions are read from the
// global pointer (X11) and given in the control's client coordinates.
#pragma once

#include <wx/generic/statbmpg.h>

class wxCustomGenericStaticBitmap : public wxGenericStaticBitmap {
public:
    wxCustomGenericStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos,
                                const wxSize& size, long style, const wxString& name);
    // A drag still running hands the capture back.
    ~wxCustomGenericStaticBitmap() override;

    bool IsDragging() const { return m_dragging; }

private:
    // Takes the focus and lets the press go on to OnMouseDown; a disabled
    // control keeps the press.
    void mouseDown(wxMouseEvent& event);
    void eraseEvent(wxEraseEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    void QueueSelection(bool mouseUp);
    wxPoint PointerInClient() const;

    bool m_dragging = false;
    wxPoint m_startPoint;
    wxPoint m_currentPoint;

    wxDECLARE_EVENT_TABLE();
};
