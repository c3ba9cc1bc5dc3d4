// New mutations with mitosis and their lifetime records, removal, the unlocks
// they lead to, the hidden world character, and what the counts do to a mob.
#include <gtest/gtest.h>

#include <string>

#include "game/characters/Character.h"
#include "game/characters/HitNumber.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Draws and removes mutations through a bare WorldMaster and reads back what changed. Set-up
// connects to Display_Mutation_Type, so after each draw the fixture holds the key and name of the
// latest mutation. Tests then look that key up in the game variables, while record() reads the
// lifetime totals from the settings. Counts written with set_mutation_count bypass the draw, which
// lets a test prepare a state without moving the records. The last test instead builds a whole
// generated stage.
class MutationAwards : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world = std::make_unique<WorldMaster>();
        world->Display_Mutation_Type.connect([this](const std::string& key, const std::string& name) {
            drawn = key;
            drawnname = name;
        });
    }
    int64_t record(const char* key) const { return game_settings().get_int("LifetimeRecords", key); }
    int present() const {
        int n = 0;
        // Counts keys, not stacks: a mutation at count 4 adds one, and a listed mutation at count
        // 0 adds nothing.
        for (auto& [_, r] : game_variables().mutationlist) n += r.count > 0;
        return n;
    }
    std::unique_ptr<WorldMaster> world;
    std::string drawn, drawnname;
};

// Update_Stats runs here, so the mob carries the mutation counts of the moment it is made. Set the
// counts first, or call Update_Stats again after changing them.
std::unique_ptr<Character> mob() {
    auto c = std::make_unique<Character>();
    c->AIinput = true;
    c->Set_Level_Steps();
    c->Update_Stats();
    return c;
}

}  // namespace

TEST_F(MutationAwards, MitosisAddsItsStacksAndTheRecordsCountOnce) {
    auto& gv = game_variables();
    // With two mitosis stacks the draw should give 1 + 2 = 3 stacks of the new mutation, yet raise
    // the records by one, not three.
    gv.set_mutation_count("mitosis", 2);
    world->New_Mutation(0, 2);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(gv.mutation(drawn)->tier, 0);
    EXPECT_EQ(gv.mutation_count(drawn), 3);
    EXPECT_EQ(drawnname, gv.mutation(drawn)->name);
    EXPECT_EQ(record("mutations"), 1);
    EXPECT_EQ(record("commonmutations"), 1);
    EXPECT_EQ(record("raremutations"), 0);

    // Drawing mitosis itself adds one stack only.
    for (uint64_t seed = 1; drawn != "mitosis" && seed < 200; ++seed) {
        // Put back to 2 on every pass, so the expected count after drawing mitosis is 2 + 1 = 3,
        // not 2 + 1 + 2 = 5.
        gv.set_mutation_count("mitosis", 2);
        // A fixed seed for each pass makes the search repeatable; it gives up after seed 199, and
        // the check below the loop then fails.
        eng::rng().set_seed(seed);
        world->New_Mutation(2, 2);
        if (drawn == "mitosis") {
            EXPECT_EQ(gv.mutation_count("mitosis"), 3);
        }
    }
    EXPECT_EQ(drawn, "mitosis");
    EXPECT_GE(record("raremutations"), 1);
    // Every pass of the loop draws from tier 2, so the total is the one common draw plus the
    // rares: after five passes, 5 rares and 6 mutations.
    EXPECT_EQ(record("mutations"), 1 + record("raremutations"));
}

TEST_F(MutationAwards, ANewMutationTellsTheStageAndDropsIntensityByTier) {
    auto& gv = game_variables();
    int icons = 0, recomputes = 0;
    std::string iconkey;
    world->Add_Mutation_Icon.connect([&](const std::string& k) {
        ++icons;
        iconkey = k;
    });
    world->Update_Mob_Modifiers.connect([&] { ++recomputes; });
    struct Case {
        int tier;
        double after;
    } cases[] = {{0, 50}, {1, 45}, {2, 10}};
    // Intensity goes back to 50 before each draw, so the three results do not build on each other.
    // The tiers differ too, so no key can come up twice and each count must be 1.
    for (auto& k : cases) {
        gv.intensity = 50;
        world->New_Mutation(k.tier, 0);
        EXPECT_EQ(gv.mutation(drawn)->tier, k.tier);
        EXPECT_EQ(gv.mutation_count(drawn), 1);
        EXPECT_EQ(iconkey, drawn);
        EXPECT_DOUBLE_EQ(gv.intensity, k.after) << k.tier;
    }
    EXPECT_EQ(icons, 3);
    EXPECT_EQ(recomputes, 3);
}

