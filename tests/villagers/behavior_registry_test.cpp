// The behaviour registry: which ids the table holds a script for, registering over an id, what
// a script sees of the starter's argument, and a start without a script.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "ids/behavior_ids.h"
#include "villager_fixture.h"
#include "villagers/behavior_registry.h"

namespace {

using villagertest::VillagerTest;

// What the last test script saw.
struct Seen {
    // The counter separates a script that ran once from one that never ran or ran twice; the
    // remaining fields hold only what the latest call saw.
    int calls = 0;
    int32_t script = 0;
    const BehaviorArgument* argument = nullptr;
    BehaviorArgument copy;
} gSeen;

// Each Tag makes a separate function with the same signature, so two registrations can be told
// apart by gSeen.script. The contents are copied during the call, which lets a test compare them
// afterwards without relying on the pointer still being valid.
template <int32_t Tag> void Record(CVillager&, const BehaviorArgument* argument) {
    ++gSeen.calls;
    gSeen.script = Tag;
    gSeen.argument = argument;
    if (argument) gSeen.copy = *argument;
}

// The reactions and the scripts nothing starts; 6, 26 and 63 take an argument.
std::set<int32_t> SharedIds() {
    std::set<int32_t> ids = {0,  3,  4,  5,  6,  23, 26, 32, 33,  34,  39,  43,
                             45, 48, 49, 54, 56, 57, 63, 96, 176, 185, 186, 198};
    for (int32_t id = 72; id <= 76; ++id)
        ids.insert(id);
    // 88 is left out because FamilyIds lists it. 77 falls between the two ranges and is in none of
    // the three lists, so the tests below use it as an id without a built-in script.
    for (int32_t id = 78; id <= 93; ++id)
        if (id != 88) ids.insert(id);
    return ids;
}

// The jobs; 8, 46, 47 and 64 take an argument.
std::set<int32_t> WorkIds() {
    return {2, 8, 12, 13, 14, 37, 44, 46, 47, 52, 53, 62, 64, 71, 94, 99, 112, 190};
}

class BehaviorRegistryTest : public VillagerTest {
protected:
    // gSeen outlives a single test, so it is cleared here; otherwise the check for zero calls at
    // the end could count those of an earlier test.
    void SetUp() override {
        VillagerTest::SetUp();
        gSeen = Seen();
    }
};

// The leisure, children's, curiosity, event and water families; 30, 31 and 42 take an argument.
std::set<int32_t> FamilyIds() {
    std::set<int32_t> ids = {1,   7,   9,   10,  11,  19,  20,  21,  22,  24,  25,  27, 28,
                             29,  30,  31,  35,  36,  38,  40,  41,  42,  50,  51,  55, 58,
                             59,  60,  61,  65,  66,  67,  68,  69,  70,  88,  95,  97, 98,
                             134, 135, 136, 147, 187, 191, 192, 193, 194, 195, 196, 197};
    // 176 is already in SharedIds; adding it here as well would fail the check that no id is in
    // two families.
    for (int32_t id = 163; id <= 184; ++id)
        if (id != 176) ids.insert(id);
    for (int32_t id = 199; id <= 202; ++id)
        ids.insert(id);
    return ids;
}

TEST_F(BehaviorRegistryTest, TheTableHoldsEveryBuiltInScriptOnce) {
    const std::set<int32_t> shared = SharedIds();
    const std::set<int32_t> work = WorkIds();
    const std::set<int32_t> families = FamilyIds();
    std::set<int32_t> all;
    for (const auto* part : {&shared, &work, &families})
        for (int32_t id : *part) {
            // insert reports false in second when the id is already there, so an overlap is named
            // by id. Without overlaps the sizes add up: 44 shared, 18 work and 76 family ids make
            // 138.
            EXPECT_TRUE(all.insert(id).second) << id << " is in two families";
        }
    EXPECT_EQ(all.size(), 138u);
    const std::set<int32_t> withArgument = {eBehaviorRunningAway,     eBehaviorConfused,
                                            eBehaviorRefusing,        eBehaviorBuildingHut,
                                            eBehaviorExaminingHut,    eBehaviorFixingHut,
                                            eBehaviorGatheringHerbs,  eBehaviorPickingMushroom,
                                            eBehaviorCollectingPiece, eBehaviorCelebrating};
    const CBehaviorTable& table = GetBehaviorTable();
    // Walking the whole id range checks both directions: a listed id without a script fails, and
    // so does a script registered under an id that is in no list.
    for (int32_t id = 0; id < eBehaviorCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table.HasScript(id), all.count(id) == 1);
        EXPECT_EQ(table.TakesArgument(id), withArgument.count(id) == 1);
    }
    // These are fields of the one table that GetBehaviorTable hands out, so a test that changes
    // them has to put them back to 0.
    EXPECT_EQ(table.sitDuration, 0);
    EXPECT_EQ(table.villagerToBury, 0);
}

