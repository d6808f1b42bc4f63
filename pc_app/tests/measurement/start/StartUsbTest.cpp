// The measure button against the simulated instrument on emulated USB,
// through the real wrapper and SDK: the checks before every measurement
// (no instrument, a lost remote mode, gamma results, the conditions, the
// list capacity, the VRR store, the circuit of the JEITA list), the modes
// without a package run, Ctrl+M while a press is handled, and the interval
// and package parameters with their confirmations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "StartKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxControlButton.h"

namespace {

// Presses the measure button of a window opened on a simulated instrument and compares what came
// of it: boxes shown, measurement commands received, rows and records stored, and the state of the
// controls. Many tests put one obstacle in the way, press, let the run and its queued events end,
// and then look. Box answers are set in advance through the seam, so that no box waits for a
// person. Some checks and confirmations of the window are also called directly, with a table of
// cases run on one open window; state left by one case is therefore reset before the next.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_start_usb_test");

using Chroma::FormMain;
using Chroma::MainTab;
using StartKit::Click;
using StartKit::CtrlM;

// Looks the key up in the catalog that is loaded at that moment, which is the English one from
// SetUp unless a test loads another. An expected text built with it follows the catalog's wording.
wxString Tr(const char* key) { return wxGetTranslation(key); }

class Start : public StartKit::StartTest {};

// ---- Before every measurement ------------------------------------------------

TEST_F(Start, WithoutAConnectedInstrumentAPressDoesNothing)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 0);
    // The connection is taken away after OpenOn has finished and cleared the log, so a command
    // found later can only come from the two presses. Not even a status query may go out.
    m_wrapper->setDeviceConnected(false);
    const long serials = m_window->session().RunSerialCount();
    TestSupport::AnsweredBoxes boxes;
    Click(m_window);
    CtrlM(m_window);
    TestSupport::ProcessPendingEvents();
    // Connected again before the window is torn down; the checks below look at what the presses
    // have already left behind.
    m_wrapper->setDeviceConnected(true);
    EXPECT_TRUE(Commands().empty()) << m_sim->Log().Dump();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(m_window->session().RunSerialCount(), serials);
    EXPECT_TRUE(m_window->measureButton->IsEnabled());
}

TEST_F(Start, ALostRemoteModeRestoresTheControlsAndQueuesTheDisconnection)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 0);
    // Remote mode is dropped in the simulator after the window has opened normally, so the window
    // still believes in the connection and the press is the first to find the loss.
    m_sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
    TestSupport::AnsweredBoxes boxes({4});
    Click(m_window);
    // The press itself gives the controls back and asks nothing; the queued
    // disconnection then takes over with its one message.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(m_window->settingsButton->IsEnabled());
    // The disconnection arrives as a queued thread event, so the message box appears only once
    // events are processed. Looking right after Click, as the check above does, therefore still
    // finds no box.
    ASSERT_TRUE(
        TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the loss message", std::chrono::seconds(20)));
    TestSupport::ProcessPendingEvents();
    // The handler bound in OpenOn records the event's id and then skips it, so the window's own
    // handling goes on as usual.
    EXPECT_NE(std::find(m_threadEvents.begin(), m_threadEvents.end(), FormMain::ID_MSG_DEVICE_DISCONNECTED),
              m_threadEvents.end());
    EXPECT_EQ(Measured(), 0) << m_sim->Log().Dump();
    wxString lostRemoteMode;
    // The expected text is fetched from the SDK by its error number, so the test holds no copy of
    // the wording.
    MX_SDK::MXSDK::GetSDKErrorMsg(437, lostRemoteMode);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, lostRemoteMode);
    EXPECT_FALSE(Settings::IsUIStatusConnected);
    EXPECT_FALSE(m_window->measureButton->IsEnabled());
    EXPECT_TRUE(m_window->session().MeasList.Empty());
}

