// The process-wide list of open message and information boxes, with which
// the main window closes them all at once (an unplugged instrument, a
// device list rebuilt). It owns none of them.
//
// Each operation takes the list's mutex; CloseAll releases it before it
// closes anything, so a CustomClose may use the manager itself.
#pragma once

#include <vector>

class wxModalWindow;

class wxModalWindowManager {
public:
    // Appends the window (no check for one listed already).
    static void Add(wxModalWindow* window);
    // Erases the first entry of the window; false when it was not listed.
    static bool Remove(wxModalWindow* window);
    // Empties the list and closes the shown windows that were in it with
    // CustomClose(16), newest first; with all false a disconnect notice is
    // left open (and no longer listed).
    static void CloseAll(bool all);
    static int DialogCount();
};
