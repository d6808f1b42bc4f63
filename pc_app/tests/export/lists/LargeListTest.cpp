// The list files as the writers build them for long lists: number cells
// against the C library's printf over many values, date and time cells
// against the toolkit's own formatting of each record across daylight
// saving changes, and lists of many blocks against their rows one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ListRecords.h"
#include "core/CLocalePrintf.h"
#include "export/CsvBytes.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using exporttest::CheckListFile;
using exporttest::ListShape;
using exporttest::Utf8;
using listrecords::Colour;
using listrecords::Utc;

// Doubles of every magnitude and sign, bit patterns drawn at random, and
// values at the roundings of 15 digits and 2 decimals.
std::vector<double> ManyDoubles()
{
    // Hand-picked cases. With two decimals, 0.125 and 0.375 are exact halves and round to even,
    // giving 0.12 and 0.38, while 2.675 is stored slightly below the half and gives 2.67. With 15
    // digits, 1e15 and 1e-5 take the exponent form and 1e-4 does not.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  0.125,
                                  0.375,
                                  2.675,
                                  0.005,
                                  1e15,
                                  1e16,
                                  999999999999999.5,
                                  9.9999999999999995,
                                  1e-5,
                                  1e-4,
                                  0.00001,
                                  123456789012345678.0,
                                  5e-324,
                                  1e308};
    // The fixed seed makes each call return the same list, so the three decimal points are tried
    // on the same values and a mismatch can be reproduced.
    std::mt19937_64 random(20260305);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // A random pattern whose exponent bits are all ones is an infinity or not-a-number. Those
        // are dropped, so slightly fewer than 20000 values come from this loop.
        if (std::isfinite(v))
            values.push_back(v);
    }
    // Random bit patterns mostly give huge or tiny magnitudes. This range adds many values near
    // those where the text changes between fixed and exponent form.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (int i = -2000; i <= 2000; ++i)
        values.push_back(i * 0.005);  // the halves of the second decimal
    // Decimals of 1 to 17 digits at every exponent, as an instrument's
    // values read from their texts, printed at either side of the exponent
    // form's limits.
    std::uniform_int_distribution<int> length(1, 17), digit(0, 9), power(-30, 30);
    for (int i = 0; i < 40000; ++i) {
        // The first digit is 1 to 9, so the text has as many significant digits as it is long,
        // with no leading zero.
        std::string text = std::to_string(1 + digit(random) % 9);
        for (int n = length(random); n > 1; --n)
            text += static_cast<char>('0' + digit(random));
        // The exponent is corrected for the length, so that power is the decimal place of the
        // first digit: 12345 with power 2 becomes 12345e-2, which is 123.45. The size is read
        // before the exponent is appended.
        text += "e" + std::to_string(power(random) - static_cast<int>(text.size()) + 1);
        const double v = std::strtod(text.c_str(), nullptr);
        values.push_back(i % 2 ? v : -v);
    }
    // Halfway between two 15-digit numbers, and the doubles either side,
    // at every power of ten near the fixed form's limits: where a rounding
    // that is off by a trace turns the last digit.
    for (int e = -7; e <= 16; ++e)
        for (const char* digits : {"1.234567890123455", "9.999999999999995", "1.000000000000005", "5.555555555555555",
                                   "1.00000000000000049", "9.99999999999999949"}) {
            // The digit texts have 16 or more digits, at or just below a half in the 15th decimal
            // place's rounding. Most are not exact in binary, so strtod returns a double slightly
            // to one side, and the neighbours below cover the other.
            const double tie = std::strtod((std::string(digits) + "e" + std::to_string(e)).c_str(), nullptr);
            for (const double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300),
                                   std::nextafter(std::nextafter(tie, 1e300), 1e300)}) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
    // Doubles that are such halves exactly, which printf rounds to even.
    for (const double v : {123456789012345.5, 100000000000000.5, 100000000000001.5, 12345678901234.25,
                           12345678901234.75, 1234567890123.125, 2.384185791015625e-07})
        values.push_back(v);
    // The smallest normal double and its neighbours: the one towards zero is already subnormal,
    // where doubles have fewer significant bits.
    const double smallest = std::numeric_limits<double>::min();
    for (const double v : {smallest, std::nextafter(smallest, 0.0), std::nextafter(smallest, 1.0), 1e-308, 1e-310,
                           std::numeric_limits<double>::max(), 1e-4, 0.0001, 9.99999999999999e-5, 1e14,
                           99999999999999.9, 999999999999999.0, 1e15 - 1, 123456789012345e-19})
        values.push_back(v);
    return values;
}

