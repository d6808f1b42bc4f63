// The instrument-level settings and the trigger input of the simulated
// instrument: each setting is read back by its status item or read-out,
// refusals answer ER, and a fired trigger sends the measurement lines
// unprompted.
#include <gtest/gtest.h>

#include <string>

#include "client.h"
#include "mxsim/mxsim.h"

namespace {

using mxsim::Instrument;
using mxsim::Simulator;

// Feeds commands to the simulator and checks the reply text, for the most part through Evaluate
// without a link. Mx7 and Mx9 build the two kinds of instrument, and the table tests make a new
// simulator for each row, so no row depends on a setting left by another. The trigger test with
// unprompted output needs a client, so it adds a serial server and reads what arrives there. The
// version argument of Mx7 is there for commands whose acceptance depends on the firmware.
Instrument Mx7(const char* version = "Ver.1.75.0000")
{
    Instrument in = Instrument::ProbeType(810, "12345678");
    in.version = version;
    in.remoteMode = 1;
    return in;
}

Instrument Mx9()
{
    Instrument in = Instrument::Mx9A("23456789");
    in.remoteMode = 1;
    return in;
}

TEST(SimSettings, SetThenReadBack)
{
    struct Case {
        bool mx9;
        const char* set;
        const char* read;
        const char* reply;
    };
    // Some replies are not a plain echo. VSN,2 leaves out its second value, which reads back as 0.
    // ARS,12,0.5 reads back as a space and the two values run together, giving " 120.5". For VCS
    // the second argument is the one that VCR asks for, and the number after it comes back with
    // six decimals.
    const Case cases[] = {
        {false, "SNF,1", "STR,8", "OK00,1"},
        {false, "LUS,0", "STR,6", "OK00,0"},
        {false, "MSS,2", "STR,9", "OK00,2"},
        {false, "VSN,1,1", "STR,31", "OK00,1,1"},
        {false, "VSN,2", "STR,31", "OK00,2,0"},
        {false, "VSV,1", "STR,32", "OK00,1"},
        {false, "MTS,3,20", "STR,27", "OK00,3,20"},
        {false, "LDS,1", "LDR", "OK00,1"},
        {false, "TDS,250", "STR,19", "OK00,250"},
        {false, "ARS,12,0.5", "STR,5", "OK00, 120.5"},
        {true, "LHS,1", "STR,34", "OK00,1"},
        {true, "CMS,1,20", "STR,35", "OK00,1,20"},
        {true, "VCS,1,1,2747.6,10", "VCR,1", "OK00,2747.600000,10"},
        {true, "VCS,1,0,2500.0,300000", "VCR,0", "OK00,2500.000000,300000"},
    };
    for (const Case& c : cases) {
        Simulator sim(c.mx9 ? Mx9() : Mx7());
        EXPECT_EQ("OK00\r", sim.Evaluate(c.set).text) << c.set;
        EXPECT_EQ(std::string(c.reply) + "\r", sim.Evaluate(c.read).text) << c.set;
    }
}

TEST(SimSettings, Refusals)
{
    struct Case {
        bool mx9;
        const char* command;
    };
    // Several rows sit just past an accepted value in the table above: MTS takes 20 but not 21,
    // and VCS takes 2747.6 but not 2747.5 when its second argument is 1, and 300000 but not 300001
    // as its last. LHS, CMS and VCS are refused on the Mx7 instrument even with ordinary values.
    const Case cases[] = {
        {false, "SNF,2"},
        {false, "LUS,2"},
        {false, "MSS,0"},
        {false, "VSN,3,0"},
        {false, "MTS,0,1"},
        {false, "MTS,1,21"},
        {false, "TDS,1001"},
        {false, "LHS,1"},
        {false, "CMS,1,5"},
        {false, "VCS,1,0,3000.0,10"},
        {true, "CMS,1,2"},
        {true, "VCS,1,1,2747.5,10"},
        {true, "VCS,1,0,3000.1,10"},
        {true, "VCS,1,0,2500.0,300001"},
        {false, "ARS,100,1.0"},
        {false, "ARS,0.3"},  // the FMA form outside the flicker display
    };
    for (const Case& c : cases) {
        Simulator sim(c.mx9 ? Mx9() : Mx7());
        EXPECT_EQ("ER10\r", sim.Evaluate(c.command).text) << c.command;
    }
}

TEST(SimSettings, FirmwareAndDisplayRules)
{
    // The same command is accepted in the first table with Ver.1.75.0000, so the version alone
    // causes this refusal.
    Simulator old(Mx7("Ver.1.24.9999"));
    EXPECT_EQ("ER10\r", old.Evaluate("VSV,1").text);
    Simulator body(Instrument::Body());
    EXPECT_EQ("ER10\r", body.Evaluate("VSV,0").text);

    Simulator sim(Mx7());
    // MDS,6 turns the rule for ARS round: two values are now refused and one is accepted, the
    // reverse of the tables above. The space before the 9 is tolerated, and the value reads back
    // as 9.0.
    EXPECT_EQ("OK00\r", sim.Evaluate("MDS,6").text);
    EXPECT_EQ("ER10\r", sim.Evaluate("ARS,1.0,0.5").text);
    EXPECT_EQ("OK00\r", sim.Evaluate("ARS, 9").text);
    EXPECT_EQ("OK00,9.0\r", sim.Evaluate("STR,5").text);
    EXPECT_EQ("ER10\r", sim.Evaluate("CMS,0").text);  // the MX-7 has no cut-off mode
}

TEST(SimTrigger, FiredTriggerSendsTheLinesUnprompted)
{
    Simulator sim(Mx7());
    // Declared after the simulator so that it is destroyed first.
    auto server = mxsim::SerialServer::OpenPty(sim);
    mxsim_test::SerialClient client(server->SlavePath());
    ASSERT_TRUE(client.Ok());
    EXPECT_EQ(0, mxsim::FireTrigger(sim));  // trigger mode off: nothing
    EXPECT_EQ("OK00\r", client.Ask("TMS,1"));
    EXPECT_EQ("OK00,1\r", client.Ask("STR,18"));
    EXPECT_EQ("OK00,1\r", client.Ask("TMR"));
    // The return value is the number of lines sent, here the three asked for, against 0 while the
    // trigger mode is off.
    EXPECT_EQ(3, mxsim::FireTrigger(sim, 3));
    const std::string lines = client.ReadLines(3, 2000);
    // Three lines must be as long as three MES,2 replies. This instrument answers MES,2 at once
    // even with the trigger mode on, unlike the body in the next test.
    EXPECT_EQ(3u * sim.Evaluate("MES,2").text.size(), lines.size()) << mxsim_test::Visible(lines);
    EXPECT_EQ(0u, lines.find("OK00,P1,"));
    EXPECT_EQ("OK00\r", client.Ask("TMS,0"));
    EXPECT_EQ(0, mxsim::FireTrigger(sim));
}

TEST(SimTrigger, ABodyWaitsForTheTriggerAfterMES2)
{
    Instrument in = Instrument::Body("34567890", {mxsim::Probe::Make(1, 810, "00000001")});
    in.remoteMode = 1;
    Simulator sim(in);
    EXPECT_EQ("OK00\r", sim.Evaluate("TMS,1").text);
    const mxsim::Reply armed = sim.Evaluate("MES,2");
    // Either form counts as no reply: the silent flag or an empty text.
    EXPECT_TRUE(armed.silent || armed.text.empty());
    EXPECT_EQ("OK00\r", sim.Evaluate("TMS,0").text);
    // With the trigger mode off again, the same command returns its measurement line at once.
    EXPECT_EQ(0u, sim.Evaluate("MES,2").text.find("OK00,P1,"));
}

}  // namespace
