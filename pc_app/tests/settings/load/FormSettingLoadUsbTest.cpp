// Loading the instrument's settings into the settings window through the
// real SDK and simulated instruments on emulated USB: the Mode page after a
// load per sync mode and instrument, the channel items and the
// multi-channel selection, the reference colour read with "TDR" against the
// SDK's own channel record, a load that fails, and the screenshot of a
// loaded MX-9A.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <wx/filename.h>
#include <wx/sizer.h>
#include "../../widgets/runner/MainLoopKit.h"
#include "../devices/DevicesKit.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "mxsim/memory.h"
#include "settings/ModePage.h"
#include "settings/WeightingPage.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxOpenFileButton.h"
#include "widgets/wxSubTabButton.h"

namespace {

using Chroma::FormSetting;
using Chroma::ModePage;
using DevicesKit::SettingsDevices;
using SelectionBench::BodyWith;

// Drives the real settings window from simulated bodies and compares what its pages show with what
// the bodies hold. The tests plug a body, write state into it through m_rec or straight into the
// simulator, open a window, load, and then read the controls back. The base fixture holds the
// recorder, the window and the device ids, and this one adds the Mode page's controls, which
// belong to one window and go stale with it. A second fixture further down adds temporary profile
// files and clicks on the load button, with file choosers and message boxes answered by scoped
// objects that must be alive while the load runs. A window has to be destroyed before the
// connection it uses is closed.
class SettingsLoad : public SettingsDevices {
protected:
    // The flag is static and outlives the window, so it is put back here. Otherwise the next test
    // would start with whatever this one's Mode page left in it.
    void TearDown() override
    {
        ModePage::_isCurEXTVoltSelInit = false;
        SettingsDevices::TearDown();
    }
    // Runs the base fixture's open and load, then fetches the controls again, because each new
    // window brings its own. The window is used even when the load fails, so the base must return
    // one in that case too.
    FormSetting* OpenAndLoad(const std::string& serial, int probeNo, bool* loaded = nullptr)
    {
        FormSetting* w = SettingsDevices::OpenAndLoad(serial, probeNo, loaded);
        c = w->GetModePage().GetModeControls();
        return w;
    }
    static wxString Chosen(const wxChoice* choice)
    {
        const int index = choice->GetSelection();
        return index == wxNOT_FOUND ? wxString("<none>") : choice->GetString(static_cast<unsigned>(index));
    }
    // Empty until OpenAndLoad fills it, and valid while that window lives. A test that builds its
    // window by hand must not use it.
    ModePage::ModeControls c{};
};

TEST_F(SettingsLoad, TheModePageShowsWhatTheInstrumentHolds)
{
    // One round: what is written to the instrument, and what the page must then show.
    struct Case {
        const char* what;
        int mode;
        double value;
        int averaging;
        int times;
        // Pointers to members, not to controls: the table is built before a window exists, and
        // every round opens a new one. Each is applied to the current c at the time of the check.
        wxCustomRadioButton* ModePage::ModeControls::*sync;
        wxCustomRadioButton* ModePage::ModeControls::*average;
        // Expected enabled state of syncInt, syncMan and aveSlow, in that order.
        bool intField, manField, averagingRadios;
        // A null text means the field's content is not compared in that round.
        const char* intText;
        const char* manText;
    };
    // The second row, for example, becomes setSyncMode(5, 16.7), setAveragingMode(0) and
    // setAveragingTimes(3). The page must then have the manual and slow radios set, syncMan
    // enabled with "16.7", syncInt disabled and "3" as the averaging count.
    const std::vector<Case> cases = {
        {"INT 59.94 Hz, FAST with 7", 4, 59.94, 1, 7, &ModePage::ModeControls::intSync,
         &ModePage::ModeControls::aveFast, true, false, true, "59.94", nullptr},
        {"MANUAL 16.7 ms, SLOW", 5, 16.7, 0, 3, &ModePage::ModeControls::manual, &ModePage::ModeControls::aveSlow,
         false, true, false, nullptr, "16.7"},
        {"UNIV, AUTO", 3, 0.0, 3, 1, &ModePage::ModeControls::univ, &ModePage::ModeControls::aveAuto, false, false,
         true, nullptr, nullptr},
        {"PAL, LTD_AUTO", 1, 0.0, 2, 20, &ModePage::ModeControls::pal, &ModePage::ModeControls::aveLtdAuto, false,
         false, true, nullptr, nullptr},
    };
    // One body serves all the rounds, so its settings carry over from round to round. That is why
    // every round writes sync mode, averaging mode and averaging times afresh.
    Plug(BodyWith("10000001", {1}));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The first round may have no window yet. Later ones drop the previous window before the
        // connection is closed under it.
        if (m_settings != nullptr)
            m_settings->Destroy();
        // Destroy leaves the pointer dangling, and both the next round and the fixture still look
        // at it.
        m_settings = nullptr;
        m_rec->Close(false, false, true);
        Search();
        ASSERT_EQ(m_rec->Open(DeviceIdIn("10000001"), 1), 0);
        ASSERT_EQ(m_rec->setSyncMode(k.mode, k.value), 0);
        ASSERT_EQ(m_rec->setAveragingMode(k.averaging), 0);
        ASSERT_EQ(m_rec->setAveragingTimes(k.times), 0);
        // The connection used for writing is closed again, so the load starts from a closed
        // recorder as it does in the other tests.
        m_rec->Close(false, false, true);
        FormSetting* w = OpenAndLoad("10000001", 1);
        // The expression reads as c.*(k.sync): the member named by the row, taken from the
        // controls OpenAndLoad has just fetched.
        EXPECT_TRUE((c.*k.sync)->GetValue());
        EXPECT_TRUE((c.*k.average)->GetValue());
        EXPECT_EQ(w->loadedSyncMode, k.mode);
        EXPECT_EQ(c.aveTimes->GetValue(), wxString::Format("%d", k.times));
        EXPECT_EQ(c.syncInt->IsEnabled(), k.intField);
        EXPECT_EQ(c.syncMan->IsEnabled(), k.manField);
        EXPECT_EQ(c.aveSlow->IsEnabled(), k.averagingRadios);
        if (k.intText != nullptr) {
            EXPECT_EQ(c.syncInt->GetValue(), k.intText);
        }
        if (k.manText != nullptr) {
            EXPECT_EQ(c.syncMan->GetValue(), k.manText);
        }
        EXPECT_FALSE(w->GetApplyButton()->IsEnabled()) << "nothing changed yet, the fields' writes included";
        EXPECT_EQ(c.memChannel->GetCount(), 100u);
    }
}

