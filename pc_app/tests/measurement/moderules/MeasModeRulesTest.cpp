// The measurement-mode choice: which parameter fields a mode enables, and
// when the package item is offered or withdrawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measurement/MeasModeRules.h"

namespace {

using Chroma::MeasParamFields;
using Chroma::PackageModeChange;

// One row gives a mode number and the state it must leave the two parameter fields in. The mode is
// a plain int, so the table can also hold numbers that stand for no mode.
struct FieldCase {
    int m_mode;
    bool m_text1;
    bool m_text2;
};

TEST(MeasModeSelected, IntervalEnablesBothFieldsPackageTheCountOnly)
{
    // The last two rows lie just below and just above the modes 0 to 3. A number that is no mode
    // must enable neither field.
    const FieldCase cases[] = {
        {Chroma::MeasModeSingle, false, false},
        {Chroma::MeasModeContinuous, false, false},
        {Chroma::MeasModeInterval, true, true},
        {Chroma::MeasModePackage, true, false},
        {-1, false, false},
        {4, false, false},
    };
    for (const FieldCase& c : cases) {
        const MeasParamFields fields = Chroma::MeasModeFields(c.m_mode);
        EXPECT_EQ(fields.m_text1, c.m_text1) << "mode " << c.m_mode;
        EXPECT_EQ(fields.m_text2, c.m_text2) << "mode " << c.m_mode;
    }
}

TEST(EnableIntervalPanel, BothFieldsFollow)
{
    for (bool enable : {false, true}) {
        const MeasParamFields fields = Chroma::IntervalPanelFields(enable);
        EXPECT_EQ(fields.m_text1, enable);
        EXPECT_EQ(fields.m_text2, enable);
    }
}

// The first four values after the name are the arguments of the call, with m_selection counted
// from 0 and -1 for no selection. The last three are the change expected back.
struct PackageCase {
    std::string m_name;
    bool m_enable;
    bool m_boxType;
    unsigned m_items;
    int m_selection;
    bool m_fallBack;
    bool m_remove;
    bool m_append;
};

TEST(EnablePackageMode, OffersThePackageItemOnABoxTypeBodyOnly)
{
    // Four items mean the package item is in the list, at index 3; three mean it is not. With 4
    // items and selection 3, losing the box-type body gives both a fall back and a removal; with
    // selection 2 the item goes but the selection may stay. Both flags must be true for the item
    // to be offered.
    const std::vector<PackageCase> cases{
        {"box tab with package offers it once", true, true, 3, 0, false, false, true},
        {"box tab already offering keeps it", true, true, 4, 3, false, false, false},
        {"flicker tab while package selected falls back", false, true, 4, 3, true, true, false},
        {"flicker tab in interval mode only withdraws", false, true, 4, 2, false, true, false},
        {"flicker tab without the item changes nothing", false, true, 3, 1, false, false, false},
        {"not box-type while package selected falls back", true, false, 4, 3, true, true, false},
        {"not box-type never offers", true, false, 3, 0, false, false, false},
        {"nothing selected", false, false, 4, -1, false, true, false},
    };
    for (const PackageCase& c : cases) {
        const PackageModeChange change = Chroma::PackageModeFor(c.m_enable, c.m_boxType, c.m_items, c.m_selection);
        EXPECT_EQ(change.m_fallBackToSingle, c.m_fallBack) << c.m_name;
        EXPECT_EQ(change.m_removePackageItem, c.m_remove) << c.m_name;
        EXPECT_EQ(change.m_appendPackageItem, c.m_append) << c.m_name;
    }
}

// The choice as EnablePackageMode and MeasModeSelected leave it: switching
// to an instrument that is not box-type in package mode falls back to
// single mode with both fields greyed, and offers three modes; switching
// back offers the fourth again without selecting it.
TEST(EnablePackageMode, SwitchingAwayFromABoxTypeBodyInPackageModeFallsBackToSingle)
{
    struct Choice {
        unsigned m_items = Chroma::kMeasModeItemsWithPackage;
        int m_selection = Chroma::MeasModePackage;
        int m_measMode = Chroma::MeasModePackage;
        MeasParamFields m_fields = Chroma::MeasModeFields(Chroma::MeasModePackage);
    } choice;
    // The field has to start enabled, or the later check that it is greyed would prove nothing.
    ASSERT_TRUE(choice.m_fields.m_text1);

    // PackageModeFor only reports what should change, so the test carries it out on its own state.
    // The change is worked out once, from the count and selection as they were before any of the
    // three steps.
    const auto apply = [&choice](bool enable, bool boxType) {
        const PackageModeChange change = Chroma::PackageModeFor(enable, boxType, choice.m_items, choice.m_selection);
        if (change.m_fallBackToSingle) {
            choice.m_selection = Chroma::MeasModeSingle;
            choice.m_measMode = Chroma::MeasModeSingle;
            choice.m_fields = Chroma::MeasModeFields(Chroma::MeasModeSingle);
        }
        if (change.m_removePackageItem)
            --choice.m_items;
        if (change.m_appendPackageItem)
            ++choice.m_items;
    };

    apply(true, false);
    EXPECT_EQ(choice.m_items, Chroma::kMeasModeItemsWithoutPackage);
    EXPECT_EQ(choice.m_selection, Chroma::MeasModeSingle);
    EXPECT_EQ(choice.m_measMode, Chroma::MeasModeSingle);
    EXPECT_FALSE(choice.m_fields.m_text1);
    EXPECT_FALSE(choice.m_fields.m_text2);

    // The same call again: with the count already at 3 there is nothing left to remove, so it must
    // not sink to 2.
    apply(true, false);
    EXPECT_EQ(choice.m_items, Chroma::kMeasModeItemsWithoutPackage);

    // The count goes from 3 back to 4, while the selection stays on single mode.
    apply(true, true);
    EXPECT_EQ(choice.m_items, Chroma::kMeasModeItemsWithPackage);
    EXPECT_EQ(choice.m_selection, Chroma::MeasModeSingle);
    // A repeated offer must not add a fifth item.
    apply(true, true);
    EXPECT_EQ(choice.m_items, Chroma::kMeasModeItemsWithPackage);
}

}  // namespace
