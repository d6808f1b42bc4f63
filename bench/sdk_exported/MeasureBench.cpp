// One colour measurement through the C interface of libMXSDK2, as a client
// process makes it: the simulated instrument runs in a process of its own
// (mxsim on a TCP link, answering at once), so that the CPU time and the
// memory counted are the client's alone.
//
// Reported: process CPU time per measurement (every thread of the SDK
// included), and the client's resident memory (peak and current) once it
// has connected and measured.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "MXSDK2.h"

extern char** environ;

namespace {

// The simulated instrument: mxsim with a TCP link and the discovery
// responder on a loopback address of this process's own.
class Instrument {
public:
    Instrument()
    {
        const unsigned pid = static_cast<unsigned>(getpid());
        address_ = "127." + std::to_string(1 + (pid >> 16) % 254) + "." + std::to_string((pid >> 8) & 255) + "." +
                   std::to_string(1 + pid % 254);
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string tcp = address_;
        const char* argv[] = {MXSIM_PATH, "--tcp", tcp.c_str(), "--udp", tcp.c_str(), nullptr};
        if (posix_spawn(&pid_, MXSIM_PATH, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // Serving once it says "ready".
        FILE* lines = fdopen(out[0], "r");
        char line[256];
        while (pid_ > 0 && lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr)
            if (std::strncmp(line, "ready", 5) == 0) {
                ready_ = true;
                break;
            }
        if (lines != nullptr)
            std::fclose(lines);
    }
    ~Instrument()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;
    bool ready() const { return ready_; }
    const std::string& address() const { return address_; }

private:
    std::string address_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// kB of a /proc/self/status line ("VmHWM", "VmRSS").
double StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    double kb = 0.0;
    while (status >> name) {
        if (name == std::string(key) + ":") {
            status >> kb;
            return kb;
        }
        status.ignore(1 << 10, '\n');
    }
    return -1.0;
}

void BM_ColourMeasurement(benchmark::State& state)
{
    Instrument instrument;
    if (!instrument.ready()) {
        state.SkipWithError("the simulated instrument did not start");
        return;
    }
    MXSDK2Mx3 root;
    MXSDK2Mx3_Constructor(&root);
    MXSDK2Mxs* set = nullptr;
    MXSDK2Mx* mx = nullptr;
    MXSDK2OutputProbes* outputs = nullptr;
    MXSDK2Probe* probe = nullptr;
    int rc = MXSDK2Mx3_SetEthernetSetting(&root, 1, instrument.address().c_str());
    if (rc == 0)
        rc = MXSDK2Mx3_SetConfiguration(&root, 1, "0", 1, 0, MXSDK2_INTERFACE_ETHERNET);
    if (rc == 0)
        rc = MXSDK2Mx3_get_Mxs(&root, &set);
    if (rc == 0)
        rc = MXSDK2Mxs_get_ItemOfNumber(set, 1, &mx);
    if (rc == 0)
        rc = MXSDK2Mx_get_OutputProbes(mx, &outputs);
    if (rc == 0)
        rc = MXSDK2OutputProbes_get_Item_ByNumber(outputs, 1, &probe);
    if (rc != 0) {
        state.SkipWithError(("connecting failed: " + std::to_string(rc)).c_str());
        MXSDK2Mx3_Destructor(&root);
        return;
    }
    double X = 0, Y = 0, Z = 0, Lv = 0, x = 0, y = 0;
    int code = -1;
    for (auto _ : state) {
        rc = MXSDK2Mx_Measure(mx);
        rc |= MXSDK2Probe_get_X(probe, &X) | MXSDK2Probe_get_Y(probe, &Y) | MXSDK2Probe_get_Z(probe, &Z);
        rc |= MXSDK2Probe_get_Lv(probe, &Lv) | MXSDK2Probe_get_sx(probe, &x) | MXSDK2Probe_get_sy(probe, &y);
        rc |= MXSDK2Probe_get_RD(probe, &code);
        if (rc != 0 || code != 0) {
            state.SkipWithError("measurement failed");
            break;
        }
        benchmark::DoNotOptimize(X + Y + Z + Lv + x + y);
    }
    state.counters["peak_rss_MB"] = StatusKb("VmHWM") / 1024.0;
    state.counters["rss_MB"] = StatusKb("VmRSS") / 1024.0;
    MXSDK2Mx3_Disconnect(&root, 1);
    MXSDK2Mx3_Destructor(&root);
}
// CPU time of the whole client process: the SDK may read on threads of its
// own.
BENCHMARK(BM_ColourMeasurement)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
