/*
 * Finds the windows of a process and its descendants on an X display, reads their pixels and sends
 * them input. The Screen methods share one Xlib connection; a window is tied to a process by its
 * _NET_WM_PID property and a walk up the parents in /proc. The two free functions at the end poll
 * Screen::Capture and compare pictures until the drawing has come to rest. WatchMaps has to run
 * before MappedWindowsOf, which returns an empty list until then.
 */
#include "xwinshot/xwinshot.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace xwinshot {

namespace {

// The parent process of pid from /proc/<pid>/stat, or -1.
long ParentOf(long pid)
{
    // If the process is gone the stream fails to open, the text stays empty and the bracket search
    // below ends in -1.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in brackets may hold blanks and brackets itself.
    const size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return -1;
    // For "42 (a) b) S 7 ..." the last bracket is the one after b, so the state reads as S and the
    // parent as 7.
    std::istringstream rest(stat.substr(end + 1));
    std::string state;
    long parent = -1;
    rest >> state >> parent;
    return rest ? parent : -1;
}

// Ignores errors such as a window that went away between two requests.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Compares each pixel with the first one. An empty or one-pixel picture never enters the loop and
// counts as uniform.
bool Image::Uniform() const
{
    for (size_t i = 3; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2])
            return false;
    }
    return true;
}

// A process counts as its own descendant. The walk ends at a parent of 0 or the -1 of a failed
// read, and after 64 steps at the latest, so an ancestor further up than that is not found.
bool DescendsFrom(long pid, long ancestor)
{
    for (int depth = 0; pid > 0 && depth < 64; ++depth) {
        if (pid == ancestor)
            return true;
        pid = ParentOf(pid);
    }
    return false;
}

Screen::Screen(const char* displayName)
{
    m_display = XOpenDisplay(displayName);
    // The handler applies to the whole process. Xlib's default one ends the program on a protocol
    // error; with this one a request on a vanished window just returns failure, which the methods
    // below test for.
    if (m_display != nullptr)
        XSetErrorHandler(IgnoreErrors);
}

