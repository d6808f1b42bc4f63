// mxsim: the simulated MX instrument as a program.
#include "mxsim/mxsim.h"
#if defined(MXSIM_SCREEN)
#include "mxsim/screen_probe.h"
#endif

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// POSIX names no header that declares environ, so it is declared here. posix_spawnp below hands it
// to the command, which is how the command receives the test bed's variables.
extern char** environ;

namespace {

// The defaults quoted here are set elsewhere: family, serial and speed in Options, the TCP port in
// SplitHostPort. A change there has to be repeated in this text.
const char kUsage[] =
    "usage: mxsim [instrument options] [--pty] [--tcp ADDR[:PORT]] [--udp ADDR]\n"
    "       mxsim [instrument options] --usb DESCRIPTION -- COMMAND [ARG...]\n"
    "\n"
    "A simulated MX instrument that speaks the instrument's protocol.\n"
    "\n"
    "Instrument:\n"
    "  --family mx7|mx9       instrument family (default mx7)\n"
    "  --body                 an instrument body \"MX-DP8\", type 100 (default)\n"
    "  --probe-type TYPE      a probe-type instrument of that type (810 ...); with\n"
    "                         --family mx9 the default type is 850 (MX-9A)\n"
    "  --model NAME           unit type name reported (a name of the model table)\n"
    "  --serial DIGITS        serial number (8 digits, default 12345678)\n"
    "  --version TEXT         firmware version, \"Ver.a.bb.cccc\"\n"
    "  --probe N:TYPE:SERIAL  a probe of a body (repeat for up to ten; default\n"
    "                         1:810:00000001)\n"
    "  --speed BPS            line speed the instrument answers at (default 38400)\n"
    "  --display [bt709|bt2020|p3][,gamma=G][,black=B][,peak=P]\n"
    "                         the probes look at the screen of $DISPLAY: at each\n"
    "                         measurement, the colour at the centre of Vistrel's\n"
    "                         colour patch window (found by its title) is measured\n"
    "                         on a display of that standard's primaries and white,\n"
    "                         tone curve (level/255)^G, black level B and white P\n"
    "                         in cd/m2 (default bt709,gamma=2.2,black=0.1,peak=100);\n"
    "                         without a patch window on the screen, the light the\n"
    "                         probes have\n"
    "\n"
    "Links (any together):\n"
    "  --pty                  open a pseudo-terminal; prints \"pty <slave path>\"\n"
    "  --tcp ADDR[:PORT]      framed TCP link (port 49152 by default); prints\n"
    "                         \"tcp ADDR:PORT\"\n"
    "  --udp ADDR             discovery responder on port 49152, answering from ADDR\n"
    "                         and broadcasts; prints \"udp ADDR\"\n"
    "  --transcript FILE      write every command and reply to FILE at exit\n"
    "  After the links are up it prints \"ready\" and serves until SIGINT or\n"
    "  SIGTERM.\n"
    "\n"
    "Emulated USB instrument:\n"
    "  --usb DESCRIPTION -- COMMAND [ARG...]\n"
    "      Creates a USB instrument (vendor 4d2e) on a umockdev test bed, serves\n"
    "      its tty /dev/ttyACM<n> and runs COMMAND as a child; mxsim exits with\n"
    "      the child's status. DESCRIPTION is key=value pairs separated by commas:\n"
    "      serial=DIGITS (default: --serial), product=6e31|6e32, vendor=HEX\n"
    "      (default 4d2e), bus=N, dev=N, port=PATH (e.g. 1.2), tty=N. Example:\n"
    "        mxsim --usb serial=12345678,product=6e31 -- ./Vistrel\n"
    "      The test bed is seen only by processes that run with umockdev's\n"
    "      preload library: mxsim starts itself again under umockdev-wrapper\n"
    "      when it is not already under it, and the child inherits the preload\n"
    "      library and UMOCKDEV_DIR, so it (and its own children) see the device\n"
    "      through libudev and open /dev/ttyACM<n> like real hardware.\n"
    "      While it runs: SIGUSR1 unplugs the device (open lines are hung up,\n"
    "      uevents \"remove\"), SIGUSR2 plugs it in again (uevents \"add\", the\n"
    "      same /dev/ttyACM<n>). SIGINT and SIGTERM are passed to the child.\n";

// The command line as parsed, before anything is opened or started. An empty model or version
// means that MakeInstrument keeps what the chosen instrument brings along. The tcp, udp and
// usbDescription texts are stored raw and parsed in main, so a mistake in them shows up only when
// the link is opened.
struct Options {
    mxsim::Family family = mxsim::Family::MX7;
    // With the MX9 family, -1 keeps the type that Mx9A sets. Number refuses negative values, so
    // --probe-type can't produce -1 by itself.
    int probeType = -1;  // -1: body
    std::string model, serial = "12345678", version;
    std::vector<mxsim::Probe> probes;
    int speed = 38400;
    bool display = false;
    mxsim::DisplayModel displayModel;
    bool pty = false;
    std::vector<std::string> tcp, udp;
    std::string transcript;
    bool usb = false;
    std::string usbDescription;
    std::vector<std::string> command;
};

// Exits with status 2. Being noreturn, it lets callers such as Number carry on after the check as
// if the input were good.
[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "mxsim: %s\n", message.c_str());
    std::exit(2);
}

