// A root destroyed while its instruments are connected and the client
// still holds their handles: the tree ends without touching freed memory
// (AddressSanitizer), and the instruments hear nothing more; the ports it
// closed leave the process's connection table, so that the next root
// connects to the same instruments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportedBench.h"
#include "MXSDK2.h"

namespace {

using exported::Bench;
using exported::Link;
using exported::Simulated;

TEST(RootEnd, DestructorWithConnectedInstrumentsAndHeldHandles)
{
    Bench b;
    Simulated& first = b.Add(Link::UsbPort);
    Simulated& second = b.Add(Link::UsbPort, exported::TwoProbeBody());
    alignas(MXSDK2Mx3) unsigned char storage[sizeof(MXSDK2Mx3)];
    MXSDK2Mx3* root = reinterpret_cast<MXSDK2Mx3*>(storage);
    MXSDK2Mx3_Constructor(root);
    ASSERT_EQ(MXSDK2Mx3_SetConfiguration(root, 1, "0", first.port, 38400, 0), 0);
    ASSERT_EQ(MXSDK2Mx3_SetConfiguration(root, 2, "0", second.port, 38400, 0), 0);
    MXSDK2Mxs* set = nullptr;
    MXSDK2Mx* mx = nullptr;
    MXSDK2OutputProbes* outputs = nullptr;
    MXSDK2OutputProbes* clone = nullptr;
    ASSERT_EQ(MXSDK2Mx3_get_Mxs(root, &set), 0);
    ASSERT_EQ(MXSDK2Mxs_get_ItemOfNumber(set, 2, &mx), 0);
    ASSERT_EQ(MXSDK2Mx_get_OutputProbes(mx, &outputs), 0);
    ASSERT_EQ(MXSDK2OutputProbes_AddAll(outputs), 0);
    ASSERT_EQ(MXSDK2Mx_Measure(mx), 0);
    ASSERT_EQ(MXSDK2OutputProbes_Clone(outputs, &clone), 0);
    const std::size_t a = first.sim->Log().Commands().size(), c = second.sim->Log().Commands().size();

    MXSDK2Mx3_Destructor(root);
    EXPECT_EQ(MXSDK2Mx3_get_Mxs(root, &set), 410);
    EXPECT_EQ(first.sim->Log().Commands().size(), a);
    EXPECT_EQ(second.sim->Log().Commands().size(), c);

    // A clone is the client's and outlives the root.
    int count = 0;
    EXPECT_EQ(MXSDK2OutputProbes_get_Count(clone, &count), 0);
    EXPECT_EQ(count, 2);
    MXSDK2Probe* probe = nullptr;
    double Z = 0.0;
    ASSERT_EQ(MXSDK2OutputProbes_get_Item_ByNumber(clone, 2, &probe), 0);
    EXPECT_EQ(MXSDK2Probe_get_Z(probe, &Z), 0);
    EXPECT_DOUBLE_EQ(Z, 35.585);
    EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(&clone), 0);
}

// The search of a later root takes a port still listed for the process as
// an instrument in use (299).
TEST(RootEnd, NextRootConnectsToTheInstrumentsOfADestroyedOne)
{
    Bench b;
    Simulated& first = b.Add(Link::UsbPort);
    Simulated& second = b.Add(Link::UsbPort);
    alignas(MXSDK2Mx3) unsigned char storage[sizeof(MXSDK2Mx3)];
    MXSDK2Mx3* root = reinterpret_cast<MXSDK2Mx3*>(storage);
    MXSDK2Mx3_Constructor(root);
    ASSERT_EQ(MXSDK2Mx3_SetConfiguration(root, 1, "0", first.port, 38400, 0), 0);
    ASSERT_EQ(MXSDK2Mx3_SetConfiguration(root, 2, "0", second.port, 38400, 0), 0);
    MXSDK2Mx3_Destructor(root);

    MXSDK2Mx3_Constructor(root);
    ASSERT_EQ(MXSDK2Mx3_SetConfiguration(root, 1, "0", second.port, 38400, 0), 0);
    ASSERT_EQ(MXSDK2Mx3_SetConfiguration(root, 2, "0", first.port, 38400, 0), 0);
    MXSDK2Mxs* set = nullptr;
    MXSDK2Mx* mx = nullptr;
    ASSERT_EQ(MXSDK2Mx3_get_Mxs(root, &set), 0);
    ASSERT_EQ(MXSDK2Mxs_get_ItemOfNumber(set, 2, &mx), 0);
    first.sim->Log().Clear();
    EXPECT_EQ(MXSDK2Mx_Measure(mx), 0);
    EXPECT_FALSE(first.sim->Log().Commands().empty()) << "measured on the first instrument's port";
    EXPECT_EQ(MXSDK2Mx3_DisconnectAll(root), 0);
    MXSDK2Mx3_Destructor(root);
}

}  // namespace
