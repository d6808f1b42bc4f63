// Every run kind of every measuring tab as a user starts and stops it: the
// tab clicked, then Ctrl+M typed and the Measure/Hold button clicked
// through the X server (XTest, from a thread of the test's own), on the
// real main window against a simulated instrument on emulated USB. One
// press starts one run with one worker; the next press of a continuous or
// interval run stops it; every measurement the instrument made is in the
// list; the controls come back. And the window manager's close during each
// kind of run: refused while the run goes on, the window gone after it.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "ContinuousKit.h"
#include "IntervalKit.h"
#include "SingleKit.h"
#include "mainwindow/FormMain.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxTopTabButton.h"
#include "xwinshot/xwinshot.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_user_path_usb_test");

using Chroma::FormMain;
using Chroma::MainTab;
using MeasurementTest::RunLoopUntil;

enum class Kind { Single, Continuous, Interval, Package };
enum class Input { Key, Click };

// The mode choice's items.
int ModeOf(Kind kind) { return static_cast<int>(kind); }

struct PathCase {
    std::string name;
    MainTab tab;
    Kind kind;
    // The press that starts the run; a continuous or interval run is
    // stopped by the other one.
    Input start;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

// One act of a person at the keyboard or the mouse, through XTest on a
// display connection of its own, on a thread of its own: the GUI thread
// goes on handling events meanwhile, as the program's loop does.
class Person {
public:
    explicit Person(std::function<bool(xwinshot::Screen&)> act)
        : m_thread([this, act = std::move(act)] {
              xwinshot::Screen screen;
              m_ok = screen.Ok() && act(screen);
              m_done = true;
          })
    {
    }
    ~Person()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Done() const { return m_done; }
    bool Ok() const { return m_ok; }

    // Ctrl+M into this process's largest window, the main window.
    static std::function<bool(xwinshot::Screen&)> CtrlM()
    {
        return [](xwinshot::Screen& screen) {
            const std::vector<unsigned long> windows = screen.WindowsOf(::getpid());
            return !windows.empty() && screen.PressControlKey(windows.front(), 'm');
        };
    }
    static std::function<bool(xwinshot::Screen&)> ClickAt(wxPoint point)
    {
        return [point](xwinshot::Screen& screen) { return screen.Click(point.x, point.y); };
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_ok{false};
    std::thread m_thread;
};

// The most threads of the session running at once, sampled by a 2 ms
// timer from construction.
class ThreadPeak {
public:
    // Sampled on a timer and at each measurement the instrument makes: a
    // run of quick measurements can start and end between two ticks.
    ThreadPeak(Chroma::MeasurementSession& session, mxsim::Simulator& sim) : m_session(session), m_sim(sim)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Sample(); });
        m_timer.Start(2);
        m_sim.SetLookHook([this] { Sample(); });
    }
    ~ThreadPeak() { m_sim.SetLookHook(nullptr); }
    int Peak()
    {
        Sample();
        return m_peak;
    }

private:
    void Sample()
    {
        const int now = m_session._runningThreadCount.load();
        int peak = m_peak.load();
        while (now > peak && !m_peak.compare_exchange_weak(peak, now)) {
        }
    }
    Chroma::MeasurementSession& m_session;
    mxsim::Simulator& m_sim;
    wxTimer m_timer;
    std::atomic<int> m_peak{0};
};

class OnScreen : public MeasurementTest::SimWindowTest {
protected:
    // The measurements the instrument made: the colour and FMA commands
    // (the MX-7's JEITA measurement too), the flicker samplings, and the
    // package's count.
    long Measured() const
    {
        long n = 0;
        for (const std::string& c : Commands()) {
            n += MeasurementTest::IsMeasureCommand(c) || c.rfind("MWF", 0) == 0 || c.rfind("MWI", 0) == 0 ? 1 : 0;
            if (c.rfind("DTM,", 0) == 0)
                n += std::stol(c.substr(4));
        }
        return n;
    }

    // The results the tab's list holds.
    size_t Stored(MainTab tab)
    {
        Chroma::MeasurementSession& s = m_window->session();
        switch (tab) {
            case Chroma::MainTabColor:
                return s.MeasList.Size();
            case Chroma::MainTabJEITA:
                return s.JEITAList.Size();
            case Chroma::MainTabFMA:
                return s.FMAList.Size();
            case Chroma::MainTabWaveform:
                return s.WAVEFORMList.Size();
            case Chroma::MainTabVRR:
                return s.VRRList.Size();
        }
        return 0;
    }

