// Interval measurement settings, stored measurements and interval logs read
// from the simulated instrument body.
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "DataBench.h"
#include "MXSDK2Other.h"
#include "ResultCodes.h"

namespace {

using datatest::Bench;
using datatest::Link;
using datatest::TwoProbes;
// Expected in place of a stored zero in most fields of a probe record. Infinity equals itself, so
// EXPECT_EQ can test for it, which a NaN would not allow.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Its tests run once for each link given at the instantiation below; the expectations have to hold
// on both links without change.
class StoredOverLink : public ::testing::TestWithParam<Link> {};

TEST_P(StoredOverLink, StoredMeasurementFillsTenRecords)
{
    Bench b(Bench::Body(), GetParam());
    // The ID text holds a comma on purpose: the stored line is itself split at commas, so a plain
    // split would shift the fields that follow the ID of probe 3.
    b.sim->Update([](mxsim::Instrument& in) { mxsim::SetStoredMeasurement(in, 7, TwoProbes("RED,PANEL")); });
    CStoredDataReader reader;
    tagMXSDK2MeasData records[10];
    // The count goes in as the room in the array. One measurement fills ten records, one for each
    // probe number, whether or not a probe was present.
    std::size_t count = 10;
    ASSERT_EQ(0, reader.GetMeasurementData(b.StoredLinks(), 7, records, &count)) << b.Dump();
    // A single command brings all ten probes, so no further traffic is allowed for the records
    // checked below.
    EXPECT_EQ(std::vector<std::string>{"SDR,7"}, b.Commands());
    const tagMXSDK2MeasData& one = records[0];
    // Unary plus hands the macro a copy of the value instead of a reference to the struct member,
    // and it promotes narrow integers so that a failure prints them as numbers.
    EXPECT_EQ(2023, +one.date.year);
    EXPECT_EQ(4, +one.date.month);
    EXPECT_EQ(30, +one.date.second);
    EXPECT_EQ(0, +one.syncMode);
    EXPECT_DOUBLE_EQ(60.0, +one.intSyncFreq);
    EXPECT_DOUBLE_EQ(59.94, +one.extSyncFreq);
    EXPECT_DOUBLE_EQ(16.67, +one.manualSyncTime);
    EXPECT_EQ(1, +one.probeNo);
    EXPECT_DOUBLE_EQ(0.3127, +one.x);
    EXPECT_DOUBLE_EQ(100.0, +one.Lv) << "Lv is the stored Y";
    EXPECT_DOUBLE_EQ(convertLvFromCdm2ToFl(100.0), +one.LvfL);
    EXPECT_DOUBLE_EQ(108.9, +one.Z);
    EXPECT_DOUBLE_EQ(-45.5, +one.JEITA);
    EXPECT_STREQ("05", one.calibCh);
    EXPECT_STREQ("PANEL A", one.calibChID);
    EXPECT_EQ(2, +one.calibType);
    EXPECT_STREQ("MX-P73", one.modelName);
    EXPECT_STREQ("00000001", one.serialNo);
    // A slot without a probe still gets its number, so the index in the array stays the probe
    // number minus one; the empty serial number is what marks it.
    EXPECT_EQ(2, +records[1].probeNo);
    EXPECT_STREQ("", records[1].serialNo) << "an empty slot";
    const tagMXSDK2MeasData& three = records[2];
    EXPECT_EQ(3, +three.probeNo);
    EXPECT_DOUBLE_EQ(21.26, +three.Y);
    EXPECT_DOUBLE_EQ(610.2, +three.ld);
    EXPECT_DOUBLE_EQ(-1.0, +three.dT);
    EXPECT_STREQ("RED,PANEL", three.calibChID) << "the ID field keeps its comma";
    EXPECT_EQ(1, +three.calibType);
    EXPECT_STREQ("MX-P71", three.modelName);
    EXPECT_STREQ("00000003", three.serialNo);
    EXPECT_EQ(10, +records[9].probeNo);
}

INSTANTIATE_TEST_SUITE_P(Links, StoredOverLink, ::testing::Values(Link::Serial, Link::Tcp));

TEST(StoredData, EmptyAndPartlyEmptyMeasurements)
{
    Bench b;
    mxsim::StoredMeasurement partly = TwoProbes();
    // A status other than zero inside a stored measurement does not make the read fail: the call
    // below still returns 0 and fills the records.
    partly.status = 22;
    mxsim::StoredProbe zero;
    zero.x = zero.y = zero.tcp = zero.duv = zero.u = zero.v = zero.X = zero.Y = zero.Z = 0.0;
    zero.ld = zero.pe = zero.dT = zero.fma = 0.0;
    // A nonzero value here tells a field that was left alone from one that was reset together with
    // its neighbours.
    zero.jeita = -3.5;
    partly.lines[0] = zero.Line();
    b.sim->Update([&](mxsim::Instrument& in) { mxsim::SetStoredMeasurement(in, 2, partly); });
    CStoredDataReader reader;
    tagMXSDK2MeasData records[10];
    std::size_t count = 10;
    ASSERT_EQ(0, reader.GetMeasurementData(b.StoredLinks(), 2, records, &count));
    const tagMXSDK2MeasData& r = records[0];
    // Lv and LvfL are in the list because they are derived from Y: once Y counts as not measured,
    // they must not show a plausible zero.
    for (double v : {r.x, r.y, r.Lv, r.LvfL, r.T, r.duv, r.ud, r.vd, r.X, r.Y, r.Z, r.ld, r.Pe, r.FMA})
        EXPECT_EQ(kInf, v);
    // A difference of zero is a real result, so dT keeps its 0.0 while the other zeros of the same
    // line become infinity.
    EXPECT_EQ(0.0, +r.dT);
    EXPECT_DOUBLE_EQ(-3.5, +r.JEITA) << "the JEITA fields stay";
    EXPECT_DOUBLE_EQ(21.26, +records[2].Y) << "a probe that measured keeps its values";

    // Nothing stored under a number: 438, the records as they were.
    tagMXSDK2MeasData untouched[10];
    // A mark that no probe number can equal; it shows whether the refused read wrote into the
    // array.
    untouched[0].probeNo = 42;
    EXPECT_EQ(kMxErrNoData, reader.GetMeasurementData(b.StoredLinks(), 3, untouched, &count));
    EXPECT_EQ(42, +untouched[0].probeNo);
    // The reply has its full eleven lines, one status and ten probes, so the error can come only
    // from the status. The code is 500 plus the body's number: ER31 gives 531, as ER20 gives 520
    // further down.
    b.sim->OnExact("SDR,2", [](mxsim::Context&, const mxsim::Command&) {
        std::string text = "ER31\r";
        for (int p = 1; p <= 10; ++p)
            text += mxsim::StoredProbe::EmptyLine(p) + "\r";
        return mxsim::Reply::Raw(text);
    });
    EXPECT_EQ(531, reader.GetMeasurementData(b.StoredLinks(), 2, records, &count));
}

TEST(StoredData, GuardsComeBeforeTheCommand)
{
    Bench b;
    CStoredDataReader reader;
    tagMXSDK2MeasData records[10];
    // One record short of the ten needed. The refusal writes the needed number back, so a caller
    // can allocate that many and call again.
    std::size_t count = 9;
    EXPECT_EQ(kMxErrBufferTooSmall, reader.GetMeasurementData(b.StoredLinks(), 1, records, &count));
    EXPECT_EQ(10u, count);
    // Channels 0 and 101 lie just outside the accepted range at either end.
    EXPECT_EQ(kMxErrMemoryChannel, reader.GetMeasurementData(b.StoredLinks(), 0, records, &count));
    EXPECT_EQ(kMxErrMemoryChannel, reader.GetMeasurementData(b.StoredLinks(), 101, records, &count));
    EXPECT_EQ(kMxErrNullPointer, reader.GetMeasurementData(b.StoredLinks(), 1, nullptr, &count));
    tagMXSDK2IntervalMetadata meta;
    EXPECT_EQ(kMxErrInvalidArgument, reader.GetIntervalMetadata(b.StoredLinks(), 0, &meta));
    EXPECT_EQ(kMxErrNullPointer, reader.GetIntervalMetadata(b.StoredLinks(), 1, nullptr));
    tagMXSDK2IntervalData data[10];
    std::size_t n = 10;
    // The numbers after the links are the log, the probe and the first measurement, in that order.
    // Here probe 11 is refused; the next two calls refuse the first measurements 0 and 10000.
    EXPECT_EQ(kMxErrProbeNumber, reader.GetIntervalData(b.StoredLinks(), 1, 11, 1, data, &n, false));
    EXPECT_EQ(kMxErrInvalidArgument, reader.GetIntervalData(b.StoredLinks(), 1, 1, 0, data, &n, false));
    EXPECT_EQ(kMxErrInvalidArgument, reader.GetIntervalData(b.StoredLinks(), 1, 1, 10000, data, &n, false));
    EXPECT_EQ(kMxErrNullPointer, reader.GetIntervalData(b.StoredLinks(), 1, 1, 1, data, nullptr, false));
    EXPECT_EQ(kMxErrNullPointer, reader.GetIntervalData(b.StoredLinks(), 1, 1, 1, nullptr, &n, false));
    EXPECT_EQ(kMxErrMemoryChannel, reader.DeleteMeasurementData(b.StoredLinks(), 101));
    EXPECT_EQ(kMxErrMemoryChannel, reader.DeleteMeasurementData(b.StoredLinks(), -1));
    int v = 0;
    EXPECT_EQ(kMxErrNullPointer, reader.GetIntervalLogNum(b.StoredLinks(), nullptr));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SetIntervalMeasMode(b.StoredLinks(), 2));
    // Two of the four outputs are valid, so this shows that one missing pointer is enough for a
    // refusal.
    EXPECT_EQ(kMxErrNullPointer, reader.GetIntervalMeasParams(b.StoredLinks(), &v, &v, nullptr, nullptr));
    // One check for all the calls above: a bad argument must be caught before anything is sent to
    // the body.
    EXPECT_TRUE(b.Commands().empty()) << b.Dump();

