// Number rules, validity tests and code texts of Chroma::Formatter.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Formatter.h"
#include "core/LogData.h"

using Chroma::Formatter;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Not constexpr, because std::nan is an ordinary library function.
const double kNaN = std::nan("");

// One input and the exact text it must give, shared by the fixed and the exponential number
// suites.
struct NumberCase {
    double value;
    const char* text;
};

class FormatByMaxNumTest : public ::testing::TestWithParam<NumberCase> {};

// Six digits are shared between the integer part and the decimals: 0.31234567 has one integer
// digit and gets five decimals, 123.456789 has three and gets three. Past six integer digits the
// fraction is cut off, not rounded, so 1234567.8 gives 1234567.
TEST_P(FormatByMaxNumTest, SixDigits)
{
    EXPECT_EQ(Utf8(Formatter::FormatByMaxNum(GetParam().value, 6)), GetParam().text) << GetParam().value;
}

// 99999.96 has five integer digits and so one decimal, but rounding makes it 100000.0. The
// decimals must be chosen again for the six-digit result, which drops the ".0".
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatByMaxNumTest,
    ::testing::Values(NumberCase{0.31234567, "0.31235"}, NumberCase{123.456789, "123.457"},
                      NumberCase{123456.7, "123457"}, NumberCase{1234567.8, "1234567"},
                      NumberCase{-1234567.8, "-1234567"}, NumberCase{-0.5, "-0.50000"}, NumberCase{0, "0.00000"},
                      // rounding carries into a seventh digit
                      NumberCase{999999.6, "1000000"}, NumberCase{99999.96, "100000"}, NumberCase{-99999.96, "-100000"},
                      // integer parts beyond 32 bits are printed whole
                      NumberCase{3000000000.7, "3000000000"}, NumberCase{-98765432109.9, "-98765432109"}));

class FormatByMaxNumExponentialTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatByMaxNumExponentialTest, SixDigits)
{
    EXPECT_EQ(Utf8(Formatter::FormatByMaxNumExponential(GetParam().value, 6)), GetParam().text) << GetParam().value;
}

// Cutting 1.15 x 100 straight to an integer would give 114 and so "1.14E+6"; the 1150000 case
// guards against that. In the 0.0000099999 case the mantissa 9.9999 rounds to 10.00 and the
// exponent stays at -6, so the mantissa may have two integer digits.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatByMaxNumExponentialTest,
    ::testing::Values(
        NumberCase{1234567.8, "1.23E+6"}, NumberCase{1999999.9, "1.99E+6"},  // mantissa truncated
        NumberCase{-1234567.8, "-1.23E+6"}, NumberCase{1150000, "1.15E+6"},  // 1.15 x 100 is 114.999... in binary
        NumberCase{12345678901.0, "1.2E+10"},                                // two-digit exponent: one decimal
        NumberCase{0.0000123, "0.00001"}, NumberCase{0.00000123, "1.23E-6"}, NumberCase{-0.00000123, "-1.23E-6"},
        NumberCase{0.0000099999, "10.00E-6"},  // small mantissa rounded, not truncated
        NumberCase{0.000000000000015, "1.5E-14"}, NumberCase{1e-16, "0.00000"},  // not above 1e-15: fixed notation
        NumberCase{0, "0.00000"}, NumberCase{0.5, "0.50000"}, NumberCase{123.456789, "123.457"},
        NumberCase{99999.96, "100000"}));