    wxTopTabButton* TabButton(MainTab tab)
    {
        wxTopTabButton* buttons[] = {m_window->colorTabButton, m_window->jeitaTabButton, m_window->fmaTabButton,
                                     m_window->waveformTabButton, m_window->vrrTabButton};
        return buttons[static_cast<int>(tab)];
    }

    static wxPoint Centre(wxWindow* control)
    {
        const wxRect rect = control->GetScreenRect();
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }

    // The press by key or by a click on the button, awaited until the
    // person has made it and the window has handled it.
    ::testing::AssertionResult Press(Input input, const std::function<bool()>& handled, const std::string& what)
    {
        Person person(input == Input::Key ? Person::CtrlM() : Person::ClickAt(Centre(m_window->measureButton)));
        const ::testing::AssertionResult done = RunLoopUntil(
            [&] { return person.Done() && (!person.Ok() || (handled() && !m_window->isMeasureClickProcessing)); }, what,
            std::chrono::seconds(20));
        if (person.Done() && !person.Ok())
            return ::testing::AssertionFailure() << "the XTest input failed (" << what << ")";
        return done;
    }

    // A fresh window on the instrument for the tab, on the screen, the tab
    // clicked and the mode chosen; the transcript empty.
    void ShowTabInMode(MainTab tab, Kind kind);

    // The window manager's close request, awaited until the window has
    // handled it.
    ::testing::AssertionResult RequestClose(const std::function<bool()>& handled, const std::string& what)
    {
        Person person([](xwinshot::Screen& screen) {
            const std::vector<unsigned long> windows = screen.WindowsOf(::getpid());
            return !windows.empty() && screen.RequestClose(windows.front());
        });
        const ::testing::AssertionResult done =
            RunLoopUntil([&] { return person.Done() && (!person.Ok() || handled()); }, what);
        if (person.Done() && !person.Ok())
            return ::testing::AssertionFailure() << "the close request failed (" << what << ")";
        return done;
    }

    // Null once the window is deleted.
    wxWeakRef<FormMain> m_watch;
};

class UserPath : public OnScreen, public ::testing::WithParamInterface<PathCase> {
protected:
    void RunCase(const PathCase& c);
};

TEST_P(UserPath, OnePressStartsOneRunAndTheNextStopsIt)
{
    const TestSupport::EnglishCatalog english;
    ZeroCalKit::RunInMainLoop([&] { RunCase(GetParam()); });
}

void OnScreen::ShowTabInMode(MainTab tab, Kind kind)
{
    // The MX-7 body has the package mode; the MX-9 the waveform and VRR
    // tabs.
    const bool mx9 = tab == Chroma::MainTabWaveform || tab == Chroma::MainTabVRR;
    Open(mx9 ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body(), mx9);
    m_watch = m_window;
    m_window->SetSize(wxRect(wxPoint(0, 0), wxSize(1280, 730)));
    m_window->Show();
    m_window->Layout();
    ASSERT_TRUE(RunLoopUntil([&] { return m_window->measureButton->IsShownOnScreen(); }, "the window on the screen"));
    // The main panel may be wider than the frame: the tabs stand at its
    // left end, the measure button at its right end.
    wxScrolledWindow* scrolled = m_window->mainScrolledWindow;
    scrolled->Scroll(0, 0);

    // The tab as the user picks it.
    {
        const wxPoint at = Centre(TabButton(tab));
        Person click(Person::ClickAt(at));
        ASSERT_TRUE(RunLoopUntil(
            [&] {
                return click.Done() && m_window->GetSelectedTab() == tab && !m_window->_tabSwitchProcessing &&
                       m_window->session()._runningThreadCount == 0;
            },
            "the tab shown"));
        ASSERT_TRUE(click.Ok()) << "a click at " << at.x << ", " << at.y;
    }
    if (ModeOf(kind) >= static_cast<int>(m_window->measModeChoice->GetCount()))
        FAIL() << "no such mode on this tab";
    m_window->measModeChoice->SetSelection(ModeOf(kind));
    m_window->MeasModeSelected(ModeOf(kind));
    // Interval: one a second, more than the run will reach before its stop;
    // package: five.
    if (kind == Kind::Interval) {
        m_window->measParamText1->ChangeValue("30");
        m_window->measParamText2->ChangeValue("1");
    } else if (kind == Kind::Package) {
        m_window->measParamText1->ChangeValue("5");
    }
    scrolled->Scroll(scrolled->GetScrollRange(wxHORIZONTAL), 0);
    ClearLog();
}

