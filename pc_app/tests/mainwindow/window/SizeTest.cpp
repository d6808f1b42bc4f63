// The frame's size from the client area of its display, and what a move to
// a display of another resolution does after the next paint. The displays
// are set for the test.
#include <gtest/gtest.h>

#include <wx/display.h>

#include "MainWindowKit.h"
#include "core/DisplayUtils.h"
#include "support/WaitUntil.h"

namespace {

using namespace MainWindowTest;
using Chroma::FormMain;

class DisplaysSet : public WindowFixture {
protected:
    void TearDown() override
    {
        WindowFixture::TearDown();
        DisplayUtils::SetDisplaysForTesting(nullptr);
    }

    void Use(const std::vector<DisplayInfo>& displays)
    {
        m_displays = displays;
        DisplayUtils::SetDisplaysForTesting(&m_displays);
    }

    // What a paint of the frame runs (the toolkit alone makes paint
    // events).
    void Paint() { m_window->CheckDisplayChange(); }

    std::vector<DisplayInfo> m_displays;
};

DisplayInfo Display(const wxRect& geometry, const wxRect& client)
{
    DisplayInfo info;
    info.geometry = geometry;
    info.clientArea = client;
    return info;
}

TEST_F(DisplaysSet, TheDefaultSizeFollowsTheClientAreaAndTheFrameIsCentredOnIt)
{
    const struct {
        wxSize client;
        wxSize frame;
    } cases[] = {
        {{1920, 1050}, {1280, 730}}, {{1300, 700}, {1280, 680}}, {{1024, 600}, {1004, 580}}, {{800, 480}, {720, 500}},
        {{700, 900}, {720, 500}},    {{1281, 731}, {1280, 730}}, {{1280, 731}, {1260, 711}}, {{721, 501}, {720, 500}},
        {{720, 900}, {720, 500}},    {{730, 1000}, {720, 980}},  {{1000, 510}, {980, 500}},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.x) + " x " + std::to_string(c.client.y));
        EXPECT_EQ(FormMain::DefaultWindowSizeFor(c.client), c.frame);
        // A client area below a panel at the top, inside a large display, so
        // that the frame's own limits do not cut the size.
        Use({Display(wxRect(0, 0, 2560, 1440), wxRect(wxPoint(0, 40), c.client))});
        m_window->SetMinSize(wxSize(1, 1));
        m_window->Move(10, 50);
        m_window->SetDefaultWindowSize();
        EXPECT_EQ(m_window->GetSize(), c.frame);
        EXPECT_EQ(m_window->GetPosition(),
                  wxPoint(c.client.x / 2 - c.frame.x / 2, 40 + c.client.y / 2 - c.frame.y / 2));
    }
}

TEST_F(DisplaysSet, TheBuiltFrameIsSizedForItsDisplayWithItsResolutionAsMaximum)
{
    Use({Display(wxRect(0, 0, 1366, 768), wxRect(0, 0, 1366, 740))});
    FormMain* w = Build();
    EXPECT_EQ(w->GetSize(), wxSize(1280, 730));
    EXPECT_EQ(w->GetMaxSize(), wxSize(1366, 768));
    EXPECT_EQ(w->GetMinSize(), wxSize(720, 500));
    EXPECT_EQ(w->lastScreenResolution, wxSize(1366, 768));
}

TEST_F(DisplaysSet, ASmallerDisplayResizesAfterThePaintALargerOneOnlyRaisesTheMaximum)
{
    const DisplayInfo large = Display(wxRect(0, 0, 1920, 1080), wxRect(0, 0, 1920, 1050));
    const DisplayInfo small = Display(wxRect(1920, 0, 1024, 768), wxRect(1920, 0, 1024, 740));
    const DisplayInfo huge = Display(wxRect(2944, 0, 2560, 1440), wxRect(2944, 0, 2560, 1400));
    Use({large, small, huge});
    FormMain* w = Build();
    w->Move(10, 10);
    ASSERT_EQ(w->GetSize(), wxSize(1280, 730));
    ASSERT_EQ(w->lastScreenResolution, wxSize(1920, 1080));

    // Mostly on the small display now.
    w->Move(1920 + 100, 10);
    EXPECT_EQ(w->GetSize(), wxSize(1280, 730)) << "nothing before the paint";
    Paint();
    EXPECT_EQ(w->GetMaxSize(), wxSize(1024, 768));
    EXPECT_EQ(w->lastScreenResolution, wxSize(1024, 768));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->GetSize() == wxSize(1004, 720); }, "the default size"));
    EXPECT_EQ(w->GetPosition(), wxPoint(1920 + 512 - 502, 370 - 360));

    // A second paint on the same display changes nothing.
    w->Move(1920 + 5, 30);
    Paint();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(w->GetPosition(), wxPoint(1920 + 5, 30));

    w->Move(2944 + 100, 100);
    Paint();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(w->GetMaxSize(), wxSize(2560, 1440));
    EXPECT_EQ(w->GetSize(), wxSize(1004, 720));
    EXPECT_EQ(w->GetPosition(), wxPoint(2944 + 100, 100));
}

}  // namespace
