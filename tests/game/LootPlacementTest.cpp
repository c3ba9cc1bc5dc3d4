// Loot placement on a bare director: the point budget, the weighted draw in
// table order, per-stage limits, spacing on a path, the altar's path and the
// altar's reward tiers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/LootProp.h"
#include "game/world/props/PropClasses.h"
#include "support/GameFixture.h"
#include "support/SpawnPaths.h"

using namespace vethrim;
using vethrim::testing::add_path;
using vethrim::testing::GameFixture;

namespace {

// Each test builds a bare director with paths and calls Generate_Teleporter, which places the
// altar, spends totalpoints on props and spawns the hero. The helpers then read the outcome from
// two sides, the director's child nodes and the placed counts in the global loot table, and the
// tests check that the two agree with the points left.
class LootPlacementTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_prop_classes();
    }
    // A director with a short altar path first and then long open paths.
    static std::unique_ptr<WorldMaster> stage_with_paths(int longpaths, float length = 6000) {
        auto w = std::make_unique<WorldMaster>();
        // The paths are equally long and stacked upwards 400 px apart; three of them lie at y 0,
        // -400 and -800.
        for (int i = 0; i < longpaths; ++i) add_path(*w, {0, float(-400 * i)}, length);
        return w;
    }
    // The altar is left out by pointer, so that only props bought with points are counted.
    static std::vector<eng::Node*> props_of(const WorldMaster& w) {
        std::vector<eng::Node*> out;
        for (auto& c : w.children())
            if (dynamic_cast<LootProp*>(c.get()) && c.get() != w.bossaltar.get()) out.push_back(c.get());
        return out;
    }
    static int heroes_of(const WorldMaster& w) {
        int n = 0;
        for (auto& c : w.children()) n += dynamic_cast<Character*>(c.get()) != nullptr;
        return n;
    }
    // Copies the table's rows into a map, so a test can look a kind up by its key; a key that is
    // not in the table reads as 0.
    static std::map<std::string, int> placed_counts() {
        std::map<std::string, int> out;
        for (auto& [key, row] : game_variables().lootdictionary) out[key] = row.placed;
        return out;
    }
    // Replaces the global table as a whole. In a row, the numbers the tests rely on are the cost
    // right after the prefab, then the per-stage limit, and the weight in the second-last place.
    static void use_table(std::vector<std::pair<std::string, LootRow>> rows) {
        game_variables().lootdictionary = std::move(rows);
    }
};

}  // namespace

TEST_F(LootPlacementTest, BudgetBelowTheCheapestKindPlacesNothingAndTheHeroStillSpawns) {
    // The cheapest kind costs 5, so 4 points buy nothing and stay unspent, while 9 points buy one
    // prop and leave 4.
    struct Case {
        int points, props, left;
    } cases[] = {{0, 0, 0}, {4, 0, 4}, {5, 1, 0}, {9, 1, 4}};
    for (auto c : cases) {
        auto w = stage_with_paths(3);
        w->totalpoints = c.points;
        w->Generate_Teleporter();
        EXPECT_EQ(props_of(*w).size(), size_t(c.props)) << c.points;
        EXPECT_EQ(w->totalpoints, c.left) << c.points;
        EXPECT_EQ(heroes_of(*w), 1) << c.points;
        // With 5 or 9 points the dust pile must be the kind that gets placed, however the weighted
        // draw falls.
        if (c.props == 1) {
            EXPECT_EQ(placed_counts()["dustpile"], 1);
        }
    }
}

