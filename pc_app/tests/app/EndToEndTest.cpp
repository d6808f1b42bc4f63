// The real executable: started under the simulated instrument's USB launcher
// with a data home of its own, its main window found on the X server, its
// title and picture read, and closed with the window manager's close
// message, with nothing of the toolkit's or debug output on its terminal;
// a session under a window manager (a measurement, the instrument pulled
// out and plugged in again, the close) that prints nothing at all, and
// sessions that open the sub-windows, the large display and the 2-D view
// and run every run kind by clicks and keys; "/d",
// which deletes only the program's folder; and a close during a continuous
// run typed and clicked as a person does it. Labels gui and
// usb: run under xvfb-run and umockdev-wrapper.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "xwinshot/xwinshot.h"

namespace {

using apptest::Child;
using apptest::Ending;
using apptest::TempDir;

// The environment of the program: English, its data home, and for the
// sanitizer builds the suppressions of the tree plus the one-time
// allocations of the font and message-bus libraries that GTK starts.
Child::Environment ProgramEnvironment(const TempDir& home)
{
    const std::string suppressions = home / "lsan.supp";
    apptest::WriteFile(suppressions,
                       apptest::ReadFile(LSAN_SUPPRESSIONS) + "\nleak:libfontconfig.so\nleak:libdbus-1.so\n");
    return {{"XDG_DATA_HOME", home / "data"},
            {"LANG", "en_US.UTF-8"},
            {"LC_ALL", std::nullopt},
            {"LC_MESSAGES", std::nullopt},
            {"LANGUAGE", std::nullopt},
            {"NO_AT_BRIDGE", "1"},
            {"LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0"}};
}

std::string EnglishText(const std::string& key)
{
    const auto catalog = apptest::ReadCatalogSource(std::string(CATALOG_SOURCE_DIR) + "/en.po");
    const auto it = catalog.find(key);
    return it == catalog.end() ? "(no text)" : it->second;
}

// The lines of the program's output that a user should never see on the
// terminal: the toolkit's complaints about a drawing or a layout, and debug
// or trace records.
std::vector<std::string> NoiseLines(const std::string& output)
{
    std::vector<std::string> noise;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : {"Gtk-CRITICAL", "Gtk-WARNING", "pixman", "Trace:", "Debug:"})
            if (line.find(mark) != std::string::npos) {
                noise.push_back(line);
                break;
            }
    return noise;
}

// Vistrel started under the simulated MX-7 body's USB launcher, and its
// main window once its picture has settled (0 when none showed).
unsigned long StartOnMx7(std::unique_ptr<Child>& program, const TempDir& home, xwinshot::Screen& screen,
                         xwinshot::Image* picture)
{
    program = std::make_unique<Child>(
        std::vector<std::string>{MXSIM_PROGRAM, "--family", "mx7", "--serial", "12345678", "--probe", "1:810:11111111",
                                 "--usb", "serial=12345678,product=6e31", "--", VISTREL_PROGRAM},
        ProgramEnvironment(home), home / "output.txt");
    if (!program->Started())
        return 0;
    return xwinshot::WaitForSettledWindow(screen, program->Pid(), std::chrono::seconds(150), picture);
}

TEST(EndToEnd, TheMainWindowShowsTheInstrumentAndClosesCleanly)
{
    TempDir home("vistrel-e2e");
    const std::string folder = home / "data/ZAVRIK/Vistrel";
    xwinshot::Screen screen;
    ASSERT_TRUE(screen.Ok()) << "no X display (run under xvfb-run)";

    std::unique_ptr<Child> started;
    xwinshot::Image picture;
    const unsigned long window = StartOnMx7(started, home, screen, &picture);
    Child& program = *started;
    ASSERT_NE(window, 0u) << "no window of the program showed\n" << program.Wait(std::chrono::seconds(1)).output;
    EXPECT_EQ(screen.Title(window), EnglishText("OVERALL_TITLE"));
    EXPECT_GE(picture.width, 400);
    EXPECT_GE(picture.height, 300);
    std::filesystem::create_directories(SCREENS_DIR);
    EXPECT_TRUE(xwinshot::WritePng(std::string(SCREENS_DIR) + "/startup_main_window.png", picture));

    // While it runs, its pid file is there (the program is a child of the
    // launcher).
    const long pid = screen.Pid(window);
    ASSERT_GT(pid, 0);
    EXPECT_NE(pid, program.Pid());
    EXPECT_TRUE(apptest::Exists(folder + "/pc_app_pid_" + std::to_string(pid) + ".txt"));

    ASSERT_TRUE(screen.RequestClose(window));
    const Ending ending = program.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.finished) << "the program did not end after the close request\n" << ending.output;
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal << "\n" << ending.output;
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_FALSE(apptest::HasSanitizerReport(ending.output)) << ending.output;
    // The probe's load read its sync mode, which once left a trace line.
    EXPECT_EQ(NoiseLines(ending.output), std::vector<std::string>{}) << ending.output;
    EXPECT_EQ(apptest::ListTree(folder), (std::vector<std::string>{"vistrel.xml"}));
    EXPECT_NE(apptest::ReadFile(folder + "/vistrel.xml").find("<settings>"), std::string::npos);
}

// ---- Under a window manager -------------------------------------------------

// The program's path on $PATH; empty when it is not installed.
std::string Installed(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return folder + "/" + program;
    return {};
}

// The program's own X server and window manager, so that no other test's
// windows are managed: Xvfb on a free display, openbox on it.
class ManagedScreen {
public:
    explicit ManagedScreen(const TempDir& home)
        : m_server({Installed("Xvfb"), "-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {},
                   home / "xvfb.txt"),
          m_serverOutput(home / "xvfb.txt"),
          m_managerOutput(home / "openbox.txt")
    {
    }
    ~ManagedScreen()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    ManagedScreen(const ManagedScreen&) = delete;
    ManagedScreen& operator=(const ManagedScreen&) = delete;

    // The display's name once the server listens and the manager announces
    // the frame-extents request the toolkit waits on at a first show.
    ::testing::AssertionResult Start()
    {
        if (!m_server.Started())
            return ::testing::AssertionFailure() << "Xvfb did not start";
        if (!Poll([&] { return ReadDisplayNumber(); }, std::chrono::seconds(30)))
            return ::testing::AssertionFailure() << "Xvfb named no display\n" << apptest::ReadFile(m_serverOutput);
        m_display = XOpenDisplay(m_name.c_str());
        if (m_display == nullptr)
            return ::testing::AssertionFailure() << "cannot open " << m_name;
        // A loaded machine has left openbox silent for over 20 s: a manager
        // still running is waited for (a second one would find the first
        // holding the screen); one that ended gets a second start.
        std::string attempts;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            m_manager = std::make_unique<Child>(std::vector<std::string>{Installed("openbox")},
                                                Child::Environment{{"DISPLAY", m_name}}, m_managerOutput);
            if (!m_manager->Started())
                return ::testing::AssertionFailure() << "openbox did not start";
            bool announced = false;
            Poll([&] { return (announced = ManagerAnnounces("_NET_REQUEST_FRAME_EXTENTS")) || !m_manager->Running(); },
                 std::chrono::seconds(60));
            if (announced)
                return ::testing::AssertionSuccess();
            const bool running = m_manager->Running();
            attempts += "attempt " + std::to_string(attempt) + (running ? " (still running)" : " (ended)") + ":\n" +
                        apptest::ReadFile(m_managerOutput) + "\n";
            if (running)
                break;
            m_manager.reset();
        }
        return ::testing::AssertionFailure() << "openbox never took the screen\n" << attempts;
    }
    const std::string& Name() const { return m_name; }

