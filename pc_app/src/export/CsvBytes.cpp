#include "CsvBytes.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Chroma {
namespace CsvBytes {

namespace {

// to_chars gives the C locale's printf text for a precision; the point is
// the one "." it can hold.
void AppendWithPoint(std::string& out, const char* text, const char* end, const std::string& point)
{
    const char* dot = static_cast<const char*>(std::memchr(text, '.', static_cast<size_t>(end - text)));
    if (dot == nullptr || point == ".") {
        out.append(text, end);
        return;
    }
    out.append(text, dot);
    out += point;
    out.append(dot + 1, end);
}

// The 15 significant digits of "%.15g" (trailing zeros left out) and the
// power of ten of the first.
struct Digits15 {
    bool negative = false;
    char digits[20] = {};
    int n = 0;
    int exponent = 0;
};

// The `count` decimal digits of v, leading zeros included.
void WriteDigits(char* to, std::uint32_t v, int count)
{
    static const char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int i = count;
    for (; i >= 2; i -= 2, v /= 100)
        std::memcpy(to + i - 2, kPairs + 2 * (v % 100), 2);
    if (i == 1)
        to[0] = static_cast<char>('0' + v);
}

// The usual case, |v| from 1e-5 to 1e15: v times a power of ten, rounded
// to a whole number of 15 digits. The powers up to 10^22 are exact doubles
// and the product's rounding error is itself a double (fma), so the two
// carry the product exactly; only a product that is a half exactly (printf
// rounds it to even) goes the slower ways below.
bool ScaledDigits(double v, Digits15& d)
{
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                     1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
    const double a = std::fabs(v);
    if (!(a >= 1e-5 && a < 1e15))
        return false;
    // The power of ten of the first digit, or one below it, from the binary
    // exponent: floor(e log10 2) as 78913 / 2^18 gives it for these e.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    int exponent = (binary * 78913) >> 18;
    double hi = a * kPowers[14 - exponent];
    double lo = std::fma(a, kPowers[14 - exponent], -hi);
    if (hi >= 1e15) {
        ++exponent;
        hi = a * kPowers[14 - exponent];
        lo = std::fma(a, kPowers[14 - exponent], -hi);
    }
    if (hi < 1e14 || hi > 1e15)
        return false;
    // hi below 2^52: its nearest whole number (adding 2^52 leaves no bits
    // below the unit) and the rest are exact.
    const double whole = (hi + 0x1p52) - 0x1p52;
    const double rest = (hi - whole) + lo;
    if (std::fabs(rest) >= 0.5)
        return false;
    std::uint64_t n = static_cast<std::uint64_t>(whole);
    if (n >= 1000000000000000ULL) {
        if (n > 1000000000000000ULL)
            return false;
        n = 100000000000000ULL;
        ++exponent;
    }
    // Two halves of 7 and 8 digits, two digits a step: two short chains of
    // 32-bit steps in place of one of fifteen 64-bit divisions.
    WriteDigits(d.digits, static_cast<std::uint32_t>(n / 100000000), 7);
    WriteDigits(d.digits + 7, static_cast<std::uint32_t>(n % 100000000), 8);
    d.n = 15;
    while (d.n > 1 && d.digits[d.n - 1] == '0')
        --d.n;
    d.negative = v < 0;
    d.exponent = exponent;
    return true;
}

// From the shortest digits that read back as v (to_chars finds them in
// about half the time of a precision's). For a normal v they lie within
// half a unit of v's last bit, far less than half a unit of the 15th digit:
// 15 or fewer of them are v's 15 digits as they stand, and 16 or 17 round
// to them, but for a 16th digit 5 that ends them (v may lie either side of
// that tie). False for that tie, 0, numbers below the normal range and
// those that are not finite.
bool ShortestDigits(double v, Digits15& d)
{
    if (!std::isfinite(v) || std::fabs(v) < std::numeric_limits<double>::min())
        return false;
    char shortest[32];  // "-d.dddddddddddddddde-308"
    const std::to_chars_result r =
        std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::scientific);
    const char* p = shortest;
    d.negative = *p == '-';
    if (d.negative)
        ++p;
    int n = 0;
    d.digits[n++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            d.digits[n++] = *p;
    ++p;  // 'e'
    const bool negativeExponent = *p == '-';
    std::from_chars(p + 1, r.ptr, d.exponent);
    if (negativeExponent)
        d.exponent = -d.exponent;
    if (n > 15) {
        if (n == 16 && d.digits[15] == '5')
            return false;
        const bool up = d.digits[15] >= '5';
        n = 15;
        if (up) {
            int i = 14;
            for (; i >= 0 && d.digits[i] == '9'; --i)
                d.digits[i] = '0';
            if (i < 0) {
                d.digits[0] = '1';
                ++d.exponent;
            } else {
                ++d.digits[i];
            }
        }
        while (n > 1 && d.digits[n - 1] == '0')
            --n;
    }
    d.n = n;
    return true;
}

// printf's form for a precision of 15: the exponent form outside exponents
// -4 ... 14, with at least two exponent digits; `point` for ".".
void AppendGeneral(std::string& out, const Digits15& d, const std::string& point)
{
    char text[64];
    char* o = text;
    const int n = d.n, exponent = d.exponent;
    if (d.negative)
        *o++ = '-';
    auto putPoint = [&] {
        std::memcpy(o, point.data(), std::min<size_t>(point.size(), 8));
        o += std::min<size_t>(point.size(), 8);
    };
    if (exponent < -4 || exponent >= 15) {
        *o++ = d.digits[0];
        if (n > 1) {
            putPoint();
            std::memcpy(o, d.digits + 1, static_cast<size_t>(n - 1));
            o += n - 1;
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        const int a = std::abs(exponent);
        if (a >= 100)
            *o++ = static_cast<char>('0' + a / 100);
        *o++ = static_cast<char>('0' + a / 10 % 10);
        *o++ = static_cast<char>('0' + a % 10);
    } else if (exponent < 0) {
        *o++ = '0';
        putPoint();
        for (int i = exponent + 1; i < 0; ++i)
            *o++ = '0';
        std::memcpy(o, d.digits, static_cast<size_t>(n));
        o += n;
    } else {
        for (int i = 0; i <= exponent; ++i)
            *o++ = i < n ? d.digits[i] : '0';
        if (n > exponent + 1) {
            putPoint();
            std::memcpy(o, d.digits + exponent + 1, static_cast<size_t>(n - exponent - 1));
            o += n - exponent - 1;
        }
    }
    out.append(text, o);
}

}  // namespace

void AppendShortest15(std::string& out, double v, const std::string& point)
{
    Digits15 d;
    if (point.size() <= 8 && (ScaledDigits(v, d) || ShortestDigits(v, d))) {
        AppendGeneral(out, d, point);
        return;
    }
    char text[64];  // "-d.ddddddddddddddde-308" at the most
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
    AppendWithPoint(out, text, r.ptr, point);
}

void AppendFixed(std::string& out, double v, int decimals, const std::string& point)
{
    // 309 integer digits of the largest double, the sign, the point and
    // the decimals.
    char text[352];
    decimals = decimals < 0 ? 0 : decimals > 32 ? 32 : decimals;
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    AppendWithPoint(out, text, r.ptr, point);
}

void AppendInt(std::string& out, int v)
{
    char text[16];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
    out.append(text, r.ptr);
}

bool NeedsQuotes(const char* begin, const char* end)
{
    for (const char* c = begin; c != end; ++c) {
        if (*c == ',' || *c == ';' || *c == '\t' || *c == '"' || *c == '\r' || *c == '\n')
            return true;
    }
    return false;
}

void QuoteNumberSince(std::string& out, size_t start)
{
    if (start > out.size() || !NeedsQuotes(out.data() + start, out.data() + out.size()))
        return;
    out.insert(start, 1, '"');
    out += '"';
}

bool AppendUtf8(std::string& out, const wxString& text)
{
    if (text.empty())
        return true;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() == 0)
        return false;
    out.append(utf8.data(), utf8.length());
    return true;
}

bool AppendQuoted(std::string& out, const wxString& text)
{
    if (text.empty()) {
        out += "\"\"";
        return true;
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() == 0)
        return false;
    const char* bytes = utf8.data();
    const size_t size = utf8.length();
    out += '"';
    // A formula start is ASCII, so the first byte tells.
    const char first = bytes[0];
    if (first == '=' || first == '+' || first == '-' || first == '@')
        out += '\'';
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] == '"')
            out += '"';
        out += bytes[i];
    }
    out += '"';
    return true;
}

}  // namespace CsvBytes
}  // namespace Chroma