void UserPath::RunCase(const PathCase& c)
{
    ShowTabInMode(c.tab, c.kind);
    if (HasFatalFailure())
        return;

    // The start asks only for interval and package runs.
    const bool asks = c.kind == Kind::Interval || c.kind == Kind::Package;
    TestSupport::AnsweredBoxes boxes(asks ? std::vector<int>{4} : std::vector<int>{});
    Chroma::MeasurementSession& session = m_window->session();
    const long serials = session.RunSerialCount();
    ThreadPeak peak(session, *m_sim);
    const Input stop = c.start == Input::Key ? Input::Click : Input::Key;

    ASSERT_TRUE(Press(
        c.start, [&] { return session.RunSerialCount() != serials; }, "the start"));
    if (c.kind == Kind::Continuous) {
        ASSERT_TRUE(MeasurementTest::WaitForResults(m_window, 20));
        EXPECT_EQ(m_window->measureButton->GetLabel(), wxGetTranslation("OVERALL_MEASUREMENT_HOLD_BUTTON"));
        ASSERT_TRUE(Press(
            stop, [&] { return !session.ContinueFlg && session._runningThreadCount == 0; }, "the stop"));
    } else if (c.kind == Kind::Interval) {
        ASSERT_TRUE(RunLoopUntil([&] { return session._intervalCurrentCount >= 2; }, "two results"));
        EXPECT_EQ(m_window->measureButton->GetLabel(), wxGetTranslation("OVERALL_MEASUREMENT_HOLD_BUTTON"));
        ASSERT_TRUE(Press(
            stop, [&] { return !session.IntervalFlg && session._runningThreadCount == 0; }, "the stop"));
    } else {
        // Single and package runs end by themselves.
        ASSERT_TRUE(RunLoopUntil([&] { return !session.IsMeasuring() && session._runningThreadCount == 0; },
                                 "the end of the run"));
    }
    TestSupport::ProcessPendingEvents();

    EXPECT_EQ(session.RunSerialCount() - serials, 1) << "runs started";
    EXPECT_EQ(peak.Peak(), 1) << "threads at once";
    EXPECT_EQ(boxes.shown.size(), asks ? 1u : 0u);

    // Every measurement made is in the list, the continuous run keeping
    // the newest of them only.
    const long measured = Measured();
    switch (c.kind) {
        case Kind::Single:
            EXPECT_EQ(measured, 1) << m_sim->Log().Dump();
            break;
        case Kind::Package:
            EXPECT_EQ(measured, 5) << m_sim->Log().Dump();
            break;
        case Kind::Continuous:
            EXPECT_EQ(session._continueMeasureCount, measured);
            EXPECT_GE(measured, 20);
            break;
        case Kind::Interval:
            EXPECT_EQ(session._intervalCurrentCount, measured);
            EXPECT_GE(measured, 2);
            EXPECT_LT(measured, 30) << "the run was not stopped";
            break;
    }
    long kept = measured;
    if (c.kind == Kind::Continuous)
        kept = std::min(measured, c.tab == Chroma::MainTabWaveform ? 1L : FormMain::kContinueKeep);
    EXPECT_EQ(Stored(c.tab), static_cast<size_t>(kept));
    if (c.tab == Chroma::MainTabVRR)
        EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetNumberRows(), kept);
    else if (c.tab != Chroma::MainTabWaveform)
        EXPECT_EQ(MeasurementTest::GridRows(m_window), kept);

    // The run has ended and the controls are back.
    EXPECT_FALSE(session.IsMeasuring());
    EXPECT_EQ(session._runningThreadCount, 0);
    EXPECT_FALSE(session.IsWorkerActive());
    EXPECT_EQ(session.ActiveRunSerial(), 0);
    EXPECT_EQ(m_window->infoWindow, nullptr);
    EXPECT_TRUE(m_window->measureButton->IsEnabled());
    EXPECT_EQ(m_window->measureButton->GetLabel(), wxGetTranslation("OVERALL_MEASUREMENT_BUTTON"));
    EXPECT_TRUE(m_window->settingsButton->IsEnabled());
    EXPECT_TRUE(m_window->measModeChoice->IsEnabled());
}

