// The flicker sample transfers against the simulated instrument over a
// serial line: the exact commands of the line-by-line transfers, the values
// they leave in a record, the binary streams with every trailer status,
// split chunks, a block split, wrong counts and a dropped link.
#include "FlickerTransfer.h"
#include "MXSDK2FlickerData.h"
#include "TransferTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using flickertest::Level;
using flickertest::SimPort;
using Options = mxsim::FlickerTransferOptions;

// Takes flicker samples from a simulated instrument through a port and compares them with the
// light the simulator models, Level(t) times a scale. Settings and options go to the simulator
// first, then the measurement command, and only then is anything transferred. The line transfers
// ask for a header, test it, and fetch numbered blocks into a record. The streams run in two
// stages: a receive call feeds a parser until the stream ends or the port fails, and a check call
// judges what the parser holds. The two stages give separate codes, so a complete stream with bad
// contents is received with 0 and refused by the check.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Foot-lamberts in one cd/m²: 100 cd/m² are about 29.19 fL.
constexpr double kFl = 0.2918635079604;

// Both ends are included: from 1 to 16 gives sixteen commands.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to, const std::string& suffix = "")
{
    std::vector<std::string> v;
    for (int b = from; b <= to; ++b)
        v.push_back(prefix + std::to_string(b) + suffix);
    return v;
}

// ---------------------------------------------------------------- FDR

TEST(AdcLines, Mx7JeitaRecordHoldsTheScaledLight)
{
    SimPort s(false);
    ASSERT_EQ(s.opened, 0u);
    // Code 10 stands for 2^10 = 1024 samples, and at a resolution of 1.0 Hz that makes a rate of
    // 1024 Hz. Blocks carry 64 samples, hence 1024 / 64 = 16 of them.
    s.Settings(
        {{"display", "6"}, {"kind", "1"}, {"jeitaCircuit", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}});
    ASSERT_EQ(s.Measure("MES,1").substr(0, 8), "OK00,P1,");
    tagMXSDK2ProbeADCFlickerData R;
    ASSERT_TRUE(R.allocData(false));
    FlickerLineContext ctx;
    ctx.displayMode = 8;
    double fs = 0.0;
    ASSERT_EQ(TransferAdcLines(*s.port, ctx, R, &fs), 0);

    // Block 0 is the header and has to come first, because it tells how many blocks to ask for.
    std::vector<std::string> want = {"MES,1", "FDR,1,0"};
    for (const std::string& c : Numbered("FDR,1,", 1, 16))
        want.push_back(c);
    EXPECT_EQ(s.Commands(), want);
    EXPECT_EQ(fs, 1024.0);
    EXPECT_EQ(R.blockCount, 16);
    EXPECT_EQ(R.sampleCount, 1024);
    EXPECT_EQ(R.exponent, 10);
    EXPECT_EQ(R.resolution, 1.0);
    EXPECT_EQ(R.darkOffset, 2048.0);
    EXPECT_EQ(R.circuitCode, 1);
    EXPECT_EQ(R.luminanceCd, 100.0);
    EXPECT_NEAR(R.luminanceFL, 100.0 * kFl, 1e-9);
    // Whole periods: the mean is the dark offset plus the gain.
    EXPECT_NEAR(R.meanCount, 2048.0 + 1.0e6, 0.5);
    // The last index, 1023, is the final sample of block 16, so a lost or shifted block shows
    // here.
    for (int i : {0, 25, 512, 1023}) {
        EXPECT_NEAR(R.waveCd[i], 100.0 * Level(i / 1024.0), 1e-4) << i;
        EXPECT_NEAR(R.waveFL[i], 100.0 * kFl * Level(i / 1024.0), 1e-4) << i;
    }
    // The first element behind the samples stays zero.
    EXPECT_EQ(R.waveCd[1024], 0.0);
    EXPECT_EQ(R.spectrum[0], kInf);
}

