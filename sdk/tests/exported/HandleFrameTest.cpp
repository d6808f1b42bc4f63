// The handles of a root that connected simulated instruments, used through
// the C functions as a client uses them: which handles the root gives and
// for how long, null out pointers, the output-probe and clone handles, and
// the calls that reach one form or another of an instrument operation
// (checked on the wire).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ExportedBench.h"
#include "MXSDK2.h"

namespace {

using exported::Bench;
using exported::Link;
using exported::Simulated;

// A client's root in storage of its own, as a C client keeps it;
// destroyed with the test.
class Root {
public:
    // The cast merely names the raw bytes of storage_; the object comes into being through the C
    // constructor call in the body, so no method may use root_ before that call.
    Root() : root_(*reinterpret_cast<MXSDK2Mx3*>(storage_)) { MXSDK2Mx3_Constructor(&root_); }
    // Disconnected first, as a client does: the root's destructor leaves the
    // ports in the process's connection table.
    ~Root()
    {
        MXSDK2Mx3_DisconnectAll(&root_);
        MXSDK2Mx3_Destructor(&root_);
    }
    // root_ refers to this object's own storage_, so a copy would still point at the source's
    // bytes and run the C destructor on them a second time.
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    MXSDK2Mx3* get() { return &root_; }
    int Connect(int number, const Simulated& in, int type = 0)
    {
        // in.port is the location id that Bench::Add gives USB and RS-232C instruments. Ethernet
        // and Bluetooth ones keep port 0, so tests on those links call MXSDK2Mx3_SetConfiguration
        // themselves.
        return MXSDK2Mx3_SetConfiguration(&root_, number, "0", in.port, 38400, type);
    }
    MXSDK2Mxs* Set()
    {
        MXSDK2Mxs* set = nullptr;
        // ASSERT_EQ returns without a value and can't be used in a function that returns a handle.
        // On failure the test is marked as failed and the caller receives whatever the call left
        // in set.
        EXPECT_EQ(MXSDK2Mx3_get_Mxs(&root_, &set), 0);
        return set;
    }
    MXSDK2Mx* Mx(int number)
    {
        MXSDK2Mx* mx = nullptr;
        // The number is the one given to Connect, not a position in the set.
        EXPECT_EQ(MXSDK2Mxs_get_ItemOfNumber(Set(), number, &mx), 0);
        return mx;
    }

private:
    alignas(MXSDK2Mx3) unsigned char storage_[sizeof(MXSDK2Mx3)];
    MXSDK2Mx3& root_;
};

// The commands the simulator logged from index `from` on. A caller takes the log's size as a mark,
// acts, and passes the mark here: with a mark of 5 and 7 commands logged, the last two come back.
// The clamp to all.size() keeps the start iterator within the vector, so a mark at or past the end
// gives an empty result.
std::vector<std::string> CommandsSince(const Simulated& in, std::size_t from)
{
    const std::vector<std::string> all = in.sim->Log().Commands();
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
}

MXSDK2Probe* ProbeOf(MXSDK2Probes* probes, int number)
{
    MXSDK2Probe* probe = nullptr;
    EXPECT_EQ(MXSDK2Probes_get_ItemOfNumber(probes, number, &probe), 0);
    return probe;
}

// The two-probe body on an instrument USB port, connected as number 1.
class Connected : public ::testing::Test {
protected:
    void SetUp() override
    {
        in = &b.Add(Link::UsbPort);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use mx
        // without checking it again.
        ASSERT_EQ(root.Connect(1, *in), 0);
        mx = root.Mx(1);
        ASSERT_NE(mx, nullptr);
    }
    MXSDK2Probes* Probes()
    {
        MXSDK2Probes* probes = nullptr;
        EXPECT_EQ(MXSDK2Mx_get_Probes(mx, &probes), 0);
        return probes;
    }
    MXSDK2OutputProbes* Outputs()
    {
        MXSDK2OutputProbes* outputs = nullptr;
        EXPECT_EQ(MXSDK2Mx_get_OutputProbes(mx, &outputs), 0);
        return outputs;
    }
    std::size_t Mark() const { return in->sim->Log().Commands().size(); }
    std::vector<std::string> Since(std::size_t mark) const { return CommandsSince(*in, mark); }

