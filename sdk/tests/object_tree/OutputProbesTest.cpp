// The output-probe collection against the simulated instrument: the lists
// sent with "OPR", what the instrument and the probes then hold, failures,
// and clones.
#include <gtest/gtest.h>

#include <string>

#include "TreeBench.h"

namespace {

// Reads the list the instrument itself holds without sending a command, so a test can compare it
// with what the SDK objects believe.
std::vector<int> SimOutputs(TreeBench& b)
{
    return b.Sim([](mxsim::Instrument& in) { return in.outputProbes; });
}

// Starts from -1, so a call that fails without writing cannot pass for an empty collection.
int Count(MXSDK2OutputProbesImpl& c)
{
    int n = -1;
    EXPECT_EQ(0, c.get_Count(&n));
    return n;
}

// Tells an output probe by the result code alone: 429 means it is none, and any other code counts
// as one. The value read is ignored.
bool IsOutput(MXSDK2ProbeImpl* p)
{
    double v = 0.0;
    return p->get_X(&v) != 429;
}

TEST(OutputProbes, AddAllSendsTheGrowingListOncePerProbe)
{
    // Each case gives the probes, the commands expected for them, the list text kept afterwards,
    // and the numbers joined by spaces.
    const struct {
        std::vector<int> probes;
        const char* wire;
        const char* list;
        const char* spaced;
    } cases[] = {
        {{1, 2, 3}, "OPR,1\rOPR,12\rOPR,123\r", "123", "1 2 3 "},
        {{1, 3, 5}, "OPR,1\rOPR,13\rOPR,135\r", "135", "1 3 5 "},
        // Probe 10 is written "10" and read back as probe 10.
        {{1, 3, 10}, "OPR,1\rOPR,13\rOPR,1310\r", "1310", "1 3 10 "},
    };
    for (const auto& c : cases) {
        TreeBench b(BodyWith(c.probes));
        ASSERT_BENCH(b);
        ASSERT_EQ(0, b.outputs->AddAll()) << b.Dump();
        // "OPR" replaces the instrument's list, so each command repeats the probes entered before:
        // for 1, 3, 5 these are "1", "13" and "135".
        EXPECT_EQ(c.wire, b.Sent());
        EXPECT_EQ(c.probes, SimOutputs(b));
        EXPECT_EQ(static_cast<int>(c.probes.size()), Count(*b.outputs));
        for (int n : c.probes) {
            EXPECT_TRUE(IsOutput(b.Probe(n)));
            // The full list text is kept in each probe's own status as well as in the
            // instrument's, so the probe added first must be updated too.
            EXPECT_EQ(c.list, b.Probe(n)->m_sMxStatus.outputProbesText);
        }
        EXPECT_EQ(c.list, b.instrument.outputProbesText);
        std::string joined;
        // The separator follows each number, the last one included, hence the space at the end of
        // the expected text.
        b.outputs->GetConnectString(&joined, ' ');
        EXPECT_EQ(c.spaced, joined);
    }
}

TEST(OutputProbes, AddFindsByAliasOrDefaultIdAndSendsOnlyWhatChanges)
{
    TreeBench b(BodyWith({1, 2, 3}));
    ASSERT_BENCH(b);
    b.aliases.SetAliasID(3, "SIDE");
    EXPECT_EQ(0, b.outputs->Add("SIDE"));
    EXPECT_EQ(0, b.outputs->Add("P1"));
    EXPECT_EQ(0, b.outputs->Add("SIDE"));  // already an output probe: nothing sent
    EXPECT_EQ(0, b.outputs->Add("P3"));
    // Probe 3 was added first, yet the second command lists 1 before 3: the list is in number
    // order and not in the order of the calls.
    EXPECT_EQ("OPR,3\rOPR,13\r", b.Sent());
    b.Clear();
    // "Q2" has the same number key as "P2" and would find it in a collection look-up; Add compares
    // the whole text and refuses it.
    EXPECT_EQ(422, b.outputs->Add("Q2"));  // exact texts only
    EXPECT_EQ(422, b.outputs->Add(nullptr));
    EXPECT_EQ("", b.Sent());
    EXPECT_EQ((std::vector<int>{1, 3}), SimOutputs(b));
    EXPECT_FALSE(IsOutput(b.Probe(2)));

    // Position 2 is probe 3, as only 1 and 3 are members. Asking for number 2 gives 416, although
    // that probe exists on the instrument.
    MXSDK2ProbeImpl* found = nullptr;
    EXPECT_EQ(0, b.outputs->get_Item(2, &found));
    EXPECT_EQ(b.Probe(3), found);
    EXPECT_EQ(416, b.outputs->get_ItemOfNumber(2, &found));
    EXPECT_EQ(0, b.outputs->get_Item("SIDE", &found));
    EXPECT_EQ(b.Probe(3), found);
}

TEST(OutputProbes, RemoveAllSendsNothingAndSetOutputProbesTakesExactlyTheListed)
{
    TreeBench b(BodyWith({1, 2, 3}));
    ASSERT_BENCH(b);
    ASSERT_EQ(0, b.outputs->AddAll());
    b.Clear();
    EXPECT_EQ(0, b.outputs->RemoveAll());
    EXPECT_EQ("", b.Sent());
    EXPECT_EQ(0, Count(*b.outputs));
    // The emptied list is kept as "0" in the probes' status, not as an empty text.
    EXPECT_EQ("0", b.Probe(2)->m_sMxStatus.outputProbesText);
    EXPECT_FALSE(IsOutput(b.Probe(1)));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), SimOutputs(b)) << "the instrument keeps its list until the next send";

    // No object was entered for probe 7, so it is passed over without an error. A number entered
    // with a null object is treated differently, as the 412 test shows.
    EXPECT_EQ(0, b.outputs->SetOutputProbes("2 7"));
    EXPECT_EQ("OPR,2\r", b.Sent());
    EXPECT_EQ((std::vector<int>{2}), SimOutputs(b));
    EXPECT_TRUE(IsOutput(b.Probe(2)));
    EXPECT_FALSE(IsOutput(b.Probe(1)));
    b.Clear();
    // Repeated numbers and extra spaces drop out, and the rest is added in number order, one
    // command for each probe.
    EXPECT_EQ(0, b.outputs->SetOutputProbes(" 3 3  1 "));
    EXPECT_EQ("OPR,1\rOPR,13\r", b.Sent());
    EXPECT_EQ(2, Count(*b.outputs));
}

