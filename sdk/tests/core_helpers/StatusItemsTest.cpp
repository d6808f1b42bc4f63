// The status table that the instrument's and a probe's settings readouts
// walk: the same reply fills the same fields in both, each readout sends
// its own command forms, and an ER reply skips or stops as its row says.
// Also the two rules that turn a sample count into an exponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SampleExponent.h"
#include "StatusItems.h"

namespace {

using mxstatus::Context;
using mxstatus::Reader;

// Replies by command, split the way GetToken splits a plain reply: the
// status, then the comma-separated fields.
class ScriptedPort {
public:
    explicit ScriptedPort(std::map<std::string, std::string> replies) : m_replies(std::move(replies)) {}

    int operator()(const std::string& command, mxstatus::Split, mxstatus::Fields* fields)
    {
        sent.push_back(command);
        const auto it = m_replies.find(command);
        std::string reply = it != m_replies.end() ? it->second : "OK00";
        if (reply == "timeout") {
            *fields = mxstatus::Fields{};
            return 215;
        }
        std::memset(m_text, 0, sizeof m_text);
        std::memcpy(m_text, reply.c_str(), reply.size());
        int count = 0;
        m_tokens[count++] = 0;
        for (std::size_t i = 0; i < reply.size(); ++i) {
            if (m_text[i] != ',')
                continue;
            m_text[i] = '\0';
            m_tokens[count++] = static_cast<int>(i) + 1;
        }
        *fields = mxstatus::Fields{m_text, m_tokens, count};
        if (reply.compare(0, 2, "ER") == 0)
            return 500 + std::stoi(reply.substr(2, 2));
        return 0;
    }

