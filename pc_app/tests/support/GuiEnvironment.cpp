#include "support/GuiEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <wx/app.h>
#include <wx/init.h>
#include <wx/window.h>

#include "widgets/LinuxWindowOrdering.h"
#include "widgets/PictureStore.h"

// One-time allocations of the font and message-bus libraries that GTK
// starts, and of Mesa's software renderer on its first drawing (never the
// project's own code).
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:swrast_dri.so\n";
}

namespace TestSupport {

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Without a window manager a raise sets the X server's input focus, and so
// takes it from the program of another test that relies on its focus or
// pointer. Only the programs holding that lock (their tests say so in
// MX_TEST_X_FOCUS) raise for real; the others keep the focus inside their
// own windows.
class KeepFocusInside : public Chroma::LinuxWindowOrdering {
public:
    void Raise(wxWindow*) override {}
    void RaiseAndFocus(wxWindow* window) override
    {
        if (window != nullptr && IsApplicationActive())
            window->SetFocus();
    }
};

// Environment of the X server: this program's without the preloads
// (umockdev) and sanitizer settings that are meant for the test itself.
std::vector<std::string> ServerEnvironment()
{
    std::vector<std::string> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (text.rfind("LD_PRELOAD=", 0) != 0 && text.rfind("DISPLAY=", 0) != 0)
            kept.push_back(text);
    }
    return kept;
}

// The texts as an exec argument list.
std::vector<char*> NullTerminated(std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (std::string& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

}  // namespace

// Tests run in parallel, and every window on a shared screen would show in
// the screen captures of the others: each program gets an X server of its
// own. The server ends with the program, also when the program dies.
::testing::AssertionResult GuiEnvironment::StartOwnScreen()
{
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return ::testing::AssertionFailure() << "pipe: " << std::strerror(errno);
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                     "-screen",   "0",          "1920x1080x24",
                                     "-nolisten", "tcp",        "-terminate"};
    std::vector<std::string> env = ServerEnvironment();
    std::vector<char*> argv = NullTerminated(args), envp = NullTerminated(env);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        return ::testing::AssertionFailure() << "fork: " << std::strerror(errno);
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        ::fcntl(ready[1], F_SETFD, 0);
        ::close(ready[0]);
        ::execvpe("Xvfb", argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    m_server = pid;
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(ready[0], &c, 1)) == 1 && c != '\n')
        number += c;
    ::close(ready[0]);
    if (number.empty())
        return ::testing::AssertionFailure() << "Xvfb did not start (is it installed?)";
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return ::testing::AssertionSuccess();
}

void GuiEnvironment::StopOwnScreen()
{
    if (m_server <= 0)
        return;
    ::kill(m_server, SIGTERM);
    int status = 0;
    while (::waitpid(m_server, &status, 0) < 0 && errno == EINTR) {
    }
    m_server = -1;
}

GuiEnvironment::~GuiEnvironment() { StopOwnScreen(); }

GuiEnvironment::GuiEnvironment(std::string programName) : m_programName(std::move(programName)) {}

void GuiEnvironment::SetUp()
{
    // The bridge would reach for a session bus that the test server lacks
    // and keeps a buffer to the end.
    ::setenv("NO_AT_BRIDGE", "1", 1);
    // The software rasteriser draws on the calling thread: its worker
    // threads, still ending at exit, once crashed the leak checker's
    // stop-the-world. The drawing is the same.
    ::setenv("LP_NUM_THREADS", "0", 0);
    // Nor a shader cache, whose queue's thread also ends at exit (and which
    // would write into the user's cache folder).
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ASSERT_TRUE(StartOwnScreen());
    wxApp::SetInstance(new TestApp);
    static std::vector<char> name;
    name.assign(m_programName.begin(), m_programName.end());
    name.push_back('\0');
    static char* argv[] = {name.data(), nullptr};
    int argc = 1;
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "no X display (run under xvfb-run)";
    ASSERT_TRUE(wxTheApp->CallOnInit());
    Chroma::PictureStore::SetFolder(wxString::FromUTF8(TestImageFolder()));
    if (::getenv("MX_TEST_X_FOCUS") == nullptr)
        Chroma::WindowOrdering::Replace(std::make_unique<KeepFocusInside>());
}

void GuiEnvironment::TearDown()
{
    Chroma::PictureStore::SetFolder(wxString());
    Chroma::WindowOrdering::Replace(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    StopOwnScreen();
}

namespace {

// The leak check once every test has run and its report is written, before
// exit: the threads left (the toolkit's, the USB emulation's, the
// rasteriser's) then wait in their loops. At exit the libraries end some of
// them while the checker stops the world, and its tracer once crashed on
// one that was going.
class LeakCheckBeforeExit : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_do_leak_check();
#endif
    }
};

}  // namespace

::testing::Environment* InstallGuiEnvironment(const std::string& programName)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheckBeforeExit);
    return ::testing::AddGlobalTestEnvironment(new GuiEnvironment(programName));
}

std::string TestImageFolder() { return VISTREL_TEST_IMAGE_DIR; }

}  // namespace TestSupport
