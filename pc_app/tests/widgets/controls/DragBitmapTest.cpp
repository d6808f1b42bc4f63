// The drag-select bitmap under the real pointer: the queued selection
// events of a click, of drags inside, out of the control and against the
// axes, of a drag whose capture is lost, and of a disabled control; and
// its two left-down entries reached with its own events.
#include <gtest/gtest.h>

#include <vector>

#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include "ControlKit.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMouseEvent.h"

namespace {

using namespace controltest;

const wxSize kSize(300, 200);

struct Selection {
    wxPoint start;
    wxPoint current;
    bool mouseUp;
    wxRect box;
    int id;
    wxObject* object;
};

class DragBitmap : public ShownFrame {
protected:
    void SetUp() override
    {
        ShownFrame::SetUp();
        m_sink = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(380, 300), wxSize(200, 30));
        wxBitmap picture(kSize, 24);
        {
            wxMemoryDC dc(picture);
            dc.SetBackground(wxBrush(wxColour(30, 40, 50)));
            dc.Clear();
        }
        m_bitmap = new wxCustomGenericStaticBitmap(m_panel, 6501, picture, wxPoint(50, 50), kSize, 0, "graph");
        m_bitmap->Bind(EVT_CUSTOM_MOUSE, [this](wxCustomMouseEvent& e) {
            m_seen.push_back({e.getStartPoint(), e.getCurrentPoint(), e.isMouseUp(), e.getSelectionBox(), e.GetId(),
                              e.GetEventObject()});
            e.Skip();
        });
        // A command event: it goes on up to the parent.
        m_panel->Bind(EVT_CUSTOM_MOUSE, [this](wxCustomMouseEvent&) { ++m_atParent; });
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // A test that left the button down lets it go.
        if (wxGetMouseState().LeftIsDown())
            m_pointer.MouseUp();
        ShownFrame::TearDown();
    }

    wxPoint Screen(const wxPoint& client) const { return m_bitmap->ClientToScreen(client); }

    ::testing::AssertionResult WaitForMove(const wxPoint& client)
    {
        return TestSupport::WaitUntil(
            [&] { return !m_seen.empty() && !m_seen.back().mouseUp && m_seen.back().current == client; },
            "a selection event at the pointer");
    }
    ::testing::AssertionResult WaitForMouseUp()
    {
        return TestSupport::WaitUntil([&] { return !m_seen.empty() && m_seen.back().mouseUp; },
                                      "the selection event of the release");
    }
    // Presses at client, drags through the points and releases at the last.
    void Drag(const wxPoint& from, const std::vector<wxPoint>& through)
    {
        ASSERT_TRUE(MovePointer(Screen(from)));
        m_pointer.MouseDown();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_bitmap->IsDragging(); }, "the drag to start"));
        for (const wxPoint& p : through) {
            ASSERT_TRUE(MovePointer(Screen(p)));
            ASSERT_TRUE(WaitForMove(p));
        }
        m_pointer.MouseUp();
        ASSERT_TRUE(WaitForMouseUp());
        TestSupport::ProcessPendingEvents();
    }

    wxTextCtrl* m_sink = nullptr;
    wxCustomGenericStaticBitmap* m_bitmap = nullptr;
    std::vector<Selection> m_seen;
    int m_atParent = 0;
};

