// Comparing and copying axis scales: SameCustomScale is true when the
// scales differ; CopyCustomScaleFrom takes the flags and only the custom
// pairs of the axes left manual.
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "graphs/AxisScale.h"

namespace {

using Chroma::AxisScale;

// Checks the comparison and the copying of AxisScale records on plain values, without a window.
// Manual gives a scale whose axes are all manual and whose six limits differ from each other, so a
// limit taken from the wrong axis or the wrong end shows as a wrong number. The tests change
// single fields of it and compare or copy the result.
AxisScale Manual()
{
    AxisScale scale;
    scale.isAutoX = scale.isAutoY1 = scale.isAutoY2 = false;
    scale.customMaxX = 10, scale.customMinX = 1;
    scale.customMaxY1 = 20, scale.customMinY1 = 2;
    scale.customMaxY2 = 30, scale.customMinY2 = 3;
    return scale;
}

TEST(AxisScaleCompare, IsTrueExactlyWhenAFlagOrACustomLimitDiffers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void(AxisScale&)> change;
        bool differs;
    } cases[] = {
        {"itself", [](AxisScale&) {}, false},
        {"one custom minimum", [](AxisScale& s) { s.customMinY1 = 2.5; }, true},
        {"the X maximum", [](AxisScale& s) { s.customMaxX = 11; }, true},
        {"a Y2 flag", [](AxisScale& s) { s.isAutoY2 = true; }, true},
        {"a limit that is not a number", [nan](AxisScale& s) { s.customMaxY2 = nan; }, true},
        {"the automatic pairs only", [](AxisScale& s) { s.autoMaxX = 99, s.autoMinY1 = -5, s.autoMaxY2 = 7; }, false},
    };
    for (const auto& c : cases) {
        // A fresh scale for each case, so that changes do not add up.
        AxisScale changed = Manual();
        c.change(changed);
        EXPECT_EQ(Manual().SameCustomScale(changed), c.differs) << c.what;
        EXPECT_EQ(changed.SameCustomScale(Manual()), c.differs) << c.what << ", the other way round";
    }
    // A quiet NaN is unequal to itself, so an unchanged scale still counts as different.
    AxisScale withNan = Manual();
    withNan.customMinX = nan;
    EXPECT_TRUE(withNan.SameCustomScale(withNan)) << "not a number differs even from itself";
}

TEST(AxisScaleCopy, TakesTheFlagsAndOnlyTheManualAxesPairs)
{
    AxisScale target;
    // Negative numbers that the source does not hold, so a kept pair can be told from a copied
    // one.
    target.customMaxY1 = -1, target.customMinY1 = -2;
    target.autoMaxX = 5, target.autoMinX = 4;
    AxisScale source = Manual();
    // The source still holds 20 and 2 for Y1; the flag alone must keep them from being copied.
    source.isAutoY1 = true;
    source.autoMaxX = 77;
    target.CopyCustomScaleFrom(source);
    EXPECT_FALSE(target.isAutoX);
    EXPECT_TRUE(target.isAutoY1);
    EXPECT_FALSE(target.isAutoY2);
    EXPECT_EQ(target.customMaxX, 10);
    EXPECT_EQ(target.customMinX, 1);
    EXPECT_EQ(target.customMaxY1, -1) << "an automatic Y1 keeps the target's pair";
    EXPECT_EQ(target.customMinY1, -2);
    EXPECT_EQ(target.customMaxY2, 30);
    EXPECT_EQ(target.customMinY2, 3);
    EXPECT_EQ(target.autoMaxX, 5) << "automatic pairs stay";
    EXPECT_EQ(target.autoMinX, 4);
    // False means no difference: the copied target holds no NaN.
    EXPECT_FALSE(target.SameCustomScale(target));
}

}  // namespace
