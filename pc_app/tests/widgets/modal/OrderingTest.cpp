// What a modal window asks of the window-ordering layer when it is shown:
// with the program active every visible window is raised, oldest first,
// and the newest gets the focus; in the background only the stacking level
// of the window goes back to normal.
#include <gtest/gtest.h>

#include <vector>

#include "ModalKit.h"
#include "support/FakeWindowOrdering.h"
#include "widgets/LinuxWindowOrdering.h"

namespace {

using ModalKit::ModalTest;
using TestSupport::FakeWindowOrdering;
using Call = FakeWindowOrdering::Call;

TEST_F(ModalTest, ShownWhileActiveRaisesTheVisibleWindowsOldestFirst)
{
    TestSupport::ScopedFakeWindowOrdering& ordering = m_ordering;
    wxCustomFrame* main = NewFrame("main", wxPoint(40, 40));
    wxCustomFrame* hidden = NewFrame("hidden", wxPoint(300, 40));
    hidden->Hide();
    wxCustomFrame* other = NewFrame("other", wxPoint(560, 40));
    wxModalWindow* box = NewModalWindow("box");
    ordering->active = true;
    ordering->calls.clear();
    box->Show(true);
    EXPECT_EQ(ordering->calls, (std::vector<Call>{{"raise", main}, {"raise", other}, {"raise and focus", box}}));
}

TEST_F(ModalTest, TheNewestWindowIsFocusedOnlyWhenVisible)
{
    TestSupport::ScopedFakeWindowOrdering& ordering = m_ordering;
    wxCustomFrame* main = NewFrame("main", wxPoint(40, 40));
    wxModalWindow* box = NewModalWindow("box");
    wxCustomFrame* newest = NewFrame("newest hidden", wxPoint(300, 40));
    newest->Hide();
    ordering->active = true;
    ordering->calls.clear();
    box->Show(true);
    EXPECT_EQ(ordering->calls, (std::vector<Call>{{"raise", main}, {"raise", box}}));
}

TEST_F(ModalTest, ShownWhileInactiveOnlyGetsTheNormalLevel)
{
    TestSupport::ScopedFakeWindowOrdering& ordering = m_ordering;
    NewFrame("main", wxPoint(40, 40));
    wxModalWindow* box = NewModalWindow("box");
    ordering->active = false;
    ordering->calls.clear();
    box->Show(true);
    EXPECT_EQ(ordering->calls, (std::vector<Call>{{"normal level", box}}));
    // Hiding asks nothing.
    ordering->calls.clear();
    box->Show(false);
    EXPECT_TRUE(ordering->calls.empty());
}

TEST_F(ModalTest, LinuxLayerDropsStayOnTopForTheNormalLevel)
{
    Chroma::LinuxWindowOrdering layer;
    auto* box = Keep(
        new wxModalWindow(nullptr, wxID_ANY, "on top", wxPoint(320, 220), wxSize(300, 160), wxCAPTION | wxSTAY_ON_TOP));
    EXPECT_FALSE(layer.IsShown(box));
    box->wxFrame::Show(true);
    EXPECT_TRUE(layer.IsShown(box));
    layer.SetNormalLevel(box);
    EXPECT_FALSE(box->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(box->HasFlag(wxCAPTION));
    // Raising is left out here: without a window manager it would take the
    // X server's focus from other test programs.
}

}  // namespace