TEST_F(SettingsLoad, ChannelItemsAndTheMultiChannelSelection)
{
    // Multi-channel firmware: a probe-type MX-7 of version 1.75.
    SelectionBench::Instrument& body = Plug(mxsim::Instrument::ProbeType(810, "10000001"));
    body.sim->Update([](mxsim::Instrument& in) {
        mxsim::Probe& p = *in.FindProbe(1);
        // Read, change, write back: the channel's other fields keep the simulator's values.
        mxsim::MemoryChannel ch = mxsim::ReadMemoryChannel(in, p, 5);
        ch.id = "PANEL-A";
        ch.colours[0] = {0.3127, 0.329, 160.0};
        mxsim::WriteMemoryChannel(p, 5, ch);
        // Channels 3 and 40 get the same comment and 41 gets one of its own. The channel ID list
        // must offer the shared one once and leave out the single one.
        for (int n : {3, 40, 41}) {
            mxsim::MemoryChannel commented = mxsim::ReadMemoryChannel(in, p, n);
            commented.comment = n == 41 ? "lonely" : "shared";
            mxsim::WriteMemoryChannel(p, n, commented);
        }
        mxsim::MultiChannelState multi = mxsim::ReadMultiChannel(in);
        // This is what the checked autoCh box below answers to.
        multi.calMode = 1;
        multi.colour = 1;  // red in the instrument's order
        // One character per memory channel, '1' meaning selected. Setting 10 to 19 gives the
        // unbroken run that the list shows as "<CH10>-<CH19>".
        multi.flags = std::string(100, '0');
        for (int n = 10; n <= 19; ++n)
            multi.flags[static_cast<size_t>(n)] = '1';
        mxsim::WriteMultiChannel(in, multi);
        return 0;
    });
    FormSetting* w = OpenAndLoad("10000001", -1);
    ASSERT_EQ(c.memChannel->GetCount(), 100u);
    EXPECT_EQ(c.memChannel->GetString(5), "CH05 PANEL-A");
    EXPECT_EQ(c.memChannel->GetString(7), "CH07 <CH07>");
    // Copied out of the control so that std::count can tell an entry listed once from one listed
    // twice.
    std::vector<wxString> items;
    for (unsigned i = 0; i < c.chId->GetCount(); ++i)
        items.push_back(c.chId->GetString(i));
    EXPECT_EQ(std::count(items.begin(), items.end(), wxString("shared")), 1) << "carried by channels 3 and 40";
    EXPECT_EQ(std::count(items.begin(), items.end(), wxString("lonely")), 0) << "one channel only";
    EXPECT_EQ(Chosen(c.chId), "<CH10>-<CH19>");
    EXPECT_TRUE(c.autoCh->GetValue());
    EXPECT_TRUE(c.chId->IsEnabled());
    EXPECT_EQ(c.refColor->GetCount(), 4u);
    // The page remembers the selection it loaded, and it must be the one now showing.
    EXPECT_EQ(w->GetModePage().loadedChIdSelection, c.chId->GetSelection());
    EXPECT_TRUE(w->GetOkButton()->IsEnabled());
    EXPECT_EQ(Chosen(c.refColor), SelectionBench::Text("SETTINGS_RED_COLOR_TEXT"));

    // White, and no channel flagged: a blank selected item.
    body.sim->Update([](mxsim::Instrument& in) {
        mxsim::MultiChannelState multi = mxsim::ReadMultiChannel(in);
        // calMode is left at 1, so automatic channels stay on. Together with the empty flags this
        // is what disables the OK button below.
        multi.colour = 0;
        multi.flags = std::string(100, '0');
        mxsim::WriteMultiChannel(in, multi);
        return 0;
    });
    // Loads again into the same window, so c stays valid. The lambda writes to a local variable,
    // and the check after it relies on RunInMainLoop having finished the call.
    bool loaded = false;
    RunnerKit::RunInMainLoop([&] { loaded = w->OnLoadSetting(); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Chosen(c.refColor), SelectionBench::Text("SETTINGS_WHITE_COLOR_TEXT"));
    EXPECT_EQ(Chosen(c.chId), "");
    EXPECT_EQ(w->GetModePage().chIdBlankIndex, c.chId->GetSelection());
    EXPECT_FALSE(w->GetOkButton()->IsEnabled()) << "automatic channels on a blank ID";
}

TEST_F(SettingsLoad, TheReferenceColourReadWithTdrIsTheSdksOwnRecord)
{
    // One instrument model, with the command text it must receive when channel 5 is chosen.
    struct Family {
        const char* what;
        mxsim::Instrument model;
        std::string serial;
        int probe;
        const char* command;
    };
    // Both commands name channel 5, but the second field is 1 for the MX-7 and 2 for the MX-9A.
    // That difference is why the test runs on both.
    const std::vector<Family> families = {{"MX-7", BodyWith("10000001", {1}), "10000001", 1, "TDR, 5,1,0"},
                                          {"MX-9A", mxsim::Instrument::Mx9A("20000002"), "20000002", 1, "TDR, 5,2,0"}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.what);
        SelectionBench::Instrument& in = Plug(f.model);
        in.sim->Update([](mxsim::Instrument& state) {
            // Takes the model's first output probe instead of a fixed number. Each model must
            // therefore list at least one output probe that FindProbe knows.
            mxsim::Probe& p = *state.FindProbe(state.outputProbes.front());
            mxsim::MemoryChannel ch = mxsim::ReadMemoryChannel(state, p, 5);
            // The two entries differ in every value, so reading the wrong one shows at once: a
            // luminance of 40.25 instead of 160.5.
            ch.colours[0] = {0.3127, 0.329, 160.5};
            ch.colours[1] = {0.64, 0.33, 40.25};  // entry 2: what a wrong count would read
            mxsim::WriteMemoryChannel(p, 5, ch);
            return 0;
        });
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        m_rec->Close(false, false, true);
        FormSetting* w = OpenAndLoad(f.serial, f.probe);
        // The SDK's own record of channel 5, read over the connection the load left open. The
        // page's fields are compared with it below.
        MX_SDK::ProbeData record;
        ASSERT_EQ(m_rec->GetProbeSetting(record, 5, -1), 0);
        // In wxWidgets SetSelection sends no event, so the choice event is built and sent by hand.
        // Without it the page would not react to the new channel.
        RunnerKit::RunInMainLoop([&] {
            c.memChannel->SetSelection(5);
            wxCommandEvent event(wxEVT_CHOICE, c.memChannel->GetId());
            event.SetEventObject(c.memChannel);
            c.memChannel->GetEventHandler()->ProcessEvent(event);
        });
        const std::vector<std::string> commands = in.Commands();
        EXPECT_NE(std::find(commands.begin(), commands.end(), f.command), commands.end());
        EXPECT_EQ(c.refX->GetValue(), Chroma::Formatter::FormatByMaxNum(record.getRefCol_X(), 6));
        EXPECT_EQ(c.refY->GetValue(), Chroma::Formatter::FormatByMaxNum(record.getRefCol_Y(), 6));
        EXPECT_EQ(c.refLv->GetValue(), Chroma::Formatter::FormatByMaxNum(record.getRefCol_Lv(), 6));
        // Ties the result to the value put into the simulator. The three comparisons above would
        // also pass if the page and the record shared the same wrong number.
        EXPECT_EQ(c.refLv->GetValue(), Chroma::Formatter::FormatByMaxNum(160.5, 6));
        // Wrapped in std::string so that the texts are compared, not the pointers.
        if (std::string(f.what) == "MX-9A") {
            w->Move(wxPoint(0, 0));
            w->Show();
            // The window has to be on the screen before it can be captured, and Show alone does
            // not promise that.
            ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
            w->Update();
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_mode_loaded_mx9a"));
        }
    }
}

