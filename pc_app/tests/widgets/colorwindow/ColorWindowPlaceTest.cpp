// Where a colour patch window opens beside the window it serves: never over
// it, on the display that holds the window, the first side with room for
// the whole window, else shrunk to the side with the most room; and the
// remembered place kept whenever it covers nothing of the window.
#include <gtest/gtest.h>

#include <ostream>

#include "widgets/ColorWindowPlace.h"

namespace {

using Chroma::ColorWindowPlace::Beside;
using Chroma::ColorWindowPlace::Choose;
using Chroma::ColorWindowPlace::kGap;

const wxSize kSmallest(149, 151);
const wxSize kPatch(690, 548);
const wxRect kScreen(0, 0, 1920, 1080);

struct BesideCase {
    const char* name;
    wxRect owner;
    wxSize patch;
    wxRect expected;  // empty: no place
};

void PrintTo(const BesideCase& c, std::ostream* out) { *out << c.name; }

class BesideRule : public ::testing::TestWithParam<BesideCase> {};

TEST_P(BesideRule, GivesTheExpectedPlaceThatCoversNothingOfTheOwner)
{
    const BesideCase& c = GetParam();
    const std::optional<wxRect> place = Beside(c.owner, c.patch, kScreen, kSmallest);
    if (c.expected.IsEmpty()) {
        EXPECT_FALSE(place.has_value());
        return;
    }
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, c.expected);
    EXPECT_FALSE(place->Intersects(c.owner)) << "over the owner";
    EXPECT_TRUE(kScreen.Contains(*place)) << "off the screen";
    EXPECT_GE(place->GetWidth(), kSmallest.GetWidth());
    EXPECT_GE(place->GetHeight(), kSmallest.GetHeight());
}

INSTANTIATE_TEST_SUITE_P(
    Sides, BesideRule,
    ::testing::Values(
        // A window at the left: the whole patch fits at its right, level with its top.
        BesideCase{"RightWhenItFits", wxRect(0, 100, 900, 600), kPatch, wxRect(900 + kGap, 100, 690, 548)},
        // At the right edge: at its left, against it.
        BesideCase{"LeftWhenOnlyThatFits", wxRect(1000, 100, 920, 600), kPatch,
                   wxRect(1000 - kGap - 690, 100, 690, 548)},
        // Low on the screen: the patch starts higher so that it stays on it.
        BesideCase{"KeptOnTheScreenAlongTheSide", wxRect(0, 700, 900, 380), kPatch,
                   wxRect(900 + kGap, 1080 - 548, 690, 548)},
        // Wide and short at the top: below it.
        BesideCase{"BelowAWideWindow", wxRect(100, 0, 1800, 400), kPatch, wxRect(100, 400 + kGap, 690, 548)},
        // The calibration window centred on 1920 x 1080: no side holds the whole
        // patch; the right one (418 columns) has the most room.
        BesideCase{"ShrunkToTheSideWithTheMostRoom", wxRect(417, 190, 1085, 700), kPatch,
                   wxRect(1502 + kGap, 190, 1920 - 1502 - kGap, 548)},
        // A maximised window leaves nothing.
        BesideCase{"NoneBesideAFullScreenWindow", kScreen, kPatch, wxRect()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseRule, KeepsARememberedPlaceClearOfTheOwnerAndMovesOneOverIt)
{
    const std::vector<DisplayInfo> displays = {
        {wxRect(0, 0, 1920, 1080), wxRect(0, 0, 1920, 1080), true},
        {wxRect(1920, 0, 1280, 1024), wxRect(1920, 30, 1280, 994), false},
    };
    const wxRect owner(1970, 130, 500, 500);  // on the second display
    // Where the user left it, clear of the owner: kept, on whichever display.
    for (const wxRect& clear : {wxRect(0, 0, 690, 548), wxRect(2730, 130, 400, 400)})
        EXPECT_EQ(Choose(owner, clear, kSmallest, displays), clear);
    // Over the owner: beside it on the owner's display, right of it.
    const wxRect moved = Choose(owner, wxRect(2000, 100, 690, 548), kSmallest, displays);
    EXPECT_FALSE(moved.Intersects(owner));
    EXPECT_TRUE(displays[1].clientArea.Contains(moved)) << moved.x << "," << moved.y;
    EXPECT_EQ(moved.GetLeft(), 2470 + kGap);
    // No room anywhere: the remembered place stays (the window is never lost).
    const wxRect full(1920, 30, 1280, 994);
    EXPECT_EQ(Choose(full, wxRect(2000, 100, 690, 548), kSmallest, displays), wxRect(2000, 100, 690, 548));
}

}  // namespace