// Gamma results stand in the way of a colour measurement until the user agrees to lose them. The
// three cases share one window, so each empties the colour list and refills the gamma list before
// its press.
TEST_F(Start, GammaResultsOnTheColourTabAreClearedOnlyOnYes)
{
    const struct {
        const char* name;
        // What the box returns: 4 is yes or OK, 16 is no or cancel, and 5101 is a box closed
        // without a choice. The last must count as a refusal.
        int answer;
        bool measured;
    } cases[] = {{"no", 16, false}, {"closed without an answer", 5101, false}, {"yes", 4, true}};
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        m_window->session().MeasList.Clear();
        // Cleared before three records are appended, because a refused case leaves its own three
        // behind and the next case must start from the same state.
        m_window->session().gammaLists[2].Clear();
        for (int i = 0; i < 3; ++i)
            m_window->session().gammaLists[2].Append(MX_SDK::ColorMeasureData());
        TestSupport::AnsweredBoxes boxes({c.answer});
        Click(m_window);
        ASSERT_TRUE(WaitIdle());
        // The end of a worker can leave events queued for the window, so they are handled before
        // lists and controls are looked at.
        TestSupport::ProcessPendingEvents();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_MEASUREMENT_GAMMA_CLEAR"));
        EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_COLOR_MEASUREMENT"));
        EXPECT_EQ(boxes.shown[0].icon, 1);
        EXPECT_EQ(boxes.shown[0].buttons, (std::vector<wxString>{Tr("MSG_CONF_YES"), Tr("MSG_CONF_NO")}));
        // The same flag tells both outcomes: on yes the gamma list is empty and one measurement is
        // made, otherwise the three records stay and the instrument gets no measurement command.
        EXPECT_EQ(m_window->session().gammaLists[2].Empty(), c.measured);
        EXPECT_EQ(Measured(), c.measured ? 1 : 0) << m_sim->Log().Dump();
        EXPECT_EQ(m_window->session().MeasList.Size(), c.measured ? 1u : 0u);
        MeasurementTest::ExpectIdle(m_window);
    }
}

TEST_F(Start, ConditionsTheInstrumentCannotMeasureWithAreRefused)
{
    // INT synchronisation at 200 Hz: the FMA tab takes 0.5 to 130 Hz on the
    // flicker circuit.
    mxsim::Instrument body = MeasurementTest::Mx7Body();
    body.probes[0].settings["syncMode"] = "4";
    body.probes[0].settings["syncFreqText"] = "200.00";
    OpenOn(body, false, Chroma::MainTabFMA, 0);
    // Guards the setup: the 130 Hz limit belongs to this circuit, and on another one the refusal
    // might have a different cause or not come at all.
    ASSERT_EQ(m_window->conditions()._circuit, 1);
    const long serials = m_window->session().RunSerialCount();
    TestSupport::AnsweredBoxes boxes({4});
    Click(m_window);
    TestSupport::ProcessPendingEvents();
    ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
    EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_FMA_MEASUREMENT"));
    EXPECT_EQ(boxes.shown[0].icon, 2);
    EXPECT_EQ(Measured(), 0) << m_sim->Log().Dump();
    // A refused press must not use up a run serial: the conditions are checked before a run is
    // counted.
    EXPECT_EQ(m_window->session().RunSerialCount(), serials);
    MeasurementTest::ExpectIdle(m_window);
}

// The limit is 40000 rows. With 39999 there is room for one more and the run goes through; 40000
// is full; 40001 shows that a list already past the limit is refused too.
TEST_F(Start, AFullListRefusesASingleMeasurement)
{
    const struct {
        int rows;
        bool measured;
    } cases[] = {{39999, true}, {40000, false}, {40001, false}};
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabFMA, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        ClearLog();
        m_window->session().FMAList.Clear();
        // Only the grid is filled, while the result list is empty in all three cases. The refusal
        // thus follows the number of rows shown, and no 40000 records have to be made.
        SetRows(m_window->fmaTab().fmaDataGrid, c.rows);
        // An accepted case is given no answer, since no box may come; a refused one gets a single
        // OK for the error box.
        TestSupport::AnsweredBoxes boxes(c.measured ? std::vector<int>{} : std::vector<int>{4});
        Click(m_window);
        ASSERT_TRUE(WaitIdle());
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(Measured(), c.measured ? 1 : 0) << m_sim->Log().Dump();
        EXPECT_EQ(m_window->session().FMAList.Size(), c.measured ? 1u : 0u);
        if (c.measured) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message,
                      "The list is full: it holds at most 40000 results. Clear the list to measure again.");
            EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_FMA_MEASUREMENT"));
            EXPECT_EQ(boxes.shown[0].icon, 2);
            EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{Tr("MSG_CONF_OK")});
            EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), c.rows) << "nothing removed";
        }
        MeasurementTest::ExpectIdle(m_window);
    }
}

