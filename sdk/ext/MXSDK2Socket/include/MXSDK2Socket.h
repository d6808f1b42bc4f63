// libMXSDK2Socket: a framed TCP client for one instrument.
//
// Every message, both ways, is a 4-byte header and the payload:
//   to the instrument:   00 00 lenLo lenHi  text (no NUL)
//   from the instrument: 01 00 lenLo lenHi  reply lines, each ended by CR
// A reply is one frame whose last byte is the CR of the last wanted line.
//
// One object serves one connection; its operations are not to be called at
// once from several threads, except SockCancelRead, which may be called from
// any thread while a read waits. Results are small unsigned codes, 0 meaning
// success (see SockResult).
#pragma once

#define MXSDK2SOCKET_API __attribute__((visibility("default")))

enum SockResult : unsigned int {
    kSockOk = 0,
    kSockConnectFailed = 1,    // no socket, connect failed or took over 30 s, or already connected
    kSockCloseFailed = 2,      // no socket, or the shutdown failed (the socket is released all the same)
    kSockLookupFailed = 3,     // the address or port could not be resolved
    kSockPeerClosed = 4,       // the instrument closed the connection during a read
    kSockSendFailed = 5,       // the send failed or did not complete; the socket is closed
    kSockFrameError = 6,       // receive error, no socket, or a frame that breaks the format
    kSockTimeout = 7,          // no complete reply within the time limit
    kSockTextTooLong = 8,      // the text does not fit one frame (over 8196 bytes); nothing is sent
    kSockOptionFailed = 9,     // a keep-alive option could not be set
    kSockNotReading = 10,      // reading not armed, or cancelled while waiting
    kSockBufferTooSmall = 11,  // no buffer, or the reply does not fit `capacity`
    kSockShortReply = 12,      // a whole frame ending on a CR with fewer lines than asked; the connection stays
};

class MXSDK2SocketImpl;

class MXSDK2SOCKET_API MXSDK2Socket {
public:
    MXSDK2Socket();
    // Closes the connection when one is open.
    ~MXSDK2Socket();
    MXSDK2Socket(const MXSDK2Socket&) = delete;
    MXSDK2Socket& operator=(const MXSDK2Socket&) = delete;

    // Connects to `host` (dotted IPv4 address or name) and `port` (0..65535),
    // with keep-alive: 15 s idle, then 20 probes 6 s apart. Waits at most 30 s.
    // Results: 0, 1, 3, 9.
    unsigned int SockOpen(const char* host, long long port);

    // Shuts the sending direction down and closes. Results: 0; 2 when there is
    // no socket or the shutdown failed (the socket is closed all the same).
    unsigned int SockClose();

    // Sends `text` (up to its NUL; null is the empty text, a zero-length
    // frame) as one whole frame, waiting at most 30 s for room to send, and arms
    // reading. Results: 0; 5 (the socket is then closed); 8 (text over 8196
    // bytes, nothing sent, the connection stays).
    unsigned int SockWrite(const char* text);

    // Reads one reply frame holding exactly `lineCount` CR-ended lines into
    // `buffer` and stores a NUL behind the payload; `capacity` is the buffer's
    // size in bytes, NUL included. lineCount with all bits set collects whole
    // frames until the time limit and then returns 0.
    // Time limit: timeoutMs when 30001 or more, 30000 ms for 0..30000, none
    // when negative. Only bytes of the reply frame are taken from the socket.
    // Results: 0; 12 when the frame ended on a CR before lineCount lines (the
    // instrument's whole reply, e.g. one error line, is in the buffer and the
    // connection stays); 4, 6, 7, 10, 11, each of which closes the socket
    // (except 6 when there is no socket and 11 when there is no buffer).
    unsigned int SockRead(char* buffer, unsigned long capacity, unsigned int lineCount, int timeoutMs);

    // Disarms reading, so a waiting read returns 10. Always 0.
    unsigned int SockCancelRead();

    // Drops the reply frames that wait on the connection (a late or extra
    // reply), whole: with quietMs > 0 also those that arrive until nothing has
    // come for quietMs, never longer than limitMs in all (at least 50 ms).
    // Does not arm or disarm reading. Results: 0, the connection in step
    // again; 4 the instrument closed it; 6 no socket, a frame that breaks the
    // format, or one still incomplete at the limit (the stream cannot be
    // followed any more). 4 and 6 close the socket.
    unsigned int SockDiscard(int quietMs, int limitMs);

private:
    MXSDK2SocketImpl* m_pImpl;
};