TEST(CsvBytesNumbers, SameTextsAsTheCLocalePrintf)
{
    // The last point is two bytes long, which shows that the functions insert a string and do not
    // overwrite a single character.
    for (const std::string point : {".", ",", "\xC2\xB7"}) {
        int mismatches = 0;
        for (const double v : ManyDoubles()) {
            std::string g15, fixed2;
            Chroma::CsvBytes::AppendShortest15(g15, v, point);
            Chroma::CsvBytes::AppendFixed(fixed2, v, 2, point);
            // The expected texts are made with the C locale's full stop, whatever the locale, and
            // the point is swapped in afterwards. A text such as 1e+15 has no point and stays as
            // it is.
            std::string wantG = Chroma::CLocaleFormatStd("%.15g", v);
            std::string wantF = Chroma::CLocaleFormatStd("%.2f", v);
            for (std::string* want : {&wantG, &wantF}) {
                const size_t dot = want->find('.');
                if (dot != std::string::npos)
                    want->replace(dot, 1, point);
            }
            // The counter goes up only on a mismatch. The first five are reported, with the value
            // in hexadecimal so that it is exact, and the rest are only counted for the total
            // below.
            if ((g15 != wantG || fixed2 != wantF) && ++mismatches <= 5)
                ADD_FAILURE() << "value " << Chroma::CLocaleFormatStd("%a", v) << ": " << g15 << " / " << fixed2
                              << ", printf " << wantG << " / " << wantF;
        }
        EXPECT_EQ(mismatches, 0) << "point " << point;
    }
    std::string ints;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    for (const int v : {0, 7, -1, 40000, 2147483647, -2147483647 - 1}) {
        // AppendInt adds to the string, so the text of the previous value has to go first.
        ints.clear();
        Chroma::CsvBytes::AppendInt(ints, v);
        EXPECT_EQ(ints, Chroma::CLocaleFormatStd("%d", v));
    }
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class LargeListTest : public exporttest::ExportSettingsTest {};

// Moments around the daylight saving changes of 2026 in Europe, the United
// States and Lord Howe Island (half an hour), every 4 min 59 s for two
// hours either side, a sweep of the year and moments at the edges of the
// toolkit's range.
std::vector<wxDateTime> Moments()
{
    std::vector<wxDateTime> moments;
    // The changes are given as UTC instants. With 299 s steps each yields 49 moments, the nearest
    // at 24 s before and 275 s after. The last entry is no clock change but the midnight of New
    // Year nine hours ahead of UTC.
    const wxDateTime changes[] = {Utc(2026, 3, 29, 1, 0, 0),  Utc(2026, 10, 25, 1, 0, 0), Utc(2026, 3, 8, 7, 0, 0),
                                  Utc(2026, 11, 1, 6, 0, 0),  Utc(2026, 4, 4, 15, 0, 0),  Utc(2026, 10, 3, 15, 30, 0),
                                  Utc(2026, 12, 31, 15, 0, 0)};
    for (const wxDateTime& change : changes)
        for (int s = -7200; s <= 7200; s += 299)
            moments.push_back(change + wxTimeSpan(0, 0, s));
    // The step is 10 h 57 min 53 s, so hour, minute and second all drift along the sweep. 800
    // steps reach just past the end of 2026.
    for (int step = 0; step < 800; ++step)
        moments.push_back(Utc(2026, 1, 1, 0, 0, 0) + wxTimeSpan::Seconds(39473L * step));
    moments.push_back(Utc(1970, 1, 1, 0, 0, 0));
    moments.push_back(Utc(1970, 1, 1, 0, 0, 0) - wxTimeSpan(0, 0, 1));
    // This constructor takes local time, so the instant depends on the time zone in force when the
    // list is built, before the test below changes it.
    moments.push_back(wxDateTime(31, wxDateTime::Dec, 1969, 12, 0, 0));
    moments.push_back(wxDateTime(1, wxDateTime::Jan, 1900, 0, 0, 0));
    // One second past the largest value of a signed 32-bit count of seconds since 1970.
    moments.push_back(Utc(2038, 1, 19, 3, 14, 8));
    moments.push_back(wxDateTime(28, wxDateTime::Feb, 2100, 23, 59, 59, 999));
    // With 999 ms, cutting off and rounding to the second give different times.
    moments.push_back(Utc(2026, 6, 1, 12, 0, 0) + wxTimeSpan(0, 0, 0, 999));
    // A record without a valid date has to match the toolkit's text as well.
    moments.push_back(wxDateTime());
    return moments;
}

TEST_F(LargeListTest, ColourDateAndTimeCellsAreTheToolkitsInEveryTimeZone)
{
    std::vector<MX_SDK::ColorMeasureData> list;
    // The records differ only in their date. They are built once and reused for each zone, since a
    // wxDateTime holds an instant and the zone matters only when it is formatted.
    for (const wxDateTime& moment : Moments()) {
        MX_SDK::ColorMeasureData d = Colour(1, 2, 3);
        d.setDate(moment);
        list.push_back(d);
    }
    // POSIX zone rules count the offset westwards, so JST-9 is nine hours ahead of UTC. M3.5.0
    // means the last Sunday of March. The last rule moves the clock by only half an hour.
    for (const char* tz : {"JST-9", "UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                           "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"}) {
        setenv("TZ", tz, 1);
        // The C library takes in the changed variable here; without this call the local time
        // functions need not notice it.
        tzset();
        // Beyond plain dates the formats hold a literal percent sign, the hour and minute, the day
        // of the year and a comma, so a date text is not tied to the calendar day alone or free of
        // separators.
        for (const char* format : {"%Y/%m/%d", "%d.%m.%Y", "%m/%d/%y %%", "%Y-%m-%d %H:%M", "%j", "%d,%m"}) {
            Settings::DateFormat = format;
            const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
            const ListShape shape = CheckListFile(bytes, '.', 8);
            ASSERT_EQ(shape.rows.size(), list.size()) << tz << " " << format;
            int mismatches = 0;
            for (size_t i = 0; i < list.size(); ++i) {
                // The expected texts are made under the same zone and format as the file.
                // Formatting them outside these loops would compare different settings.
                const std::string date = Utf8(Chroma::Formatter::FormatDate(list[i].getDate()));
                const std::string time = Utf8(Chroma::Formatter::FormatTime(list[i].getDate()));
                if ((shape.rows[i].fields[19] != date || shape.rows[i].fields[20] != time) && ++mismatches <= 5)
                    ADD_FAILURE() << tz << " " << format << " row " << i + 1 << ": " << shape.rows[i].fields[19] << " "
                                  << shape.rows[i].fields[20] << ", toolkit " << date << " " << time;
            }
            EXPECT_EQ(mismatches, 0) << tz << " " << format;
        }
    }
}

TEST_F(LargeListTest, ColourListOfManyBlocksIsItsRowsInOrder)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        std::vector<MX_SDK::ColorMeasureData> list;
        std::string rows;
        for (int i = 0; i < 3000; ++i) {
            MX_SDK::ColorMeasureData d = Colour(95.047 + i * 1e-4, 100 - i * 1e-3, 108.883);
            // Integer division gives runs: each of the six sync modes holds for 500 rows, the sync
            // value steps up every 1000 rows, and the averaging count goes from 1 to 5. A value
            // carried over wrongly from an earlier row would show after a step.
            d.setSyncMode(i / 500 % 6);
            d.setSyncModeVal(59.94 + i / 1000);
            d.setAveragingTimes(i / 700 + 1);
            d.setErrCode(i % 997 == 0 ? 20 : 0);
            d.setdT(i % 3 == 0 ? -0.25 : 1.5);
            d.setComment(wxString::Format("row %d \"%s\"", i, i % 2 ? "odd" : "=even"));
            d.setDate(listrecords::Stamp(i));
            list.push_back(d);
            // The expected text is built one row at a time by MakeDataString, numbered from 1,
            // while CsvSave writes the list as a whole.
            rows += Utf8(DataManager::MakeDataString(i + 1, d));
        }
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
        // Guards the test itself: 3000 rows must average about 175 bytes to pass 512 KiB. If rows
        // get shorter, raise the row count.
        ASSERT_GT(bytes.size(), 8u * 64 * 1024) << "the list spans several blocks";
        std::vector<MX_SDK::ColorMeasureData> none;
        // The file of an empty list supplies everything before the first row, so the header text
        // is not repeated here.
        const std::string empty = Written([&](wxFile* f) { return DataManager::CsvSave(none, f); });
        // A plain boolean, so a failure does not print two texts of over half a megabyte.
        EXPECT_TRUE(bytes == empty + rows) << "mark " << mark;
        EXPECT_EQ(CheckListFile(bytes, *mark, 8).rows.size(), list.size());
    }
}