// Unlike the colour and FMA lists, a full VRR store does not refuse a measurement: the user may
// let the oldest result go. A store of 100 stays at 100 after cancel as well as after OK, so the
// size alone cannot tell the two apart; the run serial does.
TEST_F(Start, AFullVRRStoreAsksBeforeTheOldestResultGoes)
{
    const struct {
        const char* name;
        int answer;
        bool measured;
    } cases[] = {{"cancel", 16, false}, {"ok", 4, true}};
    // The VRR tab measures in the waveform tab's display mode.
    OpenOn(MeasurementTest::Mx9(), true, Chroma::MainTabWaveform, 0);
    MeasurementTest::SelectTab(m_window, Chroma::MainTabVRR);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Results and trends are filled together to the same length, so that the store starts out
        // consistent. Filling it afresh for each case also removes what an earlier case measured.
        m_window->session().VRRList.Update([](auto& list, Chroma::VrrStores& stores) {
            list.assign(100, MX_SDK::VRR_MeasureData());
            stores.trends.assign(100, MX_SDK::VRRData());
        });
        const long serials = m_window->session().RunSerialCount();
        TestSupport::AnsweredBoxes boxes({c.answer});
        Click(m_window);
        ASSERT_TRUE(WaitIdle());
        TestSupport::ProcessPendingEvents();
        ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_MEASUREMENT_VRR_DELETE_OLD_DATA"));
        EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_VRR_MEASUREMENT"));
        EXPECT_EQ(boxes.shown[0].buttons, (std::vector<wxString>{Tr("MSG_CONF_OK"), Tr("MSG_CONF_CANCEL")}));
        EXPECT_EQ(m_window->session().RunSerialCount() - serials, c.measured ? 1 : 0);
        EXPECT_EQ(m_window->session().VRRList.Size(), 100u) << "the store keeps 100";
        if (c.measured) {
            // The filler records are default-made, so a valid end time at the back shows that the
            // new result was appended there and the room was made at the front.
            EXPECT_TRUE(m_window->session().VRRList.Copy().back().waveform.getEndMeasureTime().IsValid())
                << "the newest is last";
        }
        MeasurementTest::ExpectIdle(m_window);
    }
}

// The store holds 60 results. With 41 more it would reach 101 and the question about old results
// comes; with 40 more it reaches exactly 100, which still fits, and the ordinary start
// confirmation comes first instead. Both are cancelled, so one box is shown in either case and its
// message tells which it was.
TEST_F(Start, AnIntervalVRRRunAsksWhenTheStoreWouldPass100)
{
    const struct {
        const char* count;
        bool asksVRR;
    } cases[] = {{"41", true}, {"40", false}};
    OpenOn(MeasurementTest::Mx9(), true, Chroma::MainTabVRR, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        m_window->session().VRRList.Update([](auto& list, auto&) { list.assign(60, MX_SDK::VRR_MeasureData()); });
        m_window->measParamText1->SetValue(c.count);
        m_window->measParamText2->SetValue("1");
        m_window->clearListAtIntervalStart = false;
        // Cancelled: the VRR question, else the start confirmation.
        TestSupport::AnsweredBoxes boxes({16});
        Click(m_window);
        TestSupport::ProcessPendingEvents();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message == Tr("MSG_MEASUREMENT_VRR_DELETE_OLD_DATA"), c.asksVRR)
            << boxes.shown[0].message;
        // A cancelled question must not leave the list marked for clearing, or the next interval
        // start would act on an answer the user did not give.
        EXPECT_FALSE(m_window->clearListAtIntervalStart);
        EXPECT_FALSE(m_window->session().IntervalFlg);
        EXPECT_TRUE(m_window->measureButton->IsEnabled());
        EXPECT_TRUE(m_window->settingsButton->IsEnabled());
    }
}

