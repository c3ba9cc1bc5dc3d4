// Flying mobs over a small stage: a diving flyer waits for the hero to come
// within reach, then dives straight through it and hits it once on the way.
#include <gtest/gtest.h>

#include "game/characters/mobs/AirborneAI.h"
#include "GroundAITestStage.h"

using namespace vethrim;

namespace {

const std::vector<std::string> kOpen = {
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
    "#......................................#",
    "########################################",
    "########################################",
};

using MobStage = vethrim::testing::MobStage;

TEST_F(MobStage, DivingFlyerWaitsForReachThenDivesThroughTheHero) {
    build(kOpen, {1000, 448});
    Character* vulture = spawn("CHARACTERS/Mobs/Vulture", {250, 200});
    ASSERT_NE(vulture, nullptr);
    auto* a = ai<AirborneAI>(vulture);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(run_until(1, [&] { return a->target.get() == hero && !a->inputlock; }));

    // Its cooldown ends while the hero is far outside its reach: no dive yet.
    a->AttackCooldown->start(0.05);
    run(0.1);
    ASSERT_FALSE(a->in_attack_area(hero));
    EXPECT_TRUE(a->AttackTimer->is_stopped());

    // It homes in; the dive starts the step the hero's hurt box enters its attack area.
    double before = hero->health;
    bool early = false;
    bool dived = run_until(8, [&] {
        early = early || (!a->AttackTimer->is_stopped() && !a->in_attack_area(hero) && hero->health == before);
        return !a->AttackTimer->is_stopped();
    });
    ASSERT_TRUE(dived) << "never dived; at " << vulture->position.x << ", " << vulture->position.y;
    EXPECT_FALSE(early);
    EXPECT_EQ(vulture->current_state, CharacterState::ATTACKING);
    EXPECT_GT(vulture->inputvector.length(), 1.4f) << "a dive is faster than hovering";

    // Through the hero and out: one hit for the one pass.
    int hits = 0;
    double last = hero->health;
    run_until(2, [&] {
        if (hero->health < last) ++hits, last = hero->health;
        return a->AttackTimer->is_stopped();
    });
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(before - hero->health, vulture->damage);
    EXPECT_FALSE(a->inputlock);
    EXPECT_FALSE(a->AttackCooldown->is_stopped()) << "the next dive waits for the cooldown";
}

TEST_F(MobStage, FlyerChecksForABetterTargetOnlyEveryTwoAndAHalfSeconds) {
    build(kOpen, {900, 448});
    Character* vulture = spawn("CHARACTERS/Mobs/Vulture", {500, 300});
    auto* a = ai<AirborneAI>(vulture);
    run(0.3);
    ASSERT_EQ(a->target.get(), hero);
    Character* rival = spawn("CHARACTERS/TrainingDummy", {520, 448});
    rival->faction = 2;
    run(2.0);
    EXPECT_EQ(a->target.get(), hero) << "too early for another look";
    rival->set_global_position(vulture->global_position() + eng::Vec2{10, 60});
    ASSERT_TRUE(run_until(0.7, [&] {
        rival->set_global_position(vulture->global_position() + eng::Vec2{10, 60});
        return a->target.get() == rival;
    }));
}

}  // namespace
