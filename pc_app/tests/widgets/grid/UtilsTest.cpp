// The drawing utilities and the drag-selection event, which need no display.
#include <gtest/gtest.h>

#include <memory>

#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomMouseEvent.h"

namespace {

// The release set for testing is class-wide state, so it is cleared after each test; otherwise the
// next one would see the last release set here.
class KernelRelease : public ::testing::Test {
protected:
    void TearDown() override { wxCustomControlUtils::SetKernelReleaseForTesting(nullptr); }
};

TEST_F(KernelRelease, ParsedNumbersAndTheDrawingTheySelect)
{
    // Numbers are read from the left and reading ends at the first part that is not one; what was
    // not read is -1. So "18.x.5" gives 18, -1, -1 although a 5 follows. The compatibility drawing
    // starts at major 18: "17.7.0" is below it, "18.0.0" is not.
    const struct {
        const char* release;
        short major, minor, patch;
        bool compatibility;
    } cases[] = {
        {"17.7.0", 17, 7, 0, false}, {"18.0.0", 18, 0, 0, true},   {"23.1.0", 23, 1, 0, true},
        {"19.2", 19, 2, -1, true},   {"17", 17, -1, -1, false},    {"not a release", -1, -1, -1, false},
        {"", -1, -1, -1, false},     {"18.x.5", 18, -1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        wxCustomControlUtils::SetKernelReleaseForTesting(c.release);
        osxKernelVersion version;
        // 99 is in no case, so a field that GetKernelVersion leaves unwritten fails the
        // comparison, also where -1 is expected.
        version.major = version.minor = version.patch = 99;
        wxCustomControlUtils::GetKernelVersion(&version);
        EXPECT_EQ(version.major, c.major);
        EXPECT_EQ(version.minor, c.minor);
        EXPECT_EQ(version.patch, c.patch);
        EXPECT_EQ(wxCustomControlUtils::NeedsCompatibilityFix(), c.compatibility);
    }
    // A release longer than the read buffer is cut, not overrun.
    const std::string longRelease = "18.1.2." + std::string(1000, 'x');
    wxCustomControlUtils::SetKernelReleaseForTesting(longRelease.c_str());
    osxKernelVersion version;
    wxCustomControlUtils::GetKernelVersion(&version);
    EXPECT_EQ(version.major, 18);
    EXPECT_EQ(version.minor, 1);
    // A null target must be accepted; there is no result to compare, the call just has to return.
    wxCustomControlUtils::GetKernelVersion(nullptr);
}

// Runs with no release set, so it checks the defaults that the other test overrides. A major of 18
// or more and the compatibility drawing belong together, as in the table above.
TEST_F(KernelRelease, ThisSystemTakesTheCurrentDrawing)
{
    osxKernelVersion version;
    wxCustomControlUtils::GetKernelVersion(&version);
    EXPECT_GE(version.major, 18);
    EXPECT_TRUE(wxCustomControlUtils::NeedsCompatibilityFix());
    EXPECT_FALSE(wxCustomControlUtils::isHighContrast());
    EXPECT_FALSE(wxCustomControlUtils::isOSWindows7());
    EXPECT_FALSE(wxCustomControlUtils::isWin7);
}

TEST(TextVAlignMargins, CentredOrZero)
{
    // The margin is half of what the height leaves after both borders and the text, rounded down:
    // 30 - 2*2 - 10 = 16 gives 8, and 31 - 10 = 21 gives 10. Where the text does not fit, as in 10
    // - 4 - 20, it is 0 and not negative.
    const struct {
        int height, border, text, margin;
    } cases[] = {{30, 2, 10, 8}, {31, 0, 10, 10}, {20, 0, 20, 0}, {10, 2, 20, 0}, {12, 2, 9, 0}, {40, 5, 9, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(wxCustomControlUtils::GetTextVAlignMargins(c.height, c.border, c.text), c.margin)
            << c.height << " " << c.border << " " << c.text;
}

TEST(CustomMouseEvent, PointsFlagAndClone)
{
    EXPECT_NE(static_cast<wxEventType>(EVT_CUSTOM_MOUSE), wxEVT_NULL);
    wxCustomMouseEvent event(EVT_CUSTOM_MOUSE, 42);
    EXPECT_EQ(event.GetEventType(), EVT_CUSTOM_MOUSE);
    EXPECT_EQ(event.GetId(), 42);
    EXPECT_EQ(event.getStartPoint(), wxPoint(0, 0));
    EXPECT_EQ(event.getCurrentPoint(), wxPoint(0, 0));
    EXPECT_FALSE(event.isMouseUp());
    EXPECT_EQ(event.getSelectionBox(), wxRect(0, 0, 0, 0));

    event.setStartPoint(wxPoint(120, 80));
    event.setCurrentPoint(wxPoint(30, 10));
    event.setMouseUp(true);
    // The toolkit clones events to queue them, and the caller owns the copy. The cast yields null
    // if Clone returned a plain base event, which would have lost the points and the flag.
    std::unique_ptr<wxEvent> clone(event.Clone());
    auto* copy = dynamic_cast<wxCustomMouseEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEventType(), EVT_CUSTOM_MOUSE);
    EXPECT_EQ(copy->GetId(), 42);
    EXPECT_EQ(copy->getStartPoint(), wxPoint(120, 80));
    EXPECT_EQ(copy->getCurrentPoint(), wxPoint(30, 10));
    EXPECT_TRUE(copy->isMouseUp());
}

// The box starts at the smaller x and y and its size is the plain difference, with no pixel added.
// A drag from (-5, 7) to (3, 7) is 8 wide and 0 high.
TEST(CustomMouseEvent, SelectionBoxWhicheverWayTheDragWent)
{
    const struct {
        wxPoint start, current;
        wxRect box;
    } cases[] = {
        {{10, 20}, {50, 60}, {10, 20, 40, 40}},  // down right
        {{50, 60}, {10, 20}, {10, 20, 40, 40}},  // up left
        {{50, 20}, {10, 60}, {10, 20, 40, 40}},  // down left
        {{10, 60}, {50, 20}, {10, 20, 40, 40}},  // up right
        {{-5, 7}, {3, 7}, {-5, 7, 8, 0}},        // a flat drag
    };
    for (const auto& c : cases) {
        wxCustomMouseEvent event(EVT_CUSTOM_MOUSE, 1);
        event.setStartPoint(c.start);
        event.setCurrentPoint(c.current);
        EXPECT_EQ(event.getSelectionBox(), c.box);
    }
}

TEST(CustomMouseEvent, ReachesAHandlerBoundToItsType)
{
    wxEvtHandler handler;
    wxRect seen;
    // ProcessEvent calls the handler before it returns, so capturing by reference is enough. It
    // reports true because the handler does not skip the event. From (4, 9) to (1, 2) the box is
    // at (1, 2), 3 wide and 7 high.
    handler.Bind(EVT_CUSTOM_MOUSE, [&](wxCustomMouseEvent& e) { seen = e.getSelectionBox(); });
    wxCustomMouseEvent event(EVT_CUSTOM_MOUSE, 7);
    event.setStartPoint(wxPoint(4, 9));
    event.setCurrentPoint(wxPoint(1, 2));
    EXPECT_TRUE(handler.ProcessEvent(event));
    EXPECT_EQ(seen, wxRect(1, 2, 3, 7));
}

}  // namespace