TEST_F(DragBitmap, PressAndReleaseWithoutMotionQueueExactlyOneMouseUpEvent)
{
    const wxPoint at(40, 30);
    ASSERT_TRUE(MovePointer(Screen(at)));
    m_sink->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_sink->HasFocus(); }, "the text field's focus"));
    m_pointer.MouseDown();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_bitmap->IsDragging(); }, "the drag to start"));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_bitmap->HasFocus(); }, "the bitmap's focus"));
    EXPECT_EQ(wxWindow::GetCapture(), m_bitmap);
    EXPECT_TRUE(m_seen.empty()) << "a press alone raises nothing";
    m_pointer.MouseUp();
    ASSERT_TRUE(WaitForMouseUp());
    TestSupport::ProcessPendingEvents();
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].start, at);
    EXPECT_EQ(m_seen[0].current, at);
    EXPECT_EQ(m_seen[0].box, wxRect(at, wxSize(0, 0)));
    EXPECT_EQ(m_seen[0].id, 0);
    EXPECT_EQ(m_seen[0].object, nullptr);
    EXPECT_EQ(m_atParent, 1);
    EXPECT_FALSE(m_bitmap->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(DragBitmap, DragInsideRaisesAnEventPerMoveAndEndsOnRelease)
{
    Drag(wxPoint(60, 40), {wxPoint(90, 70), wxPoint(150, 110)});
    ASSERT_GE(m_seen.size(), 3u);
    for (const Selection& s : m_seen)
        EXPECT_EQ(s.start, wxPoint(60, 40));
    for (size_t i = 0; i + 1 < m_seen.size(); ++i)
        EXPECT_FALSE(m_seen[i].mouseUp);
    EXPECT_EQ(m_seen.back().current, wxPoint(150, 110));
    EXPECT_EQ(m_seen.back().box, wxRect(60, 40, 90, 70));
    EXPECT_FALSE(m_bitmap->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

// The captured mouse brings the motion and the release from outside the
// control and even outside the frame.
TEST_F(DragBitmap, DragEndingOutsideStillEndsWithTheLastMotionsPosition)
{
    const wxPoint outside(-120, -90);
    ASSERT_FALSE(m_frame->GetScreenRect().Contains(Screen(outside)));
    Drag(wxPoint(100, 80), {wxPoint(200, 150), wxPoint(kSize.x + 40, kSize.y + 30), outside});
    EXPECT_TRUE(m_seen.back().mouseUp);
    EXPECT_EQ(m_seen.back().current, outside);
    EXPECT_EQ(m_seen.back().box, wxRect(-120, -90, 220, 170));
    EXPECT_FALSE(m_bitmap->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(DragBitmap, DragLeftwardsAndUpwardsGivesThePositiveBox)
{
    Drag(wxPoint(200, 150), {wxPoint(120, 100), wxPoint(60, 40)});
    const Selection& last = m_seen.back();
    EXPECT_TRUE(last.mouseUp);
    EXPECT_EQ(last.start, wxPoint(200, 150));
    EXPECT_EQ(last.current, wxPoint(60, 40));
    EXPECT_EQ(last.box, wxRect(60, 40, 140, 110));
}

// A grab taken elsewhere in mid-drag ends the drag like a release: one
// last event with mouse up, no drag, no capture and no complaint from the
// toolkit (the kit turns its assertions into failures).
TEST_F(DragBitmap, CaptureLostInMidDragEndsTheDragWithAMouseUpEvent)
{
    ASSERT_TRUE(MovePointer(Screen(wxPoint(80, 60))));
    m_pointer.MouseDown();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_bitmap->IsDragging(); }, "the drag to start"));
    ASSERT_TRUE(MovePointer(Screen(wxPoint(130, 95))));
    ASSERT_TRUE(WaitForMove(wxPoint(130, 95)));
    const size_t before = m_seen.size();

    // What the port does when another grab takes the pointer.
    wxWindow::GTKHandleCaptureLost();
    EXPECT_FALSE(m_bitmap->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    ASSERT_TRUE(WaitForMouseUp());
    ASSERT_EQ(m_seen.size(), before + 1);
    EXPECT_EQ(m_seen.back().start, wxPoint(80, 60));
    EXPECT_EQ(m_seen.back().current, wxPoint(130, 95));

    // The release that follows belongs to no drag.
    m_pointer.MouseUp();
    ASSERT_TRUE(TestSupport::WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button's release"));
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_seen.size(), before + 1);
}

TEST_F(DragBitmap, DisabledBitmapIgnoresThePress)
{
    m_bitmap->Disable();
    ASSERT_TRUE(MovePointer(Screen(wxPoint(50, 50))));
    m_pointer.MouseDown();
    ASSERT_TRUE(MovePointer(Screen(wxPoint(120, 90))));
    m_pointer.MouseUp();
    ASSERT_TRUE(TestSupport::WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button's release"));
    TestSupport::ProcessPendingEvents();
    EXPECT_FALSE(m_bitmap->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_TRUE(m_seen.empty());
}

// The bitmap's own events: the first left-down entry takes the focus and
// passes the press on to the second, which starts the drag; disabled, the
// first keeps the press. Positions come from the pointer, not from the
// events.
TEST_F(DragBitmap, SecondLeftDownEntryRunsOnlyWhenTheFirstPassesThePressOn)
{
    auto send = [&](wxEventType type) {
        wxMouseEvent event(type);
        event.SetEventObject(m_bitmap);
        event.SetPosition(wxPoint(3, 3));
        return m_bitmap->GetEventHandler()->ProcessEvent(event);
    };
    ASSERT_TRUE(MovePointer(Screen(wxPoint(70, 45))));
    m_sink->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_sink->HasFocus(); }, "the text field's focus"));

    m_bitmap->Disable();
    EXPECT_TRUE(send(wxEVT_LEFT_DOWN)) << "the disabled bitmap keeps the press";
    EXPECT_FALSE(m_bitmap->IsDragging());
    EXPECT_FALSE(send(wxEVT_MOTION)) << "motion without a drag goes on";
    EXPECT_FALSE(send(wxEVT_LEFT_UP)) << "a release without a drag goes on";
    m_bitmap->Enable();

    EXPECT_TRUE(send(wxEVT_LEFT_DOWN));
    EXPECT_TRUE(m_bitmap->IsDragging()) << "the second entry ran";
    EXPECT_EQ(wxWindow::GetCapture(), m_bitmap);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_bitmap->HasFocus(); }, "the bitmap's focus"))
        << "the first entry ran";
    ASSERT_TRUE(MovePointer(Screen(wxPoint(95, 75))));
    EXPECT_TRUE(send(wxEVT_MOTION)) << "motion of a drag is consumed";
    EXPECT_TRUE(send(wxEVT_LEFT_UP));
    ASSERT_TRUE(WaitForMouseUp());
    EXPECT_EQ(m_seen.back().start, wxPoint(70, 45));
    EXPECT_EQ(m_seen.back().current, wxPoint(95, 75));
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

// A control destroyed in mid-drag hands the capture back to the toolkit.
TEST_F(DragBitmap, DestroyedInMidDragLeavesNoCapture)
{
    ASSERT_TRUE(MovePointer(Screen(wxPoint(30, 30))));
    m_pointer.MouseDown();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_bitmap->IsDragging(); }, "the drag to start"));
    m_bitmap->Destroy();
    m_bitmap = nullptr;
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    m_pointer.MouseUp();
    EXPECT_TRUE(TestSupport::WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button's release"));
}

}  // namespace
