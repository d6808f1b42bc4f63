// The machine-wide search lock between processes (fork), on private key
// files and on the real one.
#include "IPCMutex.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Another project number than the real one (low byte 0x31), so that no key
// of these tests can equal the real lock's.
constexpr int kTestProject = 0x50;

long NowMs()
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// A key file of its own in a fresh folder; its semaphore set is removed at
// the end of the test.
class PrivateKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/ports_lock_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        path_ = dir_ + "/key";
    }
    void TearDown() override
    {
        const key_t key = ftok(path_.c_str(), kTestProject);
        if (key != static_cast<key_t>(-1)) {
            const int id = semget(key, 1, 0);
            if (id >= 0)
                semctl(id, 0, IPC_RMID);
        }
        unlink(path_.c_str());
        unlink((dir_ + "/link").c_str());
        unlink((dir_ + "/target").c_str());
        rmdir(dir_.c_str());
    }
    int SemValue() const
    {
        const int id = semget(ftok(path_.c_str(), kTestProject), 1, 0);
        return id < 0 ? -100 : semctl(id, 0, GETVAL);
    }

    std::string dir_, path_;
};

// A child process that takes the lock and reports on a pipe: 'L' when it
// has it. It keeps it until `holdMs` have passed, or forever when negative.
struct Child {
    pid_t pid = -1;
    int fd = -1;

    static Child Lock(const std::string& path, int project, int holdMs)
    {
        int p[2];
        if (pipe(p) != 0)
            return Child{};
        const pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            {
                IPCScopedMutex lock(path.c_str(), project);
                const char mark = lock.lock() ? 'L' : 'F';
                if (write(p[1], &mark, 1) != 1)
                    _exit(3);
                if (holdMs < 0)
                    for (;;)
                        pause();
                usleep(static_cast<useconds_t>(holdMs) * 1000);
            }
            _exit(0);
        }
        close(p[1]);
        return Child{pid, p[0]};
    }

    // The child's report, or 0 when none came within timeoutMs.
    char Report(int timeoutMs) const
    {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, timeoutMs) != 1)
            return 0;
        char mark = 0;
        return read(fd, &mark, 1) == 1 ? mark : 0;
    }
    int Wait()
    {
        int status = 0;
        waitpid(pid, &status, 0);
        close(fd);
        return status;
    }
};

TEST_F(PrivateKey, MissingKeyFileIsCreatedEmptyAndTheFirstLockIsImmediate)
{
    IPCScopedMutex lock(path_.c_str(), kTestProject);
    struct stat st {};
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 0);
    const long start = NowMs();
    EXPECT_TRUE(lock.lock());
    EXPECT_LT(NowMs() - start, 100);
    EXPECT_EQ(SemValue(), 0);
}

