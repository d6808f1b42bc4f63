// The graphs at the data grid's capacity: the colour trend graph of 40000
// results in each display mode and the chromaticity diagram with 40000
// measured points, both at the colour tab's sizes, and the flicker power
// spectrum of 2^15 lines. Each figure is one whole redraw into a new
// bitmap, as the windows redraw them. Without a display every case is
// skipped.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "core/MeasureData.h"
#include "graphs/AxisScale.h"
#include "graphs/Chromaticity.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"
#include "widgets/GuiStyle.h"

namespace {

constexpr int kResults = 40000;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

bool ToolkitRunning()
{
    static const bool running = [] {
        setenv("NO_AT_BRIDGE", "1", 1);
        wxApp::SetInstance(new BenchApp);
        static char name[] = "graphs_redraw_bench";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return running;
}

// A long run on a drifting, slightly noisy display.
std::vector<MX_SDK::ColorMeasureData> Results()
{
    std::vector<MX_SDK::ColorMeasureData> results(kResults);
    for (int i = 0; i < kResults; ++i) {
        const double noise = (static_cast<int>(i * 2654435761u % 101) - 50) / 50.0;
        const double drift = std::sin(2 * M_PI * i / kResults);
        const double X = 95.0 + 2 * drift + 0.3 * noise, Y = 100.0 + 3 * drift + 0.4 * noise,
                     Z = 108.9 - 2 * drift + 0.3 * noise;
        MX_SDK::ColorMeasureData& d = results[static_cast<size_t>(i)];
        d.setX(X);
        d.setY(Y);
        d.setZ(Z);
        d.setsX(X / (X + Y + Z));
        d.setsY(Y / (X + Y + Z));
        d.setLv(Y);
        d.setud(4 * X / (X + 15 * Y + 3 * Z));
        d.setvd(9 * Y / (X + 15 * Y + 3 * Z));
        d.setT(6500 + 40 * drift + 5 * noise);
        d.setduv(0.003 + 0.0005 * noise);
        d.setld(478.5 + drift);
        d.setPe(2.5 + 0.2 * noise);
    }
    return results;
}

// The colour tab's trend control with the window maximised on a 1920-pixel
// screen.
constexpr int kTrendWidth = 900, kTrendHeight = 420;

void BM_ColourTrend40000(benchmark::State& state)
{
    if (!ToolkitRunning()) {
        state.SkipWithError("no display: the drawing needs the toolkit");
        return;
    }
    const std::vector<MX_SDK::ColorMeasureData> results = Results();
    const tagDisplayModes mode = static_cast<tagDisplayModes>(state.range(0));
    Chroma::AxisScale scale;
    // The control keeps one renderer for its redraws.
    Chroma::TrendGraph renderer;
    for (auto _ : state) {
        wxBitmap graph = renderer.Draw(kTrendWidth, kTrendHeight, results, Chroma::BackColor::Trend1, mode, 1, scale);
        benchmark::DoNotOptimize(graph.GetRefData());
    }
    state.SetItemsProcessed(state.iterations() * kResults);
}
// Display modes 0 (Lv, x, y), 1 (Tcp, duv), 5 (Lv, u', v'), 7 (X, Y, Z), 9.
BENCHMARK(BM_ColourTrend40000)->Arg(0)->Arg(1)->Arg(5)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond);

// The chart at its base size of 330 pixels and zoomed to 500 %, the grid
// and wavelength labels on, and every result plotted on it: one point at a
// time (range(1) 0) or all of them in one call. The colour tab's diagram
// keeps its last chart, so the points plotted anew at one zoom (a list
// changed) find it drawn (range(2) 0); a zoom step draws the chart at its
// new size first (range(2) 1: a diagram of its own each time).
void BM_Chromaticity40000(benchmark::State& state)
{
    if (!ToolkitRunning()) {
        state.SkipWithError("no display: the drawing needs the toolkit");
        return;
    }
    const std::vector<MX_SDK::ColorMeasureData> results = Results();
    const int size = static_cast<int>(state.range(0));
    const bool together = state.range(1) != 0;
    const bool newSize = state.range(2) != 0;
    Chroma::Chromaticity kept;
    Chroma::ColorSystem system = kept.sRGB_D65;
    std::vector<wxRealPoint> points;
    for (auto _ : state) {
        Chroma::Chromaticity own;
        Chroma::Chromaticity& diagram = newSize ? own : kept;
        wxBitmap chart =
            diagram.CIE1931xyChart(Chroma::CIE1931_2Degree, system, 1.0, *wxBLACK, size, false, true, true, false);
        if (together) {
            points.clear();
            for (const MX_SDK::ColorMeasureData& d : results)
                points.emplace_back(d.getsX(), d.getsY());
            diagram.DrawPoints(chart, points);
        } else {
            for (const MX_SDK::ColorMeasureData& d : results)
                diagram.DrawPoint(chart, d.getsX(), d.getsY());
        }
        benchmark::DoNotOptimize(chart.GetRefData());
    }
    state.SetItemsProcessed(state.iterations() * kResults);
}
BENCHMARK(BM_Chromaticity40000)
    ->Args({330, 0, 0})
    ->Args({330, 1, 0})
    ->Args({330, 1, 1})
    ->Args({1650, 0, 0})
    ->Args({1650, 1, 0})
    ->Args({1650, 1, 1})
    ->Unit(benchmark::kMillisecond);

// A flicker power spectrum of 2^15 lines (0 to 1000 Hz, 0.03 Hz apart) in
// the spectrum panel of the flicker tab, automatic and zoomed to 0 ... 100 Hz.
void BM_FlickerSpectrum32768(benchmark::State& state)
{
    if (!ToolkitRunning()) {
        state.SkipWithError("no display: the drawing needs the toolkit");
        return;
    }
    constexpr int kLines = 1 << 15;
    std::vector<double> values(kLines), frequencies(kLines);
    for (int i = 0; i < kLines; ++i) {
        frequencies[static_cast<size_t>(i)] = 1000.0 * i / kLines;
        const double peak = i % 1966 == 0 ? 40.0 : 0.0;
        values[static_cast<size_t>(i)] = -65.0 + peak + 5.0 * ((i * 2654435761u) % 97) / 97.0;
    }
    Chroma::AxisScale scale;
    if (state.range(0) != 0) {
        scale.isAutoX = false;
        scale.customMinX = 0.0;
        scale.customMaxX = 100.0;
    }
    Chroma::SpectrumGraph renderer;
    for (auto _ : state) {
        wxBitmap graph = renderer.Draw(kTrendWidth, kTrendHeight, values, frequencies, Chroma::BackColor::Spectrum, 1,
                                       false, scale, 1.0, false, false);
        benchmark::DoNotOptimize(graph.GetRefData());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FlickerSpectrum32768)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
