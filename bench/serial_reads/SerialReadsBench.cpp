// CPU time the calling thread spends in the SDK for one measurement and
// for one start-up command over a serial link: the simulated instrument
// (its own threads, not counted) on an emulated USB tty when the program
// runs under umockdev-wrapper, else on a PTY; the label says which. A colour
// measurement of a body with three probes (three reply lines), and the
// start-up of an MX-7 body; the thread's CPU clock, so the instrument's
// work and the waits for it are not counted.
#include <time.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ConnectionManager.h"
#include "MXSDK2MxImpl.h"
#include "MxAliasID.h"
#include "mxsim/mxsim.h"

namespace {

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

mxsim::Instrument Body()
{
    return mxsim::Instrument::Body("12345678",
                                   {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 810, "33333333"),
                                    mxsim::Probe::Make(10, 810, "10101010")});
}

// The simulated instrument on its link and an instrument object for it.
class Link {
public:
    Link() : sim_(Body())
    {
        usb_ = mxsim::UsbTestbed::InMockEnvironment();
        if (usb_) {
            device_ = std::make_unique<mxsim::UsbInstrument>(sim_);
            path_ = device_->DevNode();
        } else {
            pty_ = mxsim::SerialServer::OpenPty(sim_);
            path_ = pty_->SlavePath();
        }
        manager_ = std::make_shared<MXSDK2ConnectionManager>();
    }

    std::unique_ptr<MXSDK2MxImpl> Configured(int* rc)
    {
        auto mx = std::make_unique<MXSDK2MxImpl>(nullptr);
        mx->SetConnectionManager(manager_);
        mx->SetMxAliasID(&aliases_);
        *rc = mx->SetConfiguration(1, "0", 0, 38400, usb_ ? 0 : 1, path_.c_str());
        return mx;
    }

    const char* Label() const { return usb_ ? "usb" : "pty"; }
    mxsim::Simulator& Sim() { return sim_; }

private:
    mxsim::Simulator sim_;
    bool usb_ = false;
    std::unique_ptr<mxsim::UsbInstrument> device_;
    std::unique_ptr<mxsim::SerialServer> pty_;
    std::string path_;
    std::shared_ptr<MXSDK2ConnectionManager> manager_;
    CMxAliasID aliases_;
};

void BM_Measurement(benchmark::State& state)
{
    Link link;
    int rc = 0;
    std::unique_ptr<MXSDK2MxImpl> mx = link.Configured(&rc);
    if (rc != 0) {
        state.SkipWithError("configuration failed");
        return;
    }
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        rc = mx->Measure();
        cpu += ThreadCpuSeconds() - start;
        if (rc != 0) {
            state.SkipWithError("measurement failed");
            break;
        }
    }
    state.SetLabel(link.Label());
    state.counters["cpu_us_per_measurement"] = benchmark::Counter(1e6 * cpu / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Measurement)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_StartUp(benchmark::State& state)
{
    Link link;
    double cpu = 0.0;
    double commands = 0.0;
    for (auto _ : state) {
        link.Sim().Log().Clear();
        int rc = 0;
        const double start = ThreadCpuSeconds();
        std::unique_ptr<MXSDK2MxImpl> mx = link.Configured(&rc);
        cpu += ThreadCpuSeconds() - start;
        if (rc != 0) {
            state.SkipWithError("configuration failed");
            break;
        }
        commands += static_cast<double>(link.Sim().Log().Commands().size());
        state.PauseTiming();
        mx.reset();
        state.ResumeTiming();
    }
    state.SetLabel(link.Label());
    state.counters["commands"] = benchmark::Counter(commands / static_cast<double>(state.iterations()));
    state.counters["cpu_us_per_command"] = benchmark::Counter(commands > 0.0 ? 1e6 * cpu / commands : 0.0);
}
BENCHMARK(BM_StartUp)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
