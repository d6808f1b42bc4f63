// A continuous colour run of the main window, shown on the screen, against
// the simulated MX-7 answering at once on an emulated USB port, through the
// real wrapper and SDK. For ten seconds a thread of its own clicks the
// colour data-view buttons with the real pointer every 100 ms. Figures:
// results a second the instrument made and the refresh handed to the grid
// and the trend copy; results lost (a gap or a disorder in the grid, or the
// grid not ending on the newest results); how long each click waited from
// the press to its handler; the GUI thread's CPU time over the run. The run
// goes at the simulator's full rate with the clicks, and paced to 100
// results a second without them. The
// GUI thread serves its events in a loop of the toolkit's own, which sleeps
// while nothing is due, as the program's main loop does. Without a display
// every case is skipped; the program runs itself again under
// umockdev-wrapper when it is not already.
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "ContinuousKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/Formatter.h"
#include "mainwindow/FormMain.h"
#include "mxsim/usb.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDataTabButton.h"

// Last: its macros (None, True, Status) would clash with the toolkit's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using Clock = std::chrono::steady_clock;
using Chroma::FormMain;

constexpr double kStep = 0.5;
constexpr auto kRun = std::chrono::seconds(10);
constexpr auto kClickEvery = std::chrono::milliseconds(100);

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TestSupport::GuiEnvironment* Gui()
{
    static TestSupport::GuiEnvironment gui("continuous_bench");
    return &gui;
}

bool started = false;

bool ToolkitRunning()
{
    static const bool running = [] {
        Gui()->SetUp();
        started = true;
        return !::testing::Test::HasFailure();
    }();
    return running;
}

struct Figures {
    double seconds = 0;
    double guiCpuSeconds = 0;          // the GUI thread's CPU time over the run
    long measured = 0;                 // measurements the instrument made
    long handled = 0;                  // results the refresh handled by the end
    long lost = 0;                     // results missing or out of order in the grid
    long maxBehind = 0;                // the most results the grid was behind the run
    long measuredByStop = 0;           // results of the run when the stop was pressed
    double stopSeconds = 0;            // from the stop to the display's last refresh
    long clicksUnhandled = 0;          // presses no handler took within a second
    std::vector<double> clickWaits;    // press to the event's arrival
    std::vector<double> clickHandled;  // press to its handling done
};

// The CPU time a thread of this process has used (user and system).
double ThreadCpuSeconds(long tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The fields after the command's name, which may hold blanks: the state
    // first, then utime and stime as the 12th and 13th.
    const size_t end = line.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(end + 1));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12)
            ticks += std::strtod(field.c_str(), nullptr);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Serves the window's events until done() holds or the deadline has passed.
bool ServeUntil(const std::function<bool()>& done, Clock::time_point deadline)
{
    if (done())
        return true;
    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() || Clock::now() >= deadline)
            loop.Exit();
    });
    check.Start(10);
    loop.Run();
    return done();
}

// Tells when a press on one of the buttons arrives, before any handler.
class PressFilter : public wxEventFilter {
public:
    PressFilter(std::vector<wxWindow*> buttons, std::function<void()> arrived)
        : m_buttons(std::move(buttons)), m_arrived(std::move(arrived))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~PressFilter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_LEFT_DOWN &&
            std::find(m_buttons.begin(), m_buttons.end(), event.GetEventObject()) != m_buttons.end())
            m_arrived();
        return Event_Skip;
    }

private:
    std::vector<wxWindow*> m_buttons;
    std::function<void()> m_arrived;
};

// The run; the window fixture of the window tests, driven by the bench.
class ColourRun : public MeasurementTest::SimWindowTest {
public:
    // perSecond 0: as fast as the simulator answers.
    explicit ColourRun(int perSecond) : m_perSecond(perSecond) {}
    void TestBody() override {}

    bool Go(Figures& figures)
    {
        SetUp();
        bool ok = false;
        RunnerKit::RunInMainLoop([&] { ok = Run(figures); });
        TearDown();
        return ok && !::testing::Test::HasFailure();
    }

private:
    // The result the grid's row shows, numbered from the run's first one,
    // or -1 when its Y cannot be read.
    long ResultOfRow(int row) const
    {
        wxString text = m_window->colourTab().colorDataGrid->GetCellValue(row, 1);
        text.Replace(",", ".");
        double y = 0;
        if (!text.ToCDouble(&y))
            return -1;
        return std::lround((y - 100.0) / kStep);
    }

