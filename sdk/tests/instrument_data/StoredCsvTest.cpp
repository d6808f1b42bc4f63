// Stored measurements and interval logs exported as CSV files: the exact
// bytes (a golden file for an interval log), the guards, cancellation, a
// file that cannot be written, and the separators of a decimal-comma locale.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DataBench.h"
#include "InLocale.h"
#include "ResultCodes.h"
#include "TempDir.h"

namespace {

using datatest::Bench;
using datatest::Link;
using datatest::ProbeThree;
using datatest::TwoProbes;

// The bytes must stay unchanged, since the tests compare byte order marks and line ends. A missing
// file reads as an empty text, so tests for absence use Exists instead.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Asks only whether the path exists, not whether it can be read.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Log 1: measurement 1 (probes 1 and 3), 2 (missing), 3 (manual sync,
// trigger on).
mxsim::IntervalLog ThreeMeasurements()
{
    mxsim::IntervalLog log;
    mxsim::StoredMeasurement manual = TwoProbes();
    manual.syncMode = 7;
    manual.speed = 1;
    manual.trigger = 1;
    log.measurements = {TwoProbes(), TwoProbes(), manual};
    // Numbers count from 1. Measurement 2 keeps its place in the list above, so the log still has
    // three entries; tests that need a complete log clear this list.
    log.missing = {2};
    return log;
}

// Each test gets a new fixture and with it a temporary directory of its own, so a file left by one
// test cannot satisfy or spoil another.
class CsvFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a
        // directory that was not made.
        ASSERT_TRUE(temp.Made());
        dir = temp.Dir();
    }
    std::string Path(const std::string& name) { return temp.Path(name); }
    datatest::TempDir temp;
    std::string dir;
};

TEST_F(CsvFiles, IntervalLogMatchesTheGoldenFile)
{
    // The missing measurement is asked for twice. The short time-out of 300 ms limits each of
    // those reads; the default is 15000.
    Bench b(Bench::Body(), Link::Serial, 300);
    b.sim->Update([](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, {ThreeMeasurements()}); });
    CStoredDataReader reader;
    const std::string path = Path("log1.csv");
    ASSERT_EQ(0, reader.SaveIntervalDataToCsv(b.StoredLinks(), 1, path.c_str(), 1)) << b.Dump();
    EXPECT_EQ(ReadFile(MX_INSTRUMENT_DATA_DIR "/interval_log_1.csv"), ReadFile(path));
    // The missing measurement is reported too, so the count still runs through all three.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), b.events);
    // One exchange per measurement (the missing one twice); the other
    // probes come from the cache.
    EXPECT_EQ((std::vector<std::string>{"LIR,0", "LIR,1", "LIR,0", "LIR,1", "LDG,1,1,1", "LDG,1,2,1", "LDG,1,2,1",
                                        "LDG,1,3,1"}),
              b.Commands());
}