    // Members are destroyed in reverse order, so root disconnects while the bench's simulators
    // still run. Keep b declared before root; the tests that hold both as local variables follow
    // the same order.
    Bench b;
    Root root;
    // Points into the bench, which holds each instrument by unique_ptr, so the address stays good
    // when further instruments are added.
    Simulated* in = nullptr;
    MXSDK2Mx* mx = nullptr;
};

TEST(RootHandles, TheSetHandleKeepsItsAddressAcrossConnections)
{
    Bench b;
    Simulated& in = b.Add(Link::UsbPort);
    Root root;
    // Starts as a non-null address that is no set, so the null check below proves that the refused
    // call wrote to the out pointer.
    MXSDK2Mxs* set = reinterpret_cast<MXSDK2Mxs*>(&root);
    EXPECT_EQ(MXSDK2Mx3_get_Mxs(root.get(), &set), 401);
    EXPECT_EQ(set, nullptr);
    ASSERT_EQ(root.Connect(1, in), 0);
    MXSDK2Mxs* first = root.Set();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(root.Set(), first);
    int count = 0;
    EXPECT_EQ(MXSDK2Mxs_get_Count(first, &count), 0);
    EXPECT_EQ(count, 1);
    // Disconnecting shows in two ways: the root refuses to hand out the set (401), while the
    // handle obtained earlier can still be called and answers 410.
    ASSERT_EQ(MXSDK2Mx3_DisconnectAll(root.get()), 0);
    EXPECT_EQ(MXSDK2Mx3_get_Mxs(root.get(), &set), 401);
    EXPECT_EQ(set, nullptr);
    // The handle stays, without a set behind it.
    EXPECT_EQ(MXSDK2Mxs_get_Count(first, &count), 410);
    ASSERT_EQ(root.Connect(1, in), 0);
    EXPECT_EQ(root.Set(), first);
    EXPECT_EQ(MXSDK2Mxs_get_Count(first, &count), 0);
    EXPECT_EQ(count, 1);
}

TEST(RootHandles, AutoConnectGivesTheSingleInstrumentAndProbe)
{
    Bench b;
    b.Add(Link::UsbPort);
    Root root;
    ASSERT_EQ(MXSDK2Mx3_AutoConnect(root.get()), 0);
    MXSDK2Mx* single = nullptr;
    ASSERT_EQ(MXSDK2Mx3_get_SingleMx(root.get(), &single), 0);
    EXPECT_EQ(single, root.Mx(1));
    MXSDK2Probe* probe = nullptr;
    ASSERT_EQ(MXSDK2Mx_get_SingleProbe(single, &probe), 0);
    MXSDK2Probes* probes = nullptr;
    ASSERT_EQ(MXSDK2Mx_get_Probes(single, &probes), 0);
    // The body has two probes, and the single probe is the very handle that the collection gives
    // for number 1.
    EXPECT_EQ(probe, ProbeOf(probes, 1));
    ASSERT_EQ(MXSDK2Mx3_AutoDisconnect(root.get()), 0);
    EXPECT_EQ(MXSDK2Mx3_get_SingleMx(root.get(), &single), 401);
    EXPECT_EQ(single, nullptr);
}

TEST_F(Connected, WithoutAutoConnectThereIsNoSingleInstrument)
{
    // Preset to a valid handle, so that a refused call which left the pointer alone would be
    // noticed.
    MXSDK2Mx* single = mx;
    EXPECT_EQ(MXSDK2Mx3_get_SingleMx(root.get(), &single), 401);
    EXPECT_EQ(single, nullptr);
    MXSDK2Probe* probe = nullptr;
    EXPECT_EQ(MXSDK2Mx_get_SingleProbe(mx, &probe), 401);
    EXPECT_EQ(probe, nullptr);
}

// Handle getters with a null out pointer: 410, and nothing changes.
TEST_F(Connected, NullOutPointersOfTheHandleGetters)
{
    MXSDK2Probes* probes = Probes();
    MXSDK2OutputProbes* outputs = Outputs();
    // Taken after both collections were fetched, so that traffic from fetching them could not
    // count against the refused calls.
    const std::size_t mark = Mark();
    // The calls run while this array is initialised, in the order written; the loop afterwards
    // just compares the stored results and names the function that differs.
    const std::pair<const char*, int> calls[] = {
        {"MXSDK2Mx3_get_Mxs", MXSDK2Mx3_get_Mxs(root.get(), nullptr)},
        {"MXSDK2Mx3_get_SingleMx", MXSDK2Mx3_get_SingleMx(root.get(), nullptr)},
        {"MXSDK2Mxs_get_Item_ByID", MXSDK2Mxs_get_Item_ByID(root.Set(), "MX1", nullptr)},
        {"MXSDK2Mxs_get_Item_ByNumber", MXSDK2Mxs_get_Item_ByNumber(root.Set(), 1, nullptr)},
        {"MXSDK2Mxs_get_ItemOfNumber", MXSDK2Mxs_get_ItemOfNumber(root.Set(), 1, nullptr)},
        {"MXSDK2Mx_get_Probes", MXSDK2Mx_get_Probes(mx, nullptr)},
        {"MXSDK2Mx_get_OutputProbes", MXSDK2Mx_get_OutputProbes(mx, nullptr)},
        {"MXSDK2Mx_get_Memory", MXSDK2Mx_get_Memory(mx, nullptr)},
        {"MXSDK2Mx_get_SingleProbe", MXSDK2Mx_get_SingleProbe(mx, nullptr)},
        {"MXSDK2Probes_get_Item_ByID", MXSDK2Probes_get_Item_ByID(probes, "P1", nullptr)},
        {"MXSDK2Probes_get_ItemOfNumber", MXSDK2Probes_get_ItemOfNumber(probes, 1, nullptr)},
        {"MXSDK2OutputProbes_get_Item_ByNumber", MXSDK2OutputProbes_get_Item_ByNumber(outputs, 1, nullptr)},
        {"MXSDK2OutputProbes_Clone", MXSDK2OutputProbes_Clone(outputs, nullptr)},
    };
    for (const auto& call : calls)
        EXPECT_EQ(call.second, 410) << call.first;
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_EQ(root.Mx(1), mx);
}

TEST_F(Connected, AFailedConfigurationLeavesTheHandlesValid)
{
    MXSDK2Probe* probe = ProbeOf(Probes(), 1);
    // Repeats the number and port that SetUp already connected. The measurement below then shows
    // that the first connection still works on the wire, not just that its handles compare equal.
    EXPECT_EQ(root.Connect(1, *in), 403);
    EXPECT_EQ(root.Mx(1), mx);
    EXPECT_EQ(MXSDK2Mx_Measure(mx), 0);
    double X = 0.0;
    EXPECT_EQ(MXSDK2Probe_get_X(probe, &X), 0);
    EXPECT_DOUBLE_EQ(X, 95.047);
}

// A probe that is also an output probe has a second handle, which reads
// the same values; a probe that is not gives 429.
TEST_F(Connected, AnOutputProbeHasAHandleOfItsOwn)
{
    MXSDK2Probes* probes = Probes();
    MXSDK2OutputProbes* outputs = Outputs();
    // Emptied first, so the test does not depend on which output probes are selected after
    // connecting.
    ASSERT_EQ(MXSDK2OutputProbes_RemoveAll(outputs), 0);
    int count = -1;
    EXPECT_EQ(MXSDK2OutputProbes_get_Count(outputs, &count), 0);
    EXPECT_EQ(count, 0);
    const std::size_t mark = Mark();
    ASSERT_EQ(MXSDK2OutputProbes_Add(outputs, "P2"), 0);
    // The whole list is compared, so adding P2 must send exactly one command, with the probe's
    // number in place of its ID.
    EXPECT_EQ(Since(mark), std::vector<std::string>{"OPR,2"});
    MXSDK2Probe* output = nullptr;
    ASSERT_EQ(MXSDK2OutputProbes_get_Item_ByID(outputs, "P2", &output), 0);
    MXSDK2Probe* plain = ProbeOf(probes, 2);
    ASSERT_NE(output, nullptr);
    // The two handles differ although they stand for the same probe; the Z values read below must
    // be identical through both.
    EXPECT_NE(output, plain);
    ASSERT_EQ(MXSDK2Mx_Measure(mx), 0);
    double a = 0.0, c = 0.0;
    ASSERT_EQ(MXSDK2Probe_get_Z(output, &a), 0);
    ASSERT_EQ(MXSDK2Probe_get_Z(plain, &c), 0);
    EXPECT_DOUBLE_EQ(a, 35.585);
    EXPECT_EQ(a, c);
    // Probe 1 was measured by the body too but is not selected for output, so its value is refused
    // even after a successful measurement.
    EXPECT_EQ(MXSDK2Probe_get_Lv(ProbeOf(probes, 1), &a), 429);
}

// A clone keeps the selection and the values of the moment it was made.
TEST_F(Connected, ACloneIsAFrozenCopyUntilDestroyed)
{
    MXSDK2OutputProbes* outputs = Outputs();
    ASSERT_EQ(MXSDK2OutputProbes_AddAll(outputs), 0);
    ASSERT_EQ(MXSDK2Mx_Measure(mx), 0);
    MXSDK2OutputProbes* clone = nullptr;
    ASSERT_EQ(MXSDK2OutputProbes_Clone(outputs, &clone), 0);
    ASSERT_NE(clone, nullptr);
    // The same variable is source and out pointer here. The refused call must leave it alone,
    // since the clone is used and destroyed through it further down.
    EXPECT_EQ(MXSDK2OutputProbes_Clone(clone, &clone), 401) << "no clone of a clone";

    // Moves the live state away from the clone: X drops from 95.047 to 50, a new measurement picks
    // that up, and the selection is emptied. The clone must still report two probes and 95.047.
    in->sim->Update([](mxsim::Instrument& s) { s.probes[0].light.X = 50.0; });
    ASSERT_EQ(MXSDK2Mx_Measure(mx), 0);
    ASSERT_EQ(MXSDK2OutputProbes_RemoveAll(outputs), 0);
    int count = -1;
    EXPECT_EQ(MXSDK2OutputProbes_get_Count(clone, &count), 0);
    EXPECT_EQ(count, 2);
    MXSDK2Probe* copied = nullptr;
    ASSERT_EQ(MXSDK2OutputProbes_get_Item_ByNumber(clone, 1, &copied), 0);
    double X = 0.0;
    ASSERT_EQ(MXSDK2Probe_get_X(copied, &X), 0);
    EXPECT_DOUBLE_EQ(X, 95.047);
    EXPECT_EQ(MXSDK2OutputProbes_Add(clone, "P1"), 401);

    // The instrument's own collection is no clone and stays intact.
    MXSDK2OutputProbes* own = outputs;
    // DestroyClone takes the address of a handle and nulls it on success, so a second variable is
    // passed to show that a refusal leaves the handle unchanged.
    EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(&own), 401);
    EXPECT_EQ(own, outputs);
    EXPECT_EQ(MXSDK2OutputProbes_AddAll(outputs), 0);
    EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(&clone), 0);
    EXPECT_EQ(clone, nullptr);
}

