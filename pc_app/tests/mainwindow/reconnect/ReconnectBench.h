// The main window on simulated instruments on emulated USB, as the hot-plug
// tests start it, with a person who answers every box (the question about
// the previous probe settings as the test chooses, every other box with OK)
// and the instrument pulled out and another (or the same one) plugged in,
// which the window then reopens.
#pragma once

#include <string>
#include <vector>

#include "../hotplug/HotPlugBench.h"
#include "widgets/Seams.h"

namespace ReconnectBench {

using HotPlugBench::Instrument;

// The boxes shown, in order; each is answered as the test chose.
class Boxes {
public:
    explicit Boxes(Chroma::FormMain* window);
    ~Boxes();
    std::vector<Chroma::Seams::ShownBox> shown;
    // The answer to the question about the previous probe settings (4 yes,
    // 16 no).
    int previousSettingsAnswer = 4;
    // Called as each box shows, before it is answered.
    std::function<void(const Chroma::Seams::ShownBox&)> onShow;
    // The messages shown, in order.
    std::vector<wxString> Messages() const;
    bool Shows(const char* key) const;

private:
    Chroma::Seams::BoxAnswer m_previous;
};

// The question about the previous settings, by any of its three texts.
bool IsPreviousSettingsQuestion(const wxString& message);

class ReconnectTest : public HotPlugBench::HotPlugTest {
protected:
    // Pulls out the instrument in use, waits for the disconnected state,
    // plugs model in and waits until the window has reopened it (or failed
    // to); false with the test failed when that does not happen. Runs inside
    // the main loop.
    bool Replug(const mxsim::Instrument& model);
    // The commands the instrument received since mark (an index into its
    // transcript).
    static std::vector<std::string> CommandsSince(const Instrument& instrument, size_t mark);
    // The window's reconnection has run to its end.
    bool ReconnectionDone() const;
    size_t m_reconnectsBefore = 0;
    std::unique_ptr<HotPlugBench::EventRecord> m_events;
};

// An MX-7 body with probes under those numbers and serials.
mxsim::Instrument BodyWithProbes(const std::string& serial, const std::vector<std::pair<int, std::string>>& probes);

// True when every command of wanted appears in commands, in that order.
::testing::AssertionResult ContainsInOrder(const std::vector<std::string>& commands,
                                           const std::vector<std::string>& wanted);

}  // namespace ReconnectBench
