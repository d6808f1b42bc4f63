/*
 * Moves the process into a new network namespace, brings lo up there, adds a broadcast route to it
 * and checks that no other interface exists. EnterLoopbackOnlyNetwork drives these steps, and
 * their order matters: threads are counted before the namespace changes, and lo is up before a
 * route is put on it. A step that fails leaves its reason in *why and ends the sequence with
 * false; once unshare has succeeded, the process stays in the new namespace even then.
 */
#include "LoopbackOnlyNetwork.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mxtest {

namespace {

// Reads errno, so it has to be called before close() or anything else that may overwrite the
// failing call's value.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Counts the entries of /proc/self/task, one per thread, leaving out "." and "..". Gives -1 when
// the directory cannot be opened, with errno still set for the caller's message.
int CountThreads()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    int n = 0;
    while (const dirent* e = readdir(tasks))
        if (e->d_name[0] != '.')
            ++n;
    closedir(tasks);
    return n;
}

bool BringLoopbackUp(std::string* why)
{
    // The socket carries no traffic; the interface ioctls just need a descriptor to work on.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = Errno("socket");
        return false;
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The current flags are read first so that IFF_UP is added to them rather than replacing them.
    bool ok = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (ok) {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        ok = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    if (!ok)
        *why = Errno("bringing lo up");
    close(fd);
    return ok;
}

// Writes one attribute at the aligned end of the message and moves nlmsg_len past it. The caller's
// buffer must have the room: a 4-byte value takes 8 bytes, so the three added below grow the
// message from 28 to 52 bytes of 256.
void AddAttribute(nlmsghdr* message, unsigned short type, const void* data, std::size_t size)
{
    rtattr* attribute = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(message) + NLMSG_ALIGN(message->nlmsg_len));
    attribute->rta_type = type;
    attribute->rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
    std::memcpy(RTA_DATA(attribute), data, size);
    message->nlmsg_len = NLMSG_ALIGN(message->nlmsg_len) + RTA_ALIGN(attribute->rta_len);
}

// What `ip route add broadcast 255.255.255.255 dev lo src 127.0.0.1` does:
// without it a broadcast has no route at all in a namespace of only lo.
bool AddBroadcastRoute(std::string* why)
{
    const unsigned loopback = if_nametoindex("lo");
    if (loopback == 0) {
        *why = Errno("no interface lo");
        return false;
    }
    // Zero-filled, so the rtmsg fields not set below go to the kernel as 0.
    alignas(nlmsghdr) char buffer[256] = {0};
    nlmsghdr* message = reinterpret_cast<nlmsghdr*>(buffer);
    message->nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    message->nlmsg_type = RTM_NEWROUTE;
    // NLM_F_ACK makes the kernel answer on success too; without it the recv below would wait for a
    // reply that never comes. NLM_F_EXCL turns an already existing route into an error.
    message->nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | NLM_F_CREATE | NLM_F_EXCL;
    message->nlmsg_seq = 1;
    rtmsg* route = static_cast<rtmsg*>(NLMSG_DATA(message));
    route->rtm_family = AF_INET;
    // A prefix of all 32 bits matches the single address 255.255.255.255.
    route->rtm_dst_len = 32;
    route->rtm_table = RT_TABLE_LOCAL;
    route->rtm_protocol = RTPROT_BOOT;
    route->rtm_scope = RT_SCOPE_LINK;
    route->rtm_type = RTN_BROADCAST;
    const in_addr_t destination = htonl(INADDR_BROADCAST);
    const in_addr_t source = htonl(INADDR_LOOPBACK);
    const int device = static_cast<int>(loopback);
    AddAttribute(message, RTA_DST, &destination, sizeof destination);
    AddAttribute(message, RTA_PREFSRC, &source, sizeof source);
    AddAttribute(message, RTA_OIF, &device, sizeof device);

    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        *why = Errno("netlink socket");
        return false;
    }
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(fd, message, message->nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0) {
        *why = Errno("netlink send");
        close(fd);
        return false;
    }
    alignas(nlmsghdr) char answer[1024];
    ssize_t n;
    // Only a receive interrupted by a signal is repeated.
    while ((n = recv(fd, answer, sizeof answer, 0)) < 0 && errno == EINTR) {
    }
    close(fd);
    const nlmsghdr* reply = reinterpret_cast<const nlmsghdr*>(answer);
    // An acknowledgement also has the type NLMSG_ERROR, with error 0. Testing n < 0 first keeps a
    // negative length from becoming a huge unsigned one in NLMSG_OK.
    if (n < 0 || !NLMSG_OK(reply, static_cast<unsigned>(n)) || reply->nlmsg_type != NLMSG_ERROR) {
        *why = n < 0 ? Errno("netlink receive") : "netlink: no acknowledgement of the broadcast route";
        return false;
    }
    // The kernel sends a negative errno value, so the sign is turned for strerror.
    const int error = -static_cast<const nlmsgerr*>(NLMSG_DATA(reply))->error;
    if (error != 0) {
        *why = std::string("adding the broadcast route on lo: ") + std::strerror(error);
        return false;
    }
    return true;
}

}  // namespace

bool EnterLoopbackOnlyNetwork(std::string* why)
{
    // A namespace is the calling thread's: a thread already running would stay
    // in the host's.
    const int threads = CountThreads();
    if (threads != 1) {
        *why = threads < 0
                   ? Errno("/proc/self/task")
                   : std::to_string(threads) + " threads already run; the namespace must be made before any starts";
        return false;
    }
    if (unshare(CLONE_NEWNET) != 0) {
        *why = Errno("unshare(CLONE_NEWNET)") + " (a network namespace needs root, as scripts/test and CI run)";
        return false;
    }
    // The kernel refuses a route on an interface that is down, so lo comes up first.
    if (!BringLoopbackUp(why) || !AddBroadcastRoute(why))
        return false;
    const std::vector<std::string> names = InterfaceNames();
    // The whole list is compared, so an empty one, as InterfaceNames gives on failure, is refused
    // as well.
    if (names != std::vector<std::string>{"lo"}) {
        *why = "the new namespace holds interfaces other than lo:";
        for (const std::string& name : names)
            *why += " " + name;
        return false;
    }
    return true;
}

std::vector<std::string> InterfaceNames()
{
    std::vector<std::string> names;
    struct if_nameindex* all = if_nameindex();
    if (all == nullptr)
        return names;
    // The array ends with an entry whose index is 0.
    for (const struct if_nameindex* i = all; i->if_index != 0; ++i)
        names.emplace_back(i->if_name);
    if_freenameindex(all);
    return names;
}

// For a /proc/.../ns/net path, stat follows the link to the namespace, whose inode number
// identifies it: equal numbers mean the same namespace. 0 means the path could not be read.
unsigned long long NetworkNamespaceOf(const std::string& procPath)
{
    struct stat s {};
    return stat(procPath.c_str(), &s) == 0 ? static_cast<unsigned long long>(s.st_ino) : 0;
}

}  // namespace mxtest
