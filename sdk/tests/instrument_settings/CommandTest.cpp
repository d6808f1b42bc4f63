// Raw command pass-through against the simulated instrument: how many reply
// lines each kind of command waits for, the reply area's size rule, texts
// that are refused before anything is sent, and the raw trigger mode that
// wraps every raw command in "TMS,0" / "TMS,1" with its listener stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Instrument;
using mxsim::Reply;
using Commands = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// The firmware version is pinned because other tests of this program show features switching with
// it; the cases here then run against one known set of features.
Instrument Mx7()
{
    Instrument in = Instrument::ProbeType(810);
    in.version = "Ver.1.75.0000";
    return in;
}

// n reply lines "OK00,<i>".
Reply Lines(int n)
{
    // Numbering starts at 1, so Lines(2) replies "OK00,1" and "OK00,2", each with an OK00 head.
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("OK00," + std::to_string(i));
    return Reply::Lines(lines);
}

// Outcome of one Send(): rc is the code Command() returned, and lines stays empty unless that code
// is 0.
struct Raw {
    int rc = -1;
    std::vector<std::string> lines;  // the reply cut at its NULs
    // Holds the capacity going in and whatever Command() wrote there coming out; after a refusal
    // for lack of room that is the size needed.
    std::size_t size = 0;
    Clock::duration took{};
};

// Issues one raw command and times it, so that a test can tell a complete read from one that ran
// into a time-out. Command() takes the size as an in-out argument, which is why r.size is loaded
// with the capacity first.
Raw Send(MXSDK2MxImpl& mx, const std::string& text, std::size_t capacity = 30000)
{
    // The fill is deliberately not NUL: a byte that was counted in the reply but never written
    // shows up as 'x' in a line instead of passing for a line end. The buffer has one byte more
    // than the capacity announced.
    std::vector<char> buffer(capacity + 1, 'x');
    Raw r;
    r.size = capacity;
    const auto start = Clock::now();
    r.rc = mx.Command(text.c_str(), buffer.data(), &r.size);
    r.took = Clock::now() - start;
    // After a failure the size can exceed the buffer (a reply too long reports the room it needs),
    // so walking it would read past the end.
    if (r.rc == 0) {
        std::string line;
        for (std::size_t i = 0; i < r.size; ++i) {
            // Command() hands each CR back as a NUL, so "OK00,1\0OK00,2\0" gives two lines.
            // Characters after the last NUL are not pushed, hence an unterminated tail would be
            // missing from the count.
            if (buffer[i] == '\0') {
                r.lines.push_back(line);
                line.clear();
            } else {
                line += buffer[i];
            }
        }
    }
    return r;
}

// ---------------------------------------------------------------- line counts

