// Walking mobs on small hand-built stages: chasing, climbing through jump and
// fall points, keeping a distance, choosing attacks, switching targets, dying.
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/mobs/GroundAI.h"
#include "GroundAITestStage.h"

using namespace vethrim;

namespace {

// Floor top at y = 320, walls at both ends.
const std::vector<std::string> kFlat = {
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
    "########################################",
    "########################################",
};

// Floor at y = 448. A platform (x 256..640, top y = 256) too high to jump from
// the floor, and a step (x 704..832, top y = 352) from which it can be reached.
const std::vector<std::string> kLedges = {
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#.......############...................#",
    "#......................................#",
    "#......................................#",
    "#.....................####.............#",
    "#.....................####.............#",
    "#.....................####.............#",
    "########################################",
    "########################################",
};

using MobStage = vethrim::testing::MobStage;

TEST_F(MobStage, CrawlerOnFlatGroundReachesTheHeroAndStrikesOnContact) {
    build(kFlat, {1000, 320});
    Character* crawler = spawn("CHARACTERS/Mobs/Crawler/Crawler", {200, 320});
    ASSERT_NE(crawler, nullptr);
    auto* g = ai<GroundAI>(crawler);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->inputlock) << "locked while the spawn animation plays";

    int step = 0, contact = -1, strike = -1;
    double before = hero->health;
    bool struck = run_until(10, [&] {
        ++step;
        if (contact < 0 && g->in_attack_area(hero)) contact = step;
        if (strike < 0 && crawler->current_state == CharacterState::ATTACKING) strike = step;
        return hero->health < before;
    });
    ASSERT_TRUE(struck) << "the crawler never hit the hero; it is at x " << crawler->position.x;
    EXPECT_EQ(g->target.get(), hero);
    EXPECT_LT(std::fabs(crawler->position.x - hero->position.x), 80);
    // The cooldown ran out on the way, so the hero's arrival in reach starts the blow at once.
    ASSERT_GE(contact, 0);
    EXPECT_LE(strike - contact, 1);
    EXPECT_EQ(before - hero->health, crawler->damage);
}

TEST_F(MobStage, WalkerClimbsThroughAJumpPointAndDropsThroughAFallPoint) {
    build(kLedges, {300, 256});
    world->jumpnodes = {{688, 448}};
    world->fallnodes = {{272, 256}};
    Character* crawler = spawn("CHARACTERS/Mobs/Crawler/Crawler", {300, 448});
    ASSERT_NE(crawler, nullptr);
    auto* g = ai<GroundAI>(crawler);

    // Right under the hero, with the platform in the way: the way up is the step.
    bool navigated_up = false;
    bool up = run_until(15, [&] {
        navigated_up = navigated_up || (g->targetpositionoverride && g->overrideposition == eng::Vec2{752, 448});
        return crawler->is_on_floor() && std::fabs(crawler->position.y - 256) < 1 &&
               std::fabs(crawler->position.x - hero->position.x) < 80;
    });
    EXPECT_TRUE(navigated_up) << "it should have headed past the jump point onto the step";
    ASSERT_TRUE(up) << "stuck at " << crawler->position.x << ", " << crawler->position.y;

    // The hero drops to the floor just beyond the platform's left lip; the mob, out
    // of sight above, heads for the lip and leaves the platform there.
    hero->set_global_position({215, 448});
    bool navigated_down = false;
    bool down = run_until(15, [&] {
        navigated_down = navigated_down || (g->targetpositionoverride && g->overrideposition == eng::Vec2{272, 256});
        return crawler->is_on_floor() && std::fabs(crawler->position.y - 448) < 1 &&
               std::fabs(crawler->position.x - hero->position.x) < 80;
    });
    EXPECT_TRUE(navigated_down);
    EXPECT_TRUE(down) << "stuck at " << crawler->position.x << ", " << crawler->position.y;
}

TEST_F(MobStage, DistanceKeeperStopsAtItsOffsetAndFleesInsideIt) {
    build(kFlat, {1100, 320});
    Character* mob = spawn("CHARACTERS/Mobs/Beastman/BeastmanRunt", {300, 320});
    ASSERT_NE(mob, nullptr);
    auto* g = ai<GroundAI>(mob);
    g->rangedAI = true;
    g->climbing = false;

    // It closes in and stands just inside its standing distance, facing the hero.
    run(8);
    float gap = hero->position.x - mob->position.x;
    EXPECT_GT(gap, g->rangedoffset - 20);
    EXPECT_LT(gap, g->rangedoffset + 1);
    EXPECT_EQ(mob->inputvector.x, 0);
    EXPECT_FALSE(mob->sprite->flip_h);

    // The hero steps up to 90 px: it runs away until it is beyond 300 px, then turns round.
    hero->set_global_position({mob->position.x + 90, 320});
    run(0.6);
    EXPECT_TRUE(g->flee);
    EXPECT_LT(mob->inputvector.x, 0) << "running left, away from the hero";
    EXPECT_TRUE(mob->sprite->flip_h);
    ASSERT_TRUE(run_until(6, [&] { return !g->flee; }));
    EXPECT_GT(hero->position.x - mob->position.x, g->rangedoffset);
    run(0.1);
    EXPECT_FALSE(mob->sprite->flip_h) << "it faces the hero again";
    EXPECT_FALSE(mob->current_state == CharacterState::ATTACKING) << "a distance keeper never starts melee by contact";
}

