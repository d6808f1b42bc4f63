// Pieces shared by the sources of the instrument object: the reply of one
// command. Internal to libMXSDK2.
#ifndef MXSDK2_MXIMPLINTERNAL_H
#define MXSDK2_MXIMPLINTERNAL_H

#include <cstddef>

#include "Connection.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2Other.h"

// One reply as the command pattern reads it. Plain commands read into the
// first 1200 bytes and split at most 150 tokens; the package measurement
// uses the whole 3000 bytes and 300 tokens.
struct MXSDK2MxImpl::Reply {
    static constexpr std::size_t kPlainBytes = 1200;
    static constexpr int kPlainTokens = 150;
    static constexpr std::size_t kMaxBytes = 3000;
    static constexpr int kMaxTokens = 300;

    enum class Split {
        Plain,              // GetToken
        Special,            // GetTokenSpecial (a first value of two fields)
        KeepBlanksBrackets  // GetTokenUsingExcludedDelims keeping " []"
    };

    explicit Reply(Split how = Split::Plain, std::size_t bytes = kPlainBytes, int maxTokens = kPlainTokens)
        : split(how), capacity(bytes), tokenLimit(maxTokens)
    {
    }

    Split split;
    std::size_t capacity;
    int tokenLimit;
    char text[kMaxBytes + 1];
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    int count = 0;
    SCmndStatus status{1, 99};

    // Token i as a NUL-terminated text; "" past the last token.
    const char* Token(int i) const { return (i >= 0 && i < count) ? text + tokens[i] : ""; }
    // Splits `lines` lines of the text in place.
    void Cut(int lines);
};

#endif
