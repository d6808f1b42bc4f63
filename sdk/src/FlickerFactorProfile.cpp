/*
 * Holds two flicker weighting profiles, 0 (standard) and 1 (user), and moves the user curve
 * between caller arrays, a text file and the calculation object. Setters and the file loader build
 * and check new data in local vectors and then put them into p.user, so refused input leaves the
 * old curve whole. InstallUserCurve then passes the curve on. SetAttribs or a file load must fix
 * the number of points before SetGains or SetData accepts data. Frequencies are kept in whole
 * hundredths of a hertz. A loaded file's text is remembered for SaveToFile until a setter clears
 * it.
 */
#include "FlickerFactorProfile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

#include "CLocaleText.h"
#include "CalcFunctions.h"
#include "MXSDK2ResultCodes.h"
#include "WholeFile.h"

namespace flicker_profile {

namespace {

using Profile = tagMXSDK2FlickerSensitivityFactor;

constexpr double kDegreesPerRadian = 57.29577951308232;

// A plain range test, independent of the locale and defined for negative char values too.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's isspace in the "C" locale, as the stream extraction of a
// token uses it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool CountInRange(unsigned count)
{
    return count >= static_cast<unsigned>(Profile::lMinDataCount) &&
           count <= static_cast<unsigned>(Profile::lMaxDataCount);
}

// v truncated toward zero when it lies in the 32-bit range.
bool TruncateToInt32(double v, std::int32_t* out)
{
    // The bounds lie one outside the range because the fraction is cut off afterwards:
    // 2147483647.9 is accepted and becomes 2147483647. The test is written as a negation so that
    // NaN, which fails both comparisons, is refused before the cast, where it would be undefined
    // behaviour.
    if (!(v > static_cast<double>(INT32_MIN) - 1.0 && v < static_cast<double>(INT32_MAX) + 1.0))
        return false;
    *out = static_cast<std::int32_t>(v);
    return true;
}

// A gain of a setter, kept to four decimals; false outside 0..10.
bool TruncatedGain(double gain, double* out)
{
    std::int32_t v = 0;
    // The value is cut, not rounded: 1.23456 becomes 12345 and then 1.2345. The range is tested
    // after the cut, so 10.00005 is taken as 10.
    if (!TruncateToInt32(gain * 10000.0, &v) || v < Profile::lMinValue10000 || v > Profile::lMaxValue10000)
        return false;
    *out = v / 10000.0;
    return true;
}

// A phase, real or imaginary part of a setter, kept to four decimals.
bool Truncated(double value, double* out)
{
    std::int32_t v = 0;
    if (!TruncateToInt32(value * 10000.0, &v))
        return false;
    *out = v / 10000.0;
    return true;
}

bool GainInRange(double gain)
{
    // Gains from a file are tested without cutting, so 10.00005 is refused here although a setter
    // takes it. NaN fails both comparisons and is refused.
    const double v = gain * 10000.0;
    return v >= Profile::lMinValue10000 && v <= Profile::lMaxValue10000;
}

// Has to run after each change of p.user, or the calculation object would go on with the earlier
// curve. Without a calculation object or without gains nothing is passed on, and missing phases
// are passed as a null pointer.
void InstallUserCurve(SProfiles& p)
{
    if (p.calc == nullptr || p.user.vecGain.empty())
        return;
    // The calculation object keeps its own copy; its answer is not looked at.
    p.calc->CalculateSetFlickerWeights(1, p.user.vecGain.data(),
                                       p.user.vecPhase.empty() ? nullptr : p.user.vecPhase.data(), p.user.lStartFreq100,
                                       p.user.lEndFreq100, p.user.lFreqPitch100);
}

// Reads a file the way a stream extracts from it: tokens separated by white
// space, and unsigned numbers that may end inside a token.
class Cursor {
public:
    // Only a reference is kept, so the text must outlive the cursor; do not pass a temporary
    // string.
    explicit Cursor(const std::string& text) : text_(text) {}

