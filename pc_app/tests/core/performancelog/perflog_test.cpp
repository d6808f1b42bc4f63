// The performance log file and the performance-test numbers.
#include "core/PerformanceLog.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <future>
#include <memory>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using core1::ReadFile;
using core1::TempDir;

namespace {

// The file uses CRLF line ends. The tests subtract one from sizeof to leave out the terminating
// zero, which the file doesn't contain.
const char kHeader[] = "Performance Logs\r\n\r\nDate&Time,Description,Times/Sec,Time(msec)\r\n";
// Checks only the shape of a time stamp, such as 2024-01-31T09:05:00, so the tests don't depend on
// the clock.
const char kStamp[] = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)";

// Collects the messages that reach the toolkit's log.
class CapturingLog : public wxLog {
public:
    std::vector<wxString> messages;

protected:
    // wxLog passes the bare text here, before its default handling adds a time stamp or a level
    // prefix. That is why the tests can compare the start of a message.
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override { messages.push_back(text); }
};

// The pending entries are static and shared by the whole process, so they are cleared before and
// after each test. Otherwise one test's entries would be written to the next test's file.
class PerfLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Chroma::PerfLog::_perfLog.clear();
        // The process id and the test name keep runs that share the executable's folder from using
        // the same file.
        name_ = "core1_perflog_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
        // Saving places a bare file name in the folder of the executable, so the expected path is
        // built the same way.
        path_ = fs::path(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().utf8_str().data()) / name_;
        // A file left from an earlier run would be appended to, and the new entries would not
        // start right after the header. Removing a file that doesn't exist is no error.
        fs::remove(path_);
    }
    void TearDown() override
    {
        fs::remove(path_);
        Chroma::PerfLog::_perfLog.clear();
    }
    std::string name_;
    fs::path path_;
};

TEST_F(PerfLogTest, NewFileHasHeaderAndOneLinePerEntry)
{
    Chroma::PerfLog::AddPerfLog("start");
    Chroma::PerfLog::AddPerfLog("rate", 2.5);
    // The L suffix selects the long overload, which fills the msec column, while a double fills
    // Times/Sec with two decimals. AddPerfLogDouble is the way to get a double into the msec
    // column, with six decimals.
    Chroma::PerfLog::AddPerfLog("elapsed", 42L);
    Chroma::PerfLog::AddPerfLogDouble("mean", 1.5);
    Chroma::PerfLog::AddPerfLog("100% %s %n");  // copied, never used as a format

    Chroma::PerfLog::SavePerfLogToFile(name_);

    EXPECT_EQ(std::string(Chroma::PerfLog::filePath.utf8_str().data()), path_.string());
    EXPECT_TRUE(Chroma::PerfLog::_perfLog.empty());
    const std::string file = ReadFile(path_);
    ASSERT_EQ(file.compare(0, sizeof kHeader - 1, kHeader), 0) << file;
    const std::string stamp = kStamp;
    // regex_match has to cover the whole rest of the file, so an extra line, a missing one or a
    // different order fails. Unused columns hold three dashes.
    const std::regex lines(stamp + ",start,---,---\r\n" + stamp + ",rate,2\\.50,---\r\n" + stamp +
                           ",elapsed,---,42\r\n" + stamp + ",mean,---,1\\.500000\r\n" + stamp +
                           ",100% %s %n,---,---\r\n");
    EXPECT_TRUE(std::regex_match(file.substr(sizeof kHeader - 1), lines)) << file;
}

TEST_F(PerfLogTest, ExistingFileIsAppendedWithoutSecondHeader)
{
    Chroma::PerfLog::AddPerfLog("first", 7L);
    Chroma::PerfLog::SavePerfLogToFile(name_);
    // The first save emptied the pending entries. If it had not, "first" would be written again
    // here and the pattern below would not match.
    Chroma::PerfLog::AddPerfLog("second", 8L);
    Chroma::PerfLog::SavePerfLogToFile(name_);

    const std::string file = ReadFile(path_);
    ASSERT_EQ(file.compare(0, sizeof kHeader - 1, kHeader), 0) << file;
    const std::string stamp = kStamp;
    const std::regex entries(stamp + ",first,---,7\r\n" + stamp + ",second,---,8\r\n");
    EXPECT_TRUE(std::regex_match(file.substr(sizeof kHeader - 1), entries)) << file;
}

