// The external trigger input of the simulated instrument.
//
// While trigger measurement is on ("TMS,1"), a trigger makes the
// instrument measure its output probes and send their lines unprompted,
// as "MES,2" would answer them, on every attached link. Trigger mode stays
// on until "TMS,0".
#pragma once

#include "mxsim/engine.h"

namespace mxsim {

// Fires the trigger `count` times (each a burst of one line per output
// probe). Returns the number of bursts sent; 0 while trigger mode is off or
// when no link is attached.
int FireTrigger(Simulator& sim, int count = 1);

// Trigger measurement is on.
bool TriggerModeOn(Simulator& sim);

}  // namespace mxsim