TEST_F(BehaviorRegistryTest, AStartWithoutAScriptRecordsTheIdAndDoesNothingElse) {
    // Never registered, and two of the puzzles'.
    for (int32_t id :
         {77, 108, 137, int32_t(eBehaviorStompingFruitInWell1), int32_t(eBehaviorClearingDebris)}) {
        SCOPED_TRACE(id);
        CVillager& v = Member(0);
        // The marker caption shows that a start without a script leaves the text alone. The id is
        // still recorded although StartBehavior returns false.
        v.SetCaption("before");
        BehaviorArgument argument;
        argument.value[0] = 409;
        EXPECT_FALSE(v.StartBehavior(id, &argument));
        EXPECT_EQ(v.behaviorId, id);
        EXPECT_TRUE(v.actions.IsEmpty());
        EXPECT_STREQ(v.caption, "before");
    }
}

TEST_F(BehaviorRegistryTest, ALaterRegistrationReplacesScriptAndFlag) {
    struct Case {
        bool firstWithArgument, secondWithArgument;
    } cases[] = {{false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        // A new table for each case keeps the flag of one case from leaking into the next.
        CBehaviorTable table;
        const int32_t id = 77;
        auto reg = [&](bool withArgument, BehaviorScript script) {
            if (withArgument)
                table.RegisterBehaviorWithArgument(id, script);
            else
                table.RegisterBehavior(id, script);
        };
        reg(c.firstWithArgument, Record<1>);
        reg(c.secondWithArgument, Record<2>);
        EXPECT_TRUE(table.HasScript(id));
        EXPECT_EQ(table.TakesArgument(id), c.secondWithArgument);
        // Without this reset the 2 left by the previous case would satisfy the check below even if
        // no script ran.
        gSeen = Seen();
        EXPECT_TRUE(table.RunBehavior(Member(0), id, nullptr));
        EXPECT_EQ(gSeen.script, 2);
    }
}

TEST_F(BehaviorRegistryTest, OnlyAScriptTakingAnArgumentSeesTheBlock) {
    BehaviorArgument block;
    // The values 100, 101 and so on are all non-zero, so a script that got the block cannot be
    // mistaken for one that got zeros.
    for (int32_t i = 0; i < kBehaviorArgumentInts; ++i)
        block.value[i] = 100 + i;
    struct Case {
        bool withArgument;
        const BehaviorArgument* passed;
        bool seesBlock; // the starter's own memory, all 32 bytes of it
        bool seesZeros;
    } cases[] = {
        {false, &block, false, false},
        {false, nullptr, false, false},
        {true, &block, true, false},
        {true, nullptr, false, true},
    };
    for (const Case& c : cases) {
        CBehaviorTable table;
        if (c.withArgument)
            table.RegisterBehaviorWithArgument(77, Record<1>);
        else
            table.RegisterBehavior(77, Record<1>);
        gSeen = Seen();
        ASSERT_TRUE(table.RunBehavior(Member(0), 77, c.passed));
        ASSERT_EQ(gSeen.calls, 1);
        // A script registered without an argument gets a null pointer even when the starter passed
        // a block, so there are no contents left to compare.
        if (!c.seesBlock && !c.seesZeros) {
            EXPECT_EQ(gSeen.argument, nullptr);
            continue;
        }
        ASSERT_NE(gSeen.argument, nullptr);
        if (c.seesBlock) {
            // Comparing addresses shows that the script gets the starter's own block and not a
            // copy of it.
            EXPECT_EQ(gSeen.argument, &block);
        }
        for (int32_t i = 0; i < kBehaviorArgumentInts; ++i)
            EXPECT_EQ(gSeen.copy.value[i], c.seesBlock ? 100 + i : 0);
    }
}

TEST_F(BehaviorRegistryTest, IdsOutsideTheTableAreIgnored) {
    CBehaviorTable table;
    // -1 and eBehaviorCount are the first ids outside either end of the range 0 to eBehaviorCount
    // - 1; 100000 lies far beyond it.
    for (int32_t id : {-1, int32_t(eBehaviorCount), 100000}) {
        table.RegisterBehavior(id, Record<1>);
        EXPECT_FALSE(table.HasScript(id));
        EXPECT_FALSE(table.RunBehavior(Member(0), id, nullptr));
    }
    EXPECT_EQ(gSeen.calls, 0);
}

} // namespace