    // Line ends count as white space, so successive tokens run on across lines. False means that
    // nothing but white space was left, and *out is then unchanged.
    bool Token(std::string* out)
    {
        SkipSpace();
        if (pos_ >= text_.size())
            return false;
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_]))
            ++pos_;
        out->assign(text_, begin, pos_ - begin);
        return true;
    }

    // Stops at the first character that is not a digit: "12abc" gives 12 and the next token is
    // "abc". On failure the cursor has moved past white space at most and *out is unchanged.
    bool Unsigned(unsigned* out)
    {
        SkipSpace();
        std::size_t i = pos_;
        bool negative = false;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
            negative = text_[i++] == '-';
        if (i >= text_.size() || !IsDigit(text_[i]))
            return false;
        unsigned long long v = 0;
        while (i < text_.size() && IsDigit(text_[i])) {
            v = v * 10 + static_cast<unsigned>(text_[i++] - '0');
            // Testing after each digit keeps v small enough that the next multiplication by ten
            // cannot overflow the wider type.
            if (v > UINT_MAX)
                return false;
        }
        // "-0" is accepted as 0; other negative numbers are refused instead of wrapping round to
        // large ones.
        if (negative && v != 0)
            return false;
        pos_ = i;
        *out = static_cast<unsigned>(v);
        return true;
    }

private:
    void SkipSpace()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_]))
            ++pos_;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

// Line `index` (0-based) of the text without its LF; false when the text has
// no such line.
bool Line(const std::string& text, int index, std::string* out)
{
    std::size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t lf = text.find('\n', begin);
        if (lf == std::string::npos)
            return false;
        begin = lf + 1;
    }
    if (begin >= text.size())
        return false;
    const std::size_t lf = text.find('\n', begin);
    // A CR before the LF stays in the result.
    out->assign(text, begin, lf == std::string::npos ? std::string::npos : lf - begin);
    return true;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    Cursor cursor(line);
    std::string field;
    while (cursor.Token(&field))
        fields.push_back(field);
    return fields;
}

void StripLineEnds(std::string* text)
{
    while (!text->empty() && (text->back() == '\r' || text->back() == '\n'))
        text->pop_back();
}

bool LinesWithinLimit(const std::string& text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t lf = text.find('\n', begin);
        // A last line without LF ends at the end of the text; begin then becomes one more than the
        // size, which ends the loop.
        if (lf == std::string::npos)
            lf = text.size();
        std::size_t length = lf - begin;
        // The CR of a CR LF pair does not count towards the limit. The length test comes first
        // because an empty first line has lf 0, and lf - 1 would then lie outside the text.
        if (length > 0 && text[lf - 1] == '\r')
            --length;
        if (length > kMaxLineLength)
            return false;
        begin = lf + 1;
    }
    return true;
}