    b.body = false;
    // Both pointers are null as well, yet the body-only code is returned: the check of the
    // instrument type comes before the checks of the arguments.
    EXPECT_EQ(kMxErrBodyOnly, reader.GetMeasurementData(b.StoredLinks(), 1, nullptr, nullptr));
    EXPECT_EQ(kMxErrBodyOnly, reader.DeleteIntervalData(b.StoredLinks()));
    EXPECT_EQ(kMxErrBodyOnly, reader.GetIntervalMeasMode(b.StoredLinks(), &v));
    EXPECT_TRUE(b.Commands().empty());
}

TEST(StoredData, Deletion)
{
    Bench b;
    b.sim->Update([](mxsim::Instrument& in) {
        mxsim::SetStoredMeasurement(in, 1, TwoProbes());
        // Channel 10 begins with the digit of channel 1, so a deletion that matched by leading
        // text would take it too. The last read of this test shows that it is still there.
        mxsim::SetStoredMeasurement(in, 10, TwoProbes());
    });
    CStoredDataReader reader;
    ASSERT_EQ(0, reader.DeleteMeasurementData(b.StoredLinks(), 1));
    ASSERT_EQ(0, reader.DeleteIntervalData(b.StoredLinks()));
    // The first number selects what is deleted: 0 with a channel for a stored measurement, 1 for
    // the interval logs.
    EXPECT_EQ((std::vector<std::string>{"SDD,0,1", "SDD,1,0"}), b.Commands());
    tagMXSDK2MeasData records[10];
    std::size_t count = 10;
    EXPECT_EQ(kMxErrNoData, reader.GetMeasurementData(b.StoredLinks(), 1, records, &count));
    EXPECT_EQ(0, reader.GetMeasurementData(b.StoredLinks(), 10, records, &count));
}

