// The order of one list save without windows: lock, target test, writer on
// a thread of its own into a new file, rename over the target, unlock; each
// way it can fail, every kind of target, and a cancelled writer.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
#include "mxtest/SaveTargets.h"
#include "tabs/ListCommands.h"

namespace {

using Chroma::ListSaveOutcome;

// Each test works in a temporary folder of its own, with m_path naming a list that does not exist
// at first. The tests hand SaveListFile a writer and a set of steps, then judge the save by its
// outcome, by the file's bytes and by whether the lock file is still there.
class ListSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp puts the folder's real name over the six X characters in place, so this has to
        // be a writable array and not a pointer to a literal.
        char pattern[] = "/tmp/list_save_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // Just the name is made here. A test that finds this file afterwards knows that the save
        // created it.
        m_path = m_dir + "/data.csv";
    }
    // Recursive, because tests leave files and subfolders behind, and the refused save leaves a
    // lock file on purpose.
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    // Binary mode compares the bytes as stored. A file that cannot be opened reads as an empty
    // string, not as an error, so compare the result with text that is not empty.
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
        // The steps hold a reference to the order vector, so the caller's vector must live until
        // SaveListFile has returned.
        Chroma::ListSaveSteps steps;
        // Records the call before running the real target test. An empty order therefore means
        // that the save stopped before it looked at the target.
        steps.checkTarget = [&order](wxString& path) {
            order.push_back("check");
            return Chroma::FileUtils::CanSaveToFile(path, true);
        };
        steps.runWriter = [&order](const std::function<bool()>& writer) {
            order.push_back("run");
            // The worker sets both variables and the calling thread reads them. No mutex is needed
            // because they are read only after the join.
            bool written = false;
            std::exception_ptr failure;
            std::thread worker([&] {
                // An exception that leaves a thread's function ends the whole process through
                // std::terminate. It is caught here and thrown again on the calling thread, where
                // SaveListFile can turn it into an outcome.
                try {
                    written = writer();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            // The join must come before failure and written are read. It also makes the writer's
            // own entry in the order vector visible to the test.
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
    // Set from inside the writer, the one moment that shows the lock file exists while rows are
    // being written. After the save it must be gone again.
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
    // flock locks belong to an open file description, so this lock conflicts with the one the save
    // tries to take, although both are in the same process.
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
    // Neither the target test nor the writer ran, which shows that the lock comes before both.
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(wxFileExists(m_path));
    // The lock file belongs to the holder, so a refused save must not delete it.
    EXPECT_TRUE(wxFileExists(Lock(m_path)));
    ::close(other);
}

TEST_F(ListSave, TargetsThatCannotBeWritten)
{
    // The two rows fail at different steps. In the missing folder no lock file can be made, which
    // counts as OpenFailed and not as LockRefused. The folder named like the list gets past the
    // lock and is turned down by the target test. Neither may leave a lock file.
    struct Case {
        const char* what;
        wxString path;
        bool makeFolder;
        ListSaveOutcome outcome;
        bool lockFileLeft;
    };
    const Case cases[] = {
        // The lock file cannot be made there: no other save holds it.
        {"a missing folder", m_dir + "/missing/data.csv", false, ListSaveOutcome::OpenFailed, false},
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
    // Returning false and throwing must give the same outcome. Both cases use the same path, so a
    // lock still held after the first would show up in the second.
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
    // Throws what the std::thread constructor throws when the system has no thread to give. The
    // writer, which would return true, is never called, so the failure can come only from this
    // step.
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
    // The limit lasts as long as this object, here to the end of the test. The writer asks for
    // 4096 bytes against a limit of 1024, so its count comes up short and it returns false.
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

// Writes 4096 bytes in pieces, as a list writer does (the rest again after a
// short write).
bool WriteRows(wxFile& file)
{
    const std::string rows(4096, 'r');
    for (size_t done = 0; done < rows.size();) {
        // The 4096 bytes go out as four pieces of 1000 and a last one of 96, if no write falls
        // short. After a short write the next piece starts at the first byte not yet written.
        const size_t n = file.Write(rows.data() + done, std::min<size_t>(1000, rows.size() - done));
        // A write of nothing has to end the loop, since done would no longer grow and the loop
        // would never finish.
        if (n == 0)
            return false;
        done += n;
    }
    return true;
}

TEST_F(ListSave, EveryKindOfTargetIsReplacedWholeOrLeftAsItWas)
{
    for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
        SCOPED_TRACE(c.what);
        // Each kind gets a subfolder named by its number, so that what one case leaves behind
        // cannot touch the next.
        const std::string folder = (m_dir + "/" + std::to_string(static_cast<int>(c.kind))).utf8_string();
        ASSERT_TRUE(wxMkdir(folder));
        mxtest::SaveTarget target(folder, c.kind);
        ASSERT_TRUE(target.IsOk());
        ASSERT_TRUE(target.BeginSave());
        std::vector<std::string> order;
        Chroma::SaveFailure failure;
        const ListSaveOutcome outcome =
            Chroma::SaveListFile(wxString::FromUTF8(target.Path()), WriteRows, ThreadSteps(order), &failure);
        target.EndSave();
        // Checked before the cases part, because the lock file must be gone whether the target was
        // replaced or not.
        EXPECT_FALSE(wxFileExists(Lock(wxString::FromUTF8(target.Path()))));
        if (c.saves) {
            EXPECT_EQ(outcome, ListSaveOutcome::Saved);
            target.ExpectSaved(std::string(4096, 'r'));
            continue;
        }
        target.ExpectUntouched();
        EXPECT_NE(outcome, ListSaveOutcome::LockRefused) << "no other save holds the lock";
        EXPECT_NE(outcome, ListSaveOutcome::Saved);
        // The window's test tells a folder or a FIFO; the save itself the rest.
        if (outcome != ListSaveOutcome::TargetRefused) {
            // The failure must name the target that the caller asked for, not the new file that
            // the save writes beside it. After TargetRefused it is not compared, as the save
            // stopped at the target test.
            EXPECT_EQ(failure.path, wxString::FromUTF8(target.Path()));
            EXPECT_EQ(failure.error, target.ExpectedError()) << std::strerror(failure.error);
        }
    }
}

TEST_F(ListSave, ACancelKeepsItsRowsOnlyWhereNoFileWas)
{
    Chroma::ListSaveSteps steps = Chroma::PlainListSaveSteps();
    // Cancelled from the start, yet the writer still runs and reports success. The outcome must be
    // Cancelled all the same.
    steps.cancelled = [] { return true; };
    const struct {
        const char* what;
        bool oldFile;
    } cases[] = {{"a new file", false}, {"an existing file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = m_dir + "/" + (c.oldFile ? "old.csv" : "new.csv");
        if (c.oldFile)
            mxtest::WriteBytes(path.utf8_string(), "old rows\n");
        EXPECT_EQ(Chroma::SaveListFile(
                      path, [](wxFile& file) { return file.Write("rows so far\n", 12) == 12; }, steps),
                  ListSaveOutcome::Cancelled);
        // With no old file the partial rows are kept under the target's name. An existing list
        // keeps its old content, and the partial rows are dropped.
        EXPECT_EQ(Read(path), c.oldFile ? "old rows\n" : "rows so far\n");
        EXPECT_FALSE(wxFileExists(Lock(path)));
    }
    // The folder may hold new.csv and old.csv and nothing else. A leftover new file or lock file
    // would make the count three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.utf8_string()), {}), 2) << "a new file left";
}

}  // namespace
