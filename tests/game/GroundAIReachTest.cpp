// Walking mobs reaching a hero who stands where walking straight at him does
// not get them: on a floating one-way platform, beyond a one-tile step, on a
// ledge with no spawn path; and staggered mobs holding still.
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/mobs/GroundAI.h"
#include "game/world/WorldTile.h"
#include "GroundAITestStage.h"
#include "support/SpawnPaths.h"

using namespace vethrim;
using vethrim::testing::add_path;

namespace {

using MobStage = vethrim::testing::MobStage;

// A hall of 40 x 16 cells with walls at both ends, the floor's top at y = 448.
std::vector<std::string> hall() {
    std::vector<std::string> rows(14, "#" + std::string(38, '.') + "#");
    rows.insert(rows.end(), 2, std::string(40, '#'));
    return rows;
}

// Fills cells [from, to] of rows [top, bottom] with a tile ('#' solid, '=' one-way).
std::vector<std::string> with(std::vector<std::string> rows, int top, int bottom, int from, int to, char tile) {
    for (int r = top; r <= bottom; ++r)
        for (int c = from; c <= to; ++c) rows[size_t(r)][size_t(c)] = tile;
    return rows;
}

// A one-way platform four tiles up, x 320..640, top y = 320.
const std::vector<std::string> kOneWayPlatform = with(hall(), 10, 10, 10, 19, '=');
// From x 640 on the floor is one tile higher (y = 416).
const std::vector<std::string> kOneTileStep = with(hall(), 13, 13, 20, 39, '#');
// A ledge (x 448..704, top y = 256) with a spawn path on it, a gap, and the hero's
// ledge (x 832..1248) with none.
const std::vector<std::string> kLedgeAcrossAGap = with(with(hall(), 8, 13, 14, 21, '#'), 8, 13, 26, 39, '#');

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
    build(with(hall(), 12, 13, 20, 39, '#'), {1000, 384});
    Character* giant = spawn("CHARACTERS/Mobs/Beastman/Giant", {250, 448});
    ASSERT_NE(giant, nullptr);
    run(6);
    EXPECT_NEAR(giant->position.y, 448, 1);
    EXPECT_LT(giant->position.x, 640);
}

TEST_F(MobStage, TeleportingWraithReachesAHeroWhoseLedgeHasNoPath) {
    build(kLedgeAcrossAGap, {1000, 256});
    add_path(*world, {544, 256}, 128);  // on the ledge across the gap, 456 px from the hero
    add_path(*world, {64, 448}, 700);   // the floor
    Character* wraith = spawn("CHARACTERS/Mobs/Wraith/Wraith", {700, 448});
    ASSERT_NE(wraith, nullptr);
    double before = hero->health;
    bool struck = run_until(15, [&] { return hero->health < before; });
    EXPECT_TRUE(struck) << "it ended at " << wraith->position.x << ", " << wraith->position.y;
}

TEST_F(MobStage, AStaggeredMobHoldsStillUntilItCatchesItself) {
    struct Case {
        const char* asset;
        eng::Vec2 at;
    } cases[] = {{"CHARACTERS/Mobs/Crawler/Crawler", {400, 448}}, {"CHARACTERS/Mobs/Vulture", {400, 250}}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.asset);
        build(hall(), {1000, 448});
        Character* mob = spawn(k.asset, k.at);
        ASSERT_NE(mob, nullptr);
        run(2);
        ASSERT_NE(mob->inputvector.x, 0) << "it goes for the hero";
        hero->Attack_Damage(1, {mob}, 1, 0, 100, 1);  // heavy, without a push
        ASSERT_TRUE(mob->staggered());
        eng::Vec2 at = mob->position;
        run(mob->KnockbackTimer->wait_time - 0.05);
        EXPECT_EQ(mob->inputvector, eng::Vec2{});
        EXPECT_LT(mob->position.distance_to(at), 1) << "it does not move while staggered";
        run(0.3);
        EXPECT_FALSE(mob->staggered());
        EXPECT_NE(mob->inputvector.x, 0) << "and goes on";
    }
}

}  // namespace