// Gain and phase texts may hold only these characters.
bool IsNumberText(const std::string& text)
{
    // Only the character set is tested, not the order. Empty text passes here and is refused by
    // ParseDecimalNumber for want of a digit.
    for (char c : text)
        if (!IsDigit(c) && c != 'E' && c != 'e' && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

// Turns an entry such as "3+4i" into its parts and the polar form: the suffix is removed,
// SplitComplex gives "3" and "4", the gain is 5 and the phase about 53.13 degrees. The range test
// applies to the gain, not to the two parts. The outputs may already be written when it returns
// false, so callers must not use them then.
bool ParseComplexEntry(std::string token, double* re, double* im, double* gain, double* phase)
{
    StripLineEnds(&token);
    if (token.empty() || (token.back() != 'i' && token.back() != 'j'))
        return false;
    token.pop_back();
    std::string realText;
    std::string imagText;
    if (!SplitComplex(token, &realText, &imagText))
        return false;
    if (!ParseDecimalNumber(realText, re) || !ParseDecimalNumber(imagText, im))
        return false;
    *gain = std::sqrt(*re * *re + *im * *im);
    *phase = std::atan2(*im, *re) * kDegreesPerRadian;
    return GainInRange(*gain);
}

}  // namespace

// ---- Selection and attributes -------------------------------------------

int GetCurrentProfile(const SProfiles& p, int* profile)
{
    if (profile == nullptr)
        return kMxErrNullPointer;
    *profile = p.current;
    return kMxOk;
}

int SetCurrentProfile(SProfiles& p, int profile)
{
    // The cast turns negative numbers into large ones, so a single comparison leaves just 0 and 1.
    if (static_cast<unsigned>(profile) > 1u)
        return kMxErrInvalidArgument;
    // The user profile can be selected only once SetAttribs or a file has given it data points.
    if (profile == 1 && p.user.lDataCount == 0)
        return kMxErrDataMissing;
    // The new selection is stored before the callback runs, so code called from there already sees
    // it.
    p.current = profile;
    if (p.setProbesProfile)
        p.setProbesProfile(profile);
    return kMxOk;
}

int GetAttribs(const SProfiles& p, int profile, double* start, double* end, double* step, unsigned* count)
{
    if (start == nullptr || end == nullptr || step == nullptr || count == nullptr)
        return kMxErrNullPointer;
    if (static_cast<unsigned>(profile) > 1u)
        return kMxErrInvalidArgument;
    // Unlike the calls that hand out or change data, this one accepts profile 0 as well.
    const Profile& f = profile == 0 ? p.standard : p.user;
    *start = f.lStartFreq100 / 100.0;
    *end = f.lEndFreq100 / 100.0;
    *step = f.lFreqPitch100 / 100.0;
    *count = f.lDataCount;
    return kMxOk;
}

// Replaces the user curve by a flat one with gain 1 and phase 0, since values for the old
// frequencies have no meaning on the new ones. Real data are supplied afterwards with SetGains or
// SetData, using the same count.
int SetAttribs(SProfiles& p, int profile, double start, double end, double step, unsigned count)
{
    if (profile != 1 || !CountInRange(count))
        return kMxErrInvalidArgument;
    std::int32_t s = 0;
    std::int32_t e = 0;
    std::int32_t pitch = 0;
    // A start of 0.00 Hz is taken here; the file reader wants 0.01 Hz at least.
    if (!TruncateToInt32(start * 100.0, &s) || !TruncateToInt32(end * 100.0, &e) || s < 0 ||
        s > Profile::lMaxStartFreq100 || e < Profile::lMinEndFreq100 || e > Profile::lMaxEndFreq100)
        return kMxErrInvalidArgument;
    // The range of the pitch is tested before the division by it below.
    if (!TruncateToInt32(step * 100.0, &pitch) || pitch < Profile::lMinFreqPitch100 ||
        pitch > Profile::lMaxFreqPitch100 || e <= s)
        return kMxErrInvalidArgument;
    // Counts the points including the start. With start 50, end 3500 and pitch 50 (0.50 to 35.00
    // Hz) it is 3500 / 50 = 70. The division rounds down, so an end of 3520 also gives 70 and the
    // last point stays at 35.00 Hz.
    if (static_cast<unsigned>((e - s + pitch) / pitch) != count)
        return kMxErrInvalidArgument;

    std::vector<double> gain;
    std::vector<double> phase;
    std::vector<double> reals;
    std::vector<double> imags;
    // All allocation happens before p.user is touched, and the swaps below cannot fail, so running
    // out of memory leaves the profile as it was. For formats 0 and 1 the last two vectors stay
    // empty, and swapping them in drops old complex data.
    try {
        gain.assign(count, 1.0);
        phase.assign(count, 0.0);
        // The data format stays; complex data become the same flat curve, so
        // that every read of the profile gives the curve in force.
        if (p.user.nDataFormat == 2) {
            reals.assign(count, 1.0);
            imags.assign(count, 0.0);
        }
    } catch (const std::bad_alloc&) {
        return kMxErrInternal;
    }
    p.user.lStartFreq100 = static_cast<std::uint32_t>(s);
    p.user.lEndFreq100 = static_cast<std::uint32_t>(e);
    p.user.lFreqPitch100 = static_cast<std::uint32_t>(pitch);
    p.user.lDataCount = count;
    p.user.vecGain.swap(gain);
    p.user.vecPhase.swap(phase);
    p.user.vecReal.swap(reals);
    p.user.vecImag.swap(imags);
    p.fileText.clear();
    InstallUserCurve(p);
    return kMxOk;
}

// ---- Data -------------------------------------------------------------------

int GetGains(const SProfiles& p, int profile, unsigned count, double* gain)
{
    if (gain == nullptr)
        return kMxErrNullPointer;
    if (profile != 1 || !CountInRange(count))
        return kMxErrInvalidArgument;
    // The count must match exactly; a larger one gets the same code as a smaller one. The size
    // test protects the copy below from reading past the stored gains.
    if (count != p.user.lDataCount || p.user.vecGain.size() < count)
        return kMxErrBufferTooSmall;
    std::memcpy(gain, p.user.vecGain.data(), count * sizeof(double));
    return kMxOk;
}

int GetData(const SProfiles& p, int profile, unsigned count, int* format, double* a, double* b)
{
    if (format == nullptr || a == nullptr || b == nullptr)
        return kMxErrNullPointer;
    if (profile != 1 || !CountInRange(count))
        return kMxErrInvalidArgument;
    if (count != p.user.lDataCount)
        return kMxErrBufferTooSmall;
    // The format decides what the two arrays mean: real and imaginary parts for 2, gain and phase
    // otherwise. Format 0 fills the second array as well, so b must be given for it too. Nothing
    // is written before all tests have passed.
    const bool complex = p.user.nDataFormat == 2;
    const std::vector<double>& first = complex ? p.user.vecReal : p.user.vecGain;
    const std::vector<double>& second = complex ? p.user.vecImag : p.user.vecPhase;
    if (first.size() < count || second.size() < count)
        return kMxErrBufferTooSmall;
    *format = p.user.nDataFormat;
    std::memcpy(a, first.data(), count * sizeof(double));
    std::memcpy(b, second.data(), count * sizeof(double));
    return kMxOk;
}

int SetGains(SProfiles& p, int profile, unsigned count, const double* gain)
{
    if (gain == nullptr)
        return kMxErrNullPointer;
    if (profile != 1 || !CountInRange(count) || count != p.user.lDataCount)
        return kMxErrInvalidArgument;
    std::vector<double> gains;
    std::vector<double> phases;
    try {
        gains.resize(count);
        phases.assign(count, 0.0);
    } catch (const std::bad_alloc&) {
        return kMxErrInternal;
    }
    for (unsigned i = 0; i < count; ++i)
        if (!TruncatedGain(gain[i], &gains[i]))
            return kMxErrInvalidArgument;
    // The profile becomes a gain-only one: phases go to zero and complex data are dropped, so a
    // later GetData reports format 0 with zeros in its second array.
    p.user.vecGain.swap(gains);
    p.user.vecPhase.swap(phases);
    p.user.vecReal.clear();
    p.user.vecImag.clear();
    p.user.nDataFormat = 0;
    p.fileText.clear();
    InstallUserCurve(p);
    return kMxOk;
}

int SetData(SProfiles& p, int profile, unsigned count, int format, const double* a, const double* b)
{
    // The format is tested before the pointers because it decides whether b is needed: a gain-only
    // call may pass null for b, which is then never read.
    if (static_cast<unsigned>(format) > 2u)
        return kMxErrInvalidArgument;
    if (a == nullptr || (format != 0 && b == nullptr))
        return kMxErrNullPointer;
    if (profile != 1 || !CountInRange(count) || count != p.user.lDataCount)
        return kMxErrInvalidArgument;
    std::vector<double> gains;
    std::vector<double> phases;
    std::vector<double> reals;
    std::vector<double> imags;
    try {
        gains.resize(count);
        phases.assign(count, 0.0);
        // For formats 0 and 1 these two stay empty, and the swap below thereby clears complex data
        // of an earlier call.
        if (format == 2) {
            reals.resize(count);
            imags.resize(count);
        }
    } catch (const std::bad_alloc&) {
        return kMxErrInternal;
    }
    if (format == 2) {
        for (unsigned i = 0; i < count; ++i) {
            if (!Truncated(a[i], &reals[i]) || !Truncated(b[i], &imags[i]))
                return kMxErrInvalidArgument;
            // Gain and phase are worked out from the cut parts, not from the caller's values, so
            // the polar and the complex form of the stored curve agree.
            gains[i] = std::sqrt(reals[i] * reals[i] + imags[i] * imags[i]);
            phases[i] = std::atan2(imags[i], reals[i]) * kDegreesPerRadian;
        }
    } else {
        for (unsigned i = 0; i < count; ++i) {
            if (!TruncatedGain(a[i], &gains[i]))
                return kMxErrInvalidArgument;
            // A phase too large for the four-decimal form is refused.
            if (format == 1 && !Truncated(b[i], &phases[i]))
                return kMxErrInvalidArgument;
        }
    }
    p.user.vecGain.swap(gains);
    p.user.vecPhase.swap(phases);
    p.user.vecReal.swap(reals);
    p.user.vecImag.swap(imags);
    p.user.nDataFormat = format;
    p.fileText.clear();
    InstallUserCurve(p);
    return kMxOk;
}

// ---- Files ------------------------------------------------------------------

std::string FormatFile(const Profile& profile)
{
    // The header line holds start, end, step and count, separated by tabs. The lines after it have
    // three columns whatever the stored format, so gain-only and complex profiles are read back by
    // ParseFile as format 1.
    std::string text = FormatCString("%.2f\t%.2f\t%.2f\t%u\n", profile.lStartFreq100 / 100.0,
                                     profile.lEndFreq100 / 100.0, profile.lFreqPitch100 / 100.0, profile.lDataCount);
    // The shorter vector sets the number of lines, so neither is read past its end.
    const std::size_t n = std::min(profile.vecGain.size(), profile.vecPhase.size());
    // The 48 characters per line only size the reservation; longer lines make the string grow.
    text.reserve(text.size() + n * 48);
    const double step = profile.lFreqPitch100 / 100.0;
    double frequency = profile.lStartFreq100 / 100.0;
    char line[128];
    for (std::size_t i = 0; i < n; ++i) {
        const int length =
            FormatCText(line, sizeof line, "%.2f\t%.15f\t%.15f\n", frequency, profile.vecGain[i], profile.vecPhase[i]);
        if (length > 0 && static_cast<std::size_t>(length) < sizeof line) {
            text.append(line, static_cast<std::size_t>(length));
        } else {
            // A value too large for the line buffer (a phase beyond all sense).
            text += FormatCString("%.2f\t%.15f\t%.15f\n", frequency, profile.vecGain[i], profile.vecPhase[i]);
        }
        frequency += step;
    }
    return text;
}

int SaveToFile(const SProfiles& p, int profile, const char* path)
{
    if (path == nullptr)
        return kMxErrNullPointer;
    if (profile != 1)
        return kMxErrInvalidArgument;
    try {
        // An unchanged loaded profile is saved with the text it was read from, keeping its layout
        // and digits. After a setter the text is built from the numbers.
        const std::string text = p.fileText.empty() ? FormatFile(p.user) : p.fileText.front();
        // A failed write, like an exception caught below, is reported with the same code as a
        // wrong profile number.
        return WriteWholeFile(path, text) == WholeFileResult::kOk ? kMxOk : kMxErrInvalidArgument;
    } catch (const std::exception&) {
        return kMxErrInvalidArgument;
    }
}

// Converts decimal text to a scaled integer without going through floating point: "12.34" with 2
// decimals and scale 100 gives 12 * 100 + 34 = 1234. The scale has to be ten to the power of
// decimals for the two parts to fit together. A leading minus is accepted, a plus sign or an
// exponent is not, and text without any digit, such as an empty one, gives 0.
bool GetIntDecimalFromString(const std::string& input, int decimals, int maxDigits, std::int64_t scale,
                             std::int64_t* value)
{
    if (value == nullptr || decimals < 0 || scale <= 0)
        return false;
    std::string text = input;
    // A comma is accepted as the decimal mark, so "1,5" reads like "1.5". Bytes outside ASCII are
    // refused.
    for (char& c : text) {
        if (c == ',')
            c = '.';
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    // Digits past the limit after the decimal mark end the text.
    int digits = 0;
    bool dotSeen = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.')
            dotSeen = true;
        if (!IsDigit(text[i]))
            continue;
        // Digits before the mark count as well, leading zeros included: with a limit of 6,
        // "0.123456" is shortened to "0.12345". A number without a mark is not cut, however long,
        // and is left to the range tests below.
        if (++digits > maxDigits && dotSeen) {
            text.resize(i);
            break;
        }
    }
    std::int64_t sign = 1;
    if (!text.empty() && text[0] == '-') {
        sign = -1;
        text.erase(0, 1);
    }
    // Without a mark the whole text is the integer part. A second mark ends up in the fraction and
    // is refused there as a non-digit.
    const std::size_t dot = text.find('.');
    const std::string integerText = text.substr(0, dot);
    const std::string fractionText = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    for (char c : integerText)
        if (!IsDigit(c))
            return false;
    for (char c : fractionText)
        if (!IsDigit(c))
            return false;
    std::int64_t integer = 0;
    for (char c : integerText) {
        // Integer parts beyond the range are refused.
        if (integer > (INT64_MAX - 9) / 10)
            return false;
        // The limit just tested leaves room for ten times the value plus 9, so this cannot
        // overflow.
        integer = integer * 10 + (c - '0');
    }
    std::int64_t fraction = 0;
    // Fraction digits beyond the wanted decimals are dropped without rounding: "1.239" with 2
    // decimals uses 23.
    int used = 0;
    for (; used < decimals && used < static_cast<int>(fractionText.size()); ++used)
        fraction = fraction * 10 + (fractionText[static_cast<std::size_t>(used)] - '0');
    // Missing decimals are filled with zeros: "1.5" with 2 decimals has the fraction 5, which
    // becomes 50.
    for (int k = used; k < decimals; ++k) {
        if (fraction > INT64_MAX / 10)
            return false;
        fraction *= 10;
    }
    // This is the test integer * scale + fraction <= INT64_MAX, rearranged so that it cannot
    // overflow itself. The sign is applied to the sum afterwards, so "-0.50" gives -50 although
    // its integer part is 0.
    if (integer > (INT64_MAX - fraction) / scale)
        return false;
    *value = (integer * scale + fraction) * sign;
    return true;
}

// Reads the number at the start of the text and ignores what follows it, so "1.5abc" gives 1.5.
// ParseFile therefore tests gain and phase texts with IsNumberText first.
bool ParseDecimalNumber(const std::string& text, double* value)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++mantissaDigits;
    }
    // One digit on either side of the mark is enough: "5." and ".5" pass, "." and "+" do not.
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // The exponent belongs to the number only if it has a digit; "1e+" is read as 1.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    *value = CTextToDouble(text.substr(0, i).c_str());
    return true;
}

