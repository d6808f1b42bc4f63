// The probe type table, the type classes and the alias rules, which need
// no instrument.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CProbeAliasID.h"
#include "Connection.h"
#include "MXSDK2ProbeImpl.h"

namespace {

// The table is checked in both directions, so a name and its number can't drift apart without a
// failing row.
TEST(ProbeTypes, EveryModelNameGivesItsTypeAndBack)
{
    const struct {
        const char* name;
        int type;
    } rows[] = {{"MX-MP70", 830}, {"MX-MP70H", 831}, {"MX-P73", 810},   {"MX-P73H", 811},  {"MX-P73C", 814},
                {"MX-P70", 890},  {"MX-P61B", 808},  {"MX-P62B", 809},  {"MX-P70H", 891},  {"MX-P70C", 894},
                {"MX-VP73", 840}, {"MX-VP60", 841},  {"MX-VP70", 850},  {"MX-VP70T", 851}, {"MX-VP70H", 820},
                {"MX-VP64", 860}, {"MX-VP73A", 800}, {"MX-VP70A", 801}, {"MX-DP8", 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No row uses -7, so a lookup that writes nothing is noticed.
        tagProbeType type = -7;
        EXPECT_EQ(0, MXSDK2ProbeImpl::GetTypeNoFromName(row.name, type));
        EXPECT_EQ(row.type, type);
        std::string name;
        EXPECT_EQ(0, MXSDK2ProbeImpl::GetTypeNameFromNo(row.type, name, false));
        EXPECT_EQ(row.name, name);
    }
    // A failed lookup returns 1 and leaves the caller's number alone. The lower-case spelling
    // fails too, since names are compared with their case.
    tagProbeType type = -7;
    EXPECT_EQ(1, MXSDK2ProbeImpl::GetTypeNoFromName("MX-9A", type));
    EXPECT_EQ(1, MXSDK2ProbeImpl::GetTypeNoFromName("mx-p73", type));
    EXPECT_EQ(-7, type);
}

// Several numbers share one name: 812 gives the same text as 810. The flag switches the naming, so
// 850 is "MX-9A" with it and "MX-VP70" without. An unknown number returns 1 but still writes the
// dashes.
TEST(ProbeTypes, NamesOfVariantsFamiliesAndUnknownNumbers)
{
    const struct {
        int type;
        bool mx9;
        const char* name;
        int result;
    } rows[] = {{812, false, "MX-P73", 0},      {893, false, "MX-P70H", 0}, {845, false, "MX-7 Series", 0},
                {899, false, "MX-7 Series", 0}, {700, false, "------", 1},  {900, false, "------", 1},
                {850, true, "MX-9A", 0},        {840, true, "MX-9C", 0},    {830, true, "MX-9CS", 0},
                {100, true, "------", 1},       {810, true, "------", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        std::string name;
        EXPECT_EQ(row.result, MXSDK2ProbeImpl::GetTypeNameFromNo(row.type, name, row.mx9));
        EXPECT_EQ(row.name, name);
    }
}

// The five types of the first loop belong to both classes, those of the second only to the
// colour-only class. In the third, 839 and 890 sit just outside the colour-only values 840 and
// 889.
TEST(ProbeTypes, CmpAutoAndColourOnlyClasses)
{
    for (int t : {800, 801, 808, 809, 820}) {
        EXPECT_TRUE(MXSDK2ProbeImpl::IsCMPAutoProbe(t)) << t;
        EXPECT_TRUE(MXSDK2ProbeImpl::IsColorOnlyProbe(t)) << t;
    }
    for (int t : {840, 860, 889}) {
        EXPECT_FALSE(MXSDK2ProbeImpl::IsCMPAutoProbe(t)) << t;
        EXPECT_TRUE(MXSDK2ProbeImpl::IsColorOnlyProbe(t)) << t;
    }
    for (int t : {100, 810, 839, 890, 1850}) {
        EXPECT_FALSE(MXSDK2ProbeImpl::IsCMPAutoProbe(t)) << t;
        EXPECT_FALSE(MXSDK2ProbeImpl::IsColorOnlyProbe(t)) << t;
    }
}

// The rows run in order on one alias table, so the first "Left" succeeds and the second is refused
// as taken. "P10" is refused although nobody holds it, while "P0", "P01" and "P11" are free: only
// the plain forms P1 to P10 count as reserved.
TEST(ProbeAlias, ReservedAndTakenIdsAreRefused)
{
    CProbeAliasID aliases;
    MXSDK2ProbeImpl probe;
    probe.m_pConnectionMutex = std::make_shared<CConnectionMutex>();
    probe.m_pProbeAliasID = &aliases;
    // The probe is number 2, so the "P2" row also shows that a probe can't set its own default ID
    // again.
    probe.SetNumber(2);
    aliases.SetAliasID(1, "P1");
    aliases.SetAliasID(2, "P2");
    aliases.SetAliasID(3, "Right");
    const struct {
        const char* id;
        int result;
    } rows[] = {{"", 422}, {"P1", 403}, {"P10", 403}, {"P2", 403}, {"Right", 403}, {"P11", 0},
                {"P0", 0}, {"P01", 0},  {"P1a", 0},   {"P", 0},    {"Left", 0},    {"Left", 403}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.result, probe.put_ID(row.id));
    }
    EXPECT_EQ(422, probe.put_ID(nullptr));
    EXPECT_TRUE(probe.IsIDEqualTo("Left"));
    EXPECT_FALSE(probe.IsIDEqualTo("left"));

    // Five bytes are exactly "Left" plus its NUL.
    char text[5];
    unsigned long size = sizeof text;
    EXPECT_EQ(0, probe.get_ID(text, &size));
    EXPECT_STREQ("Left", text);
    size = 4;  // one short of the text and its NUL
    EXPECT_EQ(430, probe.get_ID(text, &size));
    // On 430 the size argument returns the length needed, so a caller can retry with a larger
    // buffer.
    EXPECT_EQ(5u, size);
    EXPECT_EQ(410, probe.get_ID(nullptr, &size));
    EXPECT_EQ(410, probe.get_ID(text, nullptr));
}

}  // namespace
