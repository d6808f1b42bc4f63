/*
 * Runs one wxWidgets application for the whole test program and lets tests drive its events by
 * hand. A global environment starts the toolkit and makes an event loop active; the waiting
 * functions fetch that loop and dispatch from it, so they work only between the environment's
 * set-up and tear-down. Frames, repaints and memory drawings build on those waits, and the screen
 * can be read back through X11 and saved as a PNG.
 */
#include "GuiSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// One-time allocations of the font and message-bus libraries that GTK
// starts (never the project's own code).
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by its exact C name, hence the C linkage and the
    // default visibility. Each line of the string drops leaks whose call stack passes through that
    // library.
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace gridtest {

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

// A toolkit assertion fails the running test instead of opening a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // GTK's accessibility bridge would reach for a session bus the test
        // server does not have.
        ::setenv("NO_AT_BRIDGE", "1", 1);
        // Set before wxEntryStart, which uses an existing application object instead of creating
        // one.
        wxApp::SetInstance(new TestApp);
        wxSetAssertHandler(&FailOnAssert);
        static char name[] = "widgets_grid_test";
        // Static, so the arguments outlive this call, and ended by a null pointer as C programs
        // expect of argv.
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        // A fatal failure in a global environment's set-up makes googletest skip the tests, so
        // none runs without a display.
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no X display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // The tests run events through a loop of their own, as the program's
        // main loop would.
        m_loop = new wxEventLoop;
        wxEventLoopBase::SetActive(m_loop);
    }
    void TearDown() override
    {
        // Deactivated before it is deleted, so that GetActive cannot hand out a dangling loop.
        wxEventLoopBase::SetActive(nullptr);
        delete m_loop;
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    wxEventLoop* m_loop = nullptr;
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

wxEventLoopBase* Loop() { return wxEventLoopBase::GetActive(); }

}  // namespace

void Pump()
{
    // Dispatches what is already waiting and does not block for more. Events posted inside the
    // program come next, then a single idle pass, whose request for further idle time is ignored.
    wxEventLoopBase* loop = Loop();
    while (loop->Pending())
        loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // zero deadline. The deadline is looked at between dispatches; a slow handler can overrun it.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // With nothing pending the loop sleeps for at most 10 ms, so a condition that changes
        // without an event is still noticed soon.
        wxEventLoopBase* loop = Loop();
        if (loop->Pending())
            loop->Dispatch();
        else
            loop->DispatchTimeout(10);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return true;
}

wxFrame* NewShownFrame(const wxSize& clientSize)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxDefaultSize);
    frame->SetClientSize(clientSize);
    frame->Show();
    WaitUntil([frame]() { return frame->IsShownOnScreen(); });
    Pump();
    return frame;
}

wxImage Render(const wxSize& size, const wxColour& background, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(size, 24);
    {
        // The DC must release the bitmap before it is converted below.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

void RepaintAndWait(const std::vector<wxWindow*>& windows)
{
    // The flags are shared with handlers that remain bound after the return, so they cannot live
    // on this stack.
    auto painted = std::make_shared<std::vector<bool>>(windows.size(), false);
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i]->Bind(wxEVT_PAINT, [painted, i](wxPaintEvent& e) {
            (*painted)[i] = true;
            // Passes the event on to the window's own paint handler.
            e.Skip();
        });
        windows[i]->Refresh();
    }
    const bool done = WaitUntil([painted]() {
        for (bool p : *painted)
            if (!p)
                return false;
        return true;
    });
    EXPECT_TRUE(done) << "a window did not repaint";
    Pump();
}

// Read from the X server over the toolkit's own connection, after everything
// the toolkit has sent is done, so that the picture is what the screen shows.
wxImage GrabWindow(wxWindow* window)
{
    const wxRect area = window->GetScreenRect();
    Display* display = wxGetX11Display();
    // Already has the window's size, so the early returns below still give an image whose pixels
    // can be addressed.
    wxImage image(area.GetSize());
    if (display == nullptr) {
        ADD_FAILURE() << "no X display";
        return image;
    }
    // Waits until the server has carried out the requests sent so far; False keeps the queued
    // events for the toolkit.
    XSync(display, False);
    // Reads the root window at screen coordinates, so anything that covers the window is in the
    // picture too. The area must lie wholly on the screen, or the X server answers with an error.
    XImage* shot =
        XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (shot == nullptr) {
        ADD_FAILURE() << "the screen could not be read";
        return image;
    }
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            // The fixed shifts need a visual with eight bits each for red, green and blue, red
            // highest: pixel 0x123456 gives 0x12, 0x34 and 0x56.
            image.SetRGB(x, y, (pixel & shot->red_mask) >> 16, (pixel & shot->green_mask) >> 8,
                         pixel & shot->blue_mask);
        }
    XDestroyImage(shot);
    return image;
}

std::string SaveScreenshot(const wxImage& image, const std::string& name)
{
    // Removes ".." parts by text alone, so the directories they cancel need not exist.
    const std::filesystem::path folder = std::filesystem::path(GRID_TEST_SCREENS_DIR).lexically_normal();
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    // Needs the PNG handler that TestApp::OnInit registers. A picture saved earlier under the same
    // name is replaced.
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

}  // namespace gridtest