    std::vector<std::string> sent;

private:
    std::map<std::string, std::string> m_replies;
    char m_text[256] = {};
    int m_tokens[32] = {};
};

Context ContextOf(Reader reader)
{
    Context c;
    c.reader = reader;
    c.probeNumber = reader == Reader::Probe ? 3 : -1;
    c.waveform = true;
    c.newSync = true;
    c.extVoltage = true;
    return c;
}

// One walk; the readouts' own steps do nothing here.
int Walk(const Context& c, ScriptedPort& port, SMxStatus& s, bool multiChannel = false)
{
    return mxstatus::Walk(
        s, c, port, [](mxstatus::Own) { return 0; }, [&] { return multiChannel; });
}

// The reply of each item, by the instrument's command; a probe asks for
// the same item with its number after the mnemonic.
std::map<std::string, std::string> Replies(int probe)
{
    const std::map<std::string, std::string> byItem = {
        {"FCR", "OK00,x,1,1,0"},   {"STR,20", "OK00,2"},       {"STR,0", "OK00,6"},        {"STR,1", "OK00,5"},
        {"STR,28", "OK00,59.94"},  {"STR,10", "OK00,13"},      {"STR,11", "OK00,3"},       {"STR,3", "OK00,7"},
        {"STR,4", "OK00,AB,CD,E"}, {"STR,5", "OK00,2,3"},      {"STR,6", "OK00,1"},        {"STR,7", "OK00,2"},
        {"STR,8", "OK00,4"},       {"STR,9", "OK00,1"},        {"STR,12", "OK00,13"},      {"STR,17", "OK00,60.5"},
        {"STR,19", "OK00,12"},     {"STR,21", "OK00,1.5"},     {"STR,22", "OK00,14"},      {"STR,29", "OK00,0.5"},
        {"STR,30", "OK00,6"},      {"WCR,0", "OK00,1,10,2,3"}, {"WCR,1", "OK00,0,12,4,1"}, {"STR,24", "OK00,XY"},
        {"STR,25", "OK00,Z"},      {"STR,26", "OK00,1"},       {"STR,27", "OK00,2,3"},     {"STR,31", "OK00,2"},
        {"STR,32", "OK00,24"},
    };
    std::map<std::string, std::string> replies;
    for (const auto& item : byItem) {
        std::string command = item.first;
        const bool unnumbered = command == "FCR" || command == "STR,31" || command == "STR,32";
        if (probe > 0 && !unnumbered)
            command.insert(command.find(','), "," + std::to_string(probe));
        replies[command] = item.second;
    }
    return replies;
}

TEST(StatusItems, TheSameRepliesFillTheSameFieldsInBothReadouts)
{
    SMxStatus instrument, probe;
    ScriptedPort instrumentPort(Replies(-1)), probePort(Replies(3));
    ASSERT_EQ(Walk(ContextOf(Reader::Instrument), instrumentPort, instrument), 0);
    ASSERT_EQ(Walk(ContextOf(Reader::Probe), probePort, probe), 0);
    for (const SMxStatus* s : {&instrument, &probe}) {
        SCOPED_TRACE(s == &instrument ? "instrument" : "probe");
        // Display number 6 with the waveform method on the AFE circuit.
        EXPECT_EQ(s->displayMode, 13);
        EXPECT_EQ(s->flickerMeasurementKind, 2);
        EXPECT_EQ(s->fmaCircuit, 1);
        EXPECT_EQ(s->waveformCircuit, 0);
        EXPECT_EQ(s->syncMode, 5);
        EXPECT_EQ(s->syncFrequencyText, "59.94");
        EXPECT_EQ(s->memoryChannel, 7);
        EXPECT_EQ(s->channelIdText, "AB CD E");  // the fields re-joined by blanks
        EXPECT_EQ(s->analogRangeText, "2");
        EXPECT_TRUE(s->analogRangeText2.empty());  // a flicker mode shows one range
        EXPECT_EQ(s->averagingMode, 2);
        EXPECT_EQ(s->displayDigits, 4);
        EXPECT_EQ(s->outputProbesText, "13");
        EXPECT_DOUBLE_EQ(s->syncFrequency, 60.5);
        EXPECT_EQ(s->extTriggerDelay, 12);
        EXPECT_DOUBLE_EQ(s->jeitaAdcValue, 1.5);
        EXPECT_EQ(s->jeitaAdcCount, 14);
        EXPECT_DOUBLE_EQ(s->jeitaAfeValue, 0.5);
        EXPECT_EQ(s->jeitaAfeCount, 6);
        EXPECT_EQ(s->waveformAfeSampleExponent, 10);
        EXPECT_EQ(s->waveformAfeInterval, 2);
        EXPECT_EQ(s->waveformAdcSampleExponent, 12);
        EXPECT_EQ(s->waveformAdcOption, 1);
        EXPECT_EQ(s->str24Text, "X");
        EXPECT_EQ(s->str25Text, "Z");
        EXPECT_EQ(s->colorFlickerMeas, 1);
        EXPECT_EQ(s->fmaAveragingMeasMode, 3);
        EXPECT_EQ(s->integrationMode, 0);
        EXPECT_EQ(s->externalSignalVoltage, 24);
    }
    // The items each readout reads in its own way.
    EXPECT_EQ(probe.displayProbeText, "3");
    EXPECT_EQ(probe.brightnessUnit, 1);
    EXPECT_EQ(instrument.calStandard, 1);
}

TEST(StatusItems, EachReadoutSendsItsOwnCommandForms)
{
    ScriptedPort instrumentPort(Replies(-1)), probePort(Replies(3));
    SMxStatus s;
    Walk(ContextOf(Reader::Instrument), instrumentPort, s, true);
    Walk(ContextOf(Reader::Probe), probePort, s, true);
    const std::vector<std::string> instrumentStart = {"FCR", "STR,20", "STR,0", "STR,1", "STR,28", "STR,10", "MSR"};
    const std::vector<std::string> probeStart = {"FCR",      "STR,3,20", "STR,3,0",  "STR,3,1",
                                                 "STR,3,28", "STR,3,10", "STR,3,11", "MSR"};
    EXPECT_EQ(std::vector<std::string>(instrumentPort.sent.begin(), instrumentPort.sent.begin() + 7), instrumentStart);
    EXPECT_EQ(std::vector<std::string>(probePort.sent.begin(), probePort.sent.begin() + 8), probeStart);
    // The instrument-wide items carry no probe number in either.
    EXPECT_EQ(probePort.sent.back(), "STR,32");
    EXPECT_EQ(probePort.sent[probePort.sent.size() - 2], "STR,31");

    // The MX-9 family: the instrument reads both waveform forms and the VRR
    // and JEITA conditions; a probe of the family reads no "WCR" at all.
    Context mx9 = ContextOf(Reader::Instrument);
    mx9.mx9 = true;
    ScriptedPort familyPort(Replies(-1));
    ASSERT_EQ(Walk(mx9, familyPort, s), 0);
    for (const char* command :
         {"WCR,1,0,0", "WCR,1,0,1", "VCR,0", "VCR,1", "STR,34", "STR,35", "WCR,1,1,0", "WCR,1,1,1", "JCR,1"})
        EXPECT_EQ(std::count(familyPort.sent.begin(), familyPort.sent.end(), command), 1) << command;
    mx9.reader = Reader::Probe;
    mx9.probeNumber = 3;
    ScriptedPort familyProbePort(Replies(3));
    ASSERT_EQ(Walk(mx9, familyProbePort, s), 0);
    for (const std::string& command : familyProbePort.sent)
        EXPECT_NE(command.compare(0, 3, "WCR"), 0) << command;
}

TEST(StatusItems, AnErReplySkipsOrStopsAsItsRowSaysAndAPortCodeEndsAtOnce)
{
    for (Reader reader : {Reader::Instrument, Reader::Probe}) {
        const int probe = reader == Reader::Probe ? 3 : -1;
        const std::string p = probe > 0 ? ",3" : "";
        SCOPED_TRACE(probe > 0 ? "probe" : "instrument");
        // "STR,1" is a skip row: its field stays, the readout goes on.
        auto replies = Replies(probe);
        replies["STR" + p + ",1"] = "ER10";
        ScriptedPort skipPort(replies);
        SMxStatus skipped;
        skipped.syncMode = 4;
        EXPECT_EQ(Walk(ContextOf(reader), skipPort, skipped), 0);
        EXPECT_EQ(skipped.syncMode, 4);
        EXPECT_EQ(skipped.extTriggerDelay, 12);

        // "STR,21" is a stop row: 500 + nn, and nothing after it is read.
        replies = Replies(probe);
        replies["STR" + p + ",21"] = "ER17";
        ScriptedPort stopPort(replies);
        SMxStatus stopped;
        EXPECT_EQ(Walk(ContextOf(reader), stopPort, stopped), 517);
        EXPECT_EQ(stopPort.sent.back(), "STR" + p + ",21");
        EXPECT_EQ(stopped.extTriggerDelay, 12);

        // A port code on a skip row ends the readout with that code.
        replies = Replies(probe);
        replies["STR" + p + ",7"] = "timeout";
        ScriptedPort deadPort(replies);
        SMxStatus dead;
        EXPECT_EQ(Walk(ContextOf(reader), deadPort, dead), 215);
        EXPECT_EQ(deadPort.sent.back(), "STR" + p + ",7");
    }
}

// 3000 samples: the instrument's readout keeps 12 (the exponent that covers
// the count), the flicker records 11 (the whole powers of two they hold).
TEST(SampleExponent, CeilingAndFloorWithTheFilterMinimum)
{
    const struct {
        long count;
        int ceiling;
        int floorAtLeast6;
    } cases[] = {{0, 0, 6},      {1, 0, 6},      {2, 1, 6},        {3, 2, 6},         {63, 6, 6},
                 {64, 6, 6},     {65, 7, 6},     {128, 7, 7},      {1000, 10, 9},     {1024, 10, 10},
                 {3000, 12, 11}, {4096, 12, 12}, {300000, 19, 18}, {1L << 30, 30, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(mxrules::CeilLog2OfCount(c.count), c.ceiling) << c.count;
        EXPECT_EQ(mxrules::FloorLog2AtLeast6(c.count), c.floorAtLeast6) << c.count;
    }
}

}  // namespace
