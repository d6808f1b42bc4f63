// The command text and the status rule of the command pattern.
#include "CommandPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatCommand, AppendsTheCarriageReturn)
{
    char buffer[kCommandBufferSize];
    ASSERT_TRUE(FormatCommand(buffer, sizeof buffer, "DPR,%d", 3));
    EXPECT_STREQ(buffer, "DPR,3\r");
    ASSERT_TRUE(FormatCommand(buffer, sizeof buffer, "RPR"));
    EXPECT_STREQ(buffer, "RPR\r");
    ASSERT_TRUE(FormatCommand(buffer, sizeof buffer, "MVS,%.2f", 1.5));
    EXPECT_STREQ(buffer, "MVS,1.50\r");
}

// 48 characters, the CR and the NUL fill the 50 bytes; one more character
// would leave no room for the CR, and such a command is never sent.
TEST(FormatCommand, CommandThatLeavesNoRoomForItsCrIsRefused)
{
    char buffer[kCommandBufferSize];
    const std::string fits(48, 'A');
    ASSERT_TRUE(FormatCommand(buffer, sizeof buffer, "%s", fits.c_str()));
    EXPECT_EQ(std::string(buffer), fits + "\r");
    const std::string tooLong(49, 'A');
    EXPECT_FALSE(FormatCommand(buffer, sizeof buffer, "%s", tooLong.c_str()));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(FormatCommand(buffer, 1, "X"));
}

struct StatusCase {
    const char* line;
    int result;
    int status;
    int code;
};

TEST(ReplyResult, OkIsSuccessEverythingElseIs500PlusItsCode)
{
    const StatusCase cases[] = {
        {"OK00", 0, 0, 0},    {"OK00,100,12345678", 0, 0, 0},
        {"OK02,P1", 0, 0, 2}, {"ER10", 510, 1, 10},
        {"ER05", 505, 1, 5},  {"ER", 599, 1, 99},
        {"ER1", 501, 1, 1},   {"ERxx", 599, 1, 99},
        {"XX00", 500, 1, 0},  {" OK00", 599, 1, 99},
        {"", 599, 1, 99},     {"ok00", 500, 1, 0},
    };
    for (const StatusCase& c : cases) {
        SCmndStatus status{-1, -1};
        EXPECT_EQ(ReplyResult(c.line, &status), c.result) << '"' << c.line << '"';
        EXPECT_EQ(status.status, c.status) << c.line;
        EXPECT_EQ(status.code, c.code) << c.line;
    }
    EXPECT_EQ(ReplyResult(nullptr, nullptr), 599);
}

}  // namespace
