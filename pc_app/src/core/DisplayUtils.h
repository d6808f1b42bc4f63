// Display calculations for placing the program's windows on one or more
// displays: centring, default corners, whether a remembered position still
// lies on a display, and the size of a display.
//
// Every function reads the toolkit's display list (wxDisplay) at the time of
// the call; before the GUI toolkit has started the list is empty. Tests may
// put a fixed list in its place. GUI thread only.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

// One display as the placement functions see it.
struct DisplayInfo {
    wxRect geometry;    // the whole display
    wxRect clientArea;  // without panels and docks
    bool primary = false;
};

class DisplayUtils {
public:
    // Top-left point that centres a window of `size` in the client area of
    // display n: (x + w/2 - size.w/2, y + h/2 - size.h/2), halves truncated.
    static wxPoint GetPositionToCenterWindow(wxSize size, int n);

    // Top-left corner of display n's client area.
    static wxPoint GetClientTopLeftOfDisplay(int n);

    // Half the width and height of display n's client area, not offset by
    // the area's origin.
    static wxPoint GetCenterOfDisplay(int n);

    // True when a window of `size` (only its width counts) at top-left `pos`
    // lies outside the display that contains pos (else display n, else
    // display 0): fewer than 10 columns left on the client area at its left
    // side, 10 or fewer at its right side, or its top edge below the area.
    // Also stores the index of the (last) primary display in `primary`;
    // with no displays, or a null size or position, true and primary is left
    // alone.
    static bool IsOutofDisplayArea(const wxSize* size, const wxPoint* pos, int n, int& primary);

    // Full size of display n; the last display when n is at least the
    // display count, the first when n is negative; 0 x 0 without displays.
    static wxSize GetScreenResolution(int n);

    // The displays as they are now.
    static std::vector<DisplayInfo> GetDisplays();

    // First display, counting from 0, that reports itself primary; 0 when
    // none does.
    static int GetPrimaryDisplay();

    // Index of the first display that contains pos (its whole area, as the
    // toolkit's wxDisplay::GetFromPoint); -1 for none.
    static int FindDisplayContaining(const std::vector<DisplayInfo>& displays, const wxPoint& pos);

    // Index of the display that holds the largest part of rect (the
    // toolkit's wxDisplay::GetFromWindow rule); -1 when rect lies on none.
    static int FindDisplayHolding(const std::vector<DisplayInfo>& displays, const wxRect& rect);

    // Client area of display n; display 0's for an index outside the list,
    // an empty rectangle without displays.
    static wxRect GetClientArea(int n);

    // Replaces the toolkit's display list by a copy of `displays`, for tests
    // that need a layout the test machine does not have; null restores the
    // toolkit's list.
    static void SetDisplaysForTesting(const std::vector<DisplayInfo>* displays);

private:
    // Client area of display n; display 0's for an index outside the list,
    // an empty rectangle without displays.
    static wxRect ClientAreaOf(const std::vector<DisplayInfo>& displays, int n);
};
