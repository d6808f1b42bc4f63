// What the threads of this process are doing, read from /proc: a test that
// wants to cancel a wait first waits until the waiting thread sleeps in the
// kernel. A cancel is latched, so a cancel that comes before the wait would
// end the wait as well and hide a wait that cancelling cannot end.
//
//   std::atomic<pid_t> reader{0};
//   std::thread t([&] { reader = mxtest::ThisThreadId(); rc = port.Read(...); });
//   ASSERT_TRUE(mxtest::WaitUntilBlocked("the reader", reader, mxtest::Sleep::InPoll, 5s));
//   port.Cancel();
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <dirent.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "mxtest/Wait.h"

namespace mxtest {

// The kernel's id of the calling thread.
inline pid_t ThisThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// The ids of the threads of this process.
inline std::set<pid_t> ThreadIds()
{
    std::set<pid_t> ids;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr)
        return ids;
    while (dirent* entry = readdir(dir)) {
        if (std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            ids.insert(static_cast<pid_t>(std::stol(entry->d_name)));
    }
    closedir(dir);
    return ids;
}

// The threads of this process with that name (as pthread_setname_np gives it).
inline std::set<pid_t> ThreadsNamed(const std::string& name)
{
    std::set<pid_t> named;
    for (pid_t id : ThreadIds()) {
        std::ifstream comm("/proc/self/task/" + std::to_string(id) + "/comm");
        std::string text;
        if (std::getline(comm, text) && text == name)
            named.insert(id);
    }
    return named;
}

// Where a thread sleeps: waiting for a descriptor (poll, select, epoll), on
// a futex (a mutex, a condition variable, a join), or for a time to pass
// (std::this_thread::sleep_for).
enum class Sleep { InPoll, InFutex, InTimedSleep };

namespace detail {
inline const char* Waiting(Sleep kind)
{
    switch (kind) {
        case Sleep::InPoll:
            return " waiting for input";
        case Sleep::InFutex:
            return " waiting on a lock or a condition";
        case Sleep::InTimedSleep:
            return " sleeping for a time";
    }
    return " waiting";
}

inline bool IsCall(long number, Sleep kind)
{
    switch (kind) {
        case Sleep::InPoll:
#ifdef SYS_poll
            if (number == SYS_poll)
                return true;
#endif
#ifdef SYS_select
            if (number == SYS_select)
                return true;
#endif
#ifdef SYS_epoll_wait
            if (number == SYS_epoll_wait)
                return true;
#endif
#ifdef SYS_epoll_pwait2
            if (number == SYS_epoll_pwait2)
                return true;
#endif
            return number == SYS_ppoll || number == SYS_pselect6 || number == SYS_epoll_pwait;
        case Sleep::InFutex:
#ifdef SYS_futex_waitv
            if (number == SYS_futex_waitv)
                return true;
#endif
            return number == SYS_futex;
        case Sleep::InTimedSleep:
#ifdef SYS_nanosleep
            if (number == SYS_nanosleep)
                return true;
#endif
            return number == SYS_clock_nanosleep;
    }
    return false;
}
}  // namespace detail

// The state letter of thread `id` of this process ('R' running, 'S'
// sleeping, ...); 0 when it is gone.
inline char StateOf(pid_t id)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    const std::size_t end = line.rfind(')');  // the name may hold blanks and parentheses
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : 0;
}

// Whether thread `id` of this process sleeps in a system call of that kind.
// Where the kernel does not show the call a thread is in (no
// /proc/<pid>/task/<id>/syscall), any sleep counts.
inline bool IsSleeping(pid_t id, Sleep kind)
{
    std::ifstream call("/proc/self/task/" + std::to_string(id) + "/syscall");
    std::string first;
    if (!(call >> first))
        return StateOf(id) == 'S';
    // "running", or the number of the call the thread is blocked in and its
    // arguments.
    return std::isdigit(static_cast<unsigned char>(first[0])) && detail::IsCall(std::stol(first), kind);
}

// Waits until thread `id` sleeps in a call of that kind; fails naming `who`.
[[nodiscard]] inline ::testing::AssertionResult WaitUntilBlocked(const std::string& who, pid_t id, Sleep kind,
                                                                 std::chrono::milliseconds limit)
{
    return WaitUntil(who + detail::Waiting(kind), limit, [&] { return IsSleeping(id, kind); });
}

// The same for a thread that stores its id in `id` (0 until it has).
[[nodiscard]] inline ::testing::AssertionResult WaitUntilBlocked(const std::string& who, const std::atomic<pid_t>& id,
                                                                 Sleep kind, std::chrono::milliseconds limit)
{
    return WaitUntil(who + detail::Waiting(kind), limit, [&] {
        const pid_t tid = id.load();
        return tid != 0 && IsSleeping(tid, kind);
    });
}

// Waits until one of the threads started since `before` sleeps in a call of
// that kind, for threads that the code under test starts itself.
[[nodiscard]] inline ::testing::AssertionResult WaitUntilANewThreadBlocks(const std::string& who,
                                                                          const std::set<pid_t>& before, Sleep kind,
                                                                          std::chrono::milliseconds limit)
{
    return WaitUntil(who + detail::Waiting(kind), limit, [&] {
        for (pid_t id : ThreadIds())
            if (before.count(id) == 0 && IsSleeping(id, kind))
                return true;
        return false;
    });
}

}  // namespace mxtest
