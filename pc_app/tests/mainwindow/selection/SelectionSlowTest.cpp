// The probe check's wait for an instrument that does not come back after
// the close: five searches, each after half a second and followed by a
// second's pause, then the selection ends (label slow).
#include <chrono>

#include "SelectionBench.h"
#include "mainwindow/FormMain.h"

namespace {

using namespace SelectionBench;

class ProbeCheckWait : public SelectionFixture {};

TEST_F(ProbeCheckWait, FiveSearchesAndPausesThenTheSelectionEnds)
{
    Instrument& body = Plug(BodyWith("10000001", {1, 3, 5}));
    mxsim::Simulator* sim = body.sim.get();
    mxsim::UsbInstrument* usb = body.usb.get();
    // The probe check finds another list; once closed, the instrument is
    // gone.
    m_rec->afterOpen = [sim](size_t number) {
        if (number != 1)
            return;
        mxsim::Fault reply;
        reply.replace = true;
        reply.replacement = "OK00,13\r";
        sim->InjectFor("STR,10", reply, 1);
    };
    m_rec->afterClose = [usb] { usb->Unplug(); };
    TestSupport::AnsweredBoxes boxes;
    Person person(m_window, {{Answer::Probe, 1, nullptr}});

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_window->SelectDeviceOnStartup());
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_TRUE(boxes.shown.empty());
    // The first search, the re-search before the close, five that wait in
    // vain and the last one of the abandoned selection.
    EXPECT_EQ(m_rec->Searches().size(), 8u);
    EXPECT_EQ(m_rec->Opens().size(), 1u);
    EXPECT_EQ(m_rec->Closes(), std::vector<bool>{true});
    EXPECT_FALSE(m_rec->getIsOpen());
    EXPECT_FALSE(m_window->WasStartupChoiceCancelled());
    EXPECT_EQ(PidText(), "");
    // Seven searches after half a second each, five pauses of a second.
    EXPECT_GE(took, std::chrono::milliseconds(7 * 500 + 5 * 1000));
}

}  // namespace
