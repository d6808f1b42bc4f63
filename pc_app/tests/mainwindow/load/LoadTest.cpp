// Loading the main window against the fake wrapper: what the load leaves
// behind, the order of the instrument calls it makes, the steps whose
// failure ends it, the JEITA parameters it brings into line and the
// waveform conditions it reads; the display mode per tab and the target
// frequency per synchronisation mode.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/timer.h>

#include "MainWindowKit.h"
#include "core/Settings.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"

// Drives a real FormMain with a scripted fake instrument and checks the outcome from two sides:
// the fields the window ends up with and the list of calls the fake recorded. A loading test first
// sets fields of the fake and of Settings, then calls BuildAndLoad, because the load reads them as
// it runs. FirstCall turns the recorded list into positions, so the order of two steps becomes a
// comparison of numbers. The display-mode and target-frequency tests build the window without
// loading it and call one method directly. Settings is shared by all tests in the process, so the
// Load fixture gives it known values before each one.
static auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_load_test");

namespace {

using Chroma::FormMain;
using namespace Chroma;
using namespace MainWindowTest;

// Position of the first call that starts with the text, or -1.
long FirstCall(const std::vector<std::string>& calls, const std::string& start)
{
    // Searching backwards from position 0 can match only at index 0, so this is a prefix test.
    // "setBrightnessUnit" finds "setBrightnessUnit 1", but a short name also finds longer names
    // that begin with it.
    const auto found =
        std::find_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(start, 0) == 0; });
    return found == calls.end() ? -1 : static_cast<long>(found - calls.begin());
}

class Load : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A test may override these after SetUp, as long as it does so before BuildAndLoad.
        Settings::BrightnessUnitEnabled = false;
        Settings::IsMX9ADevice = false;
        Settings::IsNewDeviceConnected = true;
        Settings::FlickerStandards = "JEITA";
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        // Flags left set here would leak into the next test. BrightnessUnitEnabled is not in this
        // list because SetUp assigns it again before each test.
        Settings::IsUIStatusConnected = false;
        Settings::IsBoxTypeDeviceConnected = false;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        Settings::IsMX9ADevice = false;
    }

    // Builds the window, counts the zero-calibration checks that reach it
    // and loads it.
    bool BuildAndLoad(int bodyProbeNo = -1)
    {
        FormMain* w = Build();
        // Must be set before OnLoadMain: with -1 the load treats the body as having no probe
        // chosen, and that decides whether some failures are tolerated (see the LoadFailure rows).
        w->selectedBodyProbeNo = bodyProbeNo;
        // Bound before the load so that no check can be missed. Handlers bound later are tried
        // first, and this one does not call Skip, so the event goes no further.
        w->Bind(
            wxEVT_THREAD,
            // Counted and taken here: the check itself is not these tests'.
            [this](wxThreadEvent&) { ++m_zeroCalChecks; }, FormMain::ID_MSG_ZERO_CAL_CHECK);
        return w->OnLoadMain();
    }

    wxString Status() const { return m_window->statusPanel->GetState().status; }

    int m_zeroCalChecks = 0;
};

TEST_F(Load, LeavesTheTimersStoppedTheStatusReadyAndTheZeroCalibrationCheckQueued)
{
    ASSERT_TRUE(BuildAndLoad());
    FormMain* w = m_window;
    EXPECT_EQ(MX_SDK::MXSDK::_pFrame.load(), w);
    EXPECT_TRUE(Settings::IsUIStatusConnected);
    EXPECT_EQ(Status(), wxGetTranslation("STATUS_LABEL_READY"));

    const struct {
        const char* name;
        wxTimer* timer;
        int id;
    } timers[] = {{"interval current data", w->intervalCurrentDataTimer.get(), FormMain::ID_TIMER_INTERVAL_CURRENT},
                  {"interval list", w->intervalDataListTimer.get(), FormMain::ID_TIMER_INTERVAL_LIST},
                  {"continuous refresh", w->continuousUITimer.get(), FormMain::ID_TIMER_CONTINUOUS},
                  {"remote-check greying", w->disableUITimer.get(), FormMain::ID_TIMER_DISABLE_UI}};
    for (const auto& t : timers) {
        SCOPED_TRACE(t.name);
        // Fatal, since the next lines dereference the pointer.
        ASSERT_NE(t.timer, nullptr);
        EXPECT_EQ(t.timer->GetId(), t.id);
        EXPECT_EQ(t.timer->GetOwner(), w);
        EXPECT_FALSE(t.timer->IsRunning());
    }

    // Queued, not handled inside the load; the event loop delivers it once.
    EXPECT_EQ(m_zeroCalChecks, 0);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_zeroCalChecks == 1; }, "the zero-calibration check"));
    // Runs the event loop once more after the first delivery, so that a second queued check would
    // raise the count to 2 and fail the next line.
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_zeroCalChecks, 1);

    EXPECT_EQ(m_window->conditions().WaveformSamplingNumber, 64);
    EXPECT_EQ(w->measMode, 0);
    EXPECT_EQ(w->measModeChoice->GetSelection(), 0);
    EXPECT_EQ(w->waveformZoomSelection, 5);
    EXPECT_EQ(w->vrrGraphHeightReserve, 41);
    // Checks reserved room, not contents. The comparison is "at least" because a container may
    // allocate more than it was asked for.
    EXPECT_GE(w->session().WAVEFORMList.Read([](const auto& list, const auto&) { return list.capacity(); }), 40001u);
    EXPECT_GE(w->session().VRRList.Read([](const auto&, const auto& stores) { return stores.trends.capacity(); }),
              101u);
}

