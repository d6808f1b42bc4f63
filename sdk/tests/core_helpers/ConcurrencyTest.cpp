// Helpers that several threads reach at once: the first locale query and the
// instrument alias table, which the USB-unplug listener changes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "MXSDK2Other.h"
#include "MxAliasID.h"

namespace {

TEST(Concurrency, FirstLocaleQueryFromManyThreads)
{
    // The child changes its environment and makes its first query there, so the parent's locale
    // settings stay as they were.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("LOCPATH", MX_TEST_LOCALE_DIR, 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        std::atomic<bool> go{false};
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&] {
                // The threads wait until all eight exist, so that their first calls overlap
                // instead of the first thread finishing alone.
                while (!go)
                    std::this_thread::yield();
                if (Formatter::getLocalizedString("1.5") != "1,5")
                    ++wrong;
                if (Formatter::getLocalizedString(std::wstring(L"2.5")) != L"2,5")
                    ++wrong;
                if (Formatter::getLocalizedCsvSeparator() != ';')
                    ++wrong;
            });
        go = true;
        for (auto& t : threads)
            t.join();
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // test program.
        _exit(wrong == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child killed by a signal fails WIFEXITED, so a crash fails the test as a wrong text does.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(Concurrency, AliasTableChangedWhileRead)
{
    CMxAliasID table;
    for (int n = 1; n <= 8; ++n)
        table.SetAliasID(n, "MX" + std::to_string(n));
    std::atomic<bool> stop{false};
    // The unplug listener clears and restores aliases while clients look them up.
    std::thread listener([&] {
        for (int round = 0; round < 2000; ++round) {
            // n runs through 1 to 8 again and again, so each alias is cleared and restored 250
            // times.
            const int n = 1 + round % 8;
            table.SetAliasID(n, "");
            table.SetAliasID(n, "MX" + std::to_string(n));
        }
        stop = true;
    });
    std::vector<std::thread> clients;
    std::atomic<int> wrong{0};
    for (int c = 0; c < 3; ++c)
        clients.emplace_back([&] {
            while (!stop) {
                // The lookup may fall between the clearing and the restoring, so -1 is as valid as
                // 5; another number would be a mixed-up entry.
                const int found = table.GetIDFromAlias("MX5");
                if (found != 5 && found != -1)
                    ++wrong;
                std::string alias;
                table.GetAliasFromID(3, &alias);
                if (alias != "MX3" && !alias.empty())
                    ++wrong;
            }
        });
    // The listener ends by setting stop, which lets the clients leave their loops, so it is joined
    // first.
    listener.join();
    for (auto& t : clients)
        t.join();
    EXPECT_EQ(wrong, 0);
    // Each round restores what it cleared, so the table is complete again at the end.
    EXPECT_EQ(table.GetIDFromAlias("MX8"), 8);
}

}  // namespace
