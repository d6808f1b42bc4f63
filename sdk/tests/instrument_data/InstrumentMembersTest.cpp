// The weighting-factor profiles, body settings and stored data through the
// instrument object itself: what it hands to the profile, body and stored
// data code (its probes, its port and specification, its probe collection,
// its luminance unit and its log-save callback).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "InstrumentBench.h"
#include "ResultCodes.h"
#include "StoredDataReader.h"
#include "TempDir.h"
#include "mxsim/instrument_data.h"

namespace {

// Binary mode keeps the bytes as they are on disk, so the comparisons are exact. A file that
// cannot be opened reads as an empty text.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

mxsim::Instrument BodyWithProbes()
{
    mxsim::Instrument in = mxsim::Instrument::Body(
        "12345678", {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 811, "33333333")});
    in.remoteMode = 1;
    return in;
}

// Profiles work without a connection: the object is made from a null pointer. Slot 0 comes filled
// with 6501 points, slot 1 can be queried but holds none.
TEST(InstrumentProfiles, ANewObjectHasTheStandardCurveSelected)
{
    MXSDK2MxImpl mx(nullptr);
    int profile = -1;
    ASSERT_EQ(0, mx.GetCurrentFlickerSensitivityFactorProfile(&profile));
    EXPECT_EQ(0, profile);
    double start = -1, end = -1, step = -1;
    unsigned count = 0;
    ASSERT_EQ(0, mx.GetFlickerSensitivityFactorAttribs(0, &start, &end, &step, &count));
    EXPECT_DOUBLE_EQ(65.0, end);
    EXPECT_EQ(6501u, count);
    ASSERT_EQ(0, mx.GetFlickerSensitivityFactorAttribs(1, &start, &end, &step, &count));
    EXPECT_EQ(0u, count);
    // Selecting an empty slot and selecting a negative one are different errors: the first lacks
    // data, the second is a bad argument.
    EXPECT_EQ(kMxErrDataMissing, mx.SetCurrentFlickerSensitivityFactorProfile(1));
    EXPECT_EQ(kMxErrInvalidArgument, mx.SetCurrentFlickerSensitivityFactorProfile(-1));
}

TEST(InstrumentProfiles, SelectionAndFilesReachEveryProbe)
{
    InstrumentBench bench(BodyWithProbes());
    ASSERT_EQ(0, bench.ConfigureAndSettle()) << bench.Dump();
    MXSDK2MxImpl& mx = *bench.mx;
    // The attributes come before the data and must agree with it: 0.01 to 0.03 in steps of 0.01
    // makes 3 points, the count given with the gains below.
    ASSERT_EQ(0, mx.SetFlickerSensitivityFactorAttribs(1, 0.01, 0.03, 0.01, 3));
    double gains[] = {1.0, 0.5, 0.25};
    ASSERT_EQ(0, mx.SetFlickerSensitivityFactorData(1, 3, gains));
    ASSERT_EQ(0, mx.SetCurrentFlickerSensitivityFactorProfile(1));
    for (int n : {1, 3})
        EXPECT_EQ(1, MXSDK2MxImplTestPeer::Probe(mx, n)->GetFlickerWeightProfile()) << n;
    datatest::TempDir temp;
    const std::string path = temp.Path("weights.txt");
    ASSERT_EQ(0, mx.SaveFlickerSensitivityFactorToFile(1, path.c_str()));
    // The first row holds start, end, step and count, separated by tabs. One row per point
    // follows, with its position in two decimals, the gain in fifteen, and a second value that is
    // zero for this profile.
    EXPECT_EQ(
        "0.01\t0.03\t0.01\t3\n0.01\t1.000000000000000\t0.000000000000000\n0.02\t0.500000000000000\t0.000000000000000\n"
        "0.03\t0.250000000000000\t0.000000000000000\n",
        ReadFile(path));
    // Profile 0 is selected again before the load. Otherwise the probes would still be on profile
    // 1 and the loop after the load would pass even if loading selected nothing.
    ASSERT_EQ(0, mx.SetCurrentFlickerSensitivityFactorProfile(0));
    EXPECT_EQ(0, MXSDK2MxImplTestPeer::Probe(mx, 3)->GetFlickerWeightProfile());
    ASSERT_EQ(0, mx.LoadFlickerSensitivityFactorFromFile(1, path.c_str()));
    for (int n : {1, 3})
        EXPECT_EQ(1, MXSDK2MxImplTestPeer::Probe(mx, n)->GetFlickerWeightProfile()) << n;
    int format = -1;
    double a[3], b[3];
    ASSERT_EQ(0, mx.GetFlickerSensitivityFactorData(1, 3, &format, a, b));
    // Format 1 goes with data set as gains only; the last gain, 0.25, must survive the way through
    // the text file.
    EXPECT_EQ(1, format);
    EXPECT_EQ(0.25, a[2]);
    EXPECT_TRUE(bench.Commands().empty()) << "profiles never reach the instrument";
}

