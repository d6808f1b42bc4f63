/*
 * Answers and records message boxes, swaps simulated instruments and checks the commands they
 * received. A Boxes object takes over the box answers for as long as it lives. Replug drives the
 * window through a loss and a reopening, with each wait finished before the next step starts.
 * Tests note the transcript length first, cut off the older commands with CommandsSince and pass
 * the rest to ContainsInOrder.
 */
#include "ReconnectBench.h"

#include <sstream>

#include <wx/intl.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/WaitUntil.h"

namespace ReconnectBench {

bool IsPreviousSettingsQuestion(const wxString& message)
{
    for (const char* key : {"MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING_SAME_DEVICE", "MSG_SETTINGS_DEVICE_CHANGED_UPDATE",
                            "MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING"})
        if (message == wxGetTranslation(key))
            return true;
    return false;
}

Boxes::Boxes(Chroma::FormMain*)
{
    // The hook holds this object's address, so the destructor must put the previous one back. The
    // box is recorded before onShow runs, which can therefore find it in shown.
    m_previous = Chroma::Seams::SetBoxAnswer([this](const Chroma::Seams::ShownBox& box) {
        shown.push_back(box);
        if (onShow)
            onShow(box);
        return IsPreviousSettingsQuestion(box.message) ? previousSettingsAnswer : 4;
    });
}

Boxes::~Boxes() { Chroma::Seams::SetBoxAnswer(m_previous); }

std::vector<wxString> Boxes::Messages() const
{
    std::vector<wxString> out;
    for (const auto& b : shown)
        out.push_back(b.message);
    return out;
}

bool Boxes::Shows(const char* key) const
{
    for (const auto& b : shown)
        if (b.message == wxGetTranslation(key))
            return true;
    return false;
}

bool ReconnectTest::ReconnectionDone() const
{
    // The flag alone is also false before the reconnection begins, so a new reconnect event must
    // have been counted as well.
    return m_events->Count(Chroma::FormMain::ID_MSG_RECONNECT) > static_cast<int>(m_reconnectsBefore) &&
           !m_window->isReconnecting;
}

bool ReconnectTest::Replug(const mxsim::Instrument& model)
{
    if (!m_events)
        m_events = std::make_unique<HotPlugBench::EventRecord>(m_window);
    // Counted before the unplugging, so events of earlier reconnections are not taken for this
    // one.
    m_reconnectsBefore = m_events->Count(Chroma::FormMain::ID_MSG_RECONNECT);
    Plugged(m_instruments.size() - 1).usb->Unplug();
    if (!WaitForDisconnected())
        return false;
    // The loss's box comes through the event loop.
    if (!TestSupport::WaitUntil([&] { return m_events->Count(Chroma::FormMain::ID_MSG_SDK_ERROR) > 0; },
                                "the loss's message"))
        return false;
    // Lets the loss be handled to its end before the next instrument appears.
    TestSupport::ProcessPendingEvents();
    Plug(model);
    const bool done =
        TestSupport::WaitUntil([&] { return ReconnectionDone(); }, "the reconnection", std::chrono::seconds(30));
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(done);
    return done;
}

std::vector<std::string> ReconnectTest::CommandsSince(const Instrument& instrument, size_t mark)
{
    std::vector<std::string> all = instrument.Commands();
    // With 12 commands, mark 9 gives the last three and mark 12 gives none.
    if (mark >= all.size())
        return {};
    return std::vector<std::string>(all.begin() + static_cast<long>(mark), all.end());
}

mxsim::Instrument BodyWithProbes(const std::string& serial, const std::vector<std::pair<int, std::string>>& probes)
{
    std::vector<mxsim::Probe> list;
    for (const auto& [number, probeSerial] : probes)
        list.push_back(mxsim::Probe::Make(number, 810, probeSerial));
    mxsim::Instrument in = mxsim::Instrument::Body(serial, list);
    return in;
}

::testing::AssertionResult ContainsInOrder(const std::vector<std::string>& commands,
                                           const std::vector<std::string>& wanted)
{
    size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < commands.size() && commands[at] != w)
            ++at;
        if (at == commands.size()) {
            std::ostringstream out;
            out << "\"" << w << "\" missing (in order) from:";
            for (const std::string& c : commands)
                out << " [" << c << "]";
            return ::testing::AssertionFailure() << out.str();
        }
        // Steps past the match, so one command cannot satisfy two wanted entries: A, A needs two
        // As.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ReconnectBench
