// The per-user data folder, its deletion ("/d"), the export lock, the
// file-name helpers and the replacing writer on every kind of target.
#include "../../support/TestCatalog.h"
#include "UserDataFolder.h"
#include "core/FileUtils.h"
#include "mxtest/SaveTargets.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <wx/log.h>

namespace fs = std::filesystem;
using core1::ReadFile;
using core1::ScopedEnv;
using core1::TempDir;
using core1::WriteFile;

namespace {

// --- The data folder ---

TEST(UserDataFolderTest, XdgDataHomeWhenAbsolute)
{
    // The trailing slash is removed before the folder names are appended, so no double slash
    // appears. HOME points elsewhere to show that it is not used.
    ScopedEnv env{{"XDG_DATA_HOME", "/srv/data/"}, {"HOME", "/home/someone"}};
    EXPECT_EQ(mxplatform::UserDataHome(), "/srv/data");
    EXPECT_EQ(mxplatform::UserDataFolder(), "/srv/data/ZAVRIK/Vistrel");
    EXPECT_EQ(mxplatform::PidFilePath(4711), "/srv/data/ZAVRIK/Vistrel/pc_app_pid_4711.txt");
}

TEST(UserDataFolderTest, LocalShareWhenXdgDataHomeUnsetEmptyOrRelative)
{
    // Base directories must be absolute, so a relative value counts as unset. The cast gives the
    // list one element type; a bare nullptr beside string literals would not deduce.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv env{{"XDG_DATA_HOME", xdg}, {"HOME", "/home/someone"}};
        EXPECT_EQ(mxplatform::UserDataFolder(), "/home/someone/.local/share/ZAVRIK/Vistrel") << (xdg ? xdg : "(unset)");
    }
}

TEST(UserDataFolderTest, HomeFromUserDatabaseWithoutHomeVariable)
{
    // With both variables gone the home comes from the account running the test, so only the form
    // of the path can be checked.
    ScopedEnv env{{"XDG_DATA_HOME", nullptr}, {"HOME", nullptr}};
    const std::string folder = mxplatform::UserDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.find("/.local/share/ZAVRIK/Vistrel"), std::string::npos) << folder;
}

TEST(UserDataFolderTest, PidFileNameIsDecimalProcessId)
{
    EXPECT_EQ(mxplatform::PidFileName(4711), "pc_app_pid_4711.txt");
    EXPECT_EQ(mxplatform::PidFileName(1), "pc_app_pid_1.txt");
}

// Gives each test a home of its own. home_ must stay declared before env_: members are built in
// declaration order, and env_ takes its value from the path of home_. The expected folders are put
// together here and not asked from the code under test.
class DataFolderTest : public ::testing::Test {
protected:
    // appDataDirectory is shared by the whole process. Left filled, it would carry the folder of
    // one test's home into the next.
    void SetUp() override { Chroma::FileUtils::appDataDirectory.clear(); }
    void TearDown() override { Chroma::FileUtils::appDataDirectory.clear(); }
    TempDir home_;
    ScopedEnv env_{{"HOME", home_.str().c_str()}, {"XDG_DATA_HOME", nullptr}};
    fs::path Maker() const { return home_.path() / ".local/share/ZAVRIK"; }
    fs::path Program() const { return Maker() / "Vistrel"; }
};

TEST_F(DataFolderTest, CreatesTheFolderInAFreshHome)
{
    const wxString folder = Chroma::FileUtils::GetAppDataDirectory();
    EXPECT_EQ(std::string(folder.utf8_str().data()), Program().string());
    EXPECT_TRUE(fs::is_directory(Program()));
    // The result is also kept in the shared variable, which is why the fixture clears it.
    EXPECT_EQ(Chroma::FileUtils::appDataDirectory, folder);
}

TEST_F(DataFolderTest, EmptyWhenTheFolderCannotBeMade)
{
    // A regular file in the place of a parent folder makes the creation fail, even for root. The
    // failed path must not be remembered either.
    WriteFile(Maker(), "a file where the maker folder belongs");
    EXPECT_TRUE(Chroma::FileUtils::GetAppDataDirectory().empty());
    EXPECT_TRUE(Chroma::FileUtils::appDataDirectory.empty());
}

// --- "/d" ---