// Finds where the real part ends, for text whose i or j is already removed. The difficulty is that
// a sign may belong to an exponent instead of separating the parts, so the position of the first
// exponent letter decides which signs are considered.
bool SplitComplex(const std::string& text, std::string* real, std::string* imaginary)
{
    const auto firstAfterStart = [&text](char c, std::size_t before) {
        // The search starts at index 1, so the sign of the real part itself is never taken for the
        // separator.
        const std::size_t at = text.find(c, 1);
        return at != std::string::npos && at < before ? at : std::string::npos;
    };
    std::size_t exponent = text.find('E');
    if (exponent == std::string::npos)
        exponent = text.find('e');
    std::size_t split = std::string::npos;
    if (exponent == std::string::npos) {
        // Without an exponent the first inner sign separates the parts: "-1.5-2.5" splits at index
        // 4 into "-1.5" and "-2.5". An inner sign before the exponent letter does the same in the
        // branches below: "1+2e-3" gives "1" and "2e-3".
        split = firstAfterStart('-', text.size());
        if (split == std::string::npos)
            split = firstAfterStart('+', text.size());
    } else if ((split = firstAfterStart('-', exponent)) != std::string::npos) {
    } else if ((split = firstAfterStart('+', exponent)) != std::string::npos) {
    } else if (firstAfterStart('-', text.size()) != std::string::npos ||
               firstAfterStart('+', text.size()) != std::string::npos) {
        // The letter is the real part's exponent: it, its sign and its digits.
        std::size_t i = exponent + 1;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // For "1e-3+2e-1" the letter is at index 1, and passing over its sign and digit gives a
        // split at 4: "1e-3" and "2e-1". When nothing follows the exponent the imaginary text is
        // empty, which ParseDecimalNumber refuses.
        split = i;
    }
    // Text with no inner sign cannot be split, so a purely imaginary entry has to be written with
    // its real part, as "0+4i".
    if (split == std::string::npos || split == 0)
        return false;
    *real = text.substr(0, split);
    std::string rest = text.substr(split);
    // A plus sign is only the separator and is dropped, while a minus stays as the sign of the
    // imaginary part.
    if (!rest.empty() && rest[0] == '+')
        rest.erase(0, 1);
    *imaginary = rest;
    return true;
}

