// A simulated instrument body on a serial line (a PTY) or TCP, an SDK port
// on it with its connection lock, and the links that the body settings and
// stored-data operations take from their instrument object.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BodySettings.h"
#include "CommPort.h"
#include "Connection.h"
#include "EthernetPort.h"
#include "StoredDataReader.h"
#include "mxsim/instrument_data.h"
#include "mxsim/mxsim.h"

namespace datatest {

enum class Link { Serial, Tcp };

// Probe 3 of a stored measurement, values unlike the defaults of probe 1.
inline mxsim::StoredProbe ProbeThree(const std::string& channelId = "ROOM 3")
{
    mxsim::StoredProbe p;
    p.probe = 3;
    p.x = 0.64;
    p.y = 0.33;
    p.tcp = 1234.5;
    p.duv = -0.0123;
    p.u = 0.4507;
    p.v = 0.5229;
    p.X = 41.24;
    p.Y = 21.26;
    p.Z = 1.93;
    p.ld = 610.2;
    p.pe = 95.1;
    p.dT = -1.0;
    p.fma = 0.5;
    p.jeita = -20.25;
    p.jeitaFreq = 60.0;
    p.channel = "12";
    p.channelId = channelId;
    p.calType = 1;
    p.model = "MX-P71";
    p.serial = "00000003";
    return p;
}

// A stored measurement in which probes 1 and 3 hold data and slot 2 (and
// the slots after 3) are empty.
inline mxsim::StoredMeasurement TwoProbes(const std::string& channelIdOfThree = "ROOM 3")
{
    mxsim::StoredMeasurement m;
    m.lines = {mxsim::StoredProbe().Line(), mxsim::StoredProbe::EmptyLine(2), ProbeThree(channelIdOfThree).Line()};
    return m;
}

class Bench {
public:
    // timeoutMs: the port's default read time-out (the "LDG" reads use it).
    explicit Bench(mxsim::Instrument in = Body(), Link link = Link::Serial, int timeoutMs = 15000) : link_(link)
    {
        in.remoteMode = 1;
        sim = std::make_unique<mxsim::Simulator>(std::move(in));
        if (link == Link::Serial) {
            serial_ = mxsim::SerialServer::OpenPty(*sim);
            auto port = std::make_shared<CCommPort>();
            auto s = std::make_shared<SCommPortSpec>(serial_->SlavePath(), 0);
            s->timeoutMs = timeoutMs;
            opened = port->Open(s.get());
            handle = port;
            spec = s;
        } else {
            tcp_ = std::make_unique<mxsim::TcpServer>(*sim, mxsim::UniqueLoopbackAddress());
            auto port = std::make_shared<CEthernetPort>();
            auto s = std::make_shared<SEthPortSpec>(tcp_->Address());
            s->timeoutMs = timeoutMs;
            opened = port->Open(s.get());
            handle = port;
            spec = s;
        }
        mutex = std::make_shared<CConnectionMutex>();
        body = sim->Snapshot().body;
        mx9 = sim->Snapshot().family == mxsim::Family::MX9;
    }
    ~Bench()
    {
        if (handle)
            handle->Close();
    }

    // An MX-7 body with probes 1 and 3.
    static mxsim::Instrument Body()
    {
        return mxsim::Instrument::Body(
            "12345678", {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 811, "33333333")});
    }

    SBodyLinks BodyLinks()
    {
        SBodyLinks l;
        l.port = handle.get();
        l.lock = mutex.get();
        l.isBody = [this] { return body; };
        l.mx9 = mx9;
        l.spec = spec.get();
        l.probeNumbers = [this](std::vector<int>* numbers) {
            *numbers = probeNumbers;
            return 0;
        };
        return l;
    }

    SStoredDataLinks StoredLinks()
    {
        SStoredDataLinks l;
        l.port = handle.get();
        l.lock = mutex.get();
        l.isBody = [this] { return body; };
        l.logSave = [this](int count) { events.push_back(count); };
        l.triggerStatus = [this] {
            ++triggerStatusCalls;
            return 0;
        };
        l.triggerOff = [this] {
            ++triggerOffCalls;
            return 0;
        };
        l.refreshUnitIsFL = [this] { return inFL; };
        return l;
    }

    std::vector<std::string> Commands() const { return sim->Log().Commands(); }
    void Clear() { sim->Log().Clear(); }
    std::string Dump() const { return sim->Log().Dump(); }

    std::unique_ptr<mxsim::Simulator> sim;
    std::shared_ptr<CConnectionHandle> handle;
    std::shared_ptr<SConnectionSpec> spec;
    std::shared_ptr<CConnectionMutex> mutex;
    unsigned int opened = 1;
    bool body = true;
    bool mx9 = false;
    bool inFL = false;
    std::vector<int> probeNumbers{1, 3};
    std::vector<int> events;
    int triggerStatusCalls = 0;
    int triggerOffCalls = 0;

private:
    Link link_;
    std::unique_ptr<mxsim::SerialServer> serial_;
    std::unique_ptr<mxsim::TcpServer> tcp_;
};

}  // namespace datatest