TEST_F(Start, AChangedCircuitClearsTheJEITATab)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabJEITA, 0);
    ASSERT_EQ(m_window->conditions()._circuit, 1);

    // With a row, No keeps it and measures nothing.
    m_window->conditions()._jeita_last_circuit = 0;
    SetRows(m_window->jeitaTab().jeitaDataGrid, 1);
    {
        // The inner block ends the life of these answers before the second half sets up its own.
        TestSupport::AnsweredBoxes boxes({16});
        Click(m_window);
        TestSupport::ProcessPendingEvents();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_MEASUREMENT_CHANGED_CIRCUIT"));
        EXPECT_EQ(boxes.shown[0].title, m_window->GetSelectedTabString());
        EXPECT_EQ(boxes.shown[0].icon, 1);
        EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), 1);
        EXPECT_EQ(Measured(), 0);
        MeasurementTest::ExpectIdle(m_window);
    }

    // Empty: nothing asked, the tab cleared and its columns rebuilt all the
    // same.
    SetRows(m_window->jeitaTab().jeitaDataGrid, 0);
    // Set by hand as a marker: that it is false after the press shows that the columns were
    // rebuilt, which an empty grid alone could not show.
    m_window->jeitaTab().jeitaColumnSized[5] = true;
    TestSupport::AnsweredBoxes none;
    Click(m_window);
    ASSERT_TRUE(WaitIdle());
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(none.shown.empty());
    EXPECT_FALSE(m_window->jeitaTab().jeitaColumnSized[5]);
    EXPECT_EQ(m_window->session().JEITAList.Size(), 1u);
    EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), 1);
    // The remembered circuit follows the new row, so the next press on the same circuit has no
    // reason to ask.
    EXPECT_EQ(m_window->conditions()._jeita_last_circuit, m_window->conditions()._circuit);
    MeasurementTest::ExpectIdle(m_window);
}

// ConfirmToClearData is called directly. Without rows it agrees at once and shows no box; with
// rows it asks. It only asks: the three colour rows must outlast a yes, since the later colour
// cases expect a box again.
TEST_F(Start, TheClearingQuestionComesOnlyForAListWithRows)
{
    OpenOn(MeasurementTest::Mx9(), true, Chroma::MainTabColor, 0);
    SetRows(m_window->colourTab().colorDataGrid, 3);
    const struct {
        const char* name;
        MainTab tab;
        int answer;  // 0: no box
        // Drops the connected state while the box is open. A yes given after that must count as
        // false, because there is no instrument left to measure with.
        bool lostMeanwhile;
        bool result;
    } cases[] = {
        {"waveform tab", Chroma::MainTabWaveform, 0, false, true},
        {"VRR tab", Chroma::MainTabVRR, 0, false, true},
        {"colour tab, yes", Chroma::MainTabColor, 4, false, true},
        {"colour tab, no", Chroma::MainTabColor, 16, false, false},
        {"colour tab, yes after the instrument was lost", Chroma::MainTabColor, 4, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementTest::SelectTab(m_window, c.tab);
        std::vector<Chroma::Seams::ShownBox> shown;
        // The answer is a function here, because it has to change the connected state at the
        // moment the box is shown, not before the call.
        Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
            shown.push_back(box);
            if (c.lostMeanwhile)
                Settings::IsUIStatusConnected = false;
            return c.answer;
        });
        const bool result = m_window->ConfirmToClearData("Clear?");
        // The seam and the connected flag are put back before the checks. A failed ASSERT leaves
        // the test at once, and the answer function refers to local variables that would then be
        // gone.
        Chroma::Seams::SetBoxAnswer(previous);
        Settings::IsUIStatusConnected = true;
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(shown.size(), c.answer == 0 ? 0u : 1u);
        if (!shown.empty()) {
            EXPECT_EQ(shown[0].message, "Clear?");
            EXPECT_EQ(shown[0].title, Tr("MSG_TITLE_MEASUREMENT_COLOR"));
        }
    }
}

