// The colour list's data grid in a shown frame, up to its capacity of 40000
// rows: one result appended as the colour tab appends it (row label, 20 cell
// texts, left-aligned cells, scrolled into view, read-only) from 0, 20000
// and 39800 rows on; a visible page repainted, a page scrolled, all rows selected.
// A figure is the time of the step itself plus the time the grid's windows
// then spend painting (the toolkit paints on its own frame clock, so the
// wait for that clock is left out). Beside it, paint_cpu_us is the processor
// time of that painting, which others' load on the machine changes less.
// Without a display every case is skipped.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "core/Formatter.h"
#include "core/MeasureData.h"
#include "core/Settings.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"

namespace {

constexpr int kCapacity = 40000;
constexpr int kColumns = 21;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

bool ToolkitRunning()
{
    static const bool running = [] {
        setenv("NO_AT_BRIDGE", "1", 1);
        wxApp::SetInstance(new BenchApp);
        static char name[] = "grid_bench";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        Settings::LocalizedDecimalMark = ".";
        Settings::DateFormat = "%Y/%m/%d";
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return running;
}

MX_SDK::ColorMeasureData Result(int i)
{
    MX_SDK::ColorMeasureData d;
    const double X = 95.047 + i * 1e-4, Y = 100.0 + i * 1e-4, Z = 108.883 - i * 1e-4;
    d.setX(X);
    d.setY(Y);
    d.setZ(Z);
    d.setsX(X / (X + Y + Z));
    d.setsY(Y / (X + Y + Z));
    d.setLv(Y);
    d.setud(4 * X / (X + 15 * Y + 3 * Z));
    d.setvd(9 * Y / (X + 15 * Y + 3 * Z));
    d.setT(6503.8 + i * 1e-3);
    d.setduv(0.00321);
    d.setld(478.5);
    d.setPe(2.5);
    d.setdT(0.12);
    d.setErrCode(0);
    d.setSyncMode(0);
    d.setAveragingMode(1);
    d.setAveragingTimes(1);
    d.setIntegrationTime(0);
    d.setDate(wxDateTime(static_cast<time_t>(1772668800 + i)));
    return d;
}

// The colour tab's grid: 21 columns, right-aligned cells, the program's
// renderer, editing on, in a frame of its own at the left of the screen.
class ColourList {
public:
    static ColourList& Get()
    {
        static ColourList list;
        return list;
    }

    wxCustomGrid& Grid() { return *m_grid; }

    // As the colour tab appends one result.
    void Append(const MX_SDK::ColorMeasureData& d)
    {
        wxCustomGrid& g = *m_grid;
        g.AppendRows(1);
        const int row = g.GetNumberRows() - 1;
        g.SetRowLabelValue(row, wxString::Format("%d", row + 1));
        using F = Chroma::Formatter;
        const wxString texts[] = {F::getX(d),
                                  F::getY(d),
                                  F::getZ(d),
                                  F::getsX(d),
                                  F::getsY(d),
                                  F::getLv(d),
                                  F::getud(d),
                                  F::getvd(d),
                                  F::getT(d),
                                  F::getduv(d),
                                  F::getld(d),
                                  F::getPe(d),
                                  F::getdT(d),
                                  F::getErrCode(d),
                                  F::getSyncMode(d),
                                  F::getAveragingMode(d),
                                  F::getAveragingTimes(d),
                                  F::getIntegrationTime(d),
                                  F::FormatDate(d.getDate()),
                                  F::FormatTime(d.getDate())};
        for (int col = 0; col < 20; ++col)
            g.SetCellValue(row, col, texts[col]);
        for (int col : {14, 15, 17, 20})
            g.SetCellFormat(row, col, wxCustomGrid::CellLeft);
        g.MakeRowVisible(row);
        g.SetRowInitialState(row);
    }

    // Grows or shrinks the list to exactly rows rows, the last one shown.
    void Resize(int rows)
    {
        wxCustomGrid& g = *m_grid;
        if (g.GetNumberRows() > rows)
            g.DeleteRows(rows, g.GetNumberRows() - rows);
        g.BeginBatch();
        while (g.GetNumberRows() < rows)
            Append(Result(g.GetNumberRows()));
        g.EndBatch();
        g.ClearSelection();
        g.MakeLastRowVisible();
        PaintNow();
    }

    // Runs the event loop until the cell window has painted (at most two
    // seconds) and the other queued repaints are done too; the seconds the
    // grid's windows spent painting.
    double PaintNow()
    {
        const long before = m_paint->cellPaints;
        m_paint->seconds = 0.0;
        m_paint->cpuSeconds = 0.0;
        const wxLongLong deadline = wxGetLocalTimeMillis() + 2000;
        while (m_paint->cellPaints == before && wxGetLocalTimeMillis() < deadline)
            wxTheApp->Yield(true);
        wxTheApp->Yield(true);
        if (m_paint->cellPaints == before)
            ++m_missedPaints;
        return m_paint->seconds;
    }

    long MissedPaints() const { return m_missedPaints; }
    // The processor time of the painting that the last PaintNow waited for.
    double PaintCpuSeconds() const { return m_paint->cpuSeconds; }

private:
    struct PaintClock {
        long cellPaints = 0;
        double seconds = 0.0;
        double cpuSeconds = 0.0;
        bool inside = false;
    };

    ColourList() : m_paint(std::make_shared<PaintClock>())
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "colour list", wxPoint(0, 0), wxDefaultSize);
        m_frame->SetClientSize(960, 800);
        m_grid = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), m_frame->GetClientSize(), wxBORDER_NONE,
                                  "colorGrid", "No.", Chroma::Fonts::font_grid, false, true);
        m_grid->CreateGrid(0, kColumns, wxGrid::wxGridSelectCells);
        m_grid->SetDefaultCellFormat(wxCustomGrid::CellRight);
        m_grid->setEnableCustomBackgroundLable(true);
        m_grid->SetColLabelColor(Chroma::CustomColor::Black);
        m_grid->setRowLabelBackgroundColor(Chroma::CustomColor::Black);
        m_grid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
        m_grid->SetEditableColumns(20);
        for (int col = 0; col < kColumns; ++col) {
            m_grid->SetColLabelValue(col, wxString::Format("Column %d", col));
            m_grid->SetColSize(col, 110);
        }
        for (wxWindow* w : {m_grid->GetGridWindow(), m_grid->GetGridRowLabelWindow(), m_grid->GetGridColLabelWindow(),
                            m_grid->GetGridCornerLabelWindow()})
            TimePaints(w, w == m_grid->GetGridWindow());
        m_frame->Show();
        const wxLongLong deadline = wxGetLocalTimeMillis() + 5000;
        while (!m_frame->IsShownOnScreen() && wxGetLocalTimeMillis() < deadline)
            wxTheApp->Yield(true);
        PaintNow();
    }

    static double ThreadCpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    // The window's own painting, run from a handler that times it.
    void TimePaints(wxWindow* window, bool cells)
    {
        std::shared_ptr<PaintClock> clock = m_paint;
        window->Bind(wxEVT_PAINT, [clock, window, cells](wxPaintEvent& e) {
            if (clock->inside) {
                e.Skip();
                return;
            }
            clock->inside = true;
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuSeconds();
            window->GetEventHandler()->ProcessEventLocally(e);
            clock->cpuSeconds += ThreadCpuSeconds() - cpuStart;
            clock->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            clock->inside = false;
            if (cells)
                ++clock->cellPaints;
        });
    }

    wxFrame* m_frame = nullptr;
    wxCustomGrid* m_grid = nullptr;
    std::shared_ptr<PaintClock> m_paint;
    long m_missedPaints = 0;
};

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two parts of each figure: the step itself and the painting it drew,
// as averages in microseconds beside the whole; and the iterations whose
// step drew no repaint of the cells at all.
class Split {
public:
    explicit Split(const ColourList& list) : m_missed(list.MissedPaints()) {}

