// The Ethernet search: one UDP broadcast, the instruments' replies collected
// for up to 30 s, and a TCP connection to each new instrument.
//
// The whole search ends within 90 s: each address is checked once however
// often it answers, no check starts later than 60 s after the search began,
// and a check takes at most 30 s (the socket library's connection limit).
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include "MXSDK2ResultCodes.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "ConnectionManager.h"
#include "IPCMutex.h"
#include "MXSDK2DiscoveryImpl.h"
#include "MXSDK2DiscoveryPackets.h"

namespace {

constexpr std::uint16_t kDiscoveryPort = 49152;
// The receive socket takes the first port from 50000 to 50099 that binds. The request carries the
// chosen number, so instruments need not know it in advance.
constexpr std::uint16_t kFirstReceivePort = 50000;
constexpr int kReceivePortCount = 100;
constexpr auto kCollectionWindow = std::chrono::milliseconds(30000);
// No instrument is checked over TCP later than this after the search began.
constexpr auto kLastCheckStart = std::chrono::milliseconds(60000);
// The send socket is writable again at once on any working network; this
// only ends a wait that would otherwise have none.
constexpr int kSendWaitMs = 15000;
constexpr int kBodyType = 100;

// The search's sockets, shared by the process and guarded by g_initMutex.
struct IPSearchSockets {
    // -1 marks a socket not yet created, which CloseBoth skips.
    int recvSocket = -1;
    int sendSocket = -1;
    unsigned char sendPacket[kDiscoveryRequestSize] = {0};
    sockaddr_in sendAddr{};
    sockaddr_in recvAddr{};
    sockaddr_in sourceAddr{};
};

IPSearchSockets* g_pSockets = nullptr;
// Set once the object exists and cleared by the cleanup. Setup works without the lock and tests
// this flag before it publishes its sockets.
bool g_areSharedDataStillValid = false;
// Set only when both sockets and all addresses are stored. Valid but not initialized means that
// setup is still running or has failed.
bool g_areSharedDataInitialized = false;

void CloseBoth(int a, int b)
{
    if (a >= 0)
        close(a);
    if (b >= 0)
        close(b);
}

// Compares the dotted text exactly. Ethernet records all carry the same deviceID, so the port name
// is what tells them apart.
bool ListHoldsAddress(const std::vector<tagMXSDK2DeviceData>& list, const std::string& address)
{
    for (const tagMXSDK2DeviceData& r : list)
        if (address == r.portName)
            return true;
    return false;
}

// The interface the request names: the first IPv4 address that is not
// 127.0.0.1, or the loopback address when it is the only one.
bool ChooseInterface(std::string* text)
{
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return false;
    std::string loopback;
    for (ifaddrs* a = all; a != nullptr; a = a->ifa_next) {
        // getifaddrs also lists interfaces without an address, whose ifa_addr is null, and entries
        // of other families, which the cast below would misread.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET)
            continue;
        char buffer[INET_ADDRSTRLEN] = {0};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, buffer, sizeof buffer);
        if (std::strcmp(buffer, "127.0.0.1") != 0) {
            *text = buffer;
            freeifaddrs(all);
            return true;
        }
        loopback = buffer;
    }
    freeifaddrs(all);
    if (loopback.empty())
        return false;
    *text = loopback;
    return true;
}

}  // namespace

int MXSDK2DiscoveryImpl::CleanupIPDeviceSockets()
{
    // Waits for a running search, which holds this mutex to its end, so its sockets are not closed
    // under it. The mutex is not recursive: a caller must not hold it.
    std::lock_guard<std::mutex> lock(g_initMutex);
    if (g_areSharedDataInitialized && g_pSockets != nullptr)
        CloseBoth(g_pSockets->recvSocket, g_pSockets->sendSocket);
    g_areSharedDataInitialized = false;
    // Tells a setup still working outside the lock to close its new sockets instead of storing
    // them. A repeated cleanup finds a null pointer and does nothing more.
    g_areSharedDataStillValid = false;
    delete g_pSockets;
    g_pSockets = nullptr;
    return 0;
}