struct CountCase {
    const char* name;
    const char* command;
    int lines;  // what the instrument sends, and what the call must wait for
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase; without it a failing case is printed as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class RawLineCount : public ::testing::TestWithParam<CountCase> {};

// The instrument sends exactly the lines the rule asks for: a call that
// waited for more would end only at the read time-out, one that waited for
// fewer would hand back fewer lines.
TEST_P(RawLineCount, WaitsForTheLinesOfItsRule)
{
    const CountCase& c = GetParam();
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    const int n = c.lines;
    // The handler captures a copy of the count, so it does not depend on the lifetime of the
    // parameter object.
    b.sim->OnExact(c.command, [n](mxsim::Context&, const mxsim::Command&) { return Lines(n); });
    const Raw r = Send(*b.mx, c.command);
    ASSERT_EQ(r.rc, 0) << b.Dump();
    EXPECT_EQ(r.lines.size(), static_cast<std::size_t>(n));
    EXPECT_LT(r.took, std::chrono::seconds(5));
    // The log holds just the raw command: the traffic of ConfigureAndSettle() is not in it, and no
    // query or trigger switch was added around the command.
    EXPECT_EQ(b.Commands(), Commands{c.command});
}

// A log entry is eleven lines and the last number of "LDG" is the entry count: "LDG,1,2" gives 2 x
// 11 = 22. A count of 0 still waits for one line, since the instrument answers anyway. The lambda
// supplies the test name suffixes, which must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, RawLineCount,
                         ::testing::Values(CountCase{"StoredMeasurement", "SDR,3", 11},
                                           CountCase{"TwoLogEntries", "LDG,1,2", 22},
                                           CountCase{"NoLogEntry", "LDG,1,0", 1}, CountCase{"Other", "IDO,1", 1},
                                           CountCase{"OtherUnknown", "QQQ,1,2,3", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RawCommand, MeasurementCommandsWaitForOneLinePerListedProbe)
{
    struct ListCase {
        const char* list;
        int lines;
    };
    // The list has no separators, so 10 must be recognised as one probe: "12345678910" is ten
    // probes, not eleven characters, and "1310" is probes 1, 3 and 10, not four.
    for (const ListCase& c : {ListCase{"12345678910", 10}, ListCase{"13", 2}, ListCase{"1310", 3}}) {
        InstrumentBench b(Mx7());
        ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
        // The list is written straight into the read status, so the expected count follows from
        // this text and no query for it is needed.
        Peer::Read(*b.mx).outputProbesText = c.list;
        const int n = c.lines;
        for (const char* command : {"XYZ,1", "MES,2", "TDR,1,2,1", "FGD", "MVR,1"})
            b.sim->OnExact(command, [n](mxsim::Context&, const mxsim::Command&) { return Lines(n); });
        for (const char* command : {"XYZ,1", "MES,2", "TDR,1,2,1", "FGD", "MVR,1"}) {
            const Raw r = Send(*b.mx, command);
            ASSERT_EQ(r.rc, 0) << command << b.Dump();
            EXPECT_EQ(r.lines.size(), static_cast<std::size_t>(n)) << c.list << " " << command;
            EXPECT_LT(r.took, std::chrono::seconds(5)) << command;
        }
    }
}

TEST(RawCommand, WithoutAProbeListItIsAskedFirst)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    // "0" stands for a list not yet known, which makes Command() fetch it before it can tell how
    // many lines to wait for.
    Peer::Read(*b.mx).outputProbesText = "0";
    // The simulated instrument is changed behind the library's back; the two lines expected below
    // can then only be right if the list was asked for anew.
    b.sim->Update([](Instrument& in) { in.outputProbes = {1, 3}; });
    const Raw r = Send(*b.mx, "MES,2");
    ASSERT_EQ(r.rc, 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (Commands{"STR,12", "MES,2"}));
    ASSERT_EQ(r.lines.size(), 2u);
    // rfind with position 0 is a starts-with test; the measured values behind the probe number are
    // left uncompared.
    EXPECT_EQ(r.lines[0].rfind("OK00,P1,", 0), 0u) << r.lines[0];
    EXPECT_EQ(r.lines[1].rfind("OK00,P3,", 0), 0u) << r.lines[1];
}

// ---------------------------------------------------------------- the reply area

TEST(RawCommand, ReplySizeRule)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    // 24 characters and the CR.
    b.sim->OnExact("ABC",
                   [](mxsim::Context&, const mxsim::Command&) { return Reply::Raw("OK00,0123456789abcdefghi\r"); });
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    // Five bytes short of the 25 in the reply: the call is refused with 430, and size comes back
    // as the room to provide on the next attempt.
    std::size_t size = 20;
    EXPECT_EQ(b.mx->Command("ABC", buffer, &size), 430);
    EXPECT_EQ(size, 25u);
    EXPECT_EQ(buffer[0], 'x');  // nothing copied
    // Exactly the reply's length is enough. No extra byte is wanted for a terminator, because the
    // NUL replacing the CR is already counted, and byte 25 must stay untouched.
    size = 25;
    EXPECT_EQ(b.mx->Command("ABC", buffer, &size), 0);
    EXPECT_EQ(size, 25u);
    EXPECT_EQ(std::string(buffer, 24), "OK00,0123456789abcdefghi");
    EXPECT_EQ(buffer[24], '\0');  // the CR
    EXPECT_EQ(buffer[25], 'x');
}

