// Instrument settings, identity texts, the raw command, the capability
// gates, the remote-mode and zero-calibration checks and the stored data of
// the wrapper against the simulated instrument over TCP.
#include <algorithm>
#include <functional>

#include <wx/event.h>
#include <wx/log.h>
#include <wx/time.h>

#include "WrapperBench.h"
#include "core/Settings.h"

namespace {

using namespace wrapbench;
using MX_SDK::ColorMeasureData;

// The commands sent by f, after the connection.
template <class F>
std::vector<std::string> CommandsOf(Bench& b, F f)
{
    // Whatever opening the connection and earlier calls sent is dropped first, so the returned
    // list holds just the traffic that f caused. Callers put their own EXPECT on the return code
    // inside f.
    b.Clear();
    f();
    return b.Commands();
}

TEST(Identity, TextsDecodedAsUtf8)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    // The name is replaced after Open, so the checks below pass only if the wrapper reads it again
    // instead of answering from what it learned while connecting.
    b.sim.Update([](mxsim::Instrument& in) {
        // The literal is split after \xBC because a hex escape takes in as many hex digits as
        // follow, and the f of the next word is one.
        in.modelName =
            "MX-DP8 Pr\xC3\xBC"
            "fkopf";
    });
    wxString text;
    ASSERT_EQ(b.sdk->getMxType(text), 0);
    EXPECT_EQ(text, wxString::FromUTF8("MX-DP8 Pr\xC3\xBC"
                                       "fkopf"));
    // "MX-DP8 Pr" is 9 characters, the umlaut 1 and "fkopf" 5, which makes 15. Decoding byte by
    // byte would give 16.
    EXPECT_EQ(text.length(), 15u);  // one character for the two bytes
    std::string raw;
    ASSERT_EQ(b.sdk->getDeviceName(raw), 0);
    // The std::string variant hands out the UTF-8 bytes undecoded, so the umlaut stays two bytes
    // here.
    EXPECT_EQ(raw,
              "MX-DP8 Pr\xC3\xBC"
              "fkopf");
    ASSERT_EQ(b.sdk->getMxVersion(text), 0);
    EXPECT_EQ(Utf8(text), "Ver.1.75.0000");
    ASSERT_EQ(b.sdk->getMxSerialNo(text), 0);
    EXPECT_EQ(Utf8(text), "10000001");
    ASSERT_EQ(b.sdk->getProbeSerialNo(text), 0);
    EXPECT_EQ(Utf8(text), "11111111");
    ASSERT_EQ(b.sdk->getProbeType(text), 0);
    EXPECT_EQ(Utf8(text), "MX-P73");
    int number = 0, type = 0;
    ASSERT_EQ(b.sdk->getProbeNumber(number), 0);
    EXPECT_EQ(number, 1);
    ASSERT_EQ(b.sdk->getProbeTypeNo(type), 0);
    EXPECT_EQ(type, 810);
}

// Open is not called here. Each output starts with a value other than the one expected afterwards,
// so a match proves that the failing call wrote its preset and did not leave the caller's variable
// alone. Code that ignores the 599 therefore works with these presets, for instance -1 for the
// probe number but 1 for the probe type.
TEST(NotOpen, OutputsHoldTheirPresets)
{
    Bench b(OneProbeBody(), Link::Tcp);
    MX_SDK::MXSDK& sdk = *b.sdk;
    wxString text = "x";
    std::string raw = "x";
    int n = 42, m = 42;
    double a = 5, c = 5;
    tagDisplayModes mode = static_cast<tagDisplayModes>(7);
    EXPECT_EQ(sdk.getMxType(text), 599);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(sdk.getDeviceName(raw), 599);
    EXPECT_TRUE(raw.empty());
    // The assignment yields the variable itself, so it is refilled and passed as the output in one
    // expression. Without the refill, text would still be empty from the call before and the check
    // would prove nothing.
    EXPECT_EQ(sdk.getProbeSerialNo(text = "x"), 599);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(sdk.getProbeNumber(n), 599);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(sdk.getProbeTypeNo(n), 599);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(sdk.getAveragingTimes(n = 42), 599);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(sdk.getDisplayDigits(n = 42), 599);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(sdk.getBrightnessUnit(n = 42), 599);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(sdk.getDisplayMode(mode), 599);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(sdk.getAnalogRange(a, c), 599);
    EXPECT_EQ(a, -999);
    EXPECT_EQ(c, -999);
    EXPECT_EQ(sdk.getFmaAnalogRange(a = 5), 599);
    EXPECT_EQ(a, -999);
    // m still holds the 42 of its declaration, so both outputs are seen to change to 0.
    EXPECT_EQ(sdk.getMeasurementRange(0, n = 4, m), 599);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(sdk.getSyncMode(n = 4, a = 5), 599);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(sdk.IMx_Command("IDO,1", text = "x"), 599);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(sdk.setShutterMode(1, 1), 0);  // not the MX-9: nothing to do
    EXPECT_EQ(sdk.deleteIntervalData(), 599);
    EXPECT_EQ(sdk.cancelSaveIntervalData(), 599);
    // This call answers 410 where its neighbours answer 599. 410 is the code whose SDK text starts
    // with "Null pointer."
    EXPECT_EQ(sdk.SetProbeWaveformSync(n), 410);
    // A closed wrapper answers by itself: none of the calls above may leave a command at the
    // instrument.
    EXPECT_TRUE(b.Commands().empty());
}

