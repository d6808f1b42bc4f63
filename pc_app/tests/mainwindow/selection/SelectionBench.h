// The start-up device selection against simulated instruments on emulated
// USB devices (the test runs under umockdev-wrapper and xvfb-run): the real
// SDK behind a wrapper that records what the window asked of it, the main
// window built hidden and off the screen, and a person who answers the
// selection windows from a timer inside their modal loops.
//
// Each test runs in a process of its own with a per-user data folder of its
// own (the pid file's place is fixed by the process's first write), and
// calls SelectDeviceOnStartup before any main loop runs, as the application
// object does.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/timer.h>

#include "MainWindowKit.h"
#include "core/MXSDK.h"
#include "mxsim/mxsim.h"
#include "support/FakeWindowOrdering.h"
#include "support/SeamAnswers.h"

namespace SelectionBench {

using Record = MX_SDK::tagMXSDK2DeviceDataExpanded;

// The wrapper on the real SDK, recording each open, close and search.
class RecordingSdk : public MX_SDK::MXSDK {
public:
    struct OpenCall {
        long long deviceId;
        int probeNo;
        int result;
    };
    struct Search {
        std::string pidText;                       // the pid file as the search found it
        bool childWindowOpen;                      // the main window's child-window flag meanwhile
        bool infoShown;                            // an information window was shown meanwhile
        std::string infoMessage, infoSecondLine;   // its texts
        std::chrono::steady_clock::time_point at;  // when it began to list the instruments
    };

    int Open(long long deviceId, int probeNo) override;
    void Close(bool inBackground, bool force, bool keepChannelIds) override;
    int GetAllDevices(std::vector<Record>& bodies, std::vector<Record>& probes, size_t& bodyCount) override;
    int IMx_Command(const wxString& command, wxString& reply) override;
    int getMxSerialNo(wxString& text) override;

    std::vector<OpenCall> Opens() const;
    std::vector<bool> Closes() const;  // the force flag of each
    std::vector<Search> Searches() const;

    // Called on the opening thread after each open (its 1-based number).
    std::function<void(size_t)> afterOpen;
    // Set: asked before each open with its 1-based number; a result other
    // than 0 is what that open gives, without reaching the SDK.
    std::function<int(size_t)> refuseOpen;
    // Set: the instrument's serial number reads back empty.
    std::atomic<bool> blankSerial{false};
    // Called after each close.
    std::function<void()> afterClose;
    // Set: what the program reads of the instrument's reply to "STR,10"
    // (the SDK hands over lines as one text with line breaks, which the
    // simulator's one-line reply cannot give).
    std::function<wxString(const wxString&)> probeListReply;
    // Not 0: each search fails with that code, nothing searched.
    std::atomic<int> failSearch{0};
    wxWindow* window = nullptr;

private:
    mutable std::mutex m_mutex;
    std::vector<OpenCall> m_opens;
    std::vector<bool> m_closes;
    std::vector<Search> m_searches;
};

// One simulated instrument on an emulated USB port of its own.
struct Instrument {
    std::unique_ptr<mxsim::Simulator> sim;
    std::unique_ptr<mxsim::UsbInstrument> usb;
    // The commands the instrument received, in order.
    std::vector<std::string> Commands() const { return sim->Log().Commands(); }
};

// Bodies and probes of the simulated instruments.
mxsim::Instrument BodyWith(const std::string& serial, const std::vector<int>& probeNumbers);

// A selection window the person expects, and the row to take (-1: Cancel;
// in the probe-selection window, the index among the rows that show a
// probe, and past them a row without one).
struct Answer {
    enum Kind { Device, Probe } kind;
    int row;
    // Run with the window shown, before the answer.
    std::function<void(wxWindow*)> before;
    // Not null: the row showing that serial number, in place of row.
    const char* serial = nullptr;
};

// Answers the selection windows in the order queued; a window nobody
// expects fails the test and is cancelled.
class Person : public wxEvtHandler {
public:
    Person(Chroma::FormMain* window, std::vector<Answer> answers);
    ~Person() override;
    // The serial-number column of each window shown, per kind (of the
    // probe-selection window, the rows that show a probe).
    std::vector<std::vector<std::string>> probeWindows;
    std::vector<std::vector<std::string>> deviceWindows;
    bool AllAnswered() const { return m_next >= m_answers.size(); }

private:
    void OnTimer(wxTimerEvent&);

    Chroma::FormMain* m_window;
    std::vector<Answer> m_answers;
    size_t m_next = 0;
    wxWindow* m_lastAnswered = nullptr;
    wxTimer m_timer;
};

class SelectionFixture : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Plugs in a simulated instrument on a port of its own.
    Instrument& Plug(const mxsim::Instrument& model);
    // The pid file's contents (the file must exist).
    std::string PidText() const;
    // The device id the window's lists give the body with that serial (-1
    // when none).
    long long DeviceIdOf(const std::string& serial) const;

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    std::unique_ptr<RecordingSdk> m_rec;
    std::vector<std::unique_ptr<Instrument>> m_instruments;
};

// The catalog's text of a key; fails when the catalog has none.
wxString Text(const char* key);

}  // namespace SelectionBench