// Which attack a controller starts when its cooldown ends, by kind and distance.
TEST_F(MobStage, AttackDecisionFollowsTheKindAndTheDistance) {
    struct Case {
        const char* what;
        bool ranged, hybrid;
        float gap;             // hero's distance, px
        const char* animation; // "" when no attack starts
        double retry;          // the cooldown restarted with, 0 when none
    };
    const Case cases[] = {
        {"melee in reach", false, false, 40, "Basic_Attack-1", 0},
        {"melee out of reach", false, false, 400, "", 0},
        {"ranged within range", true, false, 400, "Basic_Attack-2", 0},
        {"ranged out of range", true, false, 1250, "", 0.25},
        {"hybrid in its band", false, true, 400, "Basic_Attack-2", 0},
        {"hybrid too close, in reach", false, true, 40, "Basic_Attack-1", 0},
        {"hybrid too close, out of reach", false, true, 100, "", 0.25},
    };
    build(kFlat, {1240, 320});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* mob = spawn("CHARACTERS/Mobs/Wraith/Wraith", {1240 - c.gap, 320});
        ASSERT_NE(mob, nullptr);
        auto* g = ai<GroundAI>(mob);
        g->rangedattack = c.ranged;
        g->hybrid = c.hybrid;
        g->minrange = 120;
        g->teleporting = false;
        mob->staticbody = true;  // it stays at its distance
        mob->animation->add(eng::Animation::from_json("Basic_Attack-2", {{"length", 0.6}}));
        run(1.0);  // spawned, target found, standing still
        g->AttackCooldown->stop();
        g->AttackTimer->stop();
        g->target = eng::Handle<Character>(hero);
        g->targetposition = hero->global_position();
        mob->animation->play("Idle");
        g->Attack_Decision();
        if (*c.animation) {
            EXPECT_EQ(mob->animation->current(), c.animation);
            EXPECT_EQ(mob->current_state, CharacterState::ATTACKING);
            EXPECT_TRUE(g->inputlock);
            EXPECT_FALSE(g->AttackTimer->is_stopped());
        } else {
            EXPECT_EQ(mob->animation->current(), "Idle");
            EXPECT_EQ(g->AttackCooldown->is_stopped(), c.retry == 0);
            if (c.retry > 0) {
                EXPECT_DOUBLE_EQ(g->AttackCooldown->wait_time, c.retry);
            }
        }
        mob->queue_free();
        tree.run_fixed_frame();
    }
}

TEST_F(MobStage, ANearerCharacterOfAnotherFactionTakesOverAtTheNextDetection) {
    build(kFlat, {1200, 320});
    Character* mob = spawn("CHARACTERS/Mobs/Crawler/Crawler", {400, 320});
    auto* g = ai<GroundAI>(mob);
    run(0.5);
    ASSERT_EQ(g->target.get(), hero) << "the hero is the only other faction around";

    // A rival at a little more than half the hero's distance does not take over; one nearer does.
    Character* rival = spawn("CHARACTERS/TrainingDummy", {0, 320});
    rival->faction = 2;
    auto hold = [&](float x) {
        rival->set_global_position({x, 320});
        mob->velocity = {};
        mob->set_global_position({400, 320});
    };
    float half = 0.5f * (hero->position.x - 400);
    hold(400 + half + 40);
    run(0.55);
    EXPECT_EQ(g->target.get(), hero);
    hold(400 + half - 60);
    ASSERT_TRUE(run_until(0.55, [&] { return g->target.get() == rival; }));
    EXPECT_EQ(g->targetposition, rival->global_position());
}

TEST_F(MobStage, AHeavyHitCancelsTheAttackAndADeadMobIsRemovedAfterFiveSeconds) {
    build(kFlat, {600, 320});
    Character* mob = spawn("CHARACTERS/Mobs/Yeti/Yeti", {540, 320});
    auto* g = ai<GroundAI>(mob);
    ASSERT_TRUE(run_until(4, [&] { return mob->current_state == CharacterState::ATTACKING; }));
    mob->attackinterrupt.emit();
    EXPECT_FALSE(g->inputlock);
    EXPECT_TRUE(g->AttackTimer->is_stopped());
    EXPECT_FALSE(g->AttackCooldown->is_stopped());
    EXPECT_EQ(mob->current_state, CharacterState::IDLE);

    eng::Handle<Character> alive(mob);
    mob->health = 0;
    run(0.1);
    EXPECT_EQ(mob->current_state, CharacterState::DEAD);
    EXPECT_TRUE(g->inputlock);
    EXPECT_FALSE(g->DeathTimer->is_stopped());
    run(4.8);
    EXPECT_TRUE(alive) << "the corpse stays for five seconds";
    run(0.2);
    EXPECT_FALSE(alive);
}

}  // namespace
