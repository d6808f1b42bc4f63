// Closing the main window: the questions, the refusal box during a run and
// what ends it, a close with the device selection up, a close while a box
// of the window or the start of a run is under way, and the forced close
// that waits for every worker before the wrapper and the window go.
#include <algorithm>

#include <wx/choice.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "SubWindowsKit.h"
#include "core/MXSDK.h"
#include "measurement/MeasModeRules.h"
#include "settings/FormSetting.h"
#include "support/BoxKit.h"
#include "widgets/wxCustomMessageBox.h"

namespace {

using Chroma::FormMain;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// Message boxes that exist and are not being deleted.
int LiveBoxes()
{
    int n = 0;
    // A destroyed top-level window stays in wxTopLevelWindows until the pending deletion has run,
    // so boxes on their way out are skipped here; otherwise a box just answered could be counted
    // with the next one.
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxCustomMessageBox*>(w) != nullptr && !w->IsBeingDeleted() && !wxPendingDelete.Member(w))
            ++n;
    return n;
}

// The box's message as shown, its wrapping undone.
wxString ShownMessage(wxWindow* box)
{
    wxString text = BoxKit::Message(box)->GetLabel();
    text.Replace("\n", " ");
    return text;
}

// Opens the window with an instrument for each test. The table tests also call TearDown and SetUp
// themselves, because a case that closes the window leaves none for the next.
class Closing : public SubWindowsKit::SubWindowTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    }

    // The measurement-in-progress box up in its loop.
    TestSupport::ModalScript& WaitForCloseBox(TestSupport::ModalScript& script)
    {
        return script.WaitFor(
            [&] { return m_window->closeWarningBox != nullptr && m_window->closeWarningBox->IsModal(); },
            "the measurement-in-progress box");
    }

    // A single colour measurement whose reply takes delayMs.
    void StartSlowSingle(int delayMs)
    {
        // The delay has to be in place before the start, so that the run is still going when the
        // test asks for the close.
        m_sim->InjectFor("MES", mxsim::Fault::Delay(delayMs));
        MeasurementTest::StartSingle(m_window);
        ASSERT_TRUE(m_window->session().SingleFlg);
    }
};

// Each case fills the colour grid, starts a run if it needs one, and closes the window with
// prepared answers for the boxes. The questions asked, the return value of Close and the state
// left behind are then compared with the row.
TEST_F(Closing, QuestionsAndTheirAnswersDecideWhetherTheWindowGoes)
{
    // The answers are the codes handed to the boxes in order, as the case names tell: 4 for Yes,
    // 16 for No, 5101 for a box hidden unanswered. The asked keys are the messages expected, in
    // order; an empty list means that no box may show.
    struct Case {
        const char* name;
        bool forced;
        bool measuring;
        int rows;
        std::vector<int> answers;
        std::vector<const char*> asked;
        bool gone;
    };
    const std::vector<Case> cases = {
        {"empty stores: no question", false, false, 0, {}, {}, true},
        {"results, Yes", false, false, 2, {4}, {"MSG_CONF_APP_CLOSING"}, true},
        {"results, No", false, false, 2, {16}, {"MSG_CONF_APP_CLOSING"}, false},
        {"results, the box hidden unanswered", false, false, 2, {5101}, {"MSG_CONF_APP_CLOSING"}, false},
        {"forced, with results and a run going", true, true, 2, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases whose window stayed pass it on to the next one. The first two cases close it, so
        // the second and third start on a new fixture, while the fourth and fifth reuse the window
        // of the third.
        if (m_window == nullptr) {
            TearDown();
            SetUp();
        }
        // Set for each case, since a reused window still holds the rows of the case before.
        SubWindowsKit::SetRows(m_window->colourTab().colorDataGrid, c.rows);
        if (c.measuring)
            StartSlowSingle(1500);
        // The command checks below are to see the traffic from here on, not that of the opening.
        ClearLog();
        TestSupport::AnsweredBoxes boxes(c.answers);
        // Starts false, so a case that expects the window to go also fails if Close is not
        // reached.
        bool closed = false;
        // What the close left of the session, looked at after the window.
        const std::shared_ptr<const Chroma::MeasurementSession> session = m_window->sessionOwner();
        RunInMainLoop([&] { closed = m_window->Close(c.forced); });
        std::vector<wxString> expected;
        for (const char* key : c.asked)
            expected.push_back(Tr(key));
        EXPECT_EQ(SubWindowsKit::Messages(boxes), expected);
        EXPECT_EQ(closed, c.gone);
        EXPECT_EQ(WindowGone(), c.gone);
        if (c.gone) {
            // Nothing is left that borrows the wrapper or posts to the window.
            EXPECT_EQ(session->_runningThreadCount, 0);
            EXPECT_FALSE(session->SingleFlg);
            EXPECT_EQ(MX_SDK::MXSDK::_pFrame.load(), nullptr);
            EXPECT_FALSE(m_wrapper->getIsOpen());
            // The instrument leaves remote mode last, after the run's own
            // measurement: the disconnection waited for the worker.
            const std::vector<std::string> commands = Commands();
            ASSERT_FALSE(commands.empty());
            EXPECT_EQ(commands.back(), "COM,0") << m_sim->Log().Dump();
            if (c.measuring) {
                // The second search covers the commands before the measurement and returns its
                // end, the measurement itself, when it finds no COM,0 there. With the log MES,2
                // then COM,0 it returns the position of MES,2 and the check holds; with COM,0
                // first it returns the start and the check fails.
                const auto measured = std::find(commands.begin(), commands.end(), "MES,2");
                EXPECT_NE(measured, commands.end()) << m_sim->Log().Dump();
                EXPECT_EQ(std::find(commands.begin(), measured, "COM,0"), measured) << m_sim->Log().Dump();
            }
        } else {
            EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), c.rows);
            EXPECT_TRUE(m_wrapper->getIsOpen());
        }
    }
}

