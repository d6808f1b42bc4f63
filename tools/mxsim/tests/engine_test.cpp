// The command engine without a transport: built-in replies, handler
// registration, fault plans and the light-source model.
#include "mxsim/engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mxsim::Emission;
using mxsim::Fault;
using mxsim::Instrument;
using mxsim::LinkKind;
using mxsim::Probe;
using mxsim::Reply;
using mxsim::Simulator;

// A script is a list of these steps. The replies are compared in full, so an expected text must
// carry its closing "\r".
struct Step {
    const char* command;
    const char* reply;  // nullptr: no reply at all
};

// Sends the steps in order to one simulator, so state set by a step is still there for the ones
// after it. The checks are EXPECTs: a mismatch is reported and the script goes on, which can make
// later steps fail as well.
void RunScript(Simulator& sim, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        const Reply r = sim.Evaluate(s.command);
        // This test has to come before the comparison, because a std::string must not be compared
        // with a null pointer.
        if (s.reply == nullptr) {
            EXPECT_TRUE(r.silent) << s.command << " answered " << r.text;
        } else {
            EXPECT_FALSE(r.silent) << s.command;
            EXPECT_EQ(r.text, s.reply) << "command " << s.command;
        }
    }
}

// The gaps in the numbering are deliberate test data: probes 2, 4 and 5 can be asked for and
// refused, and probe 10 needs two digits in a probe list. The serial numbers repeat the probe
// number, so a reply shows which probe gave it.
Instrument BodyWithThreeProbes()
{
    return Instrument::Body("12345678", {Probe::Make(1, 810, "11111111"), Probe::Make(3, 811, "33333333"),
                                         Probe::Make(10, 894, "10101010")});
}

TEST(EngineIdentity, BodyAnswersIdentityAndStatus)
{
    Simulator sim(BodyWithThreeProbes());
    // The order matters: DPR,10 changes what STR,11 reads, and a good OPR changes what STR,12
    // reads. With one argument STR reads an item of the instrument; with two, the first is the
    // probe, so "STR,3,10" is item 10 of probe 3.
    RunScript(sim, {
                       {"COM,1", "OK00\r"},
                       {"IDP", "OK00,100,12345678\r"},
                       {"IDP,3", "OK00,811,33333333\r"},
                       {"IDP,10", "OK00,894,10101010\r"},
                       {"IDP,4", "ER10\r"},
                       {"RPR", "OK00,12345678\r"},
                       {"RPR,10", "OK00,10101010\r"},
                       {"IDO,1", "OK00,MX-7,0,MX-DP8,Ver.1.75.0000\r"},
                       {"IDO,3,1", "OK00,MX-7,0,MX-P73H,Ver.1.75.0000\r"},
                       {"IDO,2,1", "ER10\r"},
                       {"STR,10", "OK00,1310\r"},
                       {"STR,11", "OK00,1\r"},
                       {"STR,12", "OK00,1\r"},
                       {"STR,3,10", "OK00,1310\r"},  // probe form
                       {"STR,5,10", "ER10\r"},       // no probe 5
                       {"STR,99", "ER10\r"},         // no such item
                       {"DPR,10", "OK00\r"},
                       {"STR,11", "OK00,10\r"},
                       {"DPR,2", "ER10\r"},
                       {"OPR,1310", "OK00\r"},
                       {"STR,12", "OK00,1310\r"},
                       {"OPR,3 1 ", "OK00\r"},  // blank-separated, kept ascending
                       {"STR,12", "OK00,13\r"},
                       {"OPR,2", "ER10\r"},
                       {"STR,12", "OK00,13\r"},  // a refused list changes nothing
                       {"NOS,1", "OK00\r"},
                       {"NOS,2", "ER10\r"},
                       {"", "ER10\r"},
                       {"Require ER10", "ER10\r"},  // unknown command in remote mode
                       {"COM,0", "OK00\r"},
                       {"Require ER10", nullptr},  // a body in local mode stays silent
                       {"", "ER10\r"},             // but an empty line is always refused
                       {"COM,3", "ER10\r"},
                   });
    // The refused COM,3 at the end of the script must leave the mode at the 0 set by COM,0.
    EXPECT_EQ(sim.Snapshot().remoteMode, 0);
}