TEST(AdcLines, Mx9CountHeaderAndShortLastBlock)
{
    SimPort s(true);
    // VRR on the ADC sensor over a serial line: 1000 samples at 30 kHz.
    s.Settings({{"display", "6"}, {"kind", "4"}, {"vrrCircuit", "1"}, {"vrr1", "30000.0,1000"}});
    ASSERT_EQ(s.Measure("MSD,1").substr(0, 8), "OK00,P1,");
    tagMXSDK2ProbeADCFlickerData R;
    ASSERT_TRUE(R.allocData(true));
    FlickerLineContext ctx;
    ctx.mx9 = true;
    ctx.displayMode = 14;
    ctx.kind = 4;
    ctx.lvInFL = true;
    double fs = 0.0;
    ASSERT_EQ(TransferAdcLines(*s.port, ctx, R, &fs), 0);
    // 1000 / 64 is 15.6, so sixteen blocks are fetched and the last one holds only 1000 - 960 = 40
    // samples. That is why index 960, the first of that block, is among those compared below.
    EXPECT_EQ(s.Commands().back(), "FDR,1,16");
    EXPECT_EQ(R.sampleCount, 1000);
    // The count is no power of two; the exponent is that of the next lower one, 2^9 = 512.
    EXPECT_EQ(R.exponent, 9);
    // The comparison below divides by the first sample, which removes the unit and the scale and
    // leaves only the shape of the wave.
    EXPECT_DOUBLE_EQ(fs, 30000.0);
    // Lv comes in the probe's unit (here taken as fL): the fL array holds it.
    for (int i : {0, 960, 999})
        EXPECT_NEAR(R.wave2FL[i] / R.wave2FL[0], Level(i / 30000.0) / Level(0), 1e-5) << i;
    // The unused rest of the last block must not reach the record.
    EXPECT_EQ(R.wave2FL[1000], 0.0);
}