TEST_F(Load, SwitchesTheInstrumentToCandelaBeforeReadingTheUnitUnlessTheUnitIsFree)
{
    // The fake starts in the other unit, so a final luminanceUnit of 1 can only come from the
    // switch.
    m_sdk->brightnessUnit = 0;
    ASSERT_TRUE(BuildAndLoad());
    const std::vector<std::string> calls = m_sdk->Calls();
    const long set = FirstCall(calls, "setBrightnessUnit");
    // Stops here on -1, which as a size_t would index far outside the list.
    ASSERT_NE(set, -1);
    EXPECT_EQ(calls[static_cast<size_t>(set)], "setBrightnessUnit 1");
    // Also fails when the unit is never read: FirstCall then gives -1, and no valid position is
    // below that.
    EXPECT_LT(set, FirstCall(calls, "getBrightnessUnit"));
    EXPECT_EQ(m_window->luminanceUnit, 1);

    // The window holds a plain pointer to the fake, so it has to go before the fake is replaced.
    // The new fake also starts with an empty call list.
    DestroyWindow();
    m_sdk = std::make_unique<FakeMXSDK>();
    m_sdk->brightnessUnit = 0;
    Settings::BrightnessUnitEnabled = true;
    ASSERT_TRUE(BuildAndLoad());
    EXPECT_EQ(FirstCall(m_sdk->Calls(), "setBrightnessUnit"), -1);
    EXPECT_EQ(m_window->luminanceUnit, 0);
}