TEST_F(CsvFiles, IntervalLogGuardsCancellationAndFailures)
{
    Bench b(Bench::Body(), Link::Tcp);
    mxsim::IntervalLog log = ThreeMeasurements();
    log.missing.clear();
    b.sim->Update([&](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, {log}); });
    CStoredDataReader reader;
    const std::string path = Path("log.csv");
    // The null path and the log numbers 0 and 101 are refused before any command is sent, as the
    // empty command log below shows.
    EXPECT_EQ(kMxErrNullPointer, reader.SaveIntervalDataToCsv(b.StoredLinks(), 1, nullptr, 0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SaveIntervalDataToCsv(b.StoredLinks(), 0, path.c_str(), 0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SaveIntervalDataToCsv(b.StoredLinks(), 101, path.c_str(), 0));
    EXPECT_TRUE(b.Commands().empty());
    // Log 2 is a valid number but only one log is stored, so the answer is no data instead of a
    // bad argument.
    EXPECT_EQ(kMxErrNoData, reader.SaveIntervalDataToCsv(b.StoredLinks(), 2, path.c_str(), 0));
    EXPECT_FALSE(Exists(path));

    // A cancellation while the log is read: 435 and no file.
    SStoredDataLinks l = b.StoredLinks();
    // The cancellation comes from inside the export's own callback, at the second of three
    // measurements. The reader must therefore not hold a non-recursive lock during the callback
    // that the cancel call also takes, or this would deadlock.
    l.logSave = [&reader](int count) {
        if (count == 2)
            reader.CancelSaveIntervalDataToCsv();
    };
    EXPECT_EQ(kMxErrCancelled, reader.SaveIntervalDataToCsv(l, 1, path.c_str(), 0));
    EXPECT_FALSE(Exists(path));

    // Everything read, then the file cannot be written.
    EXPECT_EQ(kMxErrFileOpen, reader.SaveIntervalDataToCsv(b.StoredLinks(), 1, (dir + "/no/such/dir.csv").c_str(), 0));
    // This path can be opened, but the data cannot be written out; both failures give the same
    // code.
    EXPECT_EQ(kMxErrFileOpen, reader.SaveIntervalDataToCsv(b.StoredLinks(), 1, "/dev/full", 0));
    b.body = false;
    EXPECT_EQ(kMxErrBodyOnly, reader.SaveIntervalDataToCsv(b.StoredLinks(), 1, path.c_str(), 0));
}

TEST_F(CsvFiles, IntervalLogInFootLamberts)
{
    Bench b;
    mxsim::IntervalLog log = ThreeMeasurements();
    log.missing.clear();
    b.sim->Update([&](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, {log}); });
    // The links read this flag when the export asks for the unit, and it selects both the title
    // and the luminance column.
    b.inFL = true;
    CStoredDataReader reader;
    const std::string path = Path("fl.csv");
    ASSERT_EQ(0, reader.SaveIntervalDataToCsv(b.StoredLinks(), 1, path.c_str(), 2));
    const std::string text = ReadFile(path);
    // Date format 2 puts the month first. Days, months, minutes and seconds are not padded, hence
    // 4/5/2023 10:0:0.
    EXPECT_NE(std::string::npos, text.find("Start Time: ,4/5/2023 10:0:0,"));
    EXPECT_NE(std::string::npos, text.find("Probe No.,X,Y,Z,x,y,Lv [fL],u'"));
    // Searched in the whole file, so that no title is left in the other unit.
    EXPECT_EQ(std::string::npos, text.find("cd/m"));
    EXPECT_NE(std::string::npos, text.find("1,95.05,100,108.9,0.3127,0.329,29.18635079604,0.1978"));
}

TEST_F(CsvFiles, OneStoredMeasurementWithAllItsProbes)
{
    Bench b;
    b.sim->Update([](mxsim::Instrument& in) { mxsim::SetStoredMeasurement(in, 7, TwoProbes()); });
    CStoredDataReader reader;
    const std::string path = Path("meas7.csv");
    // With selector 1 the number 7 is a stored measurement, and the file gets one row per probe.
    ASSERT_EQ(0, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 7, 1, path.c_str(), 0));
    const std::string titles =
        "X,Y,Z,x,y,Lv [cd/m\xC2\xB2],u',v',Tcp,duv,\xCE\xBB"
        "d/\xCE\xBB"
        "c,Pe,\xCE\x94t,Sync-Mode,Meas-Speed,Trigger,FMA Flicker Value,JEITA Flicker Value,JEITA Flicker Frequency,"
        "Calibration Channel,Calibration Channel ID,Calibration Type,Model Name,Serial No.\n";
    // The file starts with the UTF-8 byte order mark. Both rows repeat the date of the
    // measurement, and the empty slot 2 gets no row.
    EXPECT_EQ(
        "\xEF\xBB\xBF"
        "Date and Time,Probe No.," +
            titles +
            "2023/4/5 10:20:30,1,95.05,100,108.9,0.3127,0.329,100,0.1978,0.4683,6504,0.0032,0,0.1,0.12,"
            "NTSC : 59.94[Hz],SLOW,OFF,1.25,-45.5,30.00,05,PANEL A,RGB+W Matrix,MX-P73,00000001\n"
            "2023/4/5 10:20:30,3,41.24,21.26,1.93,0.64,0.33,21.26,0.4507,0.5229,1234.5,-0.0123,610.2,95.1,-1.00,"
            "NTSC : 59.94[Hz],SLOW,OFF,0.5,-20.25,60.00,12,ROOM 3,Single-point,MX-P71,00000003\n",
        ReadFile(path));
    EXPECT_EQ("SDR,7", b.Commands().back());

    // Nothing is stored under 8, and no file with titles alone may be left behind.
    EXPECT_EQ(kMxErrNoData, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 8, 1, Path("none.csv").c_str(), 0));
    EXPECT_FALSE(Exists(dir + "/none.csv"));
    // The selector decides what the number means. With 1 it is a stored measurement and 0 is a bad
    // memory channel; with 2 it is a probe and 11 is a bad argument. A selector of 3 is refused.
    EXPECT_EQ(kMxErrMemoryChannel, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 0, 1, path.c_str(), 0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 11, 2, path.c_str(), 0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 1, 3, path.c_str(), 0));
    EXPECT_EQ(kMxErrNullPointer, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 1, 1, nullptr, 0));
    EXPECT_EQ(kMxErrFileOpen, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 7, 1, "/dev/full", 0));
}

