// User calibration through the wrapper against the simulated instrument
// over TCP: a matrix and a single-point calibration of a channel read back,
// the calibration measurements and their failures, multi-channel
// calibration, and the ND-filter calibration of the MX-9 with its waits.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "MemoryBench.h"

namespace {

using namespace wrap3;
using MX_SDK::CalibData;
using MX_SDK::CalibMemoryData;
using MX_SDK::ICIr;
using MX_SDK::NDCalibStatus;
using MX_SDK::NDLuminanceJudgment;
using Clock = std::chrono::steady_clock;

// CIE 15 chromaticity of illuminant D65 (2 degrees), the light the
// simulated probes look at (X 95.047, Y 100, Z 108.883).
constexpr double kD65x = 0.31271;
constexpr double kD65y = 0.32902;
// Absolute tolerance for x and y. It covers the rounding of the two constants above: 95.047 /
// (95.047 + 100 + 108.883) is 0.312727, which lies 0.000017 from kD65x.
constexpr double kChromaticity = 1e-4;

long long MsSince(Clock::time_point start)
{
    // The cast drops the fraction of a millisecond, so a check for at least 500 passes only when
    // the full half second has gone by. The steady clock keeps the result independent of changes
    // to the system time.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The date of a command ending in ",YYYY,MM,DD,hh,mm,ss"; false when it has none.
bool DateOf(const std::string& command, int (&date)[6])
{
    // The date tail has a fixed length: a comma and four digits, then five times a comma and two
    // digits, 5 + 15 = 20 characters. In "ETR,9,2023,01,01,00,00,00" (25 characters) it starts at
    // index 5, the comma after the 9. A shorter command has no room for it and gives npos.
    const size_t at = command.size() >= 20 ? command.size() - 20 : std::string::npos;
    if (at == std::string::npos || command[at] != ',')
        return false;
    // Catches anything left over after the seconds: sscanf returns 6 when the text ends there and
    // 7 when one more character could be read. On false the array may already be partly filled.
    char tail;
    return std::sscanf(command.c_str() + at, ",%4d,%2d,%2d,%2d,%2d,%2d%c", &date[0], &date[1], &date[2], &date[3],
                       &date[4], &date[5], &tail) == 6;
}

// Sets a value on the instrument itself, where SetProbe sets one on a single probe. It applies to
// what the simulator does from then on and stays until the test sets the key again.
void SetInstrument(Bench& b, const std::string& key, const std::string& value)
{
    b.sim.Update([&](mxsim::Instrument& in) { in.settings[key] = value; });
}

// Opens and starts a user calibration on the channel.
void StartCalibration(Bench& b, int channel)
{
    // The ASSERT macros need a function returning void, and a failure in here ends this helper
    // only, not the test that called it.
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    // The channel is chosen before the calibration opens. Enter takes no channel of its own, so
    // this is the one its ETR command names and the one the tests read back.
    ASSERT_EQ(b.sdk->setMemoryChannelNo(channel), 0);
    ASSERT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(b.sdk->LvxyCalMode(true), 0); }), "UCS"),
              std::vector<std::string>{"UCS,1"});
}

// One row per colour: the command expected for the measurement, the target values to enter, and
// the start of the command that must carry them.
struct Target {
    ICIr colour;
    const char* measureCommand;
    double x, y, Lv;
    const char* targetCommand;  // the white one continues with channel, code, values and the date
};