TEST_F(Start, PackageModeStartsNothingOnTabsWithoutIt)
{
    OpenOn(MeasurementTest::Mx9(), true, Chroma::MainTabJEITA, 0);
    // A valid count, so that the parameter check cannot be the reason why nothing starts.
    m_window->measParamText1->SetValue("5");
    for (MainTab tab : {Chroma::MainTabJEITA, Chroma::MainTabWaveform, Chroma::MainTabVRR}) {
        SCOPED_TRACE(static_cast<int>(tab));
        MeasurementTest::SelectTab(m_window, tab);
        // Written straight to the window after the tab change, so that the press meets package
        // mode on each of the three tabs whatever the tab change did to the mode.
        m_window->measMode = 3;
        const long serials = m_window->session().RunSerialCount();
        TestSupport::AnsweredBoxes none;
        Click(m_window);
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(none.shown.empty());
        EXPECT_EQ(m_window->session().RunSerialCount(), serials);
        EXPECT_FALSE(m_window->session().PackageFlg);
        EXPECT_TRUE(m_window->measureButton->IsEnabled());
        EXPECT_TRUE(m_window->settingsButton->IsEnabled());
    }
}

// A handler that shows a box runs a nested event loop, in which a second Ctrl+M could start
// another measurement. The test sends two from inside the answer and expects one release, one box
// and one measurement in all.
TEST_F(Start, CtrlMWhileAPressIsHandledHasNoEffect)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 0);
    int releases = 0;
    // Counts the releases that reach the button, since Ctrl+M is carried out as a press of it.
    // Skip passes the event on; without it the button's own handling would not see the release and
    // nothing would be measured.
    m_window->measureButton->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& event) {
        ++releases;
        event.Skip();
    });
    // One gamma result is enough to bring up the clearing question, which keeps the first press
    // unfinished while the others arrive.
    m_window->session().gammaLists[0].Append(MX_SDK::ColorMeasureData());
    int boxes = 0;
    Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox&) {
        ++boxes;
        EXPECT_TRUE(m_window->isMeasureClickProcessing);
        CtrlM(m_window);
        CtrlM(m_window);
        return 4;
    });
    CtrlM(m_window);
    // The outcome is kept and asserted after the seam is restored, because a failed ASSERT would
    // return with the answer function still installed.
    const bool ended = WaitIdle();
    Chroma::Seams::SetBoxAnswer(previous);
    ASSERT_TRUE(ended);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Measured(), 1) << m_sim->Log().Dump();
    EXPECT_FALSE(m_window->isMeasureClickProcessing);
    MeasurementTest::ExpectIdle(m_window);
}

// ---- Interval and package parameters --------------------------------------------

struct IntervalCase {
    const char* name;
    MainTab tab;
    // Rows put into the tab's grid beforehand. Just the colour and JEITA grids are filled from it,
    // so the cases of other tabs leave it at 0.
    int rows;
    const char* count;
    const char* seconds;
    // With the list due to be cleared at the start, its present rows no longer count: 39990 rows
    // and 10 more give a start of 0 and no overrun.
    bool clearAtStart;
    bool ok;
    const char* message;  // the error box, nullptr when none
    // Whether rows and count together pass the tab's limit. That is no error in itself: 3990 + 20
    // on the JEITA tab is 4010 against 4000, and the parameters are still accepted. Compared only
    // in cases without a message.
    bool exceeds;
    // The count the run goes on from: the rows already there, or 0 when they are to be cleared.
    long start;
};

