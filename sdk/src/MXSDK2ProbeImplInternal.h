// Pieces shared by the sources of the probe object: the reply of one
// command, the scoped connection lock and the sample exponent of a count.
// Internal to libMXSDK2.
#ifndef MXSDK2_PROBEIMPLINTERNAL_H
#define MXSDK2_PROBEIMPLINTERNAL_H

#include <cstring>

#include "Connection.h"
#include "MXSDK2ProbeImpl.h"

// A reply as the command pattern reads it: up to 3000 bytes (the package
// readout), split in place into at most 300 tokens. Plain commands use the
// first 1200 bytes and 150 tokens.
struct MXSDK2ProbeImpl::Reply {
    static constexpr int kLineBytes = 1200;
    static constexpr int kLineTokens = 150;
    static constexpr int kMaxBytes = 3000;
    static constexpr int kMaxTokens = 300;

    char text[kMaxBytes + 1];
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    int count = 0;

    // Token i as a NUL-terminated text; the empty text past the last token.
    const char* Token(int i) const { return (i >= 0 && i < count) ? text + tokens[i] : ""; }
};

// Holds the connection lock for its lifetime; a probe without a lock
// (not wired) runs unlocked.
class MXSDK2ProbeImpl::Lock {
public:
    explicit Lock(const std::shared_ptr<CConnectionMutex>& mutex) : mutex_(mutex.get())
    {
        if (mutex_ != nullptr)
            mutex_->lock();
    }
    ~Lock()
    {
        if (mutex_ != nullptr)
            mutex_->unlock();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CConnectionMutex* mutex_;
};

#endif
