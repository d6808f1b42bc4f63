/*
 * Turns instrument settings and raw command lines into texts, indexes and verdicts by computing on
 * the arguments alone, so the functions share no state and need no call order. The text builders
 * format a number as a command writes it, then read it back to tell whether the text still means
 * the same number. The JEITA functions judge a frequency by itself, pick a sampling index for it,
 * or test a frequency together with an index. The reply functions check the form of fields already
 * split from a line, not the values in them.
 */
#include "MXSDK2MxImplRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "CLocaleText.h"

namespace mxrules {

namespace {

// Tolerance of the resolution and range bounds.
constexpr double kJEITATolerance = 1e-10;
// The shortest sampling intervals in ms.
constexpr double kShortestIntervalADC = 0.9765625;
constexpr double kShortestIntervalAFE = 0.6103515625;
constexpr double kShortestIntervalAFEExpanded = 0.3390842013888889;
// Most lines a reply area can hold: each ends with a CR.
constexpr int kMaxRawLines = kRawReplyBytes - 1;

bool StartsWith(const char* text, const char* prefix)
{
    // strncmp stops at the NUL, so a text shorter than the prefix is no match and is not read past
    // its end.
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The text of a number reads back as the number (to rounding noise).
bool Carries(const std::string& text, double value)
{
    // The allowed gap is absolute up to 1 and relative above it: 2.4e-7 for 240. A NaN is refused,
    // since no comparison with it holds.
    const double back = CTextToDouble(text.c_str());
    return std::fabs(back - value) <= 1e-9 * std::fmax(1.0, std::fabs(value));
}

// Every character but the last: the form rounds one decimal further than
// it keeps, then cuts that decimal off.
std::string CutLast(std::string text)
{
    if (!text.empty())
        text.pop_back();
    return text;
}

}  // namespace

bool CommandHasMES(const char* text) { return StartsWith(text, "MES,"); }

bool CommandHasTMS(const char* text, bool& on)
{
    if (!StartsWith(text, "TMS,"))
        return false;
    int sum = 0;
    // The digits are added up, not read as one number: "TMS,001" is on, "TMS,000" is off, and
    // "TMS," with no digit also counts as off.
    for (const char* c = text + 4; *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
            sum += *c - '0';
            // Leaving at the first excess keeps a long run of digits from overflowing the sum;
            // what follows is not looked at.
            if (sum > 1) {
                on = false;
                return false;
            }
        } else if (*c != ' ' && *c != '\n' && *c != '\r') {
            return false;
        }
    }
    on = sum == 1;
    return true;
}

RawReadPlan PlanRawRead(const char* line)
{
    RawReadPlan plan;
    if (line == nullptr)
        return plan;
    if (StartsWith(line, "DTR")) {
        plan.lines = -1;
        plan.timeoutMs = 15000;
    } else if (StartsWith(line, "SDR")) {
        plan.lines = 11;
        plan.timeoutMs = 15000;
    } else if (StartsWith(line, "LDG")) {
        const char* comma = std::strrchr(line, ',');
        // A missing comma or a text without digits gives 0 entries and so one line. Up to 2727
        // entries get 11 lines each (29997); from 2728 on the plan takes the ceiling of 29999.
        // Testing before multiplying keeps the product within int.
        const long entries = comma != nullptr ? std::strtol(comma + 1, nullptr, 10) : 0;
        // Eleven lines per log entry, never more than the area can take.
        if (entries <= 0)
            plan.lines = 1;
        else if (entries > kMaxRawLines / 11)
            plan.lines = kMaxRawLines;
        else
            plan.lines = static_cast<int>(entries) * 11;
        plan.timeoutMs = 15000;
    } else if (StartsWith(line, "XYZ") || StartsWith(line, "MES") || StartsWith(line, "TDR") ||
               StartsWith(line, "FGD") || StartsWith(line, "MVR")) {
        // `lines` keeps its default of 1 here; the flag tells that the reply grows with the probe
        // list.
        plan.perProbe = true;
    }
    return plan;
}

int ProbeListCount(const std::string& list)
{
    // Each character counts as one probe and a "10" takes one off, so the text must hold no
    // separators and name probe 10 at most once.
    const int length = static_cast<int>(list.size());
    return list.find("10") != std::string::npos ? length - 1 : length;
}

std::vector<int> ProbeNumbersOfText(const std::string& text)
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The pair is tested before the single digit; otherwise "10" would come out as probe 1.
        if (c == '1' && i + 1 < text.size() && text[i + 1] == '0') {
            numbers.push_back(10);
            ++i;
        } else if (c >= '1' && c <= '9') {
            numbers.push_back(c - '0');
        }
    }
    return numbers;
}

