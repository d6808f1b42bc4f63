// Screenshots of the start-up selection windows over simulated instruments:
// the device-selection window listing two bodies, and the probe-selection
// window listing a body's three probes. The windows are moved onto the
// screen to be read back.
#include "SelectionBench.h"
#include "mainwindow/FormMain.h"
#include "support/Screenshot.h"

namespace {

using namespace SelectionBench;

class SelectionScreens : public SelectionFixture {};

// Puts the shown window on the screen, paints it and writes its picture.
std::function<void(wxWindow*)> Photograph(const std::string& name, bool* written)
{
    return [name, written](wxWindow* window) {
        window->Move(100, 100);
        const wxImage picture = TestSupport::CaptureWindow(window);
        EXPECT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), window->GetSize().GetWidth());
        *written = static_cast<bool>(TestSupport::WriteScreenshot(picture, name));
    };
}

TEST_F(SelectionScreens, TheDeviceSelectionWindowWithTwoBodies)
{
    Plug(BodyWith("10000001", {1, 2}));
    mxsim::Instrument second = BodyWith("20000002", {3});
    Plug(second);
    bool written = false;
    Person person(m_window, {{Answer::Device, -1, Photograph("mainwindow_device_selection", &written)}});
    TestSupport::AnsweredBoxes boxes;
    EXPECT_FALSE(m_window->SelectDeviceOnStartup());
    ASSERT_EQ(person.deviceWindows.size(), 1u);
    EXPECT_EQ(person.deviceWindows.front().size(), 5u);
    EXPECT_TRUE(written);
}

TEST_F(SelectionScreens, TheProbeSelectionWindowWithThreeProbes)
{
    Plug(BodyWith("10000001", {1, 3, 5}));
    bool written = false;
    Person person(m_window, {{Answer::Probe, -1, Photograph("mainwindow_probe_selection", &written)}});
    TestSupport::AnsweredBoxes boxes;
    EXPECT_FALSE(m_window->SelectDeviceOnStartup());
    ASSERT_EQ(person.probeWindows.size(), 1u);
    EXPECT_EQ(person.probeWindows.front(), (std::vector<std::string>{"11111111", "33333333", "55555555"}));
    EXPECT_TRUE(written);
}

}  // namespace