TEST(Settings, SettersSendTheirCommands)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    MX_SDK::MXSDK& sdk = *b.sdk;
    // Wrapping each setter in a function without parameters lets setters with different argument
    // lists share one table. The lambdas hold sdk by reference, so the table must not outlive it.
    struct Case {
        std::function<int()> set;
        const char* command;
    };
    const Case cases[] = {
        {[&] { return sdk.setDisplayDigits(0); }, "SNF,0"},
        {[&] { return sdk.setCalStandard(2); }, "MSS,2"},
        {[&] { return sdk.setAveragingMode(2); }, "FSC,2"},
        {[&] { return sdk.setAveragingTimes(5); }, "MTS,5,5"},
        {[&] { return sdk.setColorFlickerMeas(1); }, "MMS,1"},
        {[&] { return sdk.setMeasurementRange(0, 1, 3); }, "RGS,1,0,1,3"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> sent = CommandsOf(b, [&] { EXPECT_EQ(c.set(), 0) << c.command; });
        // The list is searched rather than compared whole, so other commands sent along with the
        // setting do not fail the case. The text itself must match exactly: setAveragingTimes(5)
        // has to give its number twice, as in MTS,5,5.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.command), sent.end()) << c.command << "\n" << b.Dump();
    }
    // The values read back are those the loop above has set, so these checks depend on the cases
    // in the table: digits 0, averaging times 5, standard 2.
    int n = 0, m = 0;
    ASSERT_EQ(sdk.getDisplayDigits(n), 0);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(sdk.getAveragingTimes(n), 0);
    EXPECT_EQ(n, 5);
    ASSERT_EQ(sdk.getCalStandard(n), 0);
    EXPECT_EQ(n, 2);
    // Kind 0 is asked whatever the kind: the range just set.
    const std::vector<std::string> asked = CommandsOf(b, [&] { EXPECT_EQ(sdk.getMeasurementRange(2, n, m), 0); });
    EXPECT_NE(std::find(asked.begin(), asked.end(), "RGR,1,0"), asked.end()) << b.Dump();
    // The caller passed kind 2, but that number must not appear in the command. The 1 and 3 read
    // back come from the RGS,1,0,1,3 case of the table.
    EXPECT_EQ(std::find(asked.begin(), asked.end(), "RGR,1,2"), asked.end());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(m, 3);
}

TEST(Settings, BrightnessUnitIsTheRecordsUnitOnlyWhenTheInstrumentTookIt)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    // The unit is a static member, shared by all ColorMeasureData records and by the tests of this
    // program. The test sets its own starting value and leaves 1 behind at its end.
    ColorMeasureData::mBrightnessUnit = 1;
    b.sim.InjectFor("LUS", mxsim::Fault::Er(10));
    // Starting from 1 and asking for 0 makes an early update visible: if the static member were
    // written before the instrument answered, it would hold 0 after this failure. The fault is
    // used up here, as the same call succeeds next.
    EXPECT_NE(b.sdk->setBrightnessUnit(0), 0);
    EXPECT_EQ(ColorMeasureData::mBrightnessUnit, 1);
    ASSERT_EQ(b.sdk->setBrightnessUnit(0), 0);
    EXPECT_EQ(ColorMeasureData::mBrightnessUnit, 0);
    int unit = 5;
    ASSERT_EQ(b.sdk->getBrightnessUnit(unit), 0);
    EXPECT_EQ(unit, 0);
    ASSERT_EQ(b.sdk->setBrightnessUnit(1), 0);
    EXPECT_EQ(ColorMeasureData::mBrightnessUnit, 1);
}

