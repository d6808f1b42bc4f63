// The program's reaction to becoming active or inactive: VistrelApp is this
// test program's application (its start-up is not run), the activation
// event goes through its event table, and the window-ordering layer is the
// recording fake, or the Linux layer where the X server's stacking shows
// what it did. Label gui: run under xvfb-run.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/VistrelApp.h"
#include "core/Settings.h"
#include "support/FakeWindowOrdering.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/WaitUntil.h"
#include "widgets/PictureStore.h"
#include "widgets/Seams.h"
#include "widgets/WindowOrdering.h"
#include "widgets/wxCustomFrame.h"

namespace {

using Call = TestSupport::FakeWindowOrdering::Call;

// The application of this test program: the program's own, whose active
// flag a test may set without the event that a change sends.
class TestApp : public VistrelApp {
public:
    void SetActiveFlag(bool active) { m_isActive = active; }
};

TestApp* App() { return static_cast<TestApp*>(wxTheApp); }

class ActivationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("NO_AT_BRIDGE", "1", 1);
        // GTK's file chooser keeps its settings in memory here.
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        wxApp::SetInstance(new TestApp);
        static char name[] = "app_activation_test";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no X display (run under xvfb-run)";
        Chroma::PictureStore::SetFolder(wxString::FromUTF8(TestSupport::TestImageFolder()));
    }
    void TearDown() override
    {
        Chroma::PictureStore::SetFolder(wxString());
        wxEntryCleanup();
    }
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ActivationEnvironment);

// A program frame that notes each title-bar button it is given.
class NotingFrame : public wxCustomFrame {
public:
    NotingFrame(const wxString& title, const wxPoint& at)
        : wxCustomFrame(nullptr, wxID_ANY, title, at, wxSize(260, 160))
    {
    }
    bool EnableCloseButton(bool enable) override
    {
        given.push_back(std::string("close ") + (enable ? "on" : "off"));
        return wxCustomFrame::EnableCloseButton(enable);
    }
    bool EnableMinimizeButton(bool enable) override
    {
        given.push_back(std::string("minimise ") + (enable ? "on" : "off"));
        return wxCustomFrame::EnableMinimizeButton(enable);
    }
    bool EnableMaximizeButton(bool enable) override
    {
        given.push_back(std::string("maximise ") + (enable ? "on" : "off"));
        return wxCustomFrame::EnableMaximizeButton(enable);
    }
    std::vector<std::string> given;
};

// The recording layer, which also reports chosen windows at the level of
// modal panels and notes the hand-over to the application in front.
class Layer : public TestSupport::FakeWindowOrdering {
public:
    bool IsAtModalPanelLevel(wxWindow* window) override { return atPanelLevel.count(window) != 0; }
    void ActivateFrontmostApplication() override { calls.push_back({"activate frontmost", nullptr}); }

    std::set<wxWindow*> atPanelLevel;
};

class ActivationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_layer = new Layer;
        m_previous = Chroma::WindowOrdering::Replace(std::unique_ptr<Chroma::WindowOrdering>(m_layer));
        ASSERT_TRUE(wxTopLevelWindows.IsEmpty()) << "windows of an earlier test are left";
    }
    void TearDown() override
    {
        Chroma::WindowOrdering::Replace(std::move(m_previous));
        for (wxWeakRef<wxWindow>& window : m_windows)
            if (window)
                window->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    template <class Window>
    Window* Keep(Window* window)
    {
        m_windows.emplace_back(window);
        return window;
    }
    NotingFrame* NewFrame(const wxString& title, int x, bool show)
    {
        NotingFrame* frame = Keep(new NotingFrame(title, wxPoint(x, 100)));
        if (show)
            frame->Show();
        return frame;
    }
    // The application becomes active or inactive: the toolkit's event, sent
    // to the application as the toolkit sends it.
    bool Activate(bool active)
    {
        m_layer->calls.clear();
        wxActivateEvent event(wxEVT_ACTIVATE_APP, active);
        event.SetEventObject(wxTheApp);
        wxTheApp->ProcessEvent(event);
        return event.GetSkipped();
    }

    Layer* m_layer = nullptr;
    std::unique_ptr<Chroma::WindowOrdering> m_previous;
    std::vector<wxWeakRef<wxWindow>> m_windows;
};

