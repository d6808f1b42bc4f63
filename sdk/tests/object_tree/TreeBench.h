// A simulated instrument on a serial line (a PTY), an SDK port on it, and
// the probes, probe collections and memory object wired as the instrument
// object wires them when it is configured.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CProbeAliasID.h"
#include "CommPort.h"
#include "Connection.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2Other.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "SMxStatus.h"
#include "mxsim/memory.h"
#include "mxsim/mxsim.h"

// Owns both ends of the line and the SDK objects between them. The constructor connects everything
// and only records whether the port opened, so a test must begin with ASSERT_BENCH; after that it
// calls the SDK objects and compares the result with the transcript and the simulated instrument's
// state.
class TreeBench {
public:
    // timeoutMs: the port's default read time-out.
    explicit TreeBench(mxsim::Instrument in, int timeoutMs = 15000)
    {
        // Puts the instrument into remote mode beforehand, so no command for it appears in the
        // transcript.
        in.remoteMode = 1;
        // Family, display probe and probe numbers are read here because the instrument is moved
        // into the simulator below.
        const bool mx9 = in.family == mxsim::Family::MX9;
        const int display = in.displayProbe;
        const std::vector<int> numbers = in.ProbeNumbers();
        sim = std::make_unique<mxsim::Simulator>(std::move(in));
        serial_ = mxsim::SerialServer::OpenPty(*sim);
        auto comm = std::make_shared<CCommPort>();
        SCommPortSpec spec(serial_->SlavePath(), 0);
        spec.timeoutMs = timeoutMs;
        // Kept for ASSERT_BENCH, since a fatal assertion cannot be used in a constructor.
        opened = comm->Open(&spec);
        port = comm;
        // The one lock shared by the collections, the memory object and the probes, so that their
        // transactions on this port exclude each other.
        mutex = std::make_shared<CConnectionMutex>();
        InitMxStatus(instrument);
        probes = std::make_unique<MXSDK2ProbesImpl>(&aliases, mutex);
        outputs = std::make_unique<MXSDK2OutputProbesImpl>(&aliases, port, mutex);
        memory = std::make_unique<MXSDK2MemoryImpl>(port, mutex);
        // Each probe is owned by objects; the collections and the memory object only get its
        // address, under its number.
        for (int n : numbers) {
            auto p = std::make_unique<MXSDK2ProbeImpl>();
            p->SetNumber(n);
            p->SetID("P" + std::to_string(n));
            p->m_pProbeAliasID = &aliases;
            p->m_pConnectionHandle = port;
            p->m_pConnectionMutex = mutex;
            p->m_pPrptyMxStatus = &instrument;
            p->m_sMxStatus.memoryChannel = 0;
            // Creates the record. Entries of a std::map keep their address when others are added,
            // so the pointers handed out below stay valid.
            records[n].reset();
            p->SetpSMSCurrent(&records[n]);
            probes->Add(p.get());
            outputs->SetArrayOfCProbe(n, p.get());
            memory->SetArrayOfCProbe(n, p.get());
            memory->SetapSMSCurrent(n, &records[n]);
            objects[n] = std::move(p);
        }
        memory->SetCOutputProbes(outputs.get());
        memory->SetDisplayProbeNo(display);
        memory->SetMX9(mx9);
    }
    ~TreeBench()
    {
        // The users go before what they point to: first the memory object, then the collections,
        // then the probes. The port closes last, while the simulator still runs.
        memory.reset();
        outputs.reset();
        probes.reset();
        objects.clear();
        if (port)
            port->Close();
    }
    TreeBench(const TreeBench&) = delete;
    TreeBench& operator=(const TreeBench&) = delete;

    MXSDK2ProbeImpl* Probe(int n) { return objects.at(n).get(); }

    // Makes the listed probes the output probes on both sides, then forgets
    // the traffic.
    void SelectOutputs(const std::string& numbers)
    {
        // A failure leaves only this helper; the calling test goes on, with the traffic not
        // cleared.
        ASSERT_EQ(0, outputs->SetOutputProbes(numbers)) << Dump();
        Clear();
    }

    // Everything sent to the instrument since the last Clear, CRs included.
    std::string Sent() const { return sim->Log().Wire(mxsim::TranscriptEntry::Direction::In, mxsim::LinkKind::Serial); }
    std::vector<std::string> Commands() const { return sim->Log().Commands(); }
    void Clear() { sim->Log().Clear(); }
    std::string Dump() const { return sim->Log().Dump(); }

    // Runs the function on the instrument inside the simulator's Update and returns its result by
    // value, so what a test gets is a copy that later traffic does not change.
    template <class F>
    auto Sim(F&& f)
    {
        return sim->Update(std::forward<F>(f));
    }
    void Store(int probe, int channel, const mxsim::MemoryChannel& ch)
    {
        // The result of FindProbe is used without a check, so the probe must be one the instrument
        // has.
        sim->Update([&](mxsim::Instrument& in) { mxsim::WriteMemoryChannel(*in.FindProbe(probe), channel, ch); });
    }
    mxsim::MemoryChannel Stored(int probe, int channel)
    {
        return sim->Update(
            [&](mxsim::Instrument& in) { return mxsim::ReadMemoryChannel(in, *in.FindProbe(probe), channel); });
    }
    // The simulated probe's current channel.
    int SimChannel(int probe)
    {
        return sim->Update([&](mxsim::Instrument& in) { return mxsim::CurrentChannel(*in.FindProbe(probe)); });
    }

    std::unique_ptr<mxsim::Simulator> sim;
    std::shared_ptr<CConnectionHandle> port;
    std::shared_ptr<CConnectionMutex> mutex;
    // Starts as a failure code and becomes 0 only through a successful Open.
    unsigned int opened = 1;
    CProbeAliasID aliases;
    SMxStatus instrument;
    std::map<int, tagMXSDK2MemoryStatus> records;  // the probes' current-channel records
    std::map<int, std::unique_ptr<MXSDK2ProbeImpl>> objects;
    std::unique_ptr<MXSDK2ProbesImpl> probes;
    std::unique_ptr<MXSDK2OutputProbesImpl> outputs;
    std::unique_ptr<MXSDK2MemoryImpl> memory;

private:
    // Declared last and therefore destroyed first, as the server works on the simulator above.
    std::unique_ptr<mxsim::SerialServer> serial_;
};

// Usable only directly in a function returning void, such as a test body or SetUp, because a
// failed assertion returns from it.
#define ASSERT_BENCH(b) ASSERT_EQ(0u, (b).opened) << "the port did not open"

// An MX-7 body with probes of the given numbers (display probe the first).
inline mxsim::Instrument BodyWith(const std::vector<int>& numbers)
{
    // The last digit of the number keeps the text at eight characters: probe 3 gets "00000003" and
    // probe 10 gets "00000000".
    std::vector<mxsim::Probe> probes;
    for (int n : numbers)
        probes.push_back(mxsim::Probe::Make(n, 810, "0000000" + std::to_string(n % 10)));
    return mxsim::Instrument::Body("12345678", probes);
}
