// The instrument pulled out during every kind of run, on the colour tab and
// on the JEITA/VESA flicker tab, at the instrument in the middle of a
// measurement or between two measurements of an interval run: the run ends
// at once with every result it stored in the list, the window shows the
// disconnection with its one box, and the instrument plugged in again is
// reconnected and measures.
#include <chrono>
#include <string>

#include <wx/choice.h>

#include "../../mainwindow/hotplug/HotPlugBench.h"
#include "../../widgets/runner/MainLoopKit.h"
#include "IntervalKit.h"
#include "SingleKit.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"

namespace {

using Chroma::FormMain;
using Chroma::MainTab;
using HotPlugBench::BoxRecord;
using HotPlugBench::HotPlugTest;
using SelectionBench::Text;

enum Mode { Single = 0, Continuous = 1, Interval = 2, Package = 3 };

enum class Moment {
    InAMeasurement,       // the instrument goes while it measures
    BetweenMeasurements,  // while an interval run waits for its next one
};

struct LossCase {
    const char* name;
    MainTab tab;
    Mode mode;
    Moment moment;
    const char* screens = nullptr;  // shots of the lost and the re-plugged state
};

// A press of the measure button as the mouse makes it.
void Press(FormMain* window)
{
    wxMainMeasureButton* button = window->measureButton;
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent mouse(type);
        mouse.SetEventObject(button);
        mouse.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(mouse);
    }
}

class UnplugDuringARun : public HotPlugTest, public ::testing::WithParamInterface<LossCase> {
protected:
    size_t Stored() const
    {
        return GetParam().tab == Chroma::MainTabColor ? m_window->session().MeasList.Size()
                                                      : m_window->session().JEITAList.Size();
    }
    int Rows() const { return MeasurementTest::GridRows(m_window); }
    bool Idle() const { return !m_window->session().IsMeasuring() && m_window->session()._runningThreadCount == 0; }

    void SelectMode(int mode, const char* count, const char* seconds)
    {
        m_window->measModeChoice->SetSelection(mode);
        m_window->MeasModeSelected(mode);
        m_window->measParamText1->ChangeValue(count);
        m_window->measParamText2->ChangeValue(seconds);
    }

    // The instrument goes with its answer to the next measurement command
    // (a package: to the read-out of its results).
    void UnplugAtTheNextMeasurement()
    {
        for (const char* command : {"XYZ", "MES", "MSD", "DTM"})
            Plugged(0).sim->InjectFor(command, mxsim::Fault::Unplug(), 1);
    }

    void Shot(const char* name)
    {
        m_window->Refresh();
        m_window->Update();
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()), name));
    }
};

