// The main window on a simulated instrument: an MX-7 body with one probe
// on an emulated USB port (run under umockdev-wrapper), opened through the
// real wrapper and SDK, with the window as the wrapper's event target and
// the interface in the connected state. Test bodies that need the event
// loop run inside the application's main loop.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "../../widgets/runner/MainLoopKit.h"
#include "MainWindowKit.h"
#include "mxsim/mxsim.h"

namespace ZeroCalKit {

// A data folder of the test's own (XDG_DATA_HOME), removed afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

private:
    std::string m_dir;
};

class UsbWindowTest : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The commands the instrument received since the last ClearLog.
    std::vector<std::string> Commands() const { return m_sim->Log().Commands(); }
    int Count(const std::string& command) const;
    void ClearLog() { m_sim->Log().Clear(); }
    // The simulated instrument the window opens; its serial is the USB
    // serial.
    virtual mxsim::Instrument MakeInstrument();
    // The wrapper that opens it: the real one, or one of its seams.
    virtual std::unique_ptr<MX_SDK::MXSDK> MakeWrapper();

    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<mxsim::Simulator> m_sim;
    std::unique_ptr<mxsim::UsbInstrument> m_usb;
    std::unique_ptr<MX_SDK::MXSDK> m_wrapper;
};

// Bodies that need the event loop run through RunnerKit::RunInMainLoop.
using RunnerKit::RunInMainLoop;

// What a control's enabled state was, sampled by a 10 ms timer from
// construction: (milliseconds, enabled).
class EnabledSampler {
public:
    explicit EnabledSampler(wxWindow* control);
    ~EnabledSampler();
    struct Sample {
        long ms;
        bool enabled;
    };
    const std::vector<Sample>& Samples() const { return m_samples; }
    // The first sample that found the control disabled (-1: none).
    long FirstDisabledMs() const;
    bool EverDisabled() const { return FirstDisabledMs() >= 0; }

private:
    void OnTimer(wxTimerEvent&);
    wxWindow* m_control;
    wxStopWatch m_watch;
    wxTimer m_timer;
    std::vector<Sample> m_samples;
};

// Calls what after ms on the GUI thread (a one-shot timer).
class After {
public:
    After(int ms, std::function<void()> what);
    ~After();

private:
    wxTimer m_timer;
    std::function<void()> m_what;
};

// The thread events the window received (id, long value) and whether a
// remote-mode check was going on when each was handled.
struct ThreadEventLog {
    struct Entry {
        int id;
        long value;
        bool duringCheck;
    };
    std::vector<Entry> entries;
    void BindTo(Chroma::FormMain* window);
};

// The program's English catalog from the build tree (the folder a test's
// CATALOG_BUILD_DIR names), as a person sees the texts; undone by
// wxTranslations::Set(nullptr).
::testing::AssertionResult UseEnglishTexts(const char* catalogDir);
// Shows the window at the screen's top left at the program's size and
// waits until it is on the screen.
::testing::AssertionResult ShowOnScreen(Chroma::FormMain* window);
// The message box running modally now, or null.
wxCustomMessageBox* ModalBox();

}  // namespace ZeroCalKit