TEST_F(SettingsLoad, ARefusedReadFailsTheLoad)
{
    SelectionBench::Instrument& body = Plug(BodyWith("10000001", {1}));
    mxsim::Fault refused;
    refused.errorCode = 10;
    body.sim->InjectFor("MCH", refused, -1);
    // Starts as true, so the test passes when the load itself reports false and not when the
    // variable is left untouched.
    bool loaded = true;
    OpenAndLoad("10000001", 1, &loaded);
    EXPECT_FALSE(loaded);
}

TEST_F(SettingsLoad, ExtWithoutASyncSignalStillLoadsAnotherRefusedSyncReadFailsIt)
{
    SelectionBench::Instrument& body = Plug(BodyWith("10000001", {1}));
    struct Case {
        const char* what;
        int code;
        bool loads;
    };
    // Error 20 on the EXT frequency read is tolerated and the load goes through. Error 10 on the
    // same read makes it fail.
    for (const Case& k : {Case{"ER20: no sync signal", 20, true}, Case{"ER10", 10, false}}) {
        SCOPED_TRACE(k.what);
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        m_rec->Close(false, false, true);
        // The faults injected in the round before are dropped first, so that opening the body and
        // setting its mode below are not refused.
        body.sim->ClearFaults();
        Search();
        ASSERT_EQ(m_rec->Open(DeviceIdIn("10000001"), 1), 0);
        // Mode 2 is EXT: the ext radio and loadedSyncMode are checked against it below.
        ASSERT_EQ(m_rec->setSyncMode(2, 0.0), 0);
        m_rec->Close(false, false, true);
        // The measured EXT frequency is a status item.
        mxsim::Fault refused;
        refused.errorCode = k.code;
        // The same refusal is set for three forms of the status read, so it takes effect whichever
        // of them is sent.
        for (const char* read : {"STR,16", "STR,1,16", "STR,0,16"})
            body.sim->InjectFor(read, refused, -1);
        // Starts as the opposite of the expected result, so a load that leaves it unset fails the
        // test in both rounds.
        bool loaded = !k.loads;
        FormSetting* w = OpenAndLoad("10000001", 1, &loaded);
        EXPECT_EQ(loaded, k.loads);
        // After a failed load the page's content is not checked, since nothing is promised about
        // it.
        if (k.loads) {
            EXPECT_TRUE(c.ext->GetValue());
            EXPECT_EQ(w->loadedSyncMode, 2);
        }
    }
}

