// Reply status, tokenisers and text utilities.
//
// Every tokeniser touches only buffer[0, length): replies come from an
// instrument or a network peer and may hold anything.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <cwchar>

#include "MXSDK2Other.h"

namespace {

constexpr char CR = '\r';

using CharSet = std::array<bool, 256>;

CharSet MakeSet(const char* chars, bool withNul)
{
    CharSet set{};
    for (const char* p = chars; *p; ++p)
        set[static_cast<unsigned char>(*p)] = true;
    set[0] = withNul;
    return set;
}

const CharSet kTokenSeparators = MakeSet(" ,;[]_", true);
const CharSet kCountEmptySeparators = MakeSet(",;[]_", true);

enum class Kind { Text, Separator, LineEnd };

// State of one scan: appends tokens and line starts, never past the caller's
// limit, and overwrites separators with NUL.
class Splitter {
public:
    Splitter(char* buffer, int lines, int* tokens, int maxTokens, int* lineStarts, bool countEmpty)
        : buffer_(buffer),
          lines_(lines),
          tokens_(tokens),
          max_(maxTokens),
          lineStarts_(lineStarts),
          countEmpty_(countEmpty)
    {
    }

    bool Full() const { return count_ >= max_; }
    int Count() const { return count_; }

    // A byte of token text: the first after a separator starts a token.
    void Text(int i)
    {
        if (!inToken_)
            Start(i);
    }
    // Starts a token at offset i whatever lies there.
    void Start(int i)
    {
        if (Full())
            return;
        if (lineOpen_) {
            if (lineStarts_)
                lineStarts_[lineCount_++] = count_;
            lineOpen_ = false;
        }
        tokens_[count_++] = i;
        inToken_ = true;
    }
    // An empty field; never the start of a line.
    void Empty(int i)
    {
        if (!Full())
            tokens_[count_++] = i;
    }
    // The byte at i separates (or ends the line). With empty fields counted, a
    // separator right after a NUL is an empty field. True when the scan must
    // stop because the last line has ended.
    bool Separate(int i, Kind kind)
    {
        if (countEmpty_ && i > 0 && buffer_[i - 1] == '\0')
            Empty(i);
        buffer_[i] = '\0';
        inToken_ = false;
        if (kind != Kind::LineEnd)
            return false;
        lineOpen_ = true;
        return lines_ > 0 && --lines_ == 0;
    }

private:
    char* buffer_;
    int lines_;
    int* tokens_;
    int max_;
    int* lineStarts_;
    bool countEmpty_;
    int count_ = 0;
    int lineCount_ = 0;
    bool lineOpen_ = true;
    bool inToken_ = false;
};

bool ValidArgs(const char* buffer, int length, const int* tokens, int maxTokens)
{
    return buffer && tokens && length >= 1 && maxTokens >= 1;
}

// The common scan: `classify(offset, byte)` decides what each byte is.
template <class Classify>
int Scan(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts, bool countEmpty,
         Classify classify)
{
    if (!ValidArgs(buffer, length, tokens, maxTokens))
        return 0;
    Splitter split(buffer, lines, tokens, maxTokens, lineStarts, countEmpty);
    for (int i = 0; i < length && !split.Full(); ++i) {
        const Kind kind = classify(i, static_cast<unsigned char>(buffer[i]));
        if (kind == Kind::Text)
            split.Text(i);
        else if (split.Separate(i, kind))
            break;
    }
    return split.Count();
}

Kind BySet(const CharSet& set, unsigned char c)
{
    if (c == CR)
        return Kind::LineEnd;
    return set[c] ? Kind::Separator : Kind::Text;
}

// A separator at a fixed offset; if it holds the CR it also ends the line.
Kind FixedSeparator(unsigned char c) { return c == CR ? Kind::LineEnd : Kind::Separator; }

}  // namespace

void GetStatus(const char* line, SCmndStatus* status)
{
    if (!status)
        return;
    status->status = 1;
    status->code = 99;
    if (!line || line[0] == '\0')
        return;
    if (line[0] == 'O' && line[1] == 'K')
        status->status = 0;
    if (line[1] == '\0')
        return;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(line[2]) || static_cast<unsigned char>(line[3]) > '9')
        return;
    // Saturated so that the callers' 500 + code cannot overflow.
    constexpr int kMaxCode = INT_MAX - 1000;
    int code = 0;
    for (const char* p = line + 2; digit(*p); ++p) {
        const int d = *p - '0';
        code = code > (kMaxCode - d) / 10 ? kMaxCode : code * 10 + d;
    }
    status->code = code;
}

int GetToken(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts)
{
    return Scan(buffer, length, lines, tokens, maxTokens, lineStarts, false,
                [](int, unsigned char c) { return BySet(kTokenSeparators, c); });
}

int GetTokenSpecial(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts)
{
    if (!ValidArgs(buffer, length, tokens, maxTokens))
        return 0;
    // Offset 8 must lie inside the scanned length to take the comma.
    if (length >= 9 && buffer[4] != CR && buffer[8] != CR) {
        if (length >= 10)
            std::memmove(buffer + 9, buffer + 8, static_cast<std::size_t>(length - 9));
        buffer[8] = ',';
    }
    return GetToken(buffer, length, lines, tokens, maxTokens, lineStarts);
}

int GetTokenChannelNames(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts)
{
    return Scan(buffer, length, lines, tokens, maxTokens, lineStarts, false, [](int i, unsigned char c) {
        if (i >= 4 && (i - 4) % 11 == 0)
            return FixedSeparator(c);
        return c == CR ? Kind::LineEnd : Kind::Text;
    });
}

