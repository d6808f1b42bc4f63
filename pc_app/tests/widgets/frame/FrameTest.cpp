// The custom frame: the close click pattern, the title-bar record, the
// maximise guard and the menu bar of the frame that asks for one. Driven
// with the close button's own mouse events; nothing here needs the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "support/WaitUntil.h"
#include "widgets/ProgramLauncher.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"

namespace {

// A frame as the program's windows build one: a content area above a
// 60-pixel close panel that carries the close button.
class PanelFrame : public wxCustomFrame {
public:
    // With false the frame has its panel but no close button yet, so a test can look at the state
    // before InitializeClosePanel or call it with other arguments.
    explicit PanelFrame(bool initializeClosePanel = true)
        : wxCustomFrame(nullptr, wxID_ANY, "frame", wxPoint(60, 60), wxSize(420, 260))
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_content = new wxPanel(this, wxID_ANY);
        m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
        sizer->Add(m_content, 1, wxEXPAND);
        sizer->Add(m_panel, 0, wxEXPAND);
        SetSizer(sizer);
        if (initializeClosePanel)
            InitializeClosePanel(m_panel, false);
        Layout();
    }

    // Null both when no window has the id and when that window is of another type, so tests that
    // go on to use the button can assert on it first.
    wxCustom2Button* CloseButton() { return dynamic_cast<wxCustom2Button*>(FindWindow(kCloseButtonId)); }
    wxPanel* m_content = nullptr;
    wxPanel* m_panel = nullptr;
};

// Holds the frames a test creates by weak reference, so a test may close its frame or leave it
// open and TearDown copes with both.
class FrameTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Windows that are already gone read as null and are passed over. Destroying a frame only
        // schedules its deletion, so the pending events are handled afterwards to finish it before
        // the next test.
        for (wxWeakRef<wxWindow>& window : m_windows)
            if (window)
                window->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    // Registers the window for TearDown and returns the same pointer, so it can wrap the new
    // expression. It takes no ownership: the toolkit still deletes the window.
    template <class Window>
    Window* Keep(Window* window)
    {
        m_windows.emplace_back(window);
        return window;
    }

    std::vector<wxWeakRef<wxWindow>> m_windows;
};

// Sends one mouse event of the given type to the window, as the toolkit
// would deliver it there.
void Send(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    // The handlers run before ProcessEvent returns, so a test can check their effect right after
    // Send.
    window->GetEventHandler()->ProcessEvent(event);
}

TEST_F(FrameTest, CloseButtonClosesOnPressAndReleaseWithoutLeavingIt)
{
    // Each row gives the events to send, whether the frame vetoes its closing, the close requests
    // expected and whether the frame is gone at the end. In "down then up, twice" the events are
    // down, up, up: the first release asks once, and the second finds no press to complete, so the
    // count stays at 1. The veto is needed there to keep the button alive for that second release.
    const struct {
        const char* name;
        std::vector<wxEventType> events;
        bool veto;
        int closeRequests;
        bool gone;
    } cases[] = {
        {"down then up", {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}, false, 1, true},
        {"down, leave, up", {wxEVT_LEFT_DOWN, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_UP}, false, 0, false},
        {"up alone", {wxEVT_LEFT_UP}, false, 0, false},
        {"down then up, twice", {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_UP}, true, 1, false},
        {"down then up, vetoed", {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFrame* frame = Keep(new PanelFrame);
        frame->Show();
        int closeRequests = 0;
        // The handler keeps a reference to closeRequests, which ends with this round, while a
        // frame that stays open lives until TearDown. That works because Destroy, unlike Close,
        // sends no close event.
        frame->Bind(wxEVT_CLOSE_WINDOW, [&, veto = c.veto](wxCloseEvent& event) {
            ++closeRequests;
            if (veto && event.CanVeto())
                event.Veto();
            else
                event.Skip();
        });
        wxCustom2Button* button = frame->CloseButton();
        ASSERT_NE(button, nullptr);
        // A frame that closes takes its close panel along at once.
        wxWeakRef<wxWindow> buttonAlive(button);
        // The weak reference is checked before each event, because a release that closes the frame
        // also deletes the button, and nothing may be sent to it after that.
        for (wxEventType type : c.events)
            if (buttonAlive)
                Send(button, type);
        if (buttonAlive)
            EXPECT_FALSE(button->IsPressedDown());
        // The button must be gone as soon as the events are sent, whereas the frame itself is
        // checked only after the pending events.
        EXPECT_EQ(buttonAlive.get() == nullptr, c.gone);
        EXPECT_EQ(closeRequests, c.closeRequests);
        // Taking this reference after the close is valid because the toolkit deletes a closed
        // frame only when it is idle, so the pointer still refers to a live object.
        wxWeakRef<wxWindow> alive(frame);
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(alive.get() == nullptr, c.gone);
    }
}

TEST_F(FrameTest, CloseButtonWithOwnHandlersLeavesTheClicksToTheCaller)
{
    PanelFrame* frame = Keep(new PanelFrame(false));
    // True as the second argument leaves the button without its closing behaviour: the down and up
    // that give one close request in the test above give none here.
    frame->InitializeClosePanel(frame->m_panel, true);
    frame->Show();
    int closeRequests = 0;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closeRequests;
        event.Veto();
    });
    Send(frame->CloseButton(), wxEVT_LEFT_DOWN);
    Send(frame->CloseButton(), wxEVT_LEFT_UP);
    EXPECT_EQ(closeRequests, 0);
}