TEST_F(PrivateKey, PresentKeyFileIsLeftUnchanged)
{
    {
        FILE* f = std::fopen(path_.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("kept", f);
        std::fclose(f);
    }
    IPCScopedMutex lock(path_.c_str(), kTestProject);
    EXPECT_TRUE(lock.lock());
    char text[16] = {};
    FILE* f = std::fopen(path_.c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 4u);
    std::fclose(f);
    EXPECT_STREQ(text, "kept");
}

// A key file that is a symbolic link is not followed, not even to create
// its target: no lock then, and the search runs unlocked.
TEST_F(PrivateKey, SymbolicLinkAsKeyFileIsRefused)
{
    const std::string link = dir_ + "/link", target = dir_ + "/target";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    IPCScopedMutex lock(link.c_str(), kTestProject);
    EXPECT_FALSE(lock.lock());
    EXPECT_FALSE(lock.try_lock());
    EXPECT_FALSE(lock.unlock());
    struct stat st {};
    EXPECT_NE(lstat(target.c_str(), &st), 0) << "the link's target was created";
}

TEST_F(PrivateKey, NoSetMeansEveryOperationFails)
{
    IPCScopedMutex lock((dir_ + "/missing/key").c_str(), kTestProject);
    EXPECT_FALSE(lock.lock());
    EXPECT_FALSE(lock.try_lock());
    EXPECT_FALSE(lock.unlock());
    lock.finalize();
}

TEST_F(PrivateKey, TryLockOnATakenLockFailsAtOnce)
{
    IPCScopedMutex first(path_.c_str(), kTestProject);
    IPCScopedMutex second(path_.c_str(), kTestProject);
    ASSERT_TRUE(first.lock());
    const long start = NowMs();
    EXPECT_FALSE(second.try_lock());
    EXPECT_LT(NowMs() - start, 100);
    EXPECT_TRUE(first.unlock());
    EXPECT_TRUE(second.try_lock());
}

// The semaphore stays binary: releasing what one does not hold, or
// destroying an object that never locked, frees nothing.
TEST_F(PrivateKey, OnlyTheHolderReleases)
{
    IPCScopedMutex holder(path_.c_str(), kTestProject);
    ASSERT_TRUE(holder.lock());
    {
        IPCScopedMutex bystander(path_.c_str(), kTestProject);
        EXPECT_FALSE(bystander.unlock());
    }
    EXPECT_EQ(SemValue(), 0);
    IPCScopedMutex third(path_.c_str(), kTestProject);
    EXPECT_FALSE(third.try_lock());
    EXPECT_TRUE(holder.unlock());
    EXPECT_FALSE(holder.unlock());
    EXPECT_EQ(SemValue(), 1);
}

TEST_F(PrivateKey, SecondProcessWaitsUntilTheFirstReleases)
{
    IPCScopedMutex mine(path_.c_str(), kTestProject);
    ASSERT_TRUE(mine.lock());
    Child child = Child::Lock(path_, kTestProject, 0);
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(child.Report(400), 0) << "the child got a lock that is held";
    const long released = NowMs();
    ASSERT_TRUE(mine.unlock());
    EXPECT_EQ(child.Report(3000), 'L');
    EXPECT_LT(NowMs() - released, 1000);
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The child's destructor released it again, and the set is still there.
    EXPECT_EQ(SemValue(), 1);
    EXPECT_TRUE(mine.try_lock());
}

// The set is never removed while in use: a process waiting while the holder
// destroys its lock object gets the lock (it is not thrown out), and a third
// process that comes after it waits for it.
TEST_F(PrivateKey, DestroyingTheHoldersObjectHandsTheLockOn)
{
    Child waiter;
    {
        IPCScopedMutex mine(path_.c_str(), kTestProject);
        ASSERT_TRUE(mine.lock());
        waiter = Child::Lock(path_, kTestProject, 600);
        ASSERT_GT(waiter.pid, 0);
        EXPECT_EQ(waiter.Report(300), 0);
    }
    EXPECT_EQ(waiter.Report(3000), 'L');
    IPCScopedMutex third(path_.c_str(), kTestProject);
    EXPECT_FALSE(third.try_lock()) << "two holders at once";
    const long start = NowMs();
    EXPECT_TRUE(third.lock());
    EXPECT_GT(NowMs() - start, 200);
    const int status = waiter.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PrivateKey, KilledHolderReleases)
{
    Child holder = Child::Lock(path_, kTestProject, -1);
    ASSERT_GT(holder.pid, 0);
    ASSERT_EQ(holder.Report(3000), 'L');
    IPCScopedMutex mine(path_.c_str(), kTestProject);
    EXPECT_FALSE(mine.try_lock());
    ASSERT_EQ(kill(holder.pid, SIGKILL), 0);
    const int status = holder.Wait();
    EXPECT_TRUE(WIFSIGNALED(status));
    const long start = NowMs();
    EXPECT_TRUE(mine.lock());
    EXPECT_LT(NowMs() - start, 1000);
}

// A holder that never lets go does not block the others for good: their
// wait ends after its limit (a search then runs without the lock).
TEST_F(PrivateKey, HungHolderIsWaitedForOnlyUpToTheLimit)
{
    Child holder = Child::Lock(path_, kTestProject, -1);
    ASSERT_GT(holder.pid, 0);
    ASSERT_EQ(holder.Report(3000), 'L');
    IPCScopedMutex mine(path_.c_str(), kTestProject);
    const long start = NowMs();
    EXPECT_FALSE(mine.lock(400));
    const long waited = NowMs() - start;
    EXPECT_GE(waited, 390);
    EXPECT_LT(waited, 2000);
    ASSERT_EQ(kill(holder.pid, SIGKILL), 0);
    holder.Wait();
    EXPECT_TRUE(mine.lock(2000));
}

// The set is its creator's alone: another user can neither hold it nor
// make a search wait on it; a search of that user runs without the lock at
// once.
TEST_F(PrivateKey, SetBelongsToTheUserWhoMadeIt)
{
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    IPCScopedMutex mine(path_.c_str(), kTestProject);
    ASSERT_TRUE(mine.lock());
    semid_ds info{};
    union {
        int val;
        semid_ds* buf;
    } arg{};
    arg.buf = &info;
    ASSERT_EQ(semctl(semget(ftok(path_.c_str(), kTestProject), 1, 0), 0, IPC_STAT, arg), 0);
    EXPECT_EQ(info.sem_perm.mode & 0777, 0600u);
    EXPECT_EQ(info.sem_perm.uid, geteuid());

    int p[2];
    ASSERT_EQ(pipe(p), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        char mark = 'U';  // could not become another user
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            IPCScopedMutex other(path_.c_str(), kTestProject);
            mark = other.lock() ? 'L' : 'F';
        }
        if (write(p[1], &mark, 1) != 1)
            _exit(3);
        _exit(0);
    }
    close(p[1]);
    Child other{pid, p[0]};
    const long start = NowMs();
    const char mark = other.Report(5000);
    if (mark == 0)
        kill(pid, SIGKILL);
    other.Wait();
    if (mark == 'U')
        GTEST_SKIP() << "cannot switch to another user here";
    EXPECT_EQ(mark, 'F') << "another user's search waited on the lock or took it";
    EXPECT_LT(NowMs() - start, 2000);
}