TEST(Settings, SyncValueOfTheMx9ToTwoDecimals)
{
    // Both instruments hold the same text, 59.9449. The MX-9 value must come back as 59.94, while
    // the other model's passes through with all four decimals.
    for (bool mx9 : {true, false}) {
        mxsim::Instrument in = mx9 ? mxsim::Instrument::Mx9A("90000009") : ProbeInstrument("Ver.1.75.0000");
        // The settings go into the instrument before the bench is built from it, so they are in
        // place when the connection opens.
        in.probes[0].settings["syncMode"] = "2";
        in.probes[0].settings["extSync"] = "59.9449";
        Bench b(in, Link::Tcp);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        int mode = -1;
        double value = 0;
        ASSERT_EQ(b.sdk->getSyncMode(mode, value), 0);
        EXPECT_EQ(mode, 2);
        EXPECT_DOUBLE_EQ(value, mx9 ? 59.94 : 59.9449) << mx9;
    }
}

// Keeps the log records it is given.
class CapturingLog : public wxLog {
protected:
    // Overriding at this level receives the message as it was logged, together with its level and
    // time, before wxLog adds a timestamp or prefix to the text. That allows the exact comparison
    // in the test below.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
    {
        records.emplace_back(level, Utf8(text));
        times.push_back(info.timestampMS);
    }

public:
    // The two lists grow together: entry i of times belongs to entry i of records.
    std::vector<std::pair<wxLogLevel, std::string>> records;
    std::vector<wxLongLong_t> times;  // milliseconds since 1970
};

TEST(Settings, SyncReadTracedWhenTheToolkitLogsAboveLevel5)
{
    mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
    in.probes[0].settings["syncMode"] = "2";
    in.probes[0].settings["extSync"] = "59.9449";
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    // Log level, enabled flag and active target are global to wxWidgets, so the present values are
    // kept here and put back. EnableLogging returns the former state, and logging has to be on or
    // no record would arrive at any level.
    const wxLogLevel saved = wxLog::GetComponentLevel("wx");
    const bool enabled = wxLog::EnableLogging(true);
    // Debug (6) is above 5; Info (5) is not.
    for (const wxLogLevel level : {wxLOG_Debug, wxLOG_Trace, wxLOG_Info}) {
        SCOPED_TRACE(level);
        // A new target for each level keeps the records of one round out of the next.
        // SetActiveTarget hands back the former target, and the test remains the owner of the one
        // it created.
        auto* capture = new CapturingLog;
        wxLog* previous = wxLog::SetActiveTarget(capture);
        wxLog::SetComponentLevel("wx", level);
        int mode = -1;
        double value = 0;
        const int rc = b.sdk->getSyncMode(mode, value);
        // Level and target are restored right after the read, so nothing logged later joins the
        // captured records. The capture must also stop being the active target before it is
        // deleted at the end of the round, or wxLog would keep a dangling pointer.
        wxLog::SetComponentLevel("wx", saved);
        wxLog::SetActiveTarget(previous);
        // The checks from here on are EXPECT, not ASSERT: leaving early would skip the delete and
        // the restoring of the enabled flag.
        EXPECT_EQ(rc, 0);
        // In the Debug round too the record is expected at level Trace, so its own level does not
        // follow the toolkit's. The text carries the return code and the value after it was cut to
        // two decimals: 59.9449 becomes 59.94, printed as 59.940000.
        const std::vector<std::pair<wxLogLevel, std::string>> expected =
            level > 5
                ? std::vector<std::pair<wxLogLevel, std::string>>{{wxLOG_Trace, "retVal:0\tSyncModeVal:59.940000"}}
                : std::vector<std::pair<wxLogLevel, std::string>>{};
        EXPECT_EQ(capture->records, expected);
        // Stamped with the time of the read, within a minute.
        for (const wxLongLong_t ms : capture->times)
            EXPECT_NEAR(static_cast<double>(ms), static_cast<double>(wxGetUTCTimeMillis().GetValue()), 60000.0);
        delete capture;
    }
    wxLog::EnableLogging(enabled);
}

