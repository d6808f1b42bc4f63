// A simulated instrument on a pseudo-terminal with the SDK's serial port
// open on it, for the flicker transfer tests. The probe looks at
// Y = 100 cd/m2 modulated by 10 % at 10 Hz (an exact spectral line at 1 Hz
// resolution) unless a test sets another light.
#pragma once

#include "CommPort.h"
#include "CommandPattern.h"

#include "mxsim/flicker.h"
#include "mxsim/mxsim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace flickertest {

constexpr double kPi = 3.14159265358979323846;
constexpr double kModHz = 10.0;
constexpr double kDepth = 0.1;

inline double Level(double t) { return 1.0 + kDepth * std::sin(2.0 * kPi * kModHz * t); }

inline mxsim::Instrument MakeInstrument(bool mx9)
{
    mxsim::Instrument in = mx9 ? mxsim::Instrument::Mx9A() : mxsim::Instrument::ProbeType(810);
    in.remoteMode = 1;
    mxsim::Probe& p = in.probes[0];
    p.light.X = 95.047;
    p.light.Y = 100.0;
    p.light.Z = 108.883;
    p.light.modulation = mxsim::Modulation::Sine(kModHz, kDepth);
    return in;
}

class SimPort {
public:
    explicit SimPort(bool mx9) : sim(MakeInstrument(mx9))
    {
        server = mxsim::SerialServer::OpenPty(sim);
        spec = SCommPortSpec(server->SlavePath(), 0);
        port = std::make_shared<CCommPort>();
        opened = port->Open(&spec);
    }
    ~SimPort()
    {
        port.reset();
        server->Stop();
    }

    void Settings(std::initializer_list<std::pair<const char*, std::string>> kv)
    {
        sim.Update([&](mxsim::Instrument& in) {
            for (const auto& e : kv)
                in.probes[0].settings[e.first] = e.second;
        });
    }
    template <class F>
    void Options(F&& f)
    {
        sim.Update([&](mxsim::Instrument& in) { f(in.probes[0].flickerOptions); });
    }
    mxsim::Probe Probe() const { return sim.Snapshot().probes[0]; }

    // Writes a measurement command and reads its reply line, as the
    // measurement reply parser does before it hands over to the transfer.
    std::string Measure(const std::string& command, int timeoutMs = 15000)
    {
        const std::string text = command + "\r";
        if (port->Write(text.c_str(), 0) != 0)
            return "write failed";
        char line[1200] = {};
        const unsigned int rc = port->Read(line, sizeof line, 1, 0, timeoutMs);
        if (rc != 0)
            return "read " + std::to_string(rc);
        return line;
    }
    // The line is quiet again: a plain command gets its own reply.
    bool Quiet()
    {
        char line[1200] = {};
        return port->Write("RPR\r", 0) == 0 && port->Read(line, sizeof line, 1, 0, 3000) == 0 &&
               std::string(line) == "OK00,12345678\r";
    }
    std::vector<std::string> Commands() const { return sim.Log().Commands(); }

    mxsim::Simulator sim;
    std::unique_ptr<mxsim::SerialServer> server;
    SCommPortSpec spec;
    std::shared_ptr<CCommPort> port;
    unsigned int opened = 1;
};

}  // namespace flickertest