// Each run kind the tab's mode choice offers, started by each input.
std::vector<PathCase> Cases()
{
    struct TabKinds {
        const char* tab;
        MainTab value;
        std::vector<Kind> kinds;
    };
    const TabKinds tabs[] = {
        {"Colour", Chroma::MainTabColor, {Kind::Single, Kind::Continuous, Kind::Interval, Kind::Package}},
        {"Jeita", Chroma::MainTabJEITA, {Kind::Single, Kind::Continuous, Kind::Interval}},
        {"Fma", Chroma::MainTabFMA, {Kind::Single, Kind::Continuous, Kind::Interval, Kind::Package}},
        {"Waveform", Chroma::MainTabWaveform, {Kind::Single, Kind::Continuous, Kind::Interval}},
        {"Vrr", Chroma::MainTabVRR, {Kind::Single, Kind::Continuous, Kind::Interval}},
    };
    const char* kindNames[] = {"Single", "Continuous", "Interval", "Package"};
    std::vector<PathCase> cases;
    for (const TabKinds& t : tabs)
        for (Kind kind : t.kinds)
            for (Input start : {Input::Key, Input::Click})
                cases.push_back(
                    {std::string(t.tab) + kindNames[ModeOf(kind)] + (start == Input::Key ? "ByKey" : "ByClick"),
                     t.value, kind, start});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Runs, UserPath, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// ---- Closing during a run --------------------------------------------------

struct CloseCase {
    std::string name;
    Kind kind;
    const char* refusal;  // the box's text
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseDuringRun : public OnScreen, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringRun, TheCloseIsRefusedWhileTheRunGoesOnAndTheWindowGoesAfterIt)
{
    const CloseCase& c = GetParam();
    const TestSupport::EnglishCatalog english;
    ZeroCalKit::RunInMainLoop([&] {
        ShowTabInMode(Chroma::MainTabColor, c.kind);
        if (HasFatalFailure())
            return;
        // Single and package runs last until the close has been refused.
        if (c.kind == Kind::Single)
            m_sim->InjectFor("MES", mxsim::Fault::Delay(1500));
        if (c.kind == Kind::Package)
            m_sim->InjectFor("DTM", mxsim::Fault::Delay(1500));
        // Every box answered as its first button: the start's confirmation
        // (interval and package), the refusal, the question before results
        // go.
        const bool asks = c.kind == Kind::Interval || c.kind == Kind::Package;
        TestSupport::AnsweredBoxes boxes(asks ? std::vector<int>{4, 4, 4} : std::vector<int>{4, 4});
        const std::shared_ptr<const Chroma::MeasurementSession> session = m_window->sessionOwner();

        ASSERT_TRUE(Press(
            Input::Key, [&] { return session->IsMeasuring(); }, "the start"));
        const size_t before = boxes.shown.size();
        ASSERT_TRUE(RequestClose([&] { return boxes.shown.size() > before; }, "the refusal"));
        EXPECT_EQ(boxes.shown.back().message, wxGetTranslation(c.refusal));
        EXPECT_TRUE(m_watch) << "the window went during the run";
        EXPECT_TRUE(session->IsMeasuring()) << "the close ended the run";

        if (c.kind == Kind::Continuous || c.kind == Kind::Interval)
            ASSERT_TRUE(Press(
                Input::Click, [&] { return !session->IsMeasuring() && session->_runningThreadCount == 0; },
                "the stop"));
        else
            ASSERT_TRUE(RunLoopUntil([&] { return !session->IsMeasuring() && session->_runningThreadCount == 0; },
                                     "the end of the run"));
        ASSERT_GT(MeasurementTest::GridRows(m_window), 0);

        // The results in the list: the close asks before they go.
        ASSERT_TRUE(RequestClose([&] { return !m_watch; }, "the window gone"));
        m_window = nullptr;
        EXPECT_EQ(boxes.shown.back().message, wxGetTranslation("MSG_CONF_APP_CLOSING"));
        EXPECT_EQ(session->_runningThreadCount, 0);
        EXPECT_FALSE(m_wrapper->getIsOpen());
    });
}

INSTANTIATE_TEST_SUITE_P(Runs, CloseDuringRun,
                         ::testing::Values(CloseCase{"Single", Kind::Single, "MSG_ERR_APP_SINGLE_IN_PROGRESS"},
                                           CloseCase{"Continuous", Kind::Continuous, "MSG_ERR_APP_CONT_IN_PROGRESS"},
                                           CloseCase{"Interval", Kind::Interval, "MSG_ERR_APP_INT_IN_PROGRESS"},
                                           CloseCase{"Package", Kind::Package, "MSG_ERR_APP_PACKAGE_IN_PROGRESS"}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

}  // namespace
