// What a calculation object costs before any flicker evaluation.
#include <gtest/gtest.h>
#include <malloc.h>

#include "CalcFunctions.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// glibc serves large requests through mmap and counts them in hblkhd, not in uordblks, so both are
// summed to see big buffers as well as small ones.
size_t allocatedBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(Memory, ColourOnlyStaysBelowEightMegabytes)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers keep their own heap";
    const size_t before = allocatedBytes();
    {
        CalcFunctions calc(true);
        double o[17];
        calc.CalculateColor(30, 40, 20, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                            &o[11], &o[12], &o[13], &o[14], &o[15], &o[16]);
        calc.CalculateSetSamplingCondition(10.0, 19);  // settings alone allocate no flicker buffers
        calc.CalculateSetFilterType(3);
        const size_t used = allocatedBytes() - before;
        RecordProperty("bytes", static_cast<int>(used));
        EXPECT_LT(used, 8u * 1024 * 1024);
    }
    // The inner scope has destroyed the object by now. Adding the slack to the baseline instead of
    // subtracting keeps this unsigned comparison right even when the heap ends below its starting
    // size.
    EXPECT_LT(allocatedBytes(), before + 64u * 1024);  // and gives it all back
}

}  // namespace