    // A viewable window of the process tree, at any depth below the root
    // (the manager's frames hold the program's windows); 0 for none.
    unsigned long WindowOf(xwinshot::Screen& screen, long ancestor)
    {
        return Find(screen, DefaultRootWindow(m_display), ancestor);
    }

    // Every viewable window of the process tree, at any depth below the root.
    std::vector<unsigned long> AllWindowsOf(xwinshot::Screen& screen, long ancestor)
    {
        std::vector<unsigned long> found;
        Collect(screen, DefaultRootWindow(m_display), ancestor, found);
        return found;
    }

    // A window large enough to show something (not the toolkit's hidden
    // 10 x 10 group leader).
    bool Shows(unsigned long window)
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.width > 50 && attributes.height > 50;
    }

    template <class Condition>
    static bool Poll(Condition condition, std::chrono::milliseconds deadline)
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    bool ReadDisplayNumber()
    {
        std::istringstream lines(apptest::ReadFile(m_serverOutput));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
                m_name = ":" + line;
                return true;
            }
        return false;
    }
    bool ManagerAnnounces(const char* hint)
    {
        const Atom supported = XInternAtom(m_display, "_NET_SUPPORTED", False);
        const Atom wanted = XInternAtom(m_display, hint, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), supported, 0, 4096, False, XA_ATOM, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr && format == 32) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            found = std::find(atoms, atoms + count, wanted) != atoms + count;
        }
        if (data != nullptr)
            XFree(data);
        return found;
    }
    unsigned long Find(xwinshot::Screen& screen, Window parent, long ancestor)
    {
        Window root = 0, above = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, parent, &root, &above, &children, &count))
            return 0;
        unsigned long found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            const long pid = screen.Pid(children[i]);
            found =
                pid > 0 && xwinshot::DescendsFrom(pid, ancestor) ? children[i] : Find(screen, children[i], ancestor);
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

    void Collect(xwinshot::Screen& screen, Window parent, long ancestor, std::vector<unsigned long>& found)
    {
        Window root = 0, above = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, parent, &root, &above, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            const long pid = screen.Pid(children[i]);
            if (pid > 0 && xwinshot::DescendsFrom(pid, ancestor))
                found.push_back(children[i]);
            else
                Collect(screen, children[i], ancestor, found);
        }
        if (children != nullptr)
            XFree(children);
    }

    Child m_server;
    std::string m_serverOutput, m_managerOutput;
    std::string m_name;
    Display* m_display = nullptr;
    std::unique_ptr<Child> m_manager;
};

// What the program printed: every line but the launcher's own (the
// emulated port it made).
std::vector<std::string> ProgramLines(const std::string& output)
{
    std::vector<std::string> printed;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.rfind("usb /dev/ttyACM", 0) != 0)
            printed.push_back(line);
    return printed;
}

// The program against a simulated MX-7 body on the manager's screen; its
// main window once it shows there with its title, else 0 and a failure.
unsigned long StartUnderManager(const TempDir& home, ManagedScreen& managed, xwinshot::Screen& screen,
                                std::unique_ptr<Child>& program)
{
    Child::Environment environment = ProgramEnvironment(home);
    environment["DISPLAY"] = managed.Name();
    program = std::make_unique<Child>(
        std::vector<std::string>{MXSIM_PROGRAM, "--family", "mx7", "--serial", "12345678", "--probe", "1:810:11111111",
                                 "--usb", "serial=12345678,product=6e31", "--", VISTREL_PROGRAM},
        environment, home / "output.txt");
    if (!program->Started()) {
        ADD_FAILURE() << "the program did not start";
        return 0;
    }
    unsigned long window = 0;
    const bool shown = ManagedScreen::Poll(
        [&] {
            window = managed.WindowOf(screen, program->Pid());
            return window != 0 && screen.Title(window) == EnglishText("OVERALL_TITLE");
        },
        std::chrono::seconds(150));
    if (!shown) {
        ADD_FAILURE() << "no main window under the manager\n" << program->Wait(std::chrono::seconds(1)).output;
        return 0;
    }
    return window;
}

TEST(EndToEnd, UnderAWindowManagerTheStartLeavesNoToolkitComplaint)
{
    if (Installed("Xvfb").empty() || Installed("openbox").empty())
        GTEST_SKIP() << "needs Xvfb and openbox";
    TempDir home("vistrel-managed");
    ManagedScreen managed(home);
    ASSERT_TRUE(managed.Start());
    xwinshot::Screen screen(managed.Name().c_str());
    ASSERT_TRUE(screen.Ok());
    std::unique_ptr<Child> started;
    const unsigned long window = StartUnderManager(home, managed, screen, started);
    ASSERT_NE(window, 0u);
    Child& program = *started;

    ASSERT_TRUE(screen.RequestClose(window));
    const Ending ending = program.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.finished) << "the program did not end after the close request\n" << ending.output;
    EXPECT_EQ(ending.status, 0) << ending.output;
    // The first show waits for the manager's frame extents; GTK must not lay
    // the window out below its contents' minimum meanwhile.
    EXPECT_EQ(NoiseLines(ending.output), std::vector<std::string>{}) << ending.output;
}