TEST(MatrixCalibration, FourColoursMeasuredAndEnteredIntoTheChannel)
{
    Bench b(OneProbeBody(), Link::Tcp);
    StartCalibration(b, 5);
    MX_SDK::MXSDK& sdk = *b.sdk;
    // Each target value goes out nine characters long, so the number of decimals shrinks as the
    // integer part grows: 7.2200000, 21.260000, 100.00000. Only the white command names the
    // channel (5) and ends with the date.
    const Target targets[] = {
        {MX_SDK::ICIr_Red, "MRD,2", 0.64, 0.33, 21.26, "URD,0,0.6400000,0.3300000,21.260000"},
        {MX_SDK::ICIr_Green, "MGR,2", 0.30, 0.60, 71.52, "UGR,0,0.3000000,0.6000000,71.520000"},
        {MX_SDK::ICIr_Blue, "MBL,2", 0.15, 0.06, 7.22, "UBL,0,0.1500000,0.0600000,7.2200000"},
        {MX_SDK::ICIr_White, "MWT,2", 0.3127, 0.3290, 100.0, "UWT,5,0,0.3127000,0.3290000,100.00000,"},
    };
    for (const Target& t : targets) {
        CalibData measured;
        // Preset to a value that is not success, so that the 0 expected below proves the call
        // wrote the field.
        measured.code = 42;
        std::vector<std::string> sent =
            CommandsOf(b, [&] { EXPECT_EQ(sdk.getCurrentCalibMeasure(t.colour, &measured), 0); });
        EXPECT_EQ(sent, std::vector<std::string>{t.measureCommand});
        EXPECT_EQ(measured.code, 0);
        EXPECT_NEAR(measured.sx, kD65x, kChromaticity);
        EXPECT_NEAR(measured.sy, kD65y, kChromaticity);
        EXPECT_NEAR(measured.Lv, 100.0, 1e-3);

        sent = CommandsOf(b, [&] { EXPECT_EQ(sdk.LvxyCalib(t.colour, t.x, t.y, t.Lv), 0); });
        ASSERT_FALSE(sent.empty());
        // Compares only as many characters as the expected text has, because the date at the end
        // of the white command changes from run to run.
        EXPECT_EQ(sent[0].compare(0, std::strlen(t.targetCommand), t.targetCommand), 0) << sent[0];
    }
    const std::vector<std::string> sent = CommandsOf(b, [&] { EXPECT_EQ(sdk.Enter(), 0); });
    const std::vector<std::string> etr = Starting(sent, "ETR");
    ASSERT_EQ(etr.size(), 1u) << Joined(sent);
    EXPECT_EQ(etr[0].compare(0, 6, "ETR,5,"), 0);
    int entered[6] = {};
    ASSERT_TRUE(DateOf(etr[0], entered)) << etr[0];

    // Each target lies in its colour's place on the instrument.
    const mxsim::MemoryChannel stored = Channel(b, 1, 5);
    EXPECT_DOUBLE_EQ(stored.colours[0].x, 0.3127);  // white first
    EXPECT_DOUBLE_EQ(stored.colours[1].x, 0.64);    // then red, green, blue
    EXPECT_DOUBLE_EQ(stored.colours[2].y, 0.60);
    EXPECT_DOUBLE_EQ(stored.colours[3].lv, 7.22);

    CalibMemoryData data;
    ASSERT_EQ(sdk.getCalibrationMemoryData(data, 1, 5), 0) << b.Dump();
    EXPECT_TRUE(data.isRead);
    // Mode 2 follows from targets for all four colours. The single-point test below enters white
    // alone and reads back 1.
    EXPECT_EQ(data.calibrationMode, 2);
    // The serial number is text on the simulated probe ("11111111") and comes back from the
    // wrapper as a number.
    EXPECT_EQ(data.calProbeSerialNo, 11111111);
    EXPECT_DOUBLE_EQ(data.targetX, 0.3127);
    EXPECT_DOUBLE_EQ(data.targetY, 0.3290);
    EXPECT_DOUBLE_EQ(data.targetLv, 100.0);
    EXPECT_EQ(data.ndCalibrationKind, 0);
    const int read[6] = {data.calibDate.year, data.calibDate.month,  data.calibDate.day,
                         data.calibDate.hour, data.calibDate.minute, data.calibDate.second};
    // The date is compared with the one the ETR command carried, not with the clock of the test,
    // so a second that ticks over in between does not matter.
    EXPECT_EQ(std::vector<int>(read, read + 6), std::vector<int>(entered, entered + 6));
    int current[6] = {};
    // This call names no channel. Channel 5 is still the selected one, so it has to give the date
    // just entered there.
    ASSERT_EQ(sdk.getCalibDateTime(1, current[0], current[1], current[2], current[3], current[4], current[5]), 0);
    EXPECT_EQ(std::vector<int>(current, current + 6), std::vector<int>(entered, entered + 6));
}