TEST_F(SettingsLoad, ABoxTypeBodyWithoutProbeLoads)
{
    // The empty list gives a body with no probe connected.
    Plug(BodyWith("10000001", {}));
    FormSetting* w = OpenAndLoad("10000001", -1);
    EXPECT_TRUE(Settings::IsBoxTypeDeviceWithoutProbeConnected);
    // The body's own sync mode, without a probe's channels or profiles.
    int mode = -1;
    double value = 0.0;
    // Asks the body for its mode rather than expecting a fixed one, so the test does not depend on
    // the simulator's default.
    ASSERT_EQ(m_rec->getSyncMode(mode, value), 0);
    EXPECT_EQ(w->loadedSyncMode, mode);
    // Ordered by sync mode number, from 0 for ntsc to 5 for manual, so that the mode can serve as
    // the index. Reordering the entries would check the wrong radio.
    wxCustomRadioButton* const radios[] = {c.ntsc, c.pal, c.ext, c.univ, c.intSync, c.manual};
    // Keeps the index within the six radios: a mode outside the range ends the test here.
    ASSERT_TRUE(mode >= 0 && mode < 6);
    EXPECT_TRUE(radios[mode]->GetValue());
    EXPECT_FALSE(c.memChannel->IsEnabled());
    // Weighting profiles need a probe, so their tab is closed while OK stays available.
    EXPECT_FALSE(w->GetSubTabButton(FormSetting::kWfSubTabId)->IsEnabled());
    EXPECT_TRUE(w->GetOkButton()->IsEnabled());
    EXPECT_FALSE(w->GetApplyButton()->IsEnabled()) << "nothing changed yet";
}