// A session under the window manager: a measurement typed with Ctrl+M, the
// instrument pulled out (its box answered) and plugged in again, and the
// close (its question answered): nothing of the program's on the terminal.
TEST(EndToEnd, UnderAWindowManagerASessionPrintsNothing)
{
    if (Installed("Xvfb").empty() || Installed("openbox").empty())
        GTEST_SKIP() << "needs Xvfb and openbox";
    TempDir home("vistrel-session");
    ManagedScreen managed(home);
    ASSERT_TRUE(managed.Start());
    xwinshot::Screen screen(managed.Name().c_str());
    ASSERT_TRUE(screen.Ok());
    std::unique_ptr<Child> started;
    const unsigned long window = StartUnderManager(home, managed, screen, started);
    ASSERT_NE(window, 0u);
    Child& program = *started;
    // The window as the instrument's load left it.
    xwinshot::Image picture;
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, xwinshot::Image(), std::chrono::seconds(2),
                                                   std::chrono::seconds(60), &picture));

    ASSERT_TRUE(screen.PressControlKey(window, 'm'));
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, picture, std::chrono::seconds(2),
                                                   std::chrono::seconds(60), &picture))
        << "no result showed";

    // The launcher pulls the instrument out on SIGUSR1: the program says so
    // in a box of its own.
    auto another = [&] {
        for (unsigned long w : managed.AllWindowsOf(screen, program.Pid()))
            if (w != window && managed.Shows(w))
                return w;
        return 0ul;
    };
    ASSERT_EQ(::kill(program.Pid(), SIGUSR1), 0);
    unsigned long box = 0;
    ASSERT_TRUE(ManagedScreen::Poll([&] { return (box = another()) != 0; }, std::chrono::seconds(60)))
        << "no box for the lost instrument";
    // Return answers it once it takes keys: typed again until it goes.
    ASSERT_TRUE(ManagedScreen::Poll(
        [&] {
            const unsigned long shown = another();
            return shown == 0 || (!screen.PressKey(shown, "Return") && false);
        },
        std::chrono::seconds(30)))
        << "the box stayed";

    // SIGUSR2 plugs it in again: the window shows it once more.
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, xwinshot::Image(), std::chrono::seconds(2),
                                                   std::chrono::seconds(60), &picture));
    ASSERT_EQ(::kill(program.Pid(), SIGUSR2), 0);
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, picture, std::chrono::seconds(2),
                                                   std::chrono::seconds(60), &picture))
        << "the plugged instrument did not show";

    // The boxes the new connection brings (the question whether to apply
    // the probe's earlier settings, and what follows from it) are answered
    // with Return, until none has shown for the quiet time of a picture.
    auto quietSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(ManagedScreen::Poll(
        [&] {
            if (const unsigned long shown = another()) {
                screen.PressKey(shown, "Return");
                quietSince = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - quietSince > std::chrono::seconds(3);
        },
        std::chrono::seconds(60)))
        << "the boxes after the new connection did not end";

    ASSERT_TRUE(screen.RequestClose(window));
    // The question before closing, answered Yes (Return), until the program
    // has ended.
    EXPECT_TRUE(ManagedScreen::Poll(
        [&] {
            if (!program.Running())
                return true;
            if (const unsigned long shown = another())
                screen.PressKey(shown, "Return");
            return false;
        },
        std::chrono::seconds(60)))
        << "the program did not end after the close request";
    const Ending ending = program.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.finished) << "the program did not end after the close request\n" << ending.output;
    EXPECT_EQ(ending.status, 0) << ending.output;

    EXPECT_EQ(ProgramLines(ending.output), std::vector<std::string>{}) << ending.output;
}

// ---- Closing during a continuous run ----------------------------------------

// What the test reads of the X server beside xwinshot: where a window is,
// and the pop-ups shown.
class Desk {
public:
    explicit Desk(const char* display = nullptr) : m_display(XOpenDisplay(display)) {}
    ~Desk()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;
    bool Ok() const { return m_display != nullptr; }

    // The window's top left corner on the screen.
    bool Origin(unsigned long window, int& x, int& y)
    {
        Window child = 0;
        return XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child) != 0;
    }
    // Asks the window manager to take the window out of its maximised
    // state, as the title bar's button does.
    bool Unmaximize(unsigned long window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 0;  // remove
        event.xclient.data.l[1] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        event.xclient.data.l[2] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        event.xclient.data.l[3] = 1;  // from an application
        const Status sent = XSendEvent(m_display, DefaultRootWindow(m_display), False,
                                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(m_display, False);
        return sent != 0;
    }
    // Viewable windows that no window manager would frame (menus, tool
    // tips) and where they are.
    struct PopUp {
        unsigned long window;
        int x, y, width, height;
    };
    std::vector<PopUp> PopUps()
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<PopUp> found;
        if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(m_display, children[i], &a) && a.map_state == IsViewable &&
                    a.override_redirect)
                    found.push_back({children[i], a.x, a.y, a.width, a.height});
            }
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

private:
    Display* m_display;
};

// The mode choice in the main window's picture: the first light box from
// the left in the lower right of the window, where the measure controls
// stand (the light count fields follow it).
bool FindModeChoice(const xwinshot::Image& picture, int& x, int& y)
{
    auto lightColumn = [&](int column, int& top, int& bottom) {
        bool any = false;
        for (int row = picture.height - 60; row < picture.height; ++row) {
            const unsigned char* p = &picture.rgb[(static_cast<size_t>(row) * picture.width + column) * 3];
            if (std::min({p[0], p[1], p[2]}) < 235)
                continue;
            any = true;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
        return any;
    };
    int left = -1, right = -1, top = picture.height, bottom = -1;
    for (int column = picture.width / 2; column < picture.width; ++column) {
        const bool light = lightColumn(column, top, bottom);
        if (light && left < 0)
            left = column;
        if (light)
            right = column;
        else if (left >= 0)
            break;
    }
    if (left < 0 || right - left < 40 || bottom - top < 8)
        return false;
    x = (left + right) / 2;
    y = (top + bottom) / 2;
    return true;
}

// Whether the current values at the left of the colour tab differ between
// two pictures of the main window.
bool CurrentValuesDiffer(const xwinshot::Image& a, const xwinshot::Image& b)
{
    if (a.width != b.width || a.height != b.height || a.width < 400 || a.height < 300)
        return false;
    for (int row = 155; row < 290; ++row)
        for (int column = 200; column < 400; ++column) {
            const size_t at = (static_cast<size_t>(row) * a.width + column) * 3;
            if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2])
                return true;
        }
    return false;
}

// Picks the item (of the items, from the top) of the choice at that point
// of the window's picture as a person does: the choice's menu opened by a
// click, then a click on the item.
::testing::AssertionResult ChooseFromMenu(xwinshot::Screen& screen, Desk& desk, unsigned long window,
                                          const xwinshot::Image& picture, int choiceX, int choiceY, int item, int items)
{
    int originX = 0, originY = 0;
    if (!desk.Origin(window, originX, originY))
        return ::testing::AssertionFailure() << "no origin of the window";
    // The menu: a pop-up that was not there before, of a menu's size.
    auto menuShown = [&](const std::vector<Desk::PopUp>& before, Desk::PopUp& menu) {
        for (const Desk::PopUp& p : desk.PopUps()) {
            const bool old =
                std::any_of(before.begin(), before.end(), [&](const Desk::PopUp& b) { return b.window == p.window; });
            if (!old && p.width >= 40 && p.height >= 40 && p.x >= 0 && p.y >= 0) {
                menu = p;
                return true;
            }
        }
        return false;
    };
    const std::vector<Desk::PopUp> before = desk.PopUps();
    if (!screen.Click(originX + choiceX, originY + choiceY))
        return ::testing::AssertionFailure() << "no click on the choice";
    Desk::PopUp menu{};
    if (!ManagedScreen::Poll([&] { return menuShown(before, menu); }, std::chrono::seconds(20)))
        return ::testing::AssertionFailure() << "no menu opened";
    // The menu takes no click in its first half second: once it shows,
    // the picture must stay still that long.
    if (!xwinshot::WaitForNewSettledPicture(screen, window, picture, std::chrono::milliseconds(700),
                                            std::chrono::seconds(20), nullptr))
        return ::testing::AssertionFailure() << "the menu did not settle";
    if (!screen.Click(menu.x + menu.width / 2, menu.y + menu.height * (2 * item + 1) / (2 * items)))
        return ::testing::AssertionFailure()
               << "menu at " << menu.x << ", " << menu.y << ", " << menu.width << " x " << menu.height;
    if (!ManagedScreen::Poll([&] { return !menuShown(before, menu); }, std::chrono::seconds(20)))
        return ::testing::AssertionFailure() << "the menu stayed";
    return ::testing::AssertionSuccess();
}

