// The machine-wide instrument-search lock: a System V set of one semaphore,
// found through a key file and a project number, used as a binary semaphore
// by every process on the machine that runs the SDK. Each search makes one
// on the stack, locks it for its whole run and lets the destructor release
// it.
//
// Every change is made with SEM_UNDO, so the system gives the lock back
// when its holder dies without releasing it. The set is never removed
// (another process may be waiting on it or about to), and the key file is
// opened without following a symbolic link and never truncated or removed.
// The set is its creator's alone (mode 0600), as the per-user data folder
// is: the searches of that user's processes keep apart, and another user
// can neither hold it nor wait on it. A process that cannot open the set
// (another user's) searches without the lock at once. It keeps searches
// apart; it is no security boundary.
#ifndef MXSDK2_IPCMUTEX_H
#define MXSDK2_IPCMUTEX_H

class IPCScopedMutex {
public:
    static constexpr const char* IPCSM_DEFAULT_PATH_NAME = "/tmp/MXSDK2";
    static constexpr int IPCSM_DEFAULT_PROJECT_ID = 28209;
    // The longest lock() waits: any local user can hold the set or set it to
    // 0, and a search must still end. A search that cannot have the lock in
    // this time runs without it.
    static constexpr int IPCSM_DEFAULT_WAIT_MS = 60000;

    // initialize(IPCSM_DEFAULT_PATH_NAME, IPCSM_DEFAULT_PROJECT_ID).
    IPCScopedMutex();
    IPCScopedMutex(const char* path, int projectId);
    // Releases the lock when this object holds it.
    virtual ~IPCScopedMutex();
    IPCScopedMutex(const IPCScopedMutex&) = delete;
    IPCScopedMutex& operator=(const IPCScopedMutex&) = delete;

    // Opens the set of the key (path, projectId), creating the key file (empty)
    // and the set (free) when they do not exist. Leaves no set on any
    // failure, e.g. when path is a symbolic link.
    void initialize(const char* path, int projectId);
    // Waits until the lock is free and takes it, at most
    // IPCSM_DEFAULT_WAIT_MS. False when there is no set, the wait failed or
    // timed out; true when this object already holds it.
    bool lock();
    // The same with a wait of at most waitMs.
    bool lock(int waitMs);
    // Takes the lock when it is free; false at once otherwise.
    bool try_lock();
    // Gives back a lock this object holds; false when it holds none.
    bool unlock();
    // Releases a lock this object holds and lets go of the set (the set
    // itself stays for the other processes).
    void finalize();

private:
    // waitMs < 0: do not wait.
    bool Take(int waitMs);
    // Opens or creates the set of m_key; false when neither works.
    bool OpenSet();

    int m_semId = -1;
    bool m_held = false;
    int m_key = -1;
};

#endif