TEST(SinglePointCalibration, WhiteAloneEnteredIntoTheChannel)
{
    Bench b(OneProbeBody(), Link::Tcp);
    StartCalibration(b, 6);
    MX_SDK::MXSDK& sdk = *b.sdk;
    CalibData measured;
    ASSERT_EQ(sdk.getCurrentCalibMeasure(MX_SDK::ICIr_White, &measured), 0);
    // The measured chromaticity is handed back as the target and only the luminance is changed, to
    // 150. The stored x and y are therefore checked with the tolerance, the luminance exactly.
    ASSERT_EQ(sdk.LvxyCalib(MX_SDK::ICIr_White, measured.sx, measured.sy, 150.0), 0);
    ASSERT_EQ(sdk.Enter(), 0) << b.Dump();

    CalibMemoryData data;
    ASSERT_EQ(sdk.getCalibrationMemoryData(data, 1, 6), 0);
    EXPECT_EQ(data.calibrationMode, 1);
    EXPECT_NEAR(data.targetX, kD65x, kChromaticity);
    EXPECT_NEAR(data.targetY, kD65y, kChromaticity);
    EXPECT_DOUBLE_EQ(data.targetLv, 150.0);
    // The user calibration has ended: a colour target is refused again.
    EXPECT_EQ(sdk.LvxyCalib(MX_SDK::ICIr_Red, 0.64, 0.33, 20.0), 401);
}

TEST(CalibrationSetters, ExactCommands)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    MX_SDK::MXSDK& sdk = *b.sdk;
    ASSERT_EQ(sdk.setMemoryChannelNo(9), 0);
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.LvxyCalMode(true), 0); }), "UCS"),
              std::vector<std::string>{"UCS,1"});
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.LvxyCalMode(false), 0); }), "UCS"),
              std::vector<std::string>{"UCS,0"});
    // The ND form of the mode switch is the MX-9's alone.
    EXPECT_TRUE(CommandsOf(b, [&] { EXPECT_EQ(sdk.DisableND(true), 446); }).empty());
    // The shutter flag is handed on: closed sends the form with 0.
    for (bool closed : {true, false}) {
        const std::vector<std::string> zrc = Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.CalZero(closed), 0); }), "ZRC");
        ASSERT_EQ(zrc.size(), 1u);
        int date[6] = {};
        EXPECT_EQ(zrc[0].compare(0, 6, closed ? "ZRC,0," : "ZRC,1,"), 0) << zrc[0];
        EXPECT_TRUE(DateOf(zrc[0], date)) << zrc[0];
    }
    // The store command carries the channel and the date; without an open
    // calibration the instrument refuses it (ER10), also in the retry with
    // the fixed date.
    const std::vector<std::string> etr = Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.Enter(), 510); }), "ETR");
    // Two store commands for one Enter: the first carries the current date, the second is the
    // retry. Both name channel 9, chosen at the start of the test.
    ASSERT_EQ(etr.size(), 2u);
    int date[6] = {};
    EXPECT_EQ(etr[0].compare(0, 6, "ETR,9,"), 0) << etr[0];
    EXPECT_TRUE(DateOf(etr[0], date)) << etr[0];
    EXPECT_EQ(etr[1], "ETR,9,2023,01,01,00,00,00");
}

// The three calibration measurements of one colour, as a table.
struct MeasureForm {
    // The command has to match the arguments that run passes on; change the two together.
    const char* name;
    const char* command;
    std::function<int(MX_SDK::MXSDK&, CalibData*)> run;
};

// The automatic form keeps the pointer, not the value, so the caller's variable must outlive the
// table. Its first argument, 42, arrives in the command as 1, while the 128 after it is sent
// unchanged: "MGR,6,1,128".
std::vector<MeasureForm> MeasureForms(int* warning)
{
    return {
        {"plain", "MGR,2",
         [](MX_SDK::MXSDK& s, CalibData* d) { return s.getCurrentCalibMeasure(MX_SDK::ICIr_Green, d); }},
        {"tone", "MGR,2,0,200",
         [](MX_SDK::MXSDK& s, CalibData* d) { return s.getCurrentCalibNoneAutoMeasure(MX_SDK::ICIr_Green, 200, d); }},
        {"automatic", "MGR,6,1,128",
         [warning](MX_SDK::MXSDK& s, CalibData* d) {
             return s.getCurrentCalibMeasureAutoCalib(MX_SDK::ICIr_Green, 42, 128, warning, d);
         }},
    };
}

