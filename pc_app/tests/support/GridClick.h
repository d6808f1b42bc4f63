// A click on a grid cell as the pointer gives it: the mouse events go to the
// grid's cell window, so the grid's own handling (its cell-click events, its
// selection) runs as it does for a person. No screen focus is needed.
#pragma once

#include <wx/grid.h>

namespace TestSupport {

// The centre of the cell, in the cell window's coordinates.
inline wxPoint GridCellCentre(wxGrid* grid, int row, int col)
{
    const wxRect cell = grid->CellToRect(row, col);
    return grid->CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.GetWidth() / 2, cell.GetHeight() / 2));
}

inline void SendGridMouse(wxGrid* grid, wxEventType type, const wxPoint& at, bool leftDown)
{
    wxWindow* cells = grid->GetGridWindow();
    wxMouseEvent event(type);
    event.SetEventObject(cells);
    event.SetId(cells->GetId());
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    cells->GetEventHandler()->ProcessEvent(event);
}

// A press and release on the cell.
inline void ClickGridCell(wxGrid* grid, int row, int col)
{
    const wxPoint at = GridCellCentre(grid, row, col);
    SendGridMouse(grid, wxEVT_LEFT_DOWN, at, true);
    SendGridMouse(grid, wxEVT_LEFT_UP, at, false);
}

// Two quick clicks on the cell: the second press comes as a double click.
inline void DoubleClickGridCell(wxGrid* grid, int row, int col)
{
    const wxPoint at = GridCellCentre(grid, row, col);
    SendGridMouse(grid, wxEVT_LEFT_DOWN, at, true);
    SendGridMouse(grid, wxEVT_LEFT_UP, at, false);
    SendGridMouse(grid, wxEVT_LEFT_DCLICK, at, true);
    SendGridMouse(grid, wxEVT_LEFT_UP, at, false);
}

}  // namespace TestSupport