    void Add(benchmark::State& state, double step, double paint)
    {
        m_step += step;
        m_paint += paint;
        m_paintCpu += ColourList::Get().PaintCpuSeconds();
        state.SetIterationTime(step + paint);
    }

    void Report(benchmark::State& state) const
    {
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["step_us"] = m_step / n * 1e6;
        state.counters["paint_us"] = m_paint / n * 1e6;
        state.counters["paint_cpu_us"] = m_paintCpu / n * 1e6;
        state.counters["unpainted"] = static_cast<double>(ColourList::Get().MissedPaints() - m_missed);
    }

private:
    long m_missed;
    double m_step = 0.0;
    double m_paint = 0.0;
    double m_paintCpu = 0.0;
};

#define MX_NEEDS_DISPLAY(state)                                          \
    if (!ToolkitRunning()) {                                             \
        (state).SkipWithError("no display: the grid needs the toolkit"); \
        return;                                                          \
    }

// 200 results appended one by one to a list of range(0) rows, each painted
// (the last case ends at the capacity). Each figure is one append.
constexpr int kAppends = 200;

void BM_AppendRow(benchmark::State& state)
{
    MX_NEEDS_DISPLAY(state)
    const int rows = static_cast<int>(state.range(0));
    ColourList& list = ColourList::Get();
    list.Resize(rows);
    Split split(list);
    for (auto _ : state) {
        const MX_SDK::ColorMeasureData result = Result(list.Grid().GetNumberRows());
        const auto start = std::chrono::steady_clock::now();
        list.Append(result);
        const double step = Seconds(start);
        split.Add(state, step, list.PaintNow());
    }
    split.Report(state);
}
BENCHMARK(BM_AppendRow)
    ->Arg(0)
    ->Arg(20000)
    ->Arg(kCapacity - kAppends)
    ->Iterations(kAppends)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The visible page of a full list drawn again, at the end of the list and at
