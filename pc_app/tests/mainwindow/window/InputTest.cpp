// Keys and the wheel, sent as the toolkit sends them: the measure shortcut
// Ctrl+M, Ctrl+Q, the arrows on panels and in text entries, and the wheel that
// scrolls the whole window.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/scrolwin.h>

#include "MainWindowKit.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"

namespace {

using namespace MainWindowTest;
using Chroma::FormMain;

// A key as the frame's char hook receives it from a window of the frame;
// true when a handler consumed it.
bool CharHook(wxWindow* from, wxWindow* handler, int code, bool control)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.m_controlDown = control;
    key.m_rawFlags = 0;
    key.SetEventObject(from);
    return handler->GetEventHandler()->ProcessEvent(key) && !key.GetSkipped();
}

class Keys : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Build();
        m_window->measureButton->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
            ++m_releases;
            m_pressedAtRelease = m_window->measureButton->IsPressedDown();
            e.Skip();
        });
    }

    int m_releases = 0;
    bool m_pressedAtRelease = false;
};

TEST_F(Keys, CtrlMSendsOneReleaseToTheEnabledMeasureButtonOnly)
{
    FormMain* w = m_window;
    const struct {
        const char* name;
        int code;
        bool control;
        bool enabled;
        bool processing;
        int releases;
    } cases[] = {
        {"Ctrl+M", 'M', true, true, false, 1},
        {"M alone", 'M', false, true, false, 0},
        {"Ctrl+N", 'N', true, true, false, 0},
        {"button disabled", 'M', true, false, false, 0},
        {"click still handled", 'M', true, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_releases = 0;
        m_pressedAtRelease = false;
        w->measureButton->SetEnabled(c.enabled);
        w->measureButton->SetPressed(false);
        w->isMeasureClickProcessing = c.processing;
        // From a control of the main panel up through the panel's hook.
        CharHook(w->measParamText1->GetTextCtrl(), w->mainPanel, c.code, c.control);
        EXPECT_EQ(m_releases, c.releases);
        EXPECT_EQ(m_pressedAtRelease, c.releases == 1) << "shown pressed before the release";
    }
    w->isMeasureClickProcessing = false;
}

// wxGTK hands a key press that the panel's hook passes on to the hook
// again, once from each window between the focus and the frame; a box that
// the first press opened has closed by then.
TEST_F(Keys, CtrlMIsOnePressHoweverOftenTheToolkitHandsItOn)
{
    FormMain* w = m_window;
    w->measureButton->SetEnabled(true);
    w->isMeasureClickProcessing = false;
    int handedIn = 0;
    for (wxWindow* from = w->measParamText1->GetTextCtrl(); from != nullptr && from != w; from = from->GetParent()) {
        ++handedIn;
        if (CharHook(from, w->mainPanel, 'M', true))
            break;  // consumed: the toolkit stops there
    }
    EXPECT_EQ(m_releases, 1);
    EXPECT_EQ(handedIn, 1) << "passed on, to be handed in again";
}

TEST_F(Keys, CtrlQAsksTheWindowToCloseAsTheMenusQuitDoes)
{
    FormMain* w = m_window;
    int requests = 0;
    bool vetoable = false;
    // Refused here, so the window stays for the next case.
    w->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
        ++requests;
        vetoable = e.CanVeto();
        e.Veto();
    });
    const struct {
        const char* name;
        int code;
        bool control;
        int requests;
    } cases[] = {{"Ctrl+Q", 'Q', true, 1}, {"Q alone", 'Q', false, 0}, {"Ctrl+W", 'W', true, 0}};
    for (const auto& c : cases) {
        requests = 0;
        CharHook(w->measParamText1->GetTextCtrl(), w, c.code, c.control);
        EXPECT_EQ(requests, c.requests) << c.name;
    }
    EXPECT_TRUE(vetoable) << "Ctrl+Q forced the close";
    EXPECT_FALSE(w->IsBeingDeleted());
}

TEST_F(Keys, ArrowsAreConsumedOnPanelsButNotInTextEntries)
{
    FormMain* w = m_window;
    const struct {
        const char* name;
        wxWindow* from;
        int code;
        bool consumed;
    } cases[] = {
        {"up on a list panel", w->colorListTrendPanel, WXK_UP, true},
        {"down on the main panel", w->mainPanel, WXK_DOWN, true},
        {"down on the status panel", w->statusPanel, WXK_DOWN, true},
        {"left on a panel", w->colorListTrendPanel, WXK_LEFT, false},
        {"up in the count field", w->measParamText1->GetTextCtrl(), WXK_UP, false},
        {"down in the seconds field", w->measParamText2->GetTextCtrl(), WXK_DOWN, false},
        {"up on the mode choice", w->measModeChoice, WXK_UP, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharHook(c.from, w, c.code, false), c.consumed) << c.name;
}

class Wheel : public WindowFixture {
protected:
    // A wheel turn over the window; true when it was passed on to it.
    bool Turn(wxWindow* over, int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        wheel.SetEventObject(over);
        wheel.SetId(over->GetId());
        over->GetEventHandler()->ProcessEvent(wheel);
        return wheel.GetSkipped();
    }

    int ViewY()
    {
        int x = 0, y = 0;
        m_window->mainScrolledWindow->GetViewStart(&x, &y);
        return y;
    }
};

TEST_F(Wheel, OnASmallFrameNotchesScrollTheWindowAndSmallTurnsStayWithTheControl)
{
    Build();
    ShowAt(wxSize(720, 500));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->mainScrolledWindow->HasScrollbar(wxVERTICAL); },
                                       "the vertical scroll bar"));
    m_window->mainScrolledWindow->Scroll(0, 30);
    ASSERT_EQ(ViewY(), 30);
    const struct {
        int rotation;
        bool passedOn;
        int viewY;  // after the turn, in units of 5 pixels
    } cases[] = {
        {120, false, 18}, {-120, false, 30}, {10, false, 29}, {-10, false, 30}, {9, true, 30},
        {-9, true, 30},   {0, true, 30},     {19, false, 29}, {-25, false, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        EXPECT_EQ(Turn(m_window->measModeChoice, c.rotation), c.passedOn);
        EXPECT_EQ(ViewY(), c.viewY);
        m_window->mainScrolledWindow->Scroll(0, c.viewY);
    }
    // At the top a notch up stays there.
    m_window->mainScrolledWindow->Scroll(0, 0);
    EXPECT_FALSE(Turn(m_window->measModeChoice, 120));
    EXPECT_EQ(ViewY(), 0);
    // Any control the handler is bound on scrolls the same way.
    m_window->mainScrolledWindow->Scroll(0, 30);
    for (wxWindow* over : std::initializer_list<wxWindow*>{
             m_window->measureButton, m_window->measParamText1->GetTextCtrl(), m_window->colorTabButton}) {
        EXPECT_FALSE(Turn(over, 120));
        EXPECT_EQ(ViewY(), 18);
        m_window->mainScrolledWindow->Scroll(0, 30);
    }
}

TEST_F(Wheel, OnALargeFrameTheModeChoiceKeepsItsValueAndNothingScrolls)
{
    Build();
    ShowAt(wxSize(1400, 800));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_window->mainScrolledWindow->HasScrollbar(wxVERTICAL); },
                                       "no vertical scroll bar"));
    for (int rotation : {120, -120, 9, -9}) {
        EXPECT_FALSE(Turn(m_window->measModeChoice, rotation)) << rotation;
        EXPECT_EQ(ViewY(), 0);
        EXPECT_EQ(m_window->measModeChoice->GetSelection(), 0);
    }
}

}  // namespace