TEST(AdcLines, InconsistentHeadersAreRefusedBeforeAnyBlock)
{
    struct Case {
        const char* name;
        bool mx9;
        int kind;
        int blocks;       // -1: as measured
        long long count;  // -1: as measured
        int result;
    };
    // Exponent 5 would be 32 samples, half of one block. 5626 blocks would be 360064 samples, one
    // block over 360000.
    const Case cases[] = {
        {"no blocks", false, 1, 0, -1, 1},
        {"exponent 5", false, 1, -1, 5, 1},
        {"exponent 12 without expanded sampling", false, 1, -1, 12, 1},
        // 5625 blocks would be 360000 samples in a record of 8192.
        {"more blocks than the record holds", false, 1, 5625, -1, 1},
        {"33 waveform blocks", false, 2, 33, -1, 1},
        {"MX-9 JEITA exponent 19", true, 1, -1, 19, 1},
        {"MX-9 5626 blocks", true, 1, 5626, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPort s(c.mx9);
        s.Settings({{"display", "6"},
                    {"kind", std::to_string(c.kind)},
                    {"jeitaCircuit", "1"},
                    {"waveformCircuit", "1"},
                    {"jeitaAdcRes", "1.0"},
                    {"jeitaAdcCode", "10"},
                    {"wcr1", "0,10,1,1"}});
        // Only the header is changed; the measurement behind it stays as the settings made it, so
        // a refusal comes from the header alone.
        s.Options([&](Options& o) {
            o.headerBlocks = c.blocks;
            o.headerCount = c.count;
        });
        ASSERT_EQ(s.Measure(c.mx9 ? "MSD,1" : "MES,1").substr(0, 5), "OK00,");
        tagMXSDK2ProbeADCFlickerData R;
        ASSERT_TRUE(R.allocData(c.mx9));
        FlickerLineContext ctx;
        ctx.mx9 = c.mx9;
        ctx.kind = c.kind;
        ctx.displayMode = c.kind == 1 ? 8 : 10;
        EXPECT_EQ(TransferAdcLines(*s.port, ctx, R, nullptr), c.result);
        // The header request is still the last command, so the refusal came before a block could
        // be written to the record.
        EXPECT_EQ(s.Commands().back(), "FDR,1,0");
    }
}

TEST(AdcLines, ErrorReplyMidTransferEndsIt)
{
    SimPort s(false);
    s.Settings({{"display", "6"}, {"kind", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}});
    s.Measure("MES,1");
    // The instrument's error number comes back with 500 added: 12 gives 512.
    s.sim.InjectFor("FDR,1,3", mxsim::Fault::Er(12));
    tagMXSDK2ProbeADCFlickerData R;
    ASSERT_TRUE(R.allocData(false));
    FlickerLineContext ctx;
    EXPECT_EQ(TransferAdcLines(*s.port, ctx, R, nullptr), 512);
    // No block is asked for after the one that failed.
    EXPECT_EQ(s.Commands().back(), "FDR,1,3");
}

// ---------------------------------------------------------------- WDR

TEST(AfeLines, Mx7OneChannelCopiedOrConverted)
{
    for (bool convert : {true, false}) {
        SimPort s(false);
        // Two blocks of 64 samples make 2^7 = 128.
        s.Settings({{"display", "6"}, {"kind", "2"}, {"waveformCircuit", "0"}, {"wcr0", "0,7,2,1"}});
        s.Measure("MES,1");
        tagMXSDK2ProbeAFEFlickerData R;
        ASSERT_TRUE(R.allocData(false));
        FlickerLineContext ctx;
        ctx.kind = 2;
        ctx.displayMode = 13;
        ctx.convert = convert;
        double fs = 0.0;
        ASSERT_EQ(TransferAfeLines(*s.port, ctx, R, &fs), 0);
        EXPECT_EQ(s.Commands(), (std::vector<std::string>{"MES,1", "WDR,1,0", "WDR,1,1", "WDR,1,2"}));
        EXPECT_EQ(R.sampleCount, 128);
        EXPECT_EQ(R.exponent, 7);
        EXPECT_DOUBLE_EQ(fs, 1500.0);
        // The resolution follows from rate and length: 1500 / 128 is about 11.72 Hz.
        EXPECT_DOUBLE_EQ(R.resolution, 1500.0 / 128);
        for (int i : {0, 5, 127}) {
            EXPECT_NEAR(R.waveCd[i], 100.0 * Level(i / 1500.0), 1e-6);
            // With conversion off, waveFL holds the received numbers themselves, the same as
            // waveCd.
            EXPECT_NEAR(R.waveFL[i], convert ? R.waveCd[i] * kFl : R.waveCd[i], 1e-9);
        }
    }
}

TEST(AfeLines, Mx9ThreeChannelsInTurnOrLuminanceOnlyForVrr)
{
    SimPort s(true);
    s.Settings(
        {{"display", "6"}, {"kind", "1"}, {"jeitaCircuit", "0"}, {"jeitaAfeRes", "10.0"}, {"jeitaAfeCode", "7"}});
    s.Measure("MSD,1");
    tagMXSDK2ProbeAFEFlickerData R;
    ASSERT_TRUE(R.allocData(true));
    FlickerLineContext ctx;
    ctx.mx9 = true;
    ctx.displayMode = 12;
    ASSERT_EQ(TransferAfeLines(*s.port, ctx, R, nullptr), 0);
    // The middle part of the transfer runs channel by channel: both blocks of channel 0, then both
    // of 1, then both of 2. The first number is the block, the last the channel.
    EXPECT_EQ(s.Commands(), (std::vector<std::string>{"MSD,1", "WDR,0", "WDR,1,1,0", "WDR,2,1,0", "WDR,1,1,1",
                                                      "WDR,2,1,1", "WDR,1,1,2", "WDR,2,1,2"}));
    // X, Y and Z of the simulated white. The rate is 128 samples times 10 Hz = 1280 Hz, so sample
    // 100 lies at 100 / 1280 s.
    const double scale[3] = {95.047, 100.0, 108.883};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(R.seriesCount[c], 128);
        EXPECT_NEAR(R.series[c].waveCd[100], scale[c] * Level(100 / 1280.0), 1e-6) << c;
    }

    SimPort v(true);
    v.Settings({{"display", "6"}, {"kind", "4"}, {"vrrCircuit", "0"}, {"vrr0", "3000.0,200"}});
    v.Measure("MSD,1");
    tagMXSDK2ProbeAFEFlickerData V;
    ASSERT_TRUE(V.allocData(true));
    // The context is used again with mx9 still set; only the kind and the display mode change.
    ctx.kind = 4;
    ctx.displayMode = 15;
    ASSERT_EQ(TransferAfeLines(*v.port, ctx, V, nullptr), 0);
    EXPECT_EQ(v.Commands(),
              (std::vector<std::string>{"MSD,1", "WDR,0", "WDR,1,1,1", "WDR,2,1,1", "WDR,3,1,1", "WDR,4,1,1"}));
    // VRR asks for channel 1 alone, so the other series stay empty. 200 samples need four blocks,
    // the last with 200 - 192 = 8.
    EXPECT_EQ(V.seriesCount[1], 200);
    EXPECT_EQ(V.seriesCount[0], 0);
    EXPECT_NEAR(V.series[1].waveCd[199], 100.0 * Level(199 / 3000.0), 1e-6);
}

