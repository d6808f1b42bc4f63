// Helpers of the memory-channel and calibration tests: the instruments they
// run on and direct access to the simulated instrument's channels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "WrapperBench.h"
#include "mxsim/memory.h"

namespace wrap3 {

using namespace wrapbench;

// A probe-type MX-7 instrument whose firmware offers multi-channel calibration.
inline mxsim::Instrument MultiChannelProbe() { return ProbeInstrument("Ver.1.75.0000"); }

// Edits channel `channel` of probe `probe` of a model, before or while it runs.
inline void EditChannel(mxsim::Instrument& in, int probe, int channel,
                        const std::function<void(mxsim::MemoryChannel&)>& edit)
{
    mxsim::Probe* p = in.FindProbe(probe);
    ASSERT_NE(p, nullptr);
    mxsim::MemoryChannel ch = mxsim::ReadMemoryChannel(in, *p, channel);
    edit(ch);
    mxsim::WriteMemoryChannel(*p, channel, ch);
}

inline void EditChannel(Bench& b, int probe, int channel, const std::function<void(mxsim::MemoryChannel&)>& edit)
{
    b.sim.Update([&](mxsim::Instrument& in) { EditChannel(in, probe, channel, edit); });
}

inline mxsim::MemoryChannel Channel(Bench& b, int probe, int channel)
{
    const mxsim::Instrument in = b.sim.Snapshot();
    return mxsim::ReadMemoryChannel(in, *in.FindProbe(probe), channel);
}

// The commands the instrument received over TCP (the UDP responder also
// hears the searches of other processes on the machine).
inline std::vector<std::string> TcpCommands(const Bench& b) { return b.sim.Log().Commands(mxsim::LinkKind::Tcp); }

// The commands sent while f runs.
template <class F>
std::vector<std::string> CommandsOf(Bench& b, F f)
{
    b.Clear();
    f();
    return TcpCommands(b);
}

// The commands that begin with the text.
inline std::vector<std::string> Starting(const std::vector<std::string>& commands, const std::string& head)
{
    std::vector<std::string> out;
    for (const std::string& c : commands) {
        if (c.compare(0, head.size(), head) == 0)
            out.push_back(c);
    }
    return out;
}

inline std::string Joined(const std::vector<std::string>& commands)
{
    std::string out;
    for (const std::string& c : commands)
        out += c + "\n";
    return out;
}

}  // namespace wrap3
