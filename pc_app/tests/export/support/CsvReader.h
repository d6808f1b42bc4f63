// A CSV reader of the tests' own, written from RFC 4180 and not from the
// writers: it splits an export file into records and fields and checks what
// a spreadsheet program relies on.
#pragma once

#include <string>
#include <vector>

namespace csvreader {

const std::string kBom = "\xEF\xBB\xBF";

// One record: its fields unquoted, and whether each field was quoted.
struct Record {
    std::vector<std::string> fields;
    std::vector<bool> quoted;
};

struct Parsed {
    std::vector<Record> records;
    std::string error;  // empty when the text is well-formed
};

// Splits the text (without BOM) at `separator` and "\n". A quoted field
// runs to the next lone quote; "" inside it is one quote; a line break
// inside quotes belongs to the field. A CR anywhere outside quotes, a quote
// inside a bare field or text after a closing quote is an error. The text
// must end with "\n" when `lastLineEnds` (else it must not).
inline Parsed Split(const std::string& text, char separator, bool lastLineEnds = true)
{
    Parsed p;
    if (text.empty())
        return p;
    if (lastLineEnds != (text.back() == '\n')) {
        p.error = lastLineEnds ? "last line without line end" : "line end after the last line";
        return p;
    }
    Record record;
    std::string field;
    bool quoted = false;
    size_t i = 0;
    const size_t n = text.size();
    auto endField = [&]() {
        record.fields.push_back(field);
        record.quoted.push_back(quoted);
        field.clear();
        quoted = false;
    };
    bool atFieldStart = true;
    while (i < n) {
        const char c = text[i];
        if (atFieldStart && c == '"') {
            quoted = true;
            ++i;
            for (;;) {
                if (i >= n) {
                    p.error = "quoted field without its closing quote";
                    return p;
                }
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < n && text[i] != separator && text[i] != '\n') {
                p.error = "text after a closing quote: " + text.substr(i, 20);
                return p;
            }
            atFieldStart = false;
            continue;
        }
        atFieldStart = false;
        if (c == separator) {
            endField();
            atFieldStart = true;
        } else if (c == '\n') {
            endField();
            p.records.push_back(record);
            record = Record();
            atFieldStart = true;
        } else if (c == '\r') {
            p.error = "carriage return in the file";
            return p;
        } else if (c == '"') {
            p.error = "quote inside a bare field";
            return p;
        } else {
            field += c;
        }
        ++i;
    }
    if (!atFieldStart || !field.empty() || !record.fields.empty()) {
        endField();
        p.records.push_back(record);
    }
    return p;
}

// The field is a number written with the decimal mark ('.' or ','):
// [sign] digits [mark digits] [e [sign] digits], as "%d", "%.15g" and
// "%.2f" print them ("inf" and "nan" are not numbers).
inline bool IsNumber(const std::string& s, char mark)
{
    size_t i = 0;
    const size_t n = s.size();
    auto digits = [&]() {
        const size_t from = i;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (!digits())
        return false;
    if (i < n && s[i] == mark) {
        ++i;
        if (!digits())
            return false;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == n;
}

inline bool StartsFormula(const std::string& s)
{
    return !s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@');
}

}  // namespace csvreader
