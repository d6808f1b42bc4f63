/*
 * Carries line replies and commands over one TCP socket object and translates the socket results
 * into the SDK's codes. Open claims the port through the state, connects and then records the
 * specification; Close takes the same state back and deletes the socket. A failed read, send or
 * purge only sets m_lost while the port stays active, and the next Write connects again to the
 * recorded address. A short reply sets the out-of-step mark instead, which makes the Purge before
 * the next command wait for leftovers.
 */
#include "EthernetPort.h"

#include "MXSDK2ResultCodes.h"
#include "MXSDK2Socket.h"

#include <new>
#include <utility>

namespace {

// Whether the socket library closed its socket with this read result.
bool ReadDropsConnection(unsigned int code) { return code != kSockOk && code != kSockShortReply; }

// The socket library's code of a read as the SDK's.
unsigned int ReadCode(unsigned int code)
{
    switch (code) {
        case kSockOk:
            return kMxOk;
        case kSockPeerClosed:
            return kMxEthClosed;
        case kSockFrameError:
        case kSockBufferTooSmall:
            return kMxEthReadFailed;
        case kSockNotReading:
            return kMxEthReadCancelled;
        case kSockShortReply:  // the reply ended before the lines asked for:
                               // as on a serial port, a time-out with those
                               // lines received, the connection kept
        default:               // time-out and every other code
            return kMxEthReadTimeout;
    }
}

}  // namespace

CEthernetPort::CEthernetPort() { m_spec.timeoutMs = 0; }

CEthernetPort::~CEthernetPort()
{
    // Close returns early on a port that is already closed, so the delete below is what frees a
    // socket object kept after a failed Open. After a real Close the pointer is null and the
    // delete does nothing.
    Close();
    delete m_socket;
}

unsigned int CEthernetPort::Open(const SConnectionSpec* spec)
{
    // One caller at a time can move the state from closed to opening; a second Open returns here
    // with nothing touched. The failure exits below put the state back to closed, without which
    // the port could not be opened again.
    int expected = kClosed;
    if (!m_state.compare_exchange_strong(expected, kOpening))
        return kMxSerialOpenFailed;

    const auto* eth = dynamic_cast<const SEthPortSpec*>(spec);
    if (eth == nullptr) {
        m_state = kClosed;
        return kMxErrInvalidArgument;
    }
    const SEthPortSpec wanted = *eth;
    // The recorded specification is emptied first and filled again after the connect succeeded, so
    // a failed attempt leaves no address behind.
    m_spec.address.clear();
    m_spec.port = kInstrumentTcpPort;
    m_spec.timeoutMs = -1;
    if (wanted.timeoutMs < 0) {
        m_state = kClosed;
        return kMxPortInvalidTimeout;
    }
    if (m_socket == nullptr) {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        m_socket = new (std::nothrow) MXSDK2Socket;
    }
    if (m_socket == nullptr) {
        m_state = kClosed;
        return kMxPortUnavailable;
    }
    // A failed attempt keeps the socket object for the next one.
    const unsigned int opened = m_socket->SockOpen(wanted.address.c_str(), wanted.port);
    if (opened != kSockOk) {
        m_state = kClosed;
        return opened == kSockLookupFailed ? kMxEthLookupFailed : kMxEthConnectFailed;
    }
    // Both marks belong to the connection before this one. They are cleared before the state turns
    // active, so the first Write neither connects again nor waits for leftovers.
    m_lost = false;
    m_outOfStep = false;
    m_spec.address = wanted.address;
    m_spec.serialNo = wanted.serialNo;
    m_spec.port = wanted.port;
    m_spec.timeoutMs = wanted.timeoutMs;
    m_state = kActive;
    return kMxOk;
}

unsigned int CEthernetPort::Close()
{
    int state = m_state.load();
    // A failed exchange reloads the state, so the test for closed or closing is repeated with the
    // current value. Of several threads closing at once, one gets through to the deletion.
    do {
        if (state == kClosed || state == kClosing)
            return kMxSerialClosed;
    } while (!m_state.compare_exchange_weak(state, kClosing));
    if (m_socket != nullptr) {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        m_socket->SockClose();  // releases the socket whatever the shutdown says
        delete m_socket;
        m_socket = nullptr;
    }
    // Set last: an Open that claims the port after this finds a null socket pointer and creates a
    // new object.
    m_state = kClosed;
    return 0;
}

