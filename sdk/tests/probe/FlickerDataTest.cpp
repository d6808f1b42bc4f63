// The flicker data records: array sizes per family, what allocation and
// the resets leave, and deep copies.
#include <gtest/gtest.h>

#include "MXSDK2FlickerData.h"

namespace {

// The family flag picks the array length: false gives 8192 elements, true gives 524288. The second
// allocData call runs on a record that already holds the short arrays, so it also covers replacing
// arrays in place.
TEST(FlickerData, AdcRecordSizesByFamily)
{
    tagMXSDK2ProbeADCFlickerData r;
    EXPECT_EQ(0, r.capacity);
    EXPECT_EQ(nullptr, r.waveFL);
    ASSERT_TRUE(r.allocData(false));
    EXPECT_EQ(8192, r.capacity);
    // Index 8191 is the last of the 8192 elements, so the write reaches the far end of the short
    // array.
    r.spectrum[8191] = 1.0;
    ASSERT_TRUE(r.allocData(true));
    EXPECT_EQ(524288, r.capacity);
    for (double* a : {r.waveFL, r.waveCd, r.filteredFL, r.filteredCd, r.wave2FL, r.wave2Cd, r.filtered2FL,
                      r.filtered2Cd, r.spectrum}) {
        // Testing both the first and the last element shows that the new length is usable and was
        // zeroed to its end.
        ASSERT_NE(nullptr, a);
        EXPECT_EQ(0.0, a[0]);
        EXPECT_EQ(0.0, a[524287]);
    }
    // The mean count starts at 1, not 0, unlike the sample data around it.
    EXPECT_EQ(1.0, r.meanCount);
}

// With false the record is only partly filled: series 0, 2, 3 and 4 stay null, so code that walks
// the series has to test the pointers first.
TEST(FlickerData, AfeRecordOfTheOtherFamilyHasOnlyTheFirstSetSeriesOneAndTheSpectrum)
{
    tagMXSDK2ProbeAFEFlickerData r;
    ASSERT_TRUE(r.allocData(false));
    EXPECT_EQ(99999, r.capacity);
    EXPECT_NE(nullptr, r.waveCd);
    EXPECT_NE(nullptr, r.series[1].filteredCd);
    EXPECT_NE(nullptr, r.spectrum);
    for (int s : {0, 2, 3, 4}) {
        EXPECT_EQ(nullptr, r.series[s].waveFL);
        EXPECT_EQ(nullptr, r.series[s].filteredCd);
    }
    // After allocation the selection lies outside the series array, so it can't be used as an
    // index yet.
    EXPECT_EQ(-1, r.selectedSeries);
    r.series[1].waveCd[99998] = 2.0;
    r.zeroPointers();  // must not touch the missing series
    EXPECT_EQ(0.0, r.series[1].waveCd[99998]);

    // Allocating the same record again with true fills the series that were null before.
    ASSERT_TRUE(r.allocData(true));
    EXPECT_EQ(524288, r.capacity);
    for (const FlickerArraySet& s : r.series)
        EXPECT_NE(nullptr, s.filteredFL);
}

// Unlike the AFE record, this one leaves series 1 null when the flag is false.
TEST(FlickerData, AsyncRecordAllocatesTheFirstSetOutsideTheMX9Family)
{
    tagMXSDK2ProbeAsyncAFEFlickerData r;
    ASSERT_TRUE(r.allocData(false));
    EXPECT_EQ(99999, r.capacity);
    EXPECT_NE(nullptr, r.filteredCd);
    EXPECT_EQ(nullptr, r.series[1].waveCd);
    ASSERT_TRUE(r.allocData(true));
    EXPECT_NE(nullptr, r.series[4].waveCd);
    // A capacity lowered to a sample count bounds the zeroing.
    r.waveFL[9] = 3.0;
    // Index 10 is the first element beyond the lowered capacity. It must keep its 3.0, while index
    // 9 is cleared.
    r.waveFL[10] = 3.0;
    r.capacity = 10;
    r.zeroPointers();
    EXPECT_EQ(0.0, r.waveFL[9]);
    EXPECT_EQ(3.0, r.waveFL[10]);
}

// Freshly built records hold null arrays. Zeroing and a repeated free must both cope with that.
TEST(FlickerData, RecordsWithoutArraysZeroAndFreeHarmlessly)
{
    tagMXSDK2ProbeADCFlickerData adc;
    tagMXSDK2ProbeAFEFlickerData afe;
    tagMXSDK2ProbeVRRFlickerData vrr;
    tagMXSDK2ProbeSVMData svm;
    adc.zeroPointers();
    afe.zeroPointers();
    vrr.zeroPointers();
    svm.zeroPointers();
    adc.deletePointers();
    adc.deletePointers();
    EXPECT_EQ(0, adc.capacity);
}

// The sample count of 6 is set before the free, so reading 0 at the end shows that no stale count
// outlives the arrays.
TEST(FlickerData, AfterFreeingAReaderAllocatesAgainAndSeesNoData)
{
    tagMXSDK2ProbeADCFlickerData r;
    ASSERT_TRUE(r.allocData(false));
    r.waveCd[5] = 9.0;
    r.sampleCount = 6;
    r.deletePointers();
    EXPECT_EQ(nullptr, r.waveCd);
    EXPECT_EQ(0, r.capacity);
    ASSERT_TRUE(r.allocData(false));
    EXPECT_EQ(0.0, r.waveCd[5]);
    EXPECT_EQ(0, r.sampleCount);
}

// The value -1 stands for "no result" in svm and fMax, so 0 remains usable as a measured value.
TEST(FlickerData, SvmRecordAfterResetAndAllocation)
{
    tagMXSDK2ProbeSVMData r;
    ASSERT_TRUE(r.allocData());
    EXPECT_EQ(-1.0, r.svm);
    EXPECT_EQ(0, r.lineCount);
    EXPECT_EQ(-1.0, r.fMax);
    // The amplitude array holds at least 300000 values, and reset must clear up to this index.
    r.amplitude[299999] = 1.0;
    r.svm = 0.3;
    r.lineCount = 12;
    r.reset();
    EXPECT_EQ(-1.0, r.svm);
    EXPECT_EQ(0, r.lineCount);
    EXPECT_EQ(0.0, r.amplitude[299999]);
}

TEST(FlickerData, VrrResetKeepsTheTrendStatistics)
{
    tagMXSDK2ProbeVRRFlickerData r;
    ASSERT_TRUE(r.allocData());
    EXPECT_EQ(0, r.evaluatedTrendCount);
    // The trend array is longer than the part that reset clears. These two writes sit on either
    // side of that limit.
    r.trend[359999] = 1.0;
    r.trend[360000] = 1.0;
    r.trendMax = 0.2;
    r.index = 0.5;
    r.trendCount = 100;
    r.reset();
    EXPECT_EQ(0.2, r.trendMax);
    EXPECT_EQ(0.0, r.index);
    EXPECT_EQ(0, r.trendCount);
    EXPECT_EQ(0.0, r.trend[359999]);
    EXPECT_EQ(1.0, r.trend[360000]);  // zeroing covers 360000 values
}

TEST(FlickerData, CopiesOwnTheirArrays)
{
    tagMXSDK2ProbeAFEFlickerData a;
    ASSERT_TRUE(a.allocData(false));
    a.series[1].waveCd[7] = 5.0;
    a.seriesCount[1] = 8;
    tagMXSDK2ProbeAFEFlickerData b;
    ASSERT_TRUE(b.copyFrom(a));
    EXPECT_NE(a.series[1].waveCd, b.series[1].waveCd);
    EXPECT_EQ(5.0, b.series[1].waveCd[7]);
    // A null array in the source stays null in the copy.
    EXPECT_EQ(nullptr, b.series[0].waveCd);
    EXPECT_EQ(8, b.seriesCount[1]);
    EXPECT_EQ(99999, b.capacity);
    // Changing the source after the copy shows that b holds its own values.
    a.series[1].waveCd[7] = 6.0;
    EXPECT_EQ(5.0, b.series[1].waveCd[7]);

    tagMXSDK2ProbeVRRFlickerData v, w;
    ASSERT_TRUE(w.copyFrom(v));  // nothing allocated: nothing copied
    EXPECT_FALSE(w.allocated());
}

}  // namespace
