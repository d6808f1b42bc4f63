#include "CsvBytes.h"

#include <charconv>
#include <cstring>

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

}  // namespace

void AppendShortest15(std::string& out, double v, const std::string& point)
{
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
