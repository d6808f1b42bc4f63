// Terminal settings of an open port, built from CommOpen's arguments.
#pragma once

#include <termios.h>

namespace mxcomm {

// The Bxxx constant of a line speed in bit/s; false for a rate the terminal
// layer has no constant for (and for 0, which would hang the line up).
bool SpeedConstant(unsigned long bitsPerSecond, speed_t* constant);

// Builds the settings to apply from the device's own: raw mode, speed, data
// bits, parity, stop bits and flow control, reads returning at once.
// Returns 0, or 6 (kCommSetSettingsFailed) for a value outside the table;
// `out` is then unspecified.
unsigned int BuildSerialSettings(const termios& device, unsigned long speed, unsigned char dataBits,
                                 unsigned char parity, unsigned char stopBits, int flowControl, termios* out);

}  // namespace mxcomm
