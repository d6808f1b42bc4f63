// Windows of a process tree on the X server: found by the process id that
// the toolkit sets on each top-level window (_NET_WM_PID), their titles and
// pictures read back from the server, and the close request a window
// manager sends (WM_DELETE_WINDOW). Without a window manager (Xvfb) the
// program's top-level windows are children of the root window.
#pragma once

#include <chrono>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace xwinshot {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3

    bool Empty() const { return width <= 0 || height <= 0; }
    // All pixels one colour (nothing drawn yet).
    bool Uniform() const;
    bool operator==(const Image& other) const
    {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
};

// Whether process pid is ancestor or descends from it (/proc parent links).
bool DescendsFrom(long pid, long ancestor);

// Writes the image as an 8-bit RGB PNG file; false when it cannot.
bool WritePng(const std::string& path, const Image& image);

class Screen {
public:
    // The display of $DISPLAY unless one is named.
    explicit Screen(const char* displayName = nullptr);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool Ok() const { return m_display != nullptr; }

    // The viewable top-level windows whose process descends from ancestor,
    // largest first.
    std::vector<unsigned long> WindowsOf(long ancestor);
    // _NET_WM_PID, or -1.
    long Pid(unsigned long window);
    // _NET_WM_NAME (UTF-8), else WM_NAME.
    std::string Title(unsigned long window);
    // The viewable top-level windows of any process whose title is one of
    // these, lowest in the stacking order first; a window manager's frames
    // are looked into.
    std::vector<unsigned long> WindowsTitled(const std::vector<std::string>& titles);
    // The colour of the pixel at the window's centre as the screen shows
    // it, without raising the window; false when it cannot be read.
    bool CentrePixel(unsigned long window, unsigned char rgb[3]);
    // Brings the window above the others and reads its picture.
    Image Capture(unsigned long window);
    // Moves the window's top-left corner to the screen point and gives it
    // the size, as a window manager would; false when the server did not
    // take the size.
    bool MoveResize(unsigned long window, int x, int y, int width, int height);
    // Asks the window to close as the window manager's close button does.
    bool RequestClose(unsigned long window);
    // Gives the window the keyboard focus, with the pointer over it, and
    // types Ctrl and the key (a lower-case letter) through the XTest
    // extension, as a person's keyboard would; false without XTest.
    bool PressControlKey(unsigned long window, char key);
    // The same for one key without Ctrl, named as X names its keysym
    // ("Return").
    bool PressKey(unsigned long window, const char* keysym);

    // Moves the pointer to the screen point through the XTest extension and
    // waits until the server has it there; false without XTest or when the
    // pointer does not get there.
    bool MoveTo(int x, int y);
    // Moves the pointer to the screen point, waits until the server has it
    // there, and clicks the first button, through the XTest extension on
    // this connection alone: a thread other than the toolkit's may call it.
    // False without XTest or when the pointer does not get there.
    bool Click(int x, int y);

    // From now on, notes every top-level window mapped on the screen.
    void WatchMaps();
    // The windows mapped since WatchMaps whose process descends from
    // ancestor (asked at the time of the map, so a window that has gone
    // since is still counted).
    std::vector<unsigned long> MappedWindowsOf(long ancestor);

private:
    void DrainMapEvents();
    bool TypeInto(unsigned long window, bool withControl, const char* keysym);

    Display* m_display = nullptr;
    bool m_watching = false;
    std::vector<std::pair<unsigned long, long>> m_mapped;  // window, its process
};

// Waits, polling, until a process of the tree shows a window whose picture
// has settled (two reads alike and not of one colour); the window's id, or
// 0 when the deadline passes first. A window given as other is passed over.
unsigned long WaitForSettledWindow(Screen& screen, long ancestor, std::chrono::milliseconds deadline, Image* picture,
                                   unsigned long other = 0);

// Waits, polling, until the window's picture differs from before and then
// stays the same for the quiet time; false when the deadline passes first.
bool WaitForNewSettledPicture(Screen& screen, unsigned long window, const Image& before,
                              std::chrono::milliseconds quiet, std::chrono::milliseconds deadline, Image* picture);

}  // namespace xwinshot