unsigned int CEthernetPort::Read(char* buffer, std::size_t capacity, int lineCount, int, int timeoutMs)
{
    if (m_socket == nullptr || !IsActive())
        return kMxEthClosed;
    const int timeout = timeoutMs < 1 ? m_spec.timeoutMs : timeoutMs;
    const unsigned int code = m_socket->SockRead(buffer, capacity, static_cast<unsigned int>(lineCount), timeout);
    if (ReadDropsConnection(code))
        m_lost = true;
    // The rest of a short reply may still come in a frame of its own.
    if (code == kSockShortReply)
        MarkOutOfStep();
    return ReadCode(code);
}

unsigned int CEthernetPort::ReadBytes(char*, std::size_t, int, int) { return kMxErrConnectionType; }

unsigned int CEthernetPort::ReadBytes(char*, std::size_t, int, int*, int) { return kMxErrConnectionType; }

unsigned int CEthernetPort::ReadSize(unsigned long*) { return kMxErrConnectionType; }

unsigned int CEthernetPort::Write(const char* text, int)
{
    if (m_socket == nullptr || !IsActive())
        return kMxEthClosed;
    // Null or empty text skips the purge, so reply frames that already wait are not dropped by it.
    const bool command = text != nullptr && text[0] != '\0';
    // A purge that finds the stream broken gives the connection up; it is
    // made again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // In the usual case the first pass purges a live connection and leaves. If that purge sets
        // m_lost, the second pass connects and purges the new connection; when this is lost as
        // well, the call ends with the send failure below.
        if (m_lost) {
            const unsigned int opened = m_socket->SockOpen(m_spec.address.c_str(), m_spec.port);
            if (opened != kSockOk)
                return opened == kSockLookupFailed ? kMxEthLookupFailed : kMxEthConnectFailed;
            m_lost = false;
            m_outOfStep = false;
        }
        if (command)
            Purge();
        if (!m_lost)
            break;
    }
    if (m_lost)
        return kMxEthSendFailed;
    const unsigned int sent = m_socket->SockWrite(text);
    if (sent == kSockOk)
        return kMxOk;
    // Other refusals, such as a text that is too long, give the caller the same code but leave the
    // connection in use.
    if (sent == kSockSendFailed)
        m_lost = true;
    return kMxEthSendFailed;
}

unsigned int CEthernetPort::StopRead()
{
    // The lock is held through the cancel call, so Close cannot delete the socket meanwhile. Read
    // does not take this lock, which is why a cancel can get in while Read is still waiting.
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_socket == nullptr)
        return 0;
    return m_socket->SockCancelRead();
}

unsigned int CEthernetPort::Purge()
{
    if (m_socket == nullptr || !IsActive() || m_lost)
        return 0;
    // Reading and clearing the mark in one step spends the settling wait once per short reply.
    // Without the mark both limits are 0.
    const bool settle = m_outOfStep.exchange(false);
    const unsigned int code = m_socket->SockDiscard(settle ? kSettleQuietMs : 0, settle ? kSettleLimitMs : 0);
    // The caller gets 0 even then; Write learns of the failure by testing m_lost after the purge.
    if (code != kSockOk)
        m_lost = true;
    return 0;
}

unsigned int CEthernetPort::SetSerialNo(std::string serialNo)
{
    m_spec.serialNo = std::move(serialNo);
    return 0;
}

// Gives the address of the last successful Open, also after Close; it is empty before that and
// after a failed connect.
unsigned int CEthernetPort::GetPortID(std::string* id)
{
    if (id != nullptr)
        *id = m_spec.address;
    return 0;
}

unsigned int CEthernetPort::GetPortNo(long long* number)
{
    if (number != nullptr)
        *number = m_spec.port;
    return 0;
}

unsigned int CEthernetPort::GetType(tagConnectionType* type)
{
    if (type != nullptr)
        *type = kConnectionEthernet;
    return 0;
}
