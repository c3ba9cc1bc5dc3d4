// Stabilizing pools, the upgrade altar and the calming tower: prices, what the
// hero is told on approach, a single paid use in a generated stage and repeated
// uses at growing prices on the Collector's stage.
#include <gtest/gtest.h>

#include "game/GameVariables.h"
#include "game/characters/HitNumber.h"
#include "game/ChestTestStage.h"
#include "game/world/props/StabilizingPool.h"

using namespace vethrim;
using vethrim::testing::ChestStage;

namespace {

// Runs the pools with stage, difficulty and stage type fixed, which turns their computed prices
// into constants such as 168. Tests that need other conditions change them before placing a pool.
class Pools : public ChestStage {
protected:
    static constexpr const char* kCleanse = "WORLD/PROPS/StabilizingPool";
    static constexpr const char* kUpgrade = "WORLD/PROPS/SacrificialAltar";
    static constexpr const char* kCalm = "WORLD/PROPS/StabilizationTower";
    std::string some_mutation;

    // The base set-up has to come first, since it provides the world used on the next line. Stage
    // type 0 makes pools charge money and sell once; the Collector's test switches it to 1.
    void SetUp() override {
        ChestStage::SetUp();
        world->stagetype = 0;
        auto& gv = game_variables();
        gv.stage = 2;
        gv.difficulty = 1.0;
        // Takes the first mutation in the list, so no test depends on a particular name; at()
        // throws if the list is empty.
        some_mutation = gv.mutationlist.at(0).first;
    }
    // Counts kinds of mutation and not stacks: one mutation with a count of 2 adds 1.
    int active_mutations() const {
        int n = 0;
        for (auto& [k, r] : game_variables().mutationlist) n += r.count > 0;
        return n;
    }
    // Gathers the text of the hit numbers directly under the world, which is where the pools'
    // messages appear.
    std::vector<std::string> floating_texts() const {
        std::vector<std::string> out;
        for (auto& c : world->children())
            if (auto* h = dynamic_cast<HitNumber*>(c.get())) out.push_back(h->text);
        return out;
    }
};

}  // namespace

// With false the price is in money: 168, and for an upgrade 168 times the tier, so 336 at tier 2.
// With true, cleansing costs 1 and an upgrade costs the tier, 2. Calming then starts at 500 and
// grows by a factor of 2.2 for each calm bought: 500, 1100, 2420.
TEST_F(Pools, PricesFollowStageDifficultyTierAndCalmsBought) {
    auto& gv = game_variables();
    gv.player1azultier = 2;
    EXPECT_EQ(StabilizingPool::price("cleanse", false), 168);
    EXPECT_EQ(StabilizingPool::price("calm", false), 168);
    EXPECT_EQ(StabilizingPool::price("upgrade", false), 336);
    EXPECT_EQ(StabilizingPool::price("cleanse", true), 1);
    EXPECT_EQ(StabilizingPool::price("upgrade", true), 2);
    int calms[] = {500, 1100, 2420};
    for (int n = 0; n < 3; ++n) {
        gv.stabilizationcount = n;
        EXPECT_EQ(StabilizingPool::price("calm", true), calms[n]) << n;
    }
}

// The money cases sit on the boundary: 168 is exactly enough and 167 is one short. Cases with
// plenty of money check that a pool with nothing to act on refuses as well.
TEST_F(Pools, TheApproachTellsWhetherTheGeneratedPoolMayBeUsed) {
    auto& gv = game_variables();
    struct Case {
        const char* asset;
        int money;
        bool mutation, azulitem;
        const char* prompt;
        bool usable;
    } cases[] = {
        {kCleanse, 100, true, false, "NOT ENOUGH \nAZULDUST", false},
        {kCleanse, 500, false, false, "THE WORLD IS \nSTILL PURE", false},
        {kCleanse, 168, true, false, "PRESS \"E\" TO \nCLEANSE THE WORLD", true},
        {kUpgrade, 500, false, false, "NO AZUL ITEM \nTO UPGRADE", false},
        {kUpgrade, 500, false, true, "PRESS \"E\" TO \nSACRIFICE AZUL", true},
        {kCalm, 167, false, false, "NOT ENOUGH \nAZULDUST", false},
        {kCalm, 500, false, false, "PRESS \"E\" TO \nCALM THE WORLD", true},
    };
    // Earlier pools stay on the stage, so each case gets its own spot 250 further on, starting at
    // 550. The hero then meets one pool at a time.
    float x = 300;
    for (auto& c : cases) {
        gv.money = c.money;
        // The cases share the game variables, so both conditions are set or cleared each time,
        // whatever the previous purchase did to them.
        gv.set_mutation_count(some_mutation, c.mutation ? 1 : 0);
        gv.player1azulitem.reset();
        if (c.azulitem) gv.player1azulitem = gv.azulitemlist.at(0).first;
        auto* pool = place<StabilizingPool>(c.asset, x += 250);
        ASSERT_TRUE(pool);
        hero_to(x);
        EXPECT_EQ(pool->Label->text, c.prompt) << c.asset << " " << c.money;
        EXPECT_EQ(pool->interactable, c.usable) << c.prompt;
        EXPECT_TRUE(pool->Label->visible && pool->CostLabel->visible);
        EXPECT_EQ(pool->CostLabel->text, std::to_string(pool->cost));
        int intensitybefore = int(gv.intensity);
        press("Interact");
        // Money must stay the same exactly when the pool is not usable, so one line covers both
        // the sale and the refusal.
        EXPECT_EQ(gv.money == c.money, !c.usable) << c.prompt;
        if (!c.usable) {
            EXPECT_EQ(int(gv.intensity), intensitybefore);
        }
        // Walking away hides the prompt and also makes the next case begin with a fresh approach.
        hero_to(100);
        EXPECT_FALSE(pool->Label->visible || pool->CostLabel->visible || pool->interactable);
    }
}