// Weighting-factor files in the form the SDK's own writer gives them: the
// attributes, then one line per point of frequency, gain and phase.
class WeightingFiles {
public:
    // CreateTempFileName creates a file to reserve the unique name. It has to be removed before a
    // folder can take that name.
    WeightingFiles() : m_folder(wxFileName::CreateTempFileName("vistrel-wf"))
    {
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder);
    }
    ~WeightingFiles() { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }
    // Writes the text under the given name and returns the full path. An existing file is
    // replaced, which the tests use to turn a good file into a broken one. The stream is a
    // temporary, so the file is flushed and closed before the path is returned.
    wxString Write(const char* name, const std::string& text) const
    {
        const wxString path = m_folder + "/" + name;
        std::ofstream(path.ToStdString()) << text;
        return path;
    }
    wxString Folder() const { return m_folder; }

private:
    wxString m_folder;
};

// 200 points from 1 to 200 Hz: a low-pass gain and a falling phase.
std::string UserProfile()
{
    // Start, end, step and number of points, tab-separated. The count must agree with the 200
    // lines the loop adds.
    std::string text = "1\t200\t1\t200\n";
    for (int f = 1; f <= 200; ++f) {
        // The gain is 1 / (1 + (f / 60)²). At 60 Hz the ratio is 1, so the gain is 0.5 and the
        // phase -0.8 * 60 = -48.
        const double ratio = f / 60.0;
        text += std::to_string(f) + "\t" + std::to_string(1.0 / (1.0 + ratio * ratio)) + "\t" +
                std::to_string(-0.8 * f) + "\n";
    }
    return text;
}

// Adds to the loading fixture a folder of profile files, the click that loads one, and the shared
// checks for a refused load.
class WeightingPage : public SettingsLoad {
protected:
    // A click on the load button inside the main loop.
    void Load(FormSetting* w)
    {
        RunnerKit::RunInMainLoop([w] {
            wxOpenFileButton* button = w->GetWeightingPage().GetWfLoadButton();
            // Set by hand because no press comes before the release event sent below. The event
            // carries the button as its object and id, as a real one would.
            button->SetPressed(true);
            wxMouseEvent up(wxEVT_LEFT_UP);
            up.SetEventObject(button);
            up.SetId(button->GetId());
            button->GetEventHandler()->ProcessEvent(up);
        });
    }
    // A user file the SDK takes, loaded; Apply then greyed as after an
    // apply. Its path.
    wxString LoadAGoodFile(FormSetting* w)
    {
        // Takes the place of the click on the user radio that the first test below makes.
        w->GetWeightingPage().ToggleJEITADisplay(true);
        const wxString good = m_files.Write("user.txt", UserProfile());
        // Answers the file chooser with the good path. It ends with this function, so the answers
        // a caller sets up afterwards are the ones in force for its own load.
        TestSupport::AnsweredFiles files({good});
        Load(w);
        EXPECT_TRUE(w->GetWeightingPage().wfFileLoaded);
        // A successful load enables Apply. Greying it here lets ExpectRefused see whether a
        // refused load would switch it on.
        w->GetApplyButton()->SetEnabled(false);
        return good;
    }
    // A refused load: its message, attempted but not loaded, Apply and the
    // good file's curves as they were.
    static void ExpectRefused(FormSetting* w, const TestSupport::AnsweredBoxes& boxes, const wxString& good)
    {
        // Guards the index on the next line. A failure here leaves this helper but not the test
        // that called it.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, SelectionBench::Text("MSG_SETTINGS_JEITA_ERR_SDK_SET_FLICKER_DATA"));
        EXPECT_TRUE(w->GetWeightingPage().wfFileSelected) << "attempted";
        // The good file had set this to true, so a refused load must take it back even though that
        // file's curves remain.
        EXPECT_FALSE(w->GetWeightingPage().wfFileLoaded) << "a failed load never counts as loaded";
        EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
        EXPECT_EQ(w->GetWeightingPage().GetLoadedWeightingFactor().filePath, good)
            << "the curves of the good file stay";
    }
    // Lives as long as the fixture object, so the files are still there while TearDown runs.
    WeightingFiles m_files;
};

