// Switching the main window's tabs against the simulated instrument: the
// display mode and selection each tab sends on either circuit, the shutter
// on the MX-9 and on an MX-7, clicks refused during a switch and during a
// continuous run, the first visit of the waveform tab, the one-time load of
// the weighting-factor file, and the tab titles.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/intl.h>

#include "TabsKit.h"
#include "core/AppConfig.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "widgets/FormInfo.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_tabs_test");

using Chroma::FormMain;
using Chroma::MainTab;
using ZeroCalKit::RunInMainLoop;

using Strings = std::vector<std::string>;

// Base fixture of the tab tests. A test clicks through the window's own buttons, then compares the
// window's state and the commands the simulated instrument logged. The MX-9 fixture derives from
// it and swaps only the instrument.
class Mx7Tabs : public TabsKit::Mx7Window {
protected:
    wxTopTabButton* Button(MainTab tab) const
    {
        // Indexed by the enum value, so the order must match MainTab from 0 up: colour, JEITA,
        // FMA, waveform, VRR. A tab added to the enum but not here would give the wrong button or
        // read past the end.
        wxTopTabButton* const buttons[] = {m_window->colorTabButton, m_window->jeitaTabButton, m_window->fmaTabButton,
                                           m_window->waveformTabButton, m_window->vrrTabButton};
        return buttons[tab];
    }
    // The display-mode commands of the last switch: "MDS", "FCS" and "MMS".
    Strings DisplayCommands() const
    {
        // rfind with position 0 can match only at the start, so it is a prefix test: "MDS,6" is
        // kept and "DMT,1,1" dropped. Order and repeats are preserved. The list covers one switch
        // only if the log was cleared just before it.
        Strings found;
        for (const std::string& c : Commands())
            if (c.rfind("MDS", 0) == 0 || c.rfind("FCS", 0) == 0 || c.rfind("MMS", 0) == 0)
                found.push_back(c);
        return found;
    }
};

class Mx9Tabs : public Mx7Tabs {
protected:
    mxsim::Instrument MakeInstrument() override { return mxsim::Instrument::Mx9A("90000009"); }
};

// ---- Display mode and selection -------------------------------------------------

TEST_F(Mx7Tabs, EachTabSendsItsDisplayModeAndSelectionOnEitherCircuit)
{
    // Differs from the 6 that the other tabs send, so the MDS,7 in the colour rows can only come
    // from this setting.
    m_window->colorMode = 7;
    // One switch: the tab clicked, the circuit in force and the exact commands expected, in order.
    // In the rows below the last FCS field follows the circuit, except on the colour tab, which
    // sends 1 on both.
    struct Case {
        MainTab tab;
        int circuit;
        Strings wire;
    };
    // The SDK itself sends the method (FCS) and may switch the selection
    // (MMS) with the display mode; the last MMS is the window's selection.
    const Case cases[] = {
        {Chroma::MainTabJEITA, 1, {"MDS,6", "FCS,1,1", "MMS,0", "MMS,2"}},
        {Chroma::MainTabFMA, 1, {"MDS,6", "FCS,0,1", "MMS,2"}},
        {Chroma::MainTabWaveform, 1, {"MDS,6", "FCS,2,1", "MMS,2", "MMS,2"}},
        {Chroma::MainTabColor, 1, {"MDS,7", "FCS,0,1", "MMS,1", "MMS,1"}},
        {Chroma::MainTabJEITA, 0, {"MDS,6", "FCS,1,0", "MMS,2", "MMS,2"}},
        {Chroma::MainTabFMA, 0, {"MDS,6", "FCS,0,0", "MMS,2", "MMS,2"}},
        {Chroma::MainTabWaveform, 0, {"MDS,6", "FCS,2,0", "MMS,2", "MMS,2"}},
        {Chroma::MainTabColor, 0, {"MDS,7", "FCS,0,1", "MMS,1", "MMS,1"}},
    };
    // All rows run on one window, so each switch starts from the tab and circuit the row before
    // left. The extra MMS commands can depend on that state, so reordering the rows may change the
    // expected lists.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " circuit " << c.circuit);
        // Set before the click, because the switch takes the circuit from the conditions.
        m_window->conditions()._circuit = c.circuit;
        ClearLog();
        ClickTab(Button(c.tab));
        EXPECT_EQ(m_window->GetSelectedTab(), c.tab);
        EXPECT_TRUE(Button(c.tab)->isSelected());
        EXPECT_EQ(DisplayCommands(), c.wire) << m_sim->Log().Dump();
        // The guard must be released after every switch, otherwise the next row's click would be
        // refused.
        EXPECT_FALSE(m_window->_tabSwitchProcessing);
    }
}