// Accepts a whole decimal number from 0 to 10000000. "12x" fails because strtol stops at the x,
// and an empty text needs its own test because there strtol stops at the terminator just as it
// does after a good number. The upper limit keeps the cast to int exact, and a value too big for
// long is clamped by strtol and so fails it too.
int Number(const std::string& text, const char* what)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 10000000)
        Fail(std::string("bad ") + what + ": " + text);
    return static_cast<int>(v);
}

// Reads the arguments from left to right. For a single-valued option given twice the last one
// wins, while --probe, --tcp and --udp collect. Checks that involve two options wait until the
// loop is over, so the order of the options doesn't matter.
Options ParseArgs(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves i onto it, so that the loop
        // doesn't read the value as an option. It must be called exactly once per value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--family") {
            const std::string v = value();
            if (v == "mx7" || v == "MX-7")
                o.family = mxsim::Family::MX7;
            else if (v == "mx9" || v == "MX-9")
                o.family = mxsim::Family::MX9;
            else
                Fail("unknown family: " + v);
        } else if (a == "--body") {
            o.probeType = -1;
        } else if (a == "--probe-type") {
            o.probeType = Number(value(), "type");
        } else if (a == "--model") {
            o.model = value();
            if (mxsim::TypeFromModelName(o.model) < 0)
                Fail("not a model name of the table: " + o.model);
        } else if (a == "--serial") {
            o.serial = value();
        } else if (a == "--version") {
            o.version = value();
        } else if (a == "--probe") {
            const std::string v = value();
            // When the first colon is missing, the second search starts at npos and finds nothing
            // either, so the one test below covers both cases. For "2:810:12345678" c1 is 1 and c2
            // is 5: the number is "2", the type is the 3 characters from index 2, "810", and the
            // serial is the rest.
            const std::size_t c1 = v.find(':'), c2 = v.find(':', c1 == std::string::npos ? c1 : c1 + 1);
            if (c1 == std::string::npos || c2 == std::string::npos)
                Fail("--probe wants N:TYPE:SERIAL");
            const int n = Number(v.substr(0, c1), "probe number");
            if (n < 1 || n > 10)
                Fail("probe numbers are 1..10");
            o.probes.push_back(
                mxsim::Probe::Make(n, Number(v.substr(c1 + 1, c2 - c1 - 1), "probe type"), v.substr(c2 + 1)));
        } else if (a == "--speed") {
            o.speed = Number(value(), "speed");
        } else if (a == "--display") {
            o.display = true;
            // The description is optional: a next argument that is no option.
            std::string text;
            // In "--display gamma=2.4 --pty" the text is "gamma=2.4", while in "--display --pty"
            // it stays empty and Parse gets the empty text. Only a leading double dash marks the
            // next argument as an option.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                text = argv[++i];
            std::string error;
            if (!mxsim::DisplayModel::Parse(text, &o.displayModel, &error))
                Fail("--display: " + error);
        } else if (a == "--pty") {
            o.pty = true;
        } else if (a == "--tcp") {
            o.tcp.push_back(value());
        } else if (a == "--udp") {
            o.udp.push_back(value());
        } else if (a == "--transcript") {
            o.transcript = value();
        } else if (a == "--usb") {
            o.usb = true;
            o.usbDescription = value();
        } else if (a == "--") {
            // Everything after the double dash belongs to the command, even words that look like
            // options of mxsim. This also ends the outer loop, since i reaches argc.
            for (++i; i < argc; ++i)
                o.command.push_back(argv[i]);
        } else {
            Fail("unknown option: " + a + " (see --help)");
        }
    }
    // The two checks tie --usb and the command together: main starts a child exactly when usb is
    // set, and there uses command[0] without testing for an empty list.
    if (o.usb && o.command.empty())
        Fail("--usb wants a command after --");
    if (!o.usb && !o.command.empty())
        Fail("a command runs only with --usb");
    if (o.probes.size() > 10)
        Fail("at most ten probes");
    return o;
}

