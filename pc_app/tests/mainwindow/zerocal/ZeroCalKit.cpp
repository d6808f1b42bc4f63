/*
 * Builds a main window that talks to a simulated instrument over emulated USB, and supplies the
 * tools the tests watch it with. Set-up goes from the data folder through simulator, USB device
 * and wrapper to the window, and tear-down goes the opposite way, since the later objects use the
 * earlier ones. The sampler, the delayed call and the event log are driven by wx events, so they
 * do something only while an event loop is being served.
 */
#include "ZeroCalKit.h"

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mxsim/instrument_data.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"

namespace ZeroCalKit {

TempHome::TempHome()
{
    char pattern[] = "/tmp/zerocal-XXXXXX";
    // mkdtemp writes the final name into the array, which is why pattern is not a pointer to a
    // literal. On failure m_dir stays empty, and the destructor takes that as nothing to remove.
    if (mkdtemp(pattern) == nullptr)
        return;
    m_dir = pattern;
    // The 1 overwrites an existing value, so each test's folder replaces the one set before it.
    setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
    std::filesystem::create_directories(m_dir + "/ZAVRIK/Vistrel");
}

TempHome::~TempHome()
{
    if (m_dir.empty())
        return;
    std::error_code ignored;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(m_dir, ignored);
}

void UsbWindowTest::SetUp()
{
    WindowFixture::SetUp();
    // A failed ASSERT leaves SetUp early; gtest then skips the test body but still calls TearDown,
    // which therefore tests the window and the wrapper for null.
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    m_home = std::make_unique<TempHome>();
    const mxsim::Instrument instrument = MakeInstrument();
    m_sim = std::make_unique<mxsim::Simulator>(instrument);
    mxsim::UsbDescription description;
    description.serial = instrument.serial;
    // Follows the family, so a fixture that overrides MakeInstrument with an MX9 gets the matching
    // product id.
    description.product = instrument.family == mxsim::Family::MX9 ? 0x6e32 : 0x6e31;
    m_usb = std::make_unique<mxsim::UsbInstrument>(*m_sim, description);
    m_wrapper = MakeWrapper();
    std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> bodies, probes;
    size_t count = 0;
    ASSERT_EQ(m_wrapper->GetAllDevices(bodies, probes, count), 0);
    ASSERT_FALSE(bodies.empty());
    ASSERT_EQ(m_wrapper->Open(bodies.front().deviceID, 1), 0) << m_sim->Log().Dump();
    // The window gets a bare pointer; m_wrapper stays the owner and has to outlive it.
    Build(m_wrapper.get());
    // The body's probe 1 was chosen, as the start-up's selection would.
    m_window->selectedBodyProbeNo = 1;
    ASSERT_TRUE(m_window->OnLoadMain()) << m_sim->Log().Dump();
    // The zero-calibration check the load queues is not these tests' own.
    TestSupport::ProcessPendingEvents();
    Settings::IsUIStatusConnected = true;
    Settings::IsBoxTypeDeviceConnected = false;
    ASSERT_TRUE(m_window->zeroCalButton->IsEnabled());
    // Drops the commands sent while opening and loading, so a test's counts start at zero.
    ClearLog();
}

void UsbWindowTest::TearDown()
{
    // The query threads borrow the wrapper.
    if (m_window != nullptr)
        m_window->WaitForRunningThreads();
    DestroyWindow();
    // This pointer is static and would otherwise keep pointing at the destroyed window into the
    // next test.
    MX_SDK::MXSDK::_pFrame = nullptr;
    if (m_wrapper)
        m_wrapper->Close(false, true, false);
    m_wrapper.reset();
    // The USB device was built on a reference to *m_sim, so it goes before the simulator.
    m_usb.reset();
    m_sim.reset();
    m_home.reset();
    Settings::IsUIStatusConnected = false;
    Settings::IsBoxTypeDeviceConnected = false;
    WindowFixture::TearDown();
}

mxsim::Instrument UsbWindowTest::MakeInstrument()
{
    return mxsim::Instrument::Body("10000001", {mxsim::Probe::Make(1, 810, "11111111")});
}

std::unique_ptr<MX_SDK::MXSDK> UsbWindowTest::MakeWrapper() { return std::make_unique<MX_SDK::MXSDK>(); }

// Compares whole commands: "IDO" does not count "IDO,1".
int UsbWindowTest::Count(const std::string& command) const
{
    int n = 0;
    for (const std::string& c : Commands())
        n += c == command ? 1 : 0;
    return n;
}

EnabledSampler::EnabledSampler(wxWindow* control) : m_control(control)
{
    m_timer.Bind(wxEVT_TIMER, &EnabledSampler::OnTimer, this);
    m_watch.Start();
    m_timer.Start(10);
}

EnabledSampler::~EnabledSampler() { m_timer.Stop(); }

void EnabledSampler::OnTimer(wxTimerEvent&) { m_samples.push_back({m_watch.Time(), m_control->IsEnabled()}); }

// The resolution is the 10 ms timer: with samples (290, enabled) and (300, disabled) the result is
// 300, though the change came somewhere between them.
long EnabledSampler::FirstDisabledMs() const
{
    for (const Sample& s : m_samples)
        if (!s.enabled)
            return s.ms;
    return -1;
}

// Leaving the scope before ms has passed stops the timer, and what is then not called.
After::After(int ms, std::function<void()> what) : m_what(std::move(what))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_what(); });
    m_timer.StartOnce(ms);
}

After::~After() { m_timer.Stop(); }

void ThreadEventLog::BindTo(Chroma::FormMain* window)
{
    // The handler does not call Skip(), so an event recorded here is not passed on to handlers
    // bound earlier. The log is captured by pointer and must live as long as events can arrive.
    window->Bind(wxEVT_THREAD, [this, window](wxThreadEvent& event) {
        entries.push_back({event.GetId(), event.GetExtraLong(), window->remoteModeCheck.Ongoing()});
    });
}

::testing::AssertionResult UseEnglishTexts(const char* catalogDir)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogDir);
    auto* translations = new wxTranslations;
    translations->SetLanguage("en");
    // Set takes ownership, so translations is not deleted here and may still be used below. The
    // message ids are keys, not English texts; wxLANGUAGE_UNKNOWN keeps wx from treating English
    // as their own language, which would need no catalog.
    wxTranslations::Set(translations);
    if (!translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN))
        return ::testing::AssertionFailure() << "no catalog in " << catalogDir;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowOnScreen(Chroma::FormMain* window)
{
    window->SetSize(wxRect(wxPoint(0, 0), wxSize(1280, 730)));
    window->Show();
    window->Layout();
    if (!TestSupport::WaitUntil([&] { return window->measureButton->IsShownOnScreen(); },
                                "the main window on the screen"))
        return ::testing::AssertionFailure() << "the main window is not on the screen";
    TestSupport::ProcessPendingEvents();
    return ::testing::AssertionSuccess();
}

wxCustomMessageBox* ModalBox()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* b = dynamic_cast<wxCustomMessageBox*>(w); b != nullptr && b->IsModal())
            return b;
    return nullptr;
}

}  // namespace ZeroCalKit