TEST_F(Closing, WithTheDeviceSelectionUpTheSelectionEndsAndTheWindowCloses)
{
    // With this flag off the settings button brings up the device selection instead of the
    // settings dialog.
    Settings::IsUIStatusConnected = false;
    const std::shared_ptr<const Chroma::MeasurementSession> session = m_window->sessionOwner();
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor([&] { return m_window->settingsWindow != nullptr && m_window->settingsWindow->IsModal(); },
                     "the device-selection window")
            .Then([&] {
                // The close ends the selection and comes back by 6116.
                EXPECT_TRUE(m_window->Close(false));
            });
        script.Start();
        // Does not return until the selection has ended, so the script has to be started before
        // it. The close request comes from inside the selection's loop, with this call still on
        // the stack.
        SubWindowsKit::Release(m_window->settingsButton);
        EXPECT_TRUE(script.Finished());
        // The selection's end and the window's deletion are separate steps; the loop has to go on
        // running for the second.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return WindowGone(); }, "the main window gone"));
    });
    EXPECT_EQ(m_window, nullptr);
    EXPECT_EQ(session->_runningThreadCount, 0);
}

TEST_F(Closing, DuringASingleRunTheBoxClosesItselfAtTheEndAndTheWindowStays)
{
    StartSlowSingle(1500);
    wxString message;
    bool closed = true;
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(30));
        WaitForCloseBox(script).Then([&] {
            message = ShownMessage(m_window->closeWarningBox);
            // The flag is up while the refused request is being handled and has to be down again
            // afterwards, as checked below.
            EXPECT_TRUE(m_window->isClosing);
        });
        script.Start();
        closed = m_window->Close(false);
        EXPECT_TRUE(script.Finished());
    });
    EXPECT_EQ(message, Tr("MSG_ERR_APP_SINGLE_IN_PROGRESS"));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(WindowGone());
    EXPECT_EQ(m_window->closeWarningBox, nullptr);
    EXPECT_TRUE(m_window->isCloseWarningBoxClosed);
    EXPECT_FALSE(m_window->isClosing);
    EXPECT_FALSE(m_window->session().SingleFlg);
    // The run's result arrived.
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 1);
    EXPECT_TRUE(m_window->measureButton->IsEnabled());
}

TEST_F(Closing, ASecondCloseWhileTheBoxIsUpIsVetoedAndAForcedOneEndsTheBoxThenTheWindow)
{
    StartSlowSingle(1500);
    const std::shared_ptr<const Chroma::MeasurementSession> session = m_window->sessionOwner();
    bool secondClosed = true;
    int boxesWhileUp = -1;
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(30));
        WaitForCloseBox(script).Then([&] {
            // Runs inside the first close's box loop, so two close requests are on the stack here.
            // The inner one has to come back at once with false and without a box of its own,
            // hence the count of one.
            secondClosed = m_window->Close(false);
            boxesWhileUp = LiveBoxes();
            // Forced: the box ends first; the window goes after its loop.
            m_window->Close(true);
            // The box's loop is still below this step on the stack, so the forced close can only
            // have asked it to end; the pointer is cleared after the loop returns.
            EXPECT_NE(m_window->closeWarningBox, nullptr);
        });
        script.Start();
        // The first request is still answered with false although the window then goes: it is the
        // forced request that takes the window away.
        EXPECT_FALSE(m_window->Close(false));
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(
            TestSupport::WaitUntil([&] { return WindowGone(); }, "the main window gone", std::chrono::seconds(20)));
    });
    EXPECT_FALSE(secondClosed);
    EXPECT_EQ(boxesWhileUp, 1);
    EXPECT_EQ(m_window, nullptr);
    EXPECT_EQ(session->_runningThreadCount, 0);
    EXPECT_FALSE(m_wrapper->getIsOpen());
    EXPECT_EQ(MX_SDK::MXSDK::_pFrame.load(), nullptr);
}