TEST(FormatterDigits, DecimalZeroAndIntegerDigits)
{
    // Counts the zeros between the decimal point and the first other digit; the sign and the
    // integer part play no role.
    EXPECT_EQ(Formatter::GetDecimalZeroDigits(0.00000123), 5);
    EXPECT_EQ(Formatter::GetDecimalZeroDigits(-0.00000123), 5);
    EXPECT_EQ(Formatter::GetDecimalZeroDigits(12.003), 2);
    EXPECT_EQ(Formatter::GetDecimalZeroDigits(0.5), 0);
    // Zero has no such digit, so the count ends at 16.
    EXPECT_EQ(Formatter::GetDecimalZeroDigits(0), 16);

    // Zero still takes one digit when it is printed, so the result is never below 1 in these
    // cases.
    EXPECT_EQ(Formatter::GetIntegerDigits(0), 1);
    EXPECT_EQ(Formatter::GetIntegerDigits(9.99), 1);
    EXPECT_EQ(Formatter::GetIntegerDigits(-9.99), 1);
    EXPECT_EQ(Formatter::GetIntegerDigits(10), 2);
    EXPECT_EQ(Formatter::GetIntegerDigits(-12345.6), 5);
    EXPECT_EQ(Formatter::GetIntegerDigits(999999999), 9);
    // 1e20 does not fit a 64-bit integer, so the count must not depend on converting the value to
    // one.
    EXPECT_EQ(Formatter::GetIntegerDigits(1e20), 21);
}

TEST(FormatterRounding, HalfAwayFromZeroAndNeverNegativeZero)
{
    EXPECT_EQ(Formatter::RoundToNthDecPlace(2.5, 0), 3);
    EXPECT_EQ(Formatter::RoundToNthDecPlace(-2.5, 0), -3);
    // 0.125 and 1.0625 are exact in binary, so these are true halves: 0.125 x 100 is 12.5, which
    // goes to 13 and gives 0.13. The comparison is exact, so the result must be the very double
    // that the literal 0.13 stands for.
    EXPECT_EQ(Formatter::RoundToNthDecPlace(0.125, 2), 0.13);
    EXPECT_EQ(Formatter::RoundToNthDecPlace(-0.125, 2), -0.13);
    EXPECT_EQ(Formatter::RoundToNthDecPlace(1.0625, 3), 1.063);

    // -0.04 rounds to zero from below. Since -0.0 == 0 is true, only signbit can show a leftover
    // minus, which printf would print as "-0.0".
    const double zero = Formatter::RoundToNthDecPlace(-0.04, 1);
    EXPECT_EQ(zero, 0);
    EXPECT_FALSE(std::signbit(zero));
    EXPECT_FALSE(std::signbit(Formatter::RoundToNthDecPlace(-0.0, 3)));
    EXPECT_TRUE(std::isnan(Formatter::RoundToNthDecPlace(kNaN, 2)));
}

TEST(FormatterRounding, ValuesBeyondTheIntegerRangeComeBackUnchanged)
{
    // Scaled by 100, 1e300 is far beyond a 64-bit integer, and -1e19 is so even without scaling.
    // Such values are returned as they came.
    EXPECT_EQ(Formatter::RoundToNthDecPlace(1e300, 2), 1e300);
    EXPECT_EQ(Formatter::RoundToNthDecPlace(-1e19, 0), -1e19);
    EXPECT_EQ(Formatter::RoundToNthDecPlace(kInf, 1), kInf);
    // Here the value is small but the factor 10^400 overflows a double, so again nothing is
    // rounded.
    EXPECT_EQ(Formatter::RoundToNthDecPlace(1.5, 400), 1.5);
}

// The second argument is the number of decimals for a value with one integer digit, and each
// further integer digit takes one away, down to zero. For 123.4567 and 3 that is 3 - 2 = 1, giving
// 123.5; for 12345.6 and 2 it would be -2, so 0.
TEST(FormatterFormat, DecimalsFromIntegerDigits)
{
    EXPECT_EQ(Utf8(Formatter::Format(3.14159, 3)), "3.142");
    EXPECT_EQ(Utf8(Formatter::GetFormat(3.14159, 3)), "%.3F");
    EXPECT_EQ(Formatter::GetPrecision(3.14159, 3), 3);
    EXPECT_EQ(Utf8(Formatter::Format(123.4567, 3)), "123.5");
    EXPECT_EQ(Formatter::GetPrecision(12345.6, 2), 0);
    EXPECT_EQ(Utf8(Formatter::Format(12345.6, 2)), "12346");
    // Halves go away from zero (printf alone makes 2.2 of the binary 2.25).
    EXPECT_EQ(Utf8(Formatter::Format(2.25, 1)), "2.3");
    EXPECT_EQ(Utf8(Formatter::Format(-2.25, 1)), "-2.3");
    // A value rounded to zero must not keep its minus sign.
    EXPECT_EQ(Utf8(Formatter::Format(-0.004, 1)), "0.0");
}

