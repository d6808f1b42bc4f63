// Collects a line reply into the caller's buffer: counts carriage returns and
// keeps the text NUL-terminated after every byte, never past `capacity`.
#pragma once

#include <cstddef>

namespace mxcomm {

class LineCollector {
public:
    enum class Step { More, Complete };

    // capacity >= 1 (room for the NUL at least).
    LineCollector(char* buffer, unsigned long capacity, unsigned long lineCount)
        : buffer_(buffer), capacity_(capacity), remaining_(lineCount)
    {
        buffer_[0] = '\0';
    }

    // No room for another byte and the NUL behind it.
    bool Full() const { return size_ + 1 >= capacity_; }

    // Stores one byte; call only when !Full(). A line count of 0 is never
    // reached (the count passes below zero), nor is one with all bits set.
    Step Push(char c)
    {
        buffer_[size_++] = c;
        buffer_[size_] = '\0';
        if (c == '\r' && --remaining_ == 0)
            return Step::Complete;
        return Step::More;
    }

    // Counts a byte that no longer fits: a reply too long for the buffer is
    // still read to its end, so that its rest is not taken as the next reply.
    Step Discard(char c)
    {
        if (c == '\r' && --remaining_ == 0)
            return Step::Complete;
        return Step::More;
    }

    unsigned long Size() const { return size_; }

private:
    char* buffer_;
    unsigned long capacity_;
    unsigned long remaining_;
    unsigned long size_ = 0;
};

}  // namespace mxcomm