// Picks the mode choice's item (of its four, from the top).
::testing::AssertionResult ChooseMode(xwinshot::Screen& screen, Desk& desk, unsigned long window,
                                      const xwinshot::Image& picture, int item)
{
    int choiceX = 0, choiceY = 0;
    if (!FindModeChoice(picture, choiceX, choiceY))
        return ::testing::AssertionFailure() << "no mode choice in the picture";
    return ChooseFromMenu(screen, desk, window, picture, choiceX, choiceY, item, 4);
}

TEST(EndToEnd, ACloseDuringAContinuousRunIsRefusedAndAfterTheStopTheProgramEndsWithZero)
{
    TempDir home("vistrel-close-run");
    xwinshot::Screen screen;
    Desk desk;
    ASSERT_TRUE(screen.Ok() && desk.Ok()) << "no X display (run under xvfb-run)";
    std::unique_ptr<Child> started;
    xwinshot::Image picture;
    const unsigned long window = StartOnMx7(started, home, screen, &picture);
    Child& program = *started;
    ASSERT_NE(window, 0u) << "no window of the program showed\n" << program.Wait(std::chrono::seconds(1)).output;
    auto windows = [&] { return screen.WindowsOf(program.Pid()).size(); };
    auto output = [&] { return apptest::ReadFile(home / "output.txt"); };

    // Continuous, the second of the mode choice's four items.
    ASSERT_TRUE(ChooseMode(screen, desk, window, picture, 1));
    // Ctrl+M: the run's information window shows, and then its results
    // (the current values, which showed none, change).
    xwinshot::Image idle = screen.Capture(window);
    ASSERT_TRUE(screen.PressControlKey(window, 'm'));
    ASSERT_TRUE(ManagedScreen::Poll([&] { return windows() == 2; }, std::chrono::seconds(30))) << "no run\n"
                                                                                               << output();
    const unsigned long info = screen.WindowsOf(program.Pid()).back();
    ASSERT_TRUE(ManagedScreen::Poll([&] { return CurrentValuesDiffer(idle, screen.Capture(window)); },
                                    std::chrono::seconds(30)))
        << "no results shown\n"
        << output();

    // The box a close request brings: a window beside the main window and
    // the run's.
    auto box = [&] {
        for (unsigned long w : screen.WindowsOf(program.Pid()))
            if (w != window && w != info)
                return w;
        return 0ul;
    };
    auto shown = [&](unsigned long w) {
        const std::vector<unsigned long> all = screen.WindowsOf(program.Pid());
        return std::find(all.begin(), all.end(), w) != all.end();
    };

    // The close is refused: a box says so, and after its OK the program and
    // its run go on.
    ASSERT_TRUE(screen.RequestClose(window));
    unsigned long refusal = 0;
    ASSERT_TRUE(ManagedScreen::Poll([&] { return (refusal = box()) != 0; }, std::chrono::seconds(30))) << "no box\n"
                                                                                                       << output();
    ASSERT_TRUE(screen.PressKey(refusal, "Return"));
    ASSERT_TRUE(ManagedScreen::Poll([&] { return !shown(refusal); }, std::chrono::seconds(30))) << "the box stayed";
    EXPECT_TRUE(program.Running()) << "the close was not refused\n" << output();

    // Ctrl+M again stops the run: its window goes. (Were the run still
    // going, the next close would be refused again and the program would
    // not end.)
    const xwinshot::Image running = screen.Capture(window);
    ASSERT_TRUE(screen.PressControlKey(window, 'm'));
    ASSERT_TRUE(ManagedScreen::Poll([&] { return !shown(info); }, std::chrono::seconds(30))) << "the run went on\n"
                                                                                             << output();
    // The results go into the list meanwhile; a close before that is not
    // taken.
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, running, std::chrono::seconds(1),
                                                   std::chrono::seconds(30), nullptr));

    // Now the close asks before the results go; Yes ends the program.
    ASSERT_TRUE(screen.RequestClose(window));
    // The question, once its picture has settled.
    const unsigned long question =
        xwinshot::WaitForSettledWindow(screen, program.Pid(), std::chrono::seconds(30), nullptr, window);
    ASSERT_NE(question, 0u) << "no question\n" << output();
    ASSERT_TRUE(screen.PressKey(question, "Return"));
    const Ending ending = program.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.finished) << "the program did not end after the close\n" << ending.output;
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal << "\n" << ending.output;
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_FALSE(apptest::HasSanitizerReport(ending.output)) << ending.output;
}

// ---- Every window and every run kind under a window manager ---------------

// The buttons of the main window's control row in the picture, left to
// right: the row near the bottom where the left half shows at least six
// lit boxes on the black ground. A box is enabled where its face is
// green, not grey.
struct FoundButton {
    int x, y;
    bool enabled;
};