// A record filled with values that neither a measurement nor a failure in these tests produces. It
// tells a field that was written, even with 0, from one that was left alone.
CalibData Sentinel()
{
    CalibData d;
    d.sx = d.sy = d.Lv = 7.0;
    d.code = 42;
    return d;
}

TEST(CalibrationMeasure, EachFormSendsItsCommandAndReadsTheDisplayProbe)
{
    // A probe with multi-channel calibration is needed here, because a body refuses the tone form
    // with 401, as the ABodyHasNone test shows.
    Bench b(MultiChannelProbe(), Link::Tcp);
    StartCalibration(b, 5);
    // Starts at -1, so the 0 expected after the loop shows that the automatic form wrote it; the
    // other two forms do not take a warning.
    int warning = -1;
    for (const MeasureForm& form : MeasureForms(&warning)) {
        CalibData d = Sentinel();
        EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(form.run(*b.sdk, &d), 0) << form.name; }),
                  std::vector<std::string>{form.command});
        EXPECT_EQ(d.code, 0);
        EXPECT_NEAR(d.sx, kD65x, kChromaticity) << form.name;
        EXPECT_NEAR(d.sy, kD65y, kChromaticity) << form.name;
    }
    EXPECT_EQ(warning, 0);
    // The tone scales the patch: 200 of 255.
    CalibData d;
    ASSERT_EQ(b.sdk->getCurrentCalibNoneAutoMeasure(MX_SDK::ICIr_Green, 200, &d), 0);
    // 100 * 200 / 255 is about 78.43. The loop above leaves Lv unchecked because it differs with
    // the tone of each form.
    EXPECT_NEAR(d.Lv, 100.0 * 200 / 255, 1e-3);
    // Too little light for the automatic calibration: the warning, still values.
    SetInstrument(b, "calMeasure.okCode", "4");
    ASSERT_EQ(b.sdk->getCurrentCalibMeasureAutoCalib(MX_SDK::ICIr_Green, 0, 255, &warning, &d), 0);
    EXPECT_EQ(warning, 1);
    EXPECT_NEAR(d.Lv, 100.0, 1e-3);
}

TEST(CalibrationMeasure, AFailureAfterAGoodMeasurementGivesTheFailureAndZerosNotTheOldValues)
{
    Bench b(MultiChannelProbe(), Link::Tcp);
    StartCalibration(b, 5);
    int warning = -1;
    for (const MeasureForm& form : MeasureForms(&warning)) {
        SetInstrument(b, "calMeasure.error", "");
        // A good measurement comes first in every pass, so that there are old values which a
        // failing call could wrongly hand out again.
        CalibData good;
        ASSERT_EQ(form.run(*b.sdk, &good), 0) << form.name;
        // The bound must stay below the dimmest form: the automatic one runs with tone 128, and
        // 100 * 128 / 255 is only about 50.2.
        ASSERT_GT(good.Lv, 50.0);

        SetInstrument(b, "calMeasure.error", "19");
        CalibData d = Sentinel();
        // The failure is reported twice, as the return value and in the code field of the record,
        // and the two must agree.
        EXPECT_EQ(form.run(*b.sdk, &d), 426) << form.name;
        EXPECT_EQ(d.code, 426) << form.name;
        EXPECT_EQ(d.sx, 0) << form.name;
        EXPECT_EQ(d.sy, 0) << form.name;
        EXPECT_EQ(d.Lv, 0) << form.name;
    }
}