TEST(IntervalSettings, ModeAndParameters)
{
    Bench b;
    CStoredDataReader reader;
    const SStoredDataLinks l = b.StoredLinks();
    ASSERT_EQ(0, reader.SetIntervalMeasParams(l, 60, 10, 1, 12.3));
    // The mode is read before it is written, and the averaging setting follows as a command of its
    // own. The order matters to a maintainer because the list is compared as a whole.
    EXPECT_EQ((std::vector<std::string>{"IMR", "IMS,1,60,10", "IAS,1,12.3"}), b.Commands());
    EXPECT_EQ(1, b.triggerStatusCalls);
    EXPECT_EQ(1, b.triggerOffCalls);
    int interval = 0, count = 0, averaging = 0, mode = -1;
    double value = 0.0;
    ASSERT_EQ(0, reader.GetIntervalMeasParams(l, &interval, &count, &averaging, &value));
    EXPECT_EQ(60, interval);
    EXPECT_EQ(10, count);
    EXPECT_EQ(1, averaging);
    EXPECT_DOUBLE_EQ(12.3, value);
    // The mode was never set directly in this test so far; it is 1 because writing the parameters
    // also switches interval measurement on with IMS,1.
    ASSERT_EQ(0, reader.GetIntervalMeasMode(l, &mode));
    EXPECT_EQ(1, mode);

    b.Clear();
    ASSERT_EQ(0, reader.SetIntervalMeasMode(l, 0));
    ASSERT_EQ(0, reader.SetIntervalMeasMode(l, 1));
    // Switching off needs one command. Switching on reads the settings first and sends them back,
    // so the 60 and 10 written earlier survive the time spent switched off.
    EXPECT_EQ((std::vector<std::string>{"IMS,0", "IMR", "IAR", "IMS,1,60,10"}), b.Commands());
    // One call from the parameters and one from each of the two mode changes. Clear empties the
    // command list but leaves this counter running.
    EXPECT_EQ(3, b.triggerOffCalls);
    // The interval and the count are at their upper limits here. With averaging off, the value is
    // left out of the command.
    ASSERT_EQ(0, reader.SetIntervalMeasParams(l, 3600, 9999, 0, 100.0));
    EXPECT_EQ("IAS,0", b.Commands().back());

    b.Clear();
    // Both ends of the range and a value between them. 2.3 has no exact binary form, so the test
    // for one decimal must tolerate rounding.
    for (double v : {0.1, 2.3, 100.0})
        EXPECT_EQ(0, reader.SetIntervalMeasParams(l, 10, 1, 1, v)) << v;
    // Below the range, two decimals, above the range, two decimals again, and NaN, for which
    // ordered comparisons are false and a test for being out of range would let it pass.
    for (double v : {0.05, 0.15, 100.1, 12.34, std::nan("")})
        EXPECT_EQ(kMxErrInvalidArgument, reader.SetIntervalMeasParams(l, 10, 1, 1, v)) << v;
    // From here each call puts one argument just past a limit: 10 to 3600 for the interval, 1 to
    // 9999 for the count, 0 or 1 for averaging.
    EXPECT_EQ(kMxErrInvalidArgument, reader.SetIntervalMeasParams(l, 9, 1, 1, 1.0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SetIntervalMeasParams(l, 3601, 1, 1, 1.0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SetIntervalMeasParams(l, 10, 0, 1, 1.0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SetIntervalMeasParams(l, 10, 10000, 1, 1.0));
    EXPECT_EQ(kMxErrInvalidArgument, reader.SetIntervalMeasParams(l, 10, 1, 2, 1.0));
    EXPECT_EQ(9u, b.Commands().size()) << "three accepted values, three commands each";
    // Three commands per accepted value put the averaging command of the second value at index 5.
    EXPECT_EQ("IAS,1,2.3", b.Commands()[5]);

    b.sim->InjectFor("IMS", mxsim::Fault::Er(20));
    // The counter runs on through the whole test, so the value before the refused call is the only
    // fair thing to compare with.
    const int calls = b.triggerOffCalls;
    EXPECT_EQ(520, reader.SetIntervalMeasMode(l, 0));
    EXPECT_EQ(calls, b.triggerOffCalls) << "nothing follows a refusal";
}

// Logs of `sizes` measurements each; probe 1 and 3 measured, measurement m
// with a temperature difference of m.
std::vector<mxsim::IntervalLog> Logs(std::vector<int> sizes)
{
    std::vector<mxsim::IntervalLog> logs;
    for (int size : sizes) {
        mxsim::IntervalLog log;
        for (int m = 1; m <= size; ++m) {
            mxsim::StoredMeasurement entry = TwoProbes("RED,PANEL");
            mxsim::StoredProbe one;
            // The measurement's own number travels in dT, so a test can tell from a record which
            // measurement it was read from.
            one.dT = m;
            // Slot 0 belongs to probe 1. Only that line is replaced; probe 3 keeps the line and
            // the ID from TwoProbes.
            entry.lines[0] = one.Line();
            log.measurements.push_back(entry);
        }
        logs.push_back(log);
    }
    return logs;
}

TEST(IntervalLogs, MetadataOfALog)
{
    Bench b;
    // The four sizes differ, so the 23 found for log 4 cannot have come from another log.
    b.sim->Update([](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, Logs({2, 3, 1, 23})); });
    CStoredDataReader reader;
    int logs = 0;
    ASSERT_EQ(0, reader.GetIntervalLogNum(b.StoredLinks(), &logs));
    EXPECT_EQ(4, logs);
    tagMXSDK2IntervalMetadata meta{};
    ASSERT_EQ(0, reader.GetIntervalMetadata(b.StoredLinks(), 4, &meta));
    EXPECT_EQ(4, +meta.logNo);
    EXPECT_EQ(23, +meta.dataCount);
    EXPECT_EQ(2023, +meta.start.year);
    EXPECT_EQ(10, +meta.start.hour);
    EXPECT_EQ(11, +meta.end.hour);
    EXPECT_EQ(0, +meta.end.second);
    tagMXSDK2IntervalMetadata missing{};
    EXPECT_EQ(kMxErrNoData, reader.GetIntervalMetadata(b.StoredLinks(), 5, &missing));
    // The number asked for is filled in even when the log does not exist.
    EXPECT_EQ(5, +missing.logNo);
    // Each metadata read first asks for the number of logs with LIR,0. Log 5 is above the four
    // reported, so that read stops there and no LIR,5 is sent.
    EXPECT_EQ((std::vector<std::string>{"LIR,0", "LIR,0", "LIR,4", "LIR,0"}), b.Commands());
}

TEST(IntervalLogs, ABlockOfTheLastMeasurementsAndTheCache)
{
    Bench b;
    b.sim->Update([](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, Logs({23})); });
    CStoredDataReader reader;
    const SStoredDataLinks l = b.StoredLinks();
    tagMXSDK2IntervalData records[10];
    std::size_t count = 10;
    ASSERT_EQ(0, reader.GetIntervalData(l, 1, 1, 21, records, &count, true)) << b.Dump();
    // The log holds 23 measurements, so the block starting at 21 ends after three, although the
    // array has room for ten.
    EXPECT_EQ((std::vector<std::string>{"LIR,0", "LIR,1", "LDG,1,21,1", "LDG,1,22,1", "LDG,1,23,1"}), b.Commands());
    EXPECT_EQ((std::vector<int>{21, 22, 23}), b.events) << "one progress event per measurement read";
    EXPECT_EQ(10u, count) << "the count is not changed on success";
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(21 + j, +records[j].measNo);
        EXPECT_EQ(1, +records[j].meta.logNo);
        EXPECT_EQ(23, +records[j].meta.dataCount);
        EXPECT_EQ(1, +records[j].data.probeNo);
        EXPECT_DOUBLE_EQ(21.0 + j, +records[j].data.dT);
    }
    int log = 0, first = 0, cached = 0;
    // The key is the log, the first measurement and the number of measurements held. The probe is
    // not part of it, which is why another probe can be served from the same block.
    reader.CacheKey(&log, &first, &cached);
    EXPECT_EQ(1, log);
    EXPECT_EQ(21, first);
    EXPECT_EQ(3, cached);

    // Probe 3 of the same block comes from the cache.
    b.Clear();
    b.events.clear();
    tagMXSDK2IntervalData three[3];
    // Exactly the three records left in the log are enough; room for a full ten is not demanded.
    std::size_t n = 3;
    ASSERT_EQ(0, reader.GetIntervalData(l, 1, 3, 21, three, &n, false));
    EXPECT_TRUE(b.Commands().empty());
    EXPECT_TRUE(b.events.empty());
    EXPECT_EQ(3, +three[0].data.probeNo);
    EXPECT_STREQ("RED,PANEL", three[2].data.calibChID);
    EXPECT_EQ(23, +three[2].measNo);

    // Measurement 24 is one past the end of an existing log, which gives a different code from a
    // log that does not exist.
    EXPECT_EQ(kMxErrValueTooHigh, reader.GetIntervalData(l, 1, 1, 24, records, &count, false));
    // Too small an array: the number needed.
    n = 2;
    EXPECT_EQ(kMxErrBufferTooSmall, reader.GetIntervalData(l, 1, 2, 21, three, &n, false));
    EXPECT_EQ(3u, n);
}

