// A waveform of many more points than pixel columns: column merging keeps
// the drawing at about two lines per column, so the time follows the width
// of the plot far more than the number of points.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include "graphs/GraphGeometry.h"
#include "graphs/PaintSub.h"

namespace {

const Chroma::Rect kPlot(50, 20, 1050, 380);  // 1000 x 360 pixels

std::vector<double> Waveform(std::size_t n)
{
    std::vector<double> ys(n);
    for (std::size_t i = 0; i < n; ++i)
        ys[i] = 0.5 + 0.45 * std::sin(2 * M_PI * 50 * i / (n - 1.0)) +
                0.02 * (static_cast<int>(i * 2654435761u % 17) - 8) / 8.0;
    return ys;
}

std::vector<double> EvenX(std::size_t n)
{
    std::vector<double> xs(n);
    for (std::size_t i = 0; i < n; ++i)
        xs[i] = static_cast<double>(i) / (n - 1);
    return xs;
}

void BM_SeriesGeometry(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> ys = Waveform(n), xs = EvenX(n);
    Chroma::GraphGeometry::Series series;
    for (auto _ : state) {
        Chroma::GraphGeometry::BuildSeries(kPlot, ys, xs, false, series);
        benchmark::DoNotOptimize(series.lines.data());
    }
    state.counters["lines"] = static_cast<double>(series.lines.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_SeriesGeometry)->Arg(4096)->Arg(262144)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The toolkit, started once for the drawing cases; false without a display.
bool ToolkitRunning()
{
    static const bool running = [] {
        setenv("NO_AT_BRIDGE", "1", 1);
        wxApp::SetInstance(new BenchApp);
        static char name[] = "graphs_series_bench";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return running;
}

void BM_SeriesDraw(benchmark::State& state)
{
    if (!ToolkitRunning()) {
        state.SkipWithError("no display: the drawing needs the toolkit");
        return;
    }
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> ys = Waveform(n), xs = EvenX(n);
    wxBitmap bitmap(1100, 400, 24);
    Chroma::PaintSub sub;
    Chroma::Rect plot = kPlot;
    const wxPen pen(wxColour(247, 180, 198), 1);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        sub.LineTo(dc, pen, plot, ys, xs, false);
        // Let cairo finish the strokes inside the timing.
        if (wxGraphicsContext* gc = dc.GetGraphicsContext())
            gc->Flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_SeriesDraw)->Arg(4096)->Arg(262144)->Unit(benchmark::kMillisecond);

}  // namespace