TEST_F(DataFolderTest, DeleteRemovesOnlyTheProgramsFolder)
{
    TempDir outside;
    WriteFile(outside.path() / "keep.txt", "outside");
    WriteFile(Program() / "vistrel.xml", "<settings/>");
    WriteFile(Program() / "pc_app_pid_12.txt", "REMOTE_MODE_ON");
    WriteFile(Program() / "deep/er/file.bin", "x");
    // Both links lead out of the folder. A deletion that followed them would remove keep.txt, so
    // they must go as links only.
    fs::create_symlink(outside.path(), Program() / "link-to-folder");
    fs::create_symlink(outside.path() / "keep.txt", Program() / "link-to-file");
    // A second program's data keeps the maker folder from being empty, so that folder has to stay.
    WriteFile(Maker() / "OtherProgram/data.txt", "sibling");

    Chroma::FileUtils::DeleteDataDirectory();

    // symlink_status looks at the entry itself, so even a dangling link left behind would count as
    // existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Program())));
    EXPECT_EQ(ReadFile(Maker() / "OtherProgram/data.txt"), "sibling");
    EXPECT_EQ(ReadFile(outside.path() / "keep.txt"), "outside");
}

// The clean-up climbs exactly one level: the emptied maker folder goes, but the shared folder
// above it stays although it is now empty too.
TEST_F(DataFolderTest, DeleteRemovesTheMakerFolderWhenLeftEmpty)
{
    WriteFile(Program() / "vistrel.xml", "<settings/>");
    Chroma::FileUtils::DeleteDataDirectory();
    EXPECT_FALSE(fs::exists(Maker()));
    EXPECT_TRUE(fs::is_directory(home_.path() / ".local/share"));
}

// Here the link is one level above the program's folder, so the full path leads into somebody
// else's folder. Nothing may be deleted through it, and the link itself stays.
TEST_F(DataFolderTest, DeleteDoesNotFollowAMakerFolderLink)
{
    TempDir elsewhere;
    WriteFile(elsewhere.path() / "Vistrel/precious.txt", "not ours");
    // create_symlink makes no parent folders, so they have to exist first.
    fs::create_directories(Maker().parent_path());
    fs::create_symlink(elsewhere.path(), Maker());

    Chroma::FileUtils::DeleteDataDirectory();

    EXPECT_EQ(ReadFile(elsewhere.path() / "Vistrel/precious.txt"), "not ours");
    EXPECT_TRUE(fs::is_symlink(Maker()));
}

// When the program's folder itself is the link, the link is the program's own entry and is
// removed, but the deletion must not pass through it.
TEST_F(DataFolderTest, DeleteRemovesAProgramFolderLinkButNotItsTarget)
{
    TempDir elsewhere;
    WriteFile(elsewhere.path() / "precious.txt", "not ours");
    fs::create_directories(Maker());
    fs::create_symlink(elsewhere.path(), Program());

    Chroma::FileUtils::DeleteDataDirectory();

    EXPECT_FALSE(fs::exists(fs::symlink_status(Program())));
    EXPECT_EQ(ReadFile(elsewhere.path() / "precious.txt"), "not ours");
}

// --- Export lock ---

// Runs `child` in a forked process; returns its exit status.
template <class F>
int RunInChild(F child)
{
    pid_t pid = ::fork();
    // _exit skips the destructors and exit handlers the child inherited; otherwise it would clean
    // up the parent's temporary folders or run the test program's ending a second time.
    if (pid == 0)
        ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no exit status can equal, since those lie within
    // 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two pipes put the processes in step: the holder reports when it has tried the lock, then waits
// for a byte before it lets go. No sleeping is needed, and the second attempt surely falls in the
// time the lock is held.
TEST(ExportLockTest, SecondProcessIsRefusedWhileTheFirstHoldsTheLock)
{
    TempDir folder;
    const wxString target = wxString::FromUTF8((folder.path() / "data.csv").string().c_str());
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);

    pid_t holder = ::fork();
    if (holder == 0) {
        {
            // The inner block is needed: _exit runs no destructors, so the lock has to be released
            // by leaving the scope before it.
            Chroma::ExportLock lock(target);
            char byte = lock.IsHeld() ? 'L' : 'F';
            (void)!::write(toParent[1], &byte, 1);
            (void)!::read(toChild[0], &byte, 1);  // hold until told
        }
        ::_exit(0);
    }
    char state = 0;
    // Blocks until the holder has tried the lock. Going on earlier could let the second copy win.
    ASSERT_EQ(::read(toParent[0], &state, 1), 1);
    ASSERT_EQ(state, 'L');
    EXPECT_TRUE(fs::exists(folder.path() / "data.csv_LCK"));

    // A second copy of the program, another process.
    EXPECT_EQ(RunInChild([&] { return Chroma::ExportLock(target).IsHeld() ? 1 : 0; }), 0);
    // The refused copy leaves the holder's lock file alone.
    EXPECT_TRUE(fs::exists(folder.path() / "data.csv_LCK"));

    char go = 'g';
    // The value of the byte does not matter; its arrival ends the holder's wait.
    ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    int status = 0;
    ::waitpid(holder, &status, 0);

    // The holder removed its lock file; the next export gets the lock.
    EXPECT_FALSE(fs::exists(folder.path() / "data.csv_LCK"));
    // Tried after the holder has ended, so that its release is complete and cannot race with this
    // attempt.
    EXPECT_EQ(RunInChild([&] { return Chroma::ExportLock(target).IsHeld() ? 1 : 0; }), 1);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        ::close(fd);
}