TEST(InstrumentBody, CommandsGoThroughTheObjectsPortAndProbes)
{
    InstrumentBench bench(BodyWithProbes());
    ASSERT_EQ(0, bench.ConfigureAndSettle()) << bench.Dump();
    MXSDK2MxImpl& mx = *bench.mx;
    // Probe number 0 addresses every connected probe: one DMT command goes to probe 1 and one to
    // probe 3, with nothing sent for the gap at 2.
    ASSERT_EQ(0, mx.OpenShutterForProbes(0));
    ASSERT_EQ(0, mx.SetEthConnParams(0, "10.0.0.2", "255.0.0.0", "10.0.0.1"));
    EXPECT_EQ((std::vector<std::string>{"DMT,1,1", "DMT,3,1", "ENS,0,010000000002,255000000000,010000000001"}),
              bench.Commands());
    char text[64];
    // The size passed in is the capacity of the buffer.
    unsigned long size = sizeof text;
    ASSERT_EQ(0, mx.GetConnectionAddress(text, &size));
    EXPECT_EQ(bench.portName, text);
    // The connection's own specification is opened again at the new rate.
    ASSERT_EQ(0, mx.SetBaudRate(57600));
    int rate = 0;
    ASSERT_EQ(0, mx.GetBaudRate(&rate)) << bench.Dump();
    EXPECT_EQ(57600, rate);
    // The dots are inserted in place, so the buffer needs room for them: 12 digits, 3 dots and the
    // terminator take all 16 bytes.
    char dotted[16] = "010000000002";
    MXSDK2MxImpl::tokenizeIpAddr(dotted);
    EXPECT_STREQ("010.000.000.002", dotted);
}

// The body-only calls must fail before anything is sent, which is why the command log is still
// empty after them.
TEST(InstrumentBody, AProbeTypeInstrumentIsRefused)
{
    mxsim::Instrument in = mxsim::Instrument::ProbeType();
    in.remoteMode = 1;
    InstrumentBench bench(in);
    ASSERT_EQ(0, bench.ConfigureAndSettle()) << bench.Dump();
    int v = 0;
    EXPECT_EQ(kMxErrBodyOnly, bench.mx->GetAutoZeroCal(&v));
    EXPECT_EQ(kMxErrBodyOnly, bench.mx->SetBodyDate(0));
    EXPECT_EQ(kMxErrBodyOnly, bench.mx->GetIntervalLogNum(&v));
    tagMXSDK2MeasData records[10];
    std::size_t count = 10;
    EXPECT_EQ(kMxErrBodyOnly, bench.mx->GetMeasurementData(1, records, &count));
    EXPECT_EQ(kMxErrBodyOnly, bench.mx->SaveIntervalDataToCsv(1, "/tmp/never.csv"));
    EXPECT_TRUE(bench.Commands().empty());
    // An unsupported rate gives its own error here, even though the instrument is not a body.
    EXPECT_EQ(kMxErrBaudRate, bench.mx->SetBaudRate(1000));
}