// Reads the header, settles the layout and then tests each entry against the header. *out is
// written after the last test, so a refused text leaves it as it was.
bool ParseFile(const std::string& text, Profile* out)
{
    if (out == nullptr || !LinesWithinLimit(text))
        return false;
    Cursor a(text);
    std::string startText;
    std::string endText;
    std::string pitchText;
    unsigned count = 0;
    if (!a.Token(&startText) || !a.Token(&endText) || !a.Token(&pitchText) || !a.Unsigned(&count))
        return false;
    // A UTF-8 byte order mark sticks to the first token and has to go before the conversion, which
    // refuses bytes outside ASCII.
    if (startText.compare(0, 3, "\xEF\xBB\xBF") == 0)
        startText.erase(0, 3);
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t pitch = 0;
    // Two decimals with scale 100 give hundredths of a hertz, so "0.50" becomes 50 and the
    // comparisons below are exact.
    if (!GetIntDecimalFromString(startText, 2, 6, 100, &start) || !GetIntDecimalFromString(endText, 2, 7, 100, &end) ||
        !GetIntDecimalFromString(pitchText, 2, 5, 100, &pitch))
        return false;
    if (start < Profile::lMinStartFreq100 || start > Profile::lMaxStartFreq100 || end < Profile::lMinEndFreq100 ||
        end > Profile::lMaxEndFreq100 || pitch < Profile::lMinFreqPitch100 || pitch > Profile::lMaxFreqPitch100 ||
        !CountInRange(count) || end <= start || (end - start + pitch) / pitch != static_cast<std::int64_t>(count))
        return false;

    // The layout from the first data line.
    std::string firstData;
    std::string header;
    // The lines are looked up in the text separately from the cursor, which stays behind the count
    // and reads the first data entry again in the loop.
    if (!Line(text, 0, &header) || !Line(text, 1, &firstData))
        return false;
    const std::vector<std::string> fields = Fields(firstData);
    int format = 0;
    // Three fields, as in "0.50 1.0 0.0", mean gain and phase. With two, the last character of the
    // second decides: "3+4i" is complex, "1.0" gain only, and any other ending is refused. The
    // layout then holds for the whole text.
    if (fields.size() >= 3) {
        format = 1;
    } else {
        if (fields.size() < 2)
            return false;
        std::string second = fields[1];
        StripLineEnds(&second);
        if (second.empty())
            return false;
        const char last = second.back();
        if (last == 'i' || last == 'j')
            format = 2;
        else if (IsDigit(last))
            format = 0;
        else
            return false;
    }

    Profile f;
    f.vecGain.reserve(count);
    f.vecPhase.reserve(count);
    if (format == 2) {
        f.vecReal.reserve(count);
        f.vecImag.reserve(count);
    }
    for (std::int64_t i = 0;; ++i) {
        std::string frequencyText;
        std::string first;
        std::string second;
        // An incomplete last entry ends the loop just as the end of the text does; the count test
        // after the loop then decides. With no complete entry at all the text is refused.
        if (!a.Token(&frequencyText) || !a.Token(&first) || (format == 1 && !a.Token(&second))) {
            if (i == 0)
                return false;
            break;
        }
        // More entries than announced can never match the count.
        if (i >= static_cast<std::int64_t>(count))
            return false;
        std::int64_t frequency = 0;
        // Each frequency must lie exactly on the grid and in order: with start 50 and pitch 50,
        // the third entry (i = 2) must read as 150, written "1.50" or "1,5".
        if (!GetIntDecimalFromString(frequencyText, 2, 7, 100, &frequency) || frequency != start + i * pitch)
            return false;
        if (format == 2) {
            double re = 0.0;
            double im = 0.0;
            double gain = 0.0;
            double phase = 0.0;
            if (!ParseComplexEntry(first, &re, &im, &gain, &phase))
                return false;
            f.vecReal.push_back(re);
            f.vecImag.push_back(im);
            f.vecGain.push_back(gain);
            f.vecPhase.push_back(phase);
        } else {
            double gain = 0.0;
            // For a gain-only file the phase stays 0 and is stored all the same, so both vectors
            // have the same length, which GetData relies on.
            double phase = 0.0;
            if (!IsNumberText(first) || !ParseDecimalNumber(first, &gain))
                return false;
            if (format == 1 && (!IsNumberText(second) || !ParseDecimalNumber(second, &phase)))
                return false;
            if (!GainInRange(gain))
                return false;
            f.vecGain.push_back(gain);
            f.vecPhase.push_back(phase);
        }
    }
    // Surplus entries were refused inside the loop, so a difference here means too few.
    if (f.vecGain.size() != count)
        return false;
    // One gain other than zero is enough; a curve of zeros alone is refused.
    bool anyGain = false;
    for (double g : f.vecGain)
        anyGain = anyGain || g != 0.0;
    if (!anyGain)
        return false;

    f.lStartFreq100 = static_cast<std::uint32_t>(start);
    f.lEndFreq100 = static_cast<std::uint32_t>(end);
    f.lFreqPitch100 = static_cast<std::uint32_t>(pitch);
    f.lDataCount = count;
    f.nDataFormat = format;
    *out = std::move(f);
    return true;
}

int LoadFromFile(SProfiles& p, int profile, const char* path)
{
    if (path == nullptr)
        return kMxErrNullPointer;
    if (profile != 1)
        return kMxErrInvalidArgument;
    try {
        std::string text;
        if (ReadWholeFile(path, kMaxFileSize, &text) != WholeFileResult::kOk)
            return kMxErrInvalidArgument;
        Profile read;
        if (!ParseFile(text, &read))
            return kMxErrInvalidArgument;
        // The remembered text gets its memory before p.user changes. If that fails, the old curve
        // and its own text stay together. The text is moved only now because ParseFile needed it
        // until here.
        std::vector<std::string> remembered;
        remembered.push_back(std::move(text));
        p.user = std::move(read);
        InstallUserCurve(p);
        p.fileText.swap(remembered);
        // Loading also selects the user profile. This comes last, so the calculation object
        // already has the new curve when setProbesProfile is called.
        return SetCurrentProfile(p, 1);
    } catch (const std::exception&) {
        // An unreadable file, a malformed one and a lack of memory all give this one code.
        return kMxErrInvalidArgument;
    }
}

}  // namespace flicker_profile