TEST(EngineIdentity, ProbeTypeAndMx9AIdentity)
{
    // A probe-type instrument is its own probe 1, so "IDP" and "IDP,1" give the same identity. The
    // script sends no COM,1, which is what lets its last step test local mode.
    Simulator probe(Instrument::ProbeType(810, "87654321"));
    RunScript(probe, {
                         {"IDP", "OK00,810,87654321\r"},
                         {"IDP,1", "OK00,810,87654321\r"},
                         {"IDO,1", "OK00,MX-7,0,MX-P73,Ver.1.75.0000\r"},
                         {"STR,1,10", "OK00,1\r"},
                         {"XYZ,9", "ER10\r"},  // not a body: refuses unknown commands also in local mode
                     });
    Instrument nine = Instrument::Mx9A("00850001");
    // Set before the simulator is built from this instrument. The value differs from the 1.75 of
    // the other tests, so IDO has to report the instrument's own version and not a fixed text.
    nine.version = "Ver.1.04.0000";
    Simulator mx9(nine);
    RunScript(mx9, {
                       {"IDP", "OK00,850,00850001\r"},
                       {"IDO,1", "OK00,MX-9,0,MX-VP70,Ver.1.04.0000\r"},
                       {"STR,10", "OK00,1\r"},
                   });
}

TEST(EngineIdentity, AllTenProbesRunTogether)
{
    std::vector<Probe> probes;
    // The remainder keeps the serial number at eight digits: probe 10 gets "00000000", where a
    // plain "10" would give nine.
    for (int n = 1; n <= 10; ++n)
        probes.push_back(Probe::Make(n, 810, "0000000" + std::to_string(n % 10)));
    Simulator sim(Instrument::Body("12345678", probes));
    // Lists have no separators, so "12345678910" must read as 1 to 9 followed by 10. "101" reads
    // as 10 and then 1, and STR,12 gives it back in ascending order as "110".
    RunScript(sim, {
                       {"STR,10", "OK00,12345678910\r"},
                       {"OPR,12345678910", "OK00\r"},
                       {"STR,12", "OK00,12345678910\r"},
                       {"OPR,10", "OK00\r"},  // "10" is probe 10, not probes 1 and 0
                       {"STR,12", "OK00,10\r"},
                       {"OPR,101", "OK00\r"},
                       {"STR,12", "OK00,110\r"},
                   });
}

TEST(EngineProbeList, ReadsAsTheInstrumentDoes)
{
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> numbers;
    };
    // The parser keeps the order of the text: "101" gives {10, 1} here, and sorting is left to the
    // OPR command. "0" is a valid empty list, but a 0 that does not follow a 1 is refused when it
    // comes after another digit, as in "20".
    const Case cases[] = {
        {"12310", true, {1, 2, 3, 10}},
        {"101", true, {10, 1}},
        {"1", true, {1}},
        {"0", true, {}},
        {"1 3 ", true, {1, 3}},
        {"12345678910", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"1x", false, {}},
        {"20", false, {}},
        {"1,3", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        EXPECT_EQ(mxsim::ParseProbeList(c.text, &got), c.ok) << c.text;
        // After a refusal the contents of the output vector are left unchecked, so callers should
        // not rely on them.
        if (c.ok) {
            EXPECT_EQ(got, c.numbers) << c.text;
        }
    }
    // The inverse direction: an empty list is written as "0", which the parser above reads back as
    // empty.
    EXPECT_EQ(mxsim::ProbeListText({1, 3, 10}), "1310");
    EXPECT_EQ(mxsim::ProbeListText({}), "0");
}