// A process that may write the set and sets it to 0 (no holder at all)
// makes every wait end at its limit, never hang.
TEST_F(PrivateKey, SetWrittenToZeroByAnotherProcessEndsEachWaitAtItsLimit)
{
    IPCScopedMutex mine(path_.c_str(), kTestProject);
    ASSERT_EQ(SemValue(), 1);
    const pid_t pid = fork();
    if (pid == 0) {
        const int id = semget(ftok(path_.c_str(), kTestProject), 1, 0);
        union {
            int val;
        } zero{0};
        _exit(id >= 0 && semctl(id, 0, SETVAL, zero) == 0 ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(SemValue(), 0);
    for (int round = 0; round < 2; ++round) {
        const long start = NowMs();
        EXPECT_FALSE(mine.lock(300));
        EXPECT_GE(NowMs() - start, 290);
        EXPECT_LT(NowMs() - start, 2000);
    }
}

TEST_F(PrivateKey, FinalizeReleasesAndKeepsTheSet)
{
    IPCScopedMutex mine(path_.c_str(), kTestProject);
    ASSERT_TRUE(mine.lock());
    mine.finalize();
    EXPECT_FALSE(mine.lock());
    EXPECT_EQ(SemValue(), 1);
}

// The real lock of every SDK on this machine. Other programs on the machine
// may take it too; nothing here assumes they do not.
TEST(DefaultSearchLock, SharedKeyFileAndExclusiveBetweenProcesses)
{
    IPCScopedMutex mine;
    struct stat st {};
    ASSERT_EQ(lstat(IPCScopedMutex::IPCSM_DEFAULT_PATH_NAME, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    ASSERT_TRUE(mine.lock());
    const key_t key = ftok("/tmp/MXSDK2", 28209);
    ASSERT_NE(key, static_cast<key_t>(-1));
    EXPECT_GE(semget(key, 1, 0), 0);

    Child child = Child::Lock("/tmp/MXSDK2", 28209, 0);
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(child.Report(300), 0);
    ASSERT_TRUE(mine.unlock());
    EXPECT_EQ(child.Report(10000), 'L');
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
