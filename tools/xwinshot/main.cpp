// xwinshot: waits until a process tree shows a settled top-level window on
// the X server, writes its picture as PNG, prints its title and, when asked,
// closes it as the window manager's close button does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xwinshot/xwinshot.h"

namespace {

// Takes one window through a fixed course: wait for it to settle, resize it, type a key, save its
// picture, print its title, close it and answer its question, with the optional steps left out
// unless asked for. The arguments are all checked before the display is opened. One picture is
// carried along: a step that changes the window keeps the old one to compare with and waits for
// its successor, so the file shows the last state. Each of these waits has the whole time-out to
// itself.
const char kUsage[] =
    "usage: xwinshot --pid PID --out FILE [--size WxH] [--ctrl-key LETTER] [--close [--confirm]]\n"
    "                [--timeout SECONDS]\n"
    "\n"
    "Waits until process PID or one of its descendants shows a top-level\n"
    "window whose picture has settled, writes that picture to FILE (PNG),\n"
    "prints the window's title, and with --close asks the window to close\n"
    "(WM_DELETE_WINDOW). The largest such window is taken. With --size the\n"
    "settled window is first moved to the screen's top-left corner and given\n"
    "that size, and waited for until it has laid itself out again. With --ctrl-key\n"
    "it first types Ctrl+LETTER into the settled window (XTest) and takes the\n"
    "picture once it has changed and then stayed still for 2 s. With --confirm\n"
    "a question the program asks before it closes is answered with Return.\n"
    "Exits 1 when\n"
    "no picture settles before the time-out (default 60 s, for each wait), 2\n"
    "on a usage error.\n";

// Without a problem this is a plain request for help: the text goes to stdout and the exit status
// is 0 instead of 2.
[[noreturn]] void Usage(const char* problem)
{
    if (problem != nullptr)
        std::fprintf(stderr, "xwinshot: %s\n", problem);
    std::fputs(kUsage, problem != nullptr ? stderr : stdout);
    std::exit(problem != nullptr ? 2 : 0);
}

}  // namespace

int main(int argc, char** argv)
{
    long pid = -1;
    std::string out;
    bool close = false;
    bool confirm = false;
    // Zero stands for no key asked for; the letter check below cannot let it through.
    char key = 0;
    long timeout = 60;
    int width = 0, height = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves the loop's own i forward, so the value is not then read as an option. Usage does
        // not return, so a missing value never reaches argv[++i].
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Usage(("missing value after " + arg).c_str());
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help")
            Usage(nullptr);
        else if (arg == "--pid")
            pid = std::strtol(value().c_str(), nullptr, 10);
        else if (arg == "--out")
            out = value();
        else if (arg == "--size") {
            const std::string size = value();
            // Both numbers must be read: "800x600" gives 2, while "800" gives 1 and is refused.
            if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                Usage("--size wants WIDTHxHEIGHT");
        } else if (arg == "--ctrl-key") {
            const std::string letter = value();
            if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z')
                Usage("--ctrl-key wants one lower-case letter");
            key = letter[0];
        } else if (arg == "--close")
            close = true;
        else if (arg == "--confirm")
            confirm = true;
        else if (arg == "--timeout")
            timeout = std::strtol(value().c_str(), nullptr, 10);
        else
            Usage(("unknown option " + arg).c_str());
    }
    // strtol returns 0 for text without digits, so this catches unreadable numbers as well as a
    // missing --pid.
    if (pid <= 0 || out.empty() || timeout <= 0)
        Usage("--pid and --out are needed");
    if (confirm && !close)
        Usage("--confirm goes with --close");

    xwinshot::Screen screen;
    if (!screen.Ok()) {
        std::fprintf(stderr, "xwinshot: no X display\n");
        return 1;
    }
    xwinshot::Image picture;
    const unsigned long window = xwinshot::WaitForSettledWindow(screen, pid, std::chrono::seconds(timeout), &picture);
    if (window == 0) {
        std::fprintf(stderr, "xwinshot: no window of process %ld settled within %ld s\n", pid, timeout);
        return 1;
    }
    // Width and height were checked together, so a width above 0 means that both are set.
    if (width > 0) {
        // A copy, because the wait below overwrites picture while it still needs the old one to
        // tell a change.
        const xwinshot::Image before = picture;
        if (!screen.MoveResize(window, 0, 0, width, height)) {
            std::fprintf(stderr, "xwinshot: the window did not take the size %dx%d\n", width, height);
            return 1;
        }
        if (!xwinshot::WaitForNewSettledPicture(screen, window, before, std::chrono::seconds(2),
                                                std::chrono::seconds(timeout), &picture)) {
            std::fprintf(stderr, "xwinshot: the window did not settle at its new size within %ld s\n", timeout);
            return 1;
        }
    }
    if (key != 0) {
        // After --size this is already the resized picture, so only a change that follows the key
        // counts. A key with no visible effect ends in the time-out and exit status 1.
        const xwinshot::Image before = picture;
        if (!screen.PressControlKey(window, key)) {
            std::fprintf(stderr, "xwinshot: the key could not be typed (no XTest extension?)\n");
            return 1;
        }
        if (!xwinshot::WaitForNewSettledPicture(screen, window, before, std::chrono::seconds(2),
                                                std::chrono::seconds(timeout), &picture)) {
            std::fprintf(stderr, "xwinshot: the window did not change and settle within %ld s after the key\n",
                         timeout);
            return 1;
        }
    }
    if (!xwinshot::WritePng(out, picture)) {
        std::fprintf(stderr, "xwinshot: cannot write %s\n", out.c_str());
        return 1;
    }
    // Picture and title are both taken before the close request, after which the window may be
    // gone.
    std::printf("%s\n", screen.Title(window).c_str());
    if (close && !screen.RequestClose(window)) {
        std::fprintf(stderr, "xwinshot: the close request could not be sent\n");
        return 1;
    }
    if (confirm) {
        // Either the windows go, or a question shows over the main window.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
        while (std::chrono::steady_clock::now() < end) {
            // No window left means that the program closed without asking, which is a success too.
            if (screen.WindowsOf(pid).empty())
                return 0;
            // Short waits of 600 ms let the loop come back to see whether the windows have gone.
            // The main window is passed as the one to skip, or it would itself be taken for the
            // question, being still on the screen and settled.
            const unsigned long question =
                xwinshot::WaitForSettledWindow(screen, pid, std::chrono::milliseconds(600), nullptr, window);
            if (question != 0) {
                if (!screen.PressKey(question, "Return")) {
                    std::fprintf(stderr, "xwinshot: the answer could not be typed (no XTest extension?)\n");
                    return 1;
                }
                // Success means that Return was typed; the closing of the windows is not waited
                // for.
                return 0;
            }
        }
        std::fprintf(stderr, "xwinshot: the window neither closed nor asked within %ld s\n", timeout);
        return 1;
    }
    return 0;
}
