/*
 * Forwards the public socket calls to an implementation object that the constructor allocates and
 * the destructor deletes. The allocation does not throw, so m_pImpl can be null and each operation
 * tests it before use.
 */
#include "MXSDK2Socket.h"

#include <new>

#include "MXSDK2SocketImpl.h"

// Without an implementation object every operation fails with its own code.
MXSDK2Socket::MXSDK2Socket() : m_pImpl(new (std::nothrow) MXSDK2SocketImpl) {}

MXSDK2Socket::~MXSDK2Socket() { delete m_pImpl; }

unsigned int MXSDK2Socket::SockOpen(const char* host, long long port)
{
    return m_pImpl ? m_pImpl->Open(host, port) : kSockConnectFailed;
}

unsigned int MXSDK2Socket::SockClose() { return m_pImpl ? m_pImpl->Close() : kSockCloseFailed; }

unsigned int MXSDK2Socket::SockWrite(const char* text) { return m_pImpl ? m_pImpl->Write(text) : kSockSendFailed; }

unsigned int MXSDK2Socket::SockRead(char* buffer, unsigned long capacity, unsigned int lineCount, int timeoutMs)
{
    return m_pImpl ? m_pImpl->Read(buffer, capacity, lineCount, timeoutMs) : kSockFrameError;
}

// With no implementation object there is no read to stop, so this still reports success.
unsigned int MXSDK2Socket::SockCancelRead() { return m_pImpl ? m_pImpl->CancelRead() : kSockOk; }

unsigned int MXSDK2Socket::SockDiscard(int quietMs, int limitMs)
{
    return m_pImpl ? m_pImpl->Discard(quietMs, limitMs) : kSockFrameError;
}