std::vector<std::string> ProbeListItems(const std::string& list)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && list[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < list.size() && list[j] != ' ')
            ++j;
        if (j > i) {
            std::string item = list.substr(i, j - i);
            // The linear search keeps the order of the list: "2 1 2" gives "2", "1".
            if (std::find(items.begin(), items.end(), item) == items.end())
                items.push_back(std::move(item));
        }
        i = j;
    }
    return items;
}

bool IsListedBaudRate(int rate)
{
    static const int kBaudRates[] = {600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
    return std::find(std::begin(kBaudRates), std::end(kBaudRates), rate) != std::end(kBaudRates);
}

// 59.94 becomes "59.940", is cut to "59.94" and carries; 59.945 is cut to the same text and is
// refused. The text is written in both cases, so it counts only when the result is true.
bool InternalSyncText(bool mx9, double frequency, std::string* text)
{
    *text = CutLast(FormatCString(mx9 ? "%.7f" : "%.3f", frequency));
    return Carries(*text, frequency);
}

bool ManualSyncText(bool mx9, double frequency, std::string* text)
{
    if (mx9)
        return InternalSyncText(true, frequency, text);
    *text = CutLast(FormatCString("%.2f", frequency));
    return Carries(*text, frequency);
}

// Rounding to hundredths absorbs binary noise. Finer digits can slip through, as 0.304 rounds to
// 30, but AnalogRangeText then refuses them.
bool HasOneDecimal(double value) { return std::llround(value * 100.0) % 10 == 0; }

bool AnalogRangeText(double value, std::string* text)
{
    *text = value >= 10.0 ? FormatCString("%2d", static_cast<int>(value)) : FormatCString("%3.1f", value);
    return Carries(*text, value);
}

bool FMAAnalogRangeText(double value, std::string* text)
{
    *text = value > 9.95 ? FormatCString("%2d", static_cast<int>(value)) : FormatCString("%3.1f", value);
    return Carries(*text, value);
}

bool IsWithinRange(double x, double low, double high, double tolerance)
{
    // With equal bounds this is a comparison within the tolerance, which is how the index table
    // matches single frequencies.
    return (low <= x && x <= high) || std::fabs(x - low) <= tolerance || std::fabs(x - high) <= tolerance;
}

bool IsJEITAFrequency(double frequency)
{
    static const double kValues[] = {0.07, 0.08, 0.09, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                     0.9,  1.0,  2.0,  3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
    for (double v : kValues)
        if (std::fabs(frequency - v) <= kJEITATolerance)
            return true;
    return false;
}

// The bands leave gaps, so a frequency outside the resolution list can give 0, as 0.85 does for
// AFE. Expanded sampling only splits the lowest band: for ADC, 0.1 gives 12 with it and 11
// without.
int JEITAIndexFor(bool adcCircuit, bool expanded, double f)
{
    auto in = [f](double low, double high) { return IsWithinRange(f, low, high, kJEITATolerance); };
    if (adcCircuit) {
        if (in(9.0, 10.0))
            return 6;
        if (in(5.0, 8.0))
            return 7;
        if (in(3.0, 4.0))
            return 8;
        if (in(2.0, 2.0))
            return 9;
        if (in(0.6, 1.0))
            return 10;
        if (expanded) {
            if (in(0.3, 0.5))
                return 11;
            if (in(0.07, 0.2))
                return 12;
        } else if (in(0.07, 0.5)) {
            return 11;
        }
        return 0;
    }
    if (in(7.0, 10.0))
        return 7;
    if (in(4.0, 6.0))
        return 8;
    if (in(2.0, 3.0))
        return 9;
    if (in(0.9, 1.0))
        return 10;
    if (in(0.5, 0.8))
        return 11;
    if (in(0.3, 0.4))
        return 12;
    if (expanded) {
        if (in(0.2, 0.2))
            return 13;
        if (in(0.1, 0.1))
            return 14;
        if (in(0.07, 0.09))
            return 15;
    } else if (in(0.07, 0.2)) {
        return 13;
    }
    return 0;
}

bool IsJEITAIntervalPossible(bool adcCircuit, bool expanded, double frequency, int index)
{
    const double shortest = adcCircuit ? kShortestIntervalADC
                            : expanded ? kShortestIntervalAFEExpanded
                                       : kShortestIntervalAFE;
    // ADC at 8.0 with index 7 gives 1000 / 1024 = 0.9765625 ms, exactly the shortest interval. The
    // small factor on the limit keeps such equal cases from failing through rounding.
    const double interval = 1000.0 / (frequency * std::ldexp(1.0, index));
    return interval >= shortest * (1.0 - 1e-12);
}

bool IsValidFreqSampleCombinationAFE(bool expanded, double f, int index)
{
    if (!expanded)
        return true;
    auto in = [f](double low, double high) { return IsWithinRange(f, low, high, kJEITATolerance); };
    // These pairs pass the interval test and are refused here: 7.0 with index 8 gives 1000 / 1792
    // = 0.558 ms, well above the expanded limit of about 0.339.
    switch (index) {
        case 8:
            return !in(7.0, 10.0);
        case 9:
            return !in(4.0, 5.0);
        case 10:
            return !in(2.0, 2.0);
        case 11:
            return !in(0.9, 1.0);
        case 12:
            return !in(0.5, 0.7);
        case 13:
            return !in(0.3, 0.3);
        default:
            return true;
    }
}

bool isPowerOf2(int n, int* exponent)
{
    if (exponent == nullptr)
        return false;
    if (n <= 0) {
        *exponent = -1;
        return false;
    }
    int e = 0;
    // Stops at the highest set bit: 100 gives 6. The exponent is stored whether or not n is a
    // power of two, and ExponentOfSampleCount relies on that.
    while ((n >> (e + 1)) != 0)
        ++e;
    *exponent = e;
    return (n & (n - 1)) == 0;
}

int ConvertWFFilterTypeValue(int type)
{
    static const int kCalcType[] = {0, 2, 4, 5, 1, 3, 6, 7};
    // Negative types get the fallback as well; it is the same 3 that type 5 maps to.
    if (type < 0 || type > 7)
        return 3;
    return kCalcType[type];
}

bool IsWaveformExponentAllowed(int circuit, int exponent, bool expanded)
{
    const bool adc = circuit == 1;
    if (exponent >= 6 && exponent <= 11)
        return true;
    if (exponent == 12 || exponent == 13)
        return !adc || expanded;
    if (exponent == 14 || exponent == 15)
        return !adc && expanded;
    return false;
}

int ExponentOfSampleCount(int count)
{
    if (count < 64)
        return 6;
    int e = 0;
    isPowerOf2(count, &e);
    return e;
}

// 2747.6 is written from 2747.601 as "2747.6" and carries; 2747.65 becomes "2747.7" and is
// refused.
bool OneDecimalFrequencyText(double frequency, std::string* text)
{
    *text = FormatCString("%.1f", frequency + 0.001);
    return Carries(*text, frequency);
}

// ---- Reply forms --------------------------------------------------------------------

bool IsReplyStatusField(const char* field)
{
    // The length is checked first, so the four characters can be read without running past the
    // end.
    if (field == nullptr || std::strlen(field) != 4)
        return false;
    const bool ok = field[0] == 'O' && field[1] == 'K';
    const bool er = field[0] == 'E' && field[1] == 'R';
    return (ok || er) && field[2] >= '0' && field[2] <= '9' && field[3] >= '0' && field[3] <= '9';
}

bool FitsMeasureLineForm(MeasureLineForm form, int fields)
{
    switch (form) {
        case MeasureLineForm::Colour:
            return fields == 6;
        case MeasureLineForm::Combined:
            return fields == 11;
        case MeasureLineForm::Long:
            return fields >= 7 && fields <= 11;
        case MeasureLineForm::LongFma:
            return fields >= 8 && fields <= 11;
        case MeasureLineForm::RateAndCount:
            return fields == 3;
        case MeasureLineForm::Count:
            return fields == 2;
    }
    return false;
}

bool HasProbeLabel(MeasureLineForm form)
{
    return form != MeasureLineForm::RateAndCount && form != MeasureLineForm::Count;
}

bool LabelNamesProbe(const char* label, int probe)
{
    if (label == nullptr || label[0] != 'P' || probe < 1)
        return false;
    const std::string number = std::to_string(probe);
    // The whole rest of the label is compared, so "P1" does not name probe 10 and "P01" names
    // none.
    return std::strcmp(label + 1, number.c_str()) == 0;
}

}  // namespace mxrules