TEST(CalibrationMeasure, ABusyAutomaticCalibrationLeavesTheResultAsItWas)
{
    Bench b(MultiChannelProbe(), Link::Tcp);
    StartCalibration(b, 5);
    SetInstrument(b, "calMeasure.error", "25");
    int warning = 0;
    CalibData d = Sentinel();
    EXPECT_EQ(b.sdk->getCurrentCalibMeasureAutoCalib(MX_SDK::ICIr_Blue, 0, 255, &warning, &d), 525);
    EXPECT_EQ(d.sx, 7.0);
    EXPECT_EQ(d.Lv, 7.0);
    EXPECT_EQ(d.code, 42);
    // The same reply to the plain form is a failed measurement.
    EXPECT_EQ(b.sdk->getCurrentCalibMeasure(MX_SDK::ICIr_Blue, &d), 426);
    // The record still held the sentinel values after the busy reply, so the 426 and the 0 can
    // only come from the plain form.
    EXPECT_EQ(d.code, 426);
    EXPECT_EQ(d.Lv, 0);
}

TEST(CalibrationMeasure, NoResultRecordOrNoInstrument)
{
    Bench b(MultiChannelProbe(), Link::Tcp);
    int warning = 0;
    // Nothing has been opened yet, so each form must give 599 and overwrite the sentinel. The
    // three sentinel values add up to 21, which makes a sum of 0 a sign that they were cleared.
    for (const MeasureForm& form : MeasureForms(&warning)) {
        CalibData d = Sentinel();
        EXPECT_EQ(form.run(*b.sdk, &d), 599) << form.name;
        EXPECT_EQ(d.code, 599);
        EXPECT_EQ(d.sx + d.sy + d.Lv, 0);
    }
    StartCalibration(b, 5);
    // Now an instrument is connected, and the missing record alone leads to 599. The empty command
    // list shows that the refusal comes before anything is sent.
    for (const MeasureForm& form : MeasureForms(&warning))
        EXPECT_TRUE(CommandsOf(b, [&] { EXPECT_EQ(form.run(*b.sdk, nullptr), 599) << form.name; }).empty());
    // A null warning is the SDK's to refuse; the result then says so.
    CalibData d = Sentinel();
    EXPECT_EQ(b.sdk->getCurrentCalibMeasureAutoCalib(MX_SDK::ICIr_Red, 0, 255, nullptr, &d), 410);
    EXPECT_EQ(d.code, 410);
    EXPECT_EQ(d.Lv, 0);
}

TEST(MultiChannel, ChannelsColourInterpolationAndTones)
{
    Bench b(MultiChannelProbe(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    MX_SDK::MXSDK& sdk = *b.sdk;
    // A range goes out in the form with 1 and its numbers padded to two places; the text list
    // further down uses the form with 0 and is sent as written. A range that runs backwards, 5 to
    // 3, gives 418 without a command.
    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.SetMultiChannel(3, 3), 0); }), std::vector<std::string>{"MCM,1, 3, 3"});
    EXPECT_TRUE(CommandsOf(b, [&] { EXPECT_EQ(sdk.SetMultiChannel(5, 3), 418); }).empty());
    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.SetMultiChannel("1-4 7"), 0); }),
              std::vector<std::string>{"MCM,0,1-4 7"});
    // Red is the instrument's colour 1.
    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.SetMultiCalibColor(MX_SDK::ICIr_Red, 1), 0); }),
              std::vector<std::string>{"MCC,1,1"});

    int flags[100];
    // Filled with 9, which is neither of the two valid flags, so an element that the call skips is
    // noticed. The index is the channel number, 0 to 99.
    std::fill(std::begin(flags), std::end(flags), 9);
    int colour = 9, selector = 9;
    char list[51] = {};
    // The length works both ways: it goes in as the size of the buffer and comes back as the size
    // needed.
    size_t length = sizeof list;
    ASSERT_EQ(sdk.GetMultiStatus(flags, &colour, &selector, list, &length), 0);
    for (int channel = 0; channel < 100; ++channel) {
        const bool in = (channel >= 1 && channel <= 4) || channel == 7;
        EXPECT_EQ(flags[channel], in ? 1 : 0) << channel;
    }
    EXPECT_EQ(colour, MX_SDK::ICIr_Red);
    EXPECT_EQ(selector, 1);
    EXPECT_STREQ(list, "1-4 7");
    // Three characters are too few for "1-4 7". The call gives 430 and sets the length to 6, five
    // characters and the terminating null.
    length = 3;
    EXPECT_EQ(sdk.GetMultiStatus(flags, &colour, &selector, list, &length), 430);
    EXPECT_EQ(length, 6u);
    int mode = 0;
    ASSERT_EQ(sdk.GetCalibMode(&mode), 0);
    EXPECT_EQ(mode, 1);

    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.SetChannelInterpolation(1), 0); }), std::vector<std::string>{"MCA,1"});
    int on = 0;
    ASSERT_EQ(sdk.GetChannelInterpolation(&on), 0);
    EXPECT_EQ(on, 1);

    EditChannel(b, 1, 10, [](mxsim::MemoryChannel& ch) { ch.tones = {200, 10, 20, 30}; });  // W, R, G, B
    // The colour is an int so that the first call below picks the int overload; the cast in the
    // second call picks the one taking ICIr. Both must give the same tone.
    struct ToneCase {
        int colour;
        int tone;
    };
    for (const ToneCase& c : {ToneCase{MX_SDK::ICIr_Red, 10}, ToneCase{MX_SDK::ICIr_Green, 20},
                              ToneCase{MX_SDK::ICIr_Blue, 30}, ToneCase{MX_SDK::ICIr_White, 200}}) {
        int tone = -1;
        EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.getChannelTone(c.colour, 10, &tone), 0); }),
                  std::vector<std::string>{"MTR,10"});
        EXPECT_EQ(tone, c.tone) << c.colour;
        tone = -1;
        EXPECT_EQ(sdk.getChannelTone(static_cast<ICIr>(c.colour), 10, &tone), 0);
        EXPECT_EQ(tone, c.tone) << c.colour;
    }
    int tone = -1;
    // A colour number outside the four is refused with 415, and the output keeps its -1.
    EXPECT_EQ(sdk.getChannelTone(4, 10, &tone), 415);
    EXPECT_EQ(tone, -1);
}