TEST(ExportLockTest, ReleaseRemovesTheLockFileAndKeepsOthersContents)
{
    TempDir folder;
    const fs::path lockPath = folder.path() / "gamma.csv_LCK";
    // A leftover lock file does not block an export: what counts is the lock on the open file, and
    // that ended with the process that held it.
    WriteFile(lockPath, "left by a crashed copy");
    {
        Chroma::ExportLock lock(wxString::FromUTF8((folder.path() / "gamma.csv").string().c_str()));
        ASSERT_TRUE(lock.IsHeld());
        // Opened without truncation.
        EXPECT_EQ(ReadFile(lockPath), "left by a crashed copy");
    }
    // The file is removed on release although this process did not create it.
    EXPECT_FALSE(fs::exists(lockPath));
}

// Opening through the link would lock a foreign file. The attempt is refused instead, and the
// refused object must not delete the link when it is destroyed.
TEST(ExportLockTest, LockFileLinkIsNotFollowed)
{
    TempDir folder;
    WriteFile(folder.path() / "victim.txt", "untouched");
    fs::create_symlink(folder.path() / "victim.txt", folder.path() / "out.csv_LCK");
    {
        Chroma::ExportLock lock(wxString::FromUTF8((folder.path() / "out.csv").string().c_str()));
        EXPECT_FALSE(lock.IsHeld());
    }
    EXPECT_EQ(ReadFile(folder.path() / "victim.txt"), "untouched");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "out.csv_LCK"));
}

TEST(ExportLockTest, FifoAtTheLockPathIsRefusedWithoutWaiting)
{
    TempDir folder;
    // Opening a FIFO for writing normally waits until a reader comes. There is none here, so a
    // lock that opened it in the plain way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder.path() / "out.csv_LCK").c_str(), 0600), 0);
    Chroma::ExportLock lock(wxString::FromUTF8((folder.path() / "out.csv").string().c_str()));
    EXPECT_FALSE(lock.IsHeld());
}

TEST(ExportLockTest, LockFileRefusesNegativeDescriptorAndHeldLock)
{
    EXPECT_FALSE(Chroma::FileUtils::LockFile(-1));
    TempDir folder;
    const std::string path = (folder.path() / "x_LCK").string();
    int first = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    // A second open, not a dup: the lock belongs to the open file, so two opens compete even
    // within one process, while a duplicate descriptor would share the lock.
    int second = ::open(path.c_str(), O_WRONLY);
    EXPECT_TRUE(Chroma::FileUtils::LockFile(first));
    EXPECT_FALSE(Chroma::FileUtils::LockFile(second));  // another open file, as in another process
    ::close(first);
    // Closing the only descriptor of the first open file dropped its lock, with no explicit
    // unlock.
    EXPECT_TRUE(Chroma::FileUtils::LockFile(second));
    ::close(second);
}

// --- File-name helpers ---