// Without the second argument the decimals start from 4 plus the value set by SetPrecision. With
// 0, 123.0 gets 4 - 2 = 2 decimals; with 1, 1.23456789 gets 5.
TEST(FormatterFormat, OneArgumentFormOfPrecisionSetting)
{
    // Relies on no earlier test in the process having changed the setting.
    EXPECT_EQ(Formatter::GetPrecision(1.23456789), 4);  // start value 0
    EXPECT_EQ(Utf8(Formatter::Format(1.23456789)), "1.2346");
    EXPECT_EQ(Utf8(Formatter::GetFormat(123.0)), "%.2F");
    Formatter::SetPrecision(1);
    EXPECT_EQ(Utf8(Formatter::Format(1.23456789)), "1.23457");
    // The start is 5 and six further integer digits would leave -1, so the result is held at 0.
    EXPECT_EQ(Formatter::GetPrecision(1234567.0), 0);
    // The setting is static and outlasts this test, so it is put back to its start value.
    Formatter::SetPrecision(0);
}

// The test assigns Settings::LocalizedDecimalMark, which is shared by the whole process, so it
// runs on FormatterSettingsTest and not as a plain TEST.
class FormatStrictTest : public FormatterSettingsTest {};

// In contrast to Format, the number of decimals is exact and does not shrink as the integer part
// grows.
TEST_F(FormatStrictTest, ExactDecimalsWithTheUsersSeparator)
{
    EXPECT_EQ(Utf8(Formatter::FormatStrict(3.14159, 2)), "3.14");
    EXPECT_EQ(Utf8(Formatter::FormatStrict(0.125, 2)), "0.13");
    EXPECT_EQ(Utf8(Formatter::FormatStrict(-2.5, 0)), "-3");
    EXPECT_EQ(Utf8(Formatter::FormatStrict(-0.004, 2)), "0.00");
    EXPECT_EQ(Utf8(Formatter::FormatStrict(-1.05, 1)), "-1.1");
    EXPECT_EQ(Utf8(Formatter::FormatStrict(1.5, 8)), "1.50000000");
    // Six decimals are kept, the rest padded.
    EXPECT_EQ(Utf8(Formatter::FormatStrict(0.123456789, 9)), "0.123457000");
    // Rounding to six decimals carries into the integer part first; the two remaining places are
    // then filled with zeros.
    EXPECT_EQ(Utf8(Formatter::FormatStrict(0.99999999, 8)), "1.00000000");
    EXPECT_EQ(Utf8(Formatter::FormatStrict(12345678901.5, 1)), "12345678901.5");
    // A negative number of decimals gives an empty text.
    EXPECT_EQ(Utf8(Formatter::FormatStrict(7, -1)), "");

    Settings::LocalizedDecimalMark = ",";
    EXPECT_EQ(Utf8(Formatter::FormatStrict(3.14159, 2)), "3,14");
    // With no decimals there is no separator to replace.
    EXPECT_EQ(Utf8(Formatter::FormatStrict(-2.5, 0)), "-3");
    Settings::LocalizedDecimalMark = "";  // the platform gave none
    EXPECT_EQ(Utf8(Formatter::FormatStrict(3.14159, 2)), "3.14");
}

// A small amount that depends on the precision in the format is added before printing, so that
// values at or just below a half go up. 0.25 with "%.1f" is an exact tie, which printf rounds to
// the even 0.2; the nudge makes it 0.3.
TEST(FormatterRoundedDoubleFormat, HalfUpNudgeByPrecision)
{
    // 1.005 is 1.00499999999999989 in binary: printf alone gives 1.00.
    EXPECT_EQ(Utf8(Formatter::RoundedDoubleFormat("%.2f", 1.005)), "1.01");
    EXPECT_EQ(Utf8(Formatter::RoundedDoubleFormat("t=%.1f s", 0.25)), "t=0.3 s");
    // Without decimals the tie stays with printf, which picks the even 2 and not 3.
    EXPECT_EQ(Utf8(Formatter::RoundedDoubleFormat("%.0f", 2.5)), "2");  // no precision, no nudge
    EXPECT_EQ(Utf8(Formatter::RoundedDoubleFormat("%g", 2.5)), "2.5");
    // Not a one-double format: returned as it is, never formatted.
    EXPECT_EQ(Utf8(Formatter::RoundedDoubleFormat("%d ms", 1.0)), "%d ms");
    EXPECT_EQ(Utf8(Formatter::RoundedDoubleFormat("%s", 1.0)), "%s");
}