TEST(MultiChannel, ABodyHasNone)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    int tone = -1, mode = -1;
    EXPECT_EQ(b.sdk->getChannelTone(MX_SDK::ICIr_Red, 10, &tone), 401);
    EXPECT_EQ(b.sdk->SetMultiChannel(1, 2), 401);
    EXPECT_EQ(b.sdk->GetCalibMode(&mode), 401);
    CalibData d;
    // The calibration is opened before the tone form is tried. LvxyCalib also answers 401 once a
    // calibration has ended, so without this step the 401 below could have that cause.
    EXPECT_EQ(b.sdk->setMemoryChannelNo(3), 0);
    EXPECT_EQ(b.sdk->LvxyCalMode(true), 0);
    EXPECT_EQ(b.sdk->getCurrentCalibNoneAutoMeasure(MX_SDK::ICIr_Red, 100, &d), 401);
    EXPECT_EQ(d.code, 401);
}

// ---- ND filter (MX-9) ---------------------------------------------------------------

struct NDResult {
    // The starting values are ones no successful call gives. The tests rely on this to see that an
    // output was left untouched, such as the luminance of -1 after a failed measurement.
    int rc = -1;
    NDLuminanceJudgment judgment = static_cast<NDLuminanceJudgment>(9);
    double luminance = -1;
    double reference = -1;
    long long ms = 0;
    std::vector<std::string> sent;
};

NDResult MeasureND(Bench& b, ICIr colour, bool preMeasurement, int count)
{
    NDResult r;
    r.sent = CommandsOf(b, [&] {
        // The clock runs inside the lambda, around the SDK call alone, so the time spent
        // collecting the commands is not counted as waiting.
        const Clock::time_point start = Clock::now();
        r.rc = b.sdk->getCurrentCalibNDMeasure(colour, &r.judgment, &r.luminance, &r.reference, preMeasurement, count);
        r.ms = MsSince(start);
    });
    return r;
}

