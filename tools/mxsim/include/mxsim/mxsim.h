// The simulated MX instrument: state model, command engine, transports and
// emulated USB devices. See engine.h for how to add command handlers.
#pragma once

#include "mxsim/display.h"
#include "mxsim/engine.h"
#include "mxsim/instrument.h"
#include "mxsim/transport.h"
#include "mxsim/trigger.h"
#include "mxsim/usb.h"