TEST_F(WeightingPage, AUserFileIsLoadedAndPreviewed)
{
    Plug(BodyWith("10000001", {1}));
    FormSetting* w = OpenAndLoad("10000001", 1);
    EXPECT_TRUE(w->GetWeightingPage().GetWfRadio(false)->GetValue()) << "the instrument's original profile";
    EXPECT_FALSE(w->GetWeightingPage().GetWfLoadButton()->IsEnabled());
    const wxString path = m_files.Write("user.txt", UserProfile());
    RunnerKit::RunInMainLoop([w] {
        wxCustomRadioButton* user = w->GetWeightingPage().GetWfRadio(true);
        // The radio is driven by a press, unlike the load button, which acts on the release.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(user);
        user->GetEventHandler()->ProcessEvent(down);
    });
    EXPECT_TRUE(w->GetWeightingPage().wfUserSelected);
    EXPECT_FALSE(w->GetApplyButton()->IsEnabled()) << "the user radio alone changes nothing";
    ASSERT_TRUE(w->GetWeightingPage().GetWfLoadButton()->IsEnabled());

    // Both objects must exist before Load: one answers the chooser, the other records message
    // boxes, of which there must be none.
    TestSupport::AnsweredFiles files({path});
    TestSupport::AnsweredBoxes boxes;
    Load(w);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(w->GetWeightingPage().wfFileSelected);
    EXPECT_TRUE(w->GetWeightingPage().wfFileLoaded);
    EXPECT_TRUE(w->GetApplyButton()->IsEnabled());
    EXPECT_EQ(w->GetWeightingPage().GetWfPreviewPathText()->GetValue(), path);
    const MX_SDK::WeightingFactorData& loaded = w->GetWeightingPage().GetLoadedWeightingFactor();
    EXPECT_EQ(loaded.pointCount, 200u);
    ASSERT_EQ(loaded.gain.size(), 200u);
    // The points start at 1 Hz in steps of 1, so index 59 is 60 Hz, where the generated gain is 1
    // / (1 + 1) = 0.5. The tolerance matches the six decimals std::to_string writes.
    EXPECT_NEAR(loaded.gain[59], 0.5, 1e-6) << "60 Hz";
    EXPECT_EQ(loaded.filePath, path);
    // The cast picks the overload that takes an item's index; IsShown can also be asked about a
    // window or a sizer.
    EXPECT_TRUE(w->GetWeightingPage().GetWfGraphs(true)->IsShown(static_cast<size_t>(1)));
    EXPECT_TRUE(w->GetWeightingPage().GetWfGraphs(true)->IsShown(static_cast<size_t>(3)));

    // The page as the user sees it.
    RunnerKit::RunInMainLoop([w] {
        wxSubTabButton* tab = w->GetSubTabButton(FormSetting::kWfSubTabId);
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(tab);
        down.SetId(tab->GetId());
        tab->GetEventHandler()->ProcessEvent(down);
    });
    EXPECT_EQ(w->GetShownSubPage(), FormSetting::SubPageWf);
    w->Move(wxPoint(0, 0));
    w->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
    w->Update();
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_weighting_user"));
}

