// Start-up of Vistrel against the simulated MX-7 (one probe, so no choice
// waits for a person) on an emulated USB port: from the start of the
// process tree to the main window mapped, and to its picture settled with
// the instrument's model and serial number (the window is shown only once
// it is loaded). The simulator's own set-up of the emulated port is timed
// alone and reported apart, as are the fixed waits the program must make;
// also the program's peak resident memory and the CPU time it used until
// its window showed (what is left of the wall time is waiting). Each run has its own empty
// settings and data folders. Without a display every case is skipped.
#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "xwinshot/xwinshot.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Prescribed waits on the way: 0.5 s before the USB search and 0.3 s for
// the instrument to settle after the port's DTR pulse when it is opened.
// Both are sleeps of a thread of the program; what they took is measured
// (SleepWatch), this is what they are meant to take. The first runs while
// the main window is built, so start-up less the waits is what is left of
// the start-up once 0.8 s are taken off, not the program's busy time.
constexpr double kPrescribedWaitsS = 0.5 + 0.3;

struct Child {
    pid_t pid = -1;
};

std::vector<std::string> SimulatorArgs()
{
    return {MXSIM_PATH,
            "--family",
            "mx7",
            "--serial",
            "12345678",
            "--probe",
            "1:810:11111111",
            "--usb",
            "serial=12345678,product=6e31",
            "--"};
}

Child Spawn(std::vector<std::string> args, const std::string& home)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_CONFIG_HOME=", 0) != 0 && entry.rfind("XDG_DATA_HOME=", 0) != 0)
            env.push_back(entry);
    }
    // Fresh settings and data; the user's caches (fonts among them) stay, as
    // on a machine the program has started on before.
    env.push_back("XDG_CONFIG_HOME=" + home + "/config");
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    env.push_back("NO_AT_BRIDGE=1");
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        child.pid = -1;
    return child;
}

int Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

std::string TempHome()
{
    char pattern[] = "/tmp/vistrel-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made != nullptr ? made : "";
}

void RemoveTree(const std::string& path)
{
    if (path.rfind("/tmp/vistrel-startup-", 0) != 0)
        return;
    pid_t pid = -1;
    std::string rm = "/bin/rm", flag = "-rf", target = path;
    char* argv[] = {rm.data(), flag.data(), target.data(), nullptr};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) == 0)
        Reap(pid);
}

// The process of the tree whose command is Vistrel.
long ProgramOf(long ancestor)
{
    for (long pid = ancestor; pid < ancestor + 4096; ++pid) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        if (comm >> name && name == "Vistrel" && xwinshot::DescendsFrom(pid, ancestor))
            return pid;
    }
    return -1;
}

// VmHWM in kB, or -1.
long PeakResidentKb(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// User and system CPU seconds the process has used, or -1.
double CpuSeconds(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // Fields after the command's closing parenthesis: state is field 3,
    // utime 14 and stime 15.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i >= 14)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The SDK's search lock is one semaphore for the whole machine, so that
// every copy of the SDK shares it: the searches of other programs and
// test runs on this machine would hold the program's start-up up for as
// long as theirs take. The programs started from here get System V IPC of
// their own, as on a machine where this program is the only one searching.
// Once, on the thread that starts them; false where it cannot be made.
bool OwnSearchLock()
{
    static const bool made = unshare(CLONE_NEWIPC) == 0;
    return made;
}

// The time the program's threads spent in sleeps of 100 ms or more: every
// millisecond each thread's system call (/proc/<pid>/task/<tid>/syscall)
// is read; a thread in nanosleep or clock_nanosleep whose count of
// voluntary switches stays the same is in one and the same sleep. Short
// sleeps in a loop switch each time and so never add up to one.
class SleepWatch {
public:
    explicit SleepWatch(pid_t tree) : m_tree(tree), m_thread([this] { Run(); }) {}
    ~SleepWatch() { Stop(); }

    // Ends the watch (a sleep still going counts up to now); the seconds.
    double Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_total;
    }

private:
    struct Sleep {
        Clock::time_point since;
        long switches = -1;
        bool seen = false;
    };
    static constexpr double kLongestShortS = 0.1;

    // The thread's system call is a sleep; its voluntary switches in
    // `switches`.
    static bool Sleeping(const std::string& task, long& switches)
    {
        std::ifstream call(task + "/syscall");
        long number = -1;
        if (!(call >> number) || (number != 35 && number != 230))  // x86-64 nanosleep, clock_nanosleep
            return false;
        std::ifstream status(task + "/status");
        std::string key;
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:") {
                status >> switches;
                return true;
            }
            status.ignore(4096, '\n');
        }
        return false;
    }

    void End(Sleep& sleep, Clock::time_point now)
    {
        const double s = Seconds(now - sleep.since);
        if (s >= kLongestShortS)
            m_total += s;
        sleep.switches = -1;
    }

    void Run()
    {
        long program = -1;
        std::map<long, Sleep> sleeps;
        while (!m_stop) {
            if (program < 0)
                program = ProgramOf(m_tree);
            const Clock::time_point now = Clock::now();
            for (auto& [tid, sleep] : sleeps)
                sleep.seen = false;
            const std::string tasks = "/proc/" + std::to_string(program) + "/task";
            if (DIR* dir = program > 0 ? opendir(tasks.c_str()) : nullptr) {
                while (const dirent* entry = readdir(dir)) {
                    if (entry->d_name[0] == '.')
                        continue;
                    const long tid = std::atol(entry->d_name);
                    Sleep& sleep = sleeps[tid];
                    sleep.seen = true;
                    long switches = -1;
                    const bool asleep = Sleeping(tasks + "/" + entry->d_name, switches);
                    if (sleep.switches >= 0 && (!asleep || switches != sleep.switches))
                        End(sleep, now);
                    if (asleep && sleep.switches < 0) {
                        sleep.since = now;
                        sleep.switches = switches;
                    }
                }
                closedir(dir);
            }
            for (auto& [tid, sleep] : sleeps)
                if (!sleep.seen && sleep.switches >= 0)
                    End(sleep, now);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (auto& [tid, sleep] : sleeps)
            if (sleep.switches >= 0)
                End(sleep, Clock::now());
    }

    const pid_t m_tree;
    std::atomic<bool> m_stop{false};
    double m_total = 0;
    std::thread m_thread;
};

