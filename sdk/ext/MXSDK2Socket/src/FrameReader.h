// The reply-frame state machine: header 01 00 lenLo lenHi, then the payload,
// whose CRs count down the wanted lines. The payload goes to the caller's
// buffer, NUL-terminated after every byte and never past `capacity`.
// A frame that ends on a CR before the wanted lines is the instrument's
// whole reply, shorter than asked (typically one error line): ShortReply,
// with the frame taken whole.
#pragma once

#include <climits>
#include <cstddef>

namespace mxsock {

class FrameReader {
public:
    enum class Status { More, Complete, ShortReply, FramingError, Overflow };

    // capacity >= 1. lineCount with all bits set collects frame after frame.
    FrameReader(char* buffer, size_t capacity, unsigned int lineCount)
        : buffer_(buffer), capacity_(capacity), remainingLines_(lineCount), everyFrame_(lineCount == UINT_MAX)
    {
        buffer_[0] = '\0';
    }

    // How many bytes may be taken from the stream without passing the end of
    // the frame being read (at least 1).
    size_t Wanted() const { return state_ == kPayload ? remainingPayload_ : 1; }

    // No frame has been started, or the last one has been taken whole.
    bool BetweenFrames() const { return state_ == kHeader0; }
    size_t Stored() const { return stored_; }

    // Runs bytes through the machine; stops at the first byte that ends it.
    Status Feed(const unsigned char* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            const Status s = Step(data[i]);
            if (s != Status::More)
                return s;
        }
        return Status::More;
    }

private:
    enum State { kHeader0, kHeader1, kLengthLow, kLengthHigh, kPayload };

    Status Step(unsigned char b)
    {
        switch (state_) {
            case kHeader0:
                if (b != 0x01)
                    return Status::FramingError;
                state_ = kHeader1;
                return Status::More;
            case kHeader1:
                if (b != 0x00)
                    return Status::FramingError;
                state_ = kLengthLow;
                return Status::More;
            case kLengthLow:
                lengthLow_ = b;
                state_ = kLengthHigh;
                return Status::More;
            case kLengthHigh:
                remainingPayload_ = lengthLow_ + 256u * b;
                if (remainingPayload_ == 0)
                    return Status::FramingError;
                if (remainingPayload_ >= capacity_ - stored_)
                    return Status::Overflow;  // payload and NUL must fit
                state_ = kPayload;
                return Status::More;
            case kPayload:
                break;
        }
        buffer_[stored_++] = static_cast<char>(b);
        buffer_[stored_] = '\0';
        --remainingPayload_;
        if (everyFrame_) {
            if (remainingPayload_ == 0)
                state_ = kHeader0;
            return Status::More;
        }
        if (b == '\r') {
            if (remainingLines_ == 0)
                return Status::FramingError;  // no line was wanted
            if (--remainingLines_ == 0)
                return remainingPayload_ == 0 ? Status::Complete : Status::FramingError;  // line done before the frame
        }
        // Frame done before the lines: on a CR a whole, shorter reply; else cut.
        if (remainingPayload_ == 0)
            return b == '\r' ? Status::ShortReply : Status::FramingError;
        return Status::More;
    }

    char* buffer_;
    size_t capacity_;
    unsigned int remainingLines_;
    bool everyFrame_;
    State state_ = kHeader0;
    unsigned int lengthLow_ = 0;
    size_t remainingPayload_ = 0;
    size_t stored_ = 0;
};

}  // namespace mxsock
