// The main window on a simulated instrument on an emulated USB port (the
// test runs under umockdev-wrapper), opened through the real wrapper and SDK
// and loaded as at start-up; the single measurements are started as the
// measure button's dispatcher starts them and awaited through the event
// loop, and the instrument's transcript shows what was sent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MainWindowKit.h"
#include "MeasurementStatics.h"
#include "ZeroCalKit.h"
#include "mxsim/mxsim.h"

namespace MeasurementTest {

// What the dispatcher does before a single start: the controls greyed with
// code 2, the remembered per-measurement code reset; then the tab's start.
void StartSingle(Chroma::FormMain* window);
// Starts a single run on the selected tab and waits until it has ended (the
// run flag clear and no worker left); false with a failure after 20 s.
::testing::AssertionResult MeasureOnce(Chroma::FormMain* window);
// The run has ended and the window is idle: run flag, workers, serial,
// information box and the controls.
void ExpectIdle(Chroma::FormMain* window);
// Shows the tab as selected (its button, selectedTab and the instrument's
// display mode), as the tab switch leaves it.
void SelectTab(Chroma::FormMain* window, Chroma::MainTab tab);

// A press of the colour tab's data-view button of that number (0 to 4), as
// the mouse makes it.
void ClickColourModeButton(Chroma::FormMain* window, int index);

class SimWindowTest : public MainWindowTest::WindowFixture {
protected:
    void TearDown() override;

    // Plugs the instrument, opens it, builds and loads the window; the
    // interface is then connected and the transcript empty.
    void Open(const mxsim::Instrument& instrument, bool mx9);
    // The wrapper Open uses: the real one, or one that a test derives from
    // it to answer an order the simulator cannot give.
    virtual std::unique_ptr<MX_SDK::MXSDK> MakeWrapper();

    std::vector<std::string> Commands() const { return m_sim->Log().Commands(); }
    // The commands that begin with prefix.
    std::vector<std::string> CommandsStarting(const std::string& prefix) const;
    void ClearLog() { m_sim->Log().Clear(); }

    std::unique_ptr<ZeroCalKit::TempHome> m_home;
    std::unique_ptr<mxsim::Simulator> m_sim;
    std::unique_ptr<mxsim::UsbInstrument> m_usb;
    std::unique_ptr<MX_SDK::MXSDK> m_wrapper;
};

// The instruments of the tests: an MX-7 body with one probe, an MX-9A.
mxsim::Instrument Mx7Body();
mxsim::Instrument Mx9();

}  // namespace MeasurementTest