// The decimals follow the size of the speed: two for the values below 0.1, one from 0.1 to below
// 1, none from 1 upwards. The setter picks its format by the same steps and stores it for later
// calls.
TEST(FormatterJEITA, SamplingSpeedAndFrequencyPrecision)
{
    EXPECT_EQ(Utf8(Formatter::FormatJEITASamplingSpeed(0.07)), "0.07");
    EXPECT_EQ(Utf8(Formatter::FormatJEITASamplingSpeed(0.09)), "0.09");
    EXPECT_EQ(Utf8(Formatter::FormatJEITASamplingSpeed(0.1)), "0.1");
    EXPECT_EQ(Utf8(Formatter::FormatJEITASamplingSpeed(0.5)), "0.5");
    EXPECT_EQ(Utf8(Formatter::FormatJEITASamplingSpeed(1)), "1");
    EXPECT_EQ(Utf8(Formatter::FormatJEITASamplingSpeed(10)), "10");

    EXPECT_EQ(Utf8(Formatter::GetJEITASpeedPrecision()), "%.0F");  // start value
    Formatter::SetJEITASpeedPrecision(0.05);
    EXPECT_EQ(Utf8(Formatter::GetJEITASpeedPrecision()), "%.2F");
    Formatter::SetJEITASpeedPrecision(0.5);
    EXPECT_EQ(Utf8(Formatter::GetJEITASpeedPrecision()), "%.1F");
    // The last call also leaves the stored format at its start value, "%.0F".
    Formatter::SetJEITASpeedPrecision(1);
    EXPECT_EQ(Utf8(Formatter::GetJEITASpeedPrecision()), "%.0F");
}

// ---- Validity ----

using Test1 = bool (*)(double);

// The flag is true when the value must be rejected, as the functions report invalid values and not
// valid ones. The name only serves the failure message.
struct ValidityCase {
    const char* name;
    Test1 test;
    double value;
    bool invalid;
};

class ValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ValidityTest, Bounds)
{
    const ValidityCase& c = GetParam();
    EXPECT_EQ(c.test(c.value), c.invalid) << c.name << "(" << c.value << ")";
}