TEST_F(WeightingPage, ARefusedFileIsSaidAndKeepsApplyAsItWas)
{
    Plug(BodyWith("10000001", {1}));
    FormSetting* w = OpenAndLoad("10000001", 1);
    // A good file comes first, so that there are curves and a path for the refused loads to leave
    // alone.
    const wxString good = LoadAGoodFile(w);
    struct Case {
        const char* what;
        std::string text;
    };
    // The truncated file announces three points, 0.01 to 0.03 in steps of 0.01, but holds one. The
    // other two have no usable first line at all.
    for (const Case& k : {Case{"truncated", "0.01\t0.03\t0.01\t3\n0.01\t1.0\t0.0\n"}, Case{"not numbers", "abc\n"},
                          Case{"empty", ""}}) {
        SCOPED_TRACE(k.what);
        TestSupport::AnsweredFiles files({m_files.Write("bad.txt", k.text)});
        // New in every round, so that shown counts the boxes of this load alone.
        TestSupport::AnsweredBoxes boxes({4});
        Load(w);
        ExpectRefused(w, boxes, good);
    }
}

// The real wrapper, refusing on request the two reads that follow a file's
// load (the simulator cannot refuse them: the SDK answers them itself).
class RefusingReadsSdk : public MX_SDK::MXSDK {
public:
    // Returns a nonzero code while the flag is set, and otherwise passes the call on. The
    // qualified name is needed: a plain call would come back to this override.
    int GetFSFCustomAttribs(double* start, double* end, double* step, unsigned* count) override
    {
        return refuseAttribs ? 599 : MX_SDK::MXSDK::GetFSFCustomAttribs(start, end, step, count);
    }
    int GetFSFCustomData(unsigned count, std::vector<double>& gain, std::vector<double>& phase) override
    {
        return refuseData ? 599 : MX_SDK::MXSDK::GetFSFCustomData(count, gain, phase);
    }
    // Atomic, so the test can switch them whatever thread the reads run on. Both start off, which
    // lets the first good file load.
    std::atomic<bool> refuseAttribs{false}, refuseData{false};
};

TEST_F(WeightingPage, TheReadsAfterTheLoadFailingInTurnAreSaidAndKeepTheCurves)
{
    Plug(BodyWith("10000001", {1}));
    Search();
    // OpenAndLoad takes no wrapper, so this test does the steps itself: open the device, mark it
    // connected, fill in the ids and build the window on this object.
    RefusingReadsSdk sdk;
    ASSERT_EQ(sdk.Open(DeviceIdIn("10000001"), 1), 0);
    Settings::IsUIStatusConnected = true;
    m_deviceId = DeviceIdIn("10000001");
    m_probeNo = 1;
    // Kept in the fixture's member so that the window can still be reached if an assertion ends
    // the test early.
    m_settings = new FormSetting(&sdk, m_window, m_devices, m_probes, m_deviceId, m_probeNo, m_probeSerial,
                                 Chroma::SettingsMode_Settings);
    FormSetting* w = m_settings;
    bool loaded = false;
    RunnerKit::RunInMainLoop([&] { loaded = w->OnLoadSetting(); });
    ASSERT_TRUE(loaded);
    const wxString good = LoadAGoodFile(w);
    struct Case {
        const char* what;
        // Names the flag to raise, so that one loop covers both reads.
        std::atomic<bool> RefusingReadsSdk::*refused;
    };
    for (const Case& k : {Case{"the profile's attributes", &RefusingReadsSdk::refuseAttribs},
                          Case{"the profile's points", &RefusingReadsSdk::refuseData}}) {
        SCOPED_TRACE(k.what);
        sdk.*k.refused = true;
        // The file itself is valid, so the failure comes from the refused read. Its name differs
        // from the good file's, which lets the path check tell whose curves are kept.
        TestSupport::AnsweredFiles files({m_files.Write("other.txt", UserProfile())});
        TestSupport::AnsweredBoxes boxes({4});
        Load(w);
        // Cleared before the next round, so that each round refuses one read and the message can
        // be put down to it.
        sdk.*k.refused = false;
        ExpectRefused(w, boxes, good);
        EXPECT_TRUE(w->GetWeightingPage().GetWfGraphs(true)->IsShown(static_cast<size_t>(1)));
    }
    // The window goes before the wrapper it uses.
    m_settings->Destroy();
    // Cleared so that the fixture's clean-up does not use a window already given up.
    m_settings = nullptr;
    // wxWidgets deletes a destroyed top-level window later, from the event loop. Running the
    // pending events here makes that happen before sdk is closed and goes out of scope.
    TestSupport::ProcessPendingEvents();
    sdk.Close(false, true, false);
}