int GetTokenForMSR(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts)
{
    int separatorsInLine = 0;
    return Scan(buffer, length, lines, tokens, maxTokens, lineStarts, false, [&separatorsInLine](int, unsigned char c) {
        if (c == CR) {
            separatorsInLine = 0;
            return Kind::LineEnd;
        }
        if (c == '\0')
            return Kind::Separator;
        if (!kTokenSeparators[c] || separatorsInLine > 5)
            return Kind::Text;
        ++separatorsInLine;
        return Kind::Separator;
    });
}

int GetTokenChannelCmt(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts)
{
    return Scan(buffer, length, lines, tokens, maxTokens, lineStarts, false, [](int i, unsigned char c) {
        if (i == 4)
            return FixedSeparator(c);
        return c == CR ? Kind::LineEnd : Kind::Text;
    });
}

int GetTokenCountEmpty(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts)
{
    return Scan(buffer, length, lines, tokens, maxTokens, lineStarts, true,
                [](int, unsigned char c) { return BySet(kCountEmptySeparators, c); });
}

int GetTokenUsingExcludedDelims(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts,
                                const char* kept)
{
    CharSet set = kTokenSeparators;
    set[0] = false;
    if (kept)
        for (const char* p = kept; *p; ++p)
            set[static_cast<unsigned char>(*p)] = false;
    return Scan(buffer, length, lines, tokens, maxTokens, lineStarts, true,
                [&set](int, unsigned char c) { return BySet(set, c); });
}

int GetTokenBlanks(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts)
{
    if (!ValidArgs(buffer, length, tokens, maxTokens))
        return 0;
    constexpr int kIdFieldTokens = 7;       // tokens before the channel ID
    constexpr int kCommentFieldTokens = 8;  // tokens before the comment
    Splitter split(buffer, lines, tokens, maxTokens, lineStarts, true);
    int fieldEnd = -1;  // offset of the comma that closes the open fixed field
    for (int i = 0; i < length && !split.Full(); ++i) {
        const char c = buffer[i];
        if (c == CR) {
            if (split.Separate(i, Kind::LineEnd))
                break;
        } else if (c == ',' && i >= fieldEnd) {
            split.Separate(i, Kind::Separator);
            if (split.Count() == kIdFieldTokens)
                fieldEnd = i + 11;
            else if (split.Count() == kCommentFieldTokens)
                fieldEnd = i + 51;
        } else {
            split.Text(i);
        }
    }
    return split.Count();
}

bool isIgnoreIndex(int tokenNumber, int offset, const std::vector<int>& positions)
{
    for (int p : positions)
        if (static_cast<long long>(p) + offset == tokenNumber)
            return true;
    return false;
}

int GetTokenWithChId(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts, int first,
                     int step, int stepAfterTen, const std::vector<int>& idPositions)
{
    if (!ValidArgs(buffer, length, tokens, maxTokens))
        return 0;
    constexpr int kIdLength = 10;
    Splitter split(buffer, lines, tokens, maxTokens, lineStarts, true);
    long long offset = first;  // wide: it grows with every ID field
    int idsSinceStep = 0;
    const auto opensId = [&](int nextToken) {
        for (int p : idPositions)
            if (static_cast<long long>(p) + offset == nextToken)
                return true;
        return false;
    };
    for (int i = 0; i < length && !split.Full(); ++i) {
        const unsigned char c = static_cast<unsigned char>(buffer[i]);
        if (c == CR) {
            if (split.Separate(i, Kind::LineEnd))
                break;
        } else if (c == ',' && opensId(split.Count() + 1)) {
            if (i > 0 && buffer[i - 1] != '\0') {
                buffer[i] = '\0';
                if (i + 1 >= length)
                    break;  // the ID would start past what we may read
                split.Start(i + 1);
                // The ID is text, whatever it holds; the loop's ++i steps past it.
                i = std::min(i + kIdLength, length - 1);
            } else {
                // The field before is empty: it is recorded, and the ID is scanned as usual.
                if (i == 0)
                    split.Empty(i);
                split.Separate(i, Kind::Separator);
            }
            if (++idsSinceStep == 10) {
                idsSinceStep = 0;
                offset += stepAfterTen;
            } else {
                offset += step;
            }
        } else if (kCountEmptySeparators[c]) {
            split.Separate(i, Kind::Separator);
        } else {
            split.Text(i);
        }
    }
    return split.Count();
}

std::string trim(const std::string& text, const std::string& characters)
{
    const std::size_t begin = text.find_first_not_of(characters);
    if (begin == std::string::npos)
        return std::string();
    const std::size_t end = text.find_last_not_of(characters);
    return text.substr(begin, end - begin + 1);
}

int GetMbsLenFromWcs(const std::wstring& text)
{
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    int total = 0;
    for (wchar_t wc : text) {
        const std::size_t n = std::wcrtomb(bytes, wc, &state);
        if (n == static_cast<std::size_t>(-1) || n > MB_CUR_MAX)
            break;
        if (total > INT_MAX - static_cast<int>(n))
            break;
        total += static_cast<int>(n);
    }
    return total;
}

int GetMbsFromWcs(const std::wstring& text, char* buffer, std::size_t size)
{
    if (!buffer)
        return -1;
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    std::size_t written = 0;
    for (wchar_t wc : text) {
        const std::size_t n = std::wcrtomb(bytes, wc, &state);
        if (n == static_cast<std::size_t>(-1) || n > MB_CUR_MAX || n > 6 || n > size - written ||
            written + n > static_cast<std::size_t>(INT_MAX)) {
            std::memset(buffer, 0, size);
            return -1;
        }
        std::memcpy(buffer + written, bytes, n);
        written += n;
    }
    return static_cast<int>(written);
}
