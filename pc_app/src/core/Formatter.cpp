/*
 * Turns measured values, instrument codes and times into display text, and tells which values
 * count as invalid. Most number formatters count the integer digits first, derive the decimals
 * from that count, then round or truncate and print. FormatStrict and getLocalizedString put in
 * the user's decimal mark themselves. The precision and the JEITA frequency format are shared by
 * all callers, so they are guarded against use from several threads. The validity checks stand
 * apart from the numeric formatters, so a caller that wants dashes for an out-of-range value must
 * test it first.
 */
#include "Formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "CLocalePrintf.h"
#include "CatalogFormat.h"
#include "Settings.h"

namespace Chroma {

const wxString Formatter::InvalidText = "----";

std::atomic<int> Formatter::_precision{0};
// A string cannot be read while another thread assigns it, so both accessors take this lock. The
// precision is a single integer, for which an atomic is enough.
std::mutex Formatter::JEITAFreqPrecisionLock;
wxString Formatter::JEITAFreqPrecision = "%.0F";

namespace {

wxString ToWx(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

// v in fixed notation with `decimals` decimals, "." as point.
std::string Fixed(double v, int decimals) { return CLocaleFormatStd("%.*f", std::max(0, decimals), v); }

int DecimalDigits(int value)
{
    int digits = 1;
    for (value = std::abs(value); value >= 10; value /= 10)
        ++digits;
    return digits;
}

// When rounding carried into an (n+1)-th integer digit (99999.96 -> 100000.0)
// the text has n digits before its point: drop the point and what follows.
std::string TrimWhole(std::string text, int n)
{
    int digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            // Without a carry, a text with a point has fewer than n integer digits, because n
            // minus that count decimals were asked for. Only a carried number matches: 99999.96
            // with n = 6 prints as 100000.0 and becomes 100000.
            if (digits == n)
                text.erase(i);
            break;
        }
    }
    return text;
}

// The user's decimal separator; an empty one (the platform gave none)
// counts as ".", so that no number loses its point.
wxString DecimalMark()
{
    const wxString mark = Settings::LocalizedDecimalMark;
    return mark.empty() ? wxString(".") : mark;
}

}  // namespace

int Formatter::GetIntegerDigits(double v)
{
    const double t = std::trunc(std::fabs(v));
    if (!std::isfinite(t))
        return 1;
    // Powers of ten are exact doubles in this range, so comparing counts correctly: 999.9 is cut
    // to 999 and gives 3, while 0.5 gives 1. Larger values are counted from their printed text.
    if (t < 1e15) {
        int digits = 1;
        for (double p = 10; t >= p; p *= 10)
            ++digits;
        return digits;
    }
    return static_cast<int>(Fixed(t, 0).size());
}

// Counts the zeros between the point and the first other digit, on 16 decimals: 0.00123 gives 2. A
// whole number gives 16, and a non-finite value, printed without a point, gives 0.
int Formatter::GetDecimalZeroDigits(double v)
{
    const std::string text = Fixed(v, 16);
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return 0;
    int zeros = 0;
    for (size_t i = point + 1; i < text.size() && text[i] == '0'; ++i)
        ++zeros;
    return zeros;
}

// Rounds halves away from zero, where printf would round an exact half to the even digit: 1.25 at
// n = 1 becomes 12.5 + 0.5 = 13, so 1.3 rather than 1.2. Infinity comes back unchanged.
double Formatter::RoundToNthDecPlace(double v, std::uint16_t n)
{
    if (std::isnan(v))
        return v;
    if (v == 0)
        return 0.0;
    const double scale = std::pow(10.0, n);
    const double shifted = v > 0 ? v * scale + 0.5 : v * scale - 0.5;
    // Beyond 2^63 the value has no fraction left to round at this scale.
    if (!(std::fabs(shifted) < 9223372036854775808.0))
        return v;
    // The integer cast cuts toward zero and drops the sign of a vanishing value: -0.04 at n = 1 is
    // shifted to -0.9 and ends as 0, not as a negative zero.
    const double r = static_cast<double>(static_cast<long long>(shifted)) / scale;
    return r == 0 ? 0.0 : r;
}

// Spends n digits on integer part and decimals together: with n = 5, 123.456 has 3 integer digits,
// leaving 2 decimals, and gives 123.46.
wxString Formatter::FormatByMaxNum(double v, int n)
{
    if (!std::isfinite(v))
        return ToWx(Fixed(v, n - 1));
    const int digits = GetIntegerDigits(v);
    // More than n integer digits: all of them are kept and the fraction is cut, not rounded. With
    // n = 5, 1234567.8 gives 1234567.
    if (digits - 1 >= n)
        return ToWx(Fixed(std::trunc(v), 0));
    return ToWx(TrimWhole(Fixed(v, n - digits), n));
}