TEST(EngineHandlers, RegisteredHandlersReplaceAndExtend)
{
    Simulator sim(BodyWithThreeProbes());
    // The number of arguments picks the target: "MDS,4" stores in the instrument's settings,
    // "MDS,3,7" in those of probe 3. Whatever fits neither form falls through to the plain error,
    // which is ER10.
    sim.On("MDS", [](mxsim::Context& c, const mxsim::Command& cmd) {
        int v = 0;
        if (cmd.args.size() == 1 && cmd.Int(0, &v)) {
            c.state.settings["MDS"] = std::to_string(v);
            return Reply::Ok();
        }
        // ProbeArg gives null for a probe that is not there, so it is tested before it is
        // dereferenced below. "MDS,4,1" ends here, because the body has no probe 4.
        if (cmd.args.size() == 2 && c.ProbeArg(cmd, 0) && cmd.Int(1, &v)) {
            c.ProbeArg(cmd, 0)->settings["MDS"] = std::to_string(v);
            return Reply::Ok();
        }
        return Reply::Error();
    });
    // The callback returns the bare value; the engine adds "OK00," and the CR. The probe pointer
    // is null for "STR,0" and set for "STR,3,0". Probe 1 was given no MDS value, so "STR,1,0"
    // answers "0" and does not fall back to the instrument's 4.
    sim.OnStatusItem(0, [](mxsim::Context& c, Probe* p) {
        const auto& s = p ? p->settings : c.state.settings;
        auto it = s.find("MDS");
        return it == s.end() ? std::string("0") : it->second;
    });
    sim.OnExact("IDP,3", [](mxsim::Context&, const mxsim::Command&) { return Reply::Error(15); });
    RunScript(sim, {
                       {"MDS,4", "OK00\r"},
                       {"STR,0", "OK00,4\r"},
                       {"MDS,3,7", "OK00\r"},
                       {"STR,3,0", "OK00,7\r"},
                       {"STR,1,0", "OK00,0\r"},
                       {"MDS,4,1", "ER10\r"},
                       {"IDP,3", "ER15\r"},  // the exact override wins
                       {"IDP,1", "OK00,810,11111111\r"},
                   });
    // Replacing the mnemonic handler leaves the exact override for "IDP,3" in force, so that
    // command still answers ER15. Lines() ends each of its strings with a CR.
    sim.On("IDP", [](mxsim::Context&, const mxsim::Command&) { return Reply::Lines({"OK00,100,1", "OK00"}); });
    // Without a handler NOS is an unknown command. The script sends COM,1 before it, since a body
    // in local mode would stay silent instead of answering ER10.
    sim.Remove("NOS");
    RunScript(sim, {{"IDP", "OK00,100,1\rOK00\r"}, {"IDP,3", "ER15\r"}, {"COM,1", "OK00\r"}, {"NOS,1", "ER10\r"}});
}

TEST(EngineCommand, ParsesMnemonicAndArguments)
{
    const mxsim::Command c = mxsim::Command::Parse("MCH,1, 5");
    EXPECT_EQ(c.mnemonic, "MCH");
    ASSERT_EQ(c.args.size(), 2u);
    int ch = 0;
    EXPECT_TRUE(c.Int(1, &ch));  // blank-padded channel
    EXPECT_EQ(ch, 5);
    // Reading past the last argument gives false, so a handler can ask for an optional argument
    // without checking the count first.
    EXPECT_FALSE(c.Int(2, &ch));
    // A trailing comma produces one empty argument, not zero arguments, and an empty argument is
    // no number.
    const mxsim::Command e = mxsim::Command::Parse("STR,");
    ASSERT_EQ(e.args.size(), 1u);
    EXPECT_FALSE(e.Int(0, &ch));
    double f = 0;
    EXPECT_TRUE(mxsim::Command::Parse("MVS,59.94").Double(0, &f));
    EXPECT_DOUBLE_EQ(f, 59.94);
}

// Joins the bytes only; pauses and the closing of the link are lost here and have to be checked on
// the Emission itself.
std::string Concat(const Emission& e)
{
    std::string s;
    for (const auto& p : e.pieces)
        s += p.bytes;
    return s;
}

