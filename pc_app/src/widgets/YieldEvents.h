// The program's one way of letting the event loop run inside a handler.
// wxYield would also handle the thread events that workers queue, so a
// worker's result or end could run in the middle of another handler; every
// form here leaves thread events queued for the event loop, which handles
// them one at a time, in the order they were posted.
//
// GUI thread only.
#pragma once

namespace Chroma {

enum class YieldForm {
    // Everything but thread events: input, paint, timers, sockets,
    // clipboard and uncategorised events.
    AllButThread,
    // The safe form: as AllButThread, but user input too waits for the
    // loop, so no control can be used meanwhile.
    Safe,
    // Timer events only.
    TimerOnly,
};

// The event categories a form lets through (wxEventCategory bits).
long YieldCategories(YieldForm form);

// Handles the pending events of the form's categories through the
// application's main event loop; events of the other categories stay
// queued, in order. The display's events and timers are served; what the
// program itself queued (QueueEvent, CallAfter) waits for the event loop
// whatever its category. Inside a modal window's loop the forms hold and
// serve the same. Does nothing and returns false while the application
// has no main loop (during its initialisation), or off the GUI thread.
bool YieldEvents(YieldForm form);

// wxSafeYield without thread events: every top-level window is disabled
// while the AllButThread form runs, so input reaches no control, and
// enabled again afterwards.
bool YieldEventsWithWindowsDisabled();

}  // namespace Chroma