    // Rows that do not follow the row before them.
    long Gaps() const
    {
        long gaps = 0;
        for (int row = 1; row < m_window->colourTab().colorDataGrid->GetNumberRows(); ++row)
            gaps += ResultOfRow(row) != ResultOfRow(row - 1) + 1 ? 1 : 0;
        return gaps;
    }

    bool Run(Figures& figures)
    {
        Open(MeasurementTest::Mx7Body(), false);
        if (::testing::Test::HasFailure())
            return false;
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
        if (m_perSecond > 0) {
            // The instrument takes its light at most perSecond times a second.
            const auto period = std::chrono::microseconds(1000000 / m_perSecond);
            auto next = std::make_shared<Clock::time_point>(Clock::now());
            m_sim->SetLookHook([next, period] {
                std::this_thread::sleep_until(*next);
                *next = std::max(*next + period, Clock::now());
            });
        }
        m_window->SetSize(wxRect(wxPoint(0, 0), wxSize(1280, 730)));
        m_window->Show();
        m_window->Raise();
        TestSupport::ProcessPendingEvents();

        // One press at a time: the clicking thread notes when it pressed and
        // waits until the button's handlers have taken it (a second at most).
        // A filter sees the press before any handler (its wait in the queue),
        // a handler bound here after the window's own ones (the whole of its
        // handling: the display-mode change reaches the instrument).
        std::mutex mutex;
        std::condition_variable taken;
        bool pending = false;
        Clock::time_point pressedAt, arrivedAt;
        std::vector<wxWindow*> buttons = {m_window->colourTab().colorModeButtons[0],
                                          m_window->colourTab().colorModeButtons[1]};
        PressFilter filter(buttons, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            arrivedAt = Clock::now();
        });
        for (wxWindow* button : buttons)
            button->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
                e.Skip();
                // After the window's own handlers, which skip too.
                wxTheApp->CallAfter([&] {
                    const Clock::time_point now = Clock::now();
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        if (!pending)
                            return;
                        figures.clickWaits.push_back(Seconds(arrivedAt - pressedAt));
                        figures.clickHandled.push_back(Seconds(now - pressedAt));
                        pending = false;
                    }
                    taken.notify_all();
                });
            });
        std::vector<wxPoint> targets;
        for (int i : {0, 1}) {
            wxDataTabButton* button = m_window->colourTab().colorModeButtons[static_cast<size_t>(i)];
            targets.push_back(button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
        }

        // Sampled on the GUI thread: how far the grid is behind the run.
        long gapsSeen = 0;
        wxTimer sampler;
        sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const int rows = m_window->colourTab().colorDataGrid->GetNumberRows();
            if (rows == 0)
                return;
            figures.maxBehind =
                std::max(figures.maxBehind, m_window->session()._continueMeasureCount - 1 - ResultOfRow(rows - 1));
            gapsSeen = std::max(gapsSeen, Gaps());
        });

        ClearLog();
        const long guiThread = static_cast<long>(syscall(SYS_gettid));
        const double cpuAtStart = ThreadCpuSeconds(guiThread);
        MeasurementTest::ToggleContinuous(m_window);
        const Clock::time_point start = Clock::now();
        sampler.Start(50);
        std::atomic<bool> stop{false}, clickerDone{false};
        std::thread clicker([&] {
            // A display connection of its own, on which nothing of the
            // toolkit runs (its pango and GTK state belong to the GUI thread).
            // The paced run measures the display's own work: no clicks.
            Display* display = m_perSecond == 0 ? XOpenDisplay(nullptr) : nullptr;
            Clock::time_point next = Clock::now() + kClickEvery;
            for (size_t i = 0; display != nullptr && !stop; ++i) {
                std::this_thread::sleep_until(next);
                next = std::max(next + kClickEvery, Clock::now());
                const wxPoint at = targets[i % targets.size()];
                XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
                XSync(display, False);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    pending = true;
                    pressedAt = Clock::now();
                }
                XTestFakeButtonEvent(display, 1, True, CurrentTime);
                XTestFakeButtonEvent(display, 1, False, CurrentTime);
                XSync(display, False);
                std::unique_lock<std::mutex> lock(mutex);
                if (!taken.wait_for(lock, std::chrono::seconds(1), [&] { return !pending; })) {
                    pending = false;
                    ++figures.clicksUnhandled;
                }
            }
            if (display != nullptr)
                XCloseDisplay(display);
            clickerDone = true;
        });
        ServeUntil([] { return false; }, start + kRun);
        figures.seconds = Seconds(Clock::now() - start);
        figures.guiCpuSeconds = ThreadCpuSeconds(guiThread) - cpuAtStart;
        figures.measuredByStop = m_window->session()._continueMeasureCount;
        stop = true;
        // The thread's last press waits for this thread's events.
        ServeUntil([&] { return clickerDone.load(); }, Clock::now() + std::chrono::seconds(5));
        clicker.join();
        const Clock::time_point stopping = Clock::now();
        MeasurementTest::ToggleContinuous(m_window);
        ServeUntil([&] { return m_window->isContinuousUIUpdateFinished; }, Clock::now() + std::chrono::seconds(20));
        figures.stopSeconds = Seconds(Clock::now() - stopping);
        sampler.Stop();

        for (const std::string& c : Commands())
            figures.measured += c == "XYZ,1" || c == "MES,1" || c == "MES,2" || c == "MSD,1" ? 1 : 0;
        figures.handled = m_window->continueHandledMeasureCount;
        const int rows = m_window->colourTab().colorDataGrid->GetNumberRows();
        const long newest = rows > 0 ? ResultOfRow(rows - 1) : -1;
        figures.lost = gapsSeen + Gaps() + std::labs(figures.measured - 1 - newest) +
                       std::labs(static_cast<long>(rows) - std::min(figures.measured, FormMain::kContinueKeep));
        return m_window->isContinuousUIUpdateFinished;
    }

    int m_perSecond;
};