// One row per failing instrument call, with the probe and body setup it happens in; loads is the
// result expected from OnLoadMain.
struct FailingStep {
    const char* name;
    const char* failingCall;
    bool displayProbeBody;
    int bodyProbeNo;  // -1: no probe chosen
    int probeType;
    bool waveformSupported;
    bool loads;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailingStep; without it a failure would print the raw bytes of the struct.
void PrintTo(const FailingStep& step, std::ostream* out) { *out << step.name; }

class LoadFailure : public Load, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(LoadFailure, EndsTheLoadWithFalseUnlessTheStepIsTolerated)
{
    const FailingStep& step = GetParam();
    m_sdk->failing = {step.failingCall};
    m_sdk->dpDevice = step.displayProbeBody;
    m_sdk->probeType = step.probeType;
    m_sdk->waveformSupported = step.waveformSupported;
    EXPECT_EQ(BuildAndLoad(step.bodyProbeNo), step.loads);
    // Shows that the load really reached the call. Otherwise a false could come from an earlier
    // step, and a true from a step that was skipped.
    EXPECT_NE(FirstCall(m_sdk->Calls(), step.failingCall), -1) << "the failing call was made";
    if (step.loads) {
        EXPECT_EQ(Status(), wxGetTranslation("STATUS_LABEL_READY"));
    } else {
        // Nothing after the failed step: no "ready", no queued check.
        EXPECT_NE(Status(), wxGetTranslation("STATUS_LABEL_READY"));
        // Delivers whatever is queued first, as a count of 0 would prove nothing while an event
        // was still waiting.
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(m_zeroCalChecks, 0);
    }
}

// Rows with the same call differ only in their setup. A refused setDisplayMode on a body ends the
// load with probe 1 but not with -1. A failed JEITA read ends it for type 810; for 801 it is
// tolerated on a body, yet ends the load without a body when waveform is supported, while 845
// without waveform is tolerated. The name becomes part of the test's name, so it may hold only
// letters and digits and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Steps, LoadFailure,
    ::testing::Values(
        FailingStep{"DeviceState", "getProbeTypeNo", false, -1, 810, true, false},
        FailingStep{"Settings", "getMxSerialNo", false, -1, 810, true, false},
        FailingStep{"DisplayModeWithAProbe", "setDisplayMode", true, 1, 810, true, false},
        FailingStep{"ColourOrFlickerSelection", "setColorFlickerMeas", false, -1, 810, true, false},
        FailingStep{"DisplayModeOnABodyWithoutProbe", "setDisplayMode", true, -1, 810, true, true},
        FailingStep{"JeitaReadWithAFlickerProbe", "GetJEITAFlickerParam", true, 1, 810, true, false},
        FailingStep{"JeitaWriteWithAFlickerProbe", "SetJEITAFlickerParam", false, -1, 810, true, false},
        FailingStep{"JeitaReadColourOnlyProbeOnABody", "GetJEITAFlickerParam", true, 1, 801, true, true},
        FailingStep{"JeitaReadColourOnlyProbeWithoutWaveform", "GetJEITAFlickerParam", false, -1, 845, false, true},
        FailingStep{"JeitaReadColourOnlyProbeWithWaveform", "GetJEITAFlickerParam", false, -1, 801, true, false}),
    [](const ::testing::TestParamInfo<FailingStep>& info) { return std::string(info.param.name); });

TEST_F(Load, AnMX9InFixedFrequencyModeGetsTheModeWrittenBackWithTheTargetFrequency)
{
    m_sdk->mx9Series = true;
    m_sdk->jeitaMode = 1;
    m_sdk->syncMode = 1;  // PAL: 50 Hz
    ASSERT_TRUE(BuildAndLoad());
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 1);
    const std::vector<std::string> calls = m_sdk->Calls();
    // Looks for the whole text, mode and frequency included. The prefix search below ends in a
    // space on purpose: without it, "SetJEITAFlickerParam" would also match this MX9A call and the
    // check would fail.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetJEITAFlickerParamMX9A 1 50.00"), calls.end());
    // The fixed-frequency mode keeps its frequency: no resolution written.
    EXPECT_EQ(FirstCall(calls, "SetJEITAFlickerParam "), -1);
}

TEST_F(Load, AnMX9ReportingAModeAboveOneChangesNothing)
{
    m_sdk->mx9Series = true;
    m_sdk->jeitaMode = 2;
    ASSERT_TRUE(BuildAndLoad());
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 0);
    const std::vector<std::string> calls = m_sdk->Calls();
    EXPECT_EQ(FirstCall(calls, "SetJEITAFlickerParamMX9A"), -1);
    // The mode is not taken over, but the load still goes on to write the resolution, here 1.00.
    EXPECT_NE(FirstCall(calls, "SetJEITAFlickerParam 1.00"), -1);
}

TEST_F(Load, ReadsTheJeitaResolutionAndCodeBack)
{
    m_sdk->jeitaResolution = 0.5;
    m_sdk->jeitaCode = 9;
    ASSERT_TRUE(BuildAndLoad());
    EXPECT_DOUBLE_EQ(m_window->jeitaFrequencyResolution, 0.5);
    EXPECT_EQ(m_window->jeitaSamplingCode, 9);
}