TEST(InstrumentHandles, WaveformSupportAnswersZeroOrOne)
{
    Bench b;
    Simulated& body = b.Add(Link::UsbPort);
    Simulated& mx9 = b.Add(Link::UsbPort, mxsim::Instrument::Mx9A("23456789"));
    Root root;
    ASSERT_EQ(root.Connect(1, body), 0);
    // The bench spaces the location ids by 0x100000, so the first instrument is at 0x02100000 and
    // this one at 0x02200000, and each number reaches its own simulator.
    ASSERT_EQ(root.Connect(2, mx9), 0);
    EXPECT_EQ(root.Mx(1)->IsWaveformSupported(), 1);
    EXPECT_EQ(root.Mx(2)->IsWaveformSupported(), 0);
    MXSDK2Probes* probes = nullptr;
    ASSERT_EQ(MXSDK2Mx_get_Probes(root.Mx(2), &probes), 0);
    EXPECT_EQ(ProbeOf(probes, 1)->IsWaveformSupported(), 0);
}

// The two zero-calibration forms: the flag goes into the command inverted.
TEST_F(Connected, ZeroCalibrationForms)
{
    std::size_t mark = Mark();
    ASSERT_EQ(MXSDK2Mx_CalZero(mx), 0);
    std::vector<std::string> sent = Since(mark);
    ASSERT_EQ(sent.size(), 1u);
    // rfind with position 0 matches at the start of the string alone, which makes it a prefix
    // test; what follows the second comma is not checked.
    EXPECT_EQ(sent[0].rfind("ZRC,1,", 0), 0u) << sent[0];
    mark = Mark();
    ASSERT_EQ(MXSDK2Mx_CalZero_Overload(mx, true), 0);
    sent = Since(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("ZRC,0,", 0), 0u) << sent[0];
}