TEST_F(PerfLogTest, FailedSaveIsLoggedAndKeepsTheEntries)
{
    CapturingLog* capture = new CapturingLog;
    // SetActiveTarget hands back the old target without deleting it and doesn't take over the new
    // one, so the test restores the first and deletes the second itself.
    wxLog* previous = wxLog::SetActiveTarget(capture);
    Chroma::PerfLog::AddPerfLog("kept", 3L);
    Chroma::PerfLog::SavePerfLogToFile("no-such-folder/" + name_);
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);

    ASSERT_EQ(capture->messages.size(), 1u);
    // No catalog is loaded here, so the message begins with its own key.
    EXPECT_TRUE(capture->messages[0].StartsWith("LOG_MSG_ERR_PERF_SAVE")) << capture->messages[0];
    // The search text starts at the comma because the time stamp in front of it varies.
    EXPECT_TRUE(Chroma::PerfLog::_perfLog.Contains(",kept,---,3\r\n"));
    delete capture;

    // The entries go out with the next save that works.
    Chroma::PerfLog::SavePerfLogToFile(name_);
    EXPECT_NE(ReadFile(path_).find(",kept,---,3\r\n"), std::string::npos);
}

// A FIFO in the log's place is a failed save at once, not a wait for a
// reader; the entries are kept.
TEST_F(PerfLogTest, AFifoInTheLogsPlaceIsAFailedSave)
{
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    CapturingLog* capture = new CapturingLog;
    wxLog* previous = wxLog::SetActiveTarget(capture);
    Chroma::PerfLog::AddPerfLog("kept", 3L);
    // Test and thread share ownership of the promise, so it lives until both have finished with
    // it.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // Opening a FIFO for writing normally blocks until a reader appears. The save runs in its own
    // thread so that a blocked one can be noticed and ended.
    std::thread save([this, done] {
        Chroma::PerfLog::SavePerfLogToFile(name_);
        done->set_value();
    });
    const bool inTime = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!inTime) {
        // Opening the read end releases a writer that is stuck in open, so the thread can be
        // joined even when the test fails. O_NONBLOCK keeps this open from waiting in turn.
        const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        finished.wait();
        if (reader >= 0)
            ::close(reader);
    }
    save.join();
    // wxWidgets holds back messages logged outside the main thread until the main thread flushes
    // them. Without this call, made after the join and before the old target returns, the capture
    // could stay empty.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(inTime) << "the save waited for a reader of the FIFO";
    ASSERT_EQ(capture->messages.size(), 1u);
    EXPECT_TRUE(capture->messages[0].StartsWith("LOG_MSG_ERR_PERF_SAVE")) << capture->messages[0];
    EXPECT_TRUE(Chroma::PerfLog::_perfLog.Contains(",kept,---,3\r\n"));
    delete capture;
}

TEST_F(PerfLogTest, CatalogTextGetsThePathWithoutBeingAFormat)
{
    TempDir catalogs;
    // The text mixes one %s with other format marks. Only %s may be replaced by the path and %%
    // reduced to %, while %d and %n must come out as they are, because no arguments exist for
    // them.
    core1::WriteCatalog(catalogs.path() / "ja" / "perflog.mo",
                        {{"LOG_MSG_ERR_PERF_SAVE", "Cannot save %s (%d%%, %n)"}});
    wxTranslations* translations = new wxTranslations;
    // wxTranslations::Set takes ownership of the object, so the later Set(nullptr) both deletes it
    // and lets other tests see bare keys again.
    wxTranslations::Set(translations);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogs.str());
    translations->SetLanguage("ja");
    ASSERT_TRUE(translations->AddCatalog("perflog"));

    CapturingLog* capture = new CapturingLog;
    wxLog* previous = wxLog::SetActiveTarget(capture);
    Chroma::PerfLog::AddPerfLog("x");
    Chroma::PerfLog::SavePerfLogToFile("no-such-folder/" + name_);
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    wxTranslations::Set(nullptr);

    ASSERT_EQ(capture->messages.size(), 1u);
    EXPECT_EQ(capture->messages[0], "Cannot save " + Chroma::PerfLog::filePath + " (%d%, %n)");
    delete capture;
}