std::vector<FoundButton> FindControlButtons(const xwinshot::Image& picture)
{
    auto lit = [&](int column, int row) {
        const unsigned char* p = &picture.rgb[(static_cast<size_t>(row) * picture.width + column) * 3];
        return std::max({p[0], p[1], p[2]}) > 40;
    };
    auto boxes = [&](int row) {
        std::vector<std::pair<int, int>> found;  // first and last column
        for (int column = 0; column < picture.width / 2;) {
            if (!lit(column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < picture.width / 2 && lit(column, row))
                ++column;
            if (column - first >= 50)
                found.push_back({first, column - 1});
        }
        return found;
    };
    int top = -1, bottom = -1;
    for (int row = std::max(0, picture.height - 100); row < picture.height; ++row)
        if (boxes(row).size() >= 6) {
            top = top < 0 ? row : top;
            bottom = row;
        }
    if (top < 0)
        return {};
    const int row = (top + bottom) / 2;
    std::vector<FoundButton> found;
    for (const auto& [first, last] : boxes(row)) {
        const unsigned char* p = &picture.rgb[(static_cast<size_t>(row) * picture.width + first + 3) * 3];
        found.push_back({(first + last) / 2, row, p[1] > p[0] + 20});
    }
    return found;
}

// A session under the manager, one per test: the program, its main window
// and the question boxes answered with Return.
class ManagedSession {
public:
    explicit ManagedSession(const char* name) : m_home(name), m_managed(m_home) {}

    ::testing::AssertionResult Start()
    {
        if (::testing::AssertionResult started = m_managed.Start(); !started)
            return started;
        m_screen = std::make_unique<xwinshot::Screen>(m_managed.Name().c_str());
        m_desk = std::make_unique<Desk>(m_managed.Name().c_str());
        if (!m_screen->Ok() || !m_desk->Ok())
            return ::testing::AssertionFailure() << "cannot open " << m_managed.Name();
        m_window = StartUnderManager(m_home, m_managed, *m_screen, m_program);
        if (m_window == 0)
            return ::testing::AssertionFailure() << "no main window";
        if (!xwinshot::WaitForNewSettledPicture(*m_screen, m_window, xwinshot::Image(), std::chrono::seconds(2),
                                                std::chrono::seconds(60), &m_picture))
            return ::testing::AssertionFailure() << "the main window did not settle";
        return ::testing::AssertionSuccess();
    }

    xwinshot::Screen& Screen() { return *m_screen; }
    Desk& Desktop() { return *m_desk; }
    unsigned long Window() const { return m_window; }
    const xwinshot::Image& Picture() const { return m_picture; }
    std::string Output() { return apptest::ReadFile(m_home / "output.txt"); }

    // The shown windows of the program other than the main window.
    std::vector<unsigned long> Others()
    {
        std::vector<unsigned long> found;
        for (unsigned long w : m_managed.AllWindowsOf(*m_screen, m_program->Pid()))
            if (w != m_window && m_managed.Shows(w))
                found.push_back(w);
        return found;
    }
    unsigned long Titled(const std::string& title)
    {
        for (unsigned long w : Others())
            if (m_screen->Title(w) == title)
                return w;
        return 0;
    }

    // The window of that title once it shows, the questions before it (a
    // list to clear) answered Yes (Return); 0 at the deadline.
    unsigned long AwaitWindow(const std::string& title)
    {
        unsigned long shown = 0;
        ManagedScreen::Poll(
            [&] {
                if ((shown = Titled(title)) != 0)
                    return true;
                for (unsigned long w : Others())
                    if (m_screen->Title(w) != title)
                        m_screen->PressKey(w, "Return");
                return false;
            },
            std::chrono::seconds(60));
        return shown;
    }

    // The window's settled picture, written to the screens folder: settled
    // is settled, a second quiet picture has the same size.
    ::testing::AssertionResult SettledPicture(unsigned long shown, const std::string& file, xwinshot::Image& first)
    {
        xwinshot::Image second;
        if (!xwinshot::WaitForNewSettledPicture(*m_screen, shown, xwinshot::Image(), std::chrono::seconds(2),
                                                std::chrono::seconds(60), &first))
            return ::testing::AssertionFailure() << "the window's picture did not settle";
        if (!xwinshot::WritePng(std::string(SCREENS_DIR) + "/" + file, first))
            return ::testing::AssertionFailure() << "no " << file;
        if (!xwinshot::WaitForNewSettledPicture(*m_screen, shown, xwinshot::Image(), std::chrono::seconds(1),
                                                std::chrono::seconds(60), &second))
            return ::testing::AssertionFailure() << "the window's second picture did not settle";
        if (second.width != first.width || second.height != first.height)
            return ::testing::AssertionFailure() << "the window grew after it showed: " << first.width << " x "
                                                 << first.height << ", then " << second.width << " x " << second.height;
        return ::testing::AssertionSuccess();
    }

    // The manager's close of the window, the questions it brings answered
    // Yes, until it has gone.
    ::testing::AssertionResult CloseWindow(unsigned long shown, const std::string& title)
    {
        if (!m_screen->RequestClose(shown))
            return ::testing::AssertionFailure() << "no close request";
        const bool gone = ManagedScreen::Poll(
            [&] {
                if (Titled(title) == 0)
                    return true;
                for (unsigned long w : Others())
                    if (w != shown && m_screen->Title(w) != title)
                        m_screen->PressKey(w, "Return");
                return false;
            },
            std::chrono::seconds(60));
        return ::testing::AssertionResult(gone) << "\"" << title << "\" stayed";
    }

    // The close, every question answered Yes (Return), and what the program
    // printed.
    ::testing::AssertionResult Close(Ending& ending)
    {
        if (!m_screen->RequestClose(m_window))
            return ::testing::AssertionFailure() << "no close request";
        const bool ended = ManagedScreen::Poll(
            [&] {
                if (!m_program->Running())
                    return true;
                for (unsigned long w : Others())
                    m_screen->PressKey(w, "Return");
                return false;
            },
            std::chrono::seconds(60));
        ending = m_program->Wait(std::chrono::seconds(30));
        if (!ended || !ending.finished)
            return ::testing::AssertionFailure() << "the program did not end after the close\n" << ending.output;
        return ::testing::AssertionSuccess();
    }

private:
    TempDir m_home;
    ManagedScreen m_managed;
    std::unique_ptr<xwinshot::Screen> m_screen;
    std::unique_ptr<Desk> m_desk;
    std::unique_ptr<Child> m_program;
    unsigned long m_window = 0;
    xwinshot::Image m_picture;
};

struct SubWindowCase {
    const char* name;
    size_t button;  // in the control row, from the left
    const char* titleKey;
};

// The chart's tool tip shown and gone with the pointer; Settings, the
// memory window, gamma and colour volume, each opened with a
// click on its button and closed with the manager's close: each shows at
// the size it opened with, and the session prints nothing.
TEST(EndToEnd, UnderAWindowManagerTheSubWindowsPrintNothing)
{
    if (Installed("Xvfb").empty() || Installed("openbox").empty())
        GTEST_SKIP() << "needs Xvfb and openbox";
    ManagedSession session("vistrel-windows");
    ASSERT_TRUE(session.Start());
    xwinshot::Screen& screen = session.Screen();
    int originX = 0, originY = 0;
    ASSERT_TRUE(session.Desktop().Origin(session.Window(), originX, originY));
    const std::vector<FoundButton> buttons = FindControlButtons(session.Picture());
    ASSERT_GE(buttons.size(), 6u) << "no control row in the picture";

    // The chromaticity chart's tool tip: the pointer over the chart (its
    // most colourful pixels), then off the window (onto the manager's
    // title bar): the tip shows, and goes.
    {
        const xwinshot::Image& picture = session.Picture();
        long sumX = 0, sumY = 0, count = 0;
        for (int row = 0; row < picture.height; ++row)
            for (int column = 0; column < picture.width / 3; ++column) {
                const unsigned char* p = &picture.rgb[(static_cast<size_t>(row) * picture.width + column) * 3];
                if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 150) {
                    sumX += column;
                    sumY += row;
                    ++count;
                }
            }
        ASSERT_GT(count, 100) << "no chart in the picture";
        const std::vector<Desk::PopUp> before = session.Desktop().PopUps();
        auto tips = [&] {
            size_t fresh = 0;
            for (const Desk::PopUp& p : session.Desktop().PopUps())
                if (std::none_of(before.begin(), before.end(),
                                 [&](const Desk::PopUp& b) { return b.window == p.window; }))
                    ++fresh;
            return fresh;
        };
        ASSERT_TRUE(screen.MoveTo(originX + static_cast<int>(sumX / count), originY + static_cast<int>(sumY / count)));
        EXPECT_TRUE(ManagedScreen::Poll([&] { return tips() > 0; }, std::chrono::seconds(20)))
            << "no tip over the chart";
        ASSERT_TRUE(screen.MoveTo(originX + 200, std::max(0, originY - 8)));
        EXPECT_TRUE(ManagedScreen::Poll([&] { return tips() == 0; }, std::chrono::seconds(20)))
            << "the tip stayed after the pointer left the window";
    }
    const SubWindowCase cases[] = {
        {"settings", 1, "SETTINGS_TITLE"},
        {"memory", 2, "READDATA_TITLE"},
        {"gamma", 4, "GAMMA_TITLE"},
        {"colour_volume", 5, "COLORVOLUME_TITLE"},
    };
    std::filesystem::create_directories(SCREENS_DIR);
    for (const SubWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FoundButton& button = buttons[c.button];
        if (!button.enabled)
            continue;  // not reachable on this instrument
        ASSERT_TRUE(screen.Click(originX + button.x, originY + button.y));
        const std::string title = EnglishText(c.titleKey);
        const unsigned long shown = session.AwaitWindow(title);
        ASSERT_NE(shown, 0u) << "no window \"" << title << "\"\n" << session.Output();
        xwinshot::Image first;
        ASSERT_TRUE(session.SettledPicture(shown, std::string("managed_") + c.name + ".png", first));
        ASSERT_TRUE(session.CloseWindow(shown, title));
    }

    Ending ending;
    ASSERT_TRUE(session.Close(ending));
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_EQ(ProgramLines(ending.output), std::vector<std::string>{}) << ending.output;
}