void BM_ContinuousColourRun(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr || !ToolkitRunning()) {
        state.SkipWithError("no display");
        return;
    }
    if (!mxsim::UsbTestbed::InMockEnvironment()) {
        state.SkipWithError("emulated USB needs umockdev-wrapper");
        return;
    }
    Figures figures;
    for (auto _ : state) {
        ColourRun run(static_cast<int>(state.range(0)));
        if (!run.Go(figures)) {
            state.SkipWithError("the run did not end as it should");
            return;
        }
        state.SetIterationTime(figures.seconds);
    }
    std::vector<double>& waits = figures.clickWaits;
    std::vector<double>& handled = figures.clickHandled;
    std::sort(waits.begin(), waits.end());
    std::sort(handled.begin(), handled.end());
    state.counters["results_per_s"] = static_cast<double>(figures.measuredByStop) / figures.seconds;
    state.counters["gui_cpu_percent"] = 100.0 * figures.guiCpuSeconds / figures.seconds;
    state.counters["measured"] = static_cast<double>(figures.measured);
    state.counters["shown"] = static_cast<double>(figures.handled);
    state.counters["stop_s"] = figures.stopSeconds;
    state.counters["clicks_unhandled"] = static_cast<double>(figures.clicksUnhandled);
    state.counters["lost"] = static_cast<double>(figures.lost);
    state.counters["grid_behind_max"] = static_cast<double>(figures.maxBehind);
    state.counters["clicks"] = static_cast<double>(waits.size());
    if (!waits.empty()) {
        state.counters["click_wait_median_ms"] = waits[waits.size() / 2] * 1e3;
        state.counters["click_wait_p95_ms"] = waits[waits.size() * 95 / 100] * 1e3;
        state.counters["click_wait_max_ms"] = waits.back() * 1e3;
        state.counters["click_done_median_ms"] = handled[handled.size() / 2] * 1e3;
        state.counters["click_done_p95_ms"] = handled[handled.size() * 95 / 100] * 1e3;
        state.counters["click_done_max_ms"] = handled.back() * 1e3;
    }
}
// The argument: results a second the simulator is paced to (0: unpaced).
BENCHMARK(BM_ContinuousColourRun)->Arg(0)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Runs the program again under umockdev-wrapper, whose preload library the
// emulated USB port needs.
void ReexecUnderUmockdev(char** argv)
{
    if (std::getenv("VISTREL_BENCH_UNDER_UMOCKDEV") != nullptr)
        return;
    setenv("VISTREL_BENCH_UNDER_UMOCKDEV", "1", 1);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return;
    self[n] = '\0';
    std::vector<char*> args = {const_cast<char*>("umockdev-wrapper"), self};
    for (int i = 1; argv[i] != nullptr; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("umockdev-wrapper", args.data());
    std::fprintf(stderr, "cannot run umockdev-wrapper: %s\n", std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv)
{
    if (!mxsim::UsbTestbed::InMockEnvironment())
        ReexecUnderUmockdev(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    if (started)
        Gui()->TearDown();
    return 0;
}
