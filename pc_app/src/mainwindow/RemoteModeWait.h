// The wait of a remote-mode check for its query thread, shared by the main
// window and the settings window: the check asks the instrument on a thread
// of its own and the GUI thread waits here.
//
// GUI thread only.
#pragma once

#include <atomic>

class wxTimer;

namespace Chroma {

// Starts greyTimer as a 300 ms one-shot (its handler greys the controls of
// a slow check), then waits until finished is set or 2 s have passed,
// letting only timer events in; stops the timer. A box-type body's answer
// can take longer: then up to seven further rounds of 100 ms, each with a
// safe yield. Returns once finished is set or the waits are over.
void WaitForRemoteModeAnswer(const std::atomic<bool>& finished, wxTimer& greyTimer);

}  // namespace Chroma