// its middle.
void BM_RepaintPage(benchmark::State& state)
{
    MX_NEEDS_DISPLAY(state)
    ColourList& list = ColourList::Get();
    list.Resize(kCapacity);
    list.Grid().MakeRowVisible(static_cast<int>(state.range(0)));
    list.PaintNow();
    Split split(list);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.Grid().Refresh();
        const double step = Seconds(start);
        split.Add(state, step, list.PaintNow());
    }
    split.Report(state);
}
BENCHMARK(BM_RepaintPage)->Arg(kCapacity - 1)->Arg(kCapacity / 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A page down and a page up in turn in a full list, each painted.
void BM_ScrollPage(benchmark::State& state)
{
    MX_NEEDS_DISPLAY(state)
    ColourList& list = ColourList::Get();
    list.Resize(kCapacity);
    wxCustomGrid& g = list.Grid();
    int unitX = 0, unitY = 0;
    g.GetScrollPixelsPerUnit(&unitX, &unitY);
    unitY = std::max(unitY, 1);
    const int page = g.GetGridWindow()->GetClientSize().GetHeight() / unitY;
    g.Scroll(0, kCapacity / 2 * g.GetDefaultRowSize() / unitY);
    list.PaintNow();
    Split split(list);
    int direction = 1;
    for (auto _ : state) {
        int x = 0, y = 0;
        g.GetViewStart(&x, &y);
        const auto start = std::chrono::steady_clock::now();
        g.Scroll(x, y + direction * page);
        const double step = Seconds(start);
        split.Add(state, step, list.PaintNow());
        direction = -direction;
    }
    split.Report(state);
}
BENCHMARK(BM_ScrollPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every cell of a full list selected and painted; the selection is cleared
// again outside the timing.
void BM_SelectAll(benchmark::State& state)
{
    MX_NEEDS_DISPLAY(state)
    ColourList& list = ColourList::Get();
    list.Resize(kCapacity);
    Split split(list);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.Grid().SelectAll();
        const double step = Seconds(start);
        split.Add(state, step, list.PaintNow());
        list.Grid().ClearSelection();
        list.PaintNow();
    }
    split.Report(state);
}
BENCHMARK(BM_SelectAll)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
