// The order of one list save without windows: lock, target test, writer on
// a thread of its own, close, unlock; and each way it can fail.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "../../export/support/ExportTestSupport.h"
#include "core/FileUtils.h"
#include "tabs/ListCommands.h"

namespace {

using Chroma::ListSaveOutcome;

class ListSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/list_save_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/data.csv";
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    static std::string Read(const wxString& path)
    {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static wxString Lock(const wxString& path) { return Chroma::ExportLock::LockFilePath(path); }
    // The writer on a thread of its own, as the window runs it.
    static Chroma::ListSaveSteps ThreadSteps(std::vector<std::string>& order)
    {
        Chroma::ListSaveSteps steps;
        steps.checkTarget = [&order](wxString& path) {
            order.push_back("check");
            return Chroma::FileUtils::CanSaveToFile(path, true);
        };
        steps.runWriter = [&order](const std::function<bool()>& writer) {
            order.push_back("run");
            bool written = false;
            std::exception_ptr failure;
            std::thread worker([&] {
                try {
                    written = writer();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            worker.join();
            if (failure)
                std::rethrow_exception(failure);
            return written;
        };
        return steps;
    }

    wxString m_dir, m_path;
};

TEST_F(ListSave, LocksTestsWritesOnItsThreadClosesAndUnlocks)
{
    std::vector<std::string> order;
    bool lockSeen = false;
    const ListSaveOutcome outcome = Chroma::SaveListFile(
        m_path,
        [&](wxFile& file) {
            order.push_back("write");
            lockSeen = wxFileExists(Lock(m_path));
            return file.Write("a,b\n1,2\n") && file.Flush();
        },
        ThreadSteps(order));
    EXPECT_EQ(outcome, ListSaveOutcome::Saved);
    EXPECT_EQ(order, (std::vector<std::string>{"check", "run", "write"}));
    EXPECT_TRUE(lockSeen);
    EXPECT_EQ(Read(m_path), "a,b\n1,2\n");
    EXPECT_FALSE(wxFileExists(Lock(m_path)));
}

TEST_F(ListSave, ALockHeldElsewhereRefusesAndLeavesItsLockFile)
{
    // A lock of another open file description, as another process holds it.
    const int other = ::open(Lock(m_path).utf8_string().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::vector<std::string> order;
    bool wrote = false;
    const ListSaveOutcome outcome = Chroma::SaveListFile(
        m_path,
        [&](wxFile&) {
            wrote = true;
            return true;
        },
        ThreadSteps(order));
    EXPECT_EQ(outcome, ListSaveOutcome::LockRefused);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(wxFileExists(m_path));
    EXPECT_TRUE(wxFileExists(Lock(m_path)));
    ::close(other);
}

TEST_F(ListSave, TargetsThatCannotBeWritten)
{
    struct Case {
        const char* what;
        wxString path;
        bool makeFolder;
        ListSaveOutcome outcome;
        bool lockFileLeft;
    };
    const Case cases[] = {
        // The lock file cannot be made there: counted as a lock held.
        {"a missing folder", m_dir + "/missing/data.csv", false, ListSaveOutcome::LockRefused, false},
        {"a folder of that name", m_dir + "/folder.csv", true, ListSaveOutcome::TargetRefused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.makeFolder)
            ASSERT_TRUE(wxMkdir(c.path));
        std::vector<std::string> order;
        bool wrote = false;
        const ListSaveOutcome outcome = Chroma::SaveListFile(
            c.path,
            [&](wxFile&) {
                wrote = true;
                return true;
            },
            ThreadSteps(order));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(wrote);
        EXPECT_EQ(wxFileExists(Lock(c.path)), c.lockFileLeft);
    }
}

TEST_F(ListSave, AFailingOrThrowingWriterLeavesNoLockFile)
{
    struct Case {
        const char* what;
        std::function<bool(wxFile&)> writer;
    };
    const Case cases[] = {
        {"a writer that reports a failure", [](wxFile&) { return false; }},
        {"a writer that throws", [](wxFile&) -> bool { throw std::runtime_error("disk gone"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> order;
        EXPECT_EQ(Chroma::SaveListFile(m_path, c.writer, ThreadSteps(order)), ListSaveOutcome::WriteFailed);
        EXPECT_FALSE(wxFileExists(Lock(m_path)));
    }
}

TEST_F(ListSave, AThreadThatCannotStartIsAFailedWrite)
{
    Chroma::ListSaveSteps steps = Chroma::PlainListSaveSteps();
    steps.runWriter = [](const std::function<bool()>&) -> bool {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    EXPECT_EQ(Chroma::SaveListFile(
                  m_path, [](wxFile&) { return true; }, steps),
              ListSaveOutcome::WriteFailed);
    EXPECT_FALSE(wxFileExists(Lock(m_path)));
}

TEST_F(ListSave, AFileSizeLimitMakesTheWriteFail)
{
    const exporttest::FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.IsOk());
    const std::string block(4096, 'x');
    std::vector<std::string> order;
    const ListSaveOutcome outcome = Chroma::SaveListFile(
        m_path, [&](wxFile& file) { return file.Write(block.data(), block.size()) == block.size(); },
        ThreadSteps(order));
    EXPECT_EQ(outcome, ListSaveOutcome::WriteFailed);
    EXPECT_FALSE(wxFileExists(Lock(m_path)));
}

}  // namespace