TEST(RawCommand, LinesJoinedByCarriageReturns)
{
    mxsim::Instrument in = OneProbeBody();
    mxsim::StoredMeasurement m;
    // One stored measurement with a single probe line, filed under number 1, is what SDR,1 fetches
    // below.
    m.lines = {mxsim::StoredProbe().Line()};
    mxsim::SetStoredMeasurement(in, 1, m);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    wxString reply;
    ASSERT_EQ(b.sdk->IMx_Command("IDO,1", reply), 0);
    // The carriage return ends each line rather than only separating two, so a reply of one line
    // has it as well.
    EXPECT_EQ(Utf8(reply), "OK00,MX-7,0,MX-DP8,Ver.1.75.0000\r");
    ASSERT_EQ(b.sdk->IMx_Command("SDR,1", reply), 0) << b.Dump();
    const std::string text = Utf8(reply);
    // Eleven ends of line mean an eleven-line reply.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 11) << text;
    // A reply taken over at the length of its buffer instead of its text would show up here as
    // embedded NULs.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(text.rfind("OK00", 0), 0u);
    EXPECT_NE(text.find("\rP1,"), std::string::npos) << text;
    // One command a call: a carriage return inside is refused.
    b.Clear();
    // reply still holds the SDR text, so finding it empty proves that the refusal clears it. The
    // first half, IDO,1, must not be sent either: the whole text is turned down before any
    // traffic.
    EXPECT_NE(b.sdk->IMx_Command("IDO,1\rRST,0,2", reply), 0);
    EXPECT_TRUE(reply.empty());
    EXPECT_TRUE(b.Commands().empty());
}