// In each case the close is requested from within the box's own loop. The call that showed the box
// must return to a window that still exists; after that, the forced case alone lets the window go.
TEST_F(Closing, WhileABoxOfTheWindowRunsTheBoxReturnsToItsCallerBeforeTheWindowMayGo)
{
    struct Case {
        const char* name;
        bool forced;
        bool connected;
        bool gone;
    };
    const std::vector<Case> cases = {
        {"refusable, instrument connected", false, true, false},
        {"refusable, instrument lost", false, false, false},
        {"forced", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_window == nullptr) {
            TearDown();
            SetUp();
        }
        // Set just before the box, so that the close request is judged with the instrument in this
        // state.
        m_wrapper->setDeviceConnected(c.connected);
        bool returnedWithWindow = false;
        RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(30));
            script
                .WaitFor([&] { return LiveBoxes() == 1 && m_window->MessageBoxesRunning() == 1; },
                         "the error box in its loop")
                .Then([&] { m_window->Close(c.forced); });
            script.Start();
            // The box lives on this stack: it must come back here first.
            m_window->ShowErrorMessage("error", Tr("MSG_TITLE_APP"));
            // The watch is tested first so that the window is not touched if it has already gone.
            returnedWithWindow = static_cast<bool>(m_watch) && !m_window->IsBeingDeleted();
            EXPECT_TRUE(script.Finished());
            if (c.gone)
                EXPECT_TRUE(TestSupport::WaitUntil([&] { return WindowGone(); }, "the main window gone",
                                                   std::chrono::seconds(20)));
        });
        EXPECT_TRUE(returnedWithWindow);
        EXPECT_EQ(WindowGone(), c.gone);
        // The window is kept for the next case, which must not inherit the lost instrument.
        if (!c.gone)
            m_wrapper->setDeviceConnected(true);
    }
}

// A timer sends the close request while ContinuousMeasurements is still starting the run, before
// the run's flag is set. The refusable request is then refused with the continuous run's message,
// and the forced one takes the window once the start is through.
TEST_F(Closing, ACloseAtTheStartOfAContinuousRunIsJudgedOnceTheRunIsUp)
{
    struct Case {
        const char* name;
        bool forced;
        bool gone;
    };
    const std::vector<Case> cases = {
        {"refusable: refused by the run", false, false},
        {"forced: the window goes after the start", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_window == nullptr) {
            TearDown();
            SetUp();
        }
        // An empty list: the start asks nothing.
        SubWindowsKit::SetRows(m_window->colourTab().colorDataGrid, 0);
        m_window->measModeChoice->SetSelection(Chroma::MeasModeContinuous);
        // SetSelection on a wxChoice sends no event, so the window's handler is called by hand to
        // make the mode take effect.
        m_window->MeasModeSelected(Chroma::MeasModeContinuous);
        const std::shared_ptr<const Chroma::MeasurementSession> session = m_window->sessionOwner();
        wxString message;
        bool runningUnderBox = false;
        // Starts true so that a timer that did not fire fails the check at the end of the case.
        bool flagAtRequest = true;
        RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(30));
            // A forced close shows no refusal box, so in that case the script has no steps to wait
            // for.
            if (!c.forced)
                WaitForCloseBox(script).Then([&] {
                    message = ShownMessage(m_window->closeWarningBox);
                    runningUnderBox = session->ContinueFlg;
                    // Answers the box while the run is still going; the refusal leaves the run
                    // untouched, and the test stops it later.
                    m_window->closeWarningBox->CustomClose(4);
                });
            script.Start();
            // Due before the start's exchanges with the instrument end: it
            // fires in the start's first yield, as a close request there.
            wxTimer request;
            request.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                flagAtRequest = session->ContinueFlg;
                m_window->Close(c.forced);
            });
            request.StartOnce(1);
            m_window->ContinuousMeasurements();
            // A one-shot timer stops running once it has fired; if it is still running here, the
            // start did not let it in.
            EXPECT_FALSE(request.IsRunning()) << "the request came after the start";
            if (c.forced) {
                EXPECT_TRUE(TestSupport::WaitUntil([&] { return WindowGone(); }, "the main window gone",
                                                   std::chrono::seconds(20)));
                // The window has gone, so there is no run left to stop through it.
                return;
            }
            // The refusal may show only after the start has returned, so its answer is waited for
            // in the loop.
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the refusal answered",
                                               std::chrono::seconds(20)));
            EXPECT_FALSE(WindowGone());
            // Called while the run is going, the same method stops it. The wait covers the worker
            // too, so that the next case does not start beside one still finishing.
            m_window->ContinuousMeasurements();
            EXPECT_TRUE(
                TestSupport::WaitUntil([&] { return !session->ContinueFlg && session->_runningThreadCount == 0; },
                                       "the stop", std::chrono::seconds(20)));
        });
        EXPECT_FALSE(flagAtRequest) << "the request came after the run's flag";
        EXPECT_EQ(WindowGone(), c.gone);
        if (!c.gone) {
            EXPECT_EQ(message, Tr("MSG_ERR_APP_CONT_IN_PROGRESS"));
            EXPECT_TRUE(runningUnderBox);
        } else {
            EXPECT_EQ(session->_runningThreadCount, 0);
        }
    }
}

}  // namespace