TEST_F(CsvFiles, OneProbeAcrossEveryStoredMeasurement)
{
    Bench b;
    mxsim::StoredMeasurement later = TwoProbes();
    later.date = {{2024, 12, 31, 23, 59, 58}};
    b.sim->Update([&](mxsim::Instrument& in) {
        mxsim::SetStoredMeasurement(in, 2, TwoProbes());
        mxsim::SetStoredMeasurement(in, 40, later);
        mxsim::StoredMeasurement onlyOne;
        onlyOne.lines = {mxsim::StoredProbe().Line()};
        // Measurement 41 has no line for probe 3, so it must be left out of the file.
        mxsim::SetStoredMeasurement(in, 41, onlyOne);
    });
    CStoredDataReader reader;
    const std::string path = Path("probe3.csv");
    // With selector 2 the number 3 is a probe, and the second column holds the number of the
    // stored measurement. Date format 1 puts the day first.
    ASSERT_EQ(0, reader.SaveMeasurementDataToCsv(b.StoredLinks(), 3, 2, path.c_str(), 1));
    std::istringstream text(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // The titles and the rows for measurements 2 and 40. The line end after the last row adds no
    // further line to the count.
    ASSERT_EQ(3u, lines.size());
    // A find result of 0 means that the line starts with this text.
    EXPECT_EQ(0u, lines[0].find("\xEF\xBB\xBF"
                                "Date and Time,Data No.,X,Y,Z"));
    EXPECT_EQ(0u, lines[1].find("5/4/2023 10:20:30,2,41.24,"));
    EXPECT_EQ(0u, lines[2].find("31/12/2024 23:59:58,40,41.24,"));
    EXPECT_EQ(100u, b.Commands().size()) << "every stored number is asked for";
}

TEST_F(CsvFiles, DecimalCommaLocaleUsesSemicolons)
{
    const std::string path = Path("comma.csv");
    // The lambda returns what it finds as one text, so that a single run reports all problems
    // together.
    const std::string report = InLocale("de_DE.UTF-8", [&] {
        Bench b;
        b.sim->Update([](mxsim::Instrument& in) { mxsim::SetStoredMeasurement(in, 1, TwoProbes()); });
        CStoredDataReader reader;
        if (reader.SaveMeasurementDataToCsv(b.StoredLinks(), 1, 1, path.c_str(), 0) != 0)
            return std::string("save failed");
        const std::string text = ReadFile(path);
        std::string problems;
        // The loop after this one checks the bounds first, so the characters on both sides of a
        // comma exist before they are read. The casts to unsigned char are needed because isdigit
        // is undefined for negative values, which the UTF-8 bytes of the titles can have as plain
        // char.
        for (const char* expected : {"Date and Time;Probe No.;X;Y;Z;x;y;", "Serial No.\n",
                                     "2023/4/5 10:20:30;1;95,05;100;108,9;0,3127;0,329;100;", ";NTSC : 59,94[Hz];SLOW;",
                                     ";-45,5;30,00;05;PANEL A;"})
            if (text.find(expected) == std::string::npos)
                problems += std::string("missing: ") + expected + "; ";
        // Every comma left is a decimal mark between two digits.
        for (std::size_t i = text.find(','); i != std::string::npos; i = text.find(',', i + 1))
            if (i == 0 || i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i - 1])) ||
                !std::isdigit(static_cast<unsigned char>(text[i + 1])))
                problems += "a comma as a separator at " + std::to_string(i) + "; ";
        return problems;
    });
    EXPECT_EQ("", report);
}

}  // namespace