TEST(RawCommand, AnErrorReplyIsAReplyNotAFailure)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    // No handler is registered, so the simulator itself rejects the command. The code is still 0:
    // callers have to look at the text to see an instrument error.
    const Raw r = Send(*b.mx, "SNF,7");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.lines, Commands{"ER10"});
}

// Over TCP an error line where eleven lines were due ends the read at once
// with the port's time-out code, as the read's time-out does over serial;
// the connection serves the next command.
TEST(RawCommand, OverTcpAnErrorLineWhereMoreLinesWereDueKeepsTheConnection)
{
    InstrumentBench b(Mx7(), Link::Tcp);
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    // The entry count here is the final 1, so eleven lines are due and the single error line
    // leaves ten outstanding.
    b.sim->InjectFor("LDG,1,2,1", mxsim::Fault::Er(10));
    const Raw failed = Send(*b.mx, "LDG,1,2,1");
    EXPECT_EQ(failed.rc, 307) << b.Dump();
    EXPECT_LT(failed.took, std::chrono::seconds(5));
    // A correct answer here shows that nothing of the failed exchange is left over to be taken for
    // this command's reply.
    const Raw r = Send(*b.mx, "STR,18");
    ASSERT_EQ(r.rc, 0) << b.Dump();
    EXPECT_EQ(r.lines, Commands{"OK00,0"});
    EXPECT_EQ(b.Commands(), (Commands{"LDG,1,2,1", "STR,18"}));
}

TEST(RawCommand, TextsRefusedBeforeSending)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    char buffer[64];
    std::size_t size = sizeof buffer;
    // Two characters are too few; the three of "ABC" are accepted in the size test above.
    EXPECT_EQ(b.mx->Command("ID", buffer, &size), 401);
    EXPECT_EQ(b.mx->Command(std::string(3000, 'A').c_str(), buffer, &size), 401);
    // One command per call: a CR or LF inside would pass more than is read for.
    EXPECT_EQ(b.mx->Command("IDO,1\rTMS,1", buffer, &size), 402);
    EXPECT_EQ(b.mx->Command("IDO,1\n", buffer, &size), 402);
    EXPECT_EQ(b.mx->Command(nullptr, buffer, &size), 410);
    EXPECT_EQ(b.mx->Command("IDO,1", nullptr, &size), 410);
    EXPECT_EQ(b.mx->Command("IDO,1", buffer, nullptr), 410);
    // Checked once after all the refusals, so a single one that reached the instrument would fail
    // here.
    EXPECT_TRUE(b.Commands().empty()) << b.Dump();
    // The longest text that is taken.
    const Raw r = Send(*b.mx, "QQQ," + std::string(2995, '7'));
    EXPECT_EQ(r.rc, 0) << b.Dump();
    EXPECT_EQ(r.lines, Commands{"ER10"});
}

// ---------------------------------------------------------------- raw trigger mode

TEST(RawTrigger, SwitchingOnWrapsLaterCommandsAndRunsTheListener)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    Raw r = Send(*b.mx, "TMS,1");
    ASSERT_EQ(r.rc, 0) << b.Dump();
    EXPECT_EQ(r.lines, Commands{"OK00"});
    EXPECT_TRUE(Peer::TrgrReplyMode(*b.mx));
    EXPECT_TRUE(Peer::TrgrReplyListen(*b.mx));
    EXPECT_TRUE(Peer::ListenerRunning(*b.mx));
    // The mode was still off, so no "TMS,0" goes first. The first entry is the raw command itself;
    // its OK00 turns the mode on, and the second entry is the closing half of the wrapping, after
    // which the listener runs.
    EXPECT_EQ(b.Commands(), (Commands{"TMS,1", "TMS,1"}));

    b.Clear();
    r = Send(*b.mx, "IDO,1");
    ASSERT_EQ(r.rc, 0) << b.Dump();
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].rfind("OK00,MX-7,", 0), 0u) << r.lines[0];
    EXPECT_EQ(b.Commands(), (Commands{"TMS,0", "IDO,1", "TMS,1"}));
    EXPECT_TRUE(Peer::ListenerRunning(*b.mx));

    b.Clear();
    r = Send(*b.mx, "TMS,0");
    ASSERT_EQ(r.rc, 0) << b.Dump();
    // The mirror image of switching on: the wrapping's opening "TMS,0" comes first, then the raw
    // one. The mode is off by then, so no "TMS,1" follows and the listener stays stopped.
    EXPECT_EQ(b.Commands(), (Commands{"TMS,0", "TMS,0"}));
    EXPECT_FALSE(Peer::TrgrReplyMode(*b.mx));
    EXPECT_FALSE(Peer::TrgrReplyListen(*b.mx));
    EXPECT_FALSE(Peer::ListenerRunning(*b.mx));
    b.Clear();
    r = Send(*b.mx, "IDO,1");
    EXPECT_EQ(b.Commands(), Commands{"IDO,1"});
}

