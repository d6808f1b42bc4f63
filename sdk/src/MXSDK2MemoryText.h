// Small text and range helpers of the memory object.
#ifndef MXSDK2_MEMORYTEXT_H
#define MXSDK2_MEMORYTEXT_H

#include <cstddef>
#include <cstring>
#include <string>

namespace memory_text {

// Replies are read into buffers of this size and split into at most this
// many fields.
constexpr std::size_t kReplySize = 1200;
constexpr int kMaxTokens = 150;

inline bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Copies at most width - 1 characters of text into a field of `width`
// bytes; the rest of the field is zero.
inline void CopyCut(char* field, std::size_t width, const char* text)
{
    std::memset(field, 0, width);
    if (text == nullptr || width == 0)
        return;
    const std::size_t n = strnlen(text, width - 1);
    std::memcpy(field, text, n);
}

// IDs, comments and channel lists hold printable ASCII only.
inline bool IsPrintable(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

}  // namespace memory_text

#endif