TEST(OutputProbes, AListedNumberWithoutAProbeObjectIs412)
{
    TreeBench b(BodyWith({1, 2}));
    ASSERT_BENCH(b);
    b.outputs->SetArrayOfCProbe(4, nullptr);
    // Probe 1 was already added and sent when probe 4 fails, and no further command takes it back.
    EXPECT_EQ(412, b.outputs->SetOutputProbes("1 4"));
    EXPECT_EQ("OPR,1\r", b.Sent());
}

TEST(OutputProbes, AnErReplyIsReturnedAndTheProbeIsNoOutputProbe)
{
    TreeBench b(BodyWith({1, 2}));
    ASSERT_BENCH(b);
    b.sim->InjectFor("OPR", mxsim::Fault::Er(11));
    // The instrument's error 11 comes back as 500 + 11.
    EXPECT_EQ(511, b.outputs->Add("P2"));
    EXPECT_FALSE(IsOutput(b.Probe(2)));
    EXPECT_EQ("", b.Probe(2)->m_sMxStatus.outputProbesText) << "the list text changes only after an OK";
    // Probe 2 stays entered, so the next list already holds it.
    b.sim->InjectFor("OPR,12", mxsim::Fault::Er(12));
    EXPECT_EQ(512, b.outputs->AddAll());
    EXPECT_EQ("OPR,2\rOPR,12\r", b.Sent()) << "the first failing send ends AddAll";
    EXPECT_FALSE(IsOutput(b.Probe(1)));
}

TEST(OutputProbes, APortFailureIsReturnedAsTheCodeOfThePort)
{
    // A short read time-out, since the silent instrument makes Add wait for all of it.
    TreeBench b(BodyWith({1}), 300);
    ASSERT_BENCH(b);
    b.sim->InjectFor("OPR", mxsim::Fault::Silence());
    const int rc = b.outputs->Add("P1");
    // Codes of the port, 200 to 299, pass through unchanged and so stay apart from the
    // instrument's errors, which start at 500.
    EXPECT_GE(rc, 200) << rc;
    EXPECT_LT(rc, 300) << rc;
}

TEST(OutputProbes, AClonesProbesKeepTheirValuesAndTheCloneNeverChanges)
{
    TreeBench b(BodyWith({1, 2, 3}));
    ASSERT_BENCH(b);
    ASSERT_EQ(0, b.outputs->SetOutputProbes("1 3"));
    // Set before cloning. The clone must still show 10.0 after the live probe has changed.
    b.Probe(1)->SetData(10.0, 20.0, 30.0);
    b.Clear();
    MXSDK2OutputProbesImpl* clone = nullptr;
    ASSERT_EQ(0, b.outputs->Clone(&clone));
    ASSERT_NE(nullptr, clone);
    b.Probe(1)->SetData(1.0, 2.0, 3.0);  // a later measurement
    // Makes probe 2 a member of the live collection after the clone was taken; the clone must go
    // on answering 416 for it.
    ASSERT_EQ(0, b.outputs->AddAll());
    b.Clear();

    int count = 0;
    EXPECT_EQ(0, clone->get_Count(&count));
    EXPECT_EQ(2, count);
    MXSDK2ProbeImpl* copy = nullptr;
    ASSERT_EQ(0, clone->get_Item("P1", &copy));
    // The clone holds probe objects of its own, which is why later measurements do not reach it.
    EXPECT_NE(b.Probe(1), copy);
    double x = 0.0;
    EXPECT_EQ(0, copy->get_X(&x));
    EXPECT_EQ(10.0, x);
    EXPECT_EQ(0, clone->get_ItemOfNumber(3, &copy));
    EXPECT_EQ(416, clone->get_ItemOfNumber(2, &copy));

    // Calls that would change the clone, and cloning it again, give 401 and send nothing.
    EXPECT_EQ(401, clone->Add("P2"));
    EXPECT_EQ(401, clone->AddAll());
    EXPECT_EQ(401, clone->RemoveAll());
    MXSDK2OutputProbesImpl* again = nullptr;
    EXPECT_EQ(401, clone->Clone(&again));
    EXPECT_EQ("", b.Sent());

    // Only a clone may be destroyed this way: the live collection is refused with 401 and the
    // caller's pointer stays as it was.
    MXSDK2OutputProbesImpl* live = b.outputs.get();
    EXPECT_EQ(401, MXSDK2OutputProbesImpl::DestroyClone(&live));
    EXPECT_EQ(b.outputs.get(), live);
    EXPECT_EQ(410, MXSDK2OutputProbesImpl::DestroyClone(nullptr));
    EXPECT_EQ(410, b.outputs->Clone(nullptr));
    // Destroying a clone sets the caller's pointer to null, so repeating the call gives 410
    // instead of destroying it twice.
    EXPECT_EQ(0, MXSDK2OutputProbesImpl::DestroyClone(&clone));
    EXPECT_EQ(nullptr, clone);
    EXPECT_EQ(410, MXSDK2OutputProbesImpl::DestroyClone(&clone));
}

}  // namespace