TEST_F(FrameTest, ClosePanelHoldsTheButtonRightAligned)
{
    PanelFrame* frame = Keep(new PanelFrame);
    frame->Show();
    // The order matters: the frame's layout gives the panel its width, and the panel's layout then
    // places the button within that width.
    frame->Layout();
    frame->m_panel->Layout();
    wxCustom2Button* button = frame->CloseButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetParent(), frame->m_panel);
    EXPECT_EQ(button->GetSize(), wxSize(112, 42));
    // A button 42 pixels high starting at y = 8 leaves 10 of the panel's 60 pixels below it.
    EXPECT_EQ(button->GetPosition().y, 8);
    // The trailing 10-pixel spacer stands right of the button.
    EXPECT_EQ(button->GetRect().GetRight() + 1 + 10, frame->m_panel->GetClientSize().GetWidth());
    EXPECT_EQ(frame->m_panel->GetSizer()->GetItemCount(), 3u);
}

TEST_F(FrameTest, EnableCloseButtonBeforeTheClosePanelOnlyRecords)
{
    PanelFrame* frame = Keep(new PanelFrame(false));
    EXPECT_TRUE(frame->IsCloseButtonEnabled());
    // There is no button to change yet, so only the flag behind IsCloseButtonEnabled can take the
    // new value.
    frame->EnableCloseButton(false);
    EXPECT_FALSE(frame->IsCloseButtonEnabled());

    frame->InitializeClosePanel(frame->m_panel, false);
    ASSERT_NE(frame->CloseButton(), nullptr);
    // The button made afterwards is not touched until the record is applied
    // again, as an activation does.
    EXPECT_TRUE(frame->CloseButton()->IsEnabled());
    // This call carries the recorded flags over to the buttons, so the false from before the panel
    // existed takes effect now.
    frame->EnableTitleBarButtons();
    EXPECT_FALSE(frame->CloseButton()->IsEnabled());
    // Once the button exists, the call changes the record and the button together.
    frame->EnableCloseButton(true);
    EXPECT_TRUE(frame->CloseButton()->IsEnabled());
}

// Records the order in which the title-bar operations are called through
// the virtual functions.
class RecordingFrame : public PanelFrame {
public:
    // Each override notes its call first and then runs the base version, so a test sees the order
    // of the calls and still gets their real effect.
    bool EnableCloseButton(bool enable) override
    {
        calls.push_back(std::string("close ") + (enable ? "on" : "off"));
        return PanelFrame::EnableCloseButton(enable);
    }
    bool EnableMinimizeButton(bool enable) override
    {
        calls.push_back(std::string("minimize ") + (enable ? "on" : "off"));
        return PanelFrame::EnableMinimizeButton(enable);
    }
    bool EnableMaximizeButton(bool enable) override
    {
        calls.push_back(std::string("maximize ") + (enable ? "on" : "off"));
        return PanelFrame::EnableMaximizeButton(enable);
    }
    // Calls made while the PanelFrame part is under construction do not reach these overrides,
    // because C++ dispatches to the base versions until the derived constructor starts.
    std::vector<std::string> calls;
};