const std::vector<std::string> kButtonsOn = {"close on", "minimise on", "maximise on"};

TEST_F(ActivationTest, BecomingActiveRaisesTheShownWindowsInListOrderAndReappliesTheirButtons)
{
    NotingFrame* first = NewFrame("first", 20, true);
    NotingFrame* hidden = NewFrame("hidden", 300, false);
    wxFrame* plain = Keep(new wxFrame(nullptr, wxID_ANY, "plain", wxPoint(580, 100), wxSize(260, 160)));
    plain->Show();
    NotingFrame* last = NewFrame("last", 860, true);
    last->EnableMaximizeButton(false);
    for (NotingFrame* frame : {first, hidden, last})
        frame->given.clear();

    EXPECT_TRUE(Activate(true)) << "the event goes on to the toolkit";
    EXPECT_EQ(m_layer->calls,
              (std::vector<Call>{{"raise and focus", first}, {"raise and focus", plain}, {"raise and focus", last}}));
    // The recorded states are applied again, only on shown program frames.
    EXPECT_EQ(first->given, kButtonsOn);
    EXPECT_TRUE(hidden->given.empty());
    EXPECT_EQ(last->given, (std::vector<std::string>{"close on", "minimise on", "maximise off"}));
}

TEST_F(ActivationTest, BecomingInactiveDropsAPanelLevelWindowToNormalAndHandsOver)
{
    NotingFrame* first = NewFrame("first", 20, true);
    NotingFrame* floating = NewFrame("floating", 300, true);
    NotingFrame* hiddenFloating = NewFrame("hidden floating", 580, false);
    m_layer->atPanelLevel = {floating, hiddenFloating};
    for (NotingFrame* frame : {first, floating, hiddenFloating})
        frame->given.clear();

    EXPECT_TRUE(Activate(false));
    EXPECT_EQ(m_layer->calls, (std::vector<Call>{{"raise and focus", first},
                                                 {"normal level", floating},
                                                 {"raise and focus", floating},
                                                 {"normal level", hiddenFloating},
                                                 {"activate frontmost", nullptr}}));
    EXPECT_EQ(first->given, kButtonsOn);
    EXPECT_EQ(floating->given, kButtonsOn);
    EXPECT_TRUE(hiddenFloating->given.empty());

    // Becoming active leaves the levels alone and hands nothing over.
    EXPECT_TRUE(Activate(true));
    EXPECT_EQ(m_layer->calls, (std::vector<Call>{{"raise and focus", first}, {"raise and focus", floating}}));
}

// The file choosers of the last window are raised after the windows, in
// both directions; when the last window has none, those of its parent (a box
// over the window that opened the chooser). The program's chooser is the
// real one, shown through the seam's product path.
TEST_F(ActivationTest, TheLastWindowsFileDialogsAreRaised)
{
    NotingFrame* owner = NewFrame("owner", 20, true);
    wxWindow* chooser = nullptr;
    wxFrame* box = nullptr;
    auto expect = [](bool active, std::vector<Call> windows, std::vector<Call> dialogs) {
        if (!active)
            windows.push_back({"activate frontmost", nullptr});
        windows.insert(windows.end(), dialogs.begin(), dialogs.end());
        return windows;
    };

    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                chooser = Settings::curFDialog;
                return chooser != nullptr && chooser->IsShown();
            },
            "the chooser shown")
        .Then([&] {
            EXPECT_EQ(chooser->GetParent(), owner);
            for (bool active : {true, false}) {
                Activate(active);
                EXPECT_EQ(m_layer->calls, expect(active, {{"raise and focus", owner}}, {{"raise and focus", chooser}}))
                    << active;
            }
            box = Keep(new wxFrame(owner, wxID_ANY, "box", wxPoint(300, 100), wxSize(200, 120)));
            box->Show();
            for (bool active : {true, false}) {
                Activate(active);
                EXPECT_EQ(m_layer->calls, expect(active, {{"raise and focus", owner}, {"raise and focus", box}},
                                                 {{"raise and focus", chooser}}))
                    << active;
            }
            box->Destroy();
        })
        .Then([&] { static_cast<wxFileDialog*>(chooser)->EndModal(wxID_CANCEL); });
    script.Start();
    Chroma::Seams::FileRequest request;
    request.message = "choose";
    wxString path;
    EXPECT_FALSE(Chroma::Seams::ChooseFile(owner, request, path));
    EXPECT_TRUE(script.Finished());

    // Without any chooser, nothing after the windows.
    EXPECT_EQ(Settings::curFDialog, nullptr);
    TestSupport::ProcessPendingEvents();
    for (bool active : {true, false}) {
        Activate(active);
        EXPECT_EQ(m_layer->calls, expect(active, {{"raise and focus", owner}}, {})) << active;
    }
}

