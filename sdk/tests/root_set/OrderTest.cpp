// Connecting and disconnecting three instruments in every order: the set's
// positions, numbers and aliases, the device records and the connection
// type follow each step, and every instrument is left in local mode.
#include <algorithm>

#include "RootBench.h"

namespace {

using namespace rootbench;

// The six orders of three instruments.
std::vector<std::vector<int>> Orders()
{
    std::vector<int> order{0, 1, 2};
    std::vector<std::vector<int>> all;
    do {
        all.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return all;
}

// Instrument i (index into the bench) is connected as number 10 * (i + 1),
// so that positions follow the numbers, not the order of connection.
int NumberOf(int index) { return 10 * (index + 1); }

class Orders3 : public ::testing::TestWithParam<int> {};

// Case k connects in order k and disconnects in order (k + 3) % 6: every
// connection order and every disconnection order runs once.
TEST_P(Orders3, ConnectAndDisconnect)
{
    const auto orders = Orders();
    const std::vector<int>& connect = orders[GetParam()];
    const std::vector<int>& disconnect = orders[(GetParam() + 3) % 6];
    Bench b;
    // Two instrument USB ports and one serial adapter would mix connection
    // types; all three are USB here, the adapter case has its own test.
    for (int i = 0; i < 3; ++i)
        b.Add(Link::PtyUsb);

    std::vector<int> expected;
    for (const int index : connect) {
        ASSERT_EQ(b.Connect(static_cast<std::size_t>(index), NumberOf(index)), 0);
        expected.push_back(NumberOf(index));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(b.Numbers(), expected);
        EXPECT_EQ(b.Alias(NumberOf(index)), "MX" + std::to_string(NumberOf(index)));
        // A second connection of the same instrument or number is refused.
        EXPECT_EQ(b.root->SetConfiguration(NumberOf(index), "0", 0, 38400, 0), 403);
        EXPECT_EQ(b.root->SetConfiguration(99, "0", b.instruments[index]->port, 38400, 0), 403);
    }
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Records(*b.root).size(), 3u);
    // Every instrument measures through the set.
    ASSERT_EQ(b.Set()->Measure(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ProbeX(b.Mx(NumberOf(i))), 95.047, 1e-3);

    for (const int index : disconnect) {
        b.instruments[index]->Clear();
        ASSERT_EQ(b.root->Disconnect(NumberOf(index)), 0);
        EXPECT_EQ(b.instruments[index]->Commands(), std::vector<std::string>{"COM,0"});
        expected.erase(std::find(expected.begin(), expected.end(), NumberOf(index)));
        EXPECT_EQ(b.Numbers(), expected);
        EXPECT_EQ(b.Alias(NumberOf(index)), "");
        EXPECT_EQ(b.root->Disconnect(NumberOf(index)), 401);
        EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), expected.empty() ? -1 : 0);
        b.root->ReleaseRetired();
    }
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_TRUE(MXSDK2Mx3ImplTestPeer::Records(*b.root).empty());
    // Everything can be connected again, now in one go the other way round.
    for (int i = 2; i >= 0; --i)
        ASSERT_EQ(b.Connect(static_cast<std::size_t>(i), NumberOf(i)), 0);
    EXPECT_EQ(b.Numbers(), (std::vector<int>{10, 20, 30}));
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, Orders3, ::testing::Range(0, 6));

// DisconnectAll goes from the highest number down; each instrument leaves
// remote mode; the root is empty afterwards.
TEST(Orders, DisconnectAllFromTheHighestNumber)
{
    Bench b;
    for (int i = 0; i < 3; ++i)
        b.Add(Link::PtyRs232c);
    ASSERT_EQ(b.Connect(1, 7), 0);
    ASSERT_EQ(b.Connect(0, 3), 0);
    ASSERT_EQ(b.Connect(2, 5), 0);
    EXPECT_EQ(b.Numbers(), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), 1);
    for (auto& in : b.instruments)
        in->Clear();
    ASSERT_EQ(b.root->DisconnectAll(), 0);
    for (auto& in : b.instruments)
        EXPECT_EQ(in->Commands(), std::vector<std::string>{"COM,0"});
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), -1);
    EXPECT_EQ(b.root->DisconnectAll(), 0);
}

}  // namespace