TEST_F(FrameTest, RestoreWithoutSaveEnablesAllThree)
{
    RecordingFrame* frame = Keep(new RecordingFrame);
    frame->EnableCloseButton(false);
    frame->EnableMinimizeButton(false);
    frame->EnableMaximizeButton(false);
    EXPECT_FALSE(frame->CloseButton()->IsEnabled());
    // Drops the three calls of the preparation so that only those made by the restore are
    // compared.
    frame->calls.clear();

    frame->RestoreWindowBtnState();
    // With nothing saved, all three come back on. The order here is close, maximize, minimize,
    // which differs from the order on activation.
    EXPECT_EQ(frame->calls, (std::vector<std::string>{"close on", "maximize on", "minimize on"}));
    EXPECT_TRUE(frame->IsCloseButtonEnabled());
    EXPECT_TRUE(frame->IsMinimizeButtonEnabled());
    EXPECT_TRUE(frame->IsMaximizeButtonEnabled());
    EXPECT_TRUE(frame->CloseButton()->IsEnabled());
}

TEST_F(FrameTest, SaveAndRestoreGiveBackTheSavedFlags)
{
    RecordingFrame* frame = Keep(new RecordingFrame);
    // The saved flags are close on, minimize on and maximize off. All three are then turned round,
    // so each check below fails if the restore misses its flag.
    frame->EnableMaximizeButton(false);
    frame->SaveWindowBtnState();
    frame->EnableCloseButton(false);
    frame->EnableMinimizeButton(false);
    frame->EnableMaximizeButton(true);
    frame->RestoreWindowBtnState();
    EXPECT_TRUE(frame->IsCloseButtonEnabled());
    EXPECT_TRUE(frame->IsMinimizeButtonEnabled());
    EXPECT_FALSE(frame->IsMaximizeButtonEnabled());

    // An activation applies the record again, in the order close, minimize,
    // maximize.
    frame->calls.clear();
    // The event is sent by hand, so the test does not depend on the window manager activating the
    // frame.
    wxActivateEvent activate(wxEVT_ACTIVATE, true, frame->GetId());
    activate.SetEventObject(frame);
    EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(activate));
    EXPECT_EQ(frame->calls, (std::vector<std::string>{"close on", "minimize on", "maximize off"}));
}

TEST_F(FrameTest, MaximiseIsConsumedWhileItsFlagIsOff)
{
    PanelFrame* frame = Keep(new PanelFrame);
    // With the flag off the frame's handler keeps the event and ProcessEvent returns true; with it
    // on the handler skips the event and the result is false, hence the expected value !flag.
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "flag on" : "flag off");
        frame->EnableMaximizeButton(flag);
        wxMaximizeEvent event(frame->GetId());
        event.SetEventObject(frame);
        // Handled means consumed; a skipped event is left to the toolkit.
        EXPECT_EQ(frame->GetEventHandler()->ProcessEvent(event), !flag);
    }
}

