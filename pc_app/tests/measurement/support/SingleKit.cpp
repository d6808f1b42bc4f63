/*
 * Drives the main window through single measurements against a simulated instrument. Open stacks a
 * temporary home, the simulator, its USB side and the SDK wrapper, then builds and loads the
 * window on that wrapper; TearDown takes them apart in reverse. In between, a test selects a tab,
 * starts a run, waits for its end and reads the simulator's log for the commands that arrived.
 */
#include "SingleKit.h"

#include "MeasurementStatics.h"

#include <wx/app.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mxsim/instrument_data.h"
#include "support/WaitUntil.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace MeasurementTest {

using Chroma::FormMain;

void StartSingle(FormMain* window)
{
    window->BtnStatus(false, 2, false);
    window->sdk->ResetLastMeasureErrorCode();
    switch (window->selectedTab) {
        case Chroma::MainTabColor:
            window->colourTab().Meas_Color_Single();
            break;
        case Chroma::MainTabJEITA:
            window->jeitaTab().Meas_JEITA_Single();
            break;
        case Chroma::MainTabFMA:
            window->fmaTab().Meas_FMA_Single();
            break;
        case Chroma::MainTabWaveform:
            window->waveformTab().Meas_Waveform_Single();
            break;
        case Chroma::MainTabVRR:
            window->vrrTab().Meas_VRR_Single();
            break;
    }
}

::testing::AssertionResult MeasureOnce(FormMain* window)
{
    StartSingle(window);
    return TestSupport::WaitUntil(
        [&] { return !window->session().SingleFlg && window->session()._runningThreadCount == 0; },
        "the end of the single run", std::chrono::seconds(20));
}

void ExpectIdle(FormMain* window)
{
    EXPECT_FALSE(window->session().SingleFlg);
    EXPECT_EQ(window->session()._runningThreadCount, 0);
    EXPECT_EQ(window->session().ActiveRunSerial(), 0);
    EXPECT_EQ(window->infoWindow, nullptr);
    EXPECT_TRUE(window->measureButton->IsEnabled());
}

void SelectTab(FormMain* window, Chroma::MainTab tab)
{
    // The order must follow MainTab's values, because the loop compares the array index with the
    // enum value.
    wxTopTabButton* buttons[] = {window->colorTabButton, window->jeitaTabButton, window->fmaTabButton,
                                 window->waveformTabButton, window->vrrTabButton};
    for (int i = 0; i < 5; ++i)
        buttons[i]->selected(i == static_cast<int>(tab));
    window->selectedTab = tab;
    window->UpdateDisplayMode();
}

void ClickColourModeButton(FormMain* window, int index)
{
    wxDataTabButton* button = window->colourTab().colorModeButtons[static_cast<size_t>(index)];
    // A hand-made event names no sender, so the button and its id are filled in. ProcessEvent runs
    // the handlers before it returns.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(button);
    down.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(down);
}

mxsim::Instrument Mx7Body() { return mxsim::Instrument::Body("10000001", {mxsim::Probe::Make(1, 810, "11111111")}); }

mxsim::Instrument Mx9() { return mxsim::Instrument::Mx9A("90000009"); }

std::unique_ptr<MX_SDK::MXSDK> SimWindowTest::MakeWrapper() { return std::make_unique<MX_SDK::MXSDK>(); }

void SimWindowTest::Open(const mxsim::Instrument& instrument, bool mx9)
{
    // A failed ASSERT only leaves Open, so the caller must check HasFatalFailure before using
    // m_window.
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    m_home = std::make_unique<ZeroCalKit::TempHome>();
    m_sim = std::make_unique<mxsim::Simulator>(instrument);
    mxsim::UsbDescription description;
    description.serial = instrument.serial;
    // The product id follows mx9 alone, so the flag must match the instrument passed in.
    description.product = mx9 ? 0x6e32 : 0x6e31;
    m_usb = std::make_unique<mxsim::UsbInstrument>(*m_sim, description);
    m_wrapper = MakeWrapper();
    std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> bodies, probes;
    size_t count = 0;
    ASSERT_EQ(m_wrapper->GetAllDevices(bodies, probes, count), 0);
    ASSERT_FALSE(bodies.empty());
    ASSERT_EQ(m_wrapper->Open(bodies.front().deviceID, 1), 0) << m_sim->Log().Dump();
    // The window gets a bare pointer while m_wrapper keeps ownership, so the window has to go
    // first.
    Build(m_wrapper.get());
    // As the start-up selection leaves them.
    m_window->DeviceDataList = bodies;
    m_window->ProbeDataList = probes;
    // The probe the start-up selection chose.
    m_window->selectedBodyProbeNo = 1;
    ASSERT_TRUE(m_window->OnLoadMain());
    Settings::IsUIStatusConnected = true;
    // The load's zero-calibration check.
    TestSupport::ProcessPendingEvents();
    // Cleared after the load and its pending events, so that their commands don't count towards a
    // test's measurements.
    ClearLog();
}

void SimWindowTest::TearDown()
{
    // Null when Open stopped early or the test has already seen the window close. Workers borrow
    // the session and the wrapper, so they must end before either goes.
    if (m_window != nullptr)
        m_window->WaitForRunningThreads();
    DestroyWindow();
    MX_SDK::MXSDK::_pFrame = nullptr;
    if (m_wrapper)
        m_wrapper->Close(false, true, false);
    m_wrapper.reset();
    // The USB side was built on a reference to the simulator and is therefore released before it.
    m_usb.reset();
    m_sim.reset();
    m_home.reset();
    // These are static and would otherwise carry over into the next test in the process.
    Settings::IsUIStatusConnected = false;
    Settings::IsShutterClose = false;
    Settings::IsMX9ADevice = false;
    WindowFixture::TearDown();
}

std::vector<std::string> SimWindowTest::CommandsStarting(const std::string& prefix) const
{
    std::vector<std::string> found;
    // rfind from position 0 can match only at the start; an empty prefix returns the whole log, in
    // order.
    for (const std::string& c : Commands())
        if (c.rfind(prefix, 0) == 0)
            found.push_back(c);
    return found;
}

}  // namespace MeasurementTest
