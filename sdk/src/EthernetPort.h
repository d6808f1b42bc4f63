// The TCP port: one MXSDK2Socket to the address and port of an
// SEthPortSpec, line replies only, the socket library's codes mapped to the
// SDK's 3xx codes. There is no unplug notice: a lost connection shows as a
// failed write or read (the socket library has then closed its socket, for
// a time-out too). The port stays active, and its next write connects
// again: a fresh connection carries no late reply of the old one, so the
// commands and replies are in step again. A reply shorter than asked is no
// loss: it keeps the connection.
#ifndef MXSDK2_ETHERNETPORT_H
#define MXSDK2_ETHERNETPORT_H

#include "Connection.h"

#include <mutex>

class MXSDK2Socket;

class CEthernetPort : public CConnectionHandle {
public:
    CEthernetPort();
    ~CEthernetPort() override;  // closes the port when it is open

    // 0; 207 open or opening; 201 negative time-out; 299 no memory; 301 the
    // connection failed; 303 the address could not be resolved; 402 not a TCP
    // specification.
    unsigned int Open(const SConnectionSpec* spec) override;
    // 0 (also when the shutdown fails); 212 when closed.
    unsigned int Close() override;
    // timeoutMs < 1: the specification's; the socket library waits at least
    // 30 s. 0, 304 peer closed (or the port is not open), 306 receive or
    // framing error (or the reply does not fit), 307 time-out, 308 reading
    // not armed or cancelled. A reply frame with fewer lines than asked is
    // 307 at once, its lines in the buffer and the connection kept, as a
    // serial port's time-out after those lines.
    unsigned int Read(char* buffer, std::size_t capacity, int lineCount, int unused, int timeoutMs) override;
    // Byte reads and the input size have no TCP form: 434, outputs untouched.
    unsigned int ReadBytes(char* buffer, std::size_t capacity, int count, int timeoutMs) override;
    unsigned int ReadBytes(char* buffer, std::size_t capacity, int count, int* received, int timeoutMs) override;
    unsigned int ReadSize(unsigned long* size) override;
    // 0; 304 the port is not open; 305 the send failed or the text is too
    // long; 301 / 303 the lost connection could not be made again.
    unsigned int Write(const char* text, int length) override;
    // 0.
    unsigned int StopRead() override;
    // Drops the reply frames that wait (after a short reply, also those that
    // arrive until the connection is quiet); a stream it cannot follow is
    // given up, and the next write connects again. 0.
    unsigned int Purge() override;
    unsigned int SetSerialNo(std::string serialNo) override;
    unsigned int GetPortID(std::string* id) override;
    // The TCP port number.
    unsigned int GetPortNo(long long* number) override;
    unsigned int GetType(tagConnectionType* type) override;

    // Nothing to do for TCP.
    void ForceClosePort() override {}
    void SetForcedClose(bool) override {}
    void SetDeviceDisconnectCallback(std::function<void()>) override {}

private:
    SEthPortSpec m_spec;
    MXSDK2Socket* m_socket = nullptr;
    // Guards m_socket's creation and deletion against StopRead, which other
    // threads call without the connection lock.
    std::mutex m_socketMutex;
    // The socket library closed its socket (a failed read or send): the next
    // write connects again.
    bool m_lost = false;
};

#endif