int MXSDK2DiscoveryImpl::InitializeSearchIPDeviceObjects()
{
    // Each search starts with new sockets, so replies still queued on the old ones are dropped
    // with them.
    CleanupIPDeviceSockets();
    m_bIPSocketsReady = false;
    {
        // This scope ends before SetupIPDeviceSockets, which locks the same mutex itself and would
        // otherwise block forever.
        std::lock_guard<std::mutex> lock(g_initMutex);
        g_pSockets = new (std::nothrow) IPSearchSockets();
        if (g_pSockets == nullptr)
            return kMxErrInternal;
        g_areSharedDataInitialized = false;
        g_areSharedDataStillValid = true;
    }
    const bool ready = SetupIPDeviceSockets() == 0;
    if (!ready)
        CleanupIPDeviceSockets();
    m_bIPSocketsReady = ready;
    // Also 0 when the setup failed. That outcome shows in m_bIPSocketsReady and in the shared
    // flags, which the search tests under the lock.
    return 0;
}

// Builds everything in local variables without the mutex and takes it only to publish the result.
// Until then each error path has to close both sockets itself.
int MXSDK2DiscoveryImpl::SetupIPDeviceSockets()
{
    std::string interfaceText;
    if (!ChooseInterface(&interfaceText))
        return kMxErrInternal;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* resolved = nullptr;
    if (getaddrinfo(interfaceText.c_str(), nullptr, &hints, &resolved) != 0 || resolved == nullptr)
        return kMxErrInternal;
    sockaddr_in source{};
    // The hints admit only AF_INET, so the first result is a sockaddr_in. Its address is already
    // in network byte order and goes into the request that way.
    std::memcpy(&source, resolved->ai_addr, sizeof source);
    freeaddrinfo(resolved);

    // Non-blocking, because the search drains the socket until EAGAIN; a blocking socket would
    // hang there after the last reply. Close-on-exec keeps the descriptors out of programs the
    // process starts.
    const int recvSocket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    const int sendSocket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (recvSocket < 0 || sendSocket < 0) {
        CloseBoth(recvSocket, sendSocket);
        return kMxErrInternal;
    }
    const int one = 1;
    if (setsockopt(recvSocket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) {
        CloseBoth(recvSocket, sendSocket);
        return kMxErrInternal;
    }
    sockaddr_in recvAddr{};
    recvAddr.sin_family = AF_INET;
    recvAddr.sin_addr.s_addr = htonl(INADDR_ANY);
    bool bound = false;
    // If 50000 is refused and 50001 binds, the loop ends with 50001 still in recvAddr, from where
    // the search later reads the port for its request.
    for (int i = 0; i < kReceivePortCount && !bound; ++i) {
        recvAddr.sin_port = htons(static_cast<std::uint16_t>(kFirstReceivePort + i));
        bound = bind(recvSocket, reinterpret_cast<sockaddr*>(&recvAddr), sizeof recvAddr) == 0;
    }
    // Without SO_BROADCAST the system refuses to send to the broadcast address.
    if (!bound || setsockopt(sendSocket, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
        CloseBoth(recvSocket, sendSocket);
        return kMxErrInternal;
    }

    std::lock_guard<std::mutex> lock(g_initMutex);
    if (g_pSockets == nullptr || !g_areSharedDataStillValid) {
        CloseBoth(recvSocket, sendSocket);  // released meanwhile
        return 0;
    }
    g_pSockets->recvSocket = recvSocket;
    g_pSockets->sendSocket = sendSocket;
    g_pSockets->recvAddr = recvAddr;
    g_pSockets->sendAddr = sockaddr_in{};
    g_pSockets->sendAddr.sin_family = AF_INET;
    g_pSockets->sendAddr.sin_port = htons(kDiscoveryPort);
    g_pSockets->sendAddr.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    std::memset(g_pSockets->sendPacket, 0, sizeof g_pSockets->sendPacket);
    std::memcpy(g_pSockets->sendPacket, "MXSDK2", 6);
    g_pSockets->sourceAddr = source;
    g_areSharedDataInitialized = true;
    return 0;
}

int MXSDK2DiscoveryImpl::SearchIPDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                                        const std::string& ipAddress, bool validTypesOnly, bool keepOpen, bool* wasOpen)
{
    IPCScopedMutex searchLock;
    searchLock.lock();  // without the lock the search still runs
    // Taken after the search lock is held, so that waiting for another search does not use up this
    // one's 60 s.
    const auto searchStart = std::chrono::steady_clock::now();
    // The input record, put back when nothing is taken, since device is overwritten with each
    // instrument taken.
    const tagMXSDK2DeviceData saved = device;
    if (mode == DISCOVERY_ALL) {
        list.clear();
    } else {
        for (const tagMXSDK2DeviceData& r : list) {
            if (ipAddress == r.portName) {
                device = r;
                return kMxErrDuplicateId;
            }
        }
    }

    // Must come before the lock below, because it locks g_initMutex itself. The mutex is free for
    // a moment in between, so the shared state is tested again once it is held.
    InitializeSearchIPDeviceObjects();
    std::lock_guard<std::mutex> lock(g_initMutex);
    if (g_pSockets == nullptr || !g_areSharedDataStillValid || !g_areSharedDataInitialized)
        return kMxErrDuplicateId;
    IPSearchSockets& s = *g_pSockets;

    // The request names the receive port and the interface to answer to.
    BuildDiscoveryRequest(ntohs(s.recvAddr.sin_port), s.sourceAddr.sin_addr.s_addr, s.sendPacket);
    if (sendto(s.sendSocket, s.sendPacket, sizeof s.sendPacket, 0, reinterpret_cast<sockaddr*>(&s.sendAddr),
               sizeof s.sendAddr) < 0 &&
        errno != EAGAIN)
        return kMxEthError;
    pollfd writable = {s.sendSocket, POLLOUT, 0};
    int ready;
    while ((ready = poll(&writable, 1, kSendWaitMs)) < 0 && errno == EINTR) {
    }
    // Covers both a failed poll and a wait that ran out, where poll gives 0.
    if (ready <= 0)
        return kMxEthError;

    // Collect the replies.
    std::vector<tagMXSDK2DeviceData> candidates;
    // The 30 s count from here, after the request went out, while the limit for the TCP checks
    // counts from searchStart.
    const auto start = std::chrono::steady_clock::now();
    bool stop = false;
    while (!stop && std::chrono::steady_clock::now() - start <= kCollectionWindow) {
        pollfd readable = {s.recvSocket, POLLIN, 0};
        // Waits at most 1 ms, so the end of the window is noticed promptly even when no instrument
        // answers.
        const int n = poll(&readable, 1, 1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return kMxEthError;
        }
        if (n == 0)
            continue;
        while (!stop) {
            unsigned char datagram[kDiscoveryReplySize];
            sockaddr_in from{};
            // recvfrom overwrites the length, so it is set anew for each datagram.
            socklen_t fromLength = sizeof from;
            // MSG_TRUNC gives the datagram's real length, so that a longer one is
            // not taken for a reply.
            const ssize_t length = recvfrom(s.recvSocket, datagram, sizeof datagram, MSG_TRUNC,
                                            reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (length < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    break;
                if (errno == EINTR)
                    continue;
                return kMxEthError;
            }
            DiscoveryReply reply;
            if (from.sin_family != AF_INET ||
                !ParseDiscoveryReply(datagram, static_cast<std::size_t>(length), from.sin_addr.s_addr, &reply))
                continue;
            // An address counts once per search: a host that answers again (from
            // its own address) would cost a connection attempt each time.
            if (std::any_of(candidates.begin(), candidates.end(),
                            [&](const tagMXSDK2DeviceData& c) { return reply.address == c.portName; }))
                continue;
            // Zeroed first, so that copying one byte less than each field's size leaves the text
            // terminated.
            tagMXSDK2DeviceData candidate{};
            candidate.interfaceType = MXSDK2_INTERFACE_ETHERNET;
            std::strncpy(candidate.portName, reply.address.c_str(), sizeof candidate.portName - 1);
            std::strncpy(candidate.serialNo, reply.serialNo.c_str(), sizeof candidate.serialNo - 1);
            candidate.probeType = reply.probeType;
            candidates.push_back(candidate);
            // Modes 1 and 2 end the collection early once a usable address has answered; mode 0
            // always listens for the whole window.
            if (mode == DISCOVERY_FIRST_AVAILABLE && !ListHoldsAddress(list, reply.address))
                stop = true;
            if (mode == DISCOVERY_REQUESTED && reply.address == ipAddress)
                stop = true;
        }
    }

    // Check the new instruments over TCP.
    std::vector<MXSDK2_DeviceDataExist> probeLog;
    bool taken = false;
    for (const tagMXSDK2DeviceData& candidate : candidates) {
        // If sending took 15 s and collecting 30 s, about 15 s remain in which checks may start.
        // Candidates left over are not reported.
        if (std::chrono::steady_clock::now() - searchStart >= kLastCheckStart)
            break;
        if (mode == DISCOVERY_REQUESTED ? ipAddress != candidate.portName : ListHoldsAddress(list, candidate.portName))
            continue;
        int handleId = -1;
        bool portWasOpen = false;
        const bool connected = InitializeConnection(candidate, &handleId, &portWasOpen, 38400, false);
        // The type comes from the UDP reply; the TCP connection only shows that the instrument can
        // be reached.
        bool takeIt = connected && (!validTypesOnly || IsValidDeviceType(candidate.probeType, false));
        // Mode 1 passes over an instrument that already had a connection, and the test below
        // leaves that connection open.
        if (mode == DISCOVERY_FIRST_AVAILABLE && portWasOpen)
            takeIt = false;
        if (takeIt) {
            tagMXSDK2DeviceData record = candidate;
            // The same number for every Ethernet instrument, so it cannot serve to identify one.
            record.deviceID = kDiscoveryPort;
            // 0 for an instrument body (type 100), 1 for any other type.
            record.probeFlag = record.probeType != kBodyType ? 1 : 0;
            record.reserved = -1;
            record.probeNo = 0;
            device = record;
            probeLog.push_back({record, portWasOpen});
            list.push_back(record);
            taken = true;
        }
        if (connected && !keepOpen && !portWasOpen)
            CloseConnection(handleId);
        if (mode == DISCOVERY_REQUESTED)
            break;
        if (mode == DISCOVERY_FIRST_AVAILABLE && taken)
            break;
    }

    if (mode == DISCOVERY_ALL)
        m_pConnectionManager->CloseAndRemoveInvalidConnections();
    if (!taken) {
        device = saved;
        return kDeviceNotFound;
    }
    std::stable_sort(list.begin(), list.end(), [](const tagMXSDK2DeviceData& a, const tagMXSDK2DeviceData& b) {
        return std::strncmp(a.portName, b.portName, sizeof a.portName) < 0;
    });
    device = saved;
    // The log is in order of reply, not in the sorted order of the list. Without a requested
    // address, if A was open before and B was not, device becomes B and wasOpen false. If all were
    // open, device stays the input and wasOpen is not written, though the result is 0.
    for (const MXSDK2_DeviceDataExist& entry : probeLog) {
        const bool stopHere = !ipAddress.empty() ? ipAddress == entry.data.portName : !entry.wasOpen;
        if (stopHere) {
            device = entry.data;
            if (wasOpen != nullptr)
                *wasOpen = !ipAddress.empty() ? entry.wasOpen : false;
            break;
        }
    }
    return 0;
}
