// Window placement over fixed display layouts: one display with a dock and
// a top bar, and two displays side by side.
#include <gtest/gtest.h>

#include "core/DisplayUtils.h"
#include "core2_support.h"

namespace {

using core2::MakeDisplay;
using core2::ScopedDisplays;

// Geometry (0,0,1920,1080); client area left 64, top 27, 1856 x 1053.
std::vector<DisplayInfo> DockedDisplay()
{
    // The bars take space only at the left and the top: 64 + 1856 = 1920 and 27 + 1053 = 1080, so
    // the right and bottom edges of the client area are those of the display.
    return {MakeDisplay(wxRect(0, 0, 1920, 1080), wxRect(64, 27, 1856, 1053), true)};
}

// Display 0 (0,0,1920,1080) and, to its right, a taller display 1
// (1920,0,1280,1440) that is the primary one.
std::vector<DisplayInfo> TwoDisplays()
{
    // The primary display is deliberately not the first one, so that a rule falling back to
    // display 0 and a rule asking for the primary give different answers.
    return {MakeDisplay(wxRect(0, 0, 1920, 1080), wxRect(0, 0, 1920, 1080), false),
            MakeDisplay(wxRect(1920, 0, 1280, 1440), wxRect(1920, 0, 1280, 1440), true)};
}

// One window position and the verdict expected for it. Only the width varies; the test gives each
// window the height 548.
struct OutCase {
    const char* what;
    int width;
    wxPoint pos;
    int hint;
    bool out;
};

// Holds no state of its own; each case installs its display list in the test body.
class OutOfDisplayAreaOnDockedDisplay : public ::testing::TestWithParam<OutCase> {};

TEST_P(OutOfDisplayAreaOnDockedDisplay, Boundaries)
{
    ScopedDisplays displays(DockedDisplay());
    const OutCase& c = GetParam();
    const wxSize size(c.width, 548);
    // No display has the index -7, so the later check proves that the call wrote the primary
    // index, also in the cases judged out.
    int primary = -7;
    EXPECT_EQ(DisplayUtils::IsOutofDisplayArea(&size, &c.pos, c.hint, primary), c.out) << c.what;
    EXPECT_EQ(primary, 0);
}

// Client area: x 64, width 1856 (right edge 1920), y 27, height 1053.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfDisplayAreaOnDockedDisplay,
    ::testing::Values(OutCase{"left edge at x + w - 11 is in", 690, wxPoint(64 + 1856 - 11, 100), -1, false},
                      OutCase{"left edge at x + w - 10 is out", 690, wxPoint(64 + 1856 - 10, 100), -1, true},
                      OutCase{"left edge at x - 680 is in", 690, wxPoint(64 - 680, 100), -1, false},
                      OutCase{"left edge at x - 681 is out", 690, wxPoint(64 - 681, 100), -1, true},
                      OutCase{"only the width counts", 100, wxPoint(64 - 91, 100), -1, true},
                      OutCase{"above the top is not out", 690, wxPoint(300, -5000), -1, false},
                      OutCase{"top edge on the last row is in", 690, wxPoint(300, 27 + 1053 - 1), -1, false},
                      OutCase{"top edge below the area is out", 690, wxPoint(300, 27 + 1053), -1, true},
                      OutCase{"a hint past the list uses display 0", 690, wxPoint(300, 100), 5, false}));

// The window spans x 1000 to 2000, so 80 columns reach past 1920 into display 1, and y 1200 is
// above that display's bottom at 1440. Display 0 ends at y 1080, so the same window is out when
// judged there.
TEST(OutOfDisplayArea, PositionOnNoDisplayIsJudgedAgainstTheHintElseDisplayZero)
{
    ScopedDisplays displays(TwoDisplays());
    // Below display 0 and left of display 1: on neither.
    const wxPoint pos(1000, 1200);
    const wxSize size(1000, 548);
    int primary = -1;
    // Against display 1 the window keeps 80 columns on the area and its top
    // lies inside; against display 0 its top is below the area.
    EXPECT_FALSE(DisplayUtils::IsOutofDisplayArea(&size, &pos, 1, primary));
    EXPECT_TRUE(DisplayUtils::IsOutofDisplayArea(&size, &pos, -1, primary));
    EXPECT_EQ(primary, 1);
}

// Judged against the hinted display 0 this position would be out twice: x 2500 is past its right
// limit of 1910 and y 1300 is below 1080. The verdict "in" shows that the hint is ignored once a
// display contains the position.
TEST(OutOfDisplayArea, TheDisplayHoldingThePositionWinsOverTheHint)
{
    ScopedDisplays displays(TwoDisplays());
    const wxPoint pos(2500, 1300);  // on display 1, below display 0's bottom
    const wxSize size(690, 548);
    int primary = -1;
    EXPECT_FALSE(DisplayUtils::IsOutofDisplayArea(&size, &pos, 0, primary));
}

// With two displays marked primary the two functions differ: the area check reports index 2, the
// last one, while GetPrimaryDisplay stops at index 0. The middle display is not primary, so
// neither answer is just the neighbour of the other.
TEST(OutOfDisplayArea, LastPrimaryDisplayIsReported)
{
    ScopedDisplays displays({MakeDisplay(wxRect(0, 0, 800, 600), wxRect(0, 0, 800, 600), true),
                             MakeDisplay(wxRect(800, 0, 800, 600), wxRect(800, 0, 800, 600), false),
                             MakeDisplay(wxRect(1600, 0, 800, 600), wxRect(1600, 0, 800, 600), true)});
    const wxPoint pos(10, 10);
    const wxSize size(690, 548);
    int primary = -1;
    EXPECT_FALSE(DisplayUtils::IsOutofDisplayArea(&size, &pos, -1, primary));
    EXPECT_EQ(primary, 2);
    // The default placement takes the first primary display.
    EXPECT_EQ(DisplayUtils::GetPrimaryDisplay(), 0);
}

