// The main of the tests whose traffic must stay on this machine: the process
// enters a network namespace of its own that holds only the loopback
// interface before any thread starts, so that a test run by hand is as
// confined as under ctest. Where that namespace cannot be made no test
// runs: the program fails with the reason instead of sending on a real
// interface.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LoopbackOnlyNetwork.h"

int main(int argc, char** argv)
{
    std::string why;
    const bool made = mxtest::EnterLoopbackOnlyNetwork(&why);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as ctest does to find them) sends nothing.
    if (!made && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr,
                     "%s: FAILED, no test run: these tests run only in a network namespace of their own that holds "
                     "only the loopback interface, and it could not be made: %s\n",
                     argv[0], why.c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