TEST_F(LargeListTest, JeitaAndFmaListsOfManyBlocksAreTheirRowsInOrder)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        std::vector<double> freqs = listrecords::Frequencies(0.5, 0.5, 30);
        // Each layout's header, as the writer gives it for an empty list.
        std::vector<MX_SDK::JEITA_MeasureData> none;
        // An empty list's file is the byte order mark and one header. The three bytes of the mark
        // are cut off because it may stand only once, at the start of the expected text.
        auto header = [&](int mode, int circuit) {
            return Written([&](wxFile* f) { return DataManager::CsvSave(none, freqs, mode, circuit, f); }).substr(3);
        };
        std::vector<MX_SDK::JEITA_MeasureData> list;
        std::string expected = "\xEF\xBB\xBF";
        // The first layout comes back in third place, so its header has to be written again
        // although it appeared before. Neighbouring layouts must differ, or no new header would be
        // due.
        const int layouts[][2] = {{0, 1}, {1, 1}, {0, 1}, {1, 0}};
        for (const auto& layout : layouts) {
            expected += header(layout[0], layout[1]);
            for (int i = 0; i < 700; ++i) {
                // The row number runs on across the layouts, from 1 to 2800, and does not restart
                // at a header.
                const int n = static_cast<int>(list.size());
                // The 30 spectrum values match the 30 frequencies above. Fixed records alternate
                // between 16.5 Hz, whose 12th order of 198 Hz is still below the 200 Hz limit, and
                // 60 Hz, whose orders from 240 Hz on are dashes.
                MX_SDK::JEITA_MeasureData d = layout[0] == 0 ? listrecords::Resolution(30, -30 + n * 1e-3)
                                                             : listrecords::Fixed(layout[1], i % 2 ? 60 : 16.5,
                                                                                  listrecords::Orders(-40 + n * 1e-4));
                d.setErrCode(n % 250 == 0 ? 1 : 0);
                d.setComment(wxString::Format("jeita %d", n));
                d.setDate(listrecords::Stamp(n));
                list.push_back(d);
                expected += Utf8(DataManager::MakeDataString(n + 1, d));
            }
        }
        // The method and circuit passed here fit only part of the list; each row's layout has to
        // come from the record itself.
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, freqs, 0, 1, f); });
        ASSERT_GT(bytes.size(), 8u * 64 * 1024) << "the list spans several blocks";
        EXPECT_TRUE(bytes == expected) << "mark " << mark;
        EXPECT_EQ(CheckListFile(bytes, *mark, 5).rows.size(), list.size());

        std::vector<MX_SDK::FMA_MeasureData> fma;
        std::vector<MX_SDK::FMA_MeasureData> noFma;
        std::string fmaRows;
        for (int i = 0; i < 12000; ++i) {
            MX_SDK::FMA_MeasureData d = listrecords::FmaCases()[static_cast<size_t>(i % 6)];
            // Case 4 keeps its infinity, so every sixth row stays unmeasured. The others get
            // values up to about 147.6, well inside the limit of 999.99, in place of the
            // out-of-range ones from FmaCases().
            d.setFMA(i % 6 == 4 ? d.getFMA() : i * 0.0123);
            d.setDate(listrecords::Stamp(i));
            fma.push_back(d);
            fmaRows += Utf8(DataManager::MakeDataString(i + 1, d));
        }
        const std::string fmaBytes = Written([&](wxFile* f) { return DataManager::CsvSave(fma, f); });
        // FMA rows are short, so it takes 12000 of them, at about 22 bytes or more each, to pass
        // 256 KiB.
        ASSERT_GT(fmaBytes.size(), 4u * 64 * 1024) << "the list spans several blocks";
        EXPECT_TRUE(fmaBytes == Written([&](wxFile* f) { return DataManager::CsvSave(noFma, f); }) + fmaRows)
            << "mark " << mark;
    }
}

}  // namespace