// These early refusals must leave the caller's primary index as it was, so 42 has to survive all
// three calls.
TEST(OutOfDisplayArea, NoDisplaysOrNoInputMeansOutAndPrimaryUntouched)
{
    const wxPoint pos(10, 10);
    const wxSize size(690, 548);
    int primary = 42;
    {
        // The inner block ends the empty display list before the docked one is installed below.
        ScopedDisplays none({});
        EXPECT_TRUE(DisplayUtils::IsOutofDisplayArea(&size, &pos, -1, primary));
    }
    ScopedDisplays displays(DockedDisplay());
    EXPECT_TRUE(DisplayUtils::IsOutofDisplayArea(nullptr, &pos, -1, primary));
    EXPECT_TRUE(DisplayUtils::IsOutofDisplayArea(&size, nullptr, -1, primary));
    EXPECT_EQ(primary, 42);
}

// The area and the window are halved separately, each rounding down, and only then subtracted. For
// width 691 this gives 928 - 345 = 583 and x 647; halving the difference, (1856 - 691) / 2 = 582,
// would give 646. Keep this order, or windows of odd size move by a pixel.
TEST(CenterWindow, CentresInTheClientAreaWithTruncatedHalves)
{
    ScopedDisplays displays(DockedDisplay());
    // 64 + 1856/2 - 690/2 = 647; 27 + 1053/2 - 548/2 = 27 + 526 - 274 = 279.
    EXPECT_EQ(DisplayUtils::GetPositionToCenterWindow(wxSize(690, 548), 0), wxPoint(647, 279));
    // Odd sizes: 691/2 = 345, 549/2 = 274.
    EXPECT_EQ(DisplayUtils::GetPositionToCenterWindow(wxSize(691, 549), 0), wxPoint(647, 279));
    // Larger than the area: left of and above its origin.
    EXPECT_EQ(DisplayUtils::GetPositionToCenterWindow(wxSize(4000, 3000), 0),
              wxPoint(64 + 928 - 2000, 27 + 526 - 1500));
}

TEST(CenterWindow, OnTheSecondDisplay)
{
    ScopedDisplays displays(TwoDisplays());
    // The area's origin is added here: x is 2215 and y is 446 in desktop coordinates.
    EXPECT_EQ(DisplayUtils::GetPositionToCenterWindow(wxSize(690, 548), 1), wxPoint(1920 + 640 - 345, 720 - 274));
    EXPECT_EQ(DisplayUtils::GetClientTopLeftOfDisplay(1), wxPoint(1920, 0));
    // Half the size, not offset by the area's origin.
    EXPECT_EQ(DisplayUtils::GetCenterOfDisplay(1), wxPoint(640, 720));
}

// The docked area has an origin other than 0 on both axes, so a corner or a half size with the
// origin wrongly added or left out would show.
TEST(CenterWindow, DockedAreaCornerAndHalfSize)
{
    ScopedDisplays displays(DockedDisplay());
    EXPECT_EQ(DisplayUtils::GetClientTopLeftOfDisplay(0), wxPoint(64, 27));
    EXPECT_EQ(DisplayUtils::GetCenterOfDisplay(0), wxPoint(928, 526));
}

// A missing display counts as an empty rectangle at 0, 0. Centring then yields minus half the
// window size, and any index is accepted.
TEST(CenterWindow, WithoutDisplaysTheAreaIsEmpty)
{
    ScopedDisplays none({});
    EXPECT_EQ(DisplayUtils::GetPositionToCenterWindow(wxSize(690, 548), 0), wxPoint(-345, -274));
    EXPECT_EQ(DisplayUtils::GetClientTopLeftOfDisplay(3), wxPoint(0, 0));
    EXPECT_EQ(DisplayUtils::GetScreenResolution(0), wxSize(0, 0));
}

// Index 2 is past the end and gives the last display, -1 gives the first. Callers get a size for
// any index as long as one display exists.
TEST(ScreenResolution, PicksTheDisplayByIndexAndClampsOutsideIndices)
{
    ScopedDisplays displays(TwoDisplays());
    EXPECT_EQ(DisplayUtils::GetScreenResolution(0), wxSize(1920, 1080));
    EXPECT_EQ(DisplayUtils::GetScreenResolution(1), wxSize(1280, 1440));
    EXPECT_EQ(DisplayUtils::GetScreenResolution(2), wxSize(1280, 1440));
    EXPECT_EQ(DisplayUtils::GetScreenResolution(-1), wxSize(1920, 1080));
}

TEST(PrimaryDisplay, FirstPrimaryElseDisplayZero)
{
    {
        ScopedDisplays displays(TwoDisplays());
        EXPECT_EQ(DisplayUtils::GetPrimaryDisplay(), 1);
    }
    // With no display marked primary the answer is 0, the same value as when display 0 is the
    // primary one.
    ScopedDisplays displays({MakeDisplay(wxRect(0, 0, 800, 600), wxRect(0, 0, 800, 600), false),
                             MakeDisplay(wxRect(800, 0, 800, 600), wxRect(800, 0, 800, 600), false)});
    EXPECT_EQ(DisplayUtils::GetPrimaryDisplay(), 0);
}

}  // namespace