// Collects what the callback receives. Both vectors grow together, so entry i of each comes from
// the same event.
struct Progress {
    std::vector<int> counts;
    std::vector<void*> instruments;
};

TEST(InstrumentStoredData, IntervalExportReportsProgressAndReadsTheUnit)
{
    mxsim::Instrument in = BodyWithProbes();
    mxsim::IntervalLog log;
    mxsim::StoredMeasurement m;
    // Each measurement holds a line for probe 1 only, although the instrument has probes 1 and 3.
    m.lines = {mxsim::StoredProbe().Line()};
    log.measurements = {m, m};
    mxsim::SetIntervalLogs(in, {log});
    InstrumentBench bench(in);
    ASSERT_EQ(0, bench.ConfigureAndSettle()) << bench.Dump();
    // The luminance unit the instrument reports: fL.
    bench.sim->OnExact("STR,6", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Ok("0"); });
    MXSDK2MxImpl& mx = *bench.mx;
    Progress progress;
    // The lambda captures nothing, so that it converts to a plain function pointer; the Progress
    // object reaches it through the user pointer.
    ASSERT_EQ(0, mx.SetLogSaveCallback(
                     [](void* event, void* user) {
                         auto* e = static_cast<SMxLogSaveEvent*>(event);
                         static_cast<Progress*>(user)->counts.push_back(e->count);
                         static_cast<Progress*>(user)->instruments.push_back(e->instrument);
                     },
                     &progress));
    datatest::TempDir temp;
    const std::string path = temp.Path("log.csv");
    ASSERT_EQ(0, mx.SaveIntervalDataToCsv(1, path.c_str())) << bench.Dump();
    // The count is a running number, reported once for each of the two measurements.
    EXPECT_EQ((std::vector<int>{1, 2}), progress.counts);
    EXPECT_EQ(nullptr, progress.instruments[0]) << "no public object wraps this one";
    const std::vector<std::string> sent = bench.Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ("STR,6", sent[2]) << "the unit is read between the two header lines";
    const std::string text = ReadFile(path);
    EXPECT_NE(std::string::npos, text.find("Probe No.,X,Y,Z,x,y,Lv [fL],"));

    tagMXSDK2IntervalData records[10];
    std::size_t count = 10;
    // A null record buffer is refused even though a count is given.
    EXPECT_EQ(kMxErrNullPointer, mx.GetIntervalData(1, 1, 1, nullptr, &count, false));
    EXPECT_EQ(0, mx.GetIntervalData(1, 1, 1, records, &count, false));
    // Cancelling when no export is running is not an error.
    EXPECT_EQ(0, mx.CancelSaveIntervalDataToCsv());
    // The callback holds a pointer to progress, which is destroyed before bench because it was
    // declared later. Clearing it here leaves no dangling pointer behind.
    ASSERT_EQ(0, mx.SetLogSaveCallback(nullptr, nullptr));
}

TEST(InstrumentStoredData, IntervalModeLeavesTriggerMeasurement)
{
    InstrumentBench bench(BodyWithProbes());
    ASSERT_EQ(0, bench.ConfigureAndSettle()) << bench.Dump();
    ASSERT_EQ(0, bench.mx->SetIntervalMeasMode(0));
    const std::vector<std::string> sent = bench.Commands();
    // Stops the test when fewer than three commands were sent; begin() + 3 below would otherwise
    // run past the end.
    ASSERT_GE(sent.size(), 3u);
    // Only the first three commands are compared, so further commands may follow them.
    EXPECT_EQ((std::vector<std::string>{"IMS,0", "STR,18", "TMR"}),
              std::vector<std::string>(sent.begin(), sent.begin() + 3));
}

}  // namespace