TEST_F(Mx9Tabs, TheVrrTabSendsItsDisplayModeOnEitherCircuit)
{
    // The VRR display mode on either circuit of the MX-9: the XYZ circuit's
    // and the flicker circuit's ADC mode (the MX-9 family measures both).
    struct Case {
        int circuit;
        Strings wire;
    };
    const Case cases[] = {{0, {"MDS,6", "FCS,4,0", "MMS,2", "MMS,2"}}, {1, {"MDS,6", "FCS,4,1", "MMS,2", "MMS,2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.circuit);
        m_window->conditions()._circuit = c.circuit;
        // Back to the colour tab first, so that the VRR click is a real switch in the second pass
        // too. The log is cleared after this, which keeps the colour tab's commands out of the
        // comparison.
        ClickTab(m_window->colorTabButton);
        ClearLog();
        ClickTab(m_window->vrrTabButton);
        EXPECT_EQ(m_window->GetSelectedTab(), Chroma::MainTabVRR);
        EXPECT_EQ(DisplayCommands(), c.wire) << m_sim->Log().Dump();
    }
}

// What the switch shows: the status text, the control buttons and the package
// mode of each tab, and the flicker-sensor text of the VRR tab.
TEST_F(Mx7Tabs, EachTabShowsItsStatusButtonsAndPackageMode)
{
    // This setting outlives the window, so it is put back at the end. The checks in between are
    // EXPECTs, which let the test run on to that line after a failure.
    Settings::IsBoxTypeDeviceConnected = true;
    struct Case {
        MainTab tab;
        const char* status;
        bool colourButtons;
        bool packageOffered;
    };
    const Case cases[] = {
        {Chroma::MainTabJEITA, "STATUS_LABEL_JEITA", false, false},
        {Chroma::MainTabFMA, "STATUS_LABEL_FMA", false, true},
        {Chroma::MainTabWaveform, "STATUS_LABEL_WAVEFORM", false, false},
        {Chroma::MainTabVRR, "VRR Flicker Measurement", false, false},
        {Chroma::MainTabColor, "STATUS_LABEL_COLOR", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ClickTab(Button(c.tab));
        // wxGetTranslation returns its argument when no translation is found, so the plain VRR
        // text can share the column with the message ids.
        EXPECT_EQ(m_window->statusPanel->GetState().status, wxGetTranslation(c.status));
        EXPECT_EQ(m_window->statusPanel->GetState().mode, c.tab);
        EXPECT_EQ(m_window->userCalButton->IsShown(), c.colourButtons);
        EXPECT_EQ(m_window->gammaButton->IsShown(), c.colourButtons);
        EXPECT_EQ(m_window->colorVolumeButton->IsShown(), c.colourButtons);
        // The package mode is the fourth entry: the colour and FMA tabs list 4 modes, the others
        // 3.
        EXPECT_EQ(m_window->measModeChoice->GetCount(), c.packageOffered ? 4u : 3u);
        // All five buttons are checked, so a tab left selected beside the new one is caught.
        for (MainTab other : {Chroma::MainTabColor, Chroma::MainTabJEITA, Chroma::MainTabFMA, Chroma::MainTabWaveform,
                              Chroma::MainTabVRR})
            EXPECT_EQ(Button(other)->isSelected(), other == c.tab) << other;
    }
    Settings::IsBoxTypeDeviceConnected = false;
}

// The colour-volume button is shown and hidden with the gamma button on
// every tab of every kind of instrument, and stands beside it.
struct InstrumentCase {
    // make is a plain function pointer, which the captureless lambdas below convert to. The
    // instrument is therefore built when the fixture asks for it, not when the tests are
    // registered.
    const char* name;
    mxsim::Instrument (*make)();
};
// gtest finds this by argument-dependent lookup and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const InstrumentCase& c, std::ostream* os) { *os << c.name; }

class ColourVolumeButton : public Mx7Tabs, public testing::WithParamInterface<InstrumentCase> {
protected:
    mxsim::Instrument MakeInstrument() override { return GetParam().make(); }
};

TEST_P(ColourVolumeButton, FollowsTheGammaButtonBesideIt)
{
    // The rows are steps of one session and their order matters: "as loaded" makes no click, so it
    // must come first, and "colour after JEITA" relies on the row before it.
    const struct {
        const char* name;
        bool click;  // else as the window came up
        MainTab tab;
        bool shown;
    } cases[] = {
        {"as loaded", false, Chroma::MainTabColor, true},
        {"JEITA", true, Chroma::MainTabJEITA, false},
        {"colour after JEITA", true, Chroma::MainTabColor, true},
        {"FMA", true, Chroma::MainTabFMA, false},
        {"waveform", true, Chroma::MainTabWaveform, false},
        {"VRR", true, Chroma::MainTabVRR, false},
        {"colour", true, Chroma::MainTabColor, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.click)
            ClickTab(Button(c.tab));
        // Lays the row out again for the current visibility, so the positions below aren't left
        // over from an earlier layout.
        m_window->controlPanelOuter->Layout();
        wxControlButton* gamma = m_window->gammaButton;
        wxControlButton* volume = m_window->colorVolumeButton;
        EXPECT_EQ(gamma->IsShown(), c.shown);
        EXPECT_EQ(volume->IsShown(), c.shown);
        // Positions are relative to the parent. With gamma at (10, 5) and 90 wide, volume must be
        // at (103, 5): same height, 3 pixels of gap. This is checked on the tabs that hide the
        // buttons as well.
        EXPECT_EQ(volume->GetPosition(), gamma->GetPosition() + wxPoint(gamma->GetSize().x + 3, 0));
    }
}

// The last argument turns each name into the test's suffix. gtest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Instruments, ColourVolumeButton,
    testing::Values(InstrumentCase{"Mx7ProbeType", [] { return mxsim::Instrument::ProbeType(810, "20000002"); }},
                    InstrumentCase{
                        "Mx7Body",
                        [] { return mxsim::Instrument::Body("10000001", {mxsim::Probe::Make(1, 810, "11111111")}); }},
                    InstrumentCase{"Mx9A", [] { return mxsim::Instrument::Mx9A("90000009"); }}),
    [](const testing::TestParamInfo<InstrumentCase>& info) { return std::string(info.param.name); });

TEST_F(Mx7Tabs, TheFlickerTabShowsTheVesaTitleAndStatusUnderTheVesaStandard)
{
    Settings::FlickerStandards = "VESA";
    ClickTab(m_window->jeitaTabButton);
    EXPECT_EQ(m_window->GetSelectedTabString(), wxGetTranslation("MSG_TITLE_MEASUREMENT_VESA"));
    EXPECT_EQ(m_window->statusPanel->GetState().status, wxGetTranslation("STATUS_LABEL_VESA"));
    // No click follows this change, so the title has to be worked out from the setting at each
    // call. The status text was set by the click above.
    Settings::FlickerStandards = "JEITA";
    EXPECT_EQ(m_window->GetSelectedTabString(), wxGetTranslation("MSG_TITLE_MEASUREMENT_JEITA"));
}

// ---- Shutter ----------------------------------------------------------------------

TEST_F(Mx9Tabs, TheShutterOpensForFlickerAndClosesAgainOnTheColourTab)
{
    m_window->conditions()._circuit = 1;
    // The colour tab had the shutter closed.
    Settings::IsShutterClose = true;
    // With 1 here the colour tab closes the shutter again on return; the DMT,1,0 expected at the
    // end depends on it.
    m_window->conditions().ColorShutterMode = 1;
    ClickTab(m_window->jeitaTabButton);
    // A last field of 1 opens the shutter and 0 closes it. IsShutterClose must change along with
    // the command, since the next switch decides from it whether to send one.
    EXPECT_EQ(CommandsStartingWith("DMT"), Strings{"DMT,1,1"}) << m_sim->Log().Dump();
    EXPECT_FALSE(Settings::IsShutterClose);

    ClearLog();
    ClickTab(m_window->fmaTabButton);
    EXPECT_TRUE(CommandsStartingWith("DMT").empty()) << "already open";

    ClearLog();
    ClickTab(m_window->colorTabButton);
    EXPECT_EQ(CommandsStartingWith("DMT"), Strings{"DMT,1,0"}) << m_sim->Log().Dump();
    EXPECT_TRUE(Settings::IsShutterClose);
}

TEST_F(Mx9Tabs, OnTheXyzCircuitTheShutterStaysAndTheColourTabRemembersIt)
{
    m_window->conditions()._circuit = 0;
    Settings::IsShutterClose = true;
    // Starts at 0 although the shutter is closed, so the 1 found after the return to the colour
    // tab must have been taken from the shutter's state.
    m_window->conditions().ColorShutterMode = 0;
    ClickTab(m_window->jeitaTabButton);
    EXPECT_TRUE(Settings::IsShutterClose);
    ClickTab(m_window->colorTabButton);
    EXPECT_EQ(m_window->conditions().ColorShutterMode, 1);
    // The log isn't cleared between the clicks, so this covers both switches.
    EXPECT_TRUE(CommandsStartingWith("DMT").empty()) << m_sim->Log().Dump();
}

TEST_F(Mx7Tabs, AnMx7IsSentNoShutterCommand)
{
    m_window->conditions()._circuit = 1;
    Settings::IsShutterClose = true;
    m_window->conditions().ColorShutterMode = 1;
    ClickTab(m_window->jeitaTabButton);
    // The flag follows the tab on an MX-7 too, although no command goes out. A false flag is thus
    // no proof that a DMT was sent.
    EXPECT_FALSE(Settings::IsShutterClose);
    ClickTab(m_window->colorTabButton);
    EXPECT_TRUE(CommandsStartingWith("DMT").empty()) << m_sim->Log().Dump();
}

// ---- Refused clicks ---------------------------------------------------------------

TEST_F(Mx9Tabs, AClickOnAnotherTabDuringASwitchPopsBack)
{
    m_window->conditions()._circuit = 1;
    Settings::IsShutterClose = true;
    // The shutter task takes long enough for the click to arrive meanwhile.
    m_sim->InjectFor("DMT", mxsim::Fault::Delay(600));
    bool pressedWhileSwitching = false;
    bool guardSeen = false;
    // The timer needs a running event loop. It is declared before the JEITA click and in the same
    // scope, so it is still alive when it fires during the switch: at 200 ms, well inside the 600
    // ms delay of the shutter command.
    RunInMainLoop([&] {
        ZeroCalKit::After click(200, [&] {
            guardSeen = m_window->_tabSwitchProcessing;
            ClickTab(m_window->fmaTabButton);
            // Read straight after the refused click, since the button must already have popped up
            // then and not only once the switch ends.
            pressedWhileSwitching = m_window->fmaTabButton->isPressed();
            // The tab being switched to, clicked again: nothing happens.
            ClickTab(m_window->jeitaTabButton);
        });
        ClickTab(m_window->jeitaTabButton);
    });
    // Guards the test's own timing: if the switch were over before the timer fired, the other
    // checks would say nothing about refusal.
    EXPECT_TRUE(guardSeen) << "the click did not come during the switch";
    EXPECT_FALSE(pressedWhileSwitching);
    EXPECT_FALSE(m_window->fmaTabButton->isPressed());
    EXPECT_FALSE(m_window->fmaTabButton->isSelected());
    EXPECT_TRUE(m_window->jeitaTabButton->isSelected());
    EXPECT_EQ(m_window->GetSelectedTab(), Chroma::MainTabJEITA);
    // A single shutter command shows that neither extra click started a switch of its own.
    EXPECT_EQ(CommandsStartingWith("DMT"), Strings{"DMT,1,1"});
}

TEST_F(Mx7Tabs, AClickDuringAContinuousRunChangesNothing)
{
    // The flag alone stands in for a continuous run; no measurement is started.
    m_window->session().ContinueFlg = true;
    ClickTab(m_window->fmaTabButton);
    EXPECT_EQ(m_window->GetSelectedTab(), Chroma::MainTabColor);
    EXPECT_TRUE(m_window->colorTabButton->isSelected());
    EXPECT_FALSE(m_window->_tabSwitchProcessing);
    EXPECT_TRUE(DisplayCommands().empty()) << m_sim->Log().Dump();

    // The same click now works, so the flag was what refused it.
    m_window->session().ContinueFlg = false;
    ClickTab(m_window->fmaTabButton);
    EXPECT_EQ(m_window->GetSelectedTab(), Chroma::MainTabFMA);
}

TEST_F(Mx7Tabs, OnlyTheFiveTabIdsSwitch)
{
    // The handler is called directly with the id of a control that is no tab. It must leave the
    // selection alone and send nothing to the instrument.
    wxMouseEvent other(wxEVT_LEFT_DOWN);
    other.SetId(FormMain::ID_MEASURE_BUTTON);
    m_window->OnSwitchTab(other);
    EXPECT_EQ(m_window->GetSelectedTab(), Chroma::MainTabColor);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Mx7Tabs, DisablingTheFlickerAndWaveformTabsFallsBackToTheColourTab)
{
    ClickTab(m_window->fmaTabButton);
    // Disabling the tab in use must not leave it selected, so the window moves to the colour tab
    // by itself.
    m_window->EnableFlickerTab(false);
    EXPECT_EQ(m_window->GetSelectedTab(), Chroma::MainTabColor);
    EXPECT_TRUE(m_window->colorTabButton->isSelected());
    m_window->EnableFlickerTab(true);

    ClickTab(m_window->waveformTabButton);
    m_window->EnableWaveformTab(false);
    EXPECT_EQ(m_window->GetSelectedTab(), Chroma::MainTabColor);
    m_window->EnableWaveformTab(true);
}

// ---- First visits -----------------------------------------------------------------

TEST_F(Mx7Tabs, TheFirstVisitOfTheWaveformTabRebuildsItsDrawSelectionOnce)
{
    // The older layout's draw boxes: the first visit takes their state.
    m_window->waveformTab().originalDataCheck->SetValue(false);
    // Filled with the opposite of the unticked draw box, so a rebuild shows up as element 1
    // turning false.
    m_window->waveformTab().waveformShowUnweighted.assign(5, true);
    EXPECT_FALSE(m_window->waveformTabVisited);
    ClickTab(m_window->waveformTabButton);
    EXPECT_TRUE(m_window->waveformTabVisited);
    EXPECT_FALSE(m_window->waveformTab().waveformShowUnweighted[1]);

    // Later visits leave it.
    m_window->waveformTab().waveformShowUnweighted.assign(5, true);
    // The box is still unticked, so a second rebuild would turn element 1 false again; it must
    // stay true.
    ClickTab(m_window->colorTabButton);
    ClickTab(m_window->waveformTabButton);
    EXPECT_TRUE(m_window->waveformTab().waveformShowUnweighted[1]);
    EXPECT_FALSE(m_window->isSwitchingToWaveformTab);
}

TEST_F(Mx7Tabs, TheFirstVisitOfTheJeitaTabIsRecorded)
{
    EXPECT_FALSE(m_window->jeitaTabVisited);
    // Another tab first, to show that the flag is set by the JEITA tab and not by just any switch.
    ClickTab(m_window->fmaTabButton);
    EXPECT_FALSE(m_window->jeitaTabVisited);
    ClickTab(m_window->jeitaTabButton);
    EXPECT_TRUE(m_window->jeitaTabVisited);
}

// ---- Weighting-factor file ----------------------------------------------------------

class Mx7WeightingFile : public Mx7Tabs {
protected:
    // Puts the settings in the state of a start with a file still to load: wanted, not yet done,
    // and with a path. Call it before the first click, as the switch acts on these values. With
    // damaged set, the file written is one that can't be loaded.
    void Pending(bool damaged)
    {
        Settings::IsWeightingFactorStartup = true;
        Settings::IsWeightingFactorStartupDone = false;
        Settings::IsWeightingFactorPath = TabsKit::WriteWeightingFile("weights.txt", damaged);
    }
    // Asks the instrument wrapper, not the window, which profile is in use. custom starts as
    // false, so a failed query gives false and is reported by the EXPECT.
    bool UserProfileInUse()
    {
        bool custom = false;
        EXPECT_EQ(m_wrapper->IsFSFCustom(&custom), 0);
        return custom;
    }
};

TEST_F(Mx7WeightingFile, APendingFileLoadsOnTheFirstTabThatUsesIt)
{
    Pending(false);
    // Given no answers, it only records; the check on shown then proves that a good file loads
    // without any message box.
    TestSupport::AnsweredBoxes none;
    RunInMainLoop([&] {
        // The FMA tab does not use it.
        ClickTab(m_window->fmaTabButton);
        EXPECT_FALSE(Settings::IsWeightingFactorStartupDone);
        ClickTab(m_window->waveformTabButton);
    });
    EXPECT_TRUE(Settings::IsWeightingFactorStartupDone);
    EXPECT_TRUE(UserProfileInUse());
    EXPECT_EQ(m_window->probeSetting.weightingFactor.flag, 1);
    EXPECT_EQ(m_window->probeSetting.weightingFactor.pointCount, 3u);
    // The information window of the load must be gone and no longer count as an open child window.
    EXPECT_EQ(m_window->loadWFInfo, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    EXPECT_TRUE(none.shown.empty());

    // Once: the standard profile chosen since stays.
    ASSERT_EQ(m_wrapper->SetOriginalFSF(), 0);
    // A second load would bring the user profile back, so the false below shows that the done flag
    // holds across later switches.
    RunInMainLoop([&] {
        ClickTab(m_window->colorTabButton);
        ClickTab(m_window->jeitaTabButton);
    });
    EXPECT_FALSE(UserProfileInUse());
}

TEST_F(Mx7WeightingFile, ADamagedFileIsReportedAndTheDefaultStored)
{
    Pending(true);
    // Stores "USER" first, so the "DEFAULT" read at the end must have been written by the failed
    // load.
    SettingsWindowConfig before = AppConfig::GetSettingsWindowConfig();
    before.SetWeightingFactorSetting("USER");
    AppConfig::SetSettingsWindowConfig(before);
    // Answers the one expected box with 4; without an answer the modal box would hold up the
    // switch.
    TestSupport::AnsweredBoxes boxes({4});
    RunInMainLoop([&] { ClickTab(m_window->vrrTabButton); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_SETTINGS_LOADING_WF_FAIL"));
    EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_APP"));
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorSetting(), "DEFAULT");
    // A failed load counts as done too, so the file isn't tried and reported again on the next
    // tab.
    EXPECT_TRUE(Settings::IsWeightingFactorStartupDone);
    EXPECT_FALSE(UserProfileInUse());
    EXPECT_FALSE(m_window->IsChildWindowOpen());
}

TEST_F(Mx7WeightingFile, NoLoadWhileTheInstrumentIsRemoved)
{
    Pending(false);
    m_window->isDeviceRemoved = true;
    TestSupport::AnsweredBoxes none;
    ClickTab(m_window->jeitaTabButton);
    // The load is put off, not dropped: the done flag stays false, so the file is still pending.
    EXPECT_FALSE(Settings::IsWeightingFactorStartupDone);
    EXPECT_FALSE(UserProfileInUse());
    // Put back before the fixture takes the window down.
    m_window->isDeviceRemoved = false;
}

}  // namespace
