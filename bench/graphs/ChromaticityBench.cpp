// The chromaticity diagram of the colour tab, 330 pixels square, and zoomed
// to 600 and 1650: the locus drawn in key colours and coloured in place
// (only key-coloured pixels computed, in bands of rows over the cores),
// alone and with the grid and the wavelength labels; and the colour
// computation alone for every pixel of the 330-pixel plot, on one core.
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "graphs/Chromaticity.h"
#include "graphs/ChromaticityGeometry.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The toolkit, started once; false without a display.
bool ToolkitRunning()
{
    static const bool running = [] {
        setenv("NO_AT_BRIDGE", "1", 1);
        wxApp::SetInstance(new BenchApp);
        static char name[] = "graphs_chromaticity_bench";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return running;
}

void BM_ChromaticityChart(benchmark::State& state)
{
    if (!ToolkitRunning()) {
        state.SkipWithError("no display: the drawing needs the toolkit");
        return;
    }
    const bool decorations = state.range(1) != 0;
    const int size = static_cast<int>(state.range(0));
    Chroma::Chromaticity diagram;
    Chroma::ColorSystem system = diagram.sRGB_D65;
    for (auto _ : state) {
        wxBitmap chart = diagram.CIE1931xyChart(Chroma::CIE1931_2Degree, system, 1.0, *wxBLACK, size, false,
                                                decorations, decorations, false);
        benchmark::DoNotOptimize(chart.GetRefData());
    }
}
// (size, grid and labels): the fill alone, then the whole chart.
BENCHMARK(BM_ChromaticityChart)
    ->Args({330, 0})
    ->Args({330, 1})
    ->Args({600, 0})
    ->Args({1650, 0})
    ->Args({1650, 1})
    ->Unit(benchmark::kMicrosecond);

// The fill colour of every pixel of a 330-pixel plot (280 x 281), as if
// every one were key-coloured.
void BM_FillColourOfEveryPlotPixel(benchmark::State& state)
{
    const Chroma::ColorSystem record = Chroma::Chromaticity().SE_Origin;
    const double unit = 0.85 / 280, unitY = 0.85 / 281;
    for (auto _ : state) {
        int sum = 0;
        for (int row = 0; row < 281; ++row)
            for (int column = 0; column < 280; ++column) {
                int rgb[3];
                Chroma::ChromaticityGeometry::FillColour(record, column * unit, 0.85 - row * unitY, true, rgb);
                sum += rgb[0] + rgb[1] + rgb[2];
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 280 * 281);
}
BENCHMARK(BM_FillColourOfEveryPlotPixel)->Unit(benchmark::kMicrosecond);

}  // namespace