TEST_P(UnplugDuringARun, EndsItKeepingItsResultsAndTheReplugMeasuresAgain)
{
    const LossCase& c = GetParam();
    StartUp();
    ASSERT_TRUE(ShowOnScreen());
    BoxRecord boxes(m_window);
    RunnerKit::RunInMainLoop([&] {
        MeasurementTest::SelectTab(m_window, c.tab);
        if (c.mode == Single || c.mode == Package)
            UnplugAtTheNextMeasurement();
        // Between measurements: a period longer than the loss takes to be
        // handled, so that the run could not end by a failed measurement.
        const bool waits = c.moment == Moment::BetweenMeasurements && c.mode == Interval;
        SelectMode(c.mode, c.mode == Package ? "5" : "10", waits ? "5" : c.mode == Interval ? "1" : "0");
        Press(m_window);
        ASSERT_TRUE(c.mode == Single || c.mode == Package || m_window->session().IsMeasuring()) << "no run started";
        size_t storedAtLoss = 0;
        if (c.mode == Continuous || c.mode == Interval) {
            ASSERT_TRUE(
                MeasurementTest::RunLoopUntil([&] { return Stored() >= 2; }, "two results", std::chrono::seconds(20)));
            storedAtLoss = Stored();
            if (c.moment == Moment::InAMeasurement)
                UnplugAtTheNextMeasurement();
            else
                Plugged(0).usb->Unplug();
        }
        ASSERT_TRUE(MeasurementTest::RunLoopUntil([&] { return IsDisconnected(); }, "the disconnected state",
                                                  std::chrono::seconds(20)))
            << "status " << Status();
        // Ended by the loss itself, not by a failure of its next measurement
        // (which a quick re-plug would never bring).
        EXPECT_FALSE(m_window->session().IsMeasuring()) << "the run went on after the loss";
        ASSERT_TRUE(MeasurementTest::RunLoopUntil([&] { return Idle(); }, "the run's end", std::chrono::seconds(20)));
        // Whatever the ended run still had queued is handled.
        TestSupport::ProcessPendingEvents();

        EXPECT_EQ(Status(), Text("STATUS_LABEL_DISCONNECTED"));
        EXPECT_EQ(m_window->measureButton->GetLabel(), Text("OVERALL_MEASUREMENT_BUTTON"));
        // Every result stored before the loss is in the list, none twice.
        EXPECT_GE(Stored(), storedAtLoss);
        EXPECT_EQ(static_cast<size_t>(Rows()), Stored());
        // After the run's own questions, the loss is the one box, in the
        // program's words.
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().box.message, Text("MSG_ERR_APP_DEVICE_UNPLUGGED"));
        for (const auto& shown : boxes.shown) {
            EXPECT_NE(shown.box.title, Text("MSG_TITLE_ZEROCAL")) << shown.box.message;
            EXPECT_EQ(shown.box.message.Find("212"), wxNOT_FOUND) << "the SDK's own text: " << shown.box.message;
        }
        const size_t boxesAtLoss = boxes.shown.size();
        if (c.screens != nullptr)
            Shot((std::string("run_unplugged_") + c.screens).c_str());

        // Plugged in again: reconnected, and one good measurement.
        Plugged(0).sim->ClearFaults();
        Plugged(0).usb->Plug();
        ASSERT_TRUE(MeasurementTest::RunLoopUntil(
            [&] {
                return m_rec->isDeviceConnected() && !m_window->isReconnecting &&
                       Status() == Text("STATUS_LABEL_READY");
            },
            "the reconnection", std::chrono::seconds(30)))
            << "status " << Status();
        const size_t before = Stored();
        SelectMode(Single, "10", "0");
        Press(m_window);
        ASSERT_TRUE(MeasurementTest::RunLoopUntil([&] { return Idle() && Stored() == before + 1; }, "one good result",
                                                  std::chrono::seconds(20)))
            << "status " << Status();
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(static_cast<size_t>(Rows()), Stored());
        // The reconnection's own question is the only box since the loss.
        for (size_t i = boxesAtLoss; i < boxes.shown.size(); ++i)
            EXPECT_EQ(boxes.shown[i].box.message, Text("MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING_SAME_DEVICE"));
        if (c.screens != nullptr)
            Shot((std::string("run_replugged_") + c.screens).c_str());
    });
}

using Chroma::MainTabColor;
using Chroma::MainTabJEITA;

INSTANTIATE_TEST_SUITE_P(
    Runs, UnplugDuringARun,
    ::testing::Values(
        LossCase{"ColourSingle", MainTabColor, Single, Moment::InAMeasurement},
        LossCase{"ColourContinuous", MainTabColor, Continuous, Moment::InAMeasurement},
        LossCase{"ColourContinuousPulledOut", MainTabColor, Continuous, Moment::BetweenMeasurements},
        LossCase{"ColourIntervalInAMeasurement", MainTabColor, Interval, Moment::InAMeasurement},
        LossCase{"ColourIntervalBetweenMeasurements", MainTabColor, Interval, Moment::BetweenMeasurements, "interval"},
        LossCase{"ColourPackage", MainTabColor, Package, Moment::InAMeasurement},
        LossCase{"FlickerSingle", MainTabJEITA, Single, Moment::InAMeasurement},
        LossCase{"FlickerContinuous", MainTabJEITA, Continuous, Moment::InAMeasurement},
        LossCase{"FlickerIntervalInAMeasurement", MainTabJEITA, Interval, Moment::InAMeasurement},
        LossCase{"FlickerIntervalBetweenMeasurements", MainTabJEITA, Interval, Moment::BetweenMeasurements}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
