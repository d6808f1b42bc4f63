// Probe collections without an instrument: the key order, look-ups by ID,
// alias, position and number with their result codes, probe aliases, and
// the mark-and-sweep of the collection mirrors.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CProbeAliasID.h"
#include "Connection.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesData.h"
#include "MXSDK2ProbesImpl.h"

namespace {

TEST(ProbeKeys, TheNumberAfterTheFirstCharacterDecides)
{
    // The first character is skipped whatever it is, so "3" alone gives 0. Then a space or a sign
    // may come before the digits, reading stops at the first other character, no digits give 0,
    // and a number that is too large ends at 2147483647.
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"P3", 3},
        {"Q3", 3},
        {"P03", 3},
        {"P 3", 3},
        {"P+3", 3},
        {"P-3", -3},
        {"P3X", 3},
        {"P10", 10},
        {"P", 0},
        {"", 0},
        {"PX3", 0},
        {"3", 0},
        {"P99999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.number, BSTRNumber(c.text)) << c.text;
    // Probe 10 sorts after probe 9, and texts with one number are one key.
    EXPECT_TRUE(BSTRless()("P9", "P10"));
    // Neither text is less than the other, which makes them the same key to an ordered map: a
    // look-up of "Q3" finds an entry made as "P03".
    EXPECT_FALSE(BSTRless()("P03", "Q3"));
    EXPECT_FALSE(BSTRless()("Q3", "P03"));
}

// Probes of the given numbers, entered into a collection in the given order.
class Lookups : public ::testing::Test {
protected:
    void Make(const std::vector<int>& numbers)
    {
        // Each probe gets the default ID "P" plus its number and shares the fixture's alias table
        // and mutex, so aliases set later in a test apply to it.
        for (int n : numbers) {
            auto p = std::make_unique<MXSDK2ProbeImpl>();
            p->SetNumber(n);
            p->SetID("P" + std::to_string(n));
            p->m_pProbeAliasID = &aliases;
            p->m_pConnectionMutex = mutex;
            // The collection receives a plain pointer. It stays valid when the owner moves into
            // the map below, because the probe object itself does not move.
            ASSERT_EQ(0, collection.Add(p.get()));
            probes[n] = std::move(p);
        }
    }
    // Throws for a number that Make did not enter, so it cannot be used for a probe that is
    // expected to be missing.
    MXSDK2ProbeImpl* At(int n) { return probes.at(n).get(); }

