// The value mirrors of the root and the set, with stand-in public handles
// that touch their instrument when they go (as a handle withdrawing its
// registration does): under AddressSanitizer this shows that no handle is
// destroyed after its instrument, and that a set a handle points at lives
// until the handles are refreshed.
#include "MXSDK2Mx3Data.h"
#include "MXSDK2MxsData.h"
#include "RootBench.h"

namespace {

using namespace rootbench;

struct FakeMx;

struct FakeMxData {
    MXSDK2MxImpl* impl;
    FakeMx* owner;
    int updates = 0;
    void update();
};

struct FakeMx {
    explicit FakeMx(MXSDK2MxImpl* mx) : impl(mx), data{mx, this} { ++alive; }
    ~FakeMx()
    {
        if (impl->GetParent() == Self())
            impl->SetParent(nullptr);
        --alive;
    }
    FakeMxData* GetData() { return &data; }
    MXSDK2Mx* Self() { return reinterpret_cast<MXSDK2Mx*>(this); }
    MXSDK2MxImpl* impl;
    FakeMxData data;
    static int alive;
};
int FakeMx::alive = 0;

void FakeMxData::update()
{
    ++updates;
    impl->SetParent(owner->Self());
}

struct FakeMxs {
    explicit FakeMxs(MXSDK2MxsImpl* set) : impl(set), data(set) {}
    void SetImpl(MXSDK2MxsImpl* set) { impl = set; }
    MXSDK2MxsDataOf<FakeMx>* GetData() { return &data; }
    MXSDK2MxsImpl* impl;
    MXSDK2MxsDataOf<FakeMx> data;
};

using Mirror = MXSDK2Mx3DataOf<FakeMxs>;

class Mirrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeMx::alive = 0;
        for (int i = 0; i < 3; ++i)
            b.Add(Link::PtyUsb);
        mirror = std::make_unique<Mirror>(b.root.get());
        ASSERT_NE(mirror->GetMxs(), nullptr);
    }
    void TearDown() override { mirror.reset(); }
    FakeMx* HandleOf(int number) { return mirror->GetMxs()->data.get_MXSDK2Mx_using_MXSDK2MxImpl(b.Mx(number)); }
    Bench b;
    std::unique_ptr<Mirror> mirror;
};

TEST_F(Mirrors, HandleLivesAsLongAsItsInstrumentStaysInTheSet)
{
    mirror->update();
    EXPECT_EQ(mirror->GetMxs()->impl, nullptr);
    ASSERT_EQ(b.Connect(0, 1), 0);
    ASSERT_EQ(b.Connect(1, 2), 0);
    mirror->update();
    EXPECT_EQ(mirror->GetMxs()->impl, b.Set());
    FakeMx* one = HandleOf(1);
    FakeMx* two = HandleOf(2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->data.updates, 1);
    EXPECT_EQ(b.Mx(1)->GetParent(), one->Self());
    ASSERT_EQ(b.Connect(2, 3), 0);
    mirror->update();
    EXPECT_EQ(HandleOf(1), one);  // the same objects, not refreshed again
    EXPECT_EQ(HandleOf(2), two);
    EXPECT_EQ(one->data.updates, 1);
    EXPECT_EQ(FakeMx::alive, 3);

    ASSERT_EQ(b.root->Disconnect(2), 0);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Retired(*b.root), 1u);  // kept for the handle
    mirror->update();
    EXPECT_EQ(FakeMx::alive, 2);
    EXPECT_EQ(HandleOf(1), one);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Retired(*b.root), 0u);

    ASSERT_EQ(b.root->DisconnectAll(), 0);
    mirror->update();
    EXPECT_EQ(FakeMx::alive, 0);
    EXPECT_EQ(mirror->GetMxs()->impl, nullptr);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Retired(*b.root), 0u);
}

// The auto-connected instrument's port is lost: the root has no set any
// more, but the set handle's set stays alive until the handles are
// refreshed; the parked instrument's handle keeps answering until then.
TEST_F(Mirrors, LostAutoConnectedInstrumentKeepsItsSetUntilTheRefresh)
{
    ASSERT_EQ(b.root->AutoConnect(), 0);
    mirror->update();
    FakeMx* single = mirror->get_SingleMx();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single, HandleOf(1));
    MXSDK2MxsImpl* old = mirror->GetMxs()->impl;
    MXSDK2MxImpl* lost = single->impl;

    lost->DisconnectDevice();  // what the unplug listener runs
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_EQ(mirror->get_SingleMx(), nullptr);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Parked(*b.root), 1u);
    // Both still reachable through the handles.
    EXPECT_EQ(old->getCount(), 0);
    char model[32];
    unsigned long size = sizeof model;
    EXPECT_NE(single->impl->get_MXType(model, &size), 0);

    mirror->update();
    EXPECT_EQ(mirror->GetMxs()->impl, nullptr);
    EXPECT_EQ(FakeMx::alive, 0);
    EXPECT_EQ(lost->GetParent(), nullptr);  // parked, alive, no handle registered
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Retired(*b.root), 0u);
    // The number and the port are free again.
    ASSERT_EQ(b.root->AutoConnect(), 0);
    mirror->update();
    EXPECT_NE(mirror->get_SingleMx(), nullptr);
    ASSERT_EQ(b.root->AutoDisconnect(), 0);
    ASSERT_EQ(b.root->DisconnectAll(), 0);  // frees the parked instrument
    mirror->update();
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Parked(*b.root), 0u);
}

// An explicitly connected last instrument is lost: the set stays, empty.
TEST_F(Mirrors, LostLastExplicitInstrumentLeavesAnEmptySet)
{
    ASSERT_EQ(b.Connect(0, 1), 0);
    mirror->update();
    MXSDK2MxsImpl* set = b.Set();
    b.Mx(1)->DisconnectDevice();
    EXPECT_EQ(b.Set(), set);
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(b.root->AutoConnect(), 403);
    // The connection type stays until DisconnectAll.
    EXPECT_EQ(b.root->SetConfiguration(1, "0", 1, 38400, 2), 434);
    mirror->update();
    EXPECT_EQ(FakeMx::alive, 0);
    EXPECT_EQ(mirror->GetMxs()->impl, set);
    ASSERT_EQ(b.Connect(0, 1), 0);  // the same number and port again
    ASSERT_EQ(b.root->DisconnectAll(), 0);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Parked(*b.root), 0u);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), -1);
    mirror->update();
    EXPECT_EQ(mirror->GetMxs()->impl, nullptr);
}

}  // namespace