// Pairs on both sides of each limit show whether the limit itself belongs to the range. X accepts
// -99999999 to 999999999 with both ends, and T accepts 1563 to 99999, but JEITA rejects -999
// itself while it accepts 999.99. ld is judged by its magnitude, 300 to 900 with either sign, so 0
// and 250 fail. sX and SVMData reject only values that are not finite among those tried.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ValidityTest,
    ::testing::Values(
        ValidityCase{"X", Formatter::isInvalid_X, -99999999, false},
        ValidityCase{"X", Formatter::isInvalid_X, -99999999.5, true},
        ValidityCase{"X", Formatter::isInvalid_X, -100000000, true},
        ValidityCase{"X", Formatter::isInvalid_X, 999999999, false},
        ValidityCase{"X", Formatter::isInvalid_X, 999999999.5, true},
        ValidityCase{"X", Formatter::isInvalid_X, kInf, true}, ValidityCase{"X", Formatter::isInvalid_X, -kInf, true},
        ValidityCase{"X", Formatter::isInvalid_X, kNaN, true},
        ValidityCase{"Y", Formatter::isInvalid_Y, -100000000, true},
        ValidityCase{"Y", Formatter::isInvalid_Y, 999999999, false},
        ValidityCase{"Z", Formatter::isInvalid_Z, 1e9, true}, ValidityCase{"Z", Formatter::isInvalid_Z, 0, false},
        ValidityCase{"Lv", Formatter::isInvalid_Lv, 999999999, false},
        ValidityCase{"Lv", Formatter::isInvalid_Lv, 1e9, true},
        ValidityCase{"sX", Formatter::isInvalid_sX, 1e300, false},
        ValidityCase{"sX", Formatter::isInvalid_sX, kInf, true},
        ValidityCase{"sY", Formatter::isInvalid_sY, kNaN, true}, ValidityCase{"ud", Formatter::isInvalid_ud, -5, false},
        ValidityCase{"vd", Formatter::isInvalid_vd, -kInf, true},
        ValidityCase{"T", Formatter::isInvalid_T, 1562.9, true}, ValidityCase{"T", Formatter::isInvalid_T, 1563, false},
        ValidityCase{"T", Formatter::isInvalid_T, 99999, false},
        ValidityCase{"T", Formatter::isInvalid_T, 99999.1, true}, ValidityCase{"T", Formatter::isInvalid_T, kNaN, true},
        ValidityCase{"duv", Formatter::isInvalid_duv, -0.1, false},
        ValidityCase{"duv", Formatter::isInvalid_duv, 0.1, false},
        ValidityCase{"duv", Formatter::isInvalid_duv, 0.1000001, true},
        ValidityCase{"duv", Formatter::isInvalid_duv, -0.1000001, true},
        ValidityCase{"ld", Formatter::isInvalid_ld, 0, true}, ValidityCase{"ld", Formatter::isInvalid_ld, -450, false},
        ValidityCase{"ld", Formatter::isInvalid_ld, 250, true},
        ValidityCase{"ld", Formatter::isInvalid_ld, 299.9, true},
        ValidityCase{"ld", Formatter::isInvalid_ld, 300, false},
        ValidityCase{"ld", Formatter::isInvalid_ld, 900, false},
        ValidityCase{"ld", Formatter::isInvalid_ld, 900.1, true},
        ValidityCase{"ld", Formatter::isInvalid_ld, -299.9, true},
        ValidityCase{"ld", Formatter::isInvalid_ld, -300, false},
        ValidityCase{"ld", Formatter::isInvalid_ld, -900, false},
        ValidityCase{"ld", Formatter::isInvalid_ld, -900.1, true},
        ValidityCase{"ld", Formatter::isInvalid_ld, kInf, true}, ValidityCase{"Pe", Formatter::isInvalid_Pe, 0, false},
        ValidityCase{"Pe", Formatter::isInvalid_Pe, -0.0001, true},
        ValidityCase{"Pe", Formatter::isInvalid_Pe, 120, false},
        ValidityCase{"Pe", Formatter::isInvalid_Pe, 120.01, true},
        ValidityCase{"JEITA", Formatter::isInvalid_JEITA, -999, true},
        ValidityCase{"JEITA", Formatter::isInvalid_JEITA, -998.99, false},
        ValidityCase{"JEITA", Formatter::isInvalid_JEITA, 999.99, false},
        ValidityCase{"JEITA", Formatter::isInvalid_JEITA, 999.991, true},
        ValidityCase{"JEITASpectrum", Formatter::isInvalid_JEITASpectrum, -999, true},
        ValidityCase{"JEITASpectrum", Formatter::isInvalid_JEITASpectrum, 999.99, false},
        ValidityCase{"JEITASpectrum", Formatter::isInvalid_JEITASpectrum, kNaN, true},
        ValidityCase{"FMA", Formatter::isInvalid_FMA, 0, false},
        ValidityCase{"FMA", Formatter::isInvalid_FMA, -0.01, true},
        ValidityCase{"FMA", Formatter::isInvalid_FMA, 999.99, false},
        ValidityCase{"FMA", Formatter::isInvalid_FMA, 1000, true},
        ValidityCase{"SVMData", Formatter::isInvalid_SVMData, 1e9, false},
        ValidityCase{"SVMData", Formatter::isInvalid_SVMData, kInf, true},
        ValidityCase{"Double", Formatter::isInvalidDouble, 0, false},
        ValidityCase{"Double", Formatter::isInvalidDouble, kNaN, true},
        ValidityCase{"Double", Formatter::isInvalidDouble, -kInf, true}));