// The limit applies to the entered count alone: 40000 for colour, 4000 for JEITA and waveform, 100
// for VRR. The shortest interval depends on the count: up to 4000 measurements 0 s is allowed,
// from 4001 on at least 1 s. So 4001 at 0 s is told "from 1 to 7259", while 10 at 7260 s is told
// "from 0 to 7259".
TEST_F(Start, IntervalParametersAgainstTheTabsLimits)
{
    const IntervalCase cases[] = {
        {"colour 39990 + 40000", Chroma::MainTabColor, 39990, "40000", "1", false, true, nullptr, true, 39990},
        {"colour 39990 + 40001", Chroma::MainTabColor, 39990, "40001", "1", false, false,
         "The number of measurements must be from 1 to 40000.", false, 0},
        {"colour to be cleared", Chroma::MainTabColor, 39990, "10", "1", true, true, nullptr, false, 0},
        {"JEITA 4000", Chroma::MainTabJEITA, 0, "4000", "0", false, true, nullptr, false, 0},
        {"JEITA 4001", Chroma::MainTabJEITA, 0, "4001", "1", false, false,
         "The number of measurements must be from 1 to 4000.", false, 0},
        {"JEITA 3990 + 20", Chroma::MainTabJEITA, 3990, "20", "1", false, true, nullptr, true, 3990},
        {"VRR 100", Chroma::MainTabVRR, 0, "100", "0", false, true, nullptr, false, 0},
        {"VRR 101", Chroma::MainTabVRR, 0, "101", "0", false, false,
         "The number of measurements must be from 1 to 100.", false, 0},
        {"waveform 4001", Chroma::MainTabWaveform, 0, "4001", "1", false, false,
         "The number of measurements must be from 1 to 4000.", false, 0},
        {"count 0", Chroma::MainTabColor, 0, "0", "1", false, false,
         "The number of measurements must be from 1 to 40000.", false, 0},
        {"4000 at 0 s", Chroma::MainTabColor, 0, "4000", "0", false, true, nullptr, false, 0},
        {"4001 at 0 s", Chroma::MainTabColor, 0, "4001", "0", false, false,
         "The interval must be from 1 to 7259 seconds.", false, 0},
        {"FMA 4001 at 0 s", Chroma::MainTabFMA, 0, "4001", "0", false, false,
         "The interval must be from 1 to 7259 seconds.", false, 0},
        {"7259 s", Chroma::MainTabColor, 0, "10", "7259", false, true, nullptr, false, 0},
        {"7260 s", Chroma::MainTabColor, 0, "10", "7260", false, false, "The interval must be from 0 to 7259 seconds.",
         false, 0},
        {"empty count", Chroma::MainTabColor, 0, "", "1", false, false,
         "The number of measurements is not a whole number.", false, 0},
        {"count 12a", Chroma::MainTabColor, 0, "12a", "1", false, false,
         "The number of measurements is not a whole number.", false, 0},
        {"empty seconds", Chroma::MainTabColor, 0, "10", "", false, false,
         "The interval is not a whole number of seconds.", false, 0},
        {"seconds 1.5", Chroma::MainTabColor, 0, "10", "1.5", false, false,
         "The interval is not a whole number of seconds.", false, 0},
    };
    OpenOn(MeasurementTest::Mx9(), true, Chroma::MainTabColor, 2);
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementTest::SelectTab(m_window, c.tab);
        // Both grids are set in every case, to 0 where the tab is not the one tested, so rows of
        // an earlier case cannot count in a later one.
        SetRows(m_window->colourTab().colorDataGrid, c.tab == Chroma::MainTabColor ? c.rows : 0);
        SetRows(m_window->jeitaTab().jeitaDataGrid, c.tab == Chroma::MainTabJEITA ? c.rows : 0);
        m_window->measParamText1->SetValue(c.count);
        m_window->measParamText2->SetValue(c.seconds);
        m_window->clearListAtIntervalStart = c.clearAtStart;
        // Reset because the first case leaves it true, and a later case that expects false must
        // get that from its own check.
        m_window->intervalExceedsList = false;
        TestSupport::AnsweredBoxes boxes(c.message == nullptr ? std::vector<int>{} : std::vector<int>{4});
        EXPECT_EQ(m_window->CheckIntervalParameters(), c.ok);
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(m_window->intervalExceedsList, c.exceeds);
            EXPECT_EQ(m_window->session()._intervalCurrentCount, c.start);
            EXPECT_EQ(m_window->shownCurrentCount, c.start);
            EXPECT_EQ(m_window->shownListCount, c.start);
            long count = 0, seconds = 0;
            // The texts were accepted as whole numbers, so the same conversion gives the values
            // the window must have stored for the run.
            wxString(c.count).ToLong(&count);
            wxString(c.seconds).ToLong(&seconds);
            EXPECT_EQ(m_window->intervalCount, count);
            EXPECT_EQ(m_window->intervalSeconds, seconds);
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, c.message);
            EXPECT_EQ(boxes.shown[0].title, m_window->GetSelectedTabString());
            EXPECT_EQ(boxes.shown[0].icon, 2);
            EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{Tr("MSG_CONF_OK")});
        }
    }
    m_window->clearListAtIntervalStart = false;
}

