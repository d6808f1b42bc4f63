// The main window on simulated instruments on emulated USB ports (run under
// umockdev-wrapper and xvfb-run), opened through the real SDK by the
// start-up selection and loaded; instruments are then plugged in and pulled
// out while the window's main loop runs, and the USB watch reports them to
// the window as it does in the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/event.h>

#include "../selection/SelectionBench.h"
#include "widgets/Seams.h"

namespace HotPlugBench {

using SelectionBench::Answer;
using SelectionBench::Instrument;

// The thread events the window handled (id, long, int), in order; the
// window's own handler still runs.
class EventRecord {
public:
    explicit EventRecord(wxEvtHandler* window);
    struct Entry {
        int id;
        long value;
        int intValue;
    };
    std::vector<Entry> entries;
    int Count(int id) const;
    // Called as each event arrives, before the window handles it.
    std::function<void(const Entry&)> onArrival;

private:
    wxEvtHandler* m_window;
};

// The boxes shown, each with the window's state at that moment; every box
// is answered with OK.
class BoxRecord {
public:
    struct Entry {
        Chroma::Seams::ShownBox box;
        wxString status;            // the status text when the box showed
        bool uiConnected = false;   // Settings::IsUIStatusConnected then
        bool gammaRunning = false;  // a gamma run's thread was still measuring
    };
    explicit BoxRecord(Chroma::FormMain* window);
    ~BoxRecord();
    std::vector<Entry> shown;

private:
    Chroma::FormMain* m_window;
    Chroma::Seams::BoxAnswer m_previous;
};

class HotPlugTest : public SelectionBench::SelectionFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The instruments plugged in before the window (and its USB watch)
    // exists: watched, their arrival not reported. The first is opened.
    virtual std::vector<mxsim::Instrument> Present();
    // The start-up as the application runs it: selection, open, load.
    void StartUp(std::vector<Answer> answers = {});

    Instrument& Plugged(size_t i) { return *m_instruments.at(i); }
    size_t SearchCount() const { return m_rec->Searches().size(); }
    wxString Status() const;
    // The window shows the lost instrument: status, flags and the wrapper.
    bool IsDisconnected() const;
    ::testing::AssertionResult WaitForDisconnected();
    // The window at the program's size at the screen's corner, on the
    // screen, for a screenshot.
    ::testing::AssertionResult ShowOnScreen();
};

// An MX-7 body with its probe 1 under that serial.
mxsim::Instrument Body(const std::string& serial);

}  // namespace HotPlugBench
