// The long colour-volume runs against the simulated MX-7 on emulated USB: a
// complete 152-colour run against BT.709 at D65 whose measured mesh encloses
// the reference volume, the delay before each point from the transcript's
// times, and a measurement that times out.
#include <string>
#include <vector>

#include "../support/GamutVolume.h"
#include "ColorVolumeRunKit.h"
#include "colourvolume/ColorVolumeSteps.h"
#include "colourvolume/MappingPanel2D.h"
#include "core/MXSDK.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_run_slow_usb_test");

using ColorVolumeRunKit::Choose;
using ColorVolumeRunKit::FormColorVolume;

// N = 6: 6 N^2 - 12 N + 8 = 152 colours.
constexpr int kRow152 = 20;
constexpr int kRow8 = 24;
constexpr int kRow26 = 23;

class ColorVolumeRunSlow : public ColorVolumeRunKit::RunTest {};

TEST_F(ColorVolumeRunSlow, ACompleteRunAgainstBT709AtD65EnclosesTheReferenceVolume)
{
    std::vector<MX_SDK::ColorVolumeMeasureData> points;
    size_t references = 0;
    bool drawn = false, patchShot = false, windowShot = false;
    wxImage complete;
    InVolumeWindow(
        [&](TestSupport::ModalScript& script) {
            script.Then([&] {
                FormColorVolume& w = Volume();
                Choose(w.standardChoice, ColorVolume::BT709);
                Choose(w.whitePointChoice, ColorVolume::D65);
                OpenPatch();
            });
            script.Then([&] { Start(kRow152, "0"); });
            AwaitStarted(script);
            script.WaitFor([&] { return ColourRows() >= 40; }, "the run under way");
            // Over the window, which the start may have raised; painted by
            // the next step.
            script.Then([&] {
                Volume().colorWindow->Raise();
                Volume().colorWindow->Refresh();
            });
            script.Then([&] {
                patchShot = TestSupport::WriteScreenshot(TestSupport::CaptureWindow(Volume().colorWindow),
                                                         "colourvolume_run_patch");
            });
            AwaitIdle(script);
            script.Then([&] {
                FormColorVolume& w = Volume();
                points = w.measData;
                references = w.stdData.size();
                drawn = w.mapping3D->GetDrawData() && w.mapping2D->GetDrawData();
                w.Raise();
            });
            // The views draw the whole run anew at its end, slowly under
            // the sanitizers: the shot once the measure button shows again.
            script.WaitFor(
                [&] {
                    FormColorVolume& w = Volume();
                    complete = TestSupport::CaptureWindow(&w);
                    const wxRect button = w.measureButton->GetScreenRect();
                    const wxPoint at =
                        wxPoint(button.GetRight() - 4, button.y + button.height / 2) - w.GetScreenPosition();
                    return complete.IsOk() && wxRect(complete.GetSize()).Contains(at) &&
                           (complete.GetRed(at.x, at.y) | complete.GetGreen(at.x, at.y) |
                            complete.GetBlue(at.x, at.y)) != 0;
                },
                "the finished window painted");
            script.Then([&] { windowShot = TestSupport::WriteScreenshot(complete, "colourvolume_run_complete"); });
        },
        std::chrono::seconds(300));
    EXPECT_TRUE(patchShot);
    EXPECT_TRUE(windowShot);
    ASSERT_EQ(points.size(), 152u);
    EXPECT_EQ(references, 152u);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(ColourRows(), 152);
    ExpectMeasuredUnderOwnColours(points, MeasurementTest::DisplayModel::MeasureTimes(*m_sim));
    // The reference list's volume for N = 6; the display model (gamma 2.2
    // at level/255, black 0) lies within 0.04 % of it.
    EXPECT_NEAR(volumetest::LabVolume(points, 6), 817680, 817680 * 0.001);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ColorVolumeRunSlow, TheDelaySleepsBeforeEveryPoint)
{
    struct Case {
        const char* delay;
        double atLeast, below;  // seconds between measurements
    };
    const Case cases[] = {{"0", 0.0, 0.5}, {"100", 1.0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        ClearLog();
        InVolumeWindow([&](TestSupport::ModalScript& script) { StartAndAwaitEnd(script, kRow8, c.delay); });
        const std::vector<double> times = MeasurementTest::DisplayModel::MeasureTimes(*m_sim);
        ASSERT_EQ(times.size(), 8u);
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], c.atLeast) << "point " << i;
            EXPECT_LT(times[i] - times[i - 1], c.below) << "point " << i;
        }
        m_window->colourTab().ClearColorGammaData();
    }
}

TEST_F(ColorVolumeRunSlow, AMeasurementThatTimesOutStopsTheRunWithTheSdksText)
{
    int failure = 0;
    size_t points = 0;
    InVolumeWindow(
        [&](TestSupport::ModalScript& script) {
            script.Then([&] { Start(kRow26, "0"); });
            AwaitStarted(script);
            script.WaitFor([&] { return ColourRows() >= 3; }, "points in the list");
            script.Then([&] { m_sim->InjectFor("MES", mxsim::Fault::Silence(), -1); });
            AwaitIdle(script);
            script.WaitFor([&] { return !m_boxes.empty(); }, "the time-out's text");
            script.Then([&] {
                failure = Volume().runFailure;
                points = Volume().measData.size();
            });
        },
        std::chrono::seconds(120));
    m_sim->ClearFaults();
    ExpectStoppedWithSdkText(failure);
    EXPECT_GE(points, 3u);
    EXPECT_EQ(static_cast<size_t>(ColourRows()), points);
}

}  // namespace