TEST(FileNameTest, FormatWildcardAddsAllFilesToOnePair)
{
    // The text is changed in place. One description and pattern form a single pair, which gets the
    // second pair appended.
    wxString one = "CSV files (*.csv)|*.csv";
    Chroma::FileUtils::FormatWildcard(one);
    EXPECT_EQ(one, "CSV files (*.csv)|*.csv|All files (*.*)|*.*");

    // Two pairs already offer a choice, so nothing is added, even without an entry for all files.
    wxString two = "CSV files (*.csv)|*.csv|Text (*.txt)|*.txt";
    Chroma::FileUtils::FormatWildcard(two);
    EXPECT_EQ(two, "CSV files (*.csv)|*.csv|Text (*.txt)|*.txt");

    // A single pair that already means all files must not be doubled.
    wxString already = "All files (*.*)|*.*";
    Chroma::FileUtils::FormatWildcard(already);
    EXPECT_EQ(already, "All files (*.*)|*.*");
}

TEST(FileNameTest, FormatExtAddsButNeverReplaces)
{
    // The extension is judged on the last path component alone: the dot in dir.d does not count,
    // so result there still gets .csv. An empty path and one ending in a slash have no file name
    // and stay as they are. An empty extension adds no lone dot.
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {{"result", "csv", "result.csv"},
                 {"result.txt", "csv", "result.txt"},
                 {"/tmp/dir.d/result", "csv", "/tmp/dir.d/result.csv"},
                 {"", "csv", ""},
                 {"result", "", "result"},
                 {"/tmp/folder/", "csv", "/tmp/folder/"}};
    for (const Case& c : cases) {
        wxString path = c.path;
        Chroma::FileUtils::FormatExt(path, c.ext);
        EXPECT_EQ(path, c.expected) << c.path;
    }
}

TEST(FileNameTest, CanSaveToFileChecksFolderWritabilityAndOpen)
{
    TempDir folder;
    wxString fresh = wxString::FromUTF8((folder.path() / "new.csv").string().c_str());
    // The second argument asks for a trial open. Without it a new file in a writable folder is
    // accepted, and with it the answer is the same; in both cases nothing remains on disk.
    EXPECT_TRUE(Chroma::FileUtils::CanSaveToFile(fresh, false));
    EXPECT_FALSE(fs::exists(folder.path() / "new.csv"));
    EXPECT_TRUE(Chroma::FileUtils::CanSaveToFile(fresh, true));
    EXPECT_FALSE(fs::exists(folder.path() / "new.csv")) << "the check makes no file";

    WriteFile(folder.path() / "old.csv", "old contents");
    wxString old = wxString::FromUTF8((folder.path() / "old.csv").string().c_str());
    EXPECT_TRUE(Chroma::FileUtils::CanSaveToFile(old, true));
    EXPECT_EQ(ReadFile(folder.path() / "old.csv"), "old contents") << "the check never changes the file";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "nothing left beside it";

    // A refusal says why.
    fs::create_directories(folder.path() / "folder.csv");
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.csv").c_str(), 0600), 0);
    // Each row takes another way to fail: a missing folder is found without the trial open, the
    // folder and the FIFO are tested with it. The FIFO has a code of its own instead of an errno
    // value.
    const struct {
        const char* name;
        bool tryOpen;
        int error;
    } refused[] = {{"nowhere/x.csv", false, ENOENT},
                   {"folder.csv", true, EISDIR},
                   {"fifo.csv", true, mxplatform::kNotRegularTarget}};
    for (const auto& r : refused) {
        wxString path = wxString::FromUTF8((folder.path() / r.name).string().c_str());
        // A fresh object for each row, so that an error from the row before cannot satisfy the
        // checks.
        Chroma::SaveFailure failure;
        EXPECT_FALSE(Chroma::FileUtils::CanSaveToFile(path, r.tryOpen, &failure)) << r.name;
        EXPECT_EQ(failure.path, path) << r.name;
        EXPECT_EQ(failure.error, r.error) << r.name;
    }

    if (::geteuid() != 0) {  // root may write anything
        // Leaves only the owner's read permission, so the file exists but cannot be written.
        fs::permissions(folder.path() / "old.csv", fs::perms::owner_read);
        EXPECT_FALSE(Chroma::FileUtils::CanSaveToFile(old, false));
        // IsFileExist also answers false for this read-only file, so false does not mean that the
        // path is free.
        EXPECT_FALSE(Chroma::FileUtils::IsFileExist(old));
    }
}