TEST(PerfLogNumbersTest, NumbersKeepThePointUnderADecimalCommaLocale)
{
    TempDir folder;
    ASSERT_TRUE(core1::MakeDecimalCommaLocale(folder.path(), "de_DE"));
    core1::ScopedEnv env{{"LOCPATH", folder.str().c_str()}};
    const std::string entries = core1::InChild([] {
        // A missing locale returns a text that matches neither search below, so the test fails
        // with "no locale" shown instead of passing without having tried the comma.
        if (std::setlocale(LC_NUMERIC, "de_DE") == nullptr)
            return std::string("no locale");
        Chroma::PerfLog::_perfLog.clear();
        // In this locale printf would write "2,50", and the extra comma would split the value over
        // two columns of the log.
        Chroma::PerfLog::AddPerfLog("rate", 2.5);
        Chroma::PerfLog::AddPerfLogDouble("mean", 1.25);
        return std::string(Chroma::PerfLog::_perfLog.utf8_str().data());
    });
    EXPECT_NE(entries.find(",rate,2.50,---\r\n"), std::string::npos) << entries;
    EXPECT_NE(entries.find(",mean,---,1.250000\r\n"), std::string::npos) << entries;
}

TEST(PerfCountTest, CountsUpDownAndResets)
{
    // The counter is static, so the test can't assume that it starts at zero.
    Chroma::PerfLog::ResetCount();
    Chroma::PerfLog::IncrementCount();
    Chroma::PerfLog::IncrementCount();
    Chroma::PerfLog::DecrementCount();
    EXPECT_EQ(Chroma::PerfLog::GetCount(), 1);
    Chroma::PerfLog::ResetCount();
    EXPECT_EQ(Chroma::PerfLog::GetCount(), 0);
}

TEST(PerfTestValuesTest, FirstNumberIsTheCountAndTheNextTheWait)
{
    // These values are static too, and an earlier count would make the first number be taken as
    // the wait.
    Chroma::PerfTest::testIntervalCount = 0;
    Chroma::PerfTest::testIntervalWait = 0;
    Chroma::PerfTest::PerfTestEnabled = false;
    // As the command line offers its arguments.
    auto offer = [](const char* argument) {
        // The order matters: the count gets each argument first, and the wait sees it only if the
        // count refuses. "12" is taken as the count, "34" is refused there and becomes the wait,
        // and "56" is refused by both.
        return Chroma::PerfTest::SetIntervalCount(argument) || Chroma::PerfTest::SetIntervalWait(argument);
    };
    EXPECT_FALSE(offer("/u"));
    EXPECT_FALSE(Chroma::PerfTest::PerfTestEnabled);
    EXPECT_TRUE(offer("12"));
    EXPECT_FALSE(Chroma::PerfTest::PerfTestEnabled);
    EXPECT_FALSE(offer("/svmfindpeakoff"));
    EXPECT_TRUE(offer("34"));
    EXPECT_FALSE(offer("56"));
    EXPECT_EQ(Chroma::PerfTest::GetIntervalCount(), 12);
    EXPECT_EQ(Chroma::PerfTest::GetIntervalWait(), 34);
    // Only the wait switches the performance test on; after the count alone it was still off.
    EXPECT_TRUE(Chroma::PerfTest::PerfTestEnabled);
}

TEST(PerfTestValuesTest, WaitNeedsAPositiveCount)
{
    Chroma::PerfTest::testIntervalCount = 0;
    Chroma::PerfTest::testIntervalWait = 0;
    Chroma::PerfTest::PerfTestEnabled = false;
    EXPECT_FALSE(Chroma::PerfTest::SetIntervalWait("5"));
    // A negative count is accepted as a number, but it doesn't open the way for the wait, so the
    // test stays disabled and the wait stays 0.
    EXPECT_TRUE(Chroma::PerfTest::SetIntervalCount("-3"));
    EXPECT_FALSE(Chroma::PerfTest::SetIntervalWait("5"));
    EXPECT_FALSE(Chroma::PerfTest::PerfTestEnabled);
    EXPECT_EQ(Chroma::PerfTest::GetIntervalWait(), 0);
}

}  // namespace
