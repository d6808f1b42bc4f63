#include "CatalogCheck.h"

#include <cstdint>
#include <cstring>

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

// A table of `count` (length, offset) pairs at `table`, each naming a string
// inside the file followed by its NUL.
bool StringTableInside(const std::string& bytes, std::uint64_t table, std::uint64_t count, bool swapped)
{
    const std::uint64_t size = bytes.size();
    if (table > size || count * 8 > size - table)
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t length = Word(bytes, table + i * 8, swapped);
        const std::uint64_t offset = Word(bytes, table + i * 8 + 4, swapped);
        if (offset > size || length >= size - offset || bytes[offset + length] != '\0')
            return false;
    }
    return true;
}

// A recursive-descent walk over gettext's plural expression grammar. The
// depth counts nested conditionals, parentheses and negations; each level
// costs a bounded number of calls, so the walk cannot exhaust the stack.
class PluralWalk {
public:
    explicit PluralWalk(const std::string& text) : m_text(text) {}

    // The whole text is one expression.
    bool Whole()
    {
        if (!Conditional())
            return false;
        Skip();
        return m_at == m_text.size();
    }

private:
    void Skip()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
    }
    bool Take(const char* token)
    {
        Skip();
        const std::size_t n = std::strlen(token);
        if (m_text.compare(m_at, n, token) != 0)
            return false;
        // "<" is not "<=", "=" alone is no operator.
        if (n == 1 && m_at + 1 < m_text.size() && (token[0] == '<' || token[0] == '>' || token[0] == '!') &&
            m_text[m_at + 1] == '=')
            return false;
        m_at += n;
        return true;
    }
    bool Enter() { return ++m_depth <= kMaxPluralDepth; }
    void Leave() { --m_depth; }

    bool Conditional()
    {
        if (!Enter())
            return false;
        bool ok = Binary(0);
        if (ok && Take("?"))
            ok = Conditional() && Take(":") && Conditional();
        Leave();
        return ok;
    }

    // Levels from the loosest: ||, &&, == !=, < > <= >=, + -, * / %.
    bool Binary(int level)
    {
        static const char* const kLevels[][4] = {
            {"||", nullptr},        {"&&", nullptr},     {"==", "!=", nullptr},
            {"<=", ">=", "<", ">"}, {"+", "-", nullptr}, {"*", "/", "%", nullptr},
        };
        constexpr int kLevelCount = 6;
        if (level == kLevelCount)
            return Unary();
        bool ok = Binary(level + 1);
        for (bool more = ok; more;) {
            more = false;
            for (const char* op : kLevels[level]) {
                if (op != nullptr && Take(op)) {
                    ok = Binary(level + 1);
                    more = ok;
                    break;
                }
            }
        }
        return ok;
    }

    bool Unary()
    {
        if (!Take("!"))
            return Primary();
        if (!Enter())
            return false;
        const bool ok = Unary();
        Leave();
        return ok;
    }

    bool Primary()
    {
        Skip();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == 'n') {
            ++m_at;
            return true;
        }
        if (c >= '0' && c <= '9') {
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return true;
        }
        if (c == '(') {
            ++m_at;
            return Conditional() && Take(")");
        }
        return false;
    }

    const std::string& m_text;
    std::size_t m_at = 0;
    int m_depth = 0;
};

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.substr(begin, end - begin);
}

// "name = value" with blanks anywhere between; `value` is trimmed.
bool Field(const std::string& part, const char* name, std::string& value)
{
    std::string text = Trimmed(part);
    const std::size_t n = std::strlen(name);
    if (text.compare(0, n, name) != 0)
        return false;
    text = Trimmed(text.substr(n));
    if (text.empty() || text[0] != '=')
        return false;
    value = Trimmed(text.substr(1));
    return true;
}

}  // namespace

bool IsUsablePluralForms(const std::string& value)
{
    if (value.size() > kMaxPluralLength)
        return false;
    // "nplurals=N; plural=EXPR;", blanks around the parts, the last ";"
    // optional.
    const std::size_t first = value.find(';');
    if (first == std::string::npos)
        return false;
    const std::size_t second = value.find(';', first + 1);
    if (second != std::string::npos && !Trimmed(value.substr(second + 1)).empty())
        return false;
    std::string count, expression;
    if (!Field(value.substr(0, first), "nplurals", count) ||
        !Field(value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1), "plural",
               expression))
        return false;
    if (count.empty() || count.size() > 3 || count.find_first_not_of("0123456789") != std::string::npos ||
        count[0] == '0')
        return false;
    return PluralWalk(expression).Whole();
}

bool IsUsable(const std::string& bytes)
{
    if (bytes.size() < kHeaderBytes || bytes.size() > kMaxCatalogBytes)
        return false;
    const std::uint32_t magic = Word(bytes, 0, false);
    if (magic != kMagic && magic != kMagicSwapped)
        return false;
    const bool swapped = magic == kMagicSwapped;
    if ((Word(bytes, 4, swapped) >> 16) > 1)
        return false;
    const std::uint64_t count = Word(bytes, 8, swapped);
    const std::uint64_t originals = Word(bytes, 12, swapped);
    const std::uint64_t translations = Word(bytes, 16, swapped);
    const std::uint64_t hashSize = Word(bytes, 20, swapped);
    const std::uint64_t hashTable = Word(bytes, 24, swapped);
    if (!StringTableInside(bytes, originals, count, swapped) || !StringTableInside(bytes, translations, count, swapped))
        return false;
    if (hashSize != 0 && (hashTable > bytes.size() || hashSize * 4 > bytes.size() - hashTable))
        return false;

    // The loader takes its header (charset, Plural-Forms) from the first
    // entry when that is the translation of the empty text.
    if (count == 0 || Word(bytes, originals, swapped) != 0)
        return true;
    const std::uint64_t offset = Word(bytes, translations + 4, swapped);
    // As the loader sees it: up to the first NUL (checked to be inside).
    const std::string header(bytes.c_str() + offset);
    const char kName[] = "Plural-Forms:";
    const std::size_t at = header.find(kName);
    if (at == std::string::npos)
        return true;
    const std::size_t begin = at + sizeof kName - 1;
    const std::size_t end = header.find('\n', begin);
    return IsUsablePluralForms(header.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

}  // namespace CatalogCheck
}  // namespace Chroma
