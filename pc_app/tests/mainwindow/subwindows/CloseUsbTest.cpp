// Closing the main window: the questions, the refusal box during a run and
// what ends it, a close with the device selection up, and the forced close
// that waits for every worker before the wrapper and the window go.
#include <algorithm>

#include <wx/toplevel.h>

#include "SubWindowsKit.h"
#include "core/MXSDK.h"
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
        m_sim->InjectFor("MES", mxsim::Fault::Delay(delayMs));
        MeasurementTest::StartSingle(m_window);
        ASSERT_TRUE(m_window->session().SingleFlg);
    }
};

TEST_F(Closing, QuestionsAndTheirAnswersDecideWhetherTheWindowGoes)
{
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
        if (m_window == nullptr) {
            TearDown();
            SetUp();
        }
        SubWindowsKit::SetRows(m_window->colourTab().colorDataGrid, c.rows);
        if (c.measuring)
            StartSlowSingle(1500);
        ClearLog();
        TestSupport::AnsweredBoxes boxes(c.answers);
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
        SubWindowsKit::Release(m_window->settingsButton);
        EXPECT_TRUE(script.Finished());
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
            secondClosed = m_window->Close(false);
            boxesWhileUp = LiveBoxes();
            // Forced: the box ends first; the window goes after its loop.
            m_window->Close(true);
            EXPECT_NE(m_window->closeWarningBox, nullptr);
        });
        script.Start();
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

}  // namespace
