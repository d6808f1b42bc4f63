// The rules that need no instrument: raw-command classification and line
// counts, the texts of the sync and analog-range commands (with the values
// their forms cannot carry), and the JEITA and waveform sampling rules.
#include <gtest/gtest.h>

#include <string>

#include "MXSDK2MxImplRules.h"

namespace {

using namespace mxrules;

// Each row pairs the return value with the state left in the switch. Blanks and the line end do
// not matter, and TMS, with no digit is accepted as off. A number other than 0 or 1 is refused yet
// still writes off, while 1a, a missing comma or small letters leave the switch alone.
TEST(RawCommandRules, TriggerSwitchClassification)
{
    struct Case {
        const char* text;
        bool result;
        int on;  // -1: left as it was
    };
    const Case cases[] = {
        {"TMS,1", true, 1},  {"TMS,0", true, 0},   {"TMS, 1\r\n", true, 1}, {"TMS,0 0 1", true, 1},
        {"TMS,2", false, 0}, {"TMS,11", false, 0}, {"TMS,1a", false, -1},   {"TMS1", false, -1},
        {"TM", false, -1},   {"XMS,1", false, -1}, {"tms,1", false, -1},    {"TMS,", true, 0},
    };
    for (const Case& c : cases) {
        bool on = true;  // a marker: unchanged stays true
        EXPECT_EQ(c.result, CommandHasTMS(c.text, on)) << c.text;
        if (c.on == -1)
            EXPECT_TRUE(on) << c.text;
        else
            EXPECT_EQ(c.on == 1, on) << c.text;
    }
}

TEST(RawCommandRules, MeasureCommandClassification)
{
    EXPECT_TRUE(CommandHasMES("MES,2"));
    EXPECT_TRUE(CommandHasMES("MES,"));
    EXPECT_FALSE(CommandHasMES("MES"));
    EXPECT_FALSE(CommandHasMES("ME"));
    EXPECT_FALSE(CommandHasMES("MSD,1"));
    EXPECT_FALSE(CommandHasMES(nullptr));
}

// The plan gives the number of reply lines, the wait, and whether the count depends on the probes
// instead. For LDG the third field counts: 2 gives 22 lines, while 0, a negative number or no
// field at all gives one.
TEST(RawCommandRules, ReplyLineCounts)
{
    struct Case {
        const char* line;
        int lines;
        int timeoutMs;
        bool perProbe;
    };
    const Case cases[] = {
        {"DTR,1\r", -1, 15000, false},
        {"SDR,3\r", 11, 15000, false},
        {"LDG,1,2\r", 22, 15000, false},
        {"LDG,1,0\r", 1, 15000, false},
        {"LDG,1,-3\r", 1, 15000, false},
        {"LDG\r", 1, 15000, false},
        // A count that would not fit the reply area is capped by it.
        {"LDG,1,99999999999\r", 29999, 15000, false},
        {"XYZ,1\r", 0, 0, true},
        {"MES,2\r", 0, 0, true},
        {"TDR,1,2,3\r", 0, 0, true},
        {"FGD\r", 0, 0, true},
        {"MVR\r", 0, 0, true},
        {"IDO,1\r", 1, 0, false},
        {"STR,12\r", 1, 0, false},
    };
    for (const Case& c : cases) {
        const RawReadPlan plan = PlanRawRead(c.line);
        EXPECT_EQ(c.perProbe, plan.perProbe) << c.line;
        // Where the reply depends on the probes, the row's line count is a filler and is not
        // compared.
        if (!c.perProbe) {
            EXPECT_EQ(c.lines, plan.lines) << c.line;
        }
        EXPECT_EQ(c.timeoutMs, plan.timeoutMs) << c.line;
    }
}

// The list has no separators, so a 1 followed by a 0 is probe 10. The eleven characters of
// 12345678910 name ten probes, and 1310 reads as 1, 3 and 10.
TEST(RawCommandRules, ProbeListCount)
{
    EXPECT_EQ(10, ProbeListCount("12345678910"));
    EXPECT_EQ(2, ProbeListCount("13"));
    EXPECT_EQ(3, ProbeListCount("1310"));
    EXPECT_EQ(1, ProbeListCount("1"));
    EXPECT_EQ(0, ProbeListCount(""));
}

// With mx9 off the internal form keeps two decimals and the manual form one; with it on, both keep
// six. A null manual text marks a value that the manual form refuses.
TEST(SyncTexts, FormsOfBothFamilies)
{
    struct Case {
        bool mx9;
        double f;
        const char* internal;
        const char* manual;
    };
    const Case cases[] = {
        {false, 59.94, "59.94", nullptr},  {true, 59.94, "59.940000", "59.940000"},
        {false, 7.0, "7.00", "7.0"},       {true, 7.0, "7.000000", "7.000000"},
        {false, 4.0, "4.00", "4.0"},       {false, 240.0, "240.00", "240.0"},
        {false, 130.5, "130.50", "130.5"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(InternalSyncText(c.mx9, c.f, &text)) << c.f;
        EXPECT_EQ(c.internal, text);
        if (c.manual != nullptr) {
            EXPECT_TRUE(ManualSyncText(c.mx9, c.f, &text)) << c.f;
            EXPECT_EQ(c.manual, text);
        }
    }
}

// A value is refused when its text would stand for another number: 59.945 needs three decimals
// where two are kept, 7.0000005 needs seven where six are kept.
TEST(SyncTexts, ValuesTheFormCannotCarryAreRefused)
{
    std::string text;
    EXPECT_FALSE(ManualSyncText(false, 59.94, &text));  // one decimal kept
    EXPECT_FALSE(InternalSyncText(false, 59.945, &text));
    EXPECT_FALSE(ManualSyncText(true, 7.0000005, &text));
    EXPECT_TRUE(ManualSyncText(true, 59.94, &text));
}

// From 10 up the field holds a whole number, below that one decimal, so 1 becomes 1.0 and 12.7 is
// refused. The FMA form changes over above 9.95 already: 9.96 is cut to 9 and padded to two
// characters. The text is written on a refusal too, so the return value has to be checked.
TEST(AnalogRangeTexts, TextsAndRefusals)
{
    struct Case {
        double v;
        bool fma;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {12.0, false, true, "12"},  {0.5, false, true, "0.5"}, {1.0, false, true, "1.0"},  {2.3, false, true, "2.3"},
        {99.0, false, true, "99"},  {10.0, false, true, "10"}, {12.7, false, false, "12"},  // a whole-number field
        {9.96, true, false, " 9"},   // above 9.95 the whole-number field
        {0.35, true, false, "0.3"},  // the double nearest 0.35 lies below it
        {10.0, true, true, "10"},   {9.9, true, true, "9.9"},  {0.3, true, true, "0.3"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(c.ok, c.fma ? FMAAnalogRangeText(c.v, &text) : AnalogRangeText(c.v, &text)) << c.v;
        EXPECT_EQ(c.text, text) << c.v;
    }
    EXPECT_TRUE(HasOneDecimal(2.3));
    EXPECT_TRUE(HasOneDecimal(12.0));
    EXPECT_FALSE(HasOneDecimal(0.35));
    EXPECT_FALSE(HasOneDecimal(2.55));
}

// The accepted values are hundredths from 0.07, tenths from 0.1 and whole numbers from 1 to 10, so
// 0.35 and 1.5 fall between the steps. Being off by 5e-11 passes as rounding, by 1e-7 it does not.
TEST(JEITARules, Frequencies)
{
    for (double f : {0.07, 0.08, 0.09, 0.1, 0.5, 0.9, 1.0, 2.0, 9.0, 10.0, 0.30000000005})
        EXPECT_TRUE(IsJEITAFrequency(f)) << f;
    for (double f : {0.06, 0.35, 0.25, 1.5, 11.0, 0.3000001})
        EXPECT_FALSE(IsJEITAFrequency(f)) << f;
}

// The index does not fall as the frequency gets lower, and 0 means that there is none. The flags
// shift the lower end: at 0.07 ADC gives 11, or 12 when expanded; without ADC it is 13, and the
// expanded table goes on to 15 at 0.08.
TEST(JEITARules, SamplingIndexTable)
{
    struct Case {
        bool adc;
        bool expanded;
        double f;
        int index;
    };
    const Case cases[] = {
        {true, false, 10.0, 6},  {true, false, 9.0, 6},   {true, false, 5.0, 7},   {true, false, 3.0, 8},
        {true, false, 2.0, 9},   {true, false, 0.6, 10},  {true, false, 0.5, 11},  {true, false, 0.07, 11},
        {true, true, 0.3, 11},   {true, true, 0.2, 12},   {true, true, 0.07, 12},  {true, true, 0.25, 0},
        {false, false, 7.0, 7},  {false, false, 4.0, 8},  {false, false, 2.0, 9},  {false, false, 0.9, 10},
        {false, false, 0.5, 11}, {false, false, 0.4, 12}, {false, false, 0.2, 13}, {false, false, 0.07, 13},
        {false, true, 0.2, 13},  {false, true, 0.1, 14},  {false, true, 0.08, 15}, {false, true, 0.25, 0},
        {false, false, 0.25, 0}, {true, false, 1.5, 0},   {false, false, 6.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, JEITAIndexFor(c.adc, c.expanded, c.f)) << c.adc << c.expanded << " " << c.f;
}

// The interval is the period divided by two to the power of the last argument: 10 Hz with 12 gives
// 100 ms / 4096 = 0.0244 ms, and 1 Hz with 10 gives 1000 / 1024 = 0.977 ms. The 0.39 ms of 10 Hz
// with 8 is refused or accepted depending on the second flag.
TEST(JEITARules, ShortestIntervalAndRefusedAFEPairs)
{
    EXPECT_FALSE(IsJEITAIntervalPossible(true, false, 10.0, 12));  // 0.0244 ms
    EXPECT_TRUE(IsJEITAIntervalPossible(true, false, 1.0, 10));    // exactly the shortest
    EXPECT_FALSE(IsJEITAIntervalPossible(false, false, 10.0, 8));  // 0.39 ms
    EXPECT_TRUE(IsJEITAIntervalPossible(false, true, 10.0, 8));
    EXPECT_FALSE(IsValidFreqSampleCombinationAFE(true, 10.0, 8));
    EXPECT_TRUE(IsValidFreqSampleCombinationAFE(false, 10.0, 8));
    EXPECT_TRUE(IsJEITAIntervalPossible(false, false, 6.0, 8));
    EXPECT_TRUE(IsValidFreqSampleCombinationAFE(true, 6.0, 8));
    EXPECT_FALSE(IsValidFreqSampleCombinationAFE(true, 0.3, 13));
    // The interval alone does not decide here: 0.6 with 12 gives 0.41 ms and is refused, while 0.8
    // with 12 gives the shorter 0.31 ms and is accepted.
    EXPECT_FALSE(IsValidFreqSampleCombinationAFE(true, 0.6, 12));
    EXPECT_TRUE(IsValidFreqSampleCombinationAFE(true, 0.8, 12));
    EXPECT_TRUE(IsWithinRange(0.30000000005, 0.3, 0.3, 1e-10));
    EXPECT_FALSE(IsWithinRange(0.3000001, 0.3, 0.3, 1e-10));
}

TEST(WaveformRules, PowersOfTwoFilterTypesAndExponents)
{
    int e = 99;
    EXPECT_TRUE(isPowerOf2(1024, &e));
    EXPECT_EQ(10, e);
    // The exponent is written even when the answer is no: 100 lies between 64 and 128 and leaves
    // 6, and zero leaves -1. With no place to write it, even 8 is answered with false.
    EXPECT_FALSE(isPowerOf2(100, &e));
    EXPECT_EQ(6, e);
    EXPECT_FALSE(isPowerOf2(0, &e));
    EXPECT_EQ(-1, e);
    EXPECT_FALSE(isPowerOf2(8, nullptr));
    const int expected[] = {0, 2, 4, 5, 1, 3, 6, 7};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(expected[t], ConvertWFFilterTypeValue(t));
    // A type outside 0 to 7 gets 3, the same value as type 5.
    EXPECT_EQ(3, ConvertWFFilterTypeValue(8));
    EXPECT_EQ(3, ConvertWFFilterTypeValue(-1));
    // The last flag raises the upper limit, from 13 to 15 when the first argument is 0. The lower
    // limit stays, so 5 is refused even with the flag set.
    EXPECT_TRUE(IsWaveformExponentAllowed(1, 6, false));
    EXPECT_FALSE(IsWaveformExponentAllowed(1, 12, false));
    EXPECT_TRUE(IsWaveformExponentAllowed(1, 13, true));
    EXPECT_FALSE(IsWaveformExponentAllowed(1, 14, true));
    EXPECT_TRUE(IsWaveformExponentAllowed(0, 13, false));
    EXPECT_FALSE(IsWaveformExponentAllowed(0, 14, false));
    EXPECT_TRUE(IsWaveformExponentAllowed(0, 15, true));
    EXPECT_FALSE(IsWaveformExponentAllowed(0, 5, true));
    // The exponent is rounded down but does not go below 6: 200000 lies between 131072 and 262144
    // and gives 17, while 63 gives 6 instead of 5.
    EXPECT_EQ(6, ExponentOfSampleCount(63));
    EXPECT_EQ(6, ExponentOfSampleCount(100));
    EXPECT_EQ(17, ExponentOfSampleCount(200000));
}

TEST(FrequencyTexts, OneDecimalForms)
{
    std::string text;
    EXPECT_TRUE(OneDecimalFrequencyText(2500.0, &text));
    EXPECT_EQ("2500.0", text);
    EXPECT_TRUE(OneDecimalFrequencyText(2747.6, &text));
    EXPECT_EQ("2747.6", text);
    EXPECT_FALSE(OneDecimalFrequencyText(2747.65, &text));
}

// The letters must be OK or ER in capitals. The line end has to be cut off beforehand, as a
// carriage return does not pass for the second digit.
TEST(ReplyForms, StatusFieldIsTwoLettersAndTwoDigits)
{
    for (const char* good : {"OK00", "OK02", "ER10", "ER99"})
        EXPECT_TRUE(IsReplyStatusField(good)) << good;
    for (const char* bad : {"", "OK", "OK0", "OK000", "ER1A", "ok00", "EK00", "P1", "AAAA", "OK0\r"})
        EXPECT_FALSE(IsReplyStatusField(bad)) << bad;
    EXPECT_FALSE(IsReplyStatusField(nullptr));
}

TEST(ReplyForms, FieldCountsOfTheMeasurementLines)
{
    struct Case {
        MeasureLineForm form;
        int fewest, most;
    };
    const Case cases[] = {
        {MeasureLineForm::Colour, 6, 6},   {MeasureLineForm::Combined, 11, 11},   {MeasureLineForm::Long, 7, 11},
        {MeasureLineForm::LongFma, 8, 11}, {MeasureLineForm::RateAndCount, 3, 3}, {MeasureLineForm::Count, 2, 2},
    };
    for (const Case& c : cases)
        for (int fields = 0; fields <= 14; ++fields)
            EXPECT_EQ(FitsMeasureLineForm(c.form, fields), fields >= c.fewest && fields <= c.most)
                << static_cast<int>(c.form) << " with " << fields << " fields";
}

// The label is compared whole, because a prefix match would let P10 answer for probe 1. A leading
// zero is refused, and P0 names no probe, not even 0.
TEST(ReplyForms, ProbeLabelNamesExactlyOneProbe)
{
    struct Case {
        const char* label;
        int probe;
        bool names;
    };
    const Case cases[] = {
        {"P1", 1, true},   {"P9", 9, true},   {"P10", 10, true}, {"P1", 10, false}, {"P10", 1, false},
        {"P01", 1, false}, {"P2", 1, false},  {"1", 1, false},   {"", 1, false},    {"P", 0, false},
        {"P1 ", 1, false}, {"P1x", 1, false}, {"p1", 1, false},  {"P0", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelNamesProbe(c.label, c.probe), c.names) << '"' << c.label << "\" for probe " << c.probe;
    EXPECT_FALSE(LabelNamesProbe(nullptr, 1));
    // The sampling replies carry no label.
    for (MeasureLineForm form :
         {MeasureLineForm::Colour, MeasureLineForm::Combined, MeasureLineForm::Long, MeasureLineForm::LongFma})
        EXPECT_TRUE(HasProbeLabel(form)) << static_cast<int>(form);
    EXPECT_FALSE(HasProbeLabel(MeasureLineForm::RateAndCount));
    EXPECT_FALSE(HasProbeLabel(MeasureLineForm::Count));
}

}  // namespace