// A measurement reply that asks for a zero calibration (status OK02) fires
// the callback with the instrument handle that the client holds.
TEST_F(Connected, CallbacksReceiveTheClientsHandle)
{
    struct Seen {
        MXSDK2Mx* handle = nullptr;
        int calls = 0;
    } seen;
    // A lambda without captures converts to a plain function pointer, so its state travels through
    // the user pointer. The event argument is the address of a handle, hence the extra
    // dereference.
    ASSERT_EQ(MXSDK2Mx_SetExeCalZeroCallback(
                  mx,
                  [](void* event, void* user) {
                      auto* s = static_cast<Seen*>(user);
                      s->handle = *static_cast<MXSDK2Mx**>(event);
                      ++s->calls;
                  },
                  &seen),
              0);
    // The simulator's own answer serves as the template, so the injected reply differs from a
    // normal one in its first four characters alone. The check for OK00 makes sure that those are
    // the status.
    std::string reply = in->sim->Evaluate("MES,2").text;
    ASSERT_EQ(reply.rfind("OK00", 0), 0u) << reply;
    reply.replace(0, 4, "OK02");
    mxsim::Fault asks;
    asks.replace = true;
    asks.replacement = reply;
    in->sim->InjectFor("MES,2", asks);
    ASSERT_EQ(MXSDK2Mx_Measure(mx), 0);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.handle, mx);
}

