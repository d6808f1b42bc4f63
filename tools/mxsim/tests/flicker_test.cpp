// Flicker measurements of the simulated instrument: settings replies, the
// line-by-line transfers and the binary streams, decoded here by hand and
// compared with the light in front of the probe.
#include "mxsim/flicker.h"
#include "client.h"
#include "mxsim/transport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

using mxsim::Instrument;
using mxsim::Modulation;
using mxsim::Probe;
using mxsim::Reply;
using mxsim::Simulator;

constexpr double kPi = 3.14159265358979323846;
// The AFE streams use infinities as marks: minus infinity ends the samples and plus infinity ends
// the stream.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The light of every test: Y = 100 cd/m2 with 10 % at 30 Hz.
double Level(double t) { return 1.0 + 0.1 * std::sin(2.0 * kPi * 30.0 * t); }

// Must stay in step with Level(): the same 30 Hz, 10 % and zero phase. X, Y and Z share one
// modulation, so the expected value of any channel is its mean times Level(t).
void Light(Probe& p)
{
    p.light.X = 95.047;
    p.light.Y = 100.0;
    p.light.Z = 108.883;
    p.light.modulation = Modulation::Sine(30.0, 0.1);
}

Instrument Mx7()
{
    Instrument in = Instrument::ProbeType(810);
    Light(in.probes[0]);
    return in;
}

Instrument Mx9()
{
    Instrument in = Instrument::Mx9A();
    Light(in.probes[0]);
    return in;
}

// Writes straight into the settings of the first probe, past the range checks of the setting
// commands. The values must therefore already be in the form in which those commands store them,
// such as "0,6,2,1" for wcr0.
void Set(Simulator& sim, std::initializer_list<std::pair<const char*, const char*>> kv)
{
    sim.Update([&](Instrument& in) {
        for (const auto& e : kv)
            in.probes[0].settings[e.first] = e.second;
        return 0;
    });
}

// An empty field between two commas is kept, but one after a trailing comma is dropped, because
// getline has nothing left to read there. An empty line gives no fields.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ','))
        out.push_back(f);
    return out;
}

// The reply text without its CR, as fields.
std::vector<std::string> Fields(Simulator& sim, const std::string& command)
{
    // Field 0 of the result is the status "OK00", so the data of a reply starts at index 1.
    std::string t = sim.Evaluate(command).text;
    EXPECT_FALSE(t.empty()) << command;
    EXPECT_EQ(t.back(), '\r') << command;
    if (!t.empty())
        t.pop_back();
    return Split(t);
}