TEST_F(LootPlacementTest, FullBudgetIsSpentDownToLessThanTheCheapestKindWithLimitsKept) {
    const auto& table = game_variables().lootdictionary;
    for (int seed = 1; seed <= 25; ++seed) {
        // A fixed seed for each round makes a failure repeatable from the seed printed with it.
        eng::rng().set_seed(uint64_t(seed));
        auto w = stage_with_paths(4);
        w->Generate_Teleporter();
        // This has to hold first: if the paths had closed early, points would be left over for
        // lack of room and the limits below would say nothing about the budget.
        ASSERT_FALSE(w->remaininglootnodes.empty()) << "paths ran out before the points, seed " << seed;
        EXPECT_GE(w->totalpoints, 0);
        EXPECT_LT(w->totalpoints, 5) << seed;
        int spent = 0;
        size_t placed = 0;
        for (auto& [key, row] : table) {
            spent += row.placed * row.cost;
            placed += size_t(row.placed);
            if (row.perstage > 0) {
                EXPECT_LE(row.placed, row.perstage) << key << " seed " << seed;
            }
        }
        // The table is not cleared between seeds here, so the sum matches only if each run starts
        // again from placed counts of 0.
        EXPECT_EQ(spent, 100 - w->totalpoints);
        EXPECT_EQ(props_of(*w).size(), placed);
        EXPECT_EQ(heroes_of(*w), 1);
        for (auto* p : props_of(*w)) {
            auto* prop = dynamic_cast<LootProp*>(p);
            ASSERT_TRUE(prop->spawnnode);
            EXPECT_NE(prop->spawnnode.get(), w->altarspawnnode.get()) << "a prop shares the altar's path";
            // Props stand on whole pixels in x.
            EXPECT_EQ(p->global_position().x, std::trunc(p->global_position().x));
        }
    }
}

TEST_F(LootPlacementTest, FirstDrawWalksTheWholeTableAndTiesGoToTheEarlierKind) {
    WorldMaster w;
    EXPECT_GE(w.Select_Loot_Kind(), 0);
    // The first draw has filled in the sum of the weights over the whole default table.
    EXPECT_EQ(w.totalpropspawnweight, 139);

    // Two kinds of weight 1: r is 0 or 1 and the first running total (1) covers both.
    use_table({{"a", {"WORLD/PROPS/AzulDustPile", 5, 0, 0, 1, 0}}, {"b", {"WORLD/PROPS/AzulDustPile", 5, 0, 0, 1, 0}}});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(w.Select_Loot_Kind(), 0);
    // Although the first kind wins each draw, the second still receives its running weight, 1 + 1
    // = 2.
    EXPECT_EQ(game_variables().lootdictionary[1].second.runningweight, 2);
}

TEST_F(LootPlacementTest, PerStageLimitsStopAKindAndResetForTheNextStage) {
    // The pool outweighs everything while it is open; afterwards only dust remains.
    use_table({{"stabilizer", {"WORLD/PROPS/StabilizingPool", 10, 1, 0, 1000, 0}},
               {"dustpile", {"WORLD/PROPS/AzulDustPile", 5, 0, 0, 0, 0}}});
    // Of the 100 points the single pool takes 10, and the other 90 buy 18 dust piles at 5 each.
    // The second round expects the same counts, so the pool's limit must not carry over from the
    // first.
    for (int stage = 0; stage < 2; ++stage) {
        auto w = stage_with_paths(3);
        w->Generate_Teleporter();
        EXPECT_EQ(placed_counts()["stabilizer"], 1) << "stage " << stage;
        EXPECT_EQ(placed_counts()["dustpile"], 18) << "stage " << stage;
        EXPECT_EQ(w->totalpoints, 0);
    }
}

TEST_F(LootPlacementTest, DisabledPropsStillPlaceTheAltarAndSpawnTheHero) {
    game_variables().disableprops = true;
    auto w = stage_with_paths(3);
    w->Generate_Teleporter();
    EXPECT_TRUE(w->bossaltar);
    EXPECT_TRUE(w->altarspawnnode);
    EXPECT_TRUE(props_of(*w).empty());
    // The budget is untouched, since no prop was bought.
    EXPECT_EQ(w->totalpoints, 100);
    EXPECT_EQ(heroes_of(*w), 1);
}

TEST_F(LootPlacementTest, TheAltarTakesAPathsMiddleOrItsFixedPlace) {
    {
        // With a single path the altar takes it, leaving none for props, so the full 100 points
        // remain.
        auto w = stage_with_paths(1, 800);
        w->Generate_Teleporter();
        ASSERT_TRUE(w->altarspawnnode);
        EXPECT_EQ(w->bossaltar->global_position(), w->altarspawnnode->middle());
        EXPECT_TRUE(props_of(*w).empty()) << "the only path holds the altar";
        EXPECT_EQ(w->totalpoints, 100);
        EXPECT_EQ(heroes_of(*w), 1);
    }
    {
        auto w = stage_with_paths(1, 6000);
        // The marker is a direct child of the director, and the altar is expected at the marker's
        // place. No path is then reserved in altarspawnnode, which is why props may use the only
        // one.
        auto* marker = w->make_child<BossAltarLocation>();
        marker->position = {300, -50};
        w->manualbossaltarnode = eng::Handle<eng::Node>(marker);
        w->Generate_Teleporter();
        EXPECT_FALSE(w->altarspawnnode);
        EXPECT_EQ(w->bossaltar->global_position(), eng::Vec2(300, -50));
        EXPECT_FALSE(props_of(*w).empty()) << "a fixed altar leaves its path open";
    }
}