// Needs no window, as the function is static. From 64 upwards each doubling moves one entry on:
// 128 gives 1 and 2048 gives 5. 32 shares entry 0 with 64, and 4096 is entry 6 on circuit 0 but
// falls back to 0 on circuit 1.
TEST(WaveformSamplingNumberIndex, FollowsTheChoiceOfEachCircuit)
{
    const struct {
        int number;
        int circuit;
        int index;
    } cases[] = {{32, 1, 0},  {32, 0, 0},   {64, 1, 0},   {64, 0, 0},   {128, 1, 1},
                 {128, 0, 1}, {2048, 1, 5}, {2048, 0, 5}, {4096, 0, 6}, {4096, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FormMain::WaveformSamplingNumberIndex(c.number, c.circuit), c.index)
            << c.number << " on circuit " << c.circuit;
}

TEST_F(Load, PutsTheInstrumentsWaveformConditionsIntoTheMX9Layout)
{
    m_sdk->mx9Series = true;
    m_sdk->waveformSamplingNumber = 2048;
    m_sdk->waveformFilter = 4;  // low pass
    m_sdk->waveformCutoff = 300;
    m_sdk->waveformSensor = 0;
    ASSERT_TRUE(BuildAndLoad());
    FormMain* w = m_window;
    EXPECT_EQ(m_window->conditions().WaveformLowPassFilter, 300);
    // The stored waveform section then puts its own choices into the fields
    // (and the conditions they stand for); the instrument's conditions are
    // shown as they alone would leave them.
    w->UpdateWAVEFORMSettingsOnLoad();
    EXPECT_EQ(m_window->conditions().WaveformSamplingNumber, 2048);
    EXPECT_EQ(m_window->conditions().WaveformFilterSelected, 4);
    // Compares pointers: the general field must refer to the control of the new-probe layout,
    // whose entry 5 stands for 2048.
    EXPECT_EQ(w->waveformTab().waveformSamplingNumberCmb, w->waveformTab().waveformSamplingNumberChoiceNewProbe);
    EXPECT_EQ(w->waveformTab().waveformSamplingNumberCmb->GetSelection(), 5);
    EXPECT_EQ(w->waveformTab().waveformWeightingFactorCmb->GetSelection(), 4);
    EXPECT_TRUE(w->waveformTab().waveformLowPassText->IsThisEnabled());
    EXPECT_EQ(w->waveformTab().waveformLowPassText->GetValue(), "300");
    // The flicker circuit measures Y alone.
    EXPECT_EQ(w->waveformTab().waveformSensor, 1);
    for (wxCustomRadioButton* radio : w->waveformTab().WaveformSensorRadios())
        EXPECT_FALSE(radio->GetValue());
    EXPECT_TRUE(w->waveformTab().ChannelOriginalCheck(1)->IsThisEnabled());
    EXPECT_FALSE(w->waveformTab().ChannelOriginalCheck(0)->IsThisEnabled());
    EXPECT_FALSE(w->waveformTab().ChannelWeightedCheck(4)->IsThisEnabled());
}

// Only the low-pass filter takes the cut-off field and only the user
// weighting factor its file, on the layout of the model.
TEST_F(Load, TheWeightingFactorEnablesItsOwnFieldsOnTheLayoutOfTheModel)
{
    const struct {
        bool mx9;
        int filter;
        bool lowPass;
        bool userFile;
    } cases[] = {
        {false, 0, false, false}, {false, 4, true, false}, {false, 5, false, true},
        {true, 3, false, false},  {true, 4, true, false},  {true, 5, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mx9 ? "MX-9A" : "older series") + ", filter " + std::to_string(c.filter));
        // The same fake serves all rows, so both inputs are set on each pass and nothing carries
        // over from the row before.
        m_sdk->mx9Series = c.mx9;
        m_sdk->waveformFilter = c.filter;
        ASSERT_TRUE(BuildAndLoad());
        // The stored section chose its own filter: the instrument's again.
        m_window->UpdateWAVEFORMSettingsOnLoad();
        WaveformTab& t = m_window->waveformTab();
        EXPECT_EQ(t.waveformLowPassText->IsThisEnabled(), c.lowPass);
        EXPECT_EQ((c.mx9 ? t.waveformUserFileTextNewProbe : t.waveformUserFileTextOldProbe)->IsThisEnabled(),
                  c.userFile);
        // Both layouts' path fields follow the tab's enable rules.
        EXPECT_EQ((c.mx9 ? t.waveformUserFileTextOldProbe : t.waveformUserFileTextNewProbe)->IsThisEnabled(),
                  c.userFile);
        // Each row needs a window of its own, because BuildAndLoad builds a new one.
        DestroyWindow();
    }
}

