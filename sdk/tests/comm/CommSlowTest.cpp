// A serial read with time-out 0 ("no limit") still ends: after the default
// time-out of 15 s.
#include <gtest/gtest.h>

#include "MXSDK2Comm.h"
#include "PtyPair.h"

TEST(CommSlow, ReadWithTimeOut0EndsAfterTheDefault15Seconds)
{
    commtest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(CommOpen(pty.path(), 38400, 7, 2, 2, 1), 0u);
    ASSERT_EQ(CommWrite(pty.path(), "MSR\r", 4, 1), 0u);
    ASSERT_TRUE(pty.Send("OK00,"));
    char buffer[64];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 0, 1), 10u);
    const long long took = commtest::MsSince(start);
    EXPECT_GE(took, 15000);
    EXPECT_LT(took, 17000);
    EXPECT_STREQ(buffer, "OK00,");
    EXPECT_EQ(CommClose(pty.path()), 0u);
}