// The body answers one "ER10" line where eleven are due. Over serial each
// try ends with the port's time-out; over TCP the frame ends short of lines
// at once, and the connection stays for the next try and what follows.
class MissingMeasurement : public ::testing::TestWithParam<Link> {};

TEST_P(MissingMeasurement, GivesEmptyRecordsAndTheReadGoesOn)
{
    // Over TCP the time-out is far above the five-second limit checked below, so waiting for it
    // would fail the test. Over serial the tries do run into it, so it is kept short.
    Bench b(Bench::Body(), GetParam(), GetParam() == Link::Tcp ? 15000 : 300);
    std::vector<mxsim::IntervalLog> logs = Logs({3});
    logs[0].missing = {2};
    b.sim->Update([&](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, logs); });
    CStoredDataReader reader;
    tagMXSDK2IntervalData records[10];
    std::size_t count = 10;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, reader.GetIntervalData(b.StoredLinks(), 1, 3, 1, records, &count, false)) << b.Dump();
    if (GetParam() == Link::Tcp) {
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
            << "no wait for lines that never come";
    }
    // Measurement 2 is asked for twice, then given up as empty, and the read moves on to
    // measurement 3 instead of failing as a whole.
    EXPECT_EQ((std::vector<std::string>{"LIR,0", "LIR,1", "LDG,1,1,1", "LDG,1,2,1", "LDG,1,2,1", "LDG,1,3,1"}),
              b.Commands());
    EXPECT_EQ(3, +records[0].data.probeNo);
    EXPECT_STREQ("00000003", records[0].data.serialNo);
    EXPECT_EQ(2, +records[1].measNo);
    // The empty record still carries the probe that was asked for, its measurement number and its
    // log, so the caller can place it.
    EXPECT_EQ(3, +records[1].data.probeNo);
    EXPECT_EQ(1, +records[1].meta.logNo);
    EXPECT_STREQ("", records[1].data.serialNo);
    // A record that was never filled shows -1, which differs from the infinity given for a stored
    // zero.
    EXPECT_EQ(-1.0, +records[1].data.X);
    EXPECT_EQ(3, +records[2].measNo);
    EXPECT_STREQ("00000003", records[2].data.serialNo);
    int number = 0;
    // A further exchange shows that the short reply left nothing behind that would be taken for
    // the next answer.
    EXPECT_EQ(0, reader.GetIntervalLogNum(b.StoredLinks(), &number)) << b.Dump();
    EXPECT_EQ(1, number);
}