TEST(EngineFaults, PlanGivesTheConfiguredBytes)
{
    using namespace std::string_literals;
    const Reply ok = Reply::Ok("1");  // "OK00,1\r"
    struct Case {
        const char* name;
        Fault fault;
        std::string serial;
        std::string tcp;
    };
    // The s suffix is needed because the header contains zero bytes, at which a plain literal
    // would be cut off. The third byte is the length of the payload: "OK00,1\r" has 7 bytes.
    const std::string frame = "\x01\x00\x07\x00"s + "OK00,1\r";
    // On TCP the length follows the altered payload: "OK00,1\rOK00\r" gives 0x0c, that is 7 + 5.
    // The cut of CloseMidReply counts header bytes too, so 3 bytes are "OK0" on serial but only
    // part of the header on TCP. The three faults that concern framing alone leave the serial
    // bytes as they are.
    const Case cases[] = {
        {"none", Fault(), "OK00,1\r", frame},
        {"er", Fault::Er(15), "ER15\r", "\x01\x00\x05\x00"s + "ER15\r"},
        {"extra cr", Fault::ExtraCr(), "OK00,1\r\r", "\x01\x00\x08\x00"s + "OK00,1\r\r"},
        {"extra lf", Fault::ExtraLf(), "OK00,1\r\n", "\x01\x00\x08\x00"s + "OK00,1\r\n"},
        {"garbage", Fault::Garbage("#\x7f$"), "#\x7f$", "\x01\x00\x03\x00"s + "#\x7f$"},
        {"close mid reply", Fault::CloseMidReply(3), "OK0", "\x01\x00\x07"s},
        {"wrong header", Fault::WrongFrameHeader(), "OK00,1\r", "\x02\x00\x07\x00"s + "OK00,1\r"},
        {"zero-length frame", Fault::ZeroLengthFrame(), "OK00,1\r", "\x01\x00\x00\x00"s + frame},
        {"one line too many", Fault::FrameLines(1), "OK00,1\r", "\x01\x00\x0c\x00"s + "OK00,1\rOK00\r"},
        {"one line too few", Fault::FrameLines(-1), "OK00,1\r", "\x01\x00\x06\x00"s + "OK00,1"},
    };
    for (const Case& c : cases) {
        const Emission s = mxsim::PlanEmission(ok, c.fault, LinkKind::Serial);
        const Emission t = mxsim::PlanEmission(ok, c.fault, LinkKind::Tcp);
        EXPECT_EQ(Concat(s), c.serial) << c.name;
        EXPECT_EQ(Concat(t), c.tcp) << c.name;
    }
    EXPECT_TRUE(mxsim::PlanEmission(ok, Fault::CloseMidReply(3), LinkKind::Tcp).closeAfter);
    // Silence means no pieces at all, not one empty piece.
    EXPECT_TRUE(mxsim::PlanEmission(ok, Fault::Silence(), LinkKind::Serial).pieces.empty());

    const Emission longOne = mxsim::PlanEmission(ok, Fault::OverLong(5000), LinkKind::Serial);
    EXPECT_EQ(Concat(longOne), "OK00," + std::string(5000, 'A') + "\r");

    // The cut points are offsets from the start of the reply, not piece lengths: {2, 4} cuts the 7
    // bytes into 0-1, 2-3 and 4-6. The pause is attached to the piece that follows a cut.
    const Emission split = mxsim::PlanEmission(ok, Fault::Split({2, 4}, 30), LinkKind::Serial);
    ASSERT_EQ(split.pieces.size(), 3u);
    EXPECT_EQ(split.pieces[0].bytes, "OK");
    EXPECT_EQ(split.pieces[1].bytes, "00");
    EXPECT_EQ(split.pieces[2].bytes, ",1\r");
    EXPECT_EQ(split.pieces[1].pauseMs, 30);

    Fault delayed = Fault::Delay(250);
    EXPECT_EQ(mxsim::PlanEmission(ok, delayed, LinkKind::Serial).pieces.at(0).pauseMs, 250);
}

TEST(EngineFaults, TargetingByTextMnemonicPrefixAndCount)
{
    Simulator sim(BodyWithThreeProbes());
    // Goes through Handle, which applies the injected faults and returns the bytes for the link.
    auto send = [&](const std::string& cmd) { return Concat(sim.Handle(cmd, LinkKind::Serial, 1)); };
    // With no count given, the rule serves one matching command. STR,11 does not match and so does
    // not use it up.
    sim.InjectFor("STR,10", Fault::Er(20));  // once
    EXPECT_EQ(send("STR,11"), "OK00,1\r");
    EXPECT_EQ(send("STR,10"), "ER20\r");
    EXPECT_EQ(send("STR,10"), "OK00,1310\r");

    // The two uses are shared by all forms of the mnemonic: IDP,3 takes the first, IDP the second,
    // and the third command gets its normal reply.
    sim.InjectFor("IDP", Fault::Er(21), 2);  // mnemonic: every form
    EXPECT_EQ(send("IDP,3"), "ER21\r");
    EXPECT_EQ(send("IDP"), "ER21\r");
    EXPECT_EQ(send("IDP"), "OK00,100,12345678\r");

    // The comma belongs to the prefix, so a bare "RPR" does not match. A count of -1 does not run
    // out.
    sim.InjectFor("RPR,*", Fault::Er(22), -1);  // prefix, always
    EXPECT_EQ(send("RPR"), "OK00,12345678\r");
    EXPECT_EQ(send("RPR,1"), "ER22\r");
    EXPECT_EQ(send("RPR,3"), "ER22\r");

    // Taken by the next command whatever its text; the standing rule for RPR applies again right
    // after it.
    sim.InjectNext(Fault::Er(23));  // before any rule
    EXPECT_EQ(send("RPR,1"), "ER23\r");
    EXPECT_EQ(send("RPR,1"), "ER22\r");
    sim.ClearFaults();
    EXPECT_EQ(send("RPR,1"), "OK00,11111111\r");
}

