// The colour list of the real main window (the program's size, 1280 x 730,
// shown on the screen, the colour tab in front) up to its capacity of 40000
// rows, filled through the colour tab's own append. One result appended as
// a single measurement's end appends it (the row, then the column formats
// of the last row) from 0, 20000 and 39800 rows on, and with the fit of the
// columns a measurement's end makes; the visible page repainted, a page
// scrolled, all rows selected; a change of settings that writes texts of
// every row and fits the columns to all of them. A figure is the time of the step itself plus the time the
// grid's windows then spend painting (the toolkit paints on its own frame
// clock, so the wait for that clock is left out). Beside it, paint_cpu_us
// is the processor time of that painting, which others' load on the machine
// changes less. BM_FillMemory gives the heap the grid takes per row
// (kB_per_row, from mallinfo2 before and after the fill).
// Without a display every case is skipped.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "MainWindowKit.h"
#include "core/MeasureData.h"
#include "core/Settings.h"
#include "measurement/MeasurementSession.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/wxCustomGrid.h"

namespace {

constexpr int kCapacity = 40000;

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
    // Every tenth result a warning, as the colours of its row show it.
    d.setErrCode(i % 10 == 0 ? 12 : 0);
    d.setErrType(i % 10 == 0 ? MX_SDK::MEAS_ERR_TYPE_WARNING : MX_SDK::MEAS_ERR_TYPE_NORMAL);
    d.setSyncMode(0);
    d.setAveragingMode(1);
    d.setAveragingTimes(1);
    d.setIntegrationTime(0);
    d.setDate(wxDateTime(static_cast<time_t>(1772668800 + i)));
    return d;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The window fixture of the window tests, held for the whole program.
class ColourList : public MainWindowTest::WindowFixture {
public:
    void TestBody() override {}

    // Null when the toolkit or the window cannot be had.
    static ColourList* Get()
    {
        static ColourList* list = [] {
            static TestSupport::GuiEnvironment gui("grid_bench");
            gui.SetUp();
            if (::testing::Test::HasFailure())
                return static_cast<ColourList*>(nullptr);
            Settings::LocalizedDecimalMark = ".";
            Settings::DateFormat = "%Y/%m/%d";
            auto* made = new ColourList;
            made->Open();
            return ::testing::Test::HasFailure() ? nullptr : made;
        }();
        return list;
    }

    wxCustomGrid& Grid() { return *m_window->colourTab().colorDataGrid; }
    Chroma::ColourTab& Tab() { return m_window->colourTab(); }

    // As a single measurement's end shows its result: the session holds it,
    // the tab appends its row and formats it.
    void Append(const MX_SDK::ColorMeasureData& d)
    {
        Tab().Add_DataGrid_Color(d, true);
        Tab().Format_ColorDataList(true);
    }

    // As the end of a measurement fits the list's columns.
    void FitColumns() { m_window->ManualColumnResize(); }

    void Record(const MX_SDK::ColorMeasureData& d)
    {
        Chroma::MeasurementSession& session = m_window->session();
        session.MeasList.Append(d);
    }