wxString Formatter::FormatByMaxNumExponential(double v, int n)
{
    if (!std::isfinite(v))
        return ToWx(Fixed(v, n - 1));
    const int digits = GetIntegerDigits(v);
    const double magnitude = std::fabs(v);
    if (digits - 1 >= n) {
        // Mantissa truncated: its digits are the leading digits of the
        // integer part, taken as text so that no binary artefact (1.15 x 100
        // = 114.999...) cuts a digit off.
        const int exponent = digits - 1;
        // The leading digit, the E and the sign take 3 of the n places and the exponent takes its
        // own digits. For 1234567 and n = 5 the exponent is 6, one decimal is left, and the text
        // is 1.2E+6.
        const int decimals = std::max(0, n - 3 - DecimalDigits(exponent));
        const std::string integer = Fixed(std::trunc(magnitude), 0);
        std::string mantissa = integer.substr(0, 1);
        if (decimals > 0)
            mantissa += "." + integer.substr(1, static_cast<size_t>(decimals));
        return ToWx((v < 0 ? "-" : "") + mantissa + "E+" + std::to_string(exponent));
    }
    if (digits == 1 && magnitude > 1e-15 && magnitude < 1) {
        const int z = GetDecimalZeroDigits(v) + 1;  // place of the first significant digit
        // With n - 1 decimals the first significant digit would fall off the end and the value
        // could read as zero. For 0.0000123 and n = 5, z is 5, so the value is scaled to 1.23 and
        // printed as 1.2E-5. 0.0123 has z = 2 and stays in fixed notation.
        if (z >= n) {
            const int decimals = std::max(0, n - 3 - DecimalDigits(z));
            return ToWx(Fixed(v * std::pow(10.0, z), decimals) + "E-" + std::to_string(z));
        }
        return ToWx(TrimWhole(Fixed(v, n - 1), n));
    }
    return ToWx(TrimWhole(Fixed(v, n - digits), n));
}

// n is the number of decimals for a value with one integer digit; each further digit takes one
// away, down to none. 123.4 with n = 4 gets 2.
int Formatter::GetPrecision(double v, int n) { return std::max(0, n - (GetIntegerDigits(v) - 1)); }

wxString Formatter::GetFormat(double v, int n) { return CLocalePrintf("%%.%dF", GetPrecision(v, n)); }

wxString Formatter::Format(double v, int n)
{
    const int k = GetPrecision(v, n);
    // Rounding comes first so that halves go away from zero. The cap keeps a large k from wrapping
    // in the 16-bit argument.
    return CLocalePrintf("%.*F", k, RoundToNthDecPlace(v, static_cast<std::uint16_t>(std::min(k, 65535))));
}

// Integer digits and decimals add up to 6 when the precision setting is 1, and to 5 for any other
// setting: 12.34 gets 4 or 3 decimals. Five is the largest result.
int Formatter::GetPrecision(double v) { return std::max(0, 6 - GetIntegerDigits(v) - (_precision == 1 ? 0 : 1)); }

wxString Formatter::GetFormat(double v) { return CLocalePrintf("%%.%dF", GetPrecision(v)); }

wxString Formatter::Format(double v)
{
    const int k = GetPrecision(v);
    return CLocalePrintf("%.*F", k, RoundToNthDecPlace(v, static_cast<std::uint16_t>(k)));
}

void Formatter::SetPrecision(int p) { _precision = p; }

// Gives exactly n decimals with the user's mark, building integer part and fraction separately.
// 12.375 with n = 2 rounds to 12.38, its fraction prints as 0.380000, and the first two decimals
// are kept.
wxString Formatter::FormatStrict(double v, int n)
{
    if (n < 0)
        return wxString();
    const int places = std::min(n, 65535);
    const double r = RoundToNthDecPlace(v, static_cast<std::uint16_t>(places));
    const double magnitude = std::fabs(r);
    double integer = std::trunc(magnitude);
    std::string fraction = Fixed(magnitude - integer, 6);
    // Can happen when more than six places are asked for: 0.9999999 with n = 7 has a fraction that
    // prints as 1.000000, so the carry moves into the integer part.
    if (!fraction.empty() && fraction[0] == '1') {  // the six decimals rounded up
        integer += 1;
        fraction = "0.000000";
    }
    std::string digits = fraction.size() > 2 ? fraction.substr(2) : std::string();
    // Cuts the six printed decimals to the places wanted, or pads with zeros beyond six.
    digits.resize(static_cast<size_t>(places), '0');
    wxString text = ToWx((r < 0 ? "-" : "") + Fixed(integer, 0));
    if (places > 0)
        text << DecimalMark() << ToWx(digits);
    return text;
}