void BM_SimulatorPortSetUp(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string home = TempHome();
        std::vector<std::string> args = SimulatorArgs();
        args.push_back("/bin/true");
        const auto start = Clock::now();
        const Child child = Spawn(args, home);
        if (child.pid < 0) {
            state.SkipWithError("the simulator could not be started");
            break;
        }
        const int status = Reap(child.pid);
        state.SetIterationTime(Seconds(Clock::now() - start));
        RemoveTree(home);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the simulator failed to set up its port");
            break;
        }
    }
}

void BM_StartupToMainWindow(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    xwinshot::Screen screen;
    if (!screen.Ok()) {
        state.SkipWithError("the display cannot be opened");
        return;
    }
    const bool ownLock = OwnSearchLock();
    double mapped = 0, settled = 0, cpu = 0, waited = 0;
    long peakKb = 0;
    for (auto _ : state) {
        const std::string home = TempHome();
        std::vector<std::string> args = SimulatorArgs();
        args.push_back(VISTREL_PATH);
        screen.WatchMaps();
        const auto start = Clock::now();
        const Child child = Spawn(args, home);
        if (child.pid < 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        SleepWatch sleeps(child.pid);
        const auto deadline = start + std::chrono::seconds(60);
        unsigned long window = 0;
        Clock::time_point mapTime;
        while (window == 0 && Clock::now() < deadline) {
            const std::vector<unsigned long> shown = screen.WindowsOf(child.pid);
            if (!shown.empty()) {
                window = shown.front();
                mapTime = Clock::now();
                const long program = ProgramOf(child.pid);
                if (program > 0)
                    cpu += CpuSeconds(program);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        // Settled: two reads alike and not of one colour, 20 ms apart.
        xwinshot::Image previous;
        Clock::time_point settleTime;
        bool done = false;
        while (window != 0 && !done && Clock::now() < deadline) {
            const auto read = Clock::now();
            xwinshot::Image now = screen.Capture(window);
            if (!now.Empty() && !now.Uniform() && now == previous) {
                done = true;
            } else {
                settleTime = read;
                previous = std::move(now);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        const long program = ProgramOf(child.pid);
        if (program > 0)
            peakKb = std::max(peakKb, PeakResidentKb(program));
        state.SetIterationTime(Seconds(settleTime - start));
        const double slept = sleeps.Stop();
        if (window != 0)
            screen.RequestClose(window);
        else
            kill(child.pid, SIGTERM);
        Reap(child.pid);
        RemoveTree(home);
        if (!done) {
            state.SkipWithError("the main window did not show within 60 s");
            break;
        }
        mapped += Seconds(mapTime - start);
        settled += Seconds(settleTime - start);
        waited += slept;
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["mapped_s"] = mapped / n;
        state.counters["settled_s"] = settled / n;
        state.counters["fixed_wait_s"] = waited / n;
        state.counters["prescribed_wait_s"] = kPrescribedWaitsS;
        state.counters["settled_less_fixed_s"] = (settled - waited) / n;
        state.counters["program_cpu_at_map_s"] = cpu / n;
        state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
        state.counters["own_search_lock"] = ownLock ? 1 : 0;
    }
}

}  // namespace

BENCHMARK(BM_SimulatorPortSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
