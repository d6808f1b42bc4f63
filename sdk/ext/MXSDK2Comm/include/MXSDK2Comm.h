// libMXSDK2Comm: serial ports by device path.
//
// Every function takes the NUL-terminated device path first ("/dev/ttyACM0",
// a pty slave, ...). The library keeps one record per path, so a port opened
// in one place can be written, read, cancelled and closed from any thread that
// knows the path. Results are small unsigned codes, 0 meaning success (see
// CommResult). No function reports a system error number.
//
// Reading is armed by every successful CommWrite (an empty text included) and
// disarmed by CommCancelRead and CommClose; a read on a disarmed port makes
// one 1 ms pass and returns kCommCancelled. A read holds the port's lock for
// its whole duration; a write only while writing and draining.
//
// All buffers belong to the caller. `capacity` is the buffer's size in bytes,
// including the terminating NUL that every read stores behind the bytes it
// received; a reply that would not fit fails with kCommBufferTooSmall.
#pragma once

#define MXSDK2COMM_API __attribute__((visibility("default")))

enum CommResult : unsigned int {
    kCommOk = 0,
    kCommOpenFailed = 1,         // cannot open, claim exclusively or set blocking; null path (CommOpen)
    kCommCloseFailed = 2,        // closing the descriptor reported an error (the port is released all the same)
    kCommAlreadyOpen = 3,        // CommOpen on a path that is open
    kCommNotOpen = 4,            // unknown path, port not open, or closed while the caller waited for it
    kCommGetSettingsFailed = 5,  // the device's settings could not be read (CommOpen)
    kCommSetSettingsFailed = 6,  // the settings could not be applied, or a value outside the table (CommOpen)
    kCommWriteFailed = 7,        // the write failed; null path (CommWrite)
    kCommReadFailed = 8,         // the read failed; null path or null out-argument (reads, CommClose, CommCancelRead)
    kCommQueryFailed = 9,        // the input-queue query failed (CommReadSize); CommFlowCtrl on an open port
    kCommTimeout = 10,           // no complete reply within the time-out
    kCommCancelled = 11,         // reading was not armed, or was cancelled
    kCommBufferTooSmall = 12,    // no buffer, or the reply does not fit `capacity`
};

// Opens and configures the device and registers it under `path`.
// speed: bit/s for both directions, one of the standard rates 50 .. 4000000
//   (600 .. 921600 are the instruments' rates).
// dataBits 5..8; parity 0, 3, 4 none, 1 odd, 2 even; stopBits 0 or 1 one,
// 2 two; flowControl 0 none, 1 RTS/CTS, 3 XON/XOFF (DC1/DC3). DTR/DSR flow
// control (2) has no Linux equivalent and is refused like any value outside
// these lists: kCommSetSettingsFailed, the device closed again.
// The device is claimed exclusively (TIOCEXCL), put in raw mode with reads
// returning at once, DTR is pulsed, and after 300 ms both queues are emptied.
// Results: 0, 1, 3, 5, 6.
MXSDK2COMM_API unsigned int CommOpen(const char* path, unsigned long speed, unsigned char dataBits,
                                     unsigned char parity, unsigned char stopBits, int flowControl);

// Cancels a read in progress, waits briefly (at most 100 ms) for a written
// command's reply to be read, empties both queues, restores the settings the
// device had before CommOpen and closes it. Results: 0, 2 (the descriptor is
// released all the same), 4, 8 (null path).
MXSDK2COMM_API unsigned int CommClose(const char* path);

// Writes `text` up to its NUL and waits until it has been transmitted, then
// arms reading. `length` is not used. A null or empty text writes nothing and
// arms reading. handshake != 0 consults the modem lines first (changes
// nothing). Results: 0, 4, 7.
MXSDK2COMM_API unsigned int CommWrite(const char* path, const char* text, unsigned long length, int handshake);

// Reads until `lineCount` carriage returns (0x0D) have arrived; the last CR
// stays in the buffer, followed by a NUL. Bytes are stored as they come (CR
// and LF included). Each read takes all the device has at once into the
// port's own input; what came behind the last wanted CR stays there for the
// next read of either kind.
// lineCount with all bits set reads everything until the time-out and then
// returns 0. timeoutMs 0 means the default of 15000 ms. The time-out is
// checked on every pass, also while bytes keep arriving.
// Results: 0, 4, 8, 10 (the partial text is NUL-terminated), 11, 12.
MXSDK2COMM_API unsigned int CommRead(const char* path, char* buffer, unsigned long capacity, unsigned long lineCount,
                                     unsigned long timeoutMs, int handshake);

// Reads exactly `count` bytes and stores a NUL behind them, so `capacity`
// must be at least count + 1 (else kCommBufferTooSmall before anything is
// read). `received`, when not null, gets the number of bytes read (0 on an
// early failure). timeoutMs 0 ends at the first pass that finds nothing.
// Results: 0, 4, 8, 10, 11, 12.
MXSDK2COMM_API unsigned int CommReadBytes(const char* path, char* buffer, unsigned long capacity, unsigned long count,
                                          unsigned long timeoutMs, unsigned long* received, int handshake);
MXSDK2COMM_API unsigned int CommReadBytes(const char* path, char* buffer, unsigned long capacity, unsigned long count,
                                          unsigned long timeoutMs, int handshake);

// Number of bytes waiting: the input queue and the port's own input. Results: 0, 4 (never opened,
// or closed while waiting), 8 (null argument), 9 (query failed; also a port
// that was opened and closed again).
MXSDK2COMM_API unsigned int CommReadSize(const char* path, unsigned long* size);

// Disarms reading, so a read in progress stops within about a millisecond.
// Takes no lock. Results: 0, 4, 8.
MXSDK2COMM_API unsigned int CommCancelRead(const char* path);

// Does nothing (the queues are emptied at open and close); always 0.
MXSDK2COMM_API unsigned int CommPurge(const char* path);

// Discards the input that waits on the line (the tty's input queue and what
// the device still delivers at once). With quietMs > 0 it goes on taking
// bytes off the line until none has come for quietMs, never longer than
// limitMs in all (at least 50 ms; a reply still trickling in after a
// time-out is dropped whole). The port's own input (what reads took off the
// line beyond their reply) goes first. Does not arm or disarm
// reading. Results: 0, 4, 8 (null path, or the line is gone).
MXSDK2COMM_API unsigned int CommDiscardInput(const char* path, unsigned long quietMs, unsigned long limitMs);

// Reads the port's modem-control lines and changes nothing; `level` has no
// effect. Results: 4 (not open), 9 (lines read), 0 (lines could not be read).
MXSDK2COMM_API unsigned int CommFlowCtrl(const char* path, int level);