TEST_F(LootPlacementTest, PropsOnAPathKeepTheirSpacingAndACrowdedPathCloses) {
    for (int seed = 1; seed <= 10; ++seed) {
        eng::rng().set_seed(uint64_t(seed));
        auto w = stage_with_paths(3, 900);  // room for a dozen props a path at most
        w->Generate_Teleporter();
        // The dictionary keeps the spots taken on each path. Every pair on a path is compared
        // once; starting at i + 1 keeps a spot from being measured against itself at distance 0.
        for (auto& [path, spots] : w->lootnodedictionary)
            for (size_t i = 0; i < spots.size(); ++i)
                for (size_t j = i + 1; j < spots.size(); ++j)
                    EXPECT_GE(spots[i].distance_to(spots[j]), LootPlacement::kLootSpacing) << "seed " << seed;
    }
    // Beside the altar's path, one path 10 px long: its second prop can never fit.
    auto w = std::make_unique<WorldMaster>();
    // The fixed altar keeps the director from reserving the only path, which the props need here.
    w->manualbossaltarnode = eng::Handle<eng::Node>(w->make_child<BossAltarLocation>());
    WorldNode* tiny = add_path(*w, {0, 0}, 10);
    w->Generate_Teleporter();
    // The first prop finds the path empty and is accepted. A second would lie within 10 px of it,
    // so the path is dropped from remaininglootnodes and placement ends with points still left.
    EXPECT_EQ(w->lootnodedictionary[tiny].size(), 1u);
    EXPECT_TRUE(w->remaininglootnodes.empty());
    EXPECT_GE(w->totalpoints, 100 - 32);
    EXPECT_EQ(heroes_of(*w), 1);
}

TEST_F(LootPlacementTest, AltarRewardTiersImproveWithSouls) {
    // The rows fit 25 uncommon weight for every 15 souls, with a boss soul counting as 10: 10 + 2
    // × 10 = 30 souls give 50. Rare fits 0.3 a soul cut to a whole number, so 15 souls give 4.5,
    // kept as 4, and 45 give 13.5, kept as 13.
    struct Case {
        int souls, bosssoul;
        int common, uncommon, rare;
    } cases[] = {{0, 0, 50, 0, 0}, {15, 0, 50, 25, 4}, {10, 2, 50, 50, 9}, {45, 0, 50, 75, 13}};
    for (auto c : cases) {
        WorldMaster w;
        w.souls = c.souls;
        w.bosssoul = c.bosssoul;
        int tier = w.Select_Item_Tier();
        EXPECT_GE(tier, 0);
        EXPECT_EQ(w.bossaltardrops[0].weight, c.common) << c.souls;
        EXPECT_EQ(w.bossaltardrops[1].weight, c.uncommon) << c.souls;
        EXPECT_EQ(w.bossaltardrops[2].weight, c.rare) << c.souls;
        // The last running weight is the sum of all three tiers, which is the range the draw runs
        // over.
        EXPECT_EQ(w.bossaltardrops[2].runningweight, c.common + c.uncommon + c.rare);
    }
    WorldMaster none;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(none.Select_Item_Tier(), 0) << "no souls, yet not common";
    // At 15 souls r = 50 is still common: 51 of 79 draws.
    WorldMaster some;
    some.souls = 15;
    int common = 0, n = 20000;
    for (int i = 0; i < n; ++i) common += some.Select_Item_Tier() == 0;
    // The expected share is about 0.646. Over 20000 draws its standard error is near 0.0034, so
    // 0.015 leaves more than four of them before chance alone fails the test.
    EXPECT_NEAR(double(common) / n, 51.0 / 79, 0.015);
}
