// Closing during interval runs: the refusal box over a 2000-measurement run
// while its rows keep arriving, and a forced close after the instrument was
// pulled out mid-run, which waits for the worker before the window goes.
#include <cmath>

#include "IntervalKit.h"
#include "SubWindowsKit.h"
#include "core/MXSDK.h"
#include "support/GuiEnvironment.h"
#include "widgets/wxCustomMessageBox.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_close_interval_usb_test");

using Chroma::FormMain;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

constexpr double kStep = 0.01;

size_t StoredResults(Chroma::FormMain* m_window) { return m_window->session().MeasList.Size(); }

class CloseInterval : public SubWindowsKit::SubWindowTest {
protected:
    // Every measurement from now on takes this long at the instrument, so
    // that the run cannot end before the test has done its part.
    void SlowMeasurements(int ms)
    {
        for (const char* measure : {"XYZ", "MES"})
            m_sim->InjectFor(measure, mxsim::Fault::Delay(ms), 0);
    }

    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
        // Each result's Y one step above the one before: the order shows.
        m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.01"; });
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        ClearLog();
    }
};

TEST_F(CloseInterval, TheBoxStaysOverA2000MeasurementRunAndEveryRowArrivesInOrder)
{
    constexpr int kCount = 2000;
    wxString message;
    int gridRowsAtBox = -1, gridRowsLater = -1;
    bool closed = true;
    RunInMainLoop([&] {
        MeasurementTest::StartInterval(m_window, kCount, 0);
        ASSERT_TRUE(
            MeasurementTest::RunLoopUntil([this] { return StoredResults(m_window) >= 20; }, "the first results"));
        // Slow until the box shows, then as fast as the instrument answers.
        SlowMeasurements(100);
        TestSupport::ModalScript script(std::chrono::minutes(13));
        script
            .WaitFor([&] { return m_window->closeWarningBox != nullptr && m_window->closeWarningBox->IsModal(); },
                     "the measurement-in-progress box")
            .Then([&] {
                wxString text = m_window->closeWarningBox->FindWindow(wxCustomMessageBoxBase::kMessageId)->GetLabel();
                text.Replace("\n", " ");
                message = text;
                gridRowsAtBox = m_window->colourTab().colorDataGrid->GetNumberRows();
                m_sim->ClearFaults();
            })
            .WaitFor(
                [&] {
                    return m_window->colourTab().colorDataGrid->GetNumberRows() > gridRowsAtBox + 50 ||
                           !m_window->session().IntervalFlg;
                },
                "rows arriving under the box")
            .Then([&] { gridRowsLater = m_window->colourTab().colorDataGrid->GetNumberRows(); });
        script.Start();
        // Returns once the run's end has closed the box.
        closed = m_window->Close(false);
        EXPECT_TRUE(script.Finished());
        ASSERT_TRUE(MeasurementTest::WaitForIntervalEnd(m_window, std::chrono::minutes(1)));
        TestSupport::ProcessPendingEvents();
    });
    EXPECT_EQ(message, Tr("MSG_ERR_APP_INT_IN_PROGRESS"));
    EXPECT_GT(gridRowsLater, gridRowsAtBox);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(WindowGone());
    EXPECT_EQ(m_window->closeWarningBox, nullptr);
    EXPECT_FALSE(m_window->isClosing);
    EXPECT_TRUE(m_window->measureButton->IsEnabled());
    MeasurementTest::ExpectIntervalIdle(m_window);
    ASSERT_EQ(StoredResults(m_window), static_cast<size_t>(kCount));
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), kCount);
    for (size_t i = 0; i < static_cast<size_t>(kCount); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NEAR(m_window->session().MeasList.Copy()[i].getY(), 100.0 + kStep * static_cast<double>(i), 1e-3);
    }
}

TEST_F(CloseInterval, AForcedCloseAfterThePullOutWaitsForTheWorkerThenTheWindowGoes)
{
    bool runningAtClose = false;  // at the pull-out
    // What the close left of the session, looked at after the window.
    const std::shared_ptr<const Chroma::MeasurementSession> session = m_window->sessionOwner();
    RunInMainLoop([&] {
        MeasurementTest::StartInterval(m_window, 4000, 0);
        ASSERT_TRUE(
            MeasurementTest::RunLoopUntil([this] { return StoredResults(m_window) >= 20; }, "the first results"));
        SlowMeasurements(100);
        runningAtClose = m_window->session().IntervalFlg && m_window->session()._runningThreadCount > 0;
        ASSERT_TRUE(runningAtClose) << "the run ended early after " << StoredResults(m_window) << " results\n"
                                    << m_sim->Log().Dump();
        // Pulled out mid-run; the worker is in or near an SDK call.
        m_usb.reset();
        m_window->Close(true);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return WindowGone(); }, "the main window gone"));
    });
    EXPECT_TRUE(runningAtClose);
    EXPECT_EQ(m_window, nullptr);
    EXPECT_EQ(session->_runningThreadCount, 0);
    EXPECT_FALSE(session->IntervalFlg);
    EXPECT_EQ(MX_SDK::MXSDK::_pFrame.load(), nullptr);
    EXPECT_FALSE(m_wrapper->getIsOpen());
}

}  // namespace
