// Which of its static entries handles each event the toolkit itself raises on
// a drawn button, and whether the event then goes on to the toolkit's default
// handling: real pointer moves and clicks, typed keys, a focus moved away and
// a repaint, over every member. A recorder in front of the button sees each
// event come back handled or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "ButtonKit.h"
#include "InputFixture.h"
#include "support/WaitUntil.h"

namespace {

using namespace ButtonKit;

// The entries of each class's table (the base's for the classes without one
// of their own), numbered as in the shared handler set. Among them: the up
// and down buttons have no kill-focus entry, the tabs no release entry, and
// the expand button, with only press and paint, lets even a right click go
// on.
std::set<int> TableOf(const std::string& name)
{
    static const std::set<int> all = {kEnter, kLeftDown, kLeftUp,    kRightDown, kLeave, kKeyDown,
                                      kKeyUp, kWheel,    kKillFocus, kPaint,     kErase};
    static const std::map<std::string, std::set<int>> tables = {
        {"wxUpButton", {kEnter, kLeftDown, kLeftUp, kRightDown, kLeave, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxDownButton", {kEnter, kLeftDown, kLeftUp, kRightDown, kLeave, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxTopTabButton", {kLeftDown, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxSubTabButton", {kLeftDown, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxDataTabButton", {kLeftDown, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxListDataButton", {kLeftDown, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxIconButton", {kLeftDown, kLeftUp, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxManualButton", {kLeftDown, kLeftUp, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxAboutButton", {kLeftDown, kLeftUp, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase}},
        {"wxExpandButton", {kLeftDown, kPaint}},
    };
    const auto it = tables.find(name);
    return it == tables.end() ? all : it->second;
}

// Stands in front of a button's own handling and notes, per event type, how
// the last event of that type came back: handled (an entry took it) or not
// (it went on to the toolkit's default handling).
class Recorder : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override
    {
        const bool handled = wxEvtHandler::ProcessEvent(event);
        m_last[event.GetEventType()] = handled;
        ++m_count[event.GetEventType()];
        return handled;
    }
    int Count(wxEventType type) const
    {
        const auto it = m_count.find(type);
        return it == m_count.end() ? 0 : it->second;
    }
    bool Handled(wxEventType type) const { return m_last.at(type); }

private:
    std::map<wxEventType, bool> m_last;
    std::map<wxEventType, int> m_count;
};

// The recorder pushed for one button's life in the test.
class Recording {
public:
    explicit Recording(wxWindow* button) : m_button(button) { m_button->PushEventHandler(&m_recorder); }
    ~Recording() { m_button->PopEventHandler(false); }
    Recorder& operator*() { return m_recorder; }
    Recorder* operator->() { return &m_recorder; }

private:
    wxWindow* m_button;
    Recorder m_recorder;
};

class ButtonDispatch : public InputFixture {
protected:
    // Waits for the next event of the type and tells whether it came back
    // handled.
    ::testing::AssertionResult Next(Recorder& recorder, wxEventType type, int before, bool* handled)
    {
        const auto seen = TestSupport::WaitUntil([&] { return recorder.Count(type) > before; }, "the event");
        if (seen)
            *handled = recorder.Handled(type);
        return seen;
    }
};

TEST_F(ButtonDispatch, RealEventsReachTheEntriesOfTheClassTable)
{
    int index = 0;
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        const std::set<int> table = TableOf(m.name);
        auto bound = [&](int entry) { return table.count(entry) == 1; };

        wxWindow* b = New(m);
        if (m.name == "wxSelectProbeButton")
            m.setEnabled(b, true);
        FocusSink();
        Recording recording(b);
        Recorder& seen = *recording;
        bool handled = false;
        // Presses of neighbouring members lie apart, so that no two make a
        // double click.
        const wxSize size = b->GetSize();
        const wxPoint at = b->GetScreenPosition() +
                           (index++ % 2 ? wxPoint(size.x / 3, size.y / 3) : wxPoint(2 * size.x / 3, 2 * size.y / 3));

        b->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return b->HasFocus(); }, "the button's focus"));

        int before = seen.Count(wxEVT_ENTER_WINDOW);
        ASSERT_TRUE(MovePointer(at));
        ASSERT_TRUE(Next(seen, wxEVT_ENTER_WINDOW, before, &handled));
        EXPECT_EQ(handled, bound(kEnter)) << "pointer entering";

        // Keys typed while the pointer rests on the button (without a window
        // manager the keyboard follows the pointer).
        const int downs = seen.Count(wxEVT_KEY_DOWN), ups = seen.Count(wxEVT_KEY_UP);
        m_pointer.Char('a');
        ASSERT_TRUE(Next(seen, wxEVT_KEY_DOWN, downs, &handled));
        EXPECT_EQ(handled, bound(kKeyDown)) << "key press";
        ASSERT_TRUE(Next(seen, wxEVT_KEY_UP, ups, &handled));
        EXPECT_EQ(handled, bound(kKeyUp)) << "key release";

        // The focus moves away while the button shows its hover look: a
        // kill-focus entry clears that look, without one it stays.
        const wxImage hovering = Render(m, b);
        before = seen.Count(wxEVT_KILL_FOCUS);
        m_sink->SetFocus();
        ASSERT_TRUE(Next(seen, wxEVT_KILL_FOCUS, before, &handled));
        EXPECT_EQ(handled, bound(kKillFocus)) << "focus lost";
        if (!bound(kKillFocus))
            EXPECT_EQ(Difference(Render(m, b), hovering).count, 0) << "the look changed without a kill-focus entry";
        else if (!m.normal.empty() && m.hover != m.normal)
            EXPECT_EQ(DrawnPicture(m, Render(m, b)), m.normal) << "the hover look stayed after the focus left";

        before = seen.Count(wxEVT_LEFT_DOWN);
        m_pointer.MouseDown();
        ASSERT_TRUE(Next(seen, wxEVT_LEFT_DOWN, before, &handled));
        EXPECT_EQ(handled, bound(kLeftDown)) << "left press";
        before = seen.Count(wxEVT_LEFT_UP);
        m_pointer.MouseUp();
        ASSERT_TRUE(Next(seen, wxEVT_LEFT_UP, before, &handled));
        EXPECT_EQ(handled, bound(kLeftUp)) << "left release";

        before = seen.Count(wxEVT_RIGHT_DOWN);
        m_pointer.MouseDown(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(Next(seen, wxEVT_RIGHT_DOWN, before, &handled));
        EXPECT_EQ(handled, bound(kRightDown)) << "right press";
        before = seen.Count(wxEVT_RIGHT_UP);
        m_pointer.MouseUp(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(Next(seen, wxEVT_RIGHT_UP, before, &handled));

        before = seen.Count(wxEVT_LEAVE_WINDOW);
        ParkPointer();
        ASSERT_TRUE(Next(seen, wxEVT_LEAVE_WINDOW, before, &handled));
        EXPECT_EQ(handled, bound(kLeave)) << "pointer leaving";

        before = seen.Count(wxEVT_PAINT);
        b->Refresh();
        ASSERT_TRUE(Next(seen, wxEVT_PAINT, before, &handled));
        EXPECT_EQ(handled, bound(kPaint)) << "repaint";
        TestSupport::ProcessPendingEvents();
    }
}

}  // namespace