// A memory read of the cache sends nothing; the all-channel status read
// asks the instrument for every channel.
TEST_F(Connected, MemoryCacheReadAndFullStatusReadRunTheirOwnOperations)
{
    MXSDK2Memory* memory = nullptr;
    ASSERT_EQ(MXSDK2Mx_get_Memory(mx, &memory), 0);
    tagMXSDK2MemoryStatus record;
    const std::size_t mark = Mark();
    ASSERT_EQ(MXSDK2Memory_GetMemoryCHData(memory, 1, 0, &record), 0);
    EXPECT_TRUE(Since(mark).empty());
    ASSERT_EQ(MXSDK2Memory_GetMemoryStatusOfAllCH(memory, 1), 0);
    const std::vector<std::string> sent = Since(mark);
    // Counts by prefix because other commands may accompany the reads: one TDR per channel, for
    // channels 0 to 99.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& c) { return c.rfind("TDR,", 0) == 0; }),
              100);
    ASSERT_EQ(MXSDK2Memory_GetMemoryCHData(memory, 1, 99, &record), 0);
    EXPECT_EQ(record.nChannelNo, 99);
}

// The instrument's VRR setting acts on that instrument, the set's on every
// instrument of the set.
TEST(InstrumentHandles, VrrParametersOfOneInstrumentAndOfTheSet)
{
    Bench b;
    Simulated& first = b.Add(Link::UsbPort, mxsim::Instrument::Mx9A("23456789"));
    Simulated& second = b.Add(Link::UsbPort, mxsim::Instrument::Mx9A("34567890"));
    Root root;
    ASSERT_EQ(root.Connect(1, first), 0);
    ASSERT_EQ(root.Connect(2, second), 0);
    // Each simulator keeps its own log, so each needs its own mark.
    const std::size_t a = first.sim->Log().Commands().size(), c = second.sim->Log().Commands().size();
    ASSERT_EQ(MXSDK2Mx_SetVRRFlickerParams(root.Mx(1), 0, 2500.0, 3000), 0);
    EXPECT_FALSE(CommandsSince(first, a).empty());
    EXPECT_TRUE(CommandsSince(second, c).empty());
    // The first instrument has already received its own setting and needs a new mark; the second
    // received nothing, so c still holds.
    const std::size_t a2 = first.sim->Log().Commands().size();
    ASSERT_EQ(MXSDK2Mxs_SetVRRFlickerParams(root.Set(), 0, 3000.0, 2000), 0);
    EXPECT_EQ(CommandsSince(first, a2), CommandsSince(second, c));
    // Without this check, two empty logs would also pass the comparison above.
    EXPECT_FALSE(CommandsSince(second, c).empty());
    double frequency = 0.0;
    int count = 0;
    // Read from the second instrument, which can have 3000 Hz and 2000 only from the set's call;
    // the first was earlier given 2500 Hz and 3000.
    ASSERT_EQ(MXSDK2Mx_GetVRRFlickerParams(root.Mx(2), 0, &frequency, &count), 0);
    EXPECT_DOUBLE_EQ(frequency, 3000.0);
    EXPECT_EQ(count, 2000);
}