// Picks the base instrument first and then lays the explicit options over it. The --probe list is
// used only for an MX7 body; the other two branches take their probe from the factory function.
mxsim::Instrument MakeInstrument(const Options& o)
{
    mxsim::Instrument in;
    if (o.probeType < 0 && o.family == mxsim::Family::MX7) {
        in = mxsim::Instrument::Body(o.serial, o.probes);
    } else if (o.family == mxsim::Family::MX9) {
        in = mxsim::Instrument::Mx9A(o.serial);
        // Type, first probe and model name change together, so that the instrument and its probe
        // report the same type.
        if (o.probeType >= 0) {
            in.type = o.probeType;
            in.probes[0].type = o.probeType;
            in.modelName = mxsim::ModelNameForType(o.probeType);
        }
    } else {
        in = mxsim::Instrument::ProbeType(o.probeType, o.serial);
    }
    // An explicit --model comes after the name derived from the type and so wins over it. The
    // fallback below applies only when neither gave a name.
    if (!o.model.empty())
        in.modelName = o.model;
    if (in.modelName.empty())
        in.modelName = "MX-DP8";
    if (!o.version.empty())
        in.version = o.version;
    return in;
}

void SplitHostPort(const std::string& text, std::string* host, std::uint16_t* port)
{
    const std::size_t colon = text.rfind(':');
    *host = text.substr(0, colon);
    *port = mxsim::kInstrumentPort;
    if (colon != std::string::npos) {
        const int p = Number(text.substr(colon + 1), "port");
        // Number allows far more than 16 bits hold, so the range is checked before the cast could
        // cut the value down.
        if (p > 65535)
            Fail("bad port: " + text);
        *port = static_cast<std::uint16_t>(p);
    }
}

