// Every tokeniser and text rule on arbitrary bytes: nothing may be read or
// written past the length it is given, and the token lists must stay within
// their limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MXSDK2Other.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

using Tokeniser = int (*)(char*, int, int, int*, int, int*);

// The reply in a buffer of exactly its size, so that any access past it is
// caught; then the token list is checked.
template <class F>
void Tokenise(const uint8_t* data, size_t size, int lines, int maxTokens, F tokenise)
{
    std::vector<char> buffer(data, data + size);
    std::vector<int> tokens(static_cast<size_t>(maxTokens > 0 ? maxTokens : 1), -1);
    std::vector<int> lineStarts(tokens.size(), -1);
    const int length = static_cast<int>(size);
    const int count = tokenise(buffer.data(), length, lines, tokens.data(), maxTokens, lineStarts.data());
    Check(count >= 0 && count <= (maxTokens > 0 ? maxTokens : 0));
    for (int i = 0; i < count; ++i)
        Check(tokens[i] >= 0 && tokens[i] < length);
    for (int i = 1; i < count; ++i)
        Check(tokens[i] > tokens[i - 1]);
    int previous = -1;
    for (int ls : lineStarts) {
        if (ls < 0)
            break;
        Check(ls > previous && ls < count);
        previous = ls;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    // The first bytes choose the arguments.
    const int lines = static_cast<int>(data[0] % 6) - 1;
    const int maxTokens = static_cast<int>(data[1] % 200) - 1;
    const int first = static_cast<int>(data[2] % 40) - 5;
    const int step = static_cast<int>(data[3] % 30) - 2;
    data += 4;
    size -= 4;

    const Tokeniser plain[] = {GetToken,           GetTokenSpecial, GetTokenChannelNames, GetTokenForMSR,
                               GetTokenChannelCmt, GetTokenBlanks,  GetTokenCountEmpty};
    for (Tokeniser t : plain)
        Tokenise(data, size, lines, maxTokens, t);

    const std::string kept(reinterpret_cast<const char*>(data), std::min<size_t>(size, 3));
    Tokenise(data, size, lines, maxTokens, [&](char* b, int l, int n, int* tk, int m, int* ls) {
        return GetTokenUsingExcludedDelims(b, l, n, tk, m, ls, kept.c_str());
    });
    const std::vector<int> positions = {19, first, step};
    Tokenise(data, size, lines, maxTokens, [&](char* b, int l, int n, int* tk, int m, int* ls) {
        return GetTokenWithChId(b, l, n, tk, m, ls, first, step, step * 3 - 7, positions);
    });

    // Text rules on the same bytes as a NUL-terminated text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    SCmndStatus status{};
    GetStatus(text.c_str(), &status);
    Check(status.status == 0 || status.status == 1);
    Check(status.code >= 0);
    const std::string trimmed = trim(text, kept);
    Check(trimmed.size() <= text.size());
    int a, b, c, d;
    GetVersionComponents(text.c_str(), &a, &b, &c, &d);
    IsFWVersionWithinMinAndMax(text.c_str(), "Ver.1.00.0000", text.c_str());
    std::string replaced = text;
    Formatter::replaceDecimalSeparator(replaced, kept.substr(0, 1), kept);
    std::string dots = text;
    Formatter::replaceDecimalSeparator(dots, ".", ",");
    Check(dots.size() == text.size());
    return 0;
}