TEST(InstrumentHandles, LhModeIsSetAndReadBack)
{
    Bench b;
    Simulated& in = b.Add(Link::UsbPort, mxsim::Instrument::Mx9A("23456789"));
    Root root;
    ASSERT_EQ(root.Connect(1, in), 0);
    MXSDK2Mx* mx = root.Mx(1);
    // Both values are tried, so a getter with a constant answer would fail one pass.
    for (const int mode : {1, 0}) {
        const std::size_t mark = in.sim->Log().Commands().size();
        ASSERT_EQ(MXSDK2Mx_SetLHMode(mx, mode), 0);
        EXPECT_EQ(CommandsSince(in, mark), std::vector<std::string>{"LHS," + std::to_string(mode)});
        int read = -1;
        ASSERT_EQ(MXSDK2Mx_GetLHMode(mx, &read), 0);
        EXPECT_EQ(read, mode);
    }
}

// A device list from a search is the caller's until DestroyListOfDevices;
// a connected instrument's record shows its port as connected.
TEST(DiscoveryFunctions, ListLifetimeAndConnectedPorts)
{
    Bench b;
    Simulated& in = b.Add(Link::UsbPort);
    tagMXSDK2DeviceData* list = nullptr;
    unsigned long count = 0;
    ASSERT_EQ(MXSDK2Discovery_SearchAllUSBDevices(&list, &count), 0);
    ASSERT_EQ(count, 3u) << "the body and its two probes";
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::string(list[0].serialNo), "12345678");
    // Unary plus passes a promoted copy, so a narrow integer field would be printed as a number on
    // a mismatch.
    EXPECT_EQ(+list[0].probeNo, 0);
    EXPECT_EQ(+list[1].probeNo, 1);
    EXPECT_EQ(+list[2].probeNo, 2);
    EXPECT_EQ(+list[0].deviceID, in.port);
    // Copied by value because the list is destroyed next, while the record is still needed for the
    // queries below.
    const tagMXSDK2DeviceData body = list[0];
    ASSERT_EQ(MXSDK2Discovery_DestroyListOfDevices(&list), 0);
    EXPECT_EQ(list, nullptr);
    bool connected = true;
    ASSERT_EQ(MXSDK2Discovery_IsDeviceConnected(&body, &connected), 0);
    EXPECT_FALSE(connected);
    Root root;
    ASSERT_EQ(root.Connect(1, in), 0);
    // The record was taken before the connection and has not changed, so the answer must come from
    // the state at the time of the call.
    ASSERT_EQ(MXSDK2Discovery_IsDeviceConnected(&body, &connected), 0);
    EXPECT_TRUE(connected);
}

// The two forms of the Bluetooth setting: the address alone takes the
// standard adapter names; a name filter of the caller's replaces them.
TEST(RootHandles, BluetoothSettingForms)
{
    Bench b;
    b.Add(Link::Bluetooth);
    {
        // Each block ends its root, and with it the connection, before the next root opens the
        // same port.
        Root root;
        ASSERT_EQ(MXSDK2Mx3_SetBluetoothSetting(root.get(), 1, "12-34-56-78-9A-B0"), 0);
        EXPECT_EQ(MXSDK2Mx3_SetConfiguration(root.get(), 1, "0", 1, 0, 3), 0);
    }
    {
        Root root;
        ASSERT_EQ(MXSDK2Mx3_SetBluetoothSetting_Overload(root.get(), 1, "12-34-56-78-9A-B0", ""), 0);
        EXPECT_EQ(MXSDK2Mx3_SetConfiguration(root.get(), 1, "0", 1, 0, 3), 0);
    }
    {
        Root root;
        // The address matches the simulated adapter, but its name is ZV-Dongle. The setter accepts
        // the filter all the same; the mismatch shows when the connection is attempted.
        ASSERT_EQ(MXSDK2Mx3_SetBluetoothSetting_Overload(root.get(), 1, "12-34-56-78-9A-B0", "Other"), 0);
        EXPECT_NE(MXSDK2Mx3_SetConfiguration(root.get(), 1, "0", 1, 0, 3), 0);
    }
}

}  // namespace
