// The device record's fixed layout and the model table shared by the probe
// object and the Ethernet search.
#include "MXSDK2DeviceData.h"
#include "MXSDK2ProbeModels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

TEST(DeviceRecord, LayoutIsTheProgramsBlockOf1173Bytes)
{
    // Field offsets as the program reads them out of the copied blocks.
    struct Row {
        std::size_t offset, expected;
    };
    const Row rows[] = {
        {offsetof(tagMXSDK2DeviceData, interfaceType), 0}, {offsetof(tagMXSDK2DeviceData, portName), 4},
        {offsetof(tagMXSDK2DeviceData, deviceID), 68},     {offsetof(tagMXSDK2DeviceData, btAddress), 76},
        {offsetof(tagMXSDK2DeviceData, serialNo), 108},    {offsetof(tagMXSDK2DeviceData, parentSerialNo), 117},
        {offsetof(tagMXSDK2DeviceData, probeType), 126},   {offsetof(tagMXSDK2DeviceData, probeFlag), 130},
        {offsetof(tagMXSDK2DeviceData, reserved), 131},    {offsetof(tagMXSDK2DeviceData, probeNo), 135},
        {offsetof(tagMXSDK2DeviceData, version), 139},     {offsetof(tagMXSDK2DeviceData, reservedText), 149},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.offset, r.expected);
    EXPECT_EQ(sizeof(tagMXSDK2DeviceData), 1173u);

    // Arrays are contiguous blocks: the second record starts at byte 1173, and
    // a value written through the struct lands at its byte offset.
    tagMXSDK2DeviceData two[2];
    std::memset(two, 0, sizeof two);
    two[1].deviceID = 0x0102030405060708LL;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(two);
    EXPECT_EQ(bytes[1173 + 68], 0x08);
    EXPECT_EQ(bytes[1173 + 75], 0x01);
    two[0].probeFlag = 1;
    EXPECT_EQ(bytes[130], 1);
}

TEST(ModelTable, NamesToTypes)
{
    struct Case {
        const char* name;
        int type;
    };
    const Case known[] = {{"MX-MP70", 830}, {"MX-MP70H", 831}, {"MX-P73", 810},   {"MX-P73H", 811},  {"MX-P73C", 814},
                          {"MX-P70", 890},  {"MX-P61B", 808},  {"MX-P62B", 809},  {"MX-P70H", 891},  {"MX-P70C", 894},
                          {"MX-VP73", 840}, {"MX-VP60", 841},  {"MX-VP70", 850},  {"MX-VP70T", 851}, {"MX-VP70H", 820},
                          {"MX-VP64", 860}, {"MX-VP73A", 800}, {"MX-VP70A", 801}, {"MX-DP8", 100}};
    for (const Case& c : known) {
        int type = -7;
        EXPECT_EQ(ProbeTypeFromModelName(c.name, type), 0) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    // Exact text only; the MX-9 family names are not in the table.
    for (const char* unknown : {"MX-9A", "mx-dp8", "MX-DP8 ", "MX-P7", ""}) {
        int type = -7;
        EXPECT_EQ(ProbeTypeFromModelName(unknown, type), 1) << unknown;
        EXPECT_EQ(type, -7) << unknown;
    }
}

TEST(ModelTable, TypesToNames)
{
    struct Case {
        int type;
        bool mx9;
        const char* name;
        int result;
    };
    const Case cases[] = {
        {100, false, "MX-DP8", 0},      {812, false, "MX-P73", 0},  {813, false, "MX-P73H", 0},
        {852, false, "MX-VP70", 0},     {893, false, "MX-P70H", 0}, {845, false, "MX-7 Series", 0},
        {899, false, "MX-7 Series", 0}, {700, false, "------", 1},  {900, false, "------", 1},
        {850, true, "MX-9A", 0},        {840, true, "MX-9C", 0},    {830, true, "MX-9CS", 0},
        {100, true, "------", 1},       {810, true, "------", 1},
    };
    for (const Case& c : cases) {
        std::string name = "x";
        EXPECT_EQ(ProbeModelNameFromType(c.type, name, c.mx9), c.result) << c.type;
        EXPECT_EQ(name, c.name) << c.type;
    }
}

}  // namespace
