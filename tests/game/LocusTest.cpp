// The Azul locus: its budget and elite draw, and the fight it starts, won in
// time for an item or lost to the countdown for a mutation.
#include <gtest/gtest.h>

#include <set>

#include "game/GameVariables.h"
#include "game/ChestTestStage.h"
#include "game/world/props/AzulLocus.h"

using namespace vethrim;
using vethrim::testing::ChestStage;

namespace {

// The fixture prepares a world whose mobset holds a single training dummy at cost 10, so the mob a
// locus buys there is known beforehand. start() hands the path to a locus as its spawn node and
// presses Interact beside it; the fight tests then pass time with seconds() and end mobs through
// kill().
class Locus : public ChestStage {
protected:
    AzulLocus* locus = nullptr;
    WorldNode* path = nullptr;

    void SetUp() override {
        ChestStage::SetUp();
        world->stagetype = 0;
        MobSet dummies;
        MobRecord dummy{"CHARACTERS/TrainingDummy", 10, false};
        dummies.add("dummy", dummy);
        game_variables().mobsets.add("locusdummies", dummies);
        world->mobset = "locusdummies";
        auto p = std::make_unique<WorldNode>("LocusPath");
        p->curve = eng::Curve2D({{1000, kFloor}, {1400, kFloor}});
        path = p.get();
        world->add_child(std::move(p));
        game_variables().disablespawns = true;
    }
    void start() {
        locus = place<AzulLocus>("WORLD/PROPS/AzulLocus", 600);
        ASSERT_TRUE(locus);
        locus->spawnnode = eng::Handle<WorldNode>(path);
        // The elite kind is fixed before Interact, which lets a test expect commander on each
        // summoned mob.
        locus->buff = "commander";
        hero_to(600);
        press("Interact");
    }
    // Takes the front entry each round, which relies on AI_Death removing the mob from activemobs;
    // the loop ends early once that list is empty. Experience 5 with bonus 1 sets the pay the
    // tests count on, 5 money a kill.
    void kill(size_t n) {
        for (size_t i = 0; i < n && !locus->activemobs.empty(); ++i) {
            Character* m = locus->activemobs.front().mob.get();
            m->experience = 5;
            m->experiencebonus = 1;
            m->AI_Death();
        }
    }
};

}  // namespace

TEST_F(Locus, TheBudgetScalesWithDifficultyAndTheCheapestMobIsTheFallback) {
    // Difficulty has to be set before the locus is placed, because the budget is checked straight
    // after placement: 70 credits at 2.0.
    game_variables().difficulty = 2.0;
    auto* l = place<AzulLocus>("WORLD/PROPS/AzulLocus", 600);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->spawncredits, 70);
    MobSet set;
    set.add("big", {"a", 80, false});
    set.add("fits", {"b", 70, false});
    set.add("small", {"c", 60, false});
    set.add("small2", {"d", 60, false});
    // The draw is random, so it is repeated; big costs 80 against 70 credits and must not come up
    // once.
    for (int i = 0; i < 20; ++i) EXPECT_NE(l->choose_mob(set), "big");
    l->spawncredits = 10;
    EXPECT_EQ(l->choose_mob(set), "small") << "the first found at the lowest cost";
}

TEST_F(Locus, TheEliteDrawIsNeverAzulborne) {
    std::set<std::string> seen;
    // Comparing whole sets checks both directions: each of the four kinds turns up within 200
    // draws, and no other kind does.
    for (int i = 0; i < 200; ++i) seen.insert(AzulLocus::draw_elite());
    EXPECT_EQ(seen, (std::set<std::string>{"commander", "diseased", "erupting", "armored"}));
}

TEST_F(Locus, KillingAllFourInTimeDropsAnItemAndStopsTheCountdown) {
    start();
    EXPECT_TRUE(locus->open);
    EXPECT_EQ(locus->Label->text, "GET READY...");
    hero_to(100);
    EXPECT_TRUE(locus->Label->visible) << "the warning stays after walking away";
    seconds(locus->StartTimer->wait_time + 0.1);
    ASSERT_EQ(locus->activemobs.size(), 4u);
    for (auto& a : locus->activemobs) {
        ASSERT_TRUE(a.mob);
        EXPECT_EQ(a.mob->commander, 1) << "every summoned mob is an elite of the locus's kind";
        EXPECT_EQ(a.spawnvalue, 10);
    }
    EXPECT_EQ(world->Set_Elite_Mobs.connection_count(), 0u);
    EXPECT_TRUE(world->activemobs.empty()) << "the director owns none of them";
    step();
    EXPECT_EQ(locus->Label->text.rfind("TIME REMAINING: ", 0), 0u) << locus->Label->text;
    EXPECT_TRUE(locus->Label->visible);

    // Leaves a little under 1.5 seconds on the countdown, so the kills below still fall in time.
    seconds(locus->Timer->wait_time - 1.5);
    int money = game_variables().money;
    kill(3);
    EXPECT_TRUE(world_items().empty());
    kill(1);
    EXPECT_EQ(game_variables().money, money + 4 * 5);
    ASSERT_EQ(world_items().size(), 1u);
    EXPECT_NEAR(world_items()[0]->global_position().y, kFloor - AzulLocus::kDropHeight, 1.0);
    EXPECT_TRUE(locus->Timer->is_stopped());
    EXPECT_FALSE(locus->Label->visible || locus->glow->enabled);
    int mutations = 0;
    for (auto& [k, r] : game_variables().mutationlist) mutations += r.count;
    // Two seconds reach past the time that was left, so a countdown that had kept running would
    // show up as an extra mutation.
    seconds(2);
    int after = 0;
    for (auto& [k, r] : game_variables().mutationlist) after += r.count;
    EXPECT_EQ(after, mutations) << "a won fight brings no mutation";
}

TEST_F(Locus, RunningOutOfTimeGivesACommonMutationAndLaterKillsDropNothing) {
    start();
    seconds(locus->StartTimer->wait_time + 0.1);
    ASSERT_EQ(locus->activemobs.size(), 4u);
    // Two of the four stay alive, so the countdown ends with the fight still open.
    kill(2);
    auto& gv = game_variables();
    int common = 0;
    for (auto& [k, r] : gv.mutationlist) common += r.tier == 0 ? r.count : 0;
    seconds(locus->Timer->wait_time + 0.1);
    int after = 0;
    for (auto& [k, r] : gv.mutationlist) after += r.tier == 0 ? r.count : 0;
    EXPECT_EQ(after, common + 1);
    EXPECT_FALSE(locus->Label->visible);
    int money = gv.money;
    kill(2);
    EXPECT_EQ(gv.money, money + 10) << "late kills still pay";
    EXPECT_TRUE(world_items().empty());
    hero_to(600);
    press("Interact");
    EXPECT_TRUE(locus->StartTimer->is_stopped() && locus->Timer->is_stopped()) << "single use";
}