// The second argument selects the range: zero has its own limits and non-zero values share another
// set. For the frequency, zero itself is excluded but 1e-9 is accepted, and the upper limit is
// 1500 for circuit 0 and 100000 otherwise.
TEST(FormatterValidity, CircuitDependentFrequencyRanges)
{
    EXPECT_TRUE(Formatter::isInvalid_Frequency(0, 1));
    EXPECT_FALSE(Formatter::isInvalid_Frequency(1e-9, 1));
    EXPECT_FALSE(Formatter::isInvalid_Frequency(100000, 1));
    EXPECT_TRUE(Formatter::isInvalid_Frequency(100000.1, 1));
    EXPECT_FALSE(Formatter::isInvalid_Frequency(1500, 0));
    EXPECT_TRUE(Formatter::isInvalid_Frequency(1500.1, 0));
    EXPECT_FALSE(Formatter::isInvalid_Frequency(2000, 5));  // any non-zero circuit
    EXPECT_TRUE(Formatter::isInvalid_Frequency(kNaN, 1));

    // For a non-zero circuit the lower limit lies between 2747.5 and 2747.6, while circuit 0
    // accepts 2000 to 3000 with both ends.
    EXPECT_FALSE(Formatter::isInvalid_SamplingFreq(2747.6, 1));
    EXPECT_TRUE(Formatter::isInvalid_SamplingFreq(2747.5, 1));
    EXPECT_FALSE(Formatter::isInvalid_SamplingFreq(200000, 1));
    EXPECT_TRUE(Formatter::isInvalid_SamplingFreq(200000.1, 1));
    EXPECT_FALSE(Formatter::isInvalid_SamplingFreq(2000, 0));
    EXPECT_FALSE(Formatter::isInvalid_SamplingFreq(3000, 0));
    EXPECT_TRUE(Formatter::isInvalid_SamplingFreq(1999.9, 0));
    EXPECT_TRUE(Formatter::isInvalid_SamplingFreq(3000.1, 0));
    EXPECT_TRUE(Formatter::isInvalid_SamplingFreq(kInf, 0));

    // Valid counts run from 1 to 20.
    EXPECT_TRUE(Formatter::isInvalid_AveragingTimes(0));
    EXPECT_TRUE(Formatter::isInvalid_AveragingTimes(-1));
    EXPECT_FALSE(Formatter::isInvalid_AveragingTimes(1));
    EXPECT_FALSE(Formatter::isInvalid_AveragingTimes(20));
    EXPECT_TRUE(Formatter::isInvalid_AveragingTimes(21));
}

// ---- Code texts (no catalog loaded: a key shows as itself) ----

TEST(FormatterCodes, ErrorCodeTexts)
{
    // A code without a text of its own is shown as its plain number, and this includes zero and
    // negative codes.
    EXPECT_EQ(Utf8(Formatter::GetErrCode(0)), "0");
    EXPECT_EQ(Utf8(Formatter::GetErrCode(8)), "8");
    EXPECT_EQ(Utf8(Formatter::GetErrCode(87)), "COLOR_MEAS_TABLE_ERR_CODE_87");
    EXPECT_EQ(Utf8(Formatter::GetErrCode(88)), "88");
    EXPECT_EQ(Utf8(Formatter::GetErrCode(-1)), "-1");
    // Codes that have a catalog key. With no catalog loaded the key itself comes back, which shows
    // that the right key was looked up.
    const int translated[] = {1,  2,  3,  4,  5,  6,  7,  10, 20, 22, 50, 51, 53, 64, 65,
                              66, 67, 68, 69, 70, 71, 80, 81, 82, 83, 84, 85, 86, 87};
    for (int code : translated)
        EXPECT_EQ(Utf8(Formatter::GetErrCode(code)), "COLOR_MEAS_TABLE_ERR_CODE_" + std::to_string(code));
    // These lie in the gaps and next to the edges of the runs above, so a range test that is too
    // wide would be noticed.
    for (int code : {9, 11, 21, 23, 49, 52, 54, 63, 72, 79})
        EXPECT_EQ(Utf8(Formatter::GetErrCode(code)), std::to_string(code));
}

