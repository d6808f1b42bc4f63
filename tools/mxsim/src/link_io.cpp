/*
 * Sends bytes and sleeps for the transports, with both waits polling a stop descriptor so that a
 * shutdown can cut them short.
 */
#include "link_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace mxsim {
namespace detail {

bool WriteAll(int fd, const std::string& bytes, int stopFd)
{
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // process.
        ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        // Descriptors that are not sockets, such as a pseudo-terminal, refuse send and take write.
        if (n < 0 && errno == ENOTSOCK)
            n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p[2] = {{fd, POLLOUT, 0}, {stopFd, POLLIN, 0}};
            if (poll(p, stopFd >= 0 ? 2 : 1, 1000) < 0 && errno != EINTR)
                return false;
            if (stopFd >= 0 && p[1].revents)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

bool WaitStop(int stopFd, int ms)
{
    pollfd p = {stopFd, POLLIN, 0};
    for (;;) {
        // Without a stop descriptor this is a plain sleep; a signal starts the full wait again.
        const int r = poll(&p, stopFd >= 0 ? 1 : 0, ms);
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0;
    }
}

}  // namespace detail
}  // namespace mxsim
