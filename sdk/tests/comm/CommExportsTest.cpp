// libMXSDK2Comm exports its eleven functions and nothing else.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ElfExports.h"

// Reads the exported names from the built library and compares them with the full expected list.
// Sorting first makes the order in the symbol table irrelevant; a missing or an additional name
// fails the test.
TEST(CommExports, ExactlyTheElevenFunctions)
{
    std::vector<std::string> names = elftest::ExportedNames(MXSDK2COMM_FILE);
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {"CommCancelRead", "CommClose",    "CommDiscardInput", "CommFlowCtrl",
                                               "CommOpen",       "CommPurge",    "CommRead",         "CommReadBytes",
                                               "CommReadBytes",  "CommReadSize", "CommWrite"};
    EXPECT_EQ(names, expected);
}