    CProbeAliasID aliases;
    std::shared_ptr<CConnectionMutex> mutex = std::make_shared<CConnectionMutex>();
    // Declared after the alias table and the mutex because its constructor takes both.
    MXSDK2ProbesImpl collection{&aliases, mutex};
    std::map<int, std::unique_ptr<MXSDK2ProbeImpl>> probes;
};

TEST_F(Lookups, ByIdTextTheNumberWinsOverAliases)
{
    Make({1, 2, 3});
    aliases.SetAliasID(1, "ALPHA");
    aliases.SetAliasID(2, "A1");  // the number in it belongs to probe 1
    aliases.SetAliasID(3, "BETA");
    // "ALPHA" has no digits after its first character and no probe has number 0, so the alias
    // decides. "A1" reads as number 1 and finds probe 1, although it is the alias of probe 2.
    // Aliases are compared with their case, so "beta" is unknown.
    const struct {
        const char* id;
        int rc;
        int probe;
    } cases[] = {
        {"P1", 0, 1},   {"Q1", 0, 1},     {"P01", 0, 1},  {"ALPHA", 0, 1}, {"A1", 0, 1},
        {"BETA", 0, 3}, {"beta", 422, 0}, {"P4", 422, 0}, {"", 422, 0},
    };
    for (const auto& c : cases) {
        // Starts at a real probe, so the null expected after a failed look-up proves that the
        // result was reset.
        MXSDK2ProbeImpl* found = At(2);
        EXPECT_EQ(c.rc, collection.get_Item(c.id, &found)) << c.id;
        EXPECT_EQ(c.probe == 0 ? nullptr : At(c.probe), found) << c.id;
    }
    MXSDK2ProbeImpl* found = nullptr;
    // A null text counts as an unknown ID and gives 422, while a missing place for the result
    // gives 410.
    EXPECT_EQ(422, collection.get_Item(static_cast<const char*>(nullptr), &found));
    EXPECT_EQ(410, collection.get_Item("P1", nullptr));
}

TEST_F(Lookups, AnAliasWithADigitFindsItsProbeWhenNoProbeHasThatNumber)
{
    Make({2, 3});
    aliases.SetAliasID(2, "A1");
    MXSDK2ProbeImpl* found = nullptr;
    // The text reads as number 1 as before, but no probe 1 exists here, so the look-up goes on to
    // the aliases.
    EXPECT_EQ(0, collection.get_Item("A1", &found));
    EXPECT_EQ(At(2), found);
}

TEST_F(Lookups, ByPositionInNumberOrderAndByNumber)
{
    // Entered out of order on purpose: the positions follow the probe numbers, so position 1 is
    // probe 2 and position 3 is probe 10.
    Make({10, 2, 5});
    // A position outside 1 to 10 gives 402; one inside that range but beyond the three members
    // gives 416.
    const struct {
        int position;
        int rc;
        int probe;
    } positions[] = {{1, 0, 2}, {2, 0, 5}, {3, 0, 10}, {4, 416, 0}, {0, 402, 0}, {11, 402, 0}, {-1, 402, 0}};
    for (const auto& c : positions) {
        MXSDK2ProbeImpl* found = nullptr;
        EXPECT_EQ(c.rc, collection.get_Item(c.position, &found)) << c.position;
        EXPECT_EQ(c.probe == 0 ? nullptr : At(c.probe), found) << c.position;
    }
    // The same split by number: 3 is a possible probe number without a member, while 0 and 11 are
    // not possible.
    const struct {
        int number;
        int rc;
    } numbers[] = {{10, 0}, {5, 0}, {3, 416}, {0, 402}, {11, 402}};
    for (const auto& c : numbers) {
        MXSDK2ProbeImpl* found = nullptr;
        EXPECT_EQ(c.rc, collection.get_ItemOfNumber(c.number, &found)) << c.number;
        EXPECT_EQ(c.rc == 0 ? At(c.number) : nullptr, found) << c.number;
    }
    EXPECT_EQ(410, collection.get_Item(1, nullptr));
    EXPECT_EQ(410, collection.get_ItemOfNumber(2, nullptr));
    int count = 0;
    EXPECT_EQ(0, collection.get_Count(&count));
    EXPECT_EQ(3, count);
    EXPECT_EQ(410, collection.get_Count(nullptr));
}

TEST_F(Lookups, AnEmptyCollectionHasNoPositions)
{
    MXSDK2ProbeImpl* found = nullptr;
    // The range is checked apart from the content, so an empty collection still tells 416 for
    // position 1 from 402 for position 11.
    EXPECT_EQ(416, collection.get_Item(1, &found));
    EXPECT_EQ(402, collection.get_Item(11, &found));
}

TEST_F(Lookups, SetProbeIdGivesAliasesThatAreUnique)
{
    Make({1, 2});
    EXPECT_EQ(0, collection.SetProbeID(1, "LEFT"));
    // An alias in use for another probe gives 403, and probe 2 stays without one, as the check of
    // its alias below shows.
    EXPECT_EQ(403, collection.SetProbeID(2, "LEFT"));
    EXPECT_EQ(0, collection.SetProbeID(7, "NOBODY"));  // the number need not belong to a probe
    EXPECT_EQ(422, collection.SetProbeID(2, ""));
    EXPECT_EQ(422, collection.SetProbeID(2, nullptr));
    // Numbers outside 1 to 10 give 421, whereas an empty or null alias gives 422.
    EXPECT_EQ(421, collection.SetProbeID(0, "X"));
    EXPECT_EQ(421, collection.SetProbeID(11, "X"));
    std::string alias;
    aliases.GetAliasFromID(1, &alias);
    EXPECT_EQ("LEFT", alias);
    // The string still holds "LEFT" from the call before, so the empty text shows that a probe
    // without an alias overwrites it.
    aliases.GetAliasFromID(2, &alias);
    EXPECT_EQ("", alias);
    MXSDK2ProbeImpl* found = nullptr;
    EXPECT_EQ(0, collection.get_Item("LEFT", &found));
    EXPECT_EQ(At(1), found);
}

// ---------------------------------------------------------------- mirrors

// A stand-in for the public probe handle: counts the living ones.
struct FakeHandle {
    // Shared by all handles, so a leaked or doubly created handle shows as a wrong count.
    static int living;
    static bool failMirror;
    // With failMirror set, the handle exists but has no data, which plays a creation that failed
    // halfway. It is counted all the same, so a handle the mirror drops must also be deleted to
    // bring the count back.
    explicit FakeHandle(MXSDK2ProbeImpl* impl) : data(failMirror ? nullptr : new MXSDK2ProbeData(impl)) { ++living; }
    ~FakeHandle()
    {
        delete data;
        --living;
    }
    MXSDK2ProbeData* GetData() const { return data; }
    MXSDK2ProbeData* data;
};
int FakeHandle::living = 0;
bool FakeHandle::failMirror = false;

TEST_F(Lookups, TheMirrorKeepsAHandleAsLongAsItsProbeStays)
{
    Make({1, 2, 3});
    // Both collections have no connection, and AddProbe enters the probes without one.
    MXSDK2OutputProbesImpl outputs(&aliases, nullptr, mutex);
    MXSDK2OutputProbesImpl other(&aliases, nullptr, mutex);
    for (auto& p : probes) {
        outputs.AddProbe(p.second.get());
        other.AddProbe(p.second.get());
    }
    {
        ProbeCollectionData<MXSDK2OutputProbesImpl, FakeHandle> mirror(&outputs);
        mirror.update();
        EXPECT_EQ(3, FakeHandle::living);
        // The address is kept to compare: later updates must hand out this same handle and not an
        // equal new one.
        FakeHandle* first = mirror.get_MXSDK2Probe_using_MXSDK2ProbeImpl(At(1));
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(At(1), first->GetData()->impl());
        // The probes are unchanged, so a second update neither creates nor deletes a handle.
        mirror.update();
        EXPECT_EQ(3, FakeHandle::living);
        EXPECT_EQ(first, mirror.get_MXSDK2Probe_using_MXSDK2ProbeImpl(At(1)));

        mirror.SetImpl(&other);  // the same probes, another collection
        mirror.update();
        // Handles belong to the probe and not to the collection, so they survive the change to
        // another collection with the same members.
        EXPECT_EQ(first, mirror.get_MXSDK2Probe_using_MXSDK2ProbeImpl(At(1)));

        // Without a collection no probe is found in the update, so the handles are all removed.
        mirror.SetImpl(nullptr);
        mirror.update();
        EXPECT_EQ(0, FakeHandle::living);
        EXPECT_EQ(nullptr, mirror.get_MXSDK2Probe_using_MXSDK2ProbeImpl(At(1)));

        // Set for this one update only, and reset before the checks so that it cannot affect later
        // handles.
        FakeHandle::failMirror = true;
        mirror.SetImpl(&outputs);
        mirror.update();
        FakeHandle::failMirror = false;
        EXPECT_EQ(0, FakeHandle::living) << "a handle without its mirror is left out";
        // The failure is not remembered: the next update tries again and creates the three
        // handles.
        mirror.update();
        EXPECT_EQ(3, FakeHandle::living);
    }
    EXPECT_EQ(0, FakeHandle::living) << "the mirror destroys its handles";
}

}  // namespace
