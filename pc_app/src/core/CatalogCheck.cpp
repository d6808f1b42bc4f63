#include "CatalogCheck.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Chroma {
namespace CatalogCheck {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;

std::uint32_t Word(const std::string& bytes, std::size_t at, bool swapped)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    if (swapped)
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// One string of a table: `length` bytes at `offset`, then its NUL.
struct Entry {
    std::size_t offset;
    std::size_t length;
};

// A table of `count` (length, offset) pairs at `table`, each naming a string
// inside the file followed by its NUL.
bool ReadTable(const std::string& bytes, std::uint64_t table, std::uint64_t count, bool swapped,
               std::vector<Entry>& entries)
{
    const std::uint64_t size = bytes.size();
    if (table > size || count * 8 > size - table)
        return false;
    entries.clear();
    entries.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t length = Word(bytes, table + i * 8, swapped);
        const std::uint64_t offset = Word(bytes, table + i * 8 + 4, swapped);
        if (offset > size || length >= size - offset || bytes[offset + length] != '\0')
            return false;
        entries.push_back({static_cast<std::size_t>(offset), static_cast<std::size_t>(length)});
    }
    return true;
}

// Well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF);
// with `asciiOnly` no byte above 0x7F at all.
bool IsText(const char* text, std::size_t length, bool asciiOnly)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < length;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (asciiOnly)
            return false;
        std::size_t more = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (length - i - 1 < more || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (std::size_t k = 2; k <= more; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        i += more + 1;
    }
    return true;
}

// The tokens of a Plural-Forms value as the toolkit's scanner cuts them.
enum class Token {
    kError,
    kEnd,
    kNumber,
    kN,
    kPlural,
    kNPlurals,
    kEqual,
    kAssign,
    kGreater,
    kGreaterOrEqual,
    kLess,
    kLessOrEqual,
    kRemainder,
    kNotEqual,
    kAnd,
    kOr,
    kQuestion,
    kColon,
    kSemicolon,
    kOpen,
    kClose
};

struct Lexeme {
    Token token;
    std::string text;  // of a number
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The whole value as tokens, ending with kEnd; false at the first text the
// scanner would not take, and at a number the toolkit's int would overflow
// on (it wraps, and INT_MIN % -1 then ends the process).
bool Scan(const std::string& text, std::vector<Lexeme>& out)
{
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        if (at == text.size()) {
            out.push_back({Token::kEnd, std::string()});
            return true;
        }
        const char c = text[at];
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        Token token = Token::kError;
        std::size_t length = 1;
        if (IsDigit(c)) {
            while (at + length < text.size() && IsDigit(text[at + length]))
                ++length;
            long long value = 0;
            for (std::size_t i = 0; i < length; ++i) {
                value = value * 10 + (text[at + i] - '0');
                if (value > INT_MAX)
                    return false;
            }
            token = Token::kNumber;
        } else if (IsLetter(c)) {
            while (at + length < text.size() && (IsLetter(text[at + length]) || IsDigit(text[at + length])))
                ++length;
            const std::string word = text.substr(at, length);
            token = word == "n"          ? Token::kN
                    : word == "plural"   ? Token::kPlural
                    : word == "nplurals" ? Token::kNPlurals
                                         : Token::kError;
        } else if (c == '=') {
            token = next == '=' ? (length = 2, Token::kEqual) : Token::kAssign;
        } else if (c == '>') {
            token = next == '=' ? (length = 2, Token::kGreaterOrEqual) : Token::kGreater;
        } else if (c == '<') {
            token = next == '=' ? (length = 2, Token::kLessOrEqual) : Token::kLess;
        } else if (c == '!' && next == '=') {
            token = Token::kNotEqual, length = 2;
        } else if (c == '&' && next == '&') {
            token = Token::kAnd, length = 2;
        } else if (c == '|' && next == '|') {
            token = Token::kOr, length = 2;
        } else if (c == '%') {
            token = Token::kRemainder;
        } else if (c == '?') {
            token = Token::kQuestion;
        } else if (c == ':') {
            token = Token::kColon;
        } else if (c == ';') {
            token = Token::kSemicolon;
        } else if (c == '(') {
            token = Token::kOpen;
        } else if (c == ')') {
            token = Token::kClose;
        }
        if (token == Token::kError)
            return false;
        out.push_back({token, token == Token::kNumber ? text.substr(at, length) : std::string()});
        at += length;
    }
}

// The toolkit's grammar, walked without building anything:
//   Expression     = LogicalOr [ "?" Expression ":" Expression ]
//   LogicalOr      = LogicalAnd [ "||" LogicalOr ]
//   LogicalAnd     = Equality [ "&&" LogicalAnd ]
//   Equality       = Relational [ ("==" | "!=") Relational ]
//   Relational     = Multiplicative [ (">" | "<" | ">=" | "<=") Multiplicative ]
//   Multiplicative = Primary [ "%" Primary ]
//   Primary        = "n" | number | "(" Expression ")"
// The depth counts conditionals, parentheses and chain links, each of which
// is a level of recursion there, so that the toolkit's parse, evaluation and
// clean-up stay shallow.
class PluralWalk {
public:
    explicit PluralWalk(const std::vector<Lexeme>& tokens) : m_tokens(tokens) {}