// Firmware gates at their boundaries, on an instrument of the MX-7 family
// that is not the MX-DP8 body.
TEST(CapabilityGates, FirmwareBoundaries)
{
    // The versions come in pairs just below and at a threshold, and one gate changes within each
    // pair: integration time at 1.20, sync assist at 1.25, VRR at 1.40 and multi-channel at 1.75.
    // A gate once open stays open for the later versions in the table.
    struct Case {
        const char* version;
        bool vrr, syncAssist, integration, multiChannel;
    };
    const Case cases[] = {
        {"Ver.1.19.9999", false, false, false, false}, {"Ver.1.20.0000", false, false, true, false},
        {"Ver.1.24.9999", false, false, true, false},  {"Ver.1.25.0000", false, true, true, false},
        {"Ver.1.39.9999", false, true, true, false},   {"Ver.1.40.0000", true, true, true, false},
        {"Ver.1.74.9999", true, true, true, false},    {"Ver.1.75.0000", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bench b(ProbeInstrument(c.version), Link::Tcp);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        EXPECT_EQ(b.sdk->IsVRRSupported(), c.vrr);
        EXPECT_EQ(b.sdk->IsSyncAssistScanSupported(), c.syncAssist);
        EXPECT_EQ(b.sdk->IsIntegrationTimeSupported(), c.integration);
        EXPECT_EQ(b.sdk->IsVersionFirmwareMultiCHSupported(), c.multiChannel);
        // The voltage setting is read and written back unchanged.
        const std::vector<std::string> sent =
            CommandsOf(b, [&] { EXPECT_EQ(b.sdk->IsEXTVoltageSupported(), c.syncAssist); });
        // The external voltage gate shares its column with sync assist, as both open at 1.25. This
        // query is more than a look at the version: on a supporting instrument it sends a set
        // command, so code that counts or compares commands has to allow for it.
        if (c.syncAssist) {
            EXPECT_NE(std::find(sent.begin(), sent.end(), "VSV,0"), sent.end()) << b.Dump();
        }
        EXPECT_FALSE(b.sdk->IsDPDevice());
        EXPECT_FALSE(b.sdk->IsMX9ADevice());
    }
}

TEST(CapabilityGates, TheMx9AndTheDisplayProbeBody)
{
    // Both versions lie below all thresholds of the MX-7 table, yet four of the gates are open:
    // for the MX-9 they do not follow those thresholds. Multi-channel does depend on the version,
    // but turns at 1.15 instead of 1.75.
    for (const char* version : {"Ver.1.14.9999", "Ver.1.15.0000"}) {
        mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
        in.version = version;
        Bench b(in, Link::Tcp);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        EXPECT_TRUE(b.sdk->IsMX9ADevice());
        EXPECT_TRUE(b.sdk->IsVRRSupported());
        EXPECT_TRUE(b.sdk->IsEXTVoltageSupported());
        EXPECT_TRUE(b.sdk->IsSyncAssistScanSupported());
        EXPECT_TRUE(b.sdk->IsIntegrationTimeSupported());
        EXPECT_EQ(b.sdk->IsVersionFirmwareMultiCHSupported(), std::string(version) == "Ver.1.15.0000") << version;
    }
    // Version 1.75.0000 opens all the gates on the other MX-7 instrument. The display probe body
    // with the same version keeps them shut, so the model has to be considered along with the
    // version.
    Bench body(OneProbeBody(), Link::Tcp);  // MX-DP8, Ver.1.75.0000
    ASSERT_EQ(body.Open(), 0) << body.Dump();
    EXPECT_TRUE(body.sdk->IsDPDevice());
    EXPECT_FALSE(body.sdk->IsVRRSupported());
    EXPECT_FALSE(body.sdk->IsEXTVoltageSupported());
    EXPECT_FALSE(body.sdk->IsSyncAssistScanSupported());
    EXPECT_FALSE(body.sdk->IsIntegrationTimeSupported());
    EXPECT_FALSE(body.sdk->IsVersionFirmwareMultiCHSupported());
}

TEST(CapabilityGates, UnreadableVersionGatesOff)
{
    // The first text ends before any number and the second has a letter where the number should
    // start. Neither keeps the connection from opening; the gates just answer no.
    for (const char* version : {"Ver", "Ver.A.40.0000"}) {
        SCOPED_TRACE(version);
        Bench b(ProbeInstrument(version), Link::Tcp);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        EXPECT_FALSE(b.sdk->IsVRRSupported());
        EXPECT_FALSE(b.sdk->IsEXTVoltageSupported());
        EXPECT_FALSE(b.sdk->IsSyncAssistScanSupported());
        EXPECT_FALSE(b.sdk->IsIntegrationTimeSupported());
        EXPECT_FALSE(b.sdk->IsVersionFirmwareMultiCHSupported());
    }
    // This bench is not opened. The queries return a plain bool with no room for an error, so a
    // missing connection also reads as not supported.
    Bench closed(OneProbeBody(), Link::Tcp);
    EXPECT_FALSE(closed.sdk->IsWaveformSupported());
    EXPECT_FALSE(closed.sdk->IsExpandedSamplingNumberSupported());
    EXPECT_FALSE(closed.sdk->IsVRRSupported());
    EXPECT_FALSE(closed.sdk->IsDPDevice());
    EXPECT_FALSE(closed.sdk->IsMX9ADevice());
}

TEST(ZeroCalibration, StatusOfTheProbe)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    SetProbe(b, 1, "zeroCal", "1");
    EXPECT_TRUE(b.sdk->isProbeZeroCalibrated());
    SetProbe(b, 1, "zeroCal", "0");
    EXPECT_FALSE(b.sdk->isProbeZeroCalibrated());
    // A status that cannot be read counts as not zero-calibrated.
    SetProbe(b, 1, "zeroCal", "1");
    // The status was set back to 1 just before, so the false that follows can come only from the
    // failed read and not from the value.
    b.sim.InjectFor("STR,1,23", mxsim::Fault::Er(10), -1);
    EXPECT_FALSE(b.sdk->isProbeZeroCalibrated());
}

TEST(Shutter, OnlyTheMx9)
{
    Bench mx7(ProbeInstrument("Ver.1.75.0000"), Link::Tcp);
    ASSERT_EQ(mx7.Open(), 0);
    const std::vector<std::string> none = CommandsOf(mx7, [&] { EXPECT_EQ(mx7.sdk->setShutterMode(1, 1), 0); });
    // Here the whole list is compared: the model query is the one command allowed, and a shutter
    // command to this instrument would be a failure even though the call returns 0.
    EXPECT_EQ(none, std::vector<std::string>{"IDO,1"});

    Bench mx9(mxsim::Instrument::Mx9A("90000009"), Link::Tcp);
    ASSERT_EQ(mx9.Open(), 0);
    // The first argument is turned round on its way to the instrument: 1 is sent as DMT,1,0 and 0
    // as DMT,1,1.
    std::vector<std::string> sent = CommandsOf(mx9, [&] { EXPECT_EQ(mx9.sdk->setShutterMode(1, 1), 0); });
    EXPECT_NE(std::find(sent.begin(), sent.end(), "DMT,1,0"), sent.end()) << mx9.Dump();
    sent = CommandsOf(mx9, [&] { EXPECT_EQ(mx9.sdk->setShutterMode(0, 1), 0); });
    EXPECT_NE(std::find(sent.begin(), sent.end(), "DMT,1,1"), sent.end()) << mx9.Dump();
}