// The lines of the result list in the main window's picture: the light
// lines that run right from the list's first column divider (the leftmost
// vertical light line, as tall as a row at least, right of the current-data
// column in a window 1600 wide). Each row adds one.
int ListLines(const xwinshot::Image& picture)
{
    auto light = [&](int column, int row) {
        const unsigned char* p = &picture.rgb[(static_cast<size_t>(row) * picture.width + column) * 3];
        return std::min({p[0], p[1], p[2]}) > 150;
    };
    const int bottom = picture.height * 3 / 5;
    for (int column = picture.width * 3 / 10; column + 22 < picture.width / 2; ++column) {
        int run = 0, longest = 0;
        for (int row = 0; row < bottom; ++row) {
            run = light(column, row) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest < 20)
            continue;
        int lines = 0;
        bool before = false;
        for (int row = 0; row < bottom; ++row) {
            bool across = true;
            for (int x = column + 2; across && x <= column + 22; ++x)
                across = light(x, row);
            lines += across && !before ? 1 : 0;
            before = across;
        }
        return lines;
    }
    return 0;
}

// The list-and-trend view's tab in the main window's picture: the leftmost
// green box of the right pane's first rows (the tab rows of the colour tab
// and then of its views), below the instrument's tabs.
bool FindListTrendTab(const xwinshot::Image& picture, int& x, int& y)
{
    auto green = [&](int column, int row) {
        const unsigned char* p = &picture.rgb[(static_cast<size_t>(row) * picture.width + column) * 3];
        return p[1] > p[0] + 30 && p[1] > p[2] + 10;
    };
    for (int row = 90; row < picture.height / 5; ++row)
        for (int column = picture.width * 3 / 10; column < picture.width / 2; ++column) {
            int end = column;
            while (end < picture.width && green(end, row))
                ++end;
            if (end - column >= 60) {
                x = (column + end) / 2;
                y = row + 8;
                return true;
            }
            column = end;
        }
    return false;
}