wxString Formatter::RoundedDoubleFormat(const wxString& format, double v)
{
    const std::string f(format.utf8_str());
    int precision = 0;
    const size_t point = f.find('.');
    if (point != std::string::npos) {
        const size_t end = f.find('f', point + 1);
        precision =
            std::atoi(f.substr(point + 1, end == std::string::npos ? std::string::npos : end - point - 1).c_str());
    }
    // Lifts values stored just under a half: 1.005 is slightly less in binary and would print as
    // 1.00 with two decimals, but 1.0051 prints as 1.01.
    if (precision > 0)
        v += std::pow(10.0, -(precision + 2));
    // Printing a format that expects other arguments would read values that were not passed, so
    // such a text is returned as it is.
    if (!CatalogFormat::Matches(format, {CatalogFormat::Arg::Double}))
        return format;
    return CLocalePrintf(f.c_str(), v);
}

wxString Formatter::FormatJEITASamplingSpeed(double s)
{
    if (s < 0.1)
        return CLocalePrintf("%.2f", s);
    if (s < 1)
        return CLocalePrintf("%.1f", s);
    return CLocalePrintf("%.0f", s);
}

void Formatter::SetJEITASpeedPrecision(double step)
{
    // The limits are the same as in FormatJEITASamplingSpeed; change both together, or a step and
    // the frequencies may show different decimals.
    const char* format = step < 0.1 ? "%.2F" : step < 1 ? "%.1F" : "%.0F";
    std::lock_guard<std::mutex> lock(JEITAFreqPrecisionLock);
    JEITAFreqPrecision = format;
}

wxString Formatter::GetJEITASpeedPrecision()
{
    std::lock_guard<std::mutex> lock(JEITAFreqPrecisionLock);
    return JEITAFreqPrecision;
}

wxString Formatter::FormatDate(const wxDateTime& dt)
{
    if (!dt.IsValid())
        return InvalidText;
    // The date follows the pattern in the settings, while FormatTime uses a fixed 24-hour form.
    return dt.Format(Settings::DateFormat, wxDateTime::Local);
}

wxString Formatter::FormatTime(const wxDateTime& dt)
{
    if (!dt.IsValid())
        return InvalidText;
    return dt.Format("%H:%M:%S", wxDateTime::Local);
}

// ---- Validity ----

namespace {
// NaN compares false with both limits, so it needs the finite test. The limits themselves are
// valid.
bool OutsideXRange(double v) { return !std::isfinite(v) || v < -99999999.0 || v > 999999999.0; }
}  // namespace

bool Formatter::isInvalid_X(double v) { return OutsideXRange(v); }
bool Formatter::isInvalid_Y(double v) { return OutsideXRange(v); }
bool Formatter::isInvalid_Z(double v) { return OutsideXRange(v); }
bool Formatter::isInvalid_Lv(double v) { return OutsideXRange(v); }
bool Formatter::isInvalid_sX(double v) { return !std::isfinite(v); }
bool Formatter::isInvalid_sY(double v) { return !std::isfinite(v); }
bool Formatter::isInvalid_ud(double v) { return !std::isfinite(v); }
bool Formatter::isInvalid_vd(double v) { return !std::isfinite(v); }
bool Formatter::isInvalid_T(double v) { return !std::isfinite(v) || v < 1563.0 || v > 99999.0; }
bool Formatter::isInvalid_duv(double v) { return !std::isfinite(v) || v < -0.1 || v > 0.1; }

bool Formatter::isInvalid_ld(double v)
{
    if (!std::isfinite(v))
        return true;
    if (v > 0)
        return v < 300.0 || v > 900.0;
    return v < -900.0 || v > -300.0;  // complementary wavelength; 0 is invalid
}

bool Formatter::isInvalid_Pe(double v) { return !std::isfinite(v) || v < 0.0 || v > 120.0; }
bool Formatter::isInvalid_AveragingTimes(int n) { return n <= 0 || n > 20; }
// The lower limit is itself invalid, the upper one is not: -999 is refused and 999.99 accepted.
bool Formatter::isInvalid_JEITA(double v) { return !std::isfinite(v) || v <= -999.0 || v > 999.99; }
bool Formatter::isInvalid_JEITASpectrum(double v) { return !std::isfinite(v) || v <= -999.0 || v > 999.99; }
bool Formatter::isInvalid_FMA(double v) { return !std::isfinite(v) || v < 0.0 || v > 999.99; }
bool Formatter::isInvalid_SVMData(double v) { return !std::isfinite(v); }

bool Formatter::isInvalid_Frequency(double f, int circuit)
{
    return !std::isfinite(f) || f <= 0.0 || f > (circuit != 0 ? 100000.0 : 1500.0);
}