TEST_F(MutationAwards, EightPresentMutationsAndFifteenRaresUnlockTheirItems) {
    auto& gv = game_variables();
    int set = 0;
    // Seven commons are made present by hand, which leaves the rare record alone. The tier 2 draw
    // cannot land on one of them, so it must bring the total to eight.
    for (auto& [key, r] : gv.mutationlist)
        if (r.tier == 0 && set < 7) {
            r.count = 1;
            ++set;
        }
    // Thirteen saved rares plus the two draws below make fourteen, still short for the canopic
    // jar, and then fifteen, which unlocks it.
    game_settings().Save_Value("LifetimeRecords", "raremutations", int64_t(13));
    ASSERT_TRUE(item_locked("preserving_oil"));
    ASSERT_TRUE(item_locked("canopic_jar"));
    world->New_Mutation(2, 0);  // the eighth present mutation, the fourteenth rare
    EXPECT_EQ(present(), 8);
    EXPECT_FALSE(item_locked("preserving_oil"));
    EXPECT_TRUE(item_locked("canopic_jar"));
    world->New_Mutation(2, 0);
    EXPECT_FALSE(item_locked("canopic_jar"));
}

TEST_F(MutationAwards, RemovingClearsOneWholeMutationThenNothing) {
    auto& gv = game_variables();
    // Titanic is the one mutation present, so the random choice has a single outcome. All four
    // stacks must go at once, with one icon signal and one recompute.
    gv.set_mutation_count("titanic", 4);
    int icons = 0, recomputes = 0;
    world->Add_Mutation_Icon.connect([&](const std::string&) { ++icons; });
    world->Update_Mob_Modifiers.connect([&] { ++recomputes; });
    world->Remove_Random_Mutation({300, 200});
    EXPECT_EQ(present(), 0);
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(recomputes, 1);
    auto* text = world->find_child_of_type<HitNumber>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Removed: titanic");
    EXPECT_EQ(text->global_position(), (eng::Vec2{300, 200}));
    EXPECT_TRUE(item_locked("lucky_rabbits_foot"));  // titanic is not rare

    // With nothing present the call must stay silent: both counters keep the values from the first
    // removal.
    world->Remove_Random_Mutation({0, 0});
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(recomputes, 1);

    gv.set_mutation_count("explosive", 1);
    world->Remove_Random_Mutation({0, 0});
    EXPECT_FALSE(item_locked("lucky_rabbits_foot"));
}

TEST_F(MutationAwards, AccurateAndPhasingApproachButNeverReachAHundred) {
    auto& gv = game_variables();
    struct Case {
        int n;
        double crit, dodge;
    } cases[] = {{0, 0, 0}, {1, 16.667, 9.091}, {5, 50, 33.333}, {1000, 99.502, 99.010}};
    // The expected values fit 100 × n / (n + 5) for accurate and 100 × n / (n + 10) for phasing.
    // At n = 5 that is 500 / 10 = 50 and 500 / 15 = 33.333, and the divisor stays larger than n
    // however many stacks there are.
    for (auto& k : cases) {
        gv.set_mutation_count("accurate", k.n);
        gv.set_mutation_count("phasing", k.n);
        auto m = mob();
        EXPECT_NEAR(m->critchance, k.crit, 1e-3) << k.n;
        EXPECT_NEAR(m->dodgechance, k.dodge, 1e-3) << k.n;
    }
}

TEST_F(MutationAwards, DrawnMutationsStrengthenConnectedMobs) {
    auto& gv = game_variables();
    auto m = mob();
    double damage = m->damage;
    // The mob was made before the draws, so it follows them only through this connection. Up to
    // forty recomputes run on it, and the exact sums below hold only if each starts again from the
    // base values.
    world->Update_Mob_Modifiers.connect(m.get(), [&m] { m->Update_Stats(); });
    for (int i = 0; i < 40; ++i) world->New_Mutation(0, 0);
    EXPECT_EQ(m->armor, m->basearmor + 40 * gv.mutation_count("stoneskin"));
    EXPECT_EQ(m->resistance, m->baseresistance + 40 * gv.mutation_count("resilient"));
    EXPECT_DOUBLE_EQ(m->damage, damage * (1 + 0.3 * gv.mutation_count("amplified")));
    // Without this the three equalities could pass with no relevant mutation drawn, proving
    // nothing.
    EXPECT_GT(gv.mutation_count("stoneskin") + gv.mutation_count("resilient") + gv.mutation_count("amplified"), 0);
}

TEST_F(MutationAwards, GeneratedStageHasAHiddenWorldCharacterThatRecomputes) {
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
    ASSERT_NE(w, nullptr);
    Character* c = w->slavecharacter.get();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->visible);
    EXPECT_TRUE(c->worldmasterslavecharacter);
    EXPECT_EQ(c->global_position(), (eng::Vec2{1000, 1000}));
    double damage = c->damage;
    game_variables().set_mutation_count("amplified", 2);
    // Changing the count does not touch the character by itself; the signal makes it recompute.
    // Two stacks give 1 + 0.3 × 2 = 1.6.
    w->Update_Mob_Modifiers.emit();
    EXPECT_DOUBLE_EQ(c->damage, damage * 1.6);
    for (int i = 0; i < 30; ++i) tree.run_fixed_frame();
    EXPECT_EQ(c->global_position(), (eng::Vec2{1000, 1000}));  // it never moves
}