// Label and number keys are looked up separately and joined, which is why two keys appear in a
// row.
TEST(FormatterCodes, SyncModeTexts)
{
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(0, 0, 0)), "STATUS_SYNC_LABEL_NTSCSTATUS_SYNC_LABEL_NTSC_NUM");
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(1, 0, 0)), "STATUS_SYNC_LABEL_PALSTATUS_SYNC_LABEL_PAL_NUM");
    // Third arguments 20 and 51 both replace the frequency with dashes.
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(2, 60.0, 20)), "STATUS_SYNC_LABEL_EXT_2----");
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(2, 60.0, 51)), "STATUS_SYNC_LABEL_EXT_2----");
    // The untranslated key contains no conversion, so it does not take the frequency and is shown
    // unformatted. The same holds for the numbers of modes 4 and 5.
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(2, 60.0, 0)), "STATUS_SYNC_LABEL_EXT_2STATUS_SYNC_LABEL_EXT_NUM");
    // This mode has a label but no number text.
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(3, 1, 0)), "STATUS_SYNC_LABEL_UNIV");
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(4, 1, 0)), "STATUS_SYNC_LABEL_INTSTATUS_SYNC_LABEL_INT_NUM");
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(5, 1, 0)), "STATUS_SYNC_LABEL_MANUALSTATUS_SYNC_LABEL_MANUAL_NUM");
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(6, 1, 0)), "----");
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(-1, 1, 0)), "----");
}

TEST(FormatterCodes, AveragingTexts)
{
    // The second argument is the sync mode. Only 5 hides the speed here; the others used below,
    // even -1, leave it visible.
    EXPECT_EQ(Utf8(Formatter::GetAveragingMode(1, 5)), "----");  // manual sync hides the speed
    EXPECT_EQ(Utf8(Formatter::GetAveragingMode(0, 0)), "STATUS_SPEED_LABEL_SLOW");
    EXPECT_EQ(Utf8(Formatter::GetAveragingMode(1, 2)), "STATUS_SPEED_LABEL_FAST");
    EXPECT_EQ(Utf8(Formatter::GetAveragingMode(2, 4)), "STATUS_SPEED_LABEL_LTD_AUTO");
    EXPECT_EQ(Utf8(Formatter::GetAveragingMode(3, -1)), "STATUS_SPEED_LABEL_AUTO");
    // A mode outside 0 to 3 gives dashes and not an error.
    EXPECT_EQ(Utf8(Formatter::GetAveragingMode(4, 0)), "----");
    EXPECT_EQ(Utf8(Formatter::GetAveragingTimes(7)), "7");
}

// The two displays differ in their decimals, four against three, and both show dashes for values
// that are not finite. A negative value that rounds to zero loses its sign.
TEST(FormatterDisplay, FixedDecimalDisplays)
{
    EXPECT_EQ(Utf8(Formatter::GetDisplayDouble(kInf)), "----");
    EXPECT_EQ(Utf8(Formatter::GetDisplayDouble(kNaN)), "----");
    EXPECT_EQ(Utf8(Formatter::GetDisplayDouble(1.23456)), "1.2346");
    EXPECT_EQ(Utf8(Formatter::GetDisplayDouble(-0.00004)), "0.0000");
    EXPECT_EQ(Utf8(Formatter::GetSyncAssistDisplayDouble(-kInf)), "----");
    EXPECT_EQ(Utf8(Formatter::GetSyncAssistDisplayDouble(1.0625)), "1.063");
    EXPECT_EQ(Utf8(Formatter::GetSyncAssistDisplayDouble(59.94)), "59.940");
}