// A single, a continuous and an interval run, each chosen with the mode
// choice and started (and the continuous one stopped) with Ctrl+M under the
// window manager, the question before a run over the list answered Yes:
// the single and the continuous run add rows to the result list, the
// interval run holds the control row and gives it back with rows in the
// list, and the session prints nothing.
TEST(EndToEnd, UnderAWindowManagerEveryRunKindPrintsNothing)
{
    if (Installed("Xvfb").empty() || Installed("openbox").empty())
        GTEST_SKIP() << "needs Xvfb and openbox";
    ManagedSession session("vistrel-runs");
    ASSERT_TRUE(session.Start());
    xwinshot::Screen& screen = session.Screen();
    const unsigned long window = session.Window();
    std::filesystem::create_directories(SCREENS_DIR);
    // The window off the screen's bottom edge, so that the mode choice's
    // menu opens whole below it rather than cut and scrolled.
    // The manager applies the request after the call has returned.
    ASSERT_TRUE(session.Desktop().Unmaximize(window));
    ManagedScreen::Poll(
        [&] {
            screen.MoveResize(window, 0, 0, 1600, 880);
            return screen.Capture(window).height == 880;
        },
        std::chrono::seconds(5));
    ASSERT_TRUE(ManagedScreen::Poll([&] { return screen.Capture(window).height == 880; }, std::chrono::seconds(30)))
        << "the window did not take its new size";
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, xwinshot::Image(), std::chrono::seconds(1),
                                                   std::chrono::seconds(30), nullptr));
    auto lines = [&] { return ListLines(screen.Capture(window)); };
    // The list grows past what it showed; a busy machine may take long.
    auto grown = [&](int before, int by) {
        int now = 0;
        const bool done = ManagedScreen::Poll([&] { return (now = lines()) >= before + by; }, std::chrono::seconds(40));
        if (!done)
            xwinshot::WritePng(std::string(SCREENS_DIR) + "/managed_runs_failed.png", screen.Capture(window));
        return ::testing::AssertionResult(done) << now << " list lines, not " << before + by;
    };
    const int empty = lines();

    // Single: one row.
    ASSERT_TRUE(ChooseMode(screen, session.Desktop(), window, screen.Capture(window), 0));
    ASSERT_TRUE(screen.PressControlKey(window, 'm'));
    ASSERT_TRUE(grown(empty, 1)) << "the single run";

    // The first other window shown, once one shows.
    auto shown = [&](unsigned long& w) {
        return ManagedScreen::Poll(
            [&] {
                const std::vector<unsigned long> others = session.Others();
                w = others.empty() ? 0 : others.front();
                return w != 0;
            },
            std::chrono::seconds(40));
    };
    // A run over a list with rows asks first: Yes.
    auto startOverTheList = [&] {
        unsigned long question = 0;
        if (!screen.PressControlKey(window, 'm') || !shown(question))
            return ::testing::AssertionFailure() << "no question before the run\n" << session.Output();
        if (!screen.PressKey(question, "Return"))
            return ::testing::AssertionFailure() << "no Return into the question";
        const bool gone = ManagedScreen::Poll(
            [&] {
                const std::vector<unsigned long> others = session.Others();
                return std::find(others.begin(), others.end(), question) == others.end();
            },
            std::chrono::seconds(40));
        return ::testing::AssertionResult(gone) << "the question stayed";
    };

    // The control row: a run holds it, and its end gives it back.
    auto controlsEnabled = [&] {
        const std::vector<FoundButton> buttons = FindControlButtons(screen.Capture(window));
        return !buttons.empty() && buttons.front().enabled;
    };

    // Continuous: its window shows and stays a second at least, Ctrl+M
    // stops it, and its results fill the cleared list after the stop.
    ASSERT_TRUE(ChooseMode(screen, session.Desktop(), window, screen.Capture(window), 1));
    ASSERT_TRUE(startOverTheList());
    unsigned long info = 0;
    ASSERT_TRUE(shown(info)) << "no run window\n" << session.Output();
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, info, xwinshot::Image(), std::chrono::seconds(1),
                                                   std::chrono::seconds(30), nullptr));
    ASSERT_TRUE(screen.PressControlKey(window, 'm'));
    ASSERT_TRUE(ManagedScreen::Poll([&] { return session.Others().empty(); }, std::chrono::seconds(40)))
        << "the continuous run went on\n"
        << session.Output();
    // The run's end gives the control row back; a click before that is
    // refused, as the run's own controls are.
    ASSERT_TRUE(ManagedScreen::Poll(controlsEnabled, std::chrono::seconds(40))) << "the continuous run did not end\n"
                                                                                << session.Output();
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, xwinshot::Image(), std::chrono::seconds(1),
                                                   std::chrono::seconds(30), nullptr));
    // The run has shown its trend alone: the list comes back with its tab.
    int tabX = 0, tabY = 0, originX = 0, originY = 0;
    ASSERT_TRUE(FindListTrendTab(screen.Capture(window), tabX, tabY)) << "no list-and-trend tab";
    ASSERT_TRUE(session.Desktop().Origin(window, originX, originY));
    ASSERT_TRUE(screen.Click(originX + tabX, originY + tabY));
    ASSERT_TRUE(grown(empty, 1)) << "the continuous run";

    // Interval: ten measurements, the run ending by itself.
    ASSERT_TRUE(ChooseMode(screen, session.Desktop(), window, screen.Capture(window), 2));
    ASSERT_TRUE(startOverTheList());
    // The run holds the control row.
    ASSERT_TRUE(ManagedScreen::Poll([&] { return !controlsEnabled(); }, std::chrono::seconds(40)))
        << "no interval run\n"
        << session.Output();
    ASSERT_TRUE(
        ManagedScreen::Poll([&] { return session.Others().empty() && controlsEnabled(); }, std::chrono::seconds(40)))
        << "the interval run did not end\n"
        << session.Output();
    ASSERT_TRUE(grown(empty, 2)) << "the interval run";
    EXPECT_TRUE(xwinshot::WritePng(std::string(SCREENS_DIR) + "/managed_runs.png", screen.Capture(window)));

    Ending ending;
    ASSERT_TRUE(session.Close(ending));
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_EQ(ProgramLines(ending.output), std::vector<std::string>{}) << ending.output;
}

// The boxes of a colour in a band of the picture, top to bottom: rows
// whose first run of that colour inside the band is at least minRun long,
// taken together while they follow one another.
struct Box {
    int left, top, right, bottom;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

template <class Colour>
std::vector<Box> FindBoxes(const xwinshot::Image& picture, Colour colour, int left, int right, int minRun)
{
    auto at = [&](int column, int row) {
        return &picture.rgb[(static_cast<size_t>(row) * picture.width + column) * 3];
    };
    std::vector<Box> boxes;
    bool open = false;
    for (int row = 0; row < picture.height; ++row) {
        int first = -1, last = -1;
        for (int column = left; column < right && first < 0; ++column) {
            if (!colour(at(column, row)))
                continue;
            int end = column;
            while (end + 1 < right && colour(at(end + 1, row)))
                ++end;
            if (end - column + 1 >= minRun) {
                first = column;
                last = end;
            }
            column = end;
        }
        if (first < 0) {
            open = false;
            continue;
        }
        if (!open)
            boxes.push_back({first, row, last, row});
        Box& box = boxes.back();
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last);
        box.bottom = row;
        open = true;
    }
    return boxes;
}

bool Green(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 10; }
bool Light(const unsigned char* p) { return std::min({p[0], p[1], p[2]}) >= 200; }

// Whether a part of two pictures of one size differs.
bool PartDiffers(const xwinshot::Image& a, const xwinshot::Image& b, const Box& part)
{
    if (a.width != b.width || a.height != b.height)
        return true;
    for (int row = part.top; row <= part.bottom; ++row)
        for (int column = part.left; column <= part.right; ++column) {
            const size_t at = (static_cast<size_t>(row) * a.width + column) * 3;
            if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2])
                return true;
        }
    return false;
}

