// Zero calibration of the main window against the simulated body: the
// question and its answers, an error answer to "ZRC" with and without
// remote mode, an information window closed by others meanwhile, and the
// check before a measurement.
#include <gtest/gtest.h>

#include <regex>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/tooltip.h>
#include <wx/toplevel.h>

#include "ZeroCalKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/wxModalWindowManager.h"

namespace {

using ZeroCalKit::RunInMainLoop;

// Finds the prefix at position 0 only. A sent "ZRC" carries a flag and a date, so Count(), which
// compares the whole command, would not find it.
int StartsWith(const std::vector<std::string>& commands, const std::string& prefix)
{
    int n = 0;
    for (const std::string& c : commands)
        n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Information windows that exist and are not being deleted.
int LiveInfoWindows()
{
    // Destroy() on a top-level window only schedules the deletion, and the window stays in
    // wxTopLevelWindows until idle time. Counting such windows would report one that is already
    // closed.
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<FormInfo*>(w) != nullptr && !w->IsBeingDeleted() && !wxPendingDelete.Member(w))
            ++n;
    return n;
}

class ZeroCal : public ZeroCalKit::UsbWindowTest {
protected:
    // A release of the zero-calibration button after a press.
    void ClickZeroCal()
    {
        // Only the release is sent, so the pressed state that a real press would leave is set by
        // hand.
        m_window->zeroCalButton->SetPressed(true);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetEventObject(m_window->zeroCalButton);
        // ProcessEvent runs the handlers before it returns, unlike a queued event, so the tests
        // can judge the result right after the click.
        m_window->zeroCalButton->GetEventHandler()->ProcessEvent(release);
    }
    void NotZeroCalibrated()
    {
        // Changes the instrument's state alone. The window is not told, so it has to find out by
        // asking.
        m_sim->Update([](mxsim::Instrument& in) {
            for (mxsim::Probe& p : in.probes)
                p.settings["zeroCal"] = "0";
        });
    }
};

TEST_F(ZeroCal, TheQuestionsAnswers)
{
    struct Case {
        int answer;
        bool calibrates;
    };
    // Of these answers only 4 may send a calibration; 16 and 5101 must both leave the instrument
    // untouched.
    const Case cases[] = {{4, true}, {16, false}, {5101, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ClearLog();
        TestSupport::AnsweredBoxes boxes({c.answer});
        RunInMainLoop([&] { ClickZeroCal(); });
        // An ASSERT, because the lines below index the first box.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_ZEROCAL"));
        EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_ZEROCAL_START"));
        EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Warning));
        EXPECT_EQ(boxes.shown[0].buttons,
                  (std::vector<wxString>{wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL")}));
        EXPECT_EQ(StartsWith(Commands(), "ZRC"), c.calibrates ? 1 : 0) << m_sim->Log().Dump();
        if (c.calibrates) {
            // The shutter flag and the date and time of the calibration.
            const std::regex wire(R"(ZRC,[01],20\d\d,\d\d,\d\d,\d\d,\d\d,\d\d)");
            // regex_match needs the whole command to fit: "ZRC,1,2031,04,09,14,05,30" counts,
            // while "ZRC,1" or a month written as "4" does not. Together with the prefix count
            // above, this shows that the single command sent was a dated one.
            int dated = 0;
            for (const std::string& command : Commands())
                dated += std::regex_match(command, wire) ? 1 : 0;
            EXPECT_EQ(dated, 1) << m_sim->Log().Dump();
        }
        EXPECT_FALSE(m_window->zeroCalButton->IsPressedDown());
        EXPECT_TRUE(m_window->zeroCalButton->IsEnabled());
        EXPECT_TRUE(m_window->measureButton->IsEnabled());
        // The pointer must be cleared along with the window, or a later calibration could reach a
        // deleted one.
        EXPECT_EQ(m_window->zeroCalInfo, nullptr);
        EXPECT_FALSE(m_window->IsChildWindowOpen());
        EXPECT_EQ(LiveInfoWindows(), 0);
    }
}

TEST_F(ZeroCal, TheGraphImagesLoseTheirHoverTexts)
{
    std::vector<wxWindow*> images;
    for (int i = 0; i < 2; ++i) {
        auto* image = new wxWindow(m_window->mainPanel, wxID_ANY, wxDefaultPosition, wxSize(20, 20));
        // Each image needs a hover text to begin with, or the null check at the end would hold
        // without the calibration doing anything.
        image->SetToolTip("graph");
        images.push_back(image);
        m_window->graphImages.push_back(image);
    }
    m_window->graphImages.push_back(nullptr);  // a tab that made no image
    TestSupport::AnsweredBoxes none;
    // The calibration has to step over the null entry and still clear the real images. No answers
    // are supplied, since no box is expected.
    RunInMainLoop([&] { m_window->PerformZeroCal(false); });
    for (wxWindow* image : images)
        EXPECT_EQ(image->GetToolTip(), nullptr);
}

TEST_F(ZeroCal, AnErrorAnswerShowsTheSdksTextOnlyInRemoteMode)
{
    // The code the wrapper gives for the instrument's ER05 to "ZRC".
    m_sim->InjectFor("ZRC", mxsim::Fault::Er(5), -1);
    // Calling the wrapper directly yields the code for this error, and the SDK turns it into the
    // expected text, so neither is written into the test.
    const int code = m_wrapper->CalZero(Settings::IsShutterClose);
    ASSERT_NE(code, 0);
    wxString expected;
    MX_SDK::MXSDK::GetSDKErrorMsg(code, expected);

    m_sim->InjectFor("ZRC", mxsim::Fault::Er(5), -1);
    // Two answers are supplied though one box is expected; the size check below is what rules out
    // a second box.
    TestSupport::AnsweredBoxes boxes({4, 4});
    bool result = true;
    RunInMainLoop([&] { result = m_window->PerformZeroCal(false); });
    EXPECT_FALSE(result);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_ZEROCAL"));
    EXPECT_EQ(boxes.shown[0].message, expected);
    EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
    EXPECT_EQ(boxes.shown[0].buttons, (std::vector<wxString>{wxGetTranslation("MSG_CONF_OK")}));

    // The instrument leaves remote mode with its error: the loss speaks.
    m_sim->On("ZRC", [](mxsim::Context& c, const mxsim::Command&) {
        // Remote mode is dropped before the error reply is returned, so a query made because of
        // the error already finds it gone.
        c.state.remoteMode = 0;
        return mxsim::Reply::Error(5);
    });
    TestSupport::AnsweredBoxes loss({4});
    RunInMainLoop([&] {
        result = m_window->PerformZeroCal(false);
        // The loss message comes from a queued event, after PerformZeroCal has returned, so the
        // main loop must be kept running until it appears.
        EXPECT_TRUE(
            TestSupport::WaitUntil([&] { return !loss.shown.empty(); }, "the loss message", std::chrono::seconds(20)));
    });
    EXPECT_FALSE(result);
    wxString lostRemoteMode;
    // The text must be that of 437, the lost remote mode, and not that of the ER05 which the
    // instrument answered.
    MX_SDK::MXSDK::GetSDKErrorMsg(437, lostRemoteMode);
    ASSERT_EQ(loss.shown.size(), 1u) << "no zero-calibration box besides";
    EXPECT_EQ(loss.shown[0].message, lostRemoteMode);
    // Handling the loss also takes the interface out of the connected state, in which a
    // remote-mode check asks nothing.
    EXPECT_FALSE(Settings::IsUIStatusConnected);
    EXPECT_EQ(m_window->zeroCalInfo, nullptr);
}

TEST_F(ZeroCal, AnInformationWindowThatAllDialogsClosingUnlistedGoesWithoutABox)
{
    mxsim::Fault slowError = mxsim::Fault::Er(5);
    // The error comes after 800 ms and the dialogs are closed at 300 ms, so the information window
    // vanishes about 500 ms before the calibration learns its result.
    slowError.delayMs = 800;
    m_sim->InjectFor("ZRC", slowError, -1);
    TestSupport::AnsweredBoxes none;
    bool result = true;
    bool infoShownAtClose = false;
    RunInMainLoop([&] {
        ZeroCalKit::After closeAll(300, [&] {
            // Noted at the moment of closing, because the window is gone afterwards. Without it
            // the test would also pass if no information window had ever been shown.
            infoShownAtClose = m_window->zeroCalInfo != nullptr && m_window->zeroCalInfo->IsShown();
            wxModalWindowManager::CloseAll(true);
        });
        // The closing timer fires inside this call, so the wait for the instrument has to serve
        // timers.
        result = m_window->PerformZeroCal(true);
        // wx deletes windows with a pending Destroy() during idle processing, so one round is run
        // before the checks.
        wxTheApp->ProcessIdle();
    });
    EXPECT_TRUE(infoShownAtClose);
    EXPECT_FALSE(result);
    EXPECT_TRUE(none.shown.empty()) << "a box after all dialogs were closed";
    EXPECT_EQ(m_window->zeroCalInfo, nullptr);
    EXPECT_EQ(LiveInfoWindows(), 0) << "the information window stayed on the screen";
    EXPECT_FALSE(m_window->IsChildWindowOpen());
}

// Three stages share one window and one instrument. The order matters: the first relies on the
// calibrated state from set-up, and each later one resets the probes first, since a calibration
// may have marked them as done.
TEST_F(ZeroCal, BeforeAMeasurement)
{
    // Already zero-calibrated: nothing shown, nothing sent.
    {
        TestSupport::AnsweredBoxes none;
        bool result = false;
        RunInMainLoop([&] { result = m_window->CheckZeroCalibration(2); });
        EXPECT_TRUE(result);
        EXPECT_TRUE(none.shown.empty());
        EXPECT_EQ(StartsWith(Commands(), "ZRC"), 0) << m_sim->Log().Dump();
        EXPECT_EQ(LiveInfoWindows(), 0);
    }
    // Not calibrated: calibrated without a question, the measure may go on
    // with the controls disabled for it.
    NotZeroCalibrated();
    // Starts the count afresh, so the one "ZRC" below belongs to this stage.
    ClearLog();
    {
        TestSupport::AnsweredBoxes none;
        bool result = false;
        int infoWindowsDuring = 0;
        RunInMainLoop([&] {
            m_sim->InjectFor("ZRC", mxsim::Fault::Delay(400));
            // Looks at 200 ms, halfway through the 400 ms the reply is delayed, when the
            // information window should be up.
            ZeroCalKit::After look(200, [&] { infoWindowsDuring = LiveInfoWindows(); });
            result = m_window->CheckZeroCalibration(2);
        });
        EXPECT_TRUE(result);
        EXPECT_TRUE(none.shown.empty());
        EXPECT_EQ(infoWindowsDuring, 1);
        EXPECT_EQ(StartsWith(Commands(), "ZRC"), 1) << m_sim->Log().Dump();
        // Differs from a calibration started by the button, which gives both buttons back enabled:
        // here the measurement follows directly.
        EXPECT_FALSE(m_window->measureButton->IsEnabled() && m_window->zeroCalButton->IsEnabled())
            << "the controls stay disabled for the measurement";
    }
    // A failed calibration stops the measurement.
    NotZeroCalibrated();
    m_sim->InjectFor("ZRC", mxsim::Fault::Er(5), -1);
    // A failure is the one stage here that shows a box, answered with 4; the result is false, so
    // the caller must not go on to measure.
    TestSupport::AnsweredBoxes error({4});
    bool result = true;
    RunInMainLoop([&] { result = m_window->CheckZeroCalibration(2); });
    EXPECT_FALSE(result);
    EXPECT_EQ(error.shown.size(), 1u);
}

}  // namespace