// A package has 1 to 20 measurements and must fit into the list as a whole. 39980 + 20 is exactly
// 40000 and passes; 39981 + 20 is 40001 and is refused, where an interval run would be let through
// with its overrun noted.
TEST_F(Start, PackageParametersAgainstTheListLimit)
{
    const struct {
        const char* name;
        MainTab tab;
        int rows;
        const char* count;
        // Kept apart from the message, since false does not always come with a box: tabs without
        // package mode refuse silently.
        bool ok;
        const char* message;  // nullptr: no box
    } cases[] = {
        {"20", Chroma::MainTabColor, 0, "20", true, nullptr},
        {"0", Chroma::MainTabColor, 0, "0", false, "The number of measurements must be from 1 to 20."},
        {"21", Chroma::MainTabColor, 0, "21", false, "The number of measurements must be from 1 to 20."},
        {"x", Chroma::MainTabColor, 0, "x", false, "The number of measurements is not a whole number."},
        {"39980 + 20", Chroma::MainTabColor, 39980, "20", true, nullptr},
        {"39981 + 20", Chroma::MainTabColor, 39981, "20", false,
         "The list is full: it holds at most 40000 results. Clear the list to measure again."},
        {"FMA 39995 + 5", Chroma::MainTabFMA, 39995, "5", true, nullptr},
        {"FMA 39996 + 5", Chroma::MainTabFMA, 39996, "5", false,
         "The list is full: it holds at most 40000 results. Clear the list to measure again."},
        {"JEITA", Chroma::MainTabJEITA, 0, "5", false, nullptr},
        {"waveform", Chroma::MainTabWaveform, 0, "5", false, nullptr},
        {"VRR", Chroma::MainTabVRR, 0, "5", false, nullptr},
    };
    OpenOn(MeasurementTest::Mx9(), true, Chroma::MainTabColor, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementTest::SelectTab(m_window, c.tab);
        // The grids of the two tabs that take packages are set in every case, so that the rows
        // counted are those of the case and not left from the one before.
        SetRows(m_window->colourTab().colorDataGrid, c.tab == Chroma::MainTabColor ? c.rows : 0);
        SetRows(m_window->fmaTab().fmaDataGrid, c.tab == Chroma::MainTabFMA ? c.rows : 0);
        m_window->measParamText1->SetValue(c.count);
        TestSupport::AnsweredBoxes boxes(c.message == nullptr ? std::vector<int>{} : std::vector<int>{4});
        EXPECT_EQ(m_window->CheckPackageParameter(), c.ok);
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, c.message);
            EXPECT_EQ(boxes.shown[0].icon, 2);
        }
    }
}

