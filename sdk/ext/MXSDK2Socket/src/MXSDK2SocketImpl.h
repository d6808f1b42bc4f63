// The connection behind MXSDK2Socket.
#pragma once

#include <atomic>
#include <string>

class MXSDK2SocketImpl {
public:
    MXSDK2SocketImpl() = default;
    ~MXSDK2SocketImpl();
    MXSDK2SocketImpl(const MXSDK2SocketImpl&) = delete;
    MXSDK2SocketImpl& operator=(const MXSDK2SocketImpl&) = delete;

    unsigned int Open(const char* host, long long port);
    unsigned int Close();
    unsigned int Write(const char* text);
    unsigned int Read(char* buffer, unsigned long capacity, unsigned int lineCount, int timeoutMs);
    unsigned int CancelRead();
    unsigned int Discard(int quietMs, int limitMs);

    int socket = -1;
    std::string host;
    long long port = -1;
    // Armed by every send, cleared by CancelRead (from any thread) and Close.
    std::atomic<bool> reading{false};

private:
    void Drop();
};
