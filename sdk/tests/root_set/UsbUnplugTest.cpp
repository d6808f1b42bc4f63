// Emulated USB instruments (run under umockdev-wrapper): a port lost in the
// middle of a set measurement parks its instrument, and the other
// instrument's reply is still read.
#include "RootBench.h"

#include "../UmockdevTsanSuppressions.h"

namespace {

using namespace rootbench;

class UsbRoot : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper"; }
    Bench b;
};

TEST_F(UsbRoot, UnplugDuringASetMeasurementParksThatInstrumentOnly)
{
    Instrument& lost = b.Add(Link::Usb);
    Instrument& kept = b.Add(Link::Usb);
    ASSERT_EQ(b.Connect(0, 1), 0);
    ASSERT_EQ(b.Connect(1, 2), 0);
    MXSDK2MxsImpl* set = b.Set();
    MXSDK2MxImpl* gone = b.Mx(1);
    lost.sim->InjectFor("MES", mxsim::Fault::Unplug(0));
    kept.sim->InjectFor("MES", mxsim::Fault::Delay(800));
    const auto start = Clock::now();
    const int rc = set->Measure();
    const long took = MsSince(start);
    EXPECT_TRUE(rc == 214 || rc == 212) << rc;  // the lost port's read; 216 is reported as 214
    EXPECT_GE(took, 800);                       // the other reply was awaited
    EXPECT_NEAR(ProbeX(b.Mx(2)), 95.047, 1e-3);

    ASSERT_TRUE(WaitUntil("the lost instrument to be parked", std::chrono::milliseconds(3000),
                          [&] { return MXSDK2Mx3ImplTestPeer::Parked(*b.root) == 1; }));
    EXPECT_EQ(b.Numbers(), std::vector<int>{2});
    EXPECT_EQ(b.Alias(1), "");
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Records(*b.root).count(1), 0u);
    // The parked object still answers, with a port error.
    char model[32];
    unsigned long size = sizeof model;
    EXPECT_NE(gone->get_MXType(model, &size), 0);
    // The other instrument goes on measuring alone, nothing left on its line.
    kept.Clear();
    EXPECT_EQ(set->Measure(), 0);
    ASSERT_EQ(b.Mx(2)->get_MXType(model, &size), 0);
    EXPECT_STREQ(model, "MX-DP8");

    // Plugged in again, the same number and port connect anew.
    lost.usb->Plug();
    ASSERT_EQ(b.Connect(0, 1), 0);
    EXPECT_EQ(b.Numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(set->Measure(), 0);
    ASSERT_EQ(b.root->DisconnectAll(), 0);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Parked(*b.root), 0u);
    b.root->ReleaseRetired();
}

TEST_F(UsbRoot, LostLastInstrumentKeepsTheConnectionTypeUntilDisconnectAll)
{
    Instrument& in = b.Add(Link::Usb);
    ASSERT_EQ(b.Connect(0, 1), 0);
    in.usb->Unplug();
    ASSERT_TRUE(WaitUntil("the lost instrument to be parked", std::chrono::milliseconds(3000),
                          [&] { return MXSDK2Mx3ImplTestPeer::Parked(*b.root) == 1; }));
    ASSERT_NE(b.Set(), nullptr);
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(b.root->AutoConnect(), 403);
    EXPECT_EQ(b.root->SetConfiguration(1, "0", 1, 38400, 2), 434);
    EXPECT_EQ(b.root->DisconnectAll(), 0);
    EXPECT_EQ(b.root->SetConfiguration(1, "0", 1, 38400, 2), 299);  // the type is free again
    in.usb->Plug();
    EXPECT_EQ(b.root->AutoConnect(), 0);
}

TEST_F(UsbRoot, LostAutoConnectedInstrumentTakesTheSetWithIt)
{
    Instrument& in = b.Add(Link::Usb);
    ASSERT_EQ(b.root->AutoConnect(), 0);
    in.usb->Unplug();
    ASSERT_TRUE(WaitUntil("the lost instrument to be parked", std::chrono::milliseconds(3000),
                          [&] { return MXSDK2Mx3ImplTestPeer::Parked(*b.root) == 1; }));
    EXPECT_EQ(b.Set(), nullptr);
    MXSDK2MxImpl* single = nullptr;
    EXPECT_EQ(b.root->get_SingleMx(&single), 401);
    EXPECT_EQ(b.root->AutoDisconnect(), 401);
    b.root->ReleaseRetired();
    in.usb->Plug();
    ASSERT_EQ(b.root->AutoConnect(), 0);
    EXPECT_EQ(b.root->AutoDisconnect(), 0);
}

}  // namespace