// The instrument holds one measurement under number 7 and one interval log with two measurements.
// The bench sits behind a pointer because it can be built only after SetUp has filled the
// instrument.
class StoredData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date format is a static setting shared with other tests. It is saved before anything
        // can fail, because GoogleTest runs TearDown even after a failed ASSERT in SetUp.
        savedDate = Settings::DateFormat;
        mxsim::Instrument in = OneProbeBody();
        mxsim::StoredMeasurement m;
        m.lines = {mxsim::StoredProbe().Line()};
        mxsim::SetStoredMeasurement(in, 7, m);
        mxsim::IntervalLog log;
        log.measurements = {m, m};
        mxsim::SetIntervalLogs(in, {log});
        b = std::make_unique<Bench>(in, Link::Tcp);
        ASSERT_EQ(b->Open(), 0) << b->Dump();
    }
    void TearDown() override { Settings::DateFormat = savedDate; }
    wxString savedDate;
    std::unique_ptr<Bench> b;
};

TEST_F(StoredData, MeasurementSavedInTheChosenDateOrder)
{
    Settings::DateFormat = "%d/%m/%Y";
    const std::string path = b->home.Path("Messung \xC3\xBC.csv");  // the path goes as UTF-8
    ASSERT_EQ(b->sdk->saveMeasurementData(7, MX_SDK::MXSDK::MEAS_DATA_BY_DATA_NUMBER, wxString::FromUTF8(path)), 0)
        << b->Dump();
    const std::string text = ReadFile(path);
    // With the day first, 5 April becomes 5/4/2023. Day and month are written without leading
    // zeros, although %d and %m would normally pad them.
    EXPECT_NE(text.find("\n5/4/2023 10:20:30,1,95.05,100,108.9,"), std::string::npos) << text;
    EXPECT_TRUE(b->Sent("SDR,7"));

    b->Clear();
    // The value 2 is not accepted as a data type. The refusal comes before the instrument is
    // asked, so the command list stays empty.
    EXPECT_EQ(b->sdk->saveMeasurementData(7, static_cast<MX_SDK::MXSDK::MeasDataType>(2),
                                          wxString::FromUTF8(b->home.Path("no.csv"))),
              599);
    EXPECT_TRUE(b->Commands().empty());

    tagMXSDK2MeasData records[10];
    // The count passed in matches the size of the array, so the call is told how many records it
    // has room for.
    size_t count = 10;
    ASSERT_EQ(b->sdk->getMeasurementData(7, records, &count), 0);
    EXPECT_NEAR(records[0].X, 95.05, 1e-9);
    EXPECT_STREQ(records[0].serialNo, "00000001");
}

TEST_F(StoredData, IntervalLogSavedWithItsMetadata)
{
    Settings::DateFormat = "%m/%d/%Y";
    tagMXSDK2IntervalMetadata meta{};
    ASSERT_EQ(b->sdk->getIntervalMetadata(1, &meta), 0) << b->Dump();
    EXPECT_EQ(meta.logNo, 1);
    EXPECT_EQ(meta.dataCount, 2);
    EXPECT_EQ(meta.start.year, 2023);
    const std::string path = b->home.Path("log.csv");
    ASSERT_EQ(b->sdk->saveIntervalData(1, wxString::FromUTF8(path)), 0) << b->Dump();
    const std::string text = ReadFile(path);
    // The month comes first here, so 5 April reads 4/5/2023. The time is unpadded too: 10:0:0.
    EXPECT_NE(text.find("Start Time: ,4/5/2023 10:0:0,"), std::string::npos) << text;
    ASSERT_EQ(b->sdk->deleteIntervalData(), 0);
    // The deletions share one command. SDD,1,0 goes to the interval data, SDD,0,7 to the single
    // measurement 7 and SDD,0,0 to all measurements, so a 0 in the last place means everything
    // there.
    EXPECT_TRUE(b->Sent("SDD,1,0"));
    ASSERT_EQ(b->sdk->deleteMeasurementData(7), 0);
    EXPECT_TRUE(b->Sent("SDD,0,7"));
    ASSERT_EQ(b->sdk->deleteAllMeasurementData(), 0);
    EXPECT_TRUE(b->Sent("SDD,0,0"));
}

}  // namespace
