// The colour-volume run as a person makes it, every input a real click
// through XTest or a window manager's close request: the window opened
// with the main window's button, the run started and held with its measure
// button; and the closes refused while it runs, which go through, with
// their questions, once it is held.
#include <vector>

#include "DisplayRunKit.h"
#include "UserPathKit.h"
#include "colourvolume/FormColorVolume.h"
#include "support/GuiEnvironment.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomLabel.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_user_path_usb_test");

using Chroma::FormColorVolume;
using SubWindowsKit::Tr;
using TestSupport::ModalScript;

class ColorVolumeUserPath : public SubWindowsKit::DisplayRunTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
        WatchDisplayAndBoxes();
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    }

    FormColorVolume* Volume() { return m_window->colorVolumeWindow; }
    int ColourRows() { return m_window->colourTab().colorDataGrid->GetNumberRows(); }
    size_t Points() { return Volume()->measData.size(); }

    // The window opened with the main window's button, the run started with
    // the measure button; the run's threads sampled while points come.
    void OpenAndStart(ModalScript& script)
    {
        m_pointer.ClickOn(
            script, [this] { return m_window->colorVolumeButton; }, "the colour-volume button");
        script.WaitFor([this] { return Volume() != nullptr && Volume()->IsModal(); }, "the colour-volume window");
        script.Then([this] {
            m_serialBefore = Volume()->runSerial;
            m_workers.Begin();
        });
        m_pointer.ClickOn(
            script, [this] { return Volume()->measureButton; }, "the measure button");
        for (int rows : {2, 4, 6})
            script.WaitFor([this, rows] { return Volume()->isMeasuring && ColourRows() >= rows; }, "points in the list")
                .Then([this] { m_workers.Sample(); });
    }
    // The same button holds the run; the window is idle again.
    void Hold(ModalScript& script)
    {
        script.Then([this] { m_holdLabel = Volume()->measureButton->GetLabel(); });
        m_pointer.ClickOn(
            script, [this] { return Volume()->measureButton; }, "the hold button");
        script.WaitFor(
            [this] {
                return !Volume()->isMeasuring && m_workers.Ended() &&
                       Volume()->measureButton->GetLabel() == Tr("COLORVOLUME_START_BUTTON");
            },
            "the run held");
        script.Then([this] {
            m_runs = Volume()->runSerial - m_serialBefore;
            m_points = Points();
            m_rows = ColourRows();
            m_measured = MeasurementTest::DisplayModel::MeasureTimes(*m_sim).size();
            m_controlsBack = Volume()->measureButton->IsEnabled() && Volume()->patternChoice->IsEnabled() &&
                             Volume()->delayText->IsEnabled() && Volume()->IsCloseButtonEnabled();
        });
    }
    void ExpectOneHeldRun()
    {
        EXPECT_EQ(m_holdLabel, Tr("COLORVOLUME_HOLD_BUTTON"));
        EXPECT_EQ(m_runs, 1) << "runs started";
        EXPECT_EQ(m_workers.Samples(), 3);
        EXPECT_EQ(m_workers.Workers(), 1u) << "workers alive throughout the run";
        EXPECT_GE(m_points, 6u);
        EXPECT_EQ(static_cast<size_t>(m_rows), m_points) << "points not in the main list, or twice";
        EXPECT_EQ(m_measured, m_points) << "measurements lost or doubled";
        EXPECT_TRUE(m_controlsBack) << "the measure button, the settings and the close button back";
        EXPECT_EQ(m_pointer.Failures(), 0);
    }

    UserPathKit::Pointer m_pointer;
    UserPathKit::WorkerWatch m_workers;
    long m_serialBefore = 0;
    wxString m_holdLabel;
    long m_runs = -1;
    size_t m_points = 0;
    int m_rows = -1;
    size_t m_measured = 0;
    bool m_controlsBack = false;
};

TEST_F(ColorVolumeUserPath, StartedAndHeldWithItsMeasureButton)
{
    ModalScript script(std::chrono::seconds(45));
    OpenAndStart(script);
    Hold(script);
    script.Then([this] { Volume()->EndModal(16); });
    script.WaitFor([this] { return Volume() == nullptr; }, "the window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(45));
    ExpectOneHeldRun();
    for (const auto& b : m_boxes)
        ADD_FAILURE() << "a run started and held asks nothing, but: " << b.message;
}

TEST_F(ColorVolumeUserPath, ClosesDuringTheRunAreRefusedAndGoThroughOnceItIsHeld)
{
    UserPathKit::CloseRequests volumeCloses;
    UserPathKit::CloseRequests mainCloses;
    mainCloses.Watch(m_window);
    int rowsAtRefusal = 0;
    bool closeButtonOff = false;
    bool stillRunning = false;
    ModalScript script(std::chrono::seconds(55));
    OpenAndStart(script);
    script.Then([&] {
        volumeCloses.Watch(Volume());
        closeButtonOff = !Volume()->IsCloseButtonEnabled();
        EXPECT_TRUE(UserPathKit::RequestClose(Volume()));
        // Under its sub-window the main window is disabled: the toolkit
        // does not pass a window manager's request on.
        EXPECT_TRUE(UserPathKit::RequestClose(m_window));
    });
    script.WaitFor([&] { return volumeCloses.Count() == 1; }, "the window's close request");
    // The pointer's events come after both requests.
    m_pointer.ClickOn(
        script, [this] { return Volume()->patternLabel; }, "a label of the window");
    script.Then([&] {
        EXPECT_EQ(mainCloses.Count(), 0) << "the main window took a close request under its sub-window";
        rowsAtRefusal = ColourRows();
        // The program's own close (its Quit command) asks the sub-window,
        // which refuses.
        m_window->Close(false);
    });
    script.WaitFor([&] { return ColourRows() > rowsAtRefusal + 1; }, "more points after the refusals");
    script.Then([&] {
        stillRunning = m_watch && Volume() != nullptr && Volume()->IsModal() && Volume()->isMeasuring;
        EXPECT_EQ(volumeCloses.Count(), 2);
        EXPECT_TRUE(m_boxes.empty()) << "a refusal asked something";
    });
    Hold(script);
    // Its points would be lost: closing asks, and yes lets it go.
    m_pointer.ClickOn(
        script, [this] { return Volume()->FindWindow(wxCustomFrame::kCloseButtonId); }, "the window's close button");
    script.WaitFor([this] { return Volume() == nullptr; }, "the window closed by its button");
    script.Then([&] { EXPECT_TRUE(UserPathKit::RequestClose(m_window)); });
    script.WaitFor([&] { return !m_watch; }, "the main window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(55));
    EXPECT_TRUE(closeButtonOff) << "the close button stayed on during the run";
    EXPECT_TRUE(stillRunning);
    ExpectOneHeldRun();
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].message, Tr("MSG_MEASUREMENT_CLOSE_COLORVOLUME_MODE"));
    EXPECT_EQ(m_boxes[1].message, Tr("MSG_CONF_APP_CLOSING"));
    EXPECT_TRUE(WindowGone());
}

}  // namespace