TEST(NDCalibration, MeasurementWaitsHalfASecondAndGivesJudgmentLuminanceAndRatio)
{
    Bench b(mxsim::Instrument::Mx9A("30000003"), Link::Tcp);
    StartCalibration(b, 5);

    NDResult r = MeasureND(b, MX_SDK::ICIr_White, false, 3);
    EXPECT_EQ(r.rc, 0) << b.Dump();
    // The count of 3 is the last field of the command. The pre-measurement below sends "MRD,3",
    // without a count.
    EXPECT_EQ(r.sent, std::vector<std::string>{"MWT,4,3"});
    // Only a lower bound is checked, since a busy machine can stretch the wait.
    EXPECT_GE(r.ms, 500);
    EXPECT_EQ(r.judgment, MX_SDK::NDLuminance_InRange);
    EXPECT_NEAR(r.luminance, 100.0, 1e-3);
    // 100 / 0.985 is about 101.52. With the ratio of 101.5 % set below, the same formula gives
    // about 98.52.
    EXPECT_NEAR(r.reference, 100.0 / 0.985, 1e-3);  // Lv over the reported 98.5 %

    // The pre-measurement; a ratio above 100 % is too much light.
    SetInstrument(b, "nd.ratio", "101.5");
    r = MeasureND(b, MX_SDK::ICIr_Red, true, 1);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.sent, std::vector<std::string>{"MRD,3"});
    EXPECT_EQ(r.judgment, MX_SDK::NDLuminance_TooHigh);
    EXPECT_NEAR(r.reference, 100.0 / 1.015, 1e-3);

    // No light at the probe.
    b.sim.Update(
        [](mxsim::Instrument& in) { in.probes[0].light.X = in.probes[0].light.Y = in.probes[0].light.Z = 0.05; });
    // The ratio is still 101.5 here, which gave "too high" a moment ago. The expected judgment
    // shows that missing light takes precedence over the ratio.
    r = MeasureND(b, MX_SDK::ICIr_Blue, true, 1);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.judgment, MX_SDK::NDLuminance_NoLight);
}

TEST(NDCalibration, AFailedMeasurementWaitsAgainAndMarksTheResult)
{
    // Not on the MX-7 family.
    Bench b(OneProbeBody(), Link::Tcp);
    StartCalibration(b, 5);
    NDResult r = MeasureND(b, MX_SDK::ICIr_White, false, 2);
    EXPECT_EQ(r.rc, 446);
    EXPECT_TRUE(r.sent.empty());
    // Twice the half second of a good measurement: the wait is repeated after the failure, even
    // though no command was sent.
    EXPECT_GE(r.ms, 1000);
    EXPECT_EQ(r.judgment, MX_SDK::NDLuminance_TooHigh);
    EXPECT_EQ(r.reference, 0);
    EXPECT_EQ(r.luminance, -1);  // left as it was

    // The same marks are expected without a connection; only the return value changes, from 446 to
    // 599.
    b.sdk->Close(false, false, false);
    r = MeasureND(b, MX_SDK::ICIr_White, false, 2);
    EXPECT_EQ(r.rc, 599);
    EXPECT_GE(r.ms, 1000);
    EXPECT_EQ(r.judgment, MX_SDK::NDLuminance_TooHigh);
    EXPECT_EQ(r.reference, 0);
}

TEST(NDCalibration, NullOutputsAreRefusedWithoutACrash)
{
    Bench b(mxsim::Instrument::Mx9A("30000003"), Link::Tcp);
    StartCalibration(b, 5);
    double luminance = -1, reference = -1;
    NDLuminanceJudgment judgment = MX_SDK::NDLuminance_InRange;
    // One output is null in each of the two calls, and the other must still receive its failure
    // mark. Both start from different values (-1 and in range), so the 0 and the "too high" prove
    // the write.
    EXPECT_EQ(b.sdk->getCurrentCalibNDMeasure(MX_SDK::ICIr_White, nullptr, &luminance, &reference, false, 1), 410);
    EXPECT_EQ(reference, 0);
    EXPECT_EQ(b.sdk->getCurrentCalibNDMeasure(MX_SDK::ICIr_White, &judgment, &luminance, nullptr, false, 1), 410);
    EXPECT_EQ(judgment, MX_SDK::NDLuminance_TooHigh);
}