TEST(FileNameTest, IsFileExistAndTryDeleteFile)
{
    TempDir folder;
    WriteFile(folder.path() / "a.csv", "a");
    wxString path = wxString::FromUTF8((folder.path() / "a.csv").string().c_str());
    EXPECT_TRUE(Chroma::FileUtils::IsFileExist(path));
    EXPECT_TRUE(Chroma::FileUtils::TryDeleteFile(path));
    EXPECT_FALSE(fs::exists(folder.path() / "a.csv"));
    EXPECT_FALSE(Chroma::FileUtils::IsFileExist(path));
}

}  // namespace

// --- Reading and replacing the program's own files ---

namespace {

// The bound is 5 bytes and inclusive: "ok" has exactly 5 and is read, "big" has 6 and is refused.
// Links are followed, but the target must be a regular file, so the link to /dev/zero cannot lead
// to an endless read and the FIFO cannot block.
TEST(OwnFilesTest, OnlyARegularFileWithinTheBoundIsRead)
{
    TempDir dir;
    WriteFile(dir.path() / "ok", "12345");
    WriteFile(dir.path() / "big", std::string(6, 'x'));
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir.path() / "zero").c_str()), 0);
    ASSERT_EQ(::symlink((dir.path() / "ok").c_str(), (dir.path() / "link").c_str()), 0);
    fs::create_directories(dir.path() / "folder");
    struct Row {
        const char* name;
        Chroma::ReadFileResult result;
        // The expected content of the output string. "before" means that a refused read left the
        // caller's string untouched.
        const char* bytes;
    };
    for (const Row& row :
         {Row{"ok", Chroma::ReadFileResult::kOk, "12345"}, Row{"link", Chroma::ReadFileResult::kOk, "12345"},
          Row{"big", Chroma::ReadFileResult::kTooLarge, "before"},
          Row{"fifo", Chroma::ReadFileResult::kNotRegular, "before"},
          Row{"zero", Chroma::ReadFileResult::kNotRegular, "before"},
          Row{"folder", Chroma::ReadFileResult::kNotRegular, "before"},
          Row{"missing", Chroma::ReadFileResult::kMissing, "before"},
          Row{"missing/below", Chroma::ReadFileResult::kMissing, "before"}}) {
        std::string bytes = "before";
        EXPECT_EQ(Chroma::ReadRegularFile((dir.path() / row.name).string(), 5, bytes), row.result) << row.name;
        EXPECT_EQ(bytes, row.bytes) << row.name;
    }
}

// New data is kept apart from the target until Commit. Leaving the scope without it is the way to
// give up: the old contents stay and the unfinished file disappears.
TEST(OwnFilesTest, AReplacingFileReachesTheTargetOnlyWhenCommitted)
{
    TempDir dir;
    const fs::path target = dir.path() / "list.csv";
    WriteFile(target, "old");
    {
        Chroma::ReplacingFile file(wxString(target.string()));
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.File()->Write("half", 4));
        // Read while the replacement is half written: a reader of the target still sees the old
        // contents.
        EXPECT_EQ(ReadFile(target), "old");
    }
    EXPECT_EQ(ReadFile(target), "old") << "not committed";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << "the new file is removed";
    {
        Chroma::ReplacingFile file(wxString(target.string()));
        ASSERT_TRUE(file.File()->Write("new", 3));
        EXPECT_TRUE(file.Commit());
        EXPECT_FALSE(file.Commit()) << "once only";
    }
    EXPECT_EQ(ReadFile(target), "new");

    for (const char* refused : {"fifo", "folder"}) {
        const fs::path path = dir.path() / refused;
        if (std::string(refused) == "fifo")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        if (std::string(refused) == "folder")
            fs::create_directories(path);
        // For a refused target the object is built but not open, so File must not be used; Commit
        // may still be called and returns false.
        Chroma::ReplacingFile file(wxString(path.string()));
        EXPECT_FALSE(file.IsOpened()) << refused;
        EXPECT_FALSE(file.Commit()) << refused;
        EXPECT_FALSE(Chroma::ReplaceFile(path.string(), "x", 1)) << refused;
    }
}

}  // namespace

// --- The replacing writer on every kind of target ---

