// Level steps, the mob level and secondary statistics, boss scaling, the
// hero's level and the recomputation entry point.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/RunQueries.h"

using namespace vethrim;

namespace {

// Checks the statistic formulas on characters built without a scene tree. The created helper fills
// in the base values, derives the level steps, runs Update_Stats and then fills the health. Tests
// afterwards change the shared game variables or the character's own fields and call Update_Stats
// again, because a change has no effect on existing statistics until that call. The variables are
// reset before each test and the random generator is seeded, so drawn values repeat from run to
// run.
class CharacterStats : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_variables();
        eng::rng().set_seed(7);
    }
    void TearDown() override {
    }
    // A character as creation leaves it, without a stage.
    static std::unique_ptr<Character> created(bool hero, double basehealth = 80, double basedamage = 12) {
        // The order matters: Update_Stats reads the level steps, and health can only be filled
        // once the maximum is known.
        auto c = std::make_unique<Character>();
        c->playerinput = hero;
        c->AIinput = !hero;
        c->basehealth = basehealth;
        c->basedamage = basedamage;
        c->Set_Level_Steps();
        c->Update_Stats();
        c->health = c->maxhealth;
        return c;
    }
};

TEST_F(CharacterStats, LevelStepsAreWholeParts) {
    struct Case {
        // The steps fit 30 % of the health and 12 % of the damage, cut to whole numbers: 55 gives
        // 16.5 and so 16, and 8 gives 0.96 and so 0.
        double health, damage, healthstep, damagestep;
    } cases[] = {{80, 12, 24, 1}, {150, 30, 45, 3}, {55, 8, 16, 0}, {1000, 100, 300, 12}};
    for (auto& k : cases) {
        Character c;
        c.basehealth = k.health;
        c.basedamage = k.damage;
        c.Set_Level_Steps();
        EXPECT_EQ(c.healthstep, k.healthstep) << k.health;
        EXPECT_EQ(c.damagestep, k.damagestep) << k.damage;
    }
}

TEST_F(CharacterStats, MobLevelFollowsTheDifficultyModifier) {
    struct Case {
        double modifier, maxhealth, damage, experience;
    } cases[] = {
        {1.0, 80, 12, 10},    // difficulty 1: the base values
        {1.5, 92, 12, 15},    // 80 + 24 * 0.5; 12 + 0.5 truncates
        {2.34, 112, 13, 23},  // 112.16, 13.34, 23.4
        {4.0, 152, 15, 40},
    };
    for (auto& k : cases) {
        // Set before the mob is made, because creation already computes its statistics from the
        // modifier. Growth counts from 1, so a modifier of 4 adds three steps: 80 + 24 * 3 = 152.
        game_variables().difficulty = k.modifier;
        auto mob = created(false);
        EXPECT_EQ(mob->maxhealth, k.maxhealth) << k.modifier;
        EXPECT_EQ(mob->damage, k.damage) << k.modifier;
        EXPECT_EQ(mob->experience, k.experience) << k.modifier;
    }
}

TEST_F(CharacterStats, PlainMobAtDifficultyOne) {
    auto mob = created(false);
    EXPECT_DOUBLE_EQ(mob->attackspeed, 1.2);
    EXPECT_EQ(mob->critchance, 0);  // basecritchance is for heroes only
    EXPECT_EQ(mob->maxjumps, mob->basejumps);
    // A set drops repeated values, so its size tells whether the multiplier is really drawn anew
    // on each call.
    std::set<double> speeds;
    for (int i = 0; i < 20; ++i) {
        mob->Update_Stats();
        EXPECT_GE(mob->movementspeedmodifier, 0.85);
        EXPECT_LE(mob->movementspeedmodifier, 1.15);
        speeds.insert(mob->movementspeedmodifier);
    }
    EXPECT_GT(speeds.size(), 10u) << "each recomputation draws a new movement multiplier";
}

TEST_F(CharacterStats, BossScalingMultipliesTheHealthStep) {
    game_variables().difficulty = 3;
    Character boss;
    boss.Set_Level_Steps();
    // Must follow Set_Level_Steps, whose 24 it multiplies by 2.8, and come before the level call
    // that uses the result. Unlike the plain step, 67.2 keeps its fraction; only the final maximum
    // is cut.
    boss.Set_Boss_Scaling();
    boss.Update_AI_Level(3);
    EXPECT_TRUE(boss.boss);
    EXPECT_DOUBLE_EQ(boss.healthstep, 67.2);
    EXPECT_EQ(boss.damagestep, 1);
    EXPECT_EQ(boss.maxhealth, 214);  // 80 + 67.2 * 2 = 214.4
}

TEST_F(CharacterStats, TitanicKeepsTheMissingHealth) {
    auto mob = created(false);
    mob->health -= 50;
    game_variables().set_mutation_count("titanic", 2);
    // The maximum doubles from 80 to 160 while health goes from 30 to 110, so the mob neither
    // heals nor loses ground by the mutation.
    mob->Update_Stats();
    EXPECT_EQ(mob->maxhealth, 160);
    EXPECT_EQ(mob->maxhealth - mob->health, 50);
}

