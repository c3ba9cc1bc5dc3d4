// Walking mobs reaching a hero who stands where walking straight at him does
// not get them: on a floating one-way platform, beyond a one-tile step, on a
// ledge with no spawn path; and a staggered walker holding still.
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/mobs/GroundAI.h"
#include "game/world/WorldTile.h"
#include "GroundAITestStage.h"

using namespace vethrim;

namespace {

using MobStage = vethrim::testing::MobStage;

// Floor top at y = 448; a one-way platform ('=') four tiles up, x 320..640, top y = 320.
const std::vector<std::string> kOneWayPlatform = {
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#.........==========...................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "########################################",
    "########################################",
};

// Floor top at y = 448, and from x 640 on one tile higher (y = 416).
const std::vector<std::string> kOneTileStep = {
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#...................####################",
    "########################################",
    "########################################",
};

// Floor top at y = 448. A ledge (x 448..704, top y = 256) with a spawn path on it,
// a gap, and the hero's ledge (x 832..1248, top y = 256) with none.
const std::vector<std::string> kLedgeAcrossAGap = {
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#.............########....##############",
    "#.............########....##############",
    "#.............########....##############",
    "#.............########....##############",
    "#.............########....##############",
    "#.............########....##############",
    "########################################",
    "########################################",
};

WorldNode* add_spawn_path(WorldMaster& w, eng::Vec2 from, float length) {
    auto* n = w.make_child<WorldNode>();
    n->position = from;
    n->curve.add_point({0, 0});
    n->curve.add_point({length, 0});
    w.spawnnodes.emplace_back(n);
    return n;
}

TEST_F(MobStage, WalkerBelowAOneWayPlatformGetsUpThroughAJumpPoint) {
    build(kOneWayPlatform, {480, 320});
    world->jumpnodes = {{336, 448}, {624, 448}};
    Character* crawler = spawn("CHARACTERS/Mobs/Crawler/Crawler", {480, 448});
    ASSERT_NE(crawler, nullptr);
    auto* g = ai<GroundAI>(crawler);
    bool navigated = false;
    bool up = run_until(15, [&] {
        navigated = navigated || g->targetpositionoverride;
        return crawler->is_on_floor() && std::fabs(crawler->position.y - 320) < 1;
    });
    EXPECT_TRUE(navigated) << "the platform hides the hero from the walk, not from a ray";
    EXPECT_TRUE(up) << "stuck at " << crawler->position.x << ", " << crawler->position.y;
}

TEST_F(MobStage, WalkingBossesStepOntoAOneTileRise) {
    for (const char* asset : {"CHARACTERS/Mobs/Beastman/Giant", "CHARACTERS/Mobs/Yeti/Cyclops",
                              "CHARACTERS/Mobs/Tortusk/Tortusk", "CHARACTERS/Mobs/Treeman/FallenKeeper",
                              "CHARACTERS/Mobs/VethrimOne/VethrimOne", "CHARACTERS/Mobs/Yeti/Yeti"}) {
        SCOPED_TRACE(asset);
        build(kOneTileStep, {1000, 416});
        Character* boss = spawn(asset, {250, 448});
        ASSERT_NE(boss, nullptr);
        bool over = run_until(12, [&] {
            return boss->is_on_floor() && std::fabs(boss->position.y - 416) < 1 && boss->position.x > 720;
        });
        EXPECT_TRUE(over) << "stuck at " << boss->position.x << ", " << boss->position.y;
    }
}

TEST_F(MobStage, AWalkerDoesNotStepOntoATwoTileRise) {
    std::vector<std::string> rows = kOneTileStep;
    rows[12] = "#...................####################";
    build(rows, {1000, 384});
    Character* giant = spawn("CHARACTERS/Mobs/Beastman/Giant", {250, 448});
    ASSERT_NE(giant, nullptr);
    run(6);
    EXPECT_NEAR(giant->position.y, 448, 1);
    EXPECT_LT(giant->position.x, 640);
}

TEST_F(MobStage, TeleportingWraithReachesAHeroWhoseLedgeHasNoPath) {
    build(kLedgeAcrossAGap, {1000, 256});
    add_spawn_path(*world, {544, 256}, 128);  // on the ledge across the gap, 456 px from the hero
    add_spawn_path(*world, {64, 448}, 700);   // the floor
    Character* wraith = spawn("CHARACTERS/Mobs/Wraith/Wraith", {700, 448});
    ASSERT_NE(wraith, nullptr);
    double before = hero->health;
    bool struck = run_until(15, [&] { return hero->health < before; });
    EXPECT_TRUE(struck) << "it ended at " << wraith->position.x << ", " << wraith->position.y;
}

TEST_F(MobStage, AStaggeredWalkerHoldsStillUntilItCatchesItself) {
    std::vector<std::string> flat(kOneTileStep.begin(), kOneTileStep.end());
    flat[13] = "#......................................#";
    build(flat, {1000, 448});
    Character* crawler = spawn("CHARACTERS/Mobs/Crawler/Crawler", {400, 448});
    ASSERT_NE(crawler, nullptr);
    run(2);
    ASSERT_NE(crawler->inputvector.x, 0) << "it chases the hero";
    hero->Attack_Damage(1, {crawler}, 1, 0, 100, 1);  // heavy, without a push
    ASSERT_TRUE(crawler->staggered());
    float x = crawler->position.x;
    run(crawler->KnockbackTimer->wait_time - 0.05);
    EXPECT_EQ(crawler->inputvector.x, 0);
    EXPECT_NEAR(crawler->position.x, x, 1) << "it does not walk while staggered";
    run(0.3);
    EXPECT_FALSE(crawler->staggered());
    EXPECT_NE(crawler->inputvector.x, 0) << "and chases again";
}

}  // namespace