// The range depends on the circuit: 2500 Hz is valid for circuit 0 but too low for the other.
bool Formatter::isInvalid_SamplingFreq(double f, int circuit)
{
    if (!std::isfinite(f))
        return true;
    if (circuit != 0)
        return f < 2747.6 || f > 200000.0;
    return f < 2000.0 || f > 3000.0;
}

bool Formatter::isInvalidDouble(double v) { return !std::isfinite(v); }

// ---- Instrument codes ----

wxString Formatter::GetErrCode(int code)
{
    // Codes with a text in the catalogue; any other code is shown as its bare number. A code added
    // here needs a catalogue entry under its key.
    static const int translated[] = {1,  2,  3,  4,  5,  6,  7,  10, 20, 22, 50, 51, 53, 64, 65,
                                     66, 67, 68, 69, 70, 71, 80, 81, 82, 83, 84, 85, 86, 87};
    if (std::find(std::begin(translated), std::end(translated), code) != std::end(translated))
        return CatalogFormat::Translate(CLocalePrintf("COLOR_MEAS_TABLE_ERR_CODE_%d", code));
    return CLocalePrintf("%d", code);
}

wxString Formatter::GetSyncMode(int mode, double value, int errCode)
{
    switch (mode) {
        case 0:
            return CatalogFormat::Translate("STATUS_SYNC_LABEL_NTSC") +
                   CatalogFormat::Translate("STATUS_SYNC_LABEL_NTSC_NUM");
        case 1:
            return CatalogFormat::Translate("STATUS_SYNC_LABEL_PAL") +
                   CatalogFormat::Translate("STATUS_SYNC_LABEL_PAL_NUM");
        case 2:
            // Error codes 20 and 51 keep the external sync label but show dashes in place of the
            // frequency.
            return CatalogFormat::FormatNone("STATUS_SYNC_LABEL_EXT_2") +
                   (errCode == 20 || errCode == 51 ? InvalidText
                                                   : CatalogFormat::FormatDouble("STATUS_SYNC_LABEL_EXT_NUM", value));
        case 3:
            return CatalogFormat::Translate("STATUS_SYNC_LABEL_UNIV");
        case 4:
            return CatalogFormat::Translate("STATUS_SYNC_LABEL_INT") +
                   CatalogFormat::FormatDouble("STATUS_SYNC_LABEL_INT_NUM", value);
        case 5:
            return CatalogFormat::Translate("STATUS_SYNC_LABEL_MANUAL") +
                   CatalogFormat::FormatDouble("STATUS_SYNC_LABEL_MANUAL_NUM", value);
        default:
            return InvalidText;
    }
}

wxString Formatter::GetAveragingMode(int mode, int syncMode)
{
    if (syncMode == 5)
        return InvalidText;  // manual sync hides the speed
    switch (mode) {
        case 0:
            return CatalogFormat::Translate("STATUS_SPEED_LABEL_SLOW");
        case 1:
            return CatalogFormat::Translate("STATUS_SPEED_LABEL_FAST");
        case 2:
            return CatalogFormat::Translate("STATUS_SPEED_LABEL_LTD_AUTO");
        case 3:
            return CatalogFormat::Translate("STATUS_SPEED_LABEL_AUTO");
        default:
            return InvalidText;
    }
}

wxString Formatter::GetAveragingTimes(int n) { return CLocalePrintf("%d", n); }

wxString Formatter::GetDisplayDouble(double v)
{
    if (!std::isfinite(v))
        return InvalidText;
    return CLocalePrintf("%0.4F", RoundToNthDecPlace(v, 4));
}

wxString Formatter::GetSyncAssistDisplayDouble(double v)
{
    if (!std::isfinite(v))
        return InvalidText;
    return CLocalePrintf("%.3F", RoundToNthDecPlace(v, 3));
}

// Changes the caller's variable as well as returning it, so a second call on the same variable
// converts twice. 10 becomes about 34.26.
double Formatter::convertLvFromFlToCdm2(double& v)
{
    v = v * 3.426259099632;
    return v;
}

double Formatter::convertLvFromCdm2ToFl(double& v)
{
    v = v * 0.2918635079604;
    return v;
}

// Replaces every point in the text, so a point that is not a decimal mark changes too.
wxString Formatter::getLocalizedString(const wxString& text)
{
    wxString copy(text);
    const wxString mark = DecimalMark();
    if (mark != ".")
        copy.Replace(".", mark);
    return copy;
}

wxString Formatter::getLocalizedCsvSeparator()
{
    // With a decimal comma, a comma between fields would split the numbers, so the semicolon
    // separates them. An empty mark counts as a point here too and gives the comma.
    return Settings::LocalizedDecimalMark == "," ? wxString(";") : wxString(",");
}

wxString Formatter::getTabString() { return "\t"; }

}  // namespace Chroma