TEST(RawTrigger, TriggerOffIsRepeatedUntilTheInstrumentAnswersOK00)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(Send(*b.mx, "TMS,1").rc, 0);
    // Two measurement lines on their way come first.
    auto answers = std::make_shared<std::atomic<int>>(0);
    b.sim->OnExact("TMS,0", [answers](mxsim::Context& c, const mxsim::Command&) {
        // Calls 1 and 2 get a measurement line and call 3 gets OK00, which accounts for the three
        // "TMS,0" expected before "IDO,1".
        if (++*answers <= 2)
            return Reply::Lines({"OK00,P1,0,0,0,0,0.12,1.00,1,1,1"});
        // This handler answers in place of the simulator's own, so it has to record the setting
        // itself.
        c.state.settings["TMS"] = "0";
        return Reply::Ok();
    });
    b.Clear();
    const Raw r = Send(*b.mx, "IDO,1");
    ASSERT_EQ(r.rc, 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (Commands{"TMS,0", "TMS,0", "TMS,0", "IDO,1", "TMS,1"}));
}

TEST(RawTrigger, TriggerOffThatNeverComesIsBounded)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(Send(*b.mx, "TMS,1").rc, 0);
    b.sim->OnExact("TMS,0", [](mxsim::Context&, const mxsim::Command&) {
        return Reply::Lines({"OK00,P1,0,0,0,0,0.12,1.00,1,1,1"});
    });
    b.Clear();
    // The switch-off is given up after 32 attempts with code 401, and the command is not sent,
    // since its reply could not be told from measurement lines.
    EXPECT_EQ(Send(*b.mx, "IDO,1").rc, 401);
    const Commands sent = b.Commands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "TMS,0"), 32);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "IDO,1"), 0);
}

TEST(RawTrigger, ABodyIsNotWrapped)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(Send(*b.mx, "TMS,1").rc, 0) << b.Dump();
    // The mode is remembered for a body too, but without a listener there is nothing to stop, so
    // later commands go out bare.
    EXPECT_TRUE(Peer::TrgrReplyMode(*b.mx));
    EXPECT_FALSE(Peer::ListenerRunning(*b.mx));
    EXPECT_EQ(b.Commands(), Commands{"TMS,1"});
    b.Clear();
    ASSERT_EQ(Send(*b.mx, "IDO,1").rc, 0);
    EXPECT_EQ(b.Commands(), Commands{"IDO,1"});
}

TEST(RawTrigger, RefusedSwitchChangesNothing)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    b.sim->InjectFor("TMS,1", mxsim::Fault::Er(15));
    const Raw r = Send(*b.mx, "TMS,1");
    // The code is 0 although the switch was refused. The mode must therefore follow the reply
    // text, OK00 or not, and not the return code.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.lines, Commands{"ER15"});
    EXPECT_FALSE(Peer::TrgrReplyMode(*b.mx));
    EXPECT_FALSE(Peer::ListenerRunning(*b.mx));
    // "TMS," with a digit sum of 2 is no trigger switch.
    ASSERT_EQ(Send(*b.mx, "TMS,11").rc, 0);
    EXPECT_FALSE(Peer::TrgrReplyMode(*b.mx));
}

}  // namespace