TEST_F(Pools, AGeneratedPoolIsPaidOnceAndThenDisablesItself) {
    auto& gv = game_variables();
    gv.money = 1000;
    gv.intensity = 10;
    gv.set_mutation_count(some_mutation, 2);
    gv.player1azulitem = gv.azulitemlist.at(0).first;
    // At tier 1 the upgrade costs 168 like the other two, so the three purchases take 504 of the
    // 1000.
    gv.player1azultier = 1;
    auto* cleanse = place<StabilizingPool>(kCleanse, 600);
    auto* calm = place<StabilizingPool>(kCalm, 900);
    auto* upgrade = place<StabilizingPool>(kUpgrade, 1200);
    ASSERT_TRUE(cleanse && calm && upgrade);

    hero_to(600);
    press("Interact");
    // The second press comes while the hero is still in place, and must not be charged.
    press("Interact");
    EXPECT_EQ(gv.money, 1000 - 168);
    EXPECT_EQ(active_mutations(), 0) << "every stack of the mutation goes";
    EXPECT_TRUE(cleanse->disabled);

    hero_to(900);
    press("Interact");
    press("Interact");
    EXPECT_EQ(gv.money, 1000 - 2 * 168) << "a calm at intensity 10 still costs the full price";
    EXPECT_EQ(gv.intensity, 0);
    EXPECT_TRUE(calm->disabled);

    hero_to(1200);
    press("Interact");
    press("Interact");
    EXPECT_EQ(gv.money, 1000 - 3 * 168);
    EXPECT_EQ(gv.player1azultier, 2);
    EXPECT_TRUE(upgrade->disabled);
    // Collected right after the last purchase, because hit numbers free themselves after a while
    // and two of these messages are looked for.
    auto texts = floating_texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Instability Reduced"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), gv.azulitemlist.at(0).second.name + " tier +1"), texts.end());

    // Used up: coming back shows nothing at all.
    hero_to(100);
    hero_to(600);
    EXPECT_FALSE(cleanse->Label->visible || cleanse->CostLabel->visible || cleanse->interactable);
}

TEST_F(Pools, CollectorsPoolsSellAgainAndAgainAtRecomputedPrices) {
    auto& gv = game_variables();
    world->stagetype = 1;
    // The exact sum of the first three calming prices: 500 + 1100 + 2420.
    gv.money = 4020;
    gv.azulstone = 5;
    gv.stabilizationcount = 0;
    gv.set_mutation_count(some_mutation, 1);
    auto* calm = place<StabilizingPool>(kCalm, 600);
    auto* cleanse = place<StabilizingPool>(kCleanse, 900);
    ASSERT_TRUE(calm && cleanse);
    hero_to(600);
    EXPECT_EQ(calm->CostLabel->text, "500");
    // These are running totals, so each press is checked for its own price. The third leaves no
    // money, and a fourth is refused with the prompt already changed, though the hero has not
    // moved.
    for (int spent : {500, 1600, 4020}) {
        press("Interact");
        EXPECT_EQ(gv.money, 4020 - spent);
    }
    EXPECT_EQ(gv.stabilizationcount, 3);
    EXPECT_EQ(calm->Label->text, "NOT ENOUGH \nAZULDUST");
    press("Interact");
    EXPECT_EQ(gv.money, 0);

    hero_to(900);
    EXPECT_EQ(cleanse->CostLabel->text, "1 AZULSTONE");
    press("Interact");
    EXPECT_EQ(gv.azulstone, 4);
    EXPECT_EQ(active_mutations(), 0);
    EXPECT_EQ(cleanse->Label->text, "THE WORLD IS \nSTILL PURE");
    EXPECT_FALSE(cleanse->interactable);
    press("Interact");
    EXPECT_EQ(gv.azulstone, 4) << "nothing left to cleanse, nothing taken";
}

TEST_F(Pools, TheBossEventDarkensCalmAndUpgradePoolsOnly) {
    game_variables().money = 1000;
    auto* cleanse = place<StabilizingPool>(kCleanse, 600);
    auto* calm = place<StabilizingPool>(kCalm, 900);
    ASSERT_TRUE(cleanse && calm);
    // The hero stands at the calming tower with enough money, so a press would buy if the event
    // had not switched the pool off.
    hero_to(900);
    cleanse->Boss_Altar_Toggle(true);
    calm->Boss_Altar_Toggle(true);
    EXPECT_TRUE(cleanse->glow->enabled && cleanse->Particles->emitting);
    EXPECT_FALSE(calm->glow->enabled || calm->Particles->emitting);
    EXPECT_FALSE(calm->Label->visible || calm->CostLabel->visible);
    press("Interact");
    EXPECT_EQ(game_variables().money, 1000);
}