// Records what the frame asks to start instead of starting it.
class FakeLauncher : public Chroma::ProgramLauncher {
public:
    // Reporting success makes the caller go on as if the program had started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override
    {
        starts.push_back({program, arguments});
        return true;
    }
    struct Launch {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Launch> starts;
};

class MenuFrame : public PanelFrame {
public:
    MenuFrame() { CreateApplicationMenu(); }
};

TEST_F(FrameTest, OnlyAFrameThatAsksGetsTheMenuBar)
{
    PanelFrame* plain = Keep(new PanelFrame);
    EXPECT_EQ(plain->GetMenuBar(), nullptr);

    const wxString displayName = wxTheApp->GetAppDisplayName();
    // The menu is built in MenuFrame's constructor, so the display name has to be set before it
    // and can be put back straight after. The labels made in between keep the name they were built
    // with.
    wxTheApp->SetAppDisplayName("VisTrel");
    MenuFrame* frame = Keep(new MenuFrame);
    wxTheApp->SetAppDisplayName(displayName);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 1u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "Vistrel");
    const wxMenuItemList& items = bar->GetMenu(0)->GetMenuItems();
    std::vector<int> ids;
    for (wxMenuItem* item : items) {
        ids.push_back(item->GetId());
        EXPECT_EQ(item->GetItemLabel().Find("VisTrel"), wxNOT_FOUND) << item->GetItemLabel();
    }
    // A separator would appear in the list with an id of its own, so the exact comparison also
    // shows that there is none.
    EXPECT_EQ(ids, (std::vector<int>{wxID_ABOUT, 6117, wxID_EXIT}));
    EXPECT_EQ(wxID_EXIT, 5006);
    EXPECT_NE(bar->GetMenu(0)->FindItem(wxID_ABOUT)->GetItemLabelText().Find("Vistrel"), wxNOT_FOUND);
    // No catalog is loaded here: the key shows as itself.
    EXPECT_EQ(bar->GetMenu(0)->FindItem(6117)->GetItemLabelText(), "OVERALL_NEW_WINDOW_MENU_ITEM");
}

TEST_F(FrameTest, ProgramNameIsCorrectedEverywhereInALabel)
{
    EXPECT_EQ(wxCustomFrame::CorrectProgramName("About VisTrel"), "About Vistrel");
    EXPECT_EQ(wxCustomFrame::CorrectProgramName("VisTrel, a new VisTrel"), "Vistrel, a new Vistrel");
    EXPECT_EQ(wxCustomFrame::CorrectProgramName("Vistrel"), "Vistrel");
}

TEST_F(FrameTest, NewWindowItemStartsThisExecutableWithoutArguments)
{
    auto* launcher = new FakeLauncher;
    // Replace takes ownership of the fake and hands back the launcher that was installed. The raw
    // pointer is kept to read the recorded starts and is valid only while the fake stays
    // installed.
    std::unique_ptr<Chroma::ProgramLauncher> previous =
        Chroma::ProgramLauncher::Replace(std::unique_ptr<Chroma::ProgramLauncher>(launcher));
    MenuFrame* frame = Keep(new MenuFrame);
    std::vector<int> reachedFrame;
    // The handler does not skip, so Quit ends here and does not go on to close the frame.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { reachedFrame.push_back(event.GetId()); });

    // The command starts the program and is still passed on to the frame, which is why 6117 also
    // heads the list in reachedFrame.
    EXPECT_TRUE(frame->ProcessCommand(6117));
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, "/proc/self/exe");
    EXPECT_TRUE(launcher->starts[0].arguments.empty());

    // About and Quit go on to the frame's own handlers and start nothing.
    frame->ProcessCommand(wxID_ABOUT);
    frame->ProcessCommand(wxID_EXIT);
    EXPECT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(reachedFrame, (std::vector<int>{6117, wxID_ABOUT, wxID_EXIT}));
    // Puts the earlier launcher back for later tests. The fake is handed back as a temporary and
    // deleted at once, so launcher must not be read after this.
    Chroma::ProgramLauncher::Replace(std::move(previous));
}

TEST_F(FrameTest, UsbHooksDoNothingHere)
{
    PanelFrame* frame = Keep(new PanelFrame);
    EXPECT_FALSE(frame->OnDeviceArrived("A0001"));
    EXPECT_FALSE(frame->OnDeviceRemoved("A0001"));
}

TEST_F(FrameTest, DestroyRemovesTheClosePanelFirst)
{
    // Not given to Keep, because the test itself destroys the frame and follows it to its end.
    PanelFrame* frame = new PanelFrame;
    wxWeakRef<wxWindow> panel(frame->m_panel);
    wxWeakRef<wxWindow> button(frame->CloseButton());
    wxWeakRef<wxWindow> whole(frame);
    frame->Show();
    EXPECT_TRUE(frame->Destroy());
    // Panel and button must be gone the moment Destroy returns, before any pending event is
    // handled, while the frame still exists.
    EXPECT_EQ(panel.get(), nullptr);
    EXPECT_EQ(button.get(), nullptr);
    EXPECT_NE(whole.get(), nullptr);  // the toolkit deletes the frame when idle
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(whole.get(), nullptr);
}

}  // namespace