Screen::~Screen()
{
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

// Returns -1 when the window carries no usable _NET_WM_PID; callers treat only values above 0 as a
// process.
long Screen::Pid(unsigned long window)
{
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands out format 32 properties as an array of longs, even where a long has 64 bits, so
    // the value is read through unsigned long and not as a 32-bit integer.
    if (XGetWindowProperty(m_display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

std::string Screen::Title(unsigned long window)
{
    const Atom nameAtom = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so up to 4096 bytes of title are read.
    if (XGetWindowProperty(m_display, window, nameAtom, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && format == 8)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data != nullptr)
        XFree(data);
    // Programs that set no _NET_WM_NAME may still have the older WM_NAME, which XFetchName reads.
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(m_display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Looks at the direct children of the root window and returns the viewable ones that belong to
// ancestor or its descendants, largest area first. WaitForSettledWindow relies on that order when
// it takes the front entry.
std::vector<unsigned long> Screen::WindowsOf(long ancestor)
{
    std::vector<std::pair<long, unsigned long>> found;  // area, window
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return {};
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const long pid = Pid(children[i]);
        if (pid > 0 && DescendsFrom(pid, ancestor))
            found.push_back({static_cast<long>(attributes.width) * attributes.height, children[i]});
    }
    if (children != nullptr)
        XFree(children);
    // Stable, so windows of equal area keep the stacking order in which XQueryTree lists them,
    // bottom first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<unsigned long> windows;
    for (const auto& entry : found)
        windows.push_back(entry.second);
    return windows;
}

// Searches two levels, the root's children and their children, for viewable windows whose title
// equals one of the given titles exactly.
std::vector<unsigned long> Screen::WindowsTitled(const std::vector<std::string>& titles)
{
    std::vector<unsigned long> found;
    const auto viewable = [this](Window w) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, w, &attributes) && attributes.map_state == IsViewable;
    };
    const auto titled = [&](Window w) { return std::find(titles.begin(), titles.end(), Title(w)) != titles.end(); };
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        if (!viewable(children[i]))
            continue;
        if (titled(children[i])) {
            // A match at the top level ends the search of that branch, so its inner windows are
            // not listed as well.
            found.push_back(children[i]);
            continue;
        }
        // A reparenting window manager's frame holds the program's window.
        Window* inner = nullptr;
        unsigned int innerCount = 0;
        if (XQueryTree(m_display, children[i], &root, &parent, &inner, &innerCount)) {
            for (unsigned int j = 0; j < innerCount; ++j)
                if (viewable(inner[j]) && titled(inner[j]))
                    found.push_back(inner[j]);
        }
        if (inner != nullptr)
            XFree(inner);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Reads a single pixel, which is cheaper than Capture, and does not raise the window first. On
// false, rgb is left unchanged.
bool Screen::CentrePixel(unsigned long window, unsigned char rgb[3])
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width <= 0 || attributes.height <= 0)
        return false;
    XImage* shot = XGetImage(m_display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (shot == nullptr)
        return false;
    const unsigned long pixel = XGetPixel(shot, 0, 0);
    // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x336699 gives 0x33, 0x66 and 0x99.
    rgb[0] = static_cast<unsigned char>((pixel & shot->red_mask) >> 16);
    rgb[1] = static_cast<unsigned char>((pixel & shot->green_mask) >> 8);
    rgb[2] = static_cast<unsigned char>(pixel & shot->blue_mask);
    XDestroyImage(shot);
    return true;
}

// Returns an empty Image when the window is gone, not viewable or wholly off the screen, or when
// the read fails.
Image Screen::Capture(unsigned long window)
{
    Image image;
    // Parts covered by other windows have no dependable contents, so the window is raised, and
    // XSync waits until the server has handled that before the pixels are read.
    XRaiseWindow(m_display, window);
    XSync(m_display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return image;
    // Only the part on the screen can be read.
    int x = 0, y = 0;
    Window child = 0;
    // Gives the window's top left corner in root coordinates, which may be negative.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    const int screenWidth = DisplayWidth(m_display, DefaultScreen(m_display));
    const int screenHeight = DisplayHeight(m_display, DefaultScreen(m_display));
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(screenWidth, x + attributes.width);
    const int bottom = std::min(screenHeight, y + attributes.height);
    if (right <= left || bottom <= top)
        return image;
    // The rectangle is in window coordinates and must lie on the screen, or the server refuses the
    // request. With x = -30 and a width of 200 on a 1920 wide screen, left is 0 and right is 170,
    // so 170 columns are read from column 30.
    XImage* shot = XGetImage(m_display, window, left - x, top - y, static_cast<unsigned>(right - left),
                             static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return image;
    image.width = right - left;
    image.height = bottom - top;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    // Rows are packed without padding, which gives exactly the width * height * 3 bytes that
    // WritePng checks for.
    size_t at = 0;
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            const unsigned long pixel = XGetPixel(shot, column, row);
            image.rgb[at++] = static_cast<unsigned char>((pixel & shot->red_mask) >> 16);
            image.rgb[at++] = static_cast<unsigned char>((pixel & shot->green_mask) >> 8);
            image.rgb[at++] = static_cast<unsigned char>(pixel & shot->blue_mask);
        }
    }
    XDestroyImage(shot);
    return image;
}

// Asks the program to close the window, as a window manager's close button does. True means the
// message was sent, not that the window closed; the program may ask the user first or ignore it.
bool Screen::RequestClose(unsigned long window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    const bool sent = XSendEvent(m_display, window, False, NoEventMask, &event) != 0;
    XSync(m_display, False);
    return sent;
}

bool Screen::MoveResize(unsigned long window, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    XMoveResizeWindow(m_display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(m_display, False);
    XWindowAttributes attributes;
    // A window manager may adjust or refuse the request, so the size is read back. The position is
    // not compared.
    return XGetWindowAttributes(m_display, window, &attributes) != 0 && attributes.width == width &&
           attributes.height == height;
}

// A letter or digit is its own keysym name, so 's' works as "s". Punctuation has names such as
// "comma", so ',' is not found and gives false.
bool Screen::PressControlKey(unsigned long window, char key)
{
    return TypeInto(window, true, std::string(1, key).c_str());
}

bool Screen::PressKey(unsigned long window, const char* keysym) { return TypeInto(window, false, keysym); }

// Sends one key stroke through XTEST, which acts like the real keyboard and reaches whatever has
// the focus. Hence the order: pointer and focus first, a pause, then the keys. No Shift is
// pressed, so "A" and "a" strike the same key on a usual layout.
bool Screen::TypeInto(unsigned long window, bool withControl, const char* keysym)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), attributes.width / 2, attributes.height / 2,
                          &x, &y, &child);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
    // The toolkit takes the focus in before the keys arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
    const KeySym sym = XStringToKeysym(keysym);
    const KeyCode key = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
    // An unknown name or a key missing from the layout ends here, before anything is pressed; the
    // pointer and focus have already moved.
    if (key == 0 || (withControl && control == 0))
        return false;
    if (withControl)
        XTestFakeKeyEvent(m_display, control, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    // Control is released after the key, so the stroke counts as a combination and the modifier
    // does not stay down for the whole display.
    if (withControl)
        XTestFakeKeyEvent(m_display, control, False, CurrentTime);
    XSync(m_display, False);
    return true;
}

// Moves the pointer and polls until the server reports it at exactly x, y. Returns false after
// about two seconds, for instance when something else keeps moving the pointer.
bool Screen::MoveTo(int x, int y)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (m_display == nullptr || !XTestQueryExtension(m_display, &event, &error, &major, &minor))
        return false;
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        Window root = 0, child = 0;
        int rootX = -1, rootY = -1, winX = 0, winY = 0;
        unsigned int mask = 0;
        if (XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &winX, &winY,
                          &mask) &&
            rootX == x && rootY == y)
            return true;
        // Tested after the read, so the position is checked at least once even if the thread was
        // held up.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Waits for the pointer to arrive first, since the button event carries no position and takes
// effect wherever the pointer is.
bool Screen::Click(int x, int y)
{
    if (!MoveTo(x, y))
        return false;
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    return true;
}

void Screen::WatchMaps()
{
    // On the root window this mask reports the mapping of its direct children. Windows already
    // mapped produce no event, so call this before starting whatever opens the windows of
    // interest.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
    m_watching = true;
    m_mapped.clear();
}

// XNextEvent blocks on an empty queue, so XPending is asked before each call. The process id is
// looked up once here and stored, so an entry remains after its window has closed.
void Screen::DrainMapEvents()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == MapNotify)
            m_mapped.push_back({event.xmap.window, Pid(event.xmap.window)});
    }
}