// Starts this program again under umockdev-wrapper, so that it and the
// command see the test bed.
void ReexecUnderUmockdev(char** argv)
{
    // The variable marks a process that has already been restarted once. If the test bed is still
    // not active then, another restart would only repeat itself without end.
    if (std::getenv("MXSIM_UNDER_UMOCKDEV") != nullptr)
        Fail("umockdev's preload library is not active even under umockdev-wrapper");
    setenv("MXSIM_UNDER_UMOCKDEV", "1", 1);
#if defined(__SANITIZE_ADDRESS__)
    // The preload library comes before the AddressSanitizer runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string opts = asan ? asan : "";
    // The option is appended, so "a=1" becomes "a=1:verify_asan_link_order=0". A value the user
    // has already set for it is left alone.
    if (opts.find("verify_asan_link_order") == std::string::npos)
        setenv("ASAN_OPTIONS", (opts.empty() ? "" : opts + ":").append("verify_asan_link_order=0").c_str(), 1);
#endif
    // /proc/self/exe gives the running binary whatever argv[0] says. readlink writes no
    // terminator, hence the byte held back for it.
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        Fail("cannot find own program file");
    self[n] = '\0';
    // The new command line is the wrapper, this binary and the original arguments unchanged, so
    // the restarted process parses the same options again.
    std::vector<char*> args;
    args.push_back(const_cast<char*>("umockdev-wrapper"));
    args.push_back(self);
    for (int i = 1; argv[i] != nullptr; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    // On success this doesn't return, because the process image is replaced. The line after it
    // runs only when the wrapper can't be started.
    execvp("umockdev-wrapper", args.data());
    Fail(std::string("cannot run umockdev-wrapper: ") + std::strerror(errno));
}

}  // namespace

