// The colour-volume run measuring a display: the simulated probe reads the
// colour patch window off the screen (as `mxsim --display` does) and
// measures the simulator's display model, through the real window and the
// SDK; the measured volume in L*a*b* is set against the reference's.
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "ColorVolumeRunKit.h"
#include "ScreenLookKit.h"
#include "support/GuiEnvironment.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_screen_usb_test");

using ColorVolumeRunKit::Choose;
using ColorVolumeRunKit::FormColorVolume;

constexpr int kRow8 = 24;

using Point = std::array<double, 3>;

Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The volume of the convex hull of a few points: every plane through three
// of them with all the points on one side is a face; each face, its
// coplanar points ordered around their centre, makes a pyramid with the
// points' centroid.
double HullVolume(const std::vector<Point>& p)
{
    const size_t n = p.size();
    Point centre{0, 0, 0};
    for (const Point& q : p)
        for (int k = 0; k < 3; ++k)
            centre[k] += q[k] / static_cast<double>(n);
    std::set<std::vector<size_t>> faces;
    double volume = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                Point normal = Cross(Sub(p[j], p[i]), Sub(p[k], p[i]));
                const double length = std::sqrt(Dot(normal, normal));
                if (length < 1e-9)
                    continue;
                for (double& v : normal)
                    v /= length;
                std::vector<size_t> on;
                bool above = false, below = false;
                for (size_t m = 0; m < n; ++m) {
                    const double d = Dot(normal, Sub(p[m], p[i]));
                    if (std::fabs(d) < 1e-6)
                        on.push_back(m);
                    else
                        (d > 0 ? above : below) = true;
                }
                if ((above && below) || !faces.insert(on).second)
                    continue;
                // Area of the face's polygon: its points in angle order.
                Point mid{0, 0, 0};
                for (size_t m : on)
                    for (int c = 0; c < 3; ++c)
                        mid[c] += p[m][c] / static_cast<double>(on.size());
                const Point u = Sub(p[on[0]], mid);
                const Point w = Cross(normal, u);
                std::sort(on.begin(), on.end(), [&](size_t a, size_t b) {
                    return std::atan2(Dot(Sub(p[a], mid), w), Dot(Sub(p[a], mid), u)) <
                           std::atan2(Dot(Sub(p[b], mid), w), Dot(Sub(p[b], mid), u));
                });
                double area = 0;
                for (size_t m = 0; m < on.size(); ++m)
                    area += Dot(normal, Cross(Sub(p[on[m]], mid), Sub(p[on[(m + 1) % on.size()]], mid))) / 2.0;
                volume += std::fabs(area) * std::fabs(Dot(normal, Sub(p[i], centre))) / 3.0;
            }
    return volume;
}

std::vector<Point> Lab(const std::vector<MX_SDK::ColorVolumeMeasureData>& list)
{
    std::vector<Point> points;
    for (const auto& r : list)
        points.push_back({r.L, r.a, r.b});
    return points;
}

TEST(ColourVolumeHull, VolumesOfKnownSolids)
{
    std::vector<Point> cube;
    for (int i = 0; i < 8; ++i)
        cube.push_back({i & 1 ? 2.0 : 0.0, i & 2 ? 3.0 : 0.0, i & 4 ? 5.0 : 0.0});
    cube.push_back({1.0, 1.5, 2.5});  // inside
    EXPECT_NEAR(HullVolume(cube), 30.0, 1e-9);
    EXPECT_NEAR(HullVolume({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), 1.0 / 6.0, 1e-12);
}

class VolumeOnScreen : public ColorVolumeRunKit::RunTest {
protected:
    // The light comes from the screen alone.
    void OnColourShown(const wxColour&) override
    {
        ++m_coloursShown;
        if (m_onShown)
            m_onShown(m_coloursShown);
    }
    void TearDown() override
    {
        m_look.reset();
        RunTest::TearDown();
    }
    std::unique_ptr<SubWindowsKit::ScreenLook> m_look;
};

TEST_F(VolumeOnScreen, TheMeasuredVolumeIsTheDisplaysAgainstTheBt709Reference)
{
    struct Case {
        mxsim::DisplayStandard display;
        double low, high;  // measured volume / reference volume
    };
    // A wider display gives a volume well above the reference's.
    for (const Case& c :
         {Case{mxsim::DisplayStandard::Bt709, 0.995, 1.005}, Case{mxsim::DisplayStandard::Bt2020, 1.5, 3.0}}) {
        SCOPED_TRACE(static_cast<int>(c.display));
        // No black: the reference's black is at 0 too (a black of 0.1 cd/m2
        // takes 0.6 % off the volume).
        mxsim::DisplayModel display;
        display.standard = c.display;
        display.black = 0.0;
        m_look.reset();
        m_look = std::make_unique<SubWindowsKit::ScreenLook>(*m_sim, display);
        ASSERT_TRUE(m_look->Ok());
        std::vector<MX_SDK::ColorVolumeMeasureData> measured, reference;
        int standard = -1;
        InVolumeWindow([&](TestSupport::ModalScript& script) {
            script.Then([&] {
                Choose(Volume().standardChoice, ColorVolume::BT709);
                Choose(Volume().colorSystemChoice, ColorVolume::LAB);
                OpenPatch();
            });
            script.WaitFor([&] { return m_look->Shows(Volume().colorWindow); }, "the colour window on the screen");
            StartAndAwaitEnd(script, kRow8, "0");
            script.Then([&] {
                measured = Volume().measData;
                reference = Volume().stdData;
                standard = Volume().cvProps.standard.GetType();
            });
        });
        EXPECT_EQ(standard, ColorVolume::BT709);
        ASSERT_EQ(measured.size(), 8u);
        ASSERT_EQ(reference.size(), 8u);
        const double ratio = HullVolume(Lab(measured)) / HullVolume(Lab(reference));
        EXPECT_GE(ratio, c.low);
        EXPECT_LE(ratio, c.high);
    }
}

}  // namespace