// Lists windows in the order they were mapped since WatchMaps. They may be closed by now, and one
// that was mapped twice appears twice.
std::vector<unsigned long> Screen::MappedWindowsOf(long ancestor)
{
    std::vector<unsigned long> windows;
    if (!m_watching)
        return windows;
    // The round trip brings the events the server has already sent into the queue, so the drain
    // sees them.
    XSync(m_display, False);
    DrainMapEvents();
    for (const auto& entry : m_mapped) {
        if (entry.second > 0 && DescendsFrom(entry.second, ancestor))
            windows.push_back(entry.first);
    }
    return windows;
}

// Polls for the largest window of ancestor apart from other, until two captures in a row are equal
// and not of one colour. Returns 0 at the deadline; picture may be null and is written only on
// success.
unsigned long WaitForSettledWindow(Screen& screen, long ancestor, std::chrono::milliseconds deadline, Image* picture,
                                   unsigned long other)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    unsigned long candidate = 0;
    Image previous;
    while (std::chrono::steady_clock::now() < end) {
        std::vector<unsigned long> windows = screen.WindowsOf(ancestor);
        windows.erase(std::remove(windows.begin(), windows.end(), other), windows.end());
        if (windows.empty()) {
            candidate = 0;
            previous = Image();
        } else {
            if (windows.front() != candidate) {
                candidate = windows.front();
                // A picture of another window must not count as the earlier read of this one.
                previous = Image();
            }
            Image now = screen.Capture(candidate);
            // A window still blank is uniform and is passed over. The first read meets an empty
            // previous, so success takes at least two rounds.
            if (!now.Empty() && !now.Uniform() && now == previous) {
                if (picture != nullptr)
                    *picture = std::move(now);
                return candidate;
            }
            previous = std::move(now);
        }
        // Gives the program time to draw between two reads.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return 0;
}

// Waits until window shows something other than before and then stays the same for at least quiet.
// An empty capture never counts, and picture is written only on success.
bool WaitForNewSettledPicture(Screen& screen, unsigned long window, const Image& before,
                              std::chrono::milliseconds quiet, std::chrono::milliseconds deadline, Image* picture)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    Image last;
    auto stillSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        Image now = screen.Capture(window);
        const auto at = std::chrono::steady_clock::now();
        if (now.Empty() || now == before) {
            // Falling back to the old picture, or losing the window, ends the still period; the
            // next new picture starts it afresh.
            last = Image();
        } else if (now == last) {
            // stillSince is the time of the first of the equal pictures. With quiet at 400 ms and
            // reads at 0, 150, 300 and 450 ms, the one at 450 succeeds.
            if (at - stillSince >= quiet) {
                if (picture != nullptr)
                    *picture = std::move(now);
                return true;
            }
        } else {
            last = std::move(now);
            stillSince = at;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return false;
}

}  // namespace xwinshot
