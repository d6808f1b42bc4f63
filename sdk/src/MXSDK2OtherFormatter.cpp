// Locale rules of the CSV files that the SDK writes.
#include "MXSDK2Other.h"
#include "platform/LocaleInfo.h"

namespace {

// Works for char and wchar_t alike and accepts only 0 to 9, independent of the C locale.
template <class Char>
bool IsDigit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

template <class String>
void ReplaceBetweenDigits(String& text, const String& find, const String& put)
{
    // An empty search string would match at every position, so there is nothing sensible to
    // replace.
    if (find.empty())
        return;
    std::size_t pos = 0;
    while ((pos = text.find(find, pos)) != String::npos) {
        // A match at either end lacks a neighbour on one side. This must be tested first, because
        // text[pos - 1] would be out of range at position 0.
        if (pos == 0 || pos + 1 == text.size()) {
            ++pos;
        } else if (IsDigit(text[pos - 1]) && IsDigit(text[pos + 1])) {
            text.replace(pos, find.size(), put);
            // Continues behind the inserted text, so a replacement that contains the search string
            // isn't replaced again.
            pos += put.size();
        } else {
            ++pos;
        }
    }
}

template <class String>
String CommasToSemicolons(String text)
{
    if (Formatter::shouldUseDecimalComma())
        for (auto& c : text)
            if (c == Formatter::COMMA)
                c = Formatter::SEMICOLON;
    return text;
}

// UTF-8 to wide characters; a byte that does not start a valid sequence
// stands for itself.
std::wstring Widen(const std::string& utf8)
{
    std::wstring out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int extra = -1;  // continuation bytes; -1: not a lead byte
        char32_t cp = 0;
        // The bytes 0x80 to 0xC1 and those above 0xF4 match no branch and keep -1. For a valid
        // pair such as C3 A9, the lead leaves 3, and 3 * 64 + 0x29 gives 0xE9.
        if (lead < 0x80)
            extra = 0, cp = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1, cp = lead & 0x1Fu;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2, cp = lead & 0x0Fu;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3, cp = lead & 0x07u;
        bool valid = extra >= 0;
        for (int k = 1; valid && k <= extra; ++k) {
            // Past the end a 0 is taken, which fails the continuation test, so a sequence cut
            // short counts as invalid and nothing is read beyond the string.
            const unsigned char next = i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
            valid = (next & 0xC0u) == 0x80u;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(static_cast<wchar_t>(lead));
            // Skips just the lead, so the bytes after it are examined anew.
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(cp));
            i += static_cast<std::size_t>(extra) + 1;
        }
    }
    return out;
}

}  // namespace

// The separator is fixed at the first call; a later change of the user's settings has no effect in
// the running process.
const std::string& Formatter::decimalSeparator()
{
    // Initialised once, also when several threads make the first call.
    static const std::string separator = QueryUserDecimalSeparator();
    return separator;
}

bool Formatter::shouldUseDecimalComma() { return decimalSeparator() == std::string(1, COMMA); }

char Formatter::getLocalizedCsvSeparator() { return shouldUseDecimalComma() ? SEMICOLON : COMMA; }

// Changes every comma, so it must run before getLocalizedString. In a comma locale "1.5,2.5"
// becomes "1.5;2.5" and then "1,5;2,5"; in the reverse order the decimal commas would turn into
// semicolons too.
std::string Formatter::getLocalizedCsv(const std::string& text) { return CommasToSemicolons(text); }

std::wstring Formatter::getLocalizedCsv(const std::wstring& text) { return CommasToSemicolons(text); }

// Only dots between two digits change: "1.5" is converted, "data.csv" isn't.
std::string Formatter::getLocalizedString(const std::string& text)
{
    const std::string& separator = decimalSeparator();
    std::string copy = text;
    if (separator != std::string(1, DOT))
        replaceDecimalSeparator(copy, std::string(1, DOT), separator);
    return copy;
}

std::wstring Formatter::getLocalizedString(const std::wstring& text)
{
    static const std::wstring separator = Widen(decimalSeparator());
    std::wstring copy = text;
    if (separator != std::wstring(1, L'.'))
        replaceDecimalSeparator(copy, std::wstring(1, L'.'), separator);
    return copy;
}

void Formatter::replaceDecimalSeparator(std::string& text, const std::string& find, const std::string& put)
{
    ReplaceBetweenDigits(text, find, put);
}

void Formatter::replaceDecimalSeparator(std::wstring& text, const std::wstring& find, const std::wstring& put)
{
    ReplaceBetweenDigits(text, find, put);
}