    // "nplurals = N ; plural = EXPR ;" and nothing after.
    bool Whole()
    {
        if (!Take(Token::kNPlurals) || !Take(Token::kAssign) || Peek() != Token::kNumber)
            return false;
        const std::string& count = m_tokens[m_at].text;
        if (count.size() > 3 || count[0] == '0')
            return false;
        ++m_at;
        return Take(Token::kSemicolon) && Take(Token::kPlural) && Take(Token::kAssign) && Expression() &&
               Take(Token::kSemicolon) && Peek() == Token::kEnd;
    }

private:
    Token Peek() const { return m_tokens[m_at].token; }
    bool Take(Token token)
    {
        if (Peek() != token)
            return false;
        ++m_at;
        return true;
    }
    bool TakeAny(std::initializer_list<Token> tokens)
    {
        for (Token token : tokens)
            if (Take(token))
                return true;
        return false;
    }
    bool Enter() { return ++m_depth <= kMaxPluralDepth; }

    bool Expression()
    {
        bool ok = Enter() && LogicalOr();
        if (ok && Take(Token::kQuestion))
            ok = Expression() && Take(Token::kColon) && Expression();
        --m_depth;
        return ok;
    }
    bool LogicalOr()
    {
        bool ok = Enter() && LogicalAnd();
        if (ok && Take(Token::kOr))
            ok = LogicalOr();
        --m_depth;
        return ok;
    }
    bool LogicalAnd()
    {
        bool ok = Enter() && Equality();
        if (ok && Take(Token::kAnd))
            ok = LogicalAnd();
        --m_depth;
        return ok;
    }
    bool Equality()
    {
        if (!Relational())
            return false;
        return !TakeAny({Token::kEqual, Token::kNotEqual}) || Relational();
    }
    bool Relational()
    {
        if (!Multiplicative())
            return false;
        return !TakeAny({Token::kGreater, Token::kLess, Token::kGreaterOrEqual, Token::kLessOrEqual}) ||
               Multiplicative();
    }
    bool Multiplicative()
    {
        if (!Primary())
            return false;
        return !Take(Token::kRemainder) || Primary();
    }
    bool Primary()
    {
        if (TakeAny({Token::kN, Token::kNumber}))
            return true;
        return Take(Token::kOpen) && Expression() && Take(Token::kClose);
    }

    const std::vector<Lexeme>& m_tokens;
    std::size_t m_at = 0;
    int m_depth = 0;
};

// The text after `name` in the header up to its line end, as the loader
// takes it; `found` false when the header has no such line, `ended` false
// when the line has no end (the loader then ignores it).
std::string HeaderValue(const std::string& header, const char* name, bool& found, bool& ended)
{
    const std::size_t at = header.find(name);
    found = at != std::string::npos;
    ended = false;
    if (!found)
        return std::string();
    const std::size_t begin = at + std::strlen(name);
    const std::size_t end = header.find('\n', begin);
    ended = end != std::string::npos;
    return header.substr(begin, ended ? end - begin : std::string::npos);
}

bool IsUtf8Name(const std::string& name)
{
    std::string lower;
    for (char c : name)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower == "utf-8" || lower == "utf8";
}

}  // namespace

bool IsUsablePluralForms(const std::string& value)
{
    if (value.size() > kMaxPluralLength)
        return false;
    std::vector<Lexeme> tokens;
    return Scan(value, tokens) && PluralWalk(tokens).Whole();
}

bool IsUsable(const std::string& bytes)
{
    if (bytes.size() <= kHeaderBytes || bytes.size() > kMaxCatalogBytes)
        return false;
    const std::uint32_t magic = Word(bytes, 0, false);
    if (magic != kMagic && magic != kMagicSwapped)
        return false;
    const bool swapped = magic == kMagicSwapped;
    if ((Word(bytes, 4, swapped) >> 16) > 1)
        return false;
    const std::uint64_t count = Word(bytes, 8, swapped);
    const std::uint64_t hashSize = Word(bytes, 20, swapped);
    const std::uint64_t hashTable = Word(bytes, 24, swapped);
    // The loader reads the first entry of both tables whatever the count.
    std::vector<Entry> originals, translations;
    if (count == 0 || !ReadTable(bytes, Word(bytes, 12, swapped), count, swapped, originals) ||
        !ReadTable(bytes, Word(bytes, 16, swapped), count, swapped, translations))
        return false;
    if (hashSize != 0 && (hashTable > bytes.size() || hashSize * 4 > bytes.size() - hashTable))
        return false;

    // The loader takes its header (charset, Plural-Forms) from the first
    // entry when its text is empty; without one it has no plural rule at
    // all and a lookup with a count would reach for it.
    if (bytes[originals[0].offset] != '\0')
        return false;
    // As the loader sees it: up to the first NUL (checked to be inside).
    const std::string header(bytes.c_str() + translations[0].offset);
    bool found = false, ended = false;
    std::string charset = HeaderValue(header, "Content-Type: text/plain; charset=", found, ended);
    if (!ended || charset == "CHARSET")
        charset.clear();
    // Without a charset the loader converts with the process's locale, which
    // only ASCII survives everywhere.
    const bool asciiOnly = charset.empty();
    if (!asciiOnly && !IsUtf8Name(charset))
        return false;
    bool hasText = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& original = originals[i];
        const Entry& translation = translations[i];
        if (!IsText(bytes.data() + original.offset, original.length, asciiOnly) ||
            !IsText(bytes.data() + translation.offset, translation.length, asciiOnly))
            return false;
        if (i > 0 && bytes[original.offset] != '\0' && bytes[translation.offset] != '\0')
            hasText = true;
    }
    if (!hasText)
        return false;

    const std::string plural = HeaderValue(header, "Plural-Forms:", found, ended);
    return !found || IsUsablePluralForms(plural);
}

}  // namespace CatalogCheck
}  // namespace Chroma
