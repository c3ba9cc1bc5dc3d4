// The spawn director's arithmetic on a bare director: difficulty, credits,
// caps, the spawn chance, the group draw and the active spawn set.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"
#include "support/SpawnPaths.h"

using namespace vethrim;
using vethrim::testing::add_path;
using vethrim::testing::GameFixture;

namespace {

// Builds a WorldMaster outside any scene tree, sets the fields a rule depends on, calls the
// director's methods by hand and reads the result back from its fields. No frames run, so a tick
// happens only where a test calls _on_SpawnTimer_timeout itself. A draw is recognised by its
// traces: availablemobs is filled, spawncredits falls and spawncycledelay rises. Stage, minutes
// and mob sets come from the shared game_variables(), so a case sets them before it calls the
// director.
class SpawnDirectorUnit : public GameFixture {
protected:
    // Living stand-ins for active mobs; only their number matters here.
    void fill_active(WorldMaster& w, int n) {
        for (int i = 0; i < n; ++i) {
            crowd.push_back(std::make_unique<Character>());
            w.activemobs.push_back({eng::Handle<Character>(crowd.back().get()), 10});
        }
    }
    // A mob set holding the crawler alone, so that a draw always picks it.
    void crawlers_only(WorldMaster& w) {
        auto& gv = game_variables();
        MobSet set;
        set.add("crawler", *gv.mob("crawler"));
        gv.mobsets.add("crawleronly", set);
        w.mobset = "crawleronly";
    }
    // Owns the characters, while activemobs only holds handles to them. They have to stay here as
    // long as they should count as living; removing one is how a test lets a mob disappear.
    std::vector<std::unique_ptr<Character>> crowd;
};

TEST_F(SpawnDirectorUnit, DifficultyIsFixedOncePerStageAndRoundedToATenth) {
    struct Case {
        int stage, minutes;
        double base, expected;
    };
    for (Case c : {Case{1, 0, 0.8, 1.0}, Case{2, 8, 0.8, 2.5}, Case{3, 16, 0.8, 4.4}, Case{1, 10, 1.0, 3.0}}) {
        auto& gv = game_variables();
        gv.stage = c.stage;
        gv.runtimeminutes = c.minutes;
        gv.basedifficulty = c.base;
        WorldMaster w;
        int recomputes = 0;
        w.Update_Mob_Modifiers.connect([&] { ++recomputes; });
        w.Update_Difficulty_Modifier();
        EXPECT_DOUBLE_EQ(w.difficultymodifier, c.expected) << "stage " << c.stage;
        EXPECT_DOUBLE_EQ(gv.difficulty, c.expected);
        // A new minute of the same stage changes nothing.
        gv.runtimeminutes += 5;
        w.Update_Difficulty_Modifier();
        EXPECT_DOUBLE_EQ(w.difficultymodifier, c.expected);
        // The signal comes with the first call alone, so mobs are not recomputed on each minute
        // update.
        EXPECT_EQ(recomputes, 1);
    }
}

TEST_F(SpawnDirectorUnit, MinuteUpdatesRefreshTheBossBarOnlyDuringABossEvent) {
    WorldMaster w;
    int refreshes = 0;
    w.Update_Boss_Bar.connect([&] { ++refreshes; });
    w.Update_Difficulty_Modifier();
    EXPECT_EQ(refreshes, 0);
    w.bossevent = true;
    // Called twice because the bar is refreshed on each update, even though the difficulty itself
    // is already fixed by the first call.
    w.Update_Difficulty_Modifier();
    w.Update_Difficulty_Modifier();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(SpawnDirectorUnit, CreditsPerTickFollowStageMinutesAndTheAltar) {
    struct Case {
        int stage, minutes;
        bool charging, cathedral;
        int earned;
    };
    // The last four cases separate the two flags: at stage 5, minute 30 a tick earns 32, charging
    // raises it to 40, the cathedral alone leaves it at 32, and both together give 80.
    for (Case c : {Case{1, 0, false, false, 4}, Case{4, 0, true, true, 8}, Case{3, 10, false, false, 10},
                   Case{3, 10, true, false, 12}, Case{5, 30, false, false, 32}, Case{5, 30, true, false, 40},
                   Case{5, 30, false, true, 32}, Case{5, 30, true, true, 80}}) {
        auto& gv = game_variables();
        gv.stage = c.stage;
        gv.runtimeminutes = c.minutes;
        WorldMaster w;
        w.cathedral = c.cathedral;
        if (c.charging) w.BossTimer->start();
        w.spawncycledelay = 100;  // keep the tick from drawing
        w.spawncredits = 7;
        w._on_SpawnTimer_timeout();
        EXPECT_EQ(w.spawncredits, 7 + c.earned) << "stage " << c.stage << " minute " << c.minutes;
        EXPECT_DOUBLE_EQ(w.SpawnTimer->wait_time, 1.0);
    }
}

TEST_F(SpawnDirectorUnit, TenActiveMobsDrawNothingHoweverRich) {
    WorldMaster w;
    w.mobset = "plainsmobs";
    w.currentspawnnodes.emplace_back(add_path(w, {0, 0}, 500));
    fill_active(w, 10);
    w.spawncredits = 100000;
    // Draws are a matter of chance, so one quiet tick would prove nothing. Over 300 ticks the
    // credits must rise at each one, which shows that none was spent.
    for (int i = 0; i < 300; ++i) {
        int before = w.spawncredits;
        w._on_SpawnTimer_timeout();
        ASSERT_GT(w.spawncredits, before);
    }
    EXPECT_TRUE(w.availablemobs.empty());
    EXPECT_EQ(w.spawncycledelay, 0);

    // One fewer and the director draws again.
    crowd.pop_back();
    // activemobs still has ten entries, but the handle to the destroyed character no longer
    // counts, which leaves nine. The loop stops at the first draw.
    for (int i = 0; i < 300 && w.availablemobs.empty(); ++i) w._on_SpawnTimer_timeout();
    EXPECT_FALSE(w.availablemobs.empty());
}

TEST_F(SpawnDirectorUnit, CycleDelayFallsFasterWithFewMobs) {
    // The pairs stand on both sides of the limit: up to 3 active mobs a tick takes 2 off the delay
    // (5 to 3), from 4 on it takes 1 (5 to 4).
    for (auto [active, after] : {std::pair{0, 3.0}, {3, 3.0}, {4, 4.0}, {9, 4.0}}) {
        WorldMaster w;
        crowd.clear();
        fill_active(w, active);
        w.spawncycledelay = 5;
        w._on_SpawnTimer_timeout();
        EXPECT_EQ(w.spawncycledelay, after) << active << " active";
    }
}

TEST_F(SpawnDirectorUnit, AMobCostingExactlyTheCreditsIsNotAffordableForTheChanceButCanBeDrawn) {
    // Plains: the crawler (10) is the cheapest of eight.
    WorldMaster w;
    w.mobset = "plainsmobs";
    w.currentspawnnodes.emplace_back(add_path(w, {0, 0}, 500));
    // Exactly the crawler's price. The chance counts a mob as affordable only when credits exceed
    // its cost, so it stays at zero here, while Select_Mob also accepts a cost equal to the
    // credits.
    w.spawncredits = 10;
    for (int i = 0; i < 300; ++i) w.Generate_Spawn_Chance(0.75);
    EXPECT_TRUE(w.availablemobs.empty());
    EXPECT_EQ(w.spawncredits, 10);

    w.Select_Mob();
    EXPECT_EQ(w.availablemobs, std::vector<std::string>{"crawler"});
    EXPECT_EQ(w.spawncredits, 0);
    EXPECT_EQ(w.spawncycledelay, 3);

    // One credit more and one key in eight is affordable: a 9% chance per attempt.
    int draws = 0;
    for (int i = 0; i < 1000; ++i) {
        w.spawncredits = 11;
        w.availablemobs.clear();
        w.Generate_Spawn_Chance(0.75);
        draws += !w.availablemobs.empty();
    }
    // With 1000 attempts the standard deviation is about 0.009, so the margin of 0.03 is a little
    // over three of them.
    EXPECT_NEAR(draws / 1000.0, 0.09, 0.03);
}

TEST_F(SpawnDirectorUnit, NoGroupWithoutAnActiveSpawnPath) {
    WorldMaster w;
    w.mobset = "plainsmobs";
    w.spawncredits = 100000;
    for (int i = 0; i < 200; ++i) w.Generate_Spawn_Chance(0.75);
    EXPECT_TRUE(w.availablemobs.empty());
    EXPECT_EQ(w.spawncredits, 100000);
}

TEST_F(SpawnDirectorUnit, CrawlerGroupsOfAHundredCredits) {
    // Elites cost 50: either 1 elite and 2 to 5 crawlers, or 4 or 5 crawlers.
    WorldMaster w;
    crawlers_only(w);
    w.Set_Cheapest_Elite();
    std::map<int, int> paid;
    const int trials = 1000;
    for (int i = 0; i < trials; ++i) {
        w.spawncredits = 100;
        w.Select_Mob();
        int p = 100 - w.spawncredits;
        paid[p]++;
        bool elite = p > 50;
        // Turns the price back into a head count. Paid 70 is one elite and two crawlers, a group
        // of 3 with delay 6; paid 50 is five crawlers with delay 12. The two kinds cannot be
        // confused, because a group with an elite has at least two crawlers and so costs 70 or
        // more.
        int group = elite ? (p - 50) / 10 + 1 : p / 10;
        EXPECT_EQ(w.spawncycledelay, 3 + 3 * std::max(0, group - 2)) << "paid " << p;
    }
    for (auto& [p, n] : paid) EXPECT_TRUE(std::set<int>({40, 50, 70, 80, 90, 100}).count(p)) << "paid " << p;
    int plain = paid[40] + paid[50];
    EXPECT_NEAR(double(plain) / trials, 0.5, 0.06);
    EXPECT_NEAR(double(paid[40]) / plain, 0.4, 0.07);
}

TEST_F(SpawnDirectorUnit, CheapestValuesOfTheCatalogue) {
    WorldMaster w;
    w.mobset = "snowypeaksmobs";
    w.cheapestelitemodifier = 99;
    w.Set_Cheapest_Elite();
    w.Set_Cheapest_Mob();
    EXPECT_EQ(w.cheapestelitemodifier, 1);  // azulborne, never offered, still counts
    EXPECT_EQ(w.cheapestmob, 22);           // the beastman runt

    WorldMaster none;
    none.mobset = "nosuchmobs";
    none.Set_Cheapest_Mob();
    // An unknown mob set gives 0 and does not fail.
    EXPECT_EQ(none.cheapestmob, 0);
}

TEST_F(SpawnDirectorUnit, ActiveSpawnSetFollowsTheHero) {
    WorldMaster w;
    auto* hero = w.make_child<eng::Node>("Hero");
    w.player1 = eng::Handle<eng::Node>(hero);
    // Reference points (origin + half the length, on the x axis): -100, 1100, 950, 1000.
    WorldNode* a = add_path(w, {-400, 0}, 600);
    WorldNode* b = add_path(w, {900, 0}, 400);
    WorldNode* c = add_path(w, {600, 0}, 700);
    WorldNode* d = add_path(w, {800, 0}, 400);
    auto set_of = [&] {
        std::vector<WorldNode*> out;
        for (auto& h : w.currentspawnnodes) out.push_back(h.get());
        return out;
    };
    w.Update_Available_Spawns();
    // The range is strict: d, at exactly 1000 from the hero, stays out together with b at 1100.
    EXPECT_EQ(set_of(), (std::vector<WorldNode*>{a, c}));
    w.Update_Available_Spawns();
    EXPECT_EQ(set_of(), (std::vector<WorldNode*>{a, c}));  // each path once

    // Now b is 900 away, c 1050 and d again exactly 1000, so only b is in range.
    hero->position = {2000, 0};
    w.Update_Available_Spawns();
    EXPECT_EQ(set_of(), (std::vector<WorldNode*>{b}));
    (void)d;

    // The cathedral's final fight uses its own paths.
    auto* arena = w.make_child<WorldNode>();
    w.finalbossspawnnodes.emplace_back(arena);
    w.cathedral = true;
    w.finalevent = true;
    w.Update_Available_Spawns();
    // The hero still stands within range of b, yet b is missing: in this fight the list replaces
    // the search by distance.
    EXPECT_EQ(set_of(), (std::vector<WorldNode*>{arena}));
}

TEST_F(SpawnDirectorUnit, InitialSpawnSetIsFarFromTheStartPathOrFartherFromAFixedStart) {
    game_variables().disablespawns = true;  // the set alone
    for (bool fixed : {false, true}) {
        WorldMaster w;
        auto* hero = w.make_child<eng::Node>("Hero");
        hero->position = {50, 0};
        w.player1 = eng::Handle<eng::Node>(hero);
        WorldNode* start = add_path(w, {0, 0}, 300);
        add_path(w, {1000, 0}, 300);  // exactly 1000 from the start path: not far
        WorldNode* mid = add_path(w, {2000, 0}, 300);
        WorldNode* distant = add_path(w, {3500, 0}, 300);
        // Leaving playerspawnnode empty is what makes the start a fixed one. Distance is then
        // taken from the hero at x = 50 and the limit is higher: mid, 1950 away, drops out, and
        // distant, 3450 away, stays.
        if (!fixed) w.playerspawnnode = eng::Handle<WorldNode>(start);
        w.Set_Initial_Available_Spawns();
        std::vector<WorldNode*> set;
        for (auto& h : w.currentspawnnodes) set.push_back(h.get());
        std::vector<WorldNode*> expected{mid, distant};
        if (fixed) expected = {distant};
        EXPECT_EQ(set, expected);
        EXPECT_EQ(w.spawncredits, 0);
    }
}

TEST_F(SpawnDirectorUnit, InitialPlacementEndsWithNoBudgetEvenWithNowhereToSpawn) {
    auto& gv = game_variables();
    gv.stage = 2;
    WorldMaster w;
    w.mobset = "plainsmobs";
    auto* hero = w.make_child<eng::Node>("Hero");
    w.player1 = eng::Handle<eng::Node>(hero);
    add_path(w, {100, 0}, 300);  // near the hero: not an initial spawn path
    w.Set_Cheapest_Mob();
    // Has to return although no path can take a mob, and still close the first placement: flag
    // down, credits at 0 and no wave left over for the tick.
    w.Set_Initial_Available_Spawns();
    EXPECT_TRUE(w.currentspawnnodes.empty());
    EXPECT_FALSE(w.intitialspawns);
    EXPECT_EQ(w.spawncredits, 0);
    EXPECT_EQ(w.wavespawns, 0);
    EXPECT_EQ(w.spawn_json()["activemobs"].size(), 0u);
}

}  // namespace
