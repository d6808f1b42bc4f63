// Transports of the simulated instrument: a serial line on a pseudo-terminal
// (its own, or a master handed to it such as umockdev's emulated USB tty),
// the framed TCP link and the UDP discovery responder. Each runs one thread
// and only moves bytes; the Simulator decides what to answer.
#pragma once

#include "mxsim/engine.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace mxsim {

// The fixed port of the TCP link and of discovery.
constexpr std::uint16_t kInstrumentPort = 49152;

// The serial link: commands end at CR, replies are written as they are.
// The instrument answers only while the line's speed (and stop bits, unless
// Instrument::checkStopBits is off) equal Instrument::line; at any other
// setting the bytes are recorded with a note and dropped, as a real
// instrument would see noise.
// A lone CR is an empty command (answered with an ER line).
class SerialServer {
public:
    // Opens a new pseudo-terminal (raw, 38400) and serves its master.
    static std::unique_ptr<SerialServer> OpenPty(Simulator& sim);
    // Serves a master fd that someone else owns (umockdev's). The fd must stay
    // open until Stop.
    static std::unique_ptr<SerialServer> ServeFd(Simulator& sim, int masterFd);

    ~SerialServer();  // stops
    SerialServer(const SerialServer&) = delete;
    SerialServer& operator=(const SerialServer&) = delete;

    // The slave path of a PTY this server opened ("/dev/pts/N"); empty otherwise.
    const std::string& SlavePath() const { return slavePath_; }
    int LinkId() const { return linkId_; }

    // The settings the other side has set, as the PTY reports them.
    bool CurrentLine(LineSettings* out) const;

    // Ends serving; the thread is joined. An own PTY master is closed (the
    // slave side then sees a hang-up).
    void Stop();
    bool Running() const { return running_.load(); }

private:
    SerialServer(Simulator& sim, int fd, bool ownFd, std::string slavePath);
    void Run();
    bool WriteAll(const std::string& bytes);
    bool Emit(const Emission& e);
    bool LineMatches(std::string* why) const;
    void WaitDrained();

    Simulator& sim_;
    std::atomic<int> fd_;
    bool ownFd_;
    int slaveKeep_ = -1;
    std::string slavePath_;
    int linkId_;
    int sinkId_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::mutex writeMutex_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

// The TCP link: a listening socket on address:port; each accepted connection
// is served until the peer closes it. Host frames 00 00 lenLo lenHi + text
// carry one command each (its CR ends it, the frame's end too); zero-length
// frames are recorded and ignored; a frame with another header closes the
// connection. Replies go out as one frame 01 00 lenLo lenHi + all lines.
class TcpServer {
public:
    // Binds and listens (throws Error); port 0 picks a free port.
    TcpServer(Simulator& sim, const std::string& address = "127.0.0.1", std::uint16_t port = kInstrumentPort);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    const std::string& Address() const { return address_; }
    std::uint16_t Port() const { return port_; }
    int LinkId() const { return linkId_; }
    int Connections() const;          // currently open
    int ConnectionsAccepted() const;  // since start
    void DropConnections();           // closes every open connection
    void Stop();

private:
    void Run();
    struct Impl;
    Simulator& sim_;
    std::string address_;
    std::uint16_t port_ = 0;
    int linkId_;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
};

// The UDP discovery responder. It answers a 16-byte request ("MXSDK2",
// reply port u16 LE, host IPv4, checksum of bytes 0..11 u32 LE) with the
// 32-byte reply (model name, serial as hex digits u32 LE, own IPv4 u32 LE
// with the first octet most significant, checksum of bytes 0..27 u32 LE),
// sent from a socket bound to its own address and port 49152 to the host
// address of the request (or its sender when that is 0.0.0.0) at the reply
// port. Requests with another length, name or checksum are recorded and
// ignored.
//
// With broadcast on it also binds 0.0.0.0:49152 (shared with SO_REUSEADDR
// and SO_REUSEPORT, so several responders on one machine each see every
// broadcast) and answers broadcasts and requests to its own address only.
// Tests that start a broadcast responder carry RESOURCE_LOCK udp49152, so
// that no other test's search sees it.
class UdpResponder {
public:
    UdpResponder(Simulator& sim, const std::string& ownAddress, bool broadcast = true,
                 std::uint16_t port = kInstrumentPort);
    ~UdpResponder();
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    const std::string& Address() const { return address_; }
    int Answered() const { return answered_.load(); }
    // Replies carry this address instead of the own one (to test the SDK's
    // source check); empty = own.
    void SetAdvertisedAddress(const std::string& address);
    void Stop();

private:
    void Run();
    Simulator& sim_;
    std::string address_;
    std::uint16_t port_;
    int ownSocket_ = -1;
    int broadcastSocket_ = -1;
    int stopPipe_[2] = {-1, -1};
    int linkId_;
    std::mutex mutex_;
    std::string advertised_;
    std::atomic<int> answered_{0};
    std::thread thread_;
};

// Discovery packets, as the instrument side builds and reads them.
std::string DiscoveryReply(const std::string& modelName, const std::string& serial, const std::string& address);
// True for a well-formed request; gives its reply port and host address.
bool ParseDiscoveryRequest(const std::string& datagram, std::uint16_t* replyPort, std::string* hostAddress);

// A loopback address 127.a.b.c that this process alone uses (it holds an
// abstract socket name per address until it ends), on which port 49152 is
// free for TCP and UDP. Each call gives another address. Throws Error when
// none is found.
std::string UniqueLoopbackAddress();

}  // namespace mxsim