TEST_F(Load, DisplayModePerTabAndCircuit)
{
    Build();
    const struct {
        MainTab tab;
        int circuit;
        const char* mode;
        const char* selection;
    } cases[] = {{MainTabColor, 1, "setDisplayMode 7", "setColorFlickerMeas 1"},
                 {MainTabColor, 0, "setDisplayMode 7", "setColorFlickerMeas 1"},
                 {MainTabJEITA, 1, "setDisplayMode 8", "setColorFlickerMeas 2"},
                 {MainTabJEITA, 0, "setDisplayMode 12", "setColorFlickerMeas 2"},
                 {MainTabFMA, 1, "setDisplayMode 6", "setColorFlickerMeas 2"},
                 {MainTabFMA, 0, "setDisplayMode 11", "setColorFlickerMeas 2"},
                 {MainTabWaveform, 1, "setDisplayMode 10", "setColorFlickerMeas 2"},
                 {MainTabWaveform, 0, "setDisplayMode 13", "setColorFlickerMeas 2"},
                 {MainTabVRR, 1, "setDisplayMode 14", "setColorFlickerMeas 2"},
                 {MainTabVRR, 0, "setDisplayMode 15", "setColorFlickerMeas 2"}};
    // An arbitrary value that must come back in the colour tab's call: that tab sends colorMode on
    // both circuits, whereas the other tabs send a different mode for each.
    m_window->colorMode = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // A fresh fake keeps the list down to this row's calls. The window still points to the
        // destroyed one until the next line, so nothing may use it in between.
        m_sdk = std::make_unique<FakeMXSDK>();
        m_window->sdk = m_sdk.get();
        m_window->selectedTab = c.tab;
        m_window->conditions()._circuit = c.circuit;
        EXPECT_TRUE(m_window->UpdateDisplayMode());
        // Comparing the whole list fixes the order, mode before selection, and rules out extra
        // calls.
        EXPECT_EQ(m_sdk->Calls(), (std::vector<std::string>{c.mode, c.selection}));
    }
    // A refused display mode sends no selection.
    m_sdk = std::make_unique<FakeMXSDK>();
    m_window->sdk = m_sdk.get();
    m_sdk->failing = {"setDisplayMode"};
    EXPECT_FALSE(m_window->UpdateDisplayMode());
    EXPECT_EQ(FirstCall(m_sdk->Calls(), "setColorFlickerMeas"), -1);
}

// In manual mode the value is a period: 1000 ms gives 1.0 Hz. For 3 ms the result is false, yet
// the frequency is still filled in. In internal mode the value is the frequency itself, and an
// unknown mode such as 9 is reported as it is, with 59.94.
TEST_F(Load, TargetFrequencyPerSynchronisationMode)
{
    Build();
    const struct {
        const char* name;
        int mode;
        double value;
        bool externalFails;
        bool result;
        double frequency;
    } cases[] = {{"NTSC", 0, 0, false, true, 59.94},
                 {"PAL", 1, 0, false, true, 50.0},
                 {"EXT", 2, 0, false, true, 61.25},
                 {"EXT unread", 2, 0, true, false, -1},
                 {"UNIV", 3, 0, false, true, 10.0},
                 {"INT", 4, 120.5, false, true, 120.5},
                 {"MANUAL 1000 ms", 5, 1000, false, true, 1.0},
                 {"MANUAL 3 ms", 5, 3, false, false, 333.333334},
                 {"MANUAL 0 ms", 5, 0, false, false, -2},
                 {"unknown", 9, 0, false, true, 59.94}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_sdk->syncMode = c.mode;
        m_sdk->syncValue = c.value;
        m_sdk->externalFrequency = 61.25;
        // The "EXT unread" row adds a failure that would otherwise last into the rows after it.
        m_sdk->failing.clear();
        if (c.externalFails)
            m_sdk->failing.insert("GetExternalFreq");
        int mode = -1;
        // The start value doubles as the expected one for "EXT unread": still -1 means the failed
        // read left it alone. The -2 in the table is only a marker for the looser check below.
        double frequency = -1;
        EXPECT_EQ(m_window->GetTargetFrequency(mode, frequency), c.result);
        EXPECT_EQ(mode, c.mode);
        if (c.frequency == -2)
            EXPECT_GT(frequency, 240.0);  // no period: no frequency in range
        else
            EXPECT_NEAR(frequency, c.frequency, 1e-9);
    }
    // A failed read: mode 0 and the frequency untouched.
    m_sdk->failing = {"getSyncMode"};
    // Both start values differ from 0, so a mode set to 0 can be told from one never written, and
    // a frequency still at 7 from one cleared.
    int mode = -1;
    double frequency = 7;
    EXPECT_FALSE(m_window->GetTargetFrequency(mode, frequency));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(frequency, 7);
}

}  // namespace
