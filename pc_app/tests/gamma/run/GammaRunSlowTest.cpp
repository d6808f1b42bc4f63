// The longest gamma runs through the real window on the simulated MX-7
// behind the display model: 256 tones of white, and the longest wait of
// 999 (9.99 s before every level).
#include <vector>

#include "GammaRunKit.h"
#include "core/CatalogFormat.h"
#include "support/GuiEnvironment.h"
#include "widgets/wxCustomStaticText.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("gamma_run_slow_test");

using gammarunkit::GammaRun;
using gammarunkit::Shown;

// The seconds from each measurement back to the last time its level's
// grey came up on the patch; -1 for a level never shown before it.
std::vector<double> SettleTimes(const std::vector<double>& measured, const std::vector<Shown>& shown,
                                const std::vector<int>& levels)
{
    std::vector<double> gaps;
    for (size_t i = 0; i < measured.size() && i < levels.size(); ++i) {
        double appeared = -1;
        for (const Shown& s : shown)
            if (s.seconds <= measured[i] && s.colour == wxColour(levels[i], levels[i], levels[i]))
                appeared = s.seconds;
        gaps.push_back(appeared < 0 ? -1 : measured[i] - appeared);
    }
    return gaps;
}

TEST_F(GammaRun, TwoHundredFiftySixTonesOfWhiteMeasureEveryLevelOnceInOrder)
{
    std::vector<int> tones;
    wxString label;
    InGammaWindow(
        [&](TestSupport::ModalScript& script) {
            script.Then([&] {
                Select(Gamma(), {false, false, false, true}, 4, "0");
                PressStart(Gamma());
            });
            script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
            script.WaitFor([&] { return RunOver(Gamma()); }, "the end of the run");
            script.Then([&] {
                for (const auto& r : Gamma().gammaData[3].Copy())
                    tones.push_back(r.mTone);
                label = Gamma().labelGammaWhite->GetLabel();
            });
        },
        std::chrono::seconds(600));
    std::vector<int> levels;
    for (int level = 0; level < 256; ++level)
        levels.push_back(level);
    EXPECT_EQ(tones, levels);
    EXPECT_EQ(label, "2.20");
    ASSERT_EQ(m_window->session().MeasList.Size(), 256u) << "every result reached the main window's list once";
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(m_window->session().MeasList.Copy()[i].mTone, static_cast<int>(i)) << "in order, row " << i;
    // Each measured under its own level's grey.
    const std::vector<double> times = MeasureTimes();
    ASSERT_EQ(times.size(), 256u);
    for (size_t i = 0; i < times.size(); ++i) {
        const int level = static_cast<int>(i);
        EXPECT_EQ(ColourAt(times[i]), wxColour(level, level, level)) << "measurement " << i;
    }
    EXPECT_TRUE(m_boxes.size() == 1 &&
                m_boxes[0].message == Chroma::CatalogFormat::FormatIntLong("MSG_CONF_GAMMA_START", 256, 0L))
        << "only the start confirmation";
}

TEST_F(GammaRun, AWaitOf999SettlesEveryLevelFor9_99Seconds)
{
    // Two levels settled and measured, then the patch closed: the run ends
    // there and keeps both.
    InGammaWindow(
        [&](TestSupport::ModalScript& script) {
            script.Then([&] {
                Select(Gamma(), {false, false, false, true}, 0, "999");
                PressStart(Gamma());
            });
            script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
            script.WaitFor([&] { return ColourRows() >= 2; }, "two levels measured");
            script.Then([&] { Gamma().colorWindow->Close(false); });
            script.WaitFor([&] { return RunOver(Gamma()); }, "the end of the run");
        },
        std::chrono::seconds(120));
    const std::vector<double> times = MeasureTimes();
    ASSERT_EQ(times.size(), 2u) << "no level after the patch closed";
    const std::vector<Shown> shown = m_display->AllShown();
    const std::vector<double> gaps = SettleTimes(times, shown, {0, 15});
    ASSERT_EQ(gaps.size(), 2u);
    for (size_t i = 0; i < gaps.size(); ++i) {
        // 99 slices of 100 ms and one of 90 ms, and no level held on for
        // a slice more.
        EXPECT_GE(gaps[i], 9.99 - 0.005) << "level " << i;
        EXPECT_LT(gaps[i], 9.99 + 1.0) << "level " << i;
    }
    EXPECT_EQ(ColourRows(), 2) << "both results kept";
}

}  // namespace