namespace {

using mxtest::SaveTarget;
using mxtest::TargetKind;

// What the new file holds: more than the full file system takes.
std::string NewBytes() { return std::string(4096, 'n'); }

// The two forms of the writer: the whole bytes at once, and the stream that
// a writer fills and the save commits.
struct WriterForm {
    const char* name;
    // Both forms share this signature, so one test body can run them over the same targets and
    // expect the same outcome.
    bool (*save)(const std::string& path, const std::string& bytes, Chroma::SaveFailure& failure);
};

bool SaveWhole(const std::string& path, const std::string& bytes, Chroma::SaveFailure& failure)
{
    return Chroma::ReplaceFile(path, bytes.data(), bytes.size(), &failure);
}

bool SaveStreamed(const std::string& path, const std::string& bytes, Chroma::SaveFailure& failure)
{
    // Silences the toolkit's own log messages about failing writes, which are expected here.
    wxLogNull quiet;
    Chroma::ReplacingFile file(wxString::FromUTF8(path));
    bool ok = file.IsOpened();
    // Piece by piece, as a list writer writes, the rest again after a short
    // write, so that the limit's error is seen.
    for (size_t done = 0; ok && done < bytes.size();) {
        // Writes at most 1000 bytes at a time: 4096 bytes go out as four full pieces and one of
        // 96. After a short write done moves by what was written, and the next round tries the
        // rest; only a write of 0 bytes ends the loop as failed.
        const size_t n = file.File()->Write(bytes.data() + done, std::min<size_t>(1000, bytes.size() - done));
        ok = n > 0;
        done += n;
    }
    // Only a file that did open can have failed in writing; one that did not open already has its
    // own reason, which must not be replaced.
    if (file.IsOpened() && !ok)
        file.NoteWriteFailure();
    // The short circuit matters: after a failed write Commit is not called, so a partial file
    // never replaces the target.
    ok = ok && file.Commit();
    // Copied out before file goes out of scope, for success and failure alike.
    failure = file.Failure();
    return ok;
}

// The two texts of a failed save, as the English catalog has them.
class SaveMessages {
public:
    // Installs the texts for the whole process. wxWidgets takes ownership of both objects made
    // with new, so nothing is deleted here. The member m_mo is already built when this body runs.
    SaveMessages()
    {
        auto* translations = new wxTranslations;
        translations->SetLoader(new testcatalog::MemoryLoader(m_mo));
        translations->SetLanguage("ja");
        translations->AddCatalog("Vistrel");
        wxTranslations::Set(translations);
    }
    // Removes the translations while m_mo still exists: the destructor's body runs before the
    // members are destroyed.
    ~SaveMessages() { wxTranslations::Set(nullptr); }
    // No copies: the destructor of a copy would remove the translations that the first object
    // still relies on.
    SaveMessages(const SaveMessages&) = delete;
    SaveMessages& operator=(const SaveMessages&) = delete;

private:
    const std::string m_mo = testcatalog::BuildMo({{"MSG_ERR_SAVE_FILE_FAILED", "The file %s could not be saved: %s."},
                                                   {"SAVE_REASON_NOT_A_FILE", "Not a regular file"}});
};

// Runs both writer forms over each kind of target. A case either saves, and then the new bytes
// must be there, or fails, and then the target must be untouched and the failure must give the
// path, the error and a readable message.
TEST(ReplacingWriterTest, EveryKindOfTargetIsReplacedWholeOrLeftByteForByte)
{
    // Must live through both loops, since the failure messages are looked up in its catalog.
    const SaveMessages messages;
    for (const WriterForm& form : {WriterForm{"whole", SaveWhole}, WriterForm{"streamed", SaveStreamed}}) {
        for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
            SCOPED_TRACE(std::string(form.name) + ", " + c.what);
            // A new folder for each case, so no leftovers of one target reach the next.
            TempDir dir;
            SaveTarget target(dir.str(), c.kind);
            ASSERT_TRUE(target.IsOk());
            ASSERT_TRUE(target.BeginSave()) << "this process cannot make the case";
            Chroma::SaveFailure failure;
            const bool saved = form.save(target.Path(), NewBytes(), failure);
            // Ends the special conditions of the case before anything is checked, so that they
            // cover the save alone.
            target.EndSave();
            EXPECT_EQ(saved, c.saves);
            if (c.saves) {
                target.ExpectSaved(NewBytes());
                continue;
            }
            target.ExpectUntouched();
            // The message names the file and the reason.
            EXPECT_EQ(failure.path, wxString::FromUTF8(target.Path()));
            const wxString message = failure.Message();
            EXPECT_NE(message.Find(wxString::FromUTF8(target.Path())), wxNOT_FOUND) << message;
            // The FIFO is refused by the program's own rule, so its text comes from the catalog.
            // The other failures carry an errno value, and the message must hold the system's text
            // for it.
            if (c.kind == TargetKind::Fifo) {
                EXPECT_EQ(failure.error, mxplatform::kNotRegularTarget);
                EXPECT_NE(message.Find("Not a regular file"), wxNOT_FOUND) << message;
            } else {
                EXPECT_EQ(failure.error, target.ExpectedError()) << std::strerror(failure.error);
                EXPECT_NE(message.Find(wxSysErrorMsgStr(target.ExpectedError())), wxNOT_FOUND) << message;
            }
        }
    }
}