// Little-endian fields of a binary stream.
class Bytes {
public:
    // The offset lets a test start in the middle of a stream, at a byte position it has worked
    // out.
    explicit Bytes(std::string s, std::size_t at = 0) : s_(std::move(s)), at_(at) {}
    // Builds the value from the highest byte down, so the result does not depend on the byte order
    // of the host. The bytes 00 00 FF FF give 0xFFFF0000.
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(Take(i));
        at_ += 4;
        return v;
    }
    // Assembles the 64 bits the same way and copies them into a double, which keeps infinities and
    // DBL_MAX exact, as the marks of the stream require.
    double F64()
    {
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | static_cast<unsigned char>(Take(i));
        at_ += 8;
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    float F32()
    {
        const std::uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    // Reads move the position on even when the data has run out, so it can lie past the end; the
    // comparison keeps the unsigned subtraction from wrapping round.
    std::size_t Left() const { return at_ <= s_.size() ? s_.size() - at_ : 0; }

private:
    // Past the end the bytes read as zero, so a short stream shows up as wrong values and not as
    // an access outside the string.
    char Take(int i) const { return at_ + i < s_.size() ? s_[at_ + i] : '\0'; }
    std::string s_;
    std::size_t at_;
};

// ---------------------------------------------------------------- settings

TEST(FlickerSettings, JeitaAndWaveformSettingsAnswerAndAreKept)
{
    struct Case {
        bool mx9;
        const char* command;
        const char* reply;
        // Null for a command that is refused, where no stored setting is compared.
        const char* key;
        // The text as stored, which can differ from what was sent. In the asynchronous WCS form
        // the last but one argument tells how to read the count: "1,100" is kept as 100, while
        // "0,12" is a power of two and is kept as 4096.
        const char* value;
    };
    // The reply gives the lowest and highest frequency and the line spacing. In the replies with a
    // free resolution the lowest is six lines, for example 6 x 0.07 = 0.42. The highest is the
    // smaller of half band and sensor limit: code 10 at 1 Hz has a half band of 512 Hz, so 65 Hz
    // (ADC) or 200 Hz (AFE) applies.
    const Case cases[] = {
        // Half band 64 x 10 / 2 = 320 Hz; the MX-7 ADC ends at floor(65/10) x 10.
        {false, "JCS,10.0,6", "OK00,60.000000,60.000000,10.000000", "jeitaAdcCode", "6"},
        {false, "JCS,1.0,10", "OK00,6.000000,65.000000,1.000000", "jeitaAdcRes", "1.000000"},
        {false, "JCS,1,0.07,12", "OK00,0.420000,64.960000,0.070000", "jeitaAdcCode", "12"},
        {false, "ACS,1.0,10", "OK00,6.000000,200.000000,1.000000", "jeitaAfeCode", "10"},
        {false, "JCS,25.0,6", "ER10", nullptr, nullptr},
        // MX-9: the code kept (6: half band 32 Hz), the limit 200 Hz; fixed frequency: floor(200/59.94) + 1 = 4 lines.
        {true, "JCS,2,1,0,1.0", "OK00,6.000000,32.000000,1.000000", "jeitaMode", "0"},
        {true, "JCS,2,1,1,59.940000", "OK00,29.970000,179.820000,59.940000", "jeitaMode", "1"},
        {true, "JCS,2,1,1,250.0", "ER10", nullptr, nullptr},
        {false, "WCS,1,1,0,12,3,1", "OK00", "wcr1", "0,12,3,1"},
        {true, "WCS,0,1,11,2,3", "OK00", "wcr0", "1,11,2,3"},
        {true, "WCS,1,1,0,0,2500.0,1,100", "OK00", "wcrAsync0", "0,2500.0,100"},
        {true, "WCS,1,1,1,0,30000.0,0,12", "OK00", "wcrAsync1", "0,30000.0,4096"},
        {false, "WCS,1,1,0,5,1,1", "ER10", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A new simulator for each case, since some commands use a value kept from before: the 32
        // Hz of the first MX-9 case comes from the initial code 6.
        Simulator sim(c.mx9 ? Mx9() : Mx7());
        EXPECT_EQ(sim.Evaluate(c.command).text, std::string(c.reply) + "\r") << c.command;
        if (c.key == nullptr)
            continue;
        EXPECT_EQ(sim.Snapshot().probes[0].settings[c.key], c.value) << c.command;
    }
}

// ---------------------------------------------------------------- line by line

TEST(FlickerLines, MeasurementLineCarriesTheFmaContrastOfTheLight)
{
    Simulator sim(Mx7());
    // 10 % sine: (110 - 90) / 100 x 100 = 20 %.
    EXPECT_EQ(sim.Evaluate("MES,1").text, "OK00,P1,0,0,0,0,0.12,20.00,95.0470,100.0000,108.8830\r");
    // With duty 25 % and low at half of high, the high level is 1 / (0.25 + 0.5 x 0.75) = 1.6. The
    // contrast divides the difference by the midpoint of both levels, 1.2, and not by the time
    // average, which is 1.
    sim.Update([](Instrument& in) {
        in.probes[0].light.modulation = Modulation::Pwm(100.0, 0.25, 0.5);
        return 0;
    });
    // Levels 1.6 and 0.8: 0.8 / 1.2 x 100.
    EXPECT_EQ(Split(sim.Evaluate("MES,2").text)[7], "66.67");
    EXPECT_EQ(sim.Evaluate("MES,3").text, "ER10\r");
}

TEST(FlickerLines, AdcTransferCarriesTheSampledLight)
{
    Simulator sim(Mx7());
    // Kind 1 is the JEITA measurement and circuit 1 the ADC sensor. Code 10 means 2^10 = 1024
    // samples, and the 1 Hz resolution makes them span one second.
    Set(sim, {{"display", "6"}, {"kind", "1"}, {"jeitaCircuit", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}});
    EXPECT_EQ(sim.Evaluate("FDR,1,0").text, "ER10\r");  // nothing measured yet
    ASSERT_EQ(sim.Evaluate("MES,1").text.substr(0, 8), "OK00,P1,");
    // 1024 samples at 1024 Hz in 16 blocks; exponent 10, dark 2048, Lv 100.
    EXPECT_EQ(sim.Evaluate("FDR,1,0").text, "OK00,0,16,1,10,2048.0000,100.000000,1\r");
    // Block 0 is the header, so the data blocks count from 1. Each reply holds the status, the
    // block number and 64 samples, which makes 66 fields, and 16 x 64 = 1024.
    std::vector<double> raw;
    for (int b = 1; b <= 16; ++b) {
        const std::vector<std::string> f = Fields(sim, "FDR,1," + std::to_string(b));
        ASSERT_EQ(f.size(), 66u) << b;
        EXPECT_EQ(f[1], std::to_string(b));
        for (std::size_t j = 2; j < f.size(); ++j)
            raw.push_back(std::stod(f[j]));
    }
    EXPECT_EQ(sim.Evaluate("FDR,1,17").text, "ER10\r");
    ASSERT_EQ(raw.size(), 1024u);
    // The record spans 30 whole periods of the light, so the sine cancels out and the mean comes
    // to 2048 + 1000000. The scaling further down depends on that.
    double mean = 0.0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A mean level is 1000000 counts above the dark value. The tolerance of half a count
        // leaves room for rounding to whole counts.
        EXPECT_NEAR(raw[i], 2048.0 + 1.0e6 * Level(i / 1024.0), 0.5) << i;
        mean += raw[i] / raw.size();
    }
    // The SDK's scaling Lv (raw - dark) / (mean - dark) gives the luminance back.
    for (std::size_t i : {0u, 8u, 100u, 1000u})
        EXPECT_NEAR(100.0 * (raw[i] - 2048.0) / (mean - 2048.0), 100.0 * Level(i / 1024.0), 1e-4);
}

TEST(FlickerLines, AfeTransfersOfBothFamilies)
{
    // MX-7: one luminance channel, exponent in the header; values in fL when the unit is fL.
    Simulator mx7(Mx7());
    // In wcr0 the 6 is the exponent, 2^6 = 64 samples, and the 2 after it is the sampling
    // interval. Unit 0 selects fL, so the values expected below are converted with kCdToFl.
    Set(mx7, {{"display", "6"}, {"kind", "2"}, {"waveformCircuit", "0"}, {"wcr0", "0,6,2,1"}, {"unit", "0"}});
    ASSERT_EQ(mx7.Evaluate("MSD,1").text.substr(0, 5), "OK00,");
    // 3000 Hz / interval 2 = 1500 Hz; 64 samples -> 23.4375 Hz per line.
    EXPECT_EQ(mx7.Evaluate("WDR,1,0").text, "OK00,0,1,23.4375,6\r");
    std::vector<std::string> f = Fields(mx7, "WDR,1,1");
    ASSERT_EQ(f.size(), 66u);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR(std::stod(f[2 + i]), 100.0 * mxsim::kCdToFl * Level(i / 1500.0), 1e-6) << i;
    // All 64 samples fit into one block, so a second one is refused.
    EXPECT_EQ(mx7.Evaluate("WDR,1,2").text, "ER10\r");

    // MX-9 VRR over RS-232C: 3000 samples at 3000 Hz, the count in the header, a short last block.
    Simulator mx9(Mx9());
    // Kind 4 is the VRR measurement; circuit 0 takes the AFE sensor.
    Set(mx9, {{"display", "6"}, {"kind", "4"}, {"vrrCircuit", "0"}});
    ASSERT_EQ(mx9.Evaluate("MSD,1").text.substr(0, 5), "OK00,");
    EXPECT_EQ(mx9.Evaluate("WDR,0").text, "OK00,0,47,1,3000\r");
    struct Channel {
        int c;
        double scale;
    };
    // The MX-9 sends X, Y and Z as separate transfers, chosen by the last argument of WDR; channel
    // 3 is refused below.
    for (const Channel ch : {Channel{0, 95.047}, Channel{1, 100.0}, Channel{2, 108.883}}) {
        f = Fields(mx9, "WDR,47,1," + std::to_string(ch.c));
        // 46 full blocks hold 2944 samples, so block 47 has the remaining 56 and starts with
        // sample 2944.
        ASSERT_EQ(f.size(), 2u + 3000 - 46 * 64) << ch.c;
        EXPECT_NEAR(std::stod(f[2]), ch.scale * Level(2944 / 3000.0), 1e-6);
    }
    EXPECT_EQ(mx9.Evaluate("WDR,1,1,3").text, "ER10\r");
}

// Off USB the SDK learns the VRR rate only from "VCR": the transfer that
// follows a VRR measurement must hold the samples of that very condition,
// whether it is the instrument's own or one set with "VCS".
TEST(FlickerLines, VrrTransferHoldsTheReportedCondition)
{
    struct Case {
        const char* name;
        int sensor;
        const char* vcs;     // sent first, or nullptr
        const char* vcr;     // the "VCR,s" reply
        const char* header;  // "WDR,0" (AFE) / "FDR,1,0" (ADC) command
        int blocks;
        double resolution;
        int count;
    };
    // Blocks are the count divided by 64 and rounded up: 4000 / 64 = 62.5 gives 63. The resolution
    // is rate / count: 2000 / 4000 = 0.5 Hz.
    const Case cases[] = {
        {"afe own", 0, nullptr, "OK00,3000.000000,3000\r", "WDR,0", 47, 1.0, 3000},
        {"afe set", 0, "VCS,1,0,2000.0,4000", "OK00,2000.000000,4000\r", "WDR,0", 63, 0.5, 4000},
        {"adc own", 1, nullptr, "OK00,30000.000000,30000\r", "FDR,1,0", 469, 1.0, 30000},
        {"adc set", 1, "VCS,1,1,5000.0,1000", "OK00,5000.000000,1000\r", "FDR,1,0", 16, 5.0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim(Mx9());
        Set(sim, {{"display", "6"}, {"kind", "4"}});
        // The sensor has to be chosen before the measurement: 0 is the AFE, read with WDR, and 1
        // the ADC, read with FDR.
        sim.Update([&](Instrument& in) { in.probes[0].settings["vrrCircuit"] = std::to_string(c.sensor); });
        // Sent before MSD, because the record must be taken with the new condition.
        if (c.vcs != nullptr) {
            ASSERT_EQ(sim.Evaluate(c.vcs).text, "OK00\r");
        }
        EXPECT_EQ(sim.Evaluate("VCR," + std::to_string(c.sensor)).text, c.vcr);
        ASSERT_EQ(sim.Evaluate("MSD,1").text.substr(0, 5), "OK00,");
        const std::vector<std::string> f = Fields(sim, c.header);
        // The ADC header can carry more than these five fields, so only a minimum is required
        // before they are indexed. For VRR the field at index 4 is the sample count itself, not an
        // exponent as in the JEITA header.
        ASSERT_GE(f.size(), 5u);
        EXPECT_EQ(std::stoi(f[2]), c.blocks);
        EXPECT_DOUBLE_EQ(std::stod(f[3]), c.resolution);
        EXPECT_EQ(std::stoi(f[4]), c.count);
    }
}

TEST(FlickerLines, HeaderFaultsAnnounceWhatTheTestAsks)
{
    Simulator sim(Mx7());
    Set(sim, {{"display", "6"}, {"kind", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}});
    // These options change only what the header announces; the record still has its 1024 samples
    // in 16 blocks. They also lift the refusal of block 17 seen in the normal transfer.
    sim.Update([](Instrument& in) {
        in.probes[0].flickerOptions.headerBlocks = 5625;
        in.probes[0].flickerOptions.headerCount = 5;
        return 0;
    });
    sim.Evaluate("MES,1");
    EXPECT_EQ(Split(sim.Evaluate("FDR,1,0").text)[2], "5625");
    EXPECT_EQ(Split(sim.Evaluate("FDR,1,0").text)[4], "5");
    // Blocks past the record repeat it, so a reader that trusts the header overruns.
    EXPECT_EQ(Fields(sim, "FDR,1,5625").size(), 66u);
    // Block 17 is the first one past the 16 real blocks, so it starts again with the first sample
    // of block 1.
    EXPECT_EQ(Fields(sim, "FDR,1,17")[2], Fields(sim, "FDR,1,1")[2]);
}

// ---------------------------------------------------------------- binary streams

// The measurement reply's lines and the bytes after them.
struct Streamed {
    std::string line;
    std::string stream;
};

Streamed Measure(Simulator& sim, const std::string& command)
{
    const std::string t = sim.Evaluate(command).text;
    // Only the first CR ends the text line. The binary part may contain the same byte value by
    // chance and must not be searched or split.
    const std::size_t cr = t.find('\r');
    EXPECT_NE(cr, std::string::npos) << command;
    if (cr == std::string::npos)
        return {t, ""};
    return {t.substr(0, cr), t.substr(cr + 1)};
}

// Returns its argument so that the setup can be written inside the call to Measure.
Simulator& AdcJeita(Simulator& sim)
{
    Set(sim, {{"kind", "1"}, {"jeitaCircuit", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}});
    return sim;
}

TEST(FlickerStreams, AdcStreamLayout)
{
    Simulator sim(Mx9());
    const Streamed s = Measure(AdcJeita(sim), "MWI");
    EXPECT_EQ(s.line, "OK00,1024.000000,1024");
    Bytes b(s.stream);
    // The declarators are initialised from left to right, so the values are read in stream order:
    // the dark count, then three factors whose product turns counts above dark into cd/m2.
    const double dark = b.F64(), k1 = b.F64(), k2 = b.F64(), k3 = b.F64();
    EXPECT_EQ(dark, 2048.0);
    double sum = 0.0;
    for (int i = 0; i < 1024; ++i) {
        const std::uint32_t w = b.U32();
        // The check value is the sum of the raw words, dark count included. 1024 words of 32 bits
        // stay below 2^42, so the sum is exact in a double and can be compared with EXPECT_EQ.
        sum += w;
        EXPECT_NEAR((w - dark) * k1 * k2 * k3, 100.0 * Level(i / 1024.0), 1e-4) << i;
    }
    // The same word occurs twice with different meanings: after the samples it opens the trailer,
    // after the trailer it ends the stream.
    EXPECT_EQ(b.U32(), 0xFFFF0000u);  // switch to the trailer
    EXPECT_EQ(b.F64(), sum);          // check value
    EXPECT_EQ(b.U32(), 0u);           // skipped
    EXPECT_EQ(b.F32(), 0.0f);         // status
    EXPECT_EQ(b.U32(), 1024u);        // a word
    EXPECT_EQ(b.U32(), 0xFFFF0000u);  // end
    EXPECT_EQ(b.Left(), 0u);
}

TEST(FlickerStreams, AdcStreamFaults)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*set)(mxsim::FlickerTransferOptions&);
        // The number of words really sent, which the count in the trailer repeats: 1023 for "one
        // less", although the reply line is not checked for it.
        std::size_t samples;  // sample words sent
        std::size_t splitAt;  // 0: none
        bool doubleMarker;
        bool zeroCheck;
        float status;
        bool end;
    };
    const Case cases[] = {
        {"status -1", [](mxsim::FlickerTransferOptions& o) { o.status = -1.0; }, 1024, 0, false, false, -1.0f, true},
        {"status 1", [](mxsim::FlickerTransferOptions& o) { o.status = 1.0; }, 1024, 0, false, false, 1.0f, true},
        {"status 2.5", [](mxsim::FlickerTransferOptions& o) { o.status = 2.5; }, 1024, 0, false, false, 2.5f, true},
        {"one less", [](mxsim::FlickerTransferOptions& o) { o.sampleDelta = -1; }, 1023, 0, false, false, 0.0f, true},
        {"two more", [](mxsim::FlickerTransferOptions& o) { o.sampleDelta = 2; }, 1026, 0, false, false, 0.0f, true},
        {"none", [](mxsim::FlickerTransferOptions& o) { o.noSamples = true; }, 0, 0, false, false, 0.0f, true},
        {"block split", [](mxsim::FlickerTransferOptions& o) { o.blockSplitAfter = 300; }, 1024, 300, false, false,
         0.0f, true},
        {"double marker", [](mxsim::FlickerTransferOptions& o) { o.doubleMarkerSwitch = true; }, 1024, 0, true, false,
         0.0f, true},
        {"zero check", [](mxsim::FlickerTransferOptions& o) { o.zeroCheck = true; }, 1024, 0, false, true, 0.0f, true},
        {"no end", [](mxsim::FlickerTransferOptions& o) { o.omitEnd = true; }, 1024, 0, false, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim(Mx9());
        sim.Update([&](Instrument& in) {
            c.set(in.probes[0].flickerOptions);
            return 0;
        });
        const Streamed s = Measure(AdcJeita(sim), "MWI");
        Bytes b(s.stream);
        // A braced list is evaluated from left to right, which keeps the four reads in stream
        // order.
        const double header[4] = {b.F64(), b.F64(), b.F64(), b.F64()};
        std::uint32_t last = 0;
        for (std::size_t i = 0; i < c.samples; ++i) {
            // A single 0x7FFFFFFF inside the samples starts a new block: the four header values
            // are repeated and the samples then go on with number 300.
            if (c.splitAt != 0 && i == c.splitAt) {
                EXPECT_EQ(b.U32(), 0x7FFFFFFFu);
                for (double h : header)
                    EXPECT_EQ(b.F64(), h);  // the header again
            }
            // A sample equal to one of the marker words would be taken for a marker by a reader,
            // so both values are excluded here.
            last = b.U32();
            EXPECT_NE(last, 0x7FFFFFFFu);
            EXPECT_NE(last, 0xFFFF0000u);
        }
        // In this fault two block markers in a row take the place of 0xFFFF0000 as the switch to
        // the trailer.
        if (c.doubleMarker) {
            EXPECT_EQ(b.U32(), 0x7FFFFFFFu);
            EXPECT_EQ(b.U32(), 0x7FFFFFFFu);
        } else {
            EXPECT_EQ(b.U32(), 0xFFFF0000u);
        }
        // With two samples too many, the last word sent must equal the last one captured. Index 1
        // of flickerCapture is the ADC record.
        if (c.samples > 1024) {
            EXPECT_EQ(last, sim.Snapshot().probes[0].flickerCapture[1].raw.back());
        }
        const double check = b.F64();
        // Zero is expected only where the fault asks for it. The "none" case also wants a non-zero
        // check value, so it cannot be the sum of the words sent there.
        EXPECT_EQ(check == 0.0, c.zeroCheck);
        b.U32();
        EXPECT_EQ(b.F32(), c.status);
        EXPECT_EQ(b.U32(), c.samples);
        if (c.end) {
            EXPECT_EQ(b.U32(), 0xFFFF0000u);
        }
        // With the end marker left out, nothing may follow the count word.
        EXPECT_EQ(b.Left(), 0u);
    }
}