// Parses the options, restarts under umockdev if needed, blocks the signals, builds the simulator,
// opens the links, starts the command if there is one, and then sits in a sigwait loop until a
// signal or the child's end stops it. The links serve from their own threads, so this thread only
// handles signals. The order matters: the restart has to come before anything is opened, and the
// signal mask before any thread exists.
int main(int argc, char** argv)
{
    const Options o = ParseArgs(argc, argv);
    if (o.usb && !mxsim::UsbTestbed::InMockEnvironment())
        ReexecUnderUmockdev(argv);
    // Past this point the marker has done its work. Left in place, it would be inherited by the
    // command.
    unsetenv("MXSIM_UNDER_UMOCKDEV");

    // Signals are taken by sigwait in this thread only: block them before any
    // thread starts, so that every thread inherits the mask.
    sigset_t sigs;
    sigemptyset(&sigs);
    for (int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGCHLD, SIGHUP})
        sigaddset(&sigs, s);
    // SIGCHLD has to be blocked as well, so that a child that ends before the loop starts leaves
    // the signal pending for sigwait.
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
    // A write to a peer that has gone away then fails with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    int status = 0;
    try {
        mxsim::Instrument instrument = MakeInstrument(o);
        instrument.line.speed = o.speed;
        mxsim::Simulator sim(instrument);

#if defined(MXSIM_SCREEN)
        // Without $DISPLAY there is no screen to look at: the probes keep
        // their light.
        std::unique_ptr<mxsim::ScreenProbe> screen;
        // The screen is declared after sim and so is destroyed before it, which its destructor
        // needs in order to take its hook out of sim. A screen that can't be opened is never
        // attached.
        if (o.display && std::getenv("DISPLAY") != nullptr && *std::getenv("DISPLAY") != '\0') {
            screen = std::make_unique<mxsim::ScreenProbe>(o.displayModel);
            if (screen->Ok())
                screen->Attach(sim);
            else
                std::fprintf(stderr, "mxsim: --display: cannot open the X display %s; the probes keep their light\n",
                             std::getenv("DISPLAY"));
        }
#else
        if (o.display)
            std::fprintf(stderr, "mxsim: --display: built without X11; the probes keep their light\n");
#endif
        // The links are declared after sim, which they refer to. If an exception unwinds this
        // block, they are destroyed first.
        std::unique_ptr<mxsim::SerialServer> pty;
        std::vector<std::unique_ptr<mxsim::TcpServer>> tcp;
        std::vector<std::unique_ptr<mxsim::UdpResponder>> udp;
        std::unique_ptr<mxsim::UsbInstrument> usb;
        if (o.pty) {
            pty = mxsim::SerialServer::OpenPty(sim);
            std::printf("pty %s\n", pty->SlavePath().c_str());
        }
        for (const std::string& t : o.tcp) {
            std::string host;
            std::uint16_t port;
            SplitHostPort(t, &host, &port);
            tcp.push_back(std::make_unique<mxsim::TcpServer>(sim, host, port));
            // Prints the port the server reports, not the one parsed from the option.
            std::printf("tcp %s:%u\n", host.c_str(), tcp.back()->Port());
        }
        for (const std::string& u : o.udp) {
            udp.push_back(std::make_unique<mxsim::UdpResponder>(sim, u));
            std::printf("udp %s\n", u.c_str());
        }
        pid_t child = -1;
        if (o.usb) {
            mxsim::UsbDescription d;
            std::string error;
            if (!mxsim::UsbDescription::Parse(o.usbDescription, &d, &error))
                Fail(error);
            // A serial in the description wins over --serial, which otherwise makes the USB device
            // carry the instrument's number.
            if (d.serial.empty())
                d.serial = o.serial;
            // The constructor plugs the device in, so it is already there when the command starts
            // and looks for it.
            usb = std::make_unique<mxsim::UsbInstrument>(sim, d);
            std::printf("usb %s %s\n", usb->DevNode().c_str(), d.Text().c_str());
            // Without the flush, a redirected stdout could show this line after the command's own
            // output.
            std::fflush(stdout);
            posix_spawnattr_t attr;
            posix_spawnattr_init(&attr);
            sigset_t none;
            sigemptyset(&none);
            // The child would otherwise inherit the blocked signals, and the SIGINT or SIGTERM
            // passed on to it would stay pending without effect.
            posix_spawnattr_setsigmask(&attr, &none);
            posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
            std::vector<char*> args;
            for (const std::string& a : o.command)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            const int rc = posix_spawnp(&child, args[0], nullptr, &attr, args.data(), environ);
            posix_spawnattr_destroy(&attr);
            // posix_spawnp returns the error number itself, so rc is what goes to strerror, not
            // errno.
            if (rc != 0)
                Fail("cannot run " + o.command[0] + ": " + std::strerror(rc));
        } else {
            std::printf("ready\n");
            std::fflush(stdout);
        }

        // Signals are handled one after another, so plugging, unplugging and reaping the child
        // never overlap in this thread. With a child, only its end leaves the loop; without one,
        // SIGINT, SIGTERM or SIGHUP does.
        for (bool done = false; !done;) {
            int sig = 0;
            if (sigwait(&sigs, &sig) != 0)
                continue;
            switch (sig) {
                case SIGUSR1:
                    if (usb)
                        usb->Unplug();
                    break;
                case SIGUSR2:
                    if (usb)
                        usb->Plug();
                    break;
                case SIGCHLD:
                    if (child > 0) {
                        int ws = 0;
                        // SIGCHLD also arrives when the child is merely stopped or continued.
                        // WNOHANG then returns 0 at once and the loop goes on waiting.
                        if (waitpid(child, &ws, WNOHANG) == child) {
                            // Follows the shell's convention: a child that exits with 3 gives 3,
                            // and one killed by SIGTERM, signal 15, gives 128 + 15 = 143.
                            status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + (WIFSIGNALED(ws) ? WTERMSIG(ws) : 0);
                            done = true;
                        }
                    }
                    break;
                default:  // SIGINT, SIGTERM, SIGHUP
                    // The loop keeps running after the signal is passed on, so the child can shut
                    // down in its own time and its status is still collected.
                    if (child > 0)
                        kill(child, sig);
                    else
                        done = true;
                    break;
            }
        }
        // Written before the links are closed, so traffic during the shutdown below is not in it.
        // A failed write is reported but leaves the exit status as it is.
        if (!o.transcript.empty()) {
            std::ofstream f(o.transcript);
            f << sim.Log().Dump();
            if (!f)
                std::fprintf(stderr, "mxsim: cannot write %s\n", o.transcript.c_str());
        }
        // The device is unplugged first and then the other links close, all while sim is still
        // alive.
        usb.reset();
        udp.clear();
        tcp.clear();
        pty.reset();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    return status;
}