// Both confirmations go through the same four cases, eight calls in all. Only answer 4 with the
// connected state still standing gives true; an OK after a disconnection is worth as much as a
// cancel.
TEST_F(Start, TheStartConfirmationsGiveTrueOnlyOnOKWithTheInstrumentShown)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 2);
    // The confirmations take their numbers from these members, not from the text fields, so the
    // test sets them itself and no parameter check has to run first.
    m_window->intervalCount = 10;
    m_window->intervalSeconds = 2;
    m_window->packageCount = 5;
    const struct {
        const char* name;
        int answer;
        bool lostMeanwhile;
        bool result;
    } cases[] = {
        {"ok", 4, false, true},
        {"cancel", 16, false, false},
        {"closed from outside", 5101, false, false},
        {"ok after a disconnection", 4, true, false},
    };
    const struct {
        const char* name;
        // Wraps the call so that one loop can serve both confirmations; the window is looked up
        // when the call is made.
        std::function<bool()> confirm;
        const char* message;
    } boxesOf[] = {
        {"interval", [this] { return m_window->ConfirmToStartIntervalMeas(); },
         "Start the interval measurement?\nMeasurements: 10\nInterval: 2 s"},
        {"package", [this] { return m_window->ConfirmToStartPackageMeas(); }, "Measure a package of 5 measurements?"},
    };
    for (const auto& b : boxesOf) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(b.name) + ", " + c.name);
            std::vector<Chroma::Seams::ShownBox> shown;
            Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
                shown.push_back(box);
                if (c.lostMeanwhile)
                    Settings::IsUIStatusConnected = false;
                return c.answer;
            });
            const bool result = b.confirm();
            Chroma::Seams::SetBoxAnswer(previous);
            // The flag is static, so a case that cleared it would otherwise make the following OK
            // case fail.
            Settings::IsUIStatusConnected = true;
            EXPECT_EQ(result, c.result);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].message, b.message);
            EXPECT_EQ(shown[0].title, Tr("MSG_TITLE_MEASUREMENT_COLOR"));
            EXPECT_EQ(shown[0].icon, 0);
            EXPECT_EQ(shown[0].buttons, (std::vector<wxString>{Tr("MSG_CONF_OK"), Tr("MSG_CONF_CANCEL")}));
        }
    }
}

// The box is cancelled each time, so the window stays as it was and just the two numbers and the
// language change between cases.
TEST_F(Start, TheIntervalQuestionReadsRightForOneMeasurementAndOneSecondInBothLanguages)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 2);
    const struct {
        const char* language;
        long count;
        long seconds;
        // Parts of the text the numbers must read as.
        std::vector<wxString> reads;
    } cases[] = {
        {"en", 1, 1, {"Measurements: 1\n", "Interval: 1 s"}},
        {"en", 1, 0, {"Measurements: 1\n", "Interval: 0 s"}},
        {"en", 40000, 7259, {"Measurements: 40000\n", "Interval: 7259 s"}},
        {"ja", 1, 1, {wxString::FromUTF8("測定回数: 1回"), wxString::FromUTF8("インターバル: 1秒")}},
        {"ja", 12, 30, {wxString::FromUTF8("測定回数: 12回"), wxString::FromUTF8("インターバル: 30秒")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count) + " " + std::to_string(c.seconds));
        // Lives for one pass of the loop and has to exist before the confirmation builds its text,
        // or the message would come in the previous language.
        const TestSupport::ProgramCatalog catalog(c.language);
        m_window->intervalCount = c.count;
        m_window->intervalSeconds = c.seconds;
        TestSupport::AnsweredBoxes boxes({16});
        EXPECT_FALSE(m_window->ConfirmToStartIntervalMeas());
        ASSERT_EQ(boxes.shown.size(), 1u);
        for (const wxString& part : c.reads)
            EXPECT_TRUE(boxes.shown[0].message.Contains(part)) << boxes.shown[0].message << " lacks " << part;
        // No plural after a one.
        EXPECT_FALSE(boxes.shown[0].message.Contains("1 seconds") || boxes.shown[0].message.Contains("1 times"));
    }
}

// The whole way from the text fields through the parameter check to the box, where the tests above
// call the steps singly. The message must show the 3 and the 1 just entered, and a cancel must
// undo the disabling of the controls done for the press.
TEST_F(Start, ACancelledIntervalStartGivesTheControlsBack)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 2);
    m_window->measParamText1->SetValue("3");
    m_window->measParamText2->SetValue("1");
    TestSupport::AnsweredBoxes boxes({16});
    Click(m_window);
    TestSupport::ProcessPendingEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, "Start the interval measurement?\nMeasurements: 3\nInterval: 1 s");
    EXPECT_EQ(Measured(), 0);
    EXPECT_FALSE(m_window->session().IntervalFlg);
    EXPECT_TRUE(m_window->measureButton->IsEnabled());
    EXPECT_TRUE(m_window->settingsButton->IsEnabled());
}

}  // namespace