INSTANTIATE_TEST_SUITE_P(Links, MissingMeasurement, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Tcp ? "Tcp" : "Serial"; });

TEST(IntervalLogs, AReadThatFailsTwiceReturnsItsCode)
{
    Bench b(Bench::Body(), Link::Serial, 300);
    b.sim->Update([](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, Logs({2})); });
    // Two silences cover the first try and its one retry. The fault sits on the second
    // measurement, so one has already been read when the call fails.
    b.sim->InjectFor("LDG,1,2,1", mxsim::Fault::Silence(), 2);
    CStoredDataReader reader;
    tagMXSDK2IntervalData records[10];
    std::size_t count = 10;
    EXPECT_EQ(kMxSerialReadTimeout, reader.GetIntervalData(b.StoredLinks(), 1, 1, 1, records, &count, false));
    int log = -1;
    // Outputs the caller does not want may be null here. The -1 set before must turn into 0, the
    // key of an empty cache.
    reader.CacheKey(&log, nullptr, nullptr);
    EXPECT_EQ(0, log) << "nothing is cached from a failed read";
    // One failure is retried.
    b.Clear();
    b.sim->InjectFor("LDG,1,2,1", mxsim::Fault::Silence(), 1);
    EXPECT_EQ(0, reader.GetIntervalData(b.StoredLinks(), 1, 1, 1, records, &count, false));
    // LIR,0, LIR,1, the first measurement, and the second one twice. The logs are asked for again
    // because the failed read left no cache.
    EXPECT_EQ(5u, b.Commands().size()) << "the measurement is asked for twice";
}

}  // namespace