TEST_F(CharacterStats, AmplifiedHoldsThroughTheDirectorsLevelCall) {
    game_variables().set_mutation_count("amplified", 2);
    game_variables().difficulty = 2;
    auto mob = created(false);
    // At difficulty 2 the damage is 12 + 1 = 13, and two stacks make it 20.8. Both entry points
    // must start again from the base value, or the factor would pile up with each call.
    EXPECT_DOUBLE_EQ(mob->damage, 13 * 1.6);
    mob->Update_AI_Level(2);  // the director's call right after creating it
    EXPECT_DOUBLE_EQ(mob->damage, 13 * 1.6);
    mob->Update_Stats();
    EXPECT_DOUBLE_EQ(mob->damage, 13 * 1.6) << "applied once, not twice";
}

TEST_F(CharacterStats, EliteAndMutationTermsEnterTheFormulas) {
    auto mob = created(false);
    mob->commander = 1;
    mob->crippled = 1;
    for (auto [k, n] : {std::pair{"stoneskin", 2}, {"phasing", 10}, {"accurate", 5}, {"dense", 1}, {"freezing", 3}})
        game_variables().set_mutation_count(k, n);
    // Terms are added in one bracket before they multiply the base: 12 × 1.3 is 15.6, cut to 15.
    // Multiplying 0.8 and 1.5 in turn would give 14.4, and so 14.
    mob->Update_Stats();
    EXPECT_EQ(mob->maxhealth, 320);            // 80 × (1 + 3)
    EXPECT_EQ(mob->damage, 15);                // 12 × (1 − 0.2 + 0.5)
    EXPECT_EQ(mob->armor, 80);
    EXPECT_DOUBLE_EQ(mob->dodgechance, 50);    // (1 − 1/2) × 100
    EXPECT_DOUBLE_EQ(mob->critchance, 50);
    EXPECT_DOUBLE_EQ(mob->weight, 25 - 6.25 + 10);
    EXPECT_EQ(mob->freezechance, 20);
    EXPECT_EQ(mob->freezes, 3);
}

TEST_F(CharacterStats, HeroWithoutItems) {
    auto hero = created(true);
    EXPECT_EQ(hero->maxhealth, 80);
    EXPECT_EQ(hero->health, 80);
    // A hero keeps the base critical chance, which a mob does not get.
    EXPECT_EQ(hero->critchance, hero->basecritchance);
    EXPECT_EQ(hero->dodgechance, 0);
    EXPECT_EQ(hero->attackspeed, 1);
    EXPECT_EQ(hero->movementspeedmodifier, 1);
    EXPECT_DOUBLE_EQ(hero->burndamage, 0.4);
    EXPECT_EQ(hero->playerlevel, 1);
    EXPECT_EQ(hero->effects->levelupduration, 0) << "the first application shows no level-up";
}

TEST_F(CharacterStats, LevelUpHealsFullyAndShowsTheEffect) {
    auto hero = created(true);
    hero->health = 10;
    game_variables().playerlevel = 3;
    hero->Update_Stats();
    EXPECT_EQ(hero->maxhealth, 80 + 24 * 2);
    // Reaching level 3 adds two steps, 80 + 48 = 128, and fills the health from 10 to that new
    // maximum.
    EXPECT_EQ(hero->health, hero->maxhealth);
    EXPECT_EQ(hero->damage, 14);
    EXPECT_GT(hero->effects->levelupduration, 0);
    // Recomputing again changes nothing.
    hero->health = 50;
    hero->Update_Stats();
    EXPECT_EQ(hero->health, 50);
    EXPECT_EQ(hero->maxhealth, 128);
}

TEST_F(CharacterStats, ChaliceAtFullHealthRaisesHealthWithTheMaximum) {
    auto hero = created(true);
    game_variables().set_item_count("bleeding_chalice", 1);
    hero->Update_Stats();
    EXPECT_EQ(hero->maxhealth, 92);
    // At full health the 12 points added to the maximum are added to the health too, so he stays
    // full.
    EXPECT_EQ(hero->health, 92);
    game_variables().set_item_count("bleeding_chalice", 0);
    hero->Update_Stats();
    EXPECT_EQ(hero->health, 80) << "a shrunk maximum caps the health";
}

TEST_F(CharacterStats, ItemCountsReachTheHeroStatistics) {
    auto hero = created(true);
    for (auto [k, n] : {std::pair{"powder_charged_boot", 1}, {"monks_sash", 2}, {"lucky_rabbits_foot", 10}, {"amulet_of_the_hunt", 1}})
        game_variables().set_item_count(k, n);
    hero->Update_Stats();
    EXPECT_EQ(hero->maxjumps, 2);
    EXPECT_DOUBLE_EQ(hero->jumpspeed, 400 * 1.3);
    // Ten stacks reach 50 and not more per stack than the curve allows, the same half that ten
    // stacks of phasing give a mob.
    EXPECT_DOUBLE_EQ(hero->dodgechance, 50);
    EXPECT_DOUBLE_EQ(hero->critchance, 21);
    // The double critical chance is a fifth of the critical chance, here 4.2.
    EXPECT_DOUBLE_EQ(hero->doublecritchance, 21 * 0.2);
}

}  // namespace
