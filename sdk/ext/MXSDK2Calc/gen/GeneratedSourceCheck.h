// Whether a committed generated source still holds what its generator makes
// now, compared as numbers rather than as text.
//
// The C library's exp, sin, pow and log may differ in the last bit between
// processors and library versions, so a table computed with them is only
// reproducible to a few units in the last place. Both texts are split into
// numbers and the text between them. The text must match exactly, and so
// must the count of numbers. Each number must match within the tolerance of
// the table it stands in (the identifier last declared before it); the
// table's telling values must match to the last bit. Numbers outside a
// listed table must match exactly, and numbers inside comments (printed with
// few digits) may differ by one unit in their last printed digit.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gen {

struct TableTolerance {
    std::string name;           // identifier declared in the generated source
    double tolerance;           // largest accepted |committed - generated|
    std::vector<double> exact;  // telling values: no tolerance
};

struct SourceToken {
    bool number;
    bool inComment;
    std::string text;
    size_t line;
    std::string table;  // the table it belongs to; empty if none
};

namespace detail {

inline bool IdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool Digit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at s[i] (digits, fraction, exponent), or 0.
inline size_t NumberLength(const std::string& s, size_t i)
{
    size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+'))
        ++j;
    const size_t start = j;
    while (j < s.size() && Digit(s[j]))
        ++j;
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && Digit(s[j]))
            ++j;
    }
    const size_t mantissa = j - start;
    if (mantissa == 0 || (mantissa == 1 && s[start] == '.'))
        return 0;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '-' || s[k] == '+'))
            ++k;
        if (k < s.size() && Digit(s[k])) {
            while (k < s.size() && Digit(s[k]))
                ++k;
            j = k;
        }
    }
    return j - i;
}

// One unit in the last printed digit of a number written with a fraction or
// an exponent; 0 for an integer.
inline double LastDigitUnit(const std::string& t)
{
    const size_t e = t.find_first_of("eE");
    const std::string mantissa = t.substr(0, e);
    const size_t dot = mantissa.find('.');
    if (dot == std::string::npos && e == std::string::npos)
        return 0;
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(t.c_str() + e + 1);
    return std::pow(10.0, exponent - decimals);
}

}  // namespace detail

// Splits a generated source into numbers and the text between them.
inline std::vector<SourceToken> TokeniseSource(const std::string& s, const std::vector<TableTolerance>& tables)
{
    std::vector<SourceToken> out;
    std::string table;
    bool comment = false, quoted = false;
    size_t line = 1;
    char lastCode = '\n';  // last non-blank character
    auto text = [&](const std::string& t) {
        if (!out.empty() && !out.back().number)
            out.back().text += t;
        else
            out.push_back({false, comment, t, line, table});
    };
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\n') {
            comment = false;
            quoted = false;
            ++line;
            text("\n");
            ++i;
            continue;
        }
        if (!comment && !quoted && c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            comment = true;
            text("//");
            lastCode = '/';
            i += 2;
            continue;
        }
        if (!comment && c == '"') {
            quoted = !quoted;
            text("\"");
            ++i;
            continue;
        }
        if (quoted) {
            text(std::string(1, c));
            ++i;
            continue;
        }
        if (detail::IdentStart(c)) {
            size_t j = i;
            while (j < s.size() && (detail::IdentStart(s[j]) || detail::Digit(s[j])))
                ++j;
            const std::string id = s.substr(i, j - i);
            bool declared = false;
            if (!comment)
                for (const TableTolerance& t : tables)
                    declared = declared || t.name == id;
            if (declared) {
                // A piece of its own, so that even a table without numbers is seen.
                table = id;
                out.push_back({false, comment, id, line, table});
            } else {
                text(id);
            }
            lastCode = s[j - 1];
            i = j;
            continue;
        }
        // A sign belongs to the number only where no operand precedes it.
        const bool unary = (c == '-' || c == '+') && std::string("{,(=[\n").find(lastCode) != std::string::npos;
        if (detail::Digit(c) || c == '.' || unary) {
            const size_t n = detail::NumberLength(s, i);
            if (n > 0) {
                out.push_back({true, comment, s.substr(i, n), line, comment ? std::string() : table});
                lastCode = '0';
                i += n;
                continue;
            }
        }
        text(std::string(1, c));
        if (c != ' ' && c != '\t')
            lastCode = c;
        ++i;
    }
    return out;
}

// Compares `committed` (the file's text) with `generated`. On a difference,
// `why` says where and by how much.
inline bool SameGeneratedSource(const std::string& committed, const std::string& generated,
                                const std::vector<TableTolerance>& tables, std::string& why)
{
    const std::vector<SourceToken> a = TokeniseSource(committed, tables);
    const std::vector<SourceToken> b = TokeniseSource(generated, tables);
    std::ostringstream msg;
    msg.precision(17);
    // A tolerance whose table the generator does not write would leave that
    // table to the exact comparison: a fault of the generator.
    for (const TableTolerance& t : tables) {
        bool found = false;
        for (const SourceToken& y : b)
            found = found || y.table == t.name;
        if (!found) {
            msg << "the generator states a tolerance for " << t.name << ", which it does not write\n";
            return why = msg.str(), false;
        }
    }
    size_t failures = 0;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        const SourceToken &x = a[k], &y = b[k];
        if (x.number != y.number || (!x.number && x.text != y.text)) {
            msg << "line " << x.line << ": text differs from what the generator writes (line " << y.line << ")\n";
            return why = msg.str(), false;
        }
        if (!x.number || x.text == y.text)
            continue;
        const double p = std::strtod(x.text.c_str(), nullptr), q = std::strtod(y.text.c_str(), nullptr);
        if (p == q)
            continue;
        double tolerance = 0;
        bool telling = false;
        if (x.inComment) {
            tolerance = std::fmax(detail::LastDigitUnit(x.text), detail::LastDigitUnit(y.text)) * (1 + 1e-9);
        } else {
            for (const TableTolerance& t : tables)
                if (t.name == x.table) {
                    tolerance = t.tolerance;
                    for (double v : t.exact)
                        telling = telling || v == q;
                }
        }
        if (telling || !(std::fabs(p - q) <= tolerance)) {
            if (++failures <= 10)
                msg << "line " << x.line << (x.table.empty() ? "" : " (" + x.table + ")") << ": " << x.text
                    << " where the generator writes " << y.text << (telling ? ", a telling value" : "")
                    << " (difference " << std::fabs(p - q) << ", tolerance " << (telling ? 0.0 : tolerance) << ")\n";
        }
    }
    if (failures > 10)
        msg << failures << " numbers differ in all\n";
    if (a.size() != b.size())
        msg << "the file has " << a.size() << " pieces of text and numbers, the generator writes " << b.size() << "\n";
    why = msg.str();
    return failures == 0 && a.size() == b.size();
}

inline bool ReadWholeFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Checks one committed file against its generated text; prints why not.
inline bool CheckGeneratedFile(const std::string& path, const std::string& generated,
                               const std::vector<TableTolerance>& tables)
{
    std::string committed, why;
    if (!ReadWholeFile(path, committed)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    if (SameGeneratedSource(committed, generated, tables, why))
        return true;
    std::fprintf(stderr, "%s is not what the generator makes:\n%s", path.c_str(), why.c_str());
    return false;
}

}  // namespace gen
