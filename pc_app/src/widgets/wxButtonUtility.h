// Where the pointer is, for the hover rules of the drawn buttons.
#pragma once

class wxWindow;

class wxButtonUtility {
public:
    // True when the pointer's screen position lies inside the window's
    // screen rectangle (left and top edges inside, right and bottom edges
    // outside); false for no window or one not shown on the screen. Reads the global pointer (X11).
    static bool IsMouseOver(wxWindow* window);
};