TEST(AfeLines, InconsistentHeaders)
{
    struct Case {
        const char* name;
        bool mx9;
        int display;
        int blocks;
        long long count;
    };
    // 256 blocks and exponent 14 both mean 16384 samples, since 256 * 64 = 2^14. The count of
    // 360001 is one over 360000.
    const Case cases[] = {
        {"blocks not a power of two", false, 13, 3, -1},
        {"256 blocks", false, 13, 256, -1},
        {"exponent 14 without expanded sampling", false, 13, -1, 14},
        {"MX-9 JEITA three blocks", true, 12, 3, -1},
        {"MX-9 count 360001", true, 13, -1, 360001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPort s(c.mx9);
        s.Settings(
            {{"display", "6"}, {"kind", c.display == 12 ? "1" : "2"}, {"jeitaCircuit", "0"}, {"waveformCircuit", "0"}});
        s.Options([&](Options& o) {
            o.headerBlocks = c.blocks;
            o.headerCount = c.count;
        });
        s.Measure("MSD,1");
        tagMXSDK2ProbeAFEFlickerData R;
        ASSERT_TRUE(R.allocData(c.mx9));
        FlickerLineContext ctx;
        ctx.mx9 = c.mx9;
        ctx.displayMode = c.display;
        ctx.kind = c.display == 12 ? 1 : 2;
        EXPECT_EQ(TransferAfeLines(*s.port, ctx, R, nullptr), 1);
        // The models ask for the header with different commands, and neither goes on to a data
        // block.
        EXPECT_EQ(s.Commands().back(), c.mx9 ? "WDR,0" : "WDR,1,0");
    }
}

// ---------------------------------------------------------------- ADC stream

struct AdcRun {
    int receive = -1;
    int check = -1;
    std::vector<double> samples;
    double dark = 0.0;
    double factor = 0.0;
};

AdcRun RunAdc(SimPort& s, std::size_t capacity = 524288, long count = 1024)
{
    AdcRun r;
    // One element more than the parser is told of, so a write past the end changes the -3.0.
    r.samples.assign(capacity + 1, -3.0);
    AdcStreamParser p(r.samples.data(), capacity);
    r.receive = ReceiveAdcStream(*s.port, p);
    // The check runs even after a failed receive, so a test of a broken link should look at the
    // receive code.
    r.check = CheckAdcStream(p, count, capacity);
    r.dark = p.DarkOffset();
    r.factor = p.Factor();
    return r;
}

SimPort& AdcJeita(SimPort& s)
{
    // The settings for 2^10 = 1024 samples at 1.0 Hz, matching the count that RunAdc expects
    // unless told otherwise. The port is returned so that a test can add its options in the same
    // statement.
    s.Settings({{"kind", "1"}, {"jeitaCircuit", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}});
    return s;
}

TEST(AdcStream, SamplesScaleToTheLightInEveryDelivery)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the rows cannot capture anything.
        void (*set)(Options&);
    };
    const Case cases[] = {
        {"one piece", [](Options&) {}},
        {"odd chunks",
         [](Options& o) {
             // Odd sizes let the pieces end inside four-byte words, and the pause makes them
             // arrive apart.
             o.chunks = {7, 1001, 13, 3};
             o.chunkPauseMs = 30;
         }},
        {"block split",
         [](Options& o) {
             o.blockSplitAfter = 333;
             // 1321 bytes are no multiple of four, so the piece ends inside a sample, a few
             // samples before the split.
             o.chunks = {330 * 4 + 1};
         }},
        {"double marker switch", [](Options& o) { o.doubleMarkerSwitch = true; }},
        {"outside range", [](Options& o) { o.status = -1.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPort s(true);
        AdcJeita(s).Options(c.set);
        EXPECT_EQ(s.Measure("MWI"), "OK00,1024.000000,1024\r");
        const AdcRun r = RunAdc(s);
        EXPECT_EQ(r.receive, 0);
        EXPECT_EQ(r.check, 0);
        EXPECT_EQ(r.dark, 2048.0);
        // Index 333 is the first sample behind the block split. A raw sample becomes light as
        // (sample - dark) * factor, with the values of the last header.
        for (int i : {0, 13, 333, 1023})
            EXPECT_NEAR((r.samples[i] - r.dark) * r.factor, 100.0 * Level(i / 1024.0), 1e-4);
        EXPECT_EQ(r.samples[1024], -3.0);
        EXPECT_TRUE(s.Quiet());
    }
}

TEST(AdcStream, FaultsGiveTheirCodes)
{
    struct Case {
        const char* name;
        void (*set)(Options&);
        int check;
    };
    // An empty ADC stream gives 426, whereas an empty AFE stream with status 0 gives 22.
    const Case cases[] = {
        {"status over range", [](Options& o) { o.status = 1.0; }, 22},
        {"status 2.5", [](Options& o) { o.status = 2.5; }, 426},
        {"check value 0", [](Options& o) { o.zeroCheck = true; }, 426},
        {"one sample less", [](Options& o) { o.sampleDelta = -1; }, 426},
        {"two samples more", [](Options& o) { o.sampleDelta = 2; }, 426},
        {"no samples", [](Options& o) { o.noSamples = true; }, 426},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPort s(true);
        AdcJeita(s).Options(c.set);
        s.Measure("MWI");
        const AdcRun r = RunAdc(s);
        // These streams are complete, so receiving them succeeds; only the check finds what is
        // wrong.
        EXPECT_EQ(r.receive, 0);
        EXPECT_EQ(r.check, c.check);
        EXPECT_TRUE(s.Quiet());
    }
}

TEST(AdcStream, LongerThanTheArraysIsReadToItsEndAndFails)
{
    SimPort s(true);
    AdcJeita(s);
    s.Measure("MWI");
    // The announced count of 1024 is met, and the capacity of 512 alone makes the check fail.
    const AdcRun r = RunAdc(s, 512);
    EXPECT_EQ(r.receive, 0);
    EXPECT_EQ(r.check, 426);
    EXPECT_EQ(r.samples[512], -3.0);  // nothing past the array
    // The surplus samples were read off the port too; left there, they would be taken for the
    // reply to the next command.
    EXPECT_TRUE(s.Quiet());
}

TEST(AdcStream, LinkDroppedMidStream)
{
    SimPort s(true);
    AdcJeita(s);
    // The samples alone take 1024 * 4 = 4096 bytes, so the link closes among them.
    s.sim.InjectFor("MWI", mxsim::Fault::CloseMidReply(2000));
    s.Measure("MWI");
    EXPECT_EQ(RunAdc(s).receive, 426);
}

// ---------------------------------------------------------------- AFE stream

struct AfeRun {
    int receive = -1;
    // Stays at -1 when the receive fails, as a sign that the check was not made.
    int check = -1;
    std::vector<double> ch[5];
    double deltaT = 0.0;
    double dt = 0.0;
};

AfeRun RunAfe(SimPort& s, AfeStreamRequest req, std::size_t capacity)
{
    AfeRun r;
    // The five arrays are supplied for each form, though the single and luminance forms carry one
    // channel only.
    for (auto& v : r.ch)
        v.assign(capacity + 1, -3.0);
    AfeStreamOutputs out{r.ch[0].data(), r.ch[1].data(), r.ch[2].data(), r.ch[3].data(), r.ch[4].data(), capacity};
    AfeStreamParser p(req.form, out);
    r.receive = ReceiveAfeStream(*s.port, req, p);
    // Without a complete stream there is no whole trailer, so neither the check nor its values
    // would mean anything.
    if (r.receive == 0) {
        r.check = CheckAfeStream(p, req, capacity);
        r.deltaT = p.DeltaT();
        r.dt = p.Dt();
    }
    return r;
}

TEST(AfeStream, EveryFormCarriesTheLight)
{
    struct Case {
        const char* name;
        bool mx9;
        const char* kind;
        const char* command;
        const char* line;
        AfeStreamRequest req;
        double fs;
    };
    // An MX-9 reply names the rate and the count, an MX-7 reply the count alone, so the rate of
    // 3000 Hz for the MX-7 rows is known only from this table. Each request must carry the count
    // that its line announces.
    const Case cases[] = {
        {"MX-9 JEITA", true, "1", "MWF,1,0", "OK00,512.000000,512\r", {AfeStreamForm::kTriples, false, 512}, 512.0},
        {"MX-9 VRR", true, "4", "MWF,1,2", "OK00,3000.000000,3000\r", {AfeStreamForm::kLuminance, false, 3000}, 3000.0},
        {"MX-9 asynchronous",
         true,
         "2",
         "MWF,1,0,2500.000000,1000",
         "OK00,2500.000000,1000\r",
         {AfeStreamForm::kTriples, true, 1000},
         2500.0},
        {"MX-7 waveform", false, "2", "MWF", "OK00,1024\r", {AfeStreamForm::kSingle, false, 1024}, 3000.0},
        {"MX-7 asynchronous", false, "2", "MWF,777", "OK00,777\r", {AfeStreamForm::kSingle, true, 777}, 3000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPort s(c.mx9);
        s.Settings({{"kind", c.kind},
                    {"jeitaCircuit", "0"},
                    {"waveformCircuit", "0"},
                    {"vrrCircuit", "0"},
                    {"jeitaAfeRes", "1.0"},
                    {"jeitaAfeCode", "9"}});
        s.Options([](Options& o) {
            // These odd sizes cut the eight-byte doubles as well.
            o.chunks = {5, 4001, 11};
            o.chunkPauseMs = 15;
        });
        EXPECT_EQ(s.Measure(c.command), c.line);
        const AfeRun r = RunAfe(s, c.req, 99999);
        ASSERT_EQ(r.receive, 0);
        EXPECT_EQ(r.check, 0);
        const long n = c.req.count;
        // X + Y + Z = 303.93 at full level. The three channels follow the same wave, so the level
        // cancels out and x = 0.3127 and y = 0.3290 hold for each sample.
        const double sum = 95.047 + 100.0 + 108.883;
        for (long i : {0L, 7L, n - 1}) {
            const double l = Level(i / c.fs);
            if (c.req.form == AfeStreamForm::kTriples) {
                EXPECT_NEAR(r.ch[0][i], 95.047 * l, 1e-9);
                EXPECT_NEAR(r.ch[1][i], 100.0 * l, 1e-9);
                EXPECT_NEAR(r.ch[2][i], 108.883 * l, 1e-9);
                EXPECT_NEAR(r.ch[3][i], 95.047 / sum, 1e-12);
                EXPECT_NEAR(r.ch[4][i], 100.0 / sum, 1e-12);
            } else {
                // The luminance form stores into the second array, the single form into the first.
                EXPECT_NEAR(r.ch[c.req.form == AfeStreamForm::kLuminance ? 1 : 0][i], 100.0 * l, 1e-9);
            }
        }
        // The arrays have room for 99999, so the element behind the announced count must still be
        // untouched.
        EXPECT_EQ(r.ch[1][n], -3.0);
        EXPECT_EQ(r.deltaT, 0.12);
        // Only the MX-7 trailer carries Dt, here 1 / 3000 s; for the MX-9 forms it stays 0.
        EXPECT_DOUBLE_EQ(r.dt, c.mx9 ? 0.0 : 1.0 / 3000.0);
        EXPECT_TRUE(s.Quiet());
    }
}

TEST(AfeStream, TrailerStatusesCountsAndFaults)
{
    struct Case {
        const char* name;
        bool mx9;
        void (*set)(Options&);
        bool async;
        int receive;
        int check;
    };
    const Case cases[] = {
        {"MX-7 outside range", false, [](Options& o) { o.status = -1.0; }, false, 0, 0},
        {"MX-7 over range", false, [](Options& o) { o.status = 1.0; }, false, 0, 22},
        {"MX-7 status 0.5", false, [](Options& o) { o.status = 0.5; }, false, 0, 426},
        {"MX-7 no samples", false, [](Options& o) { o.noSamples = true; }, false, 0, 22},
        {"MX-7 three less", false, [](Options& o) { o.sampleDelta = -3; }, false, 0, 426},
        {"MX-7 two more", false, [](Options& o) { o.sampleDelta = 2; }, false, 0, 426},
        {"MX-7 check 0", false, [](Options& o) { o.zeroCheck = true; }, false, 0, 426},
        {"MX-7 check 0, asynchronous", false, [](Options& o) { o.zeroCheck = true; }, true, 0, 0},
        {"MX-7 terminator 0", false, [](Options& o) { o.terminator = 0.0; }, false, 0, 426},
        {"MX-7 stale values first", false,
         [](Options& o) {
             // Were these three kept, the count would be 515 instead of 512 and the check would
             // give 426.
             o.preamble = {5.0, 6.0, 7.0};
         },
         false, 0, 0},
        {"MX-9 outside range", true, [](Options& o) { o.status = -1.0; }, false, 0, 0},
        {"MX-9 no samples", true, [](Options& o) { o.noSamples = true; }, false, 0, 22},
        {"MX-9 one triple less", true, [](Options& o) { o.sampleDelta = -1; }, false, 0, 426},
        {"MX-9 check 0", true, [](Options& o) { o.zeroCheck = true; }, false, 0, 426},
        // Without a terminator the asynchronous form waits 1000 ms for it: the port's time-out.
        {"MX-7 no terminator, asynchronous", false, [](Options& o) { o.omitEnd = true; }, true, 215, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPort s(c.mx9);
        // 2^9 = 512 samples, the count used in the request and the asynchronous commands below.
        s.Settings({{"kind", "2"}, {"waveformCircuit", "0"}, {"wcr0", "0,9,1,0"}});
        s.Options(c.set);
        // The asynchronous MX-9 command names rate and count, the MX-7 one only the count.
        const char* command = c.mx9 ? (c.async ? "MWF,1,0,2500.000000,512" : "MWF,1,0") : (c.async ? "MWF,512" : "MWF");
        ASSERT_EQ(s.Measure(command).substr(0, 5), "OK00,");
        const AfeRun r = RunAfe(s, {c.mx9 ? AfeStreamForm::kTriples : AfeStreamForm::kSingle, c.async, 512}, 99999);
        EXPECT_EQ(r.receive, c.receive);
        if (r.receive == 0) {
            EXPECT_EQ(r.check, c.check);
        }
        if (c.name == std::string("MX-7 stale values first")) {
            // Light starts at 100, so a first value of 5 would mean that the stale numbers were
            // kept.
            EXPECT_NEAR(r.ch[0][0], 100.0, 1e-9);
        }
        EXPECT_TRUE(s.Quiet());
    }
}

TEST(AfeStream, LongerThanTheArraysFailsWithoutOverrun)
{
    SimPort s(true);
    s.Settings({{"kind", "4"}, {"vrrCircuit", "0"}});
    s.Measure("MWF,1,2");
    // 3000 samples arrive for arrays of 1000. The count is as announced, so the 426 comes from the
    // capacity.
    const AfeRun r = RunAfe(s, {AfeStreamForm::kLuminance, false, 3000}, 1000);
    EXPECT_EQ(r.receive, 0);
    EXPECT_EQ(r.check, 426);
    EXPECT_EQ(r.ch[1][1000], -3.0);
    EXPECT_TRUE(s.Quiet());
}

TEST(AfeStream, LinkDroppedMidStreamGivesThePortCode)
{
    SimPort s(false);
    s.Settings({{"kind", "2"}, {"waveformCircuit", "0"}});
    // 1024 doubles are 8192 bytes, so the link closes well before the trailer.
    s.sim.InjectFor("MWF", mxsim::Fault::CloseMidReply(3000));
    s.Measure("MWF");
    const AfeRun r = RunAfe(s, {AfeStreamForm::kSingle, false, 1024}, 99999);
    // The AFE receive hands on the port's own code, from 200 to 299, where the ADC receive gives
    // 426 for a dropped link. 215 is the time-out and is ruled out, since a closed link must not
    // look like a slow one.
    EXPECT_GE(r.receive, 200);
    EXPECT_LT(r.receive, 300);
    EXPECT_NE(r.receive, 215);
}

}  // namespace