    // Grows or shrinks the list to exactly rows rows, the last one shown.
    void Resize(int rows)
    {
        wxCustomGrid& g = Grid();
        if (g.GetNumberRows() > rows) {
            g.DeleteRows(rows, g.GetNumberRows() - rows);
            Chroma::MeasurementSession& session = m_window->session();
            session.MeasList.Update([rows](auto& list) { list.resize(static_cast<size_t>(rows)); });
        }
        g.BeginBatch();
        while (g.GetNumberRows() < rows) {
            const MX_SDK::ColorMeasureData d = Result(g.GetNumberRows());
            Record(d);
            Tab().Add_DataGrid_Color(d, false);
        }
        Tab().Format_ColorDataList(false);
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

    void Open()
    {
        SetUp();
        Build();
        m_window->SetSize(wxRect(wxPoint(0, 0), wxSize(1280, 730)));
        m_window->Show();
        m_window->Raise();
        m_window->Layout();
        TestSupport::ProcessPendingEvents();
        wxCustomGrid& g = Grid();
        for (wxWindow* w :
             {g.GetGridWindow(), g.GetGridRowLabelWindow(), g.GetGridColLabelWindow(), g.GetGridCornerLabelWindow()})
            TimePaints(w, w == g.GetGridWindow());
        const wxLongLong deadline = wxGetLocalTimeMillis() + 5000;
        while (!g.IsShownOnScreen() && wxGetLocalTimeMillis() < deadline)
            wxTheApp->Yield(true);
        g.Refresh();
        PaintNow();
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

    std::shared_ptr<PaintClock> m_paint = std::make_shared<PaintClock>();
    long m_missedPaints = 0;
};

// The two parts of each figure: the step itself and the painting it drew,
// as averages in microseconds beside the whole; and the iterations whose
// step drew no repaint of the cells at all.
class Split {
public:
    explicit Split(const ColourList& list) : m_list(list), m_missed(list.MissedPaints()) {}

    void Add(benchmark::State& state, double step, double paint)
    {
        m_step += step;
        m_paint += paint;
        m_paintCpu += m_list.PaintCpuSeconds();
        state.SetIterationTime(step + paint);
    }

    void Report(benchmark::State& state) const
    {
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["step_us"] = m_step / n * 1e6;
        state.counters["paint_us"] = m_paint / n * 1e6;
        state.counters["paint_cpu_us"] = m_paintCpu / n * 1e6;
        state.counters["unpainted"] = static_cast<double>(m_list.MissedPaints() - m_missed);
    }

private:
    const ColourList& m_list;
    long m_missed;
    double m_step = 0.0;
    double m_paint = 0.0;
    double m_paintCpu = 0.0;
};

#define MX_NEEDS_WINDOW(state, list)                                          \
    ColourList* list = ColourList::Get();                                     \
    if (list == nullptr) {                                                    \
        (state).SkipWithError("no display: the main window needs a toolkit"); \
        return;                                                               \
    }

// The heap the grid takes for a full list: emptied, then filled through the
// tab's append (the session's records are made outside the count).
void BM_FillMemory(benchmark::State& state)
{
    MX_NEEDS_WINDOW(state, list)
    double perRowKb = 0.0;
    for (auto _ : state) {
        list->Resize(0);
        std::vector<MX_SDK::ColorMeasureData> results;
        results.reserve(kCapacity);
        for (int i = 0; i < kCapacity; ++i)
            results.push_back(Result(i));
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        wxCustomGrid& g = list->Grid();
        g.BeginBatch();
        for (const MX_SDK::ColorMeasureData& d : results)
            list->Tab().Add_DataGrid_Color(d, false);
        list->Tab().Format_ColorDataList(false);
        g.EndBatch();
        state.SetIterationTime(Seconds(start));
        const size_t after = mallinfo2().uordblks;
        perRowKb = (static_cast<double>(after) - static_cast<double>(before)) / kCapacity / 1024.0;
        for (const MX_SDK::ColorMeasureData& d : results)
            list->Record(d);
    }
    state.counters["kB_per_row"] = perRowKb;
    list->PaintNow();
}
BENCHMARK(BM_FillMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// 200 results appended one by one to a list of range(0) rows, each painted
// (the last case ends at the capacity). Each figure is one append.
constexpr int kAppends = 200;

// Results appended one by one to a list of range(0) rows, each painted;
// with fit, the columns fitted after each as a measurement's end fits them.
void AppendEach(benchmark::State& state, bool fit)
{
    MX_NEEDS_WINDOW(state, list)
    list->Resize(static_cast<int>(state.range(0)));
    if (fit)
        list->FitColumns();
    list->PaintNow();
    Split split(*list);
    for (auto _ : state) {
        const MX_SDK::ColorMeasureData result = Result(list->Grid().GetNumberRows());
        list->Record(result);
        const auto start = std::chrono::steady_clock::now();
        list->Append(result);
        if (fit)
            list->FitColumns();
        const double step = Seconds(start);
        split.Add(state, step, list->PaintNow());
    }
    split.Report(state);
}

void BM_AppendRow(benchmark::State& state) { AppendEach(state, false); }
BENCHMARK(BM_AppendRow)
    ->Arg(0)
    ->Arg(20000)
    ->Arg(kCapacity - kAppends)
    ->Iterations(kAppends)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A single measurement's end at 39950 rows and on: the result appended and
// formatted, the columns fitted to their texts, painted.
void BM_MeasurementEnd(benchmark::State& state) { AppendEach(state, true); }
BENCHMARK(BM_MeasurementEnd)->Arg(kCapacity - 50)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The visible page of a full list drawn again, at the end of the list and at
// its middle.
void BM_RepaintPage(benchmark::State& state)
{
    MX_NEEDS_WINDOW(state, list)
    list->Resize(kCapacity);
    list->Grid().MakeRowVisible(static_cast<int>(state.range(0)));
    list->PaintNow();
    Split split(*list);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list->Grid().Refresh();
        const double step = Seconds(start);
        split.Add(state, step, list->PaintNow());
    }
    split.Report(state);
}
BENCHMARK(BM_RepaintPage)->Arg(kCapacity - 1)->Arg(kCapacity / 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A page down and a page up in turn in a full list, each painted.
void BM_ScrollPage(benchmark::State& state)
{
    MX_NEEDS_WINDOW(state, list)
    list->Resize(kCapacity);
    wxCustomGrid& g = list->Grid();
    int unitX = 0, unitY = 0;
    g.GetScrollPixelsPerUnit(&unitX, &unitY);
    unitY = std::max(unitY, 1);
    const int page = std::max(1, g.GetGridWindow()->GetClientSize().GetHeight() / unitY);
    g.Scroll(0, kCapacity / 2 * g.GetDefaultRowSize() / unitY);
    list->PaintNow();
    Split split(*list);
    int direction = 1;
    for (auto _ : state) {
        int x = 0, y = 0;
        g.GetViewStart(&x, &y);
        const auto start = std::chrono::steady_clock::now();
        g.Scroll(x, y + direction * page);
        const double step = Seconds(start);
        split.Add(state, step, list->PaintNow());
        direction = -direction;
    }
    split.Report(state);
}
BENCHMARK(BM_ScrollPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every cell of a full list selected and painted; the selection is cleared
// again outside the timing.
void BM_SelectAll(benchmark::State& state)
{
    MX_NEEDS_WINDOW(state, list)
    list->Resize(kCapacity);
    Split split(*list);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list->Grid().SelectAll();
        const double step = Seconds(start);
        split.Add(state, step, list->PaintNow());
        list->Grid().ClearSelection();
        list->PaintNow();
    }
    split.Report(state);
}
BENCHMARK(BM_SelectAll)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A change of the settings in a full list: the luminance and date texts of
// every row written anew, the columns fitted to all texts, painted.
void BM_SettingsChange(benchmark::State& state)
{
    MX_NEEDS_WINDOW(state, list)
    list->Resize(kCapacity);
    Split split(*list);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list->Tab().DataGridView_Color_UpdateSettings();
        list->FitColumns();
        const double step = Seconds(start);
        split.Add(state, step, list->PaintNow());
    }
    split.Report(state);
}
BENCHMARK(BM_SettingsChange)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