TEST_F(WeightingPage, TheStartUpLoadRunsOnceWhenThePageIsFirstShown)
{
    Plug(BodyWith("10000001", {1}));
    FormSetting* w = OpenAndLoad("10000001", 1);
    const wxString path = m_files.Write("user.txt", UserProfile());
    // These settings are static and must be in place before the page is first shown, because that
    // showing triggers the load.
    Settings::IsWeightingFactorStartup = true;
    Settings::IsWeightingFactorStartupDone = false;
    Settings::IsWeightingFactorPath = path;
    w->GetWeightingPage().GetWfPreviewPathText()->ChangeValue(path);
    // Presses the tab with the given id inside the main loop, as a user changing pages would.
    const auto show = [w](int id) {
        RunnerKit::RunInMainLoop([w, id] {
            wxSubTabButton* tab = w->GetSubTabButton(id);
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            down.SetEventObject(tab);
            down.SetId(tab->GetId());
            tab->GetEventHandler()->ProcessEvent(down);
        });
    };
    TestSupport::AnsweredBoxes boxes({4});
    show(FormSetting::kWfSubTabId);
    // The first showing marks the start-up load as done, and this mark is what the second showing
    // is tested against.
    EXPECT_TRUE(Settings::IsWeightingFactorStartupDone);
    EXPECT_TRUE(w->GetWeightingPage().wfFileSelected);
    EXPECT_TRUE(w->GetWeightingPage().wfFileLoaded);
    EXPECT_TRUE(w->GetWeightingPage().GetWfRadio(true)->GetValue());
    EXPECT_TRUE(w->GetApplyButton()->IsEnabled());
    EXPECT_TRUE(boxes.shown.empty());

    // A second showing loads nothing: a broken file now would be said.
    m_files.Write("user.txt", "broken\n");
    // Leaves the page first, so that the next press really shows it again.
    show(FormSetting::kModeSubTabId);
    show(FormSetting::kWfSubTabId);
    EXPECT_TRUE(boxes.shown.empty());
    // Static values outlive the test, so they are reset to keep a later window from loading this
    // path at start-up.
    Settings::IsWeightingFactorStartup = false;
    Settings::IsWeightingFactorStartupDone = false;
    Settings::IsWeightingFactorPath.clear();
}

TEST_F(WeightingPage, TheChooserStartsInThePathsFolder)
{
    Plug(BodyWith("10000001", {1}));
    FormSetting* w = OpenAndLoad("10000001", 1);
    w->GetWeightingPage().ToggleJEITADisplay(true);
    {
        w->GetWeightingPage().GetWfPreviewPathText()->ChangeValue("/nonexistent/vistrel-test/weighting.txt");
        // The answer is there in case a chooser opens, but none may: the folder is checked first
        // and the message box comes instead. Each block has its own objects, so the requests are
        // counted per load.
        TestSupport::AnsweredFiles files({wxString()});
        TestSupport::AnsweredBoxes boxes({4});
        Load(w);
        EXPECT_TRUE(files.requests.empty()) << "no chooser for a missing folder";
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, SelectionBench::Text("MSG_SETTINGS_JEITA_ERR_INVALID_PATH"));
        EXPECT_FALSE(w->GetWeightingPage().wfFileSelected);
    }
    {
        // The trailing slash makes the whole text a folder, so the chooser must be given that
        // folder without the slash and an empty file name.
        w->GetWeightingPage().GetWfPreviewPathText()->ChangeValue(m_files.Folder() + "/");
        // An empty optional answers the chooser as cancelled, and then the file does not count as
        // selected.
        TestSupport::AnsweredFiles files({std::nullopt});
        Load(w);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].folder, m_files.Folder());
        EXPECT_EQ(files.requests[0].file, "");
        EXPECT_FALSE(w->GetWeightingPage().wfFileSelected) << "cancelled";
    }
    {
        // The file was not written, but its folder exists. That is enough for the chooser to open,
        // with the name already filled in.
        w->GetWeightingPage().GetWfPreviewPathText()->ChangeValue(m_files.Folder() + "/old.txt");
        TestSupport::AnsweredFiles files({std::nullopt});
        Load(w);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].file, "old.txt");
    }
    // Neither the missing folder nor the two cancelled choosers may leave the window's controls
    // locked.
    EXPECT_TRUE(w->AreControlsEnabled());
}

}  // namespace
