// The mxsim program: links from the command line, the USB launcher started
// from a shell without umockdev, and refused options.
#include "client.h"
#include "mxsim/transport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

// Runs the built mxsim executable as a separate process and checks what a user would see: its
// start-up lines, its answers over a link, its transcript and its exit status. Program starts the
// process with its standard output on a pipe, Line reads that output, and Stop or the destructor
// ends the process. A test must read the start-up lines first, because the pty line holds the
// device path the serial client opens. The USB test goes through a shell instead.
extern char** environ;

namespace {

using mxsim_test::SerialClient;
using mxsim_test::TcpClient;
using mxsim_test::Visible;

// mxsim with its stdout on a pipe.
class Program {
public:
    explicit Program(const std::vector<std::string>& args)
    {
        int p[2];
        if (pipe(p) != 0)
            return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // These actions run in the child: the pipe's write end becomes its standard output, and
        // its copy of the read end is closed.
        posix_spawn_file_actions_adddup2(&fa, p[1], 1);
        posix_spawn_file_actions_addclose(&fa, p[0]);
        std::vector<std::string> all{MXSIM_EXE};
        all.insert(all.end(), args.begin(), args.end());
        // argv points into the strings of all, so all must stay unchanged and alive until the
        // spawn call returns.
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, MXSIM_EXE, &fa, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        // The parent has to give up its write end, or Line would never see the end of the output
        // when the child exits.
        close(p[1]);
        out_ = p[0];
    }
    ~Program()
    {
        // The check matters because kill with -1 would signal every process it may reach. Stop
        // sets pid_ back to -1, so a process already waited for is left alone here.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            close(out_);
    }
    // The next line of its output ("" on end or time-out).
    std::string Line(int timeoutMs = 5000)
    {
        std::string line;
        char c;
        while (true) {
            pollfd p = {out_, POLLIN, 0};
            // The time-out applies to each byte, not to the whole line. On end or time-out the
            // characters read so far are returned, so a partial line is possible.
            if (poll(&p, 1, timeoutMs) <= 0 || read(out_, &c, 1) != 1)
                return line;
            if (c == '\n')
                return line;
            line += c;
        }
    }
    int Stop(int sig)
    {
        // Signal 0 delivers nothing, so Stop(0) just waits for the process to end by itself. The
        // result is the raw wait status, to be read with WIFEXITED and WEXITSTATUS.
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

TEST(Program, ServesPtyAndTcpAndWritesTheTranscript)
{
    const std::string address = mxsim::UniqueLoopbackAddress();
    char tmpl[] = "/tmp/mxsim-transcript-XXXXXX";
    const int tfd = mkstemp(tmpl);
    ASSERT_GE(tfd, 0);
    // Only the unique name is needed, as mxsim gets the transcript by its path.
    close(tfd);
    Program p({"--serial", "24681357", "--probe", "1:810:11111111", "--probe", "10:894:10101010", "--pty", "--tcp",
               address, "--transcript", tmpl});
    const std::string ptyLine = p.Line();
    ASSERT_EQ(ptyLine.rfind("pty /dev/pts/", 0), 0u) << ptyLine;
    EXPECT_EQ(p.Line(), "tcp " + address + ":49152");
    EXPECT_EQ(p.Line(), "ready");

    SerialClient serial(ptyLine.substr(4));
    ASSERT_TRUE(serial.Ok());
    EXPECT_EQ(Visible(serial.Ask("IDP")), "OK00,100,24681357\\r");
    EXPECT_EQ(Visible(serial.Ask("STR,10")), "OK00,110\\r");
    TcpClient tcp(address, mxsim::kInstrumentPort);
    EXPECT_EQ(Visible(tcp.Ask("RPR,10")), "OK00,10101010\\r");

    // The transcript is read after the process has ended, so nothing is still being written to it.
    const int status = p.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream f(tmpl);
    std::stringstream text;
    text << f.rdbuf();
    unlink(tmpl);
    EXPECT_NE(text.str().find("serial#1 <- IDP\\r"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("-> OK00,100,24681357\\r"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("RPR,10\\r"), std::string::npos) << text.str();
}

TEST(Program, UsbLauncherStartsItselfUnderUmockdev)
{
    // From a plain environment: mxsim runs itself again under umockdev-wrapper.
    const std::string cmd = "env -u LD_PRELOAD -u UMOCKDEV_DIR " + std::string(MXSIM_EXE) +
                            " --family mx9 --serial 90000009 --usb product=6e32 -- sh -c '"
                            "exec 3<>/dev/ttyACM0; stty -F /dev/ttyACM0 raw -echo cstopb 38400; "
                            "printf \"IDO,1\\r\" >&3; dd bs=1 count=34 <&3 2>/dev/null | tr \"\\r\" \"|\"'";
    // The shell command reads exactly 34 bytes, the length of the expected reply with its CR, so
    // dd ends without waiting for more. The CR is then shown as "|".
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("OK00,MX-9,0,MX-VP70,Ver.1.75.0000|"), std::string::npos) << out;
}

// Without an X display the probe has nothing to look at: its own light.
TEST(Program, TheDisplayOptionWithoutAnXDisplayMeasuresTheProbesLight)
{
    // Changes this process's own environment, which Program hands on to the child.
    unsetenv("DISPLAY");
    Program p({"--display", "--pty"});
    const std::string ptyLine = p.Line();
    ASSERT_EQ(ptyLine.rfind("pty /dev/pts/", 0), 0u) << ptyLine;
    EXPECT_EQ(p.Line(), "ready");
    SerialClient serial(ptyLine.substr(4));
    ASSERT_TRUE(serial.Ok());
    EXPECT_EQ(Visible(serial.Ask("XYZ,1")), "OK00,P1,95.0470,100.0000,108.8830,0.12\\r");
}

TEST(Program, RefusesBadOptions)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--family", "mx8"},        {"--probe", "11:810:1"},  {"--probe", "1-810"},
        {"--model", "MX-9A"},       {"--usb", "serial=1"},    {"--usb", "color=red", "--", "true"},
        {"--tcp", "1.2.3.4:99999"}, {"--frobnicate"},         {"--", "true"},
        {"--display", "srgb"},      {"--display", "gamma=0"},
    };
    for (const auto& args : cases) {
        Program p(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        // Exit status 2 marks a refused option. An mxsim that accepted its options and kept
        // serving would hold up this call.
        const int status = p.Stop(0);  // it ends on its own
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << joined << " -> " << status;
    }
}

}  // namespace
