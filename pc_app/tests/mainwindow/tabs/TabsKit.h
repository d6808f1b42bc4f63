// The main window on a simulated instrument on emulated USB (run under
// umockdev-wrapper) for the tab switch and the measurement conditions: an
// MX-7 probe-type instrument with waveform support or an MX-9, opened through the real wrapper and
// SDK, with the window's and the program's switches as a program start
// leaves them.
#pragma once

#include <string>
#include <vector>

#include "../zerocal/ZeroCalKit.h"

namespace TabsKit {

class Mx7Window : public ZeroCalKit::UsbWindowTest {
protected:
    mxsim::Instrument MakeInstrument() override;
    void SetUp() override;
    void TearDown() override;

    // A press of the tab button as the user makes it.
    void ClickTab(wxTopTabButton* button);
    // The commands since the last ClearLog that begin with the prefix.
    std::vector<std::string> CommandsStartingWith(const std::string& prefix) const;
    // Every command since the last ClearLog but the instrument's identity
    // and remote-mode queries.
    std::vector<std::string> InstrumentSettings() const;
};

class Mx9Window : public Mx7Window {
protected:
    mxsim::Instrument MakeInstrument() override;
};

// The program's switches this test group changes, as at a program start
// (each window starts with its own).
void ResetSwitches();

// A weighting-factor profile file of three points; with damaged true a file
// the SDK cannot read.
std::string WriteWeightingFile(const std::string& name, bool damaged);

}  // namespace TabsKit