TEST(FlickerStreams, AfeStreamForms)
{
    struct Case {
        const char* name;
        bool mx9;
        const char* setup;  // "kind"
        const char* command;
        // The MX-9 announces rate and count, the MX-7 only the count; a reader of the MX-7 gets
        // the sample spacing from the trailer.
        const char* line;
        int channels;  // values per sample
        std::size_t count;
        double fs;
        bool dt;  // trailer carries dt
    };
    const Case cases[] = {
        // MX-9 synchronous JEITA on the AFE sensor: triples.
        {"mx9 jeita", true, "1", "MWF,1,0", "OK00,512.000000,512", 3, 512, 512.0, false},
        // MX-9 VRR on the AFE sensor: Y only, 3000 Hz x 3000.
        {"mx9 vrr", true, "4", "MWF,1,2", "OK00,3000.000000,3000", 1, 3000, 3000.0, false},
        // MX-9 asynchronous sampling at the requested rate.
        {"mx9 async", true, "2", "MWF,1,0,2500.000000,100", "OK00,2500.000000,100", 3, 100, 2500.0, false},
        // MX-7: the count alone; dt = 1 / 3000 s in the trailer.
        {"mx7 async", false, "2", "MWF,777", "OK00,777", 1, 777, 3000.0, true},
        {"mx7 waveform", false, "2", "MWF", "OK00,1024", 1, 1024, 3000.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim(c.mx9 ? Mx9() : Mx7());
        // Puts all three kinds of measurement on the AFE sensor, so one setup serves every case
        // and only "kind" differs. Code 9 at 1 Hz gives the JEITA case 2^9 = 512 samples at 512
        // Hz.
        Set(sim, {{"kind", c.setup},
                  {"jeitaCircuit", "0"},
                  {"jeitaAfeRes", "1.0"},
                  {"jeitaAfeCode", "9"},
                  {"waveformCircuit", "0"},
                  {"vrrCircuit", "0"}});
        const Streamed s = Measure(sim, c.command);
        EXPECT_EQ(s.line, c.line);
        Bytes b(s.stream);
        // DBL_MAX marks the start of the samples.
        EXPECT_EQ(b.F64(), DBL_MAX);
        double sums[3] = {0, 0, 0};
        const double scale[3] = {95.047, 100.0, 108.883};
        for (std::size_t i = 0; i < c.count; ++i) {
            // Three-channel streams interleave X, Y and Z for each sample; single-channel ones
            // hold luminance only.
            for (int ch = 0; ch < c.channels; ++ch) {
                const double v = b.F64();
                const double want = (c.channels == 3 ? scale[ch] : 100.0) * Level(i / c.fs);
                EXPECT_NEAR(v, want, 1e-9) << i << " " << ch;
                sums[ch] += v;
            }
        }
        // Minus infinity closes the samples. One sum per channel follows, compared with a
        // tolerance because, unlike the whole counts of the ADC, sums of doubles depend on the
        // order of rounding.
        EXPECT_EQ(b.F64(), -kInf);
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_NEAR(b.F64(), sums[ch], 1e-6);
        EXPECT_EQ(b.F64(), 0.12);  // dT
        if (c.dt) {
            EXPECT_DOUBLE_EQ(b.F64(), 1.0 / 3000.0);
        }
        EXPECT_EQ(b.F64(), 0.0);   // status
        EXPECT_EQ(b.F64(), kInf);  // terminator
        EXPECT_EQ(b.Left(), 0u);
    }
}

TEST(FlickerStreams, AfeStreamFaults)
{
    Simulator sim(Mx7());
    Set(sim, {{"kind", "2"}, {"waveformCircuit", "0"}});
    // Runs one measurement of 100 values with the given faults and returns only the binary part.
    auto stream = [&](void (*set)(mxsim::FlickerTransferOptions&)) {
        sim.Update([&](Instrument& in) {
            // The simulator is shared by all blocks of this test, so the options go back to their
            // defaults first; otherwise faults would add up from call to call.
            in.probes[0].flickerOptions = mxsim::FlickerTransferOptions();
            set(in.probes[0].flickerOptions);
            return 0;
        });
        return Measure(sim, "MWF,100").stream;
    };
    // Doubles in the stream: sentinel, 100 values, -inf, check, dT, dt, status, terminator.
    EXPECT_EQ(stream([](mxsim::FlickerTransferOptions&) {}).size(), 107u * 8);
    {
        Bytes b(stream([](mxsim::FlickerTransferOptions& o) { o.noSamples = true; }));
        EXPECT_EQ(b.F64(), DBL_MAX);
        EXPECT_EQ(b.F64(), -kInf);
    }
    {
        // The preamble puts stray values before DBL_MAX, which a reader has to skip until it meets
        // the mark. The delta of -3 leaves 97 of the 100 values.
        Bytes b(stream([](mxsim::FlickerTransferOptions& o) {
            o.preamble = {1.5, 2.5};
            o.sampleDelta = -3;
        }));
        EXPECT_EQ(b.F64(), 1.5);
        EXPECT_EQ(b.F64(), 2.5);
        EXPECT_EQ(b.F64(), DBL_MAX);
        for (int i = 0; i < 97; ++i)
            b.F64();
        EXPECT_EQ(b.F64(), -kInf);
    }
    {
        // Reading starts after 102 doubles, at the check value: one sentinel, 100 values and the
        // minus infinity.
        Bytes b(stream([](mxsim::FlickerTransferOptions& o) {
                    o.status = -1.0;
                    o.zeroCheck = true;
                    o.terminator = 0.0;
                }),
                102 * 8);
        EXPECT_EQ(b.F64(), 0.0);   // check
        b.F64();                   // dT
        b.F64();                   // dt
        EXPECT_EQ(b.F64(), -1.0);  // status
        EXPECT_EQ(b.F64(), 0.0);   // in the terminator's place
        EXPECT_EQ(b.Left(), 0u);
    }
    // One double fewer than the normal 107: only the terminator is gone.
    EXPECT_EQ(stream([](mxsim::FlickerTransferOptions& o) { o.omitEnd = true; }).size(), 106u * 8);
}

TEST(FlickerStreams, RefusedForms)
{
    Simulator mx7(Mx7());
    Simulator mx9(Mx9());
    // The MX-7 takes MWF alone or with one non-zero count; its forms with more arguments, and MWI,
    // are refused.
    for (const char* c : {"MWI", "MWF,1,0", "MWF,0", "MWF,1,2,3"})
        EXPECT_EQ(mx7.Evaluate(c).text, "ER10\r") << c;
    // The MX-9 needs the longer MWF form with a valid last selector and, when a rate is given, one
    // above zero. MWI takes no argument.
    for (const char* c : {"MWF", "MWF,100", "MWF,1,3", "MWF,1,0,0.0,10", "MWI,1"})
        EXPECT_EQ(mx9.Evaluate(c).text, "ER10\r") << c;
    // A probe in FMA has nothing to stream.
    EXPECT_EQ(mx9.Evaluate("MWI").text, "ER20\r");
}

// ---------------------------------------------------------------- on the wire

// Reads n bytes from a line, noting the longest silence between arrivals.
std::string ReadTimed(int fd, std::size_t n, int timeoutMs, double* longestGapMs)
{
    using Clock = std::chrono::steady_clock;
    std::string out;
    auto last = Clock::now();
    const auto end = last + std::chrono::milliseconds(timeoutMs);
    *longestGapMs = 0.0;
    while (out.size() < n && Clock::now() < end) {
        pollfd p = {fd, POLLIN, 0};
        // Waits in slices of at most 100 ms, so that the overall deadline is looked at again even
        // when nothing arrives.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buf[65536];
        // Asks for no more than is still missing, so bytes of a later reply stay in the line for
        // the next call.
        const ssize_t r = read(fd, buf, std::min(sizeof buf, n - out.size()));
        // End of file or an error, as after a hang-up, returns what has arrived so far.
        if (r <= 0)
            break;
        const auto now = Clock::now();
        // Counted only once data has arrived, so the time the instrument takes before its first
        // byte is not part of the gap.
        if (!out.empty())
            *longestGapMs = std::max(*longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        out.append(buf, static_cast<std::size_t>(r));
    }
    return out;
}

TEST(FlickerWire, StreamsGoOutInPiecesWithoutStalling)
{
    // Declared before the server and the client, so it is destroyed after them; the server is
    // opened on this object.
    Simulator sim(Mx9());
    AdcJeita(sim);
    sim.Update([](Instrument& in) {
        // The odd sizes make cuts fall inside words and doubles: the first piece of 7 bytes does
        // not even complete the text line.
        in.probes[0].flickerOptions.chunks = {7, 1001, 13, 2500};
        in.probes[0].flickerOptions.chunkPauseMs = 40;
        return 0;
    });
    // The light depends only on the sample time, so a second MWI has to give the same bytes as
    // this one, and they can serve as the expected text.
    const std::string whole = sim.Evaluate("MWI").text;
    auto server = mxsim::SerialServer::OpenPty(sim);
    mxsim_test::SerialClient client(server->SlavePath());
    ASSERT_TRUE(client.Ok());
    ASSERT_TRUE(client.Write("MWI\r"));
    double gap = 0.0;
    const std::string got = ReadTimed(client.Fd(), whole.size(), 10000, &gap);
    EXPECT_EQ(got, whole);
    // Below the configured 40 ms, to allow for timing differences between sending and reading.
    EXPECT_GE(gap, 30.0);    // the pauses show
    EXPECT_LT(gap, 1000.0);  // and none ends the reader's stream

    // The link dropped mid-stream: the reader gets the first bytes, then the hang-up.
    sim.InjectFor("MWI", mxsim::Fault::CloseMidReply(1000));
    ASSERT_TRUE(client.Write("MWI\r"));
    // The full size is asked for although 1000 bytes are expected, so extra bytes would be
    // noticed. The 1000 bytes include the text line.
    EXPECT_EQ(ReadTimed(client.Fd(), whole.size(), 3000, &gap), whole.substr(0, 1000));
    EXPECT_TRUE(client.WaitHangup(2000));
}

}  // namespace
