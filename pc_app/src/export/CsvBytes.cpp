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
char* WriteWithPoint(char* to, const char* text, const char* end, const std::string& point)
{
    const char* dot = static_cast<const char*>(std::memchr(text, '.', static_cast<size_t>(end - text)));
    if (dot == nullptr || point == ".") {
        std::memcpy(to, text, static_cast<size_t>(end - text));
        return to + (end - text);
    }
    std::memcpy(to, text, static_cast<size_t>(dot - text));
    to += dot - text;
    std::memcpy(to, point.data(), point.size());
    to += point.size();
    std::memcpy(to, dot + 1, static_cast<size_t>(end - dot - 1));
    return to + (end - dot - 1);
}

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
void WriteDigits(char* to, std::uint64_t v, int count)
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

constexpr std::uint64_t kPowers10[] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL,
                                       10000000000000000000ULL};

// The usual case, |v| from 1e-5 to 1e15: v's 15 digits as a whole number
// (1e14 <= whole < 1e15) and the power of ten of the first, from the exact
// product of v's significand and a power of ten in 128 bits, rounded to
// nearest. A product exactly halfway (printf rounds it to even) goes the
// slower ways below.
bool ScaledWhole(double v, std::uint64_t& whole, int& exponent)
{
    const double a = std::fabs(v);
    if (!(a >= 1e-5 && a < 1e15))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    const std::uint64_t significand = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    // a = significand / 2^shift, shift from 3 to 69 here.
    const int shift = 52 - binary;
    // The power of ten of the first digit, or one below it: floor(e log10 2)
    // as 78913 / 2^18 gives it for these e.
    int e10 = (binary * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt, ++e10) {
        const int p = 14 - e10;
        if (p < 0 || p > 20)
            return false;
        unsigned __int128 product = static_cast<unsigned __int128>(significand) * kPowers10[p > 19 ? 19 : p];
        if (p == 20)
            product *= 10;
        const unsigned __int128 floor = product >> shift;
        if (floor >= kPowers10[15])
            continue;
        const unsigned __int128 rest = product - (floor << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest == half)
            return false;
        // Up when the rest is above the half, without a branch that the
        // digits would make unpredictable: half - rest wraps then.
        std::uint64_t n = static_cast<std::uint64_t>(floor) + static_cast<std::uint64_t>((half - rest) >> 127);
        if (n < kPowers10[14])
            return false;
        if (n == kPowers10[15]) {
            n = kPowers10[14];
            ++e10;
        }
        whole = n;
        exponent = e10;
        return true;
    }
    return false;
}

// The digits of a ScaledWhole result without its trailing zeros, and
// their count.
int StripZeros(std::uint64_t& whole)
{
    int n = 15;
    while (whole % 10 == 0) {
        whole /= 10;
        --n;
    }
    return n;
}

using U128 = unsigned __int128;

// The eight decimal digits of v (below 1e8) as characters, the first in the
// lowest byte: the halves, quarters and digits split in all lanes at once.
std::uint64_t EightDigits(std::uint32_t v)
{
    std::uint64_t x = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    // x / 100 in each 32-bit lane (exact below 43699), then x / 10 in each
    // 16-bit lane (exact below 100).
    std::uint64_t high = ((x * 10486) >> 20) & 0x0000007F0000007FULL;
    x = high | ((x - high * 100) << 16);
    high = ((x * 103) >> 10) & 0x000F000F000F000FULL;
    x = high | ((x - high * 10) << 8);
    return x + 0x3030303030303030ULL;
}

// The low `bytes` bytes set.
U128 LowBytes(int bytes) { return bytes >= 16 ? ~static_cast<U128>(0) : (static_cast<U128>(1) << (8 * bytes)) - 1; }

// "%.15g" of a ScaledWhole result when it takes the fixed form without
// leading zeros (exponent 0 to 14) and the point is one byte: the text is
// put together in a register and stored once (16 bytes, whatever its
// length). Null, and nothing written, otherwise.
char* WriteFixedForm(char* to, bool negative, std::uint64_t whole, int exponent, const std::string& point)
{
    if (exponent < 0 || exponent >= 15 || point.size() != 1)
        return nullptr;
    // The 15 digits in bytes 0 to 14.
    const U128 digits = ((static_cast<U128>(EightDigits(static_cast<std::uint32_t>(whole % 100000000))) << 64) |
                         EightDigits(static_cast<std::uint32_t>(whole / 100000000))) >>
                        8;
    // The digits that are not trailing zeros.
    const U128 zeros = digits ^ (LowBytes(15) & (~static_cast<U128>(0) / 0xFF * 0x30));
    const auto top = static_cast<std::uint64_t>(zeros >> 64), bottom = static_cast<std::uint64_t>(zeros);
    const int n = top != 0 ? 8 + (71 - __builtin_clzll(top)) / 8 : (71 - __builtin_clzll(bottom)) / 8;
    const int integer = exponent + 1;
    U128 text = digits;
    int length = integer;
    if (n > integer) {
        text = (digits & LowBytes(integer)) | ((digits << 8) & ~LowBytes(integer + 1)) |
               (static_cast<U128>(static_cast<unsigned char>(point[0])) << (8 * integer));
        length = n + 1;
    }
    if (negative)
        *to++ = '-';
    std::memcpy(to, &text, sizeof text);
    return to + length;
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
char* WriteGeneral(char* to, const Digits15& d, const std::string& point)
{
    char* o = to;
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
    return o;
}

}  // namespace

char* WriteShortest15(char* to, double v, const std::string& point)
{
    Digits15 d;
    std::uint64_t whole = 0;
    if (ScaledWhole(v, whole, d.exponent)) {
        if (char* end = WriteFixedForm(to, v < 0, whole, d.exponent, point))
            return end;
        d.n = StripZeros(whole);
        WriteDigits(d.digits, whole, d.n);
        d.negative = v < 0;
        return WriteGeneral(to, d, point);
    }
    if (ShortestDigits(v, d))
        return WriteGeneral(to, d, point);
    char text[64];  // "-d.ddddddddddddddde-308" at the most
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
    return WriteWithPoint(to, text, r.ptr, point);
}

void AppendShortest15(std::string& out, double v, const std::string& point)
{
    if (point.size() <= kShortest15PointBytes) {
        char text[kShortest15Room];
        out.append(text, WriteShortest15(text, v, point));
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