// The large display and the colour-volume window's 2-D view, each opened
// as a person opens them (the colour tab's expand button after a
// measurement typed with Ctrl+M; the control row's colour-volume button,
// its smallest pattern picked from its menu and its Start button) and
// shown with results, then closed with the manager's close: each shows at
// the size it opened with, and the session prints nothing.
TEST(EndToEnd, UnderAWindowManagerTheLargeDisplayAndThe2DViewPrintNothing)
{
    if (Installed("Xvfb").empty() || Installed("openbox").empty())
        GTEST_SKIP() << "needs Xvfb and openbox";
    ManagedSession session("vistrel-views");
    ASSERT_TRUE(session.Start());
    xwinshot::Screen& screen = session.Screen();
    const unsigned long window = session.Window();
    std::filesystem::create_directories(SCREENS_DIR);
    int originX = 0, originY = 0;
    ASSERT_TRUE(session.Desktop().Origin(window, originX, originY));

    // A measurement: the current values show.
    ASSERT_TRUE(screen.PressControlKey(window, 'm'));
    xwinshot::Image measured;
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, window, session.Picture(), std::chrono::seconds(2),
                                                   std::chrono::seconds(60), &measured))
        << "no result showed";

    // The expand button: the green square of its 26 pixels beside the
    // current values at the left.
    Box expand{};
    bool found = false;
    for (const Box& b : FindBoxes(measured, Green, 0, measured.width * 3 / 10, 20))
        if (!found && b.Width() >= 22 && b.Width() <= 30 && b.Height() >= 22 && b.Height() <= 30) {
            expand = b;
            found = true;
        }
    ASSERT_TRUE(found) << "no expand button in the picture";
    ASSERT_TRUE(screen.Click(originX + expand.CentreX(), originY + expand.CentreY()));
    const std::string largeTitle = EnglishText("COLOR_DATA_TITLE");
    const unsigned long large = session.AwaitWindow(largeTitle);
    ASSERT_NE(large, 0u) << "no window \"" << largeTitle << "\"\n" << session.Output();
    xwinshot::Image picture;
    ASSERT_TRUE(session.SettledPicture(large, "managed_large_display.png", picture));
    EXPECT_FALSE(picture.Uniform()) << "the large display shows nothing";
    // Its Close button at the bottom right, whole above the window's edge
    // (a title bar once took its height from the window and cut it).
    const std::vector<Box> closeButton = FindBoxes(picture, Green, picture.width / 2, picture.width, 20);
    ASSERT_FALSE(closeButton.empty()) << "no Close button in the large display";
    EXPECT_GE(closeButton.back().Height(), 30) << "the Close button is cut";
    EXPECT_LT(closeButton.back().bottom + 4, picture.height) << "the Close button runs to the window's edge";
    ASSERT_TRUE(session.CloseWindow(large, largeTitle));

    // The colour-volume window from its button in the control row.
    const std::vector<FoundButton> buttons = FindControlButtons(screen.Capture(window));
    ASSERT_GE(buttons.size(), 6u) << "no control row in the picture";
    ASSERT_TRUE(buttons[5].enabled) << "the colour-volume button is disabled";
    ASSERT_TRUE(screen.Click(originX + buttons[5].x, originY + buttons[5].y));
    const std::string volumeTitle = EnglishText("COLORVOLUME_TITLE");
    const unsigned long volume = session.AwaitWindow(volumeTitle);
    ASSERT_NE(volume, 0u) << "no window \"" << volumeTitle << "\"\n" << session.Output();
    xwinshot::Image before;
    ASSERT_TRUE(xwinshot::WaitForNewSettledPicture(screen, volume, xwinshot::Image(), std::chrono::seconds(2),
                                                   std::chrono::seconds(60), &before));

    // In its settings column: the colour window's Show button and the Start
    // button (green), and between them the pattern choice (light), whose
    // last entry of 25 is the smallest pattern, 8 colours.
    const std::vector<Box> green = FindBoxes(before, Green, 0, before.width / 4, 20);
    ASSERT_GE(green.size(), 2u) << "no Show and Start buttons in the settings column";
    const Box& show = green[0];
    const Box& start = green[1];
    Box pattern{};
    found = false;
    for (const Box& b : FindBoxes(before, Light, 0, before.width / 4, 60))
        if (!found && b.top > show.bottom && b.bottom < start.top) {
            pattern = b;
            found = true;
        }
    ASSERT_TRUE(found) << "no pattern choice between the Show and Start buttons";
    ASSERT_TRUE(
        ChooseFromMenu(screen, session.Desktop(), volume, before, pattern.CentreX(), pattern.CentreY(), 24, 25));
    int volumeX = 0, volumeY = 0;
    ASSERT_TRUE(session.Desktop().Origin(volume, volumeX, volumeY));
    const xwinshot::Image chosen = screen.Capture(volume);
    ASSERT_TRUE(screen.Click(volumeX + start.CentreX(), volumeY + start.CentreY()));
    // The 2-D view at the right draws the measured points at the run's end.
    const Box view{before.width * 7 / 10, 0, before.width - 1, before.height * 4 / 5};
    ASSERT_TRUE(ManagedScreen::Poll([&] { return PartDiffers(chosen, screen.Capture(volume), view); },
                                    std::chrono::seconds(40)))
        << "the 2-D view showed no results\n"
        << session.Output();
    EXPECT_TRUE(session.SettledPicture(volume, "managed_2d_view.png", picture));
    ASSERT_TRUE(session.CloseWindow(volume, volumeTitle));

    Ending ending;
    ASSERT_TRUE(session.Close(ending));
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_EQ(ProgramLines(ending.output), std::vector<std::string>{}) << ending.output;
}

struct DeleteCase {
    const char* name;
    bool otherProgram;  // the maker folder also holds another program's folder
    std::vector<std::string> left;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class DeleteOption : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteOption, DeletesOnlyTheProgramsFolderWithoutAWindow)
{
    const DeleteCase& c = GetParam();
    TempDir home("vistrel-delete");
    const std::string data = home / "data";
    const std::string program = data + "/ZAVRIK/Vistrel";
    ASSERT_TRUE(apptest::WriteFile(program + "/vistrel.xml", "<settings/>\n"));
    ASSERT_TRUE(apptest::WriteFile(program + "/pc_app_pid_1.txt", "REMOTE_MODE_ON"));
    ASSERT_TRUE(apptest::WriteFile(program + "/exports/list.csv", "No.\n"));
    ASSERT_TRUE(apptest::WriteFile(data + "/outside/keep.txt", "kept"));
    // A link inside the folder is removed, never followed.
    std::filesystem::create_directory_symlink(data + "/outside", program + "/linked");
    if (c.otherProgram) {
        ASSERT_TRUE(apptest::WriteFile(data + "/ZAVRIK/OtherTool/data.txt", "theirs"));
    }

    xwinshot::Screen screen;
    ASSERT_TRUE(screen.Ok()) << "no X display (run under xvfb-run)";
    Child vistrel({VISTREL_PROGRAM, "/d"}, ProgramEnvironment(home), home / "output.txt");
    ASSERT_TRUE(vistrel.Started());
    const pid_t pid = vistrel.Pid();
    const Ending ending = vistrel.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.finished) << ending.output;
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal << "\n" << ending.output;
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_FALSE(apptest::HasSanitizerReport(ending.output)) << ending.output;
    EXPECT_TRUE(screen.MappedWindowsOf(pid).empty()) << "a window was shown";
    EXPECT_EQ(apptest::ListTree(data), c.left);
    EXPECT_EQ(apptest::ReadFile(data + "/outside/keep.txt"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Folders, DeleteOption,
                         ::testing::Values(DeleteCase{"BesideAnotherProgram",
                                                      true,
                                                      {"ZAVRIK", "ZAVRIK/OtherTool", "ZAVRIK/OtherTool/data.txt",
                                                       "outside", "outside/keep.txt"}},
                                           DeleteCase{"Alone", false, {"outside", "outside/keep.txt"}}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

}  // namespace