TEST(NDCalibration, StatusOfTheFourColoursAndTheEnteredChannelsKind)
{
    Bench b(mxsim::Instrument::Mx9A("30000003"), Link::Tcp);
    StartCalibration(b, 5);
    MX_SDK::MXSDK& sdk = *b.sdk;
    // Builds a map with all four colours at one value, so that a whole status can be compared at
    // once and an extra or missing colour fails too.
    const auto filled = [](int value) {
        std::map<ICIr, NDCalibStatus> m;
        for (ICIr c : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White})
            m[c] = static_cast<NDCalibStatus>(value);
        return m;
    };
    // Starts from 7, which is not a status the test expects, so every entry has to be overwritten
    // for the comparison with zeros to hold.
    std::map<ICIr, NDCalibStatus> status = filled(7);
    ASSERT_EQ(sdk.GetNDCalibStatus(status), 0);
    EXPECT_EQ(status, filled(0));

    ASSERT_EQ(MeasureND(b, MX_SDK::ICIr_White, false, 1).rc, 0);
    ASSERT_EQ(sdk.GetNDCalibStatus(status), 0);
    // This map is carried through the test: each completed colour is added to it, and all earlier
    // ones must still be complete at the next check.
    std::map<ICIr, NDCalibStatus> expected = filled(0);
    expected[MX_SDK::ICIr_White] = MX_SDK::NDCalibStatus_Complete;
    EXPECT_EQ(status, expected);

    ASSERT_EQ(MeasureND(b, MX_SDK::ICIr_Red, false, 1).rc, 0);
    // A pre-measurement does not complete a colour.
    ASSERT_EQ(MeasureND(b, MX_SDK::ICIr_Blue, true, 1).rc, 0);
    ASSERT_EQ(sdk.GetNDCalibStatus(status), 0);
    expected[MX_SDK::ICIr_Red] = MX_SDK::NDCalibStatus_Complete;
    EXPECT_EQ(status, expected);

    // Entered with the ND measurement of white: the channel's ND kind.
    ASSERT_EQ(sdk.Enter(), 0) << b.Dump();
    CalibMemoryData data;
    ASSERT_EQ(sdk.getCalibrationMemoryData(data, 1, 5), 0);
    EXPECT_EQ(data.ndCalibrationKind, 1);
    // Still the single-point mode, although red was measured through the ND filter as well.
    EXPECT_EQ(data.calibrationMode, 1);
}

TEST(NDCalibration, StatusIsZeroForAllColoursWhenItCannotBeRead)
{
    Bench b(OneProbeBody(), Link::Tcp);
    std::map<ICIr, NDCalibStatus> status;
    for (ICIr c : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White})
        status[c] = MX_SDK::NDCalibStatus_Complete;
    // The instrument is not open yet. The status must be reset for the existing four keys, without
    // adding or dropping one.
    EXPECT_EQ(b.sdk->GetNDCalibStatus(status), 599);
    EXPECT_EQ(status.size(), 4u);
    for (const auto& entry : status)
        EXPECT_EQ(entry.second, MX_SDK::NDCalibStatus_NotComplete) << entry.first;

    ASSERT_EQ(b.Open(), 0) << b.Dump();
    // The failed call above cleared the map, so one colour is set again to show that the second
    // failure clears it too.
    status[MX_SDK::ICIr_Blue] = MX_SDK::NDCalibStatus_Complete;
    EXPECT_EQ(b.sdk->GetNDCalibStatus(status), 446);  // not an MX-9
    for (const auto& entry : status)
        EXPECT_EQ(entry.second, MX_SDK::NDCalibStatus_NotComplete) << entry.first;
}

TEST(NDCalibration, DisablingNDSwitchesTheUserModeInItsSecondForm)
{
    Bench b(mxsim::Instrument::Mx9A("30000003"), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setMemoryChannelNo(5), 0);
    // Disabling takes two steps in this order, first the plain user mode and then the form with 2.
    // The parentheses around the vector keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(b.sdk->DisableND(true), 0); }), "UCS"),
              (std::vector<std::string>{"UCS,1", "UCS,2"}));
    // Leaves the user mode first, so that the second call starts from a closed calibration and its
    // single "UCS,1" is sent from there.
    ASSERT_EQ(b.sdk->LvxyCalMode(false), 0);
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(b.sdk->DisableND(false), 0); }), "UCS"),
              std::vector<std::string>{"UCS,1"});
}

}  // namespace