// The argument is changed through a reference and the new value is also returned, so both are
// checked. One unit of the first kind is 3.426259099632 of the second: 10 gives 34.26, and 100
// divided by it gives 29.19.
TEST(FormatterUnits, LuminanceConversionsInPlace)
{
    double v = 10;
    EXPECT_DOUBLE_EQ(Formatter::convertLvFromFlToCdm2(v), 34.26259099632);
    EXPECT_DOUBLE_EQ(v, 34.26259099632);
    // The first call has overwritten v, so it needs a fresh value.
    v = 100;
    EXPECT_DOUBLE_EQ(Formatter::convertLvFromCdm2ToFl(v), 29.18635079604);
    EXPECT_DOUBLE_EQ(v, 29.18635079604);
    double inf = kInf;
    EXPECT_EQ(Formatter::convertLvFromFlToCdm2(inf), kInf);  // an invalid value stays invalid
}

// Both tests assign static Settings fields, so they run on the settings fixture.
class FormatterLocalizedTest : public FormatterSettingsTest {};

TEST_F(FormatterLocalizedTest, DecimalSeparatorAndCsvSeparator)
{
    EXPECT_EQ(Utf8(Formatter::getLocalizedString("1.5")), "1.5");
    EXPECT_EQ(Utf8(Formatter::getLocalizedCsvSeparator()), ",");
    Settings::LocalizedDecimalMark = ",";
    EXPECT_EQ(Utf8(Formatter::getLocalizedString("1.5")), "1,5");
    // Every dot is replaced, not only the first, and the semicolon between the numbers is left
    // alone.
    EXPECT_EQ(Utf8(Formatter::getLocalizedString("-1.5;2.25")), "-1,5;2,25");
    // A decimal comma would clash with a comma between fields, so the CSV separator becomes a
    // semicolon. Another mark, such as the apostrophe below, keeps the comma.
    EXPECT_EQ(Utf8(Formatter::getLocalizedCsvSeparator()), ";");
    Settings::LocalizedDecimalMark = "'";
    EXPECT_EQ(Utf8(Formatter::getLocalizedString("1.5")), "1'5");
    EXPECT_EQ(Utf8(Formatter::getLocalizedCsvSeparator()), ",");
    // An empty mark must leave the dot in place; replacing it with nothing would turn 1.5 into 15.
    Settings::LocalizedDecimalMark = "";
    EXPECT_EQ(Utf8(Formatter::getLocalizedString("1.5")), "1.5");
    EXPECT_EQ(Utf8(Formatter::getTabString()), "\t");
}

TEST_F(FormatterLocalizedTest, DatesInTheUsersFormatAndLocalTime)
{
    // Day 5 and month 3 differ and both need a leading zero, so a swapped order or missing padding
    // would show.
    const wxDateTime dt(5, wxDateTime::Mar, 2024, 14, 7, 9);
    EXPECT_EQ(Utf8(Formatter::FormatDate(dt)), "2024/03/05");
    Settings::DateFormat = "%d/%m/%Y";
    EXPECT_EQ(Utf8(Formatter::FormatDate(dt)), "05/03/2024");
    Settings::DateFormat = "%m/%d/%Y";
    EXPECT_EQ(Utf8(Formatter::FormatDate(dt)), "03/05/2024");
    // The time has a fixed layout that does not follow DateFormat, as the changed setting above
    // shows.
    EXPECT_EQ(Utf8(Formatter::FormatTime(dt)), "14:07:09");
    // A default wxDateTime is invalid and has no parts to format, so it must be caught before
    // formatting.
    EXPECT_EQ(Utf8(Formatter::FormatDate(wxDateTime())), "----");
    EXPECT_EQ(Utf8(Formatter::FormatTime(wxDateTime())), "----");
}

TEST(FormatterLogData, NameAndTimeStamp)
{
    // Taken before the log is created, as the lower bound for the time stamp that its constructor
    // sets. One second of slack is allowed in the comparison.
    const wxDateTime before = wxDateTime::Now();
    Chroma::LogData log;
    EXPECT_TRUE(log.getLogName().empty());
    EXPECT_TRUE(log.getTimeStamp().IsValid());
    EXPECT_FALSE(log.getTimeStamp().IsEarlierThan(before - wxTimeSpan::Seconds(1)));
    log.setLogName("perf");
    EXPECT_EQ(Utf8(log.getLogName()), "perf");
}

}  // namespace