// A real full file system: a small tmpfs in a mount namespace of a child
// process of its own (root, or a user namespace where the system allows
// one). The old file fills most of it; the new one does not fit.
TEST(ReplacingWriterTest, NoSpaceLeftLeavesTheOldFileAndSaysSo)
{
    TempDir dir;
    const std::string mountPoint = dir.str();
    // The child reports its verdict as text through this pipe. A failed expectation inside the
    // child would be recorded only in its own copy of the test framework and be lost.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // Does not return: it writes the verdict and ends the child, so each check below it runs
        // only if the ones before it passed.
        auto finish = [&](const std::string& text) {
            (void)::write(report[1], text.data(), text.size());
            ::_exit(0);
        };
        // The first form needs privileges. The second makes a user namespace too, in which an
        // ordinary user gains the right to mount.
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            finish("skip: no mount namespace");
        // The mounts are made private first, so that the tmpfs does not spread into the parent's
        // namespace. It disappears with the child.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            finish("skip: no tmpfs mount");
        const std::string path = mountPoint + "/list.csv";
        // The file system holds 64 KiB = 65536 bytes. The old file leaves at most 25536 of them,
        // so the 65536 new bytes cannot fit beside it, and the old file has to survive until the
        // new one is complete.
        const std::string old(40000, 'o');
        WriteFile(path, old);
        Chroma::SaveFailure failure;
        const std::string bytes(65536, 'n');
        if (Chroma::ReplaceFile(path, bytes.data(), bytes.size(), &failure))
            finish("the save reported success");
        if (failure.error != ENOSPC)
            finish(std::string("the reason was ") + std::strerror(failure.error));
        if (ReadFile(path) != old)
            finish("the old file changed");
        // One entry means that the partly written new file was removed and only list.csv is left.
        if (std::distance(fs::directory_iterator(mountPoint), {}) != 1)
            finish("the new file was left");
        finish("ok");
    }
    ::close(report[1]);
    std::string text;
    char buffer[256];
    // Reads until end of file, which comes only when no process holds the write end any more; that
    // is why the parent closed its own copy just before.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    // A system that allows no namespace or no mount skips the test; any other text but "ok" is a
    // failure and is shown as the reason.
    if (text.rfind("skip:", 0) == 0)
        GTEST_SKIP() << text << " (the file-size limit case stands for a full file system here)";
    EXPECT_EQ(text, "ok");
}

// CommitIfAbsent is the form that never replaces. The first block finds the path free and creates
// the file; the second may open and write as usual, and only its commit is refused, with EEXIST,
// because the first file is now there.
TEST(ReplacingWriterTest, ACommitWhereNothingIsKeepsAnEntryThatCameMeanwhile)
{
    TempDir dir;
    const fs::path path = dir.path() / "cancelled.csv";
    {
        Chroma::ReplacingFile file(wxString(path.string()));
        ASSERT_TRUE(file.File()->Write("rows", 4));
        EXPECT_TRUE(file.CommitIfAbsent());
    }
    EXPECT_EQ(ReadFile(path), "rows");
    {
        Chroma::ReplacingFile file(wxString(path.string()));
        ASSERT_TRUE(file.File()->Write("more rows", 9));
        EXPECT_FALSE(file.CommitIfAbsent());
        EXPECT_EQ(file.Failure().error, EEXIST);
    }
    EXPECT_EQ(ReadFile(path), "rows");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << "the new file is removed";
}

}  // namespace
