#include "IPCMutex.h"

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace {

// A set whose id went stale (removed by another process) is opened again at
// most this often for one operation.
constexpr int kReopenAttempts = 3;

// semctl's fourth argument.
union SemArg {
    int val;
    semid_ds* buf;
    unsigned short* array;
};

bool SetGone(int error) { return error == EIDRM || error == EINVAL; }

}  // namespace

IPCScopedMutex::IPCScopedMutex() { initialize(IPCSM_DEFAULT_PATH_NAME, IPCSM_DEFAULT_PROJECT_ID); }

IPCScopedMutex::IPCScopedMutex(const char* path, int projectId) { initialize(path, projectId); }

IPCScopedMutex::~IPCScopedMutex()
{
    if (m_held)
        unlock();
    m_semId = -1;
}

void IPCScopedMutex::initialize(const char* path, int projectId)
{
    if (m_held)
        unlock();
    m_semId = -1;
    m_key = -1;
    if (path == nullptr)
        return;
    // The key file only has to exist: created empty when missing, never
    // truncated, never written; a symbolic link (or anything that would block
    // an open) is refused.
    const int fd = open(path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    close(fd);
    const key_t key = ftok(path, projectId);
    if (key == static_cast<key_t>(-1))
        return;
    m_key = key;
    OpenSet();
}

bool IPCScopedMutex::OpenSet()
{
    m_semId = -1;
    if (m_key == -1)
        return false;
    const key_t key = static_cast<key_t>(m_key);
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
        // Only the user who made it can wait on it or hold it: another user
        // cannot make this user's searches wait.
        int id = semget(key, 1, IPC_CREAT | IPC_EXCL | 0600);
        if (id >= 0) {
            SemArg free;
            free.val = 1;
            if (semctl(id, 0, SETVAL, free) == 0) {
                m_semId = id;
                return true;
            }
            // A new set that cannot be made free would block every search.
            semctl(id, 0, IPC_RMID);
            return false;
        }
        if (errno != EEXIST)
            return false;
        id = semget(key, 1, 0600);
        if (id >= 0) {
            m_semId = id;
            return true;
        }
        if (errno != ENOENT)
            return false;  // removed in between: create it again
    }
    return false;
}

bool IPCScopedMutex::Take(int waitMs)
{
    if (m_semId < 0)
        return false;
    if (m_held)
        return true;
    const bool wait = waitMs >= 0;
    sembuf op{};
    op.sem_num = 0;
    op.sem_op = -1;
    op.sem_flg = static_cast<short>(SEM_UNDO | (wait ? 0 : IPC_NOWAIT));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait ? waitMs : 0);
    int reopened = 0;
    for (;;) {
        // The time left, again after an interruption.
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - std::chrono::steady_clock::now());
        timespec limit{};
        if (left.count() > 0) {
            limit.tv_sec = static_cast<time_t>(left.count() / 1000000000);
            limit.tv_nsec = static_cast<long>(left.count() % 1000000000);
        }
        const int rc = wait ? semtimedop(m_semId, &op, 1, &limit) : semop(m_semId, &op, 1);
        if (rc == 0) {
            m_held = true;
            return true;
        }
        if (errno == EINTR && wait && left.count() > 0)
            continue;
        if (SetGone(errno) && reopened++ < kReopenAttempts && OpenSet())
            continue;
        return false;  // EAGAIN: not free in time
    }
}

bool IPCScopedMutex::lock() { return Take(IPCSM_DEFAULT_WAIT_MS); }

bool IPCScopedMutex::lock(int waitMs) { return Take(waitMs < 0 ? 0 : waitMs); }

bool IPCScopedMutex::try_lock() { return Take(-1); }

bool IPCScopedMutex::unlock()
{
    if (m_semId < 0 || !m_held)
        return false;
    sembuf op{};
    op.sem_num = 0;
    op.sem_op = 1;
    op.sem_flg = SEM_UNDO;
    while (semop(m_semId, &op, 1) != 0) {
        if (errno == EINTR)
            continue;
        // Removed meanwhile: nothing is held any more.
        if (SetGone(errno))
            m_held = false;
        return false;
    }
    m_held = false;
    return true;
}

void IPCScopedMutex::finalize()
{
    if (m_held)
        unlock();
    m_semId = -1;
}