// Other test programs share the X server: a window of theirs can go between
// the tree query and the questions about it. GTK ends the process on an X
// error it was not told to expect, so those errors are caught here.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class XErrorsIgnored {
public:
    explicit XErrorsIgnored(Display* display) : m_display(display)
    {
        XSync(m_display, False);
        m_previous = XSetErrorHandler(IgnoreXError);
    }
    ~XErrorsIgnored()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// The X server's stacking order of the program's windows, lowest first.
std::vector<std::string> Stacking()
{
    Display* display = wxGetX11Display();
    XErrorsIgnored ignored(display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<std::string> titles;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return titles;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            XFetchName(display, children[i], &name) && name != nullptr) {
            const std::string title = name;
            if (title.rfind("stack ", 0) == 0)
                titles.push_back(title);
        }
        if (name != nullptr)
            XFree(name);
    }
    if (children != nullptr)
        XFree(children);
    return titles;
}

// Keeps the X server's own focus changes away from the application: a raise
// without a window manager moves the focus, and GTK turns each move into an
// activation whose reaction would reorder the windows at a moment the test
// does not choose. Only the activations the test sends itself go through.
class OwnActivationsOnly : public wxEventFilter {
public:
    OwnActivationsOnly() { wxEvtHandler::AddFilter(this); }
    ~OwnActivationsOnly() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_ACTIVATE_APP && !m_letThrough)
            return Event_Ignore;
        return Event_Skip;
    }
    void Send(bool active)
    {
        m_letThrough = true;
        wxTheApp->SetActive(active, nullptr);
        m_letThrough = false;
    }

private:
    bool m_letThrough = false;
};

// The Linux layer raises nothing while the program becomes inactive; while
// it is active a raise shows in the stacking.
TEST_F(ActivationTest, TheLinuxLayerRaisesNothingWhileTheProgramBecomesInactive)
{
    Chroma::WindowOrdering::Replace(nullptr);  // the Linux layer
    Chroma::WindowOrdering& layer = Chroma::WindowOrdering::Get();
    OwnActivationsOnly filter;
    NotingFrame* a = NewFrame("stack a", 20, true);
    NotingFrame* b = NewFrame("stack b", 120, true);
    ASSERT_TRUE(TestSupport::WaitUntil([] { return Stacking().size() == 2; }, "both windows mapped"));

    // The flag is set before each raise: a focus change since may have
    // cleared it.
    App()->SetActiveFlag(true);
    layer.Raise(a);
    ASSERT_TRUE(TestSupport::WaitUntil([] { return Stacking().back() == "stack a"; }, "a raised while active"));
    App()->SetActiveFlag(true);
    layer.Raise(b);
    ASSERT_TRUE(TestSupport::WaitUntil([] { return Stacking().back() == "stack b"; }, "b raised while active"));
    App()->SetActiveFlag(true);
    layer.Raise(a);
    ASSERT_TRUE(TestSupport::WaitUntil([] { return Stacking().back() == "stack a"; }, "a raised again"));

    // The toolkit's own way: the flag changes, then the event is sent. Had
    // the layer raised in list order, b would end on top.
    App()->SetActiveFlag(true);
    filter.Send(false);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"stack b", "stack a"}));
    App()->SetActiveFlag(false);
    layer.Raise(b);
    layer.RaiseAndFocus(b);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"stack b", "stack a"}));
    App()->SetActiveFlag(true);
}

}  // namespace