TEST(EngineModel, ModelTableLookups)
{
    EXPECT_EQ(mxsim::TypeFromModelName("MX-DP8"), 100);
    EXPECT_EQ(mxsim::TypeFromModelName("MX-P73"), 810);
    EXPECT_EQ(mxsim::TypeFromModelName("MX-VP70A"), 801);
    EXPECT_EQ(mxsim::TypeFromModelName("MX-9A"), -1);  // a display name, not a model of the table
    EXPECT_EQ(mxsim::ModelNameForType(850), "MX-VP70");
    EXPECT_EQ(mxsim::ModelNameForType(894), "MX-P70C");
    EXPECT_EQ(mxsim::ModelNameForType(899), "");
    // Adding a model to the table or removing one means changing this count.
    EXPECT_EQ(mxsim::ModelTable().size(), 19u);
}

TEST(EngineModel, ModulationFactorsByHand)
{
    const mxsim::Modulation s = mxsim::Modulation::Sine(50.0, 0.2);
    EXPECT_NEAR(s.Factor(0.0), 1.0, 1e-12);
    EXPECT_NEAR(s.Factor(0.005), 1.2, 1e-12);  // a quarter period of 50 Hz
    EXPECT_NEAR(s.Factor(0.015), 0.8, 1e-12);
    // Each component is frequency in Hz, amplitude and phase in radians.
    const mxsim::Modulation two = mxsim::Modulation::SumOfSines({{10.0, 0.1, 0.0}, {30.0, 0.05, M_PI / 2}});
    EXPECT_NEAR(two.Factor(0.025), 1.0 + 0.1, 1e-12);  // sin(pi/2), sin(1.5pi + pi/2) = 0
    EXPECT_NEAR(two.Factor(0.0), 1.0 + 0.05, 1e-12);   // sin(0), sin(pi/2)

    // PWM: duty 25 %, low level 20 % of high: high = 1 / (0.25 + 0.2 * 0.75) = 2.5.
    const mxsim::Modulation pwm = mxsim::Modulation::Pwm(100.0, 0.25, 0.2);
    // One period at 100 Hz is 10 ms and starts with the high part, which lasts 2.5 ms. So 1 ms is
    // in the high part, and 5 ms in the low part with 0.2 x 2.5 = 0.5.
    EXPECT_NEAR(pwm.Factor(0.001), 2.5, 1e-12);
    EXPECT_NEAR(pwm.Factor(0.005), 0.5, 1e-12);
    // Averages one period at the middle of 100000 equal steps, so no sample falls on a switching
    // edge: 25000 samples at 2.5 and 75000 at 0.5 give exactly 1.
    double sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        sum += pwm.Factor((i + 0.5) * 0.01 / n);
    EXPECT_NEAR(sum / n, 1.0, 1e-9);  // the mean is the source's X, Y, Z

    mxsim::LightSource light;
    light.X = 20;
    light.Y = 40;
    light.Z = 60;
    light.modulation = pwm;
    double x, y, z;
    // 5.1 ms is in the low part, so the factor 0.5 halves X, Y and Z alike.
    light.At(0.0051, &x, &y, &z);
    EXPECT_NEAR(x, 10.0, 1e-9);
    EXPECT_NEAR(y, 20.0, 1e-9);
    EXPECT_NEAR(z, 30.0, 1e-9);
}

}  // namespace
