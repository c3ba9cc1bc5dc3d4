// Kill rewards, the level curve, the world clock's intensity and the tier draw
// of new mutations.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "game/characters/Character.h"
#include "game/ui/HUD.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Drives the reward rules and the HUD's world timer directly and compares the run's shared
// variables and the emitted signals with worked numbers. The fixture builds a fresh WorldMaster
// for each test after the base set-up. Experience, money, intensity and mutation stacks live in
// game_variables(), so the tests set them there, call one rule and read them back. The last test
// runs a generated stage frame by frame instead, to show that the clock and the hero are wired to
// the same rules.
class Rewards : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world = std::make_unique<WorldMaster>();
    }
    RewardRules& rewards() { return *world; }
    // Adds up stacks rather than kinds: a mutation held three times counts as three.
    int total_mutations() const {
        int n = 0;
        for (auto& [_, r] : game_variables().mutationlist) n += r.count;
        return n;
    }
    // Tiers are numbered 0 to 2, and a draw shows up as one more stack in its tier.
    int tier_stacks(int tier) const {
        int n = 0;
        for (auto& [_, r] : game_variables().mutationlist)
            if (r.tier == tier) n += r.count;
        return n;
    }
    std::unique_ptr<WorldMaster> world;
};

}  // namespace

TEST_F(Rewards, LevelCurveStartsAndThresholds) {
    struct Case {
        // Each level starts where the one before it ends: level 2 runs from 15 to 60, level 3 from
        // 60 to 170.
        int level, start, threshold;
    } cases[] = {{1, 0, 15}, {2, 15, 60}, {3, 60, 170}, {4, 170, 371}, {5, 371, 684}};
    auto& gv = game_variables();
    for (auto& k : cases) {
        int ui = 0;
        auto c = world->Update_Experience_UI.connect([&] { ++ui; });
        gv.playerlevel = k.level;
        rewards().Set_Experience_To_Next_Level();
        EXPECT_EQ(gv.previouslevelthreshold, k.start) << k.level;
        EXPECT_EQ(gv.levelthreshold, k.threshold) << k.level;
        EXPECT_EQ(ui, 1);
        // The lambda holds a reference to this round's ui. Left connected, it would write to a
        // dead variable in the next round.
        c.disconnect();
    }
    EXPECT_EQ(RewardRules::level_threshold(0), 0);
}

TEST_F(Rewards, OneAwardRaisesTheLevelByOneAtMost) {
    auto& gv = game_variables();
    rewards().Set_Experience_To_Next_Level();
    gv.playerexperience = 14;
    int levelups = 0, audio = 0;
    world->Update_Player_Level.connect([&] { ++levelups; });
    world->Play_Player_Level_Audio.connect([&] { ++audio; });

    // 14 + 386 = 400 is past the thresholds of levels 1 to 4 (15, 60, 170, 371), yet one award
    // moves the level from 1 to 2 only.
    rewards().Update_Player_Experience(386);
    EXPECT_EQ(gv.playerexperience, 400);
    EXPECT_EQ(gv.playerlevel, 2);
    EXPECT_EQ(gv.levelthreshold, 60);
    EXPECT_EQ(levelups, 1);
    EXPECT_EQ(audio, 1);

    // 400 already exceeds 60: any award, even one that truncates to nothing, moves on.
    rewards().Update_Player_Experience(0.5);
    EXPECT_EQ(gv.playerlevel, 3);
    EXPECT_EQ(gv.playerexperience, 400);
    EXPECT_EQ(gv.previouslevelthreshold, 60);
    EXPECT_EQ(gv.levelthreshold, 170);
    EXPECT_EQ(levelups, 2);
}

TEST_F(Rewards, ExperienceEqualToTheThresholdStaysOnTheLevel) {
    auto& gv = game_variables();
    rewards().Set_Experience_To_Next_Level();
    int ui = 0;
    world->Update_Experience_UI.connect([&] { ++ui; });
    // 15.9 adds 15, which equals the first threshold and is not enough. The next single point
    // makes 16 and raises the level.
    rewards().Update_Player_Experience(15.9);  // whole part only
    EXPECT_EQ(gv.playerexperience, 15);
    EXPECT_EQ(gv.playerlevel, 1);
    EXPECT_EQ(ui, 1);
    rewards().Update_Player_Experience(1);
    EXPECT_EQ(gv.playerlevel, 2);
    EXPECT_EQ(gv.playerexperience, 16);  // never taken away at a level-up
}

TEST_F(Rewards, CurrenciesAndTheAzulTier) {
    auto& gv = game_variables();
    int moneybox = 0, levels = 0, tiericon = 0;
    world->Update_Money_UI.connect([&] { ++moneybox; });
    world->Update_Player_Level.connect([&] { ++levels; });
    world->Update_Azul_Tier_Icon.connect([&] { ++tiericon; });
    rewards().Update_Money(120);
    rewards().Update_Money(-45);
    rewards().Update_Azulstones(3);
    EXPECT_EQ(gv.money, 75);
    EXPECT_EQ(gv.azulstone, 3);
    // Both money changes and the azulstone change announce themselves through the same signal,
    // hence three.
    EXPECT_EQ(moneybox, 3);
    int tier = gv.player1azultier;
    rewards().Upgrade_Azul_Item();
    EXPECT_EQ(gv.player1azultier, tier + 1);
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(tiericon, 1);
}

// Each unstable stack adds 40 percent of the base step and each canopic jar adds 25 percent to a
// divisor. Hard with one stack gives 0.2 * 1.4 = 0.28. Easy with two stacks and four jars gives
// 0.1 * 1.8 / 2 = 0.09.
TEST_F(Rewards, WorldTimerTickByDifficultyAndModifiers) {
    struct Case {
        const char* difficulty;
        int unstable, canopicjars;
        double step;
    } cases[] = {
        {"easy", 0, 0, 0.1}, {"normal", 0, 0, 0.16}, {"hard", 0, 0, 0.2},
        {"hard", 1, 0, 0.28}, {"normal", 0, 2, 0.16 / 1.5}, {"easy", 2, 4, 0.1 * 1.8 / 2},
    };
    auto& gv = game_variables();
    for (auto& k : cases) {
        gv.basedifficulty = gv.difficultydictionary.at(k.difficulty).factor;
        gv.set_mutation_count("unstable", k.unstable);
        gv.set_item_count("canopic_jar", k.canopicjars);
        // Starting at 10 keeps the intensity below 25, where calls begin to count towards a
        // mutation, so no draw disturbs the measured step.
        gv.intensity = 10;
        gv.runtimeseconds = 0;
        world->hud->_on_GlobalTimer_timeout();
        EXPECT_NEAR(gv.intensity - 10, k.step, 1e-9) << k.difficulty << " " << k.unstable << " " << k.canopicjars;
        EXPECT_EQ(gv.runtimeseconds, 1);
    }
}

TEST_F(Rewards, ClockTextAndMinuteRollover) {
    auto& gv = game_variables();
    int minutes = 0;
    world->hud->update_difficulty.connect([&] { ++minutes; });
    gv.runtimeseconds = 8;
    world->hud->_on_GlobalTimer_timeout();
    EXPECT_EQ(world->hud->timetext, "0:09");
    // The tick after 59 seconds completes the minute and signals it once. The tick that follows
    // must not signal again.
    gv.runtimeseconds = 59;
    world->hud->_on_GlobalTimer_timeout();
    EXPECT_EQ(world->hud->timetext, "1:00");
    EXPECT_EQ(minutes, 1);
    world->hud->_on_GlobalTimer_timeout();
    EXPECT_EQ(minutes, 1);
}

TEST_F(Rewards, ActivationCountsOnlyFromTheFirstTierAndWhileNotCleared) {
    auto& gv = game_variables();
    gv.intensity = 24;
    // Five steps of 0.1 bring 24 to 24.5, still below the first tier at 25, so none of these calls
    // is counted.
    for (int i = 0; i < 5; ++i) rewards().Update_Intensity(0.1);
    EXPECT_EQ(gv.mutationactivation, 0);

    gv.intensity = 25;
    // It is the calls that count, not the amount: a change of 0 advances the counter too. 59 calls
    // draw nothing and the 60th draws.
    for (int i = 0; i < 59; ++i) rewards().Update_Intensity(0);
    EXPECT_EQ(gv.mutationactivation, 59);
    EXPECT_EQ(total_mutations(), 0);
    rewards().Update_Intensity(0);
    EXPECT_GE(total_mutations(), 1);
    // The drawn mutation's own intensity change is the first call of the next minute.
    EXPECT_EQ(gv.mutationactivation, gv.intensity >= 25 ? 1 : 0);

    world->cleared = true;
    int before = total_mutations();
    // One call short of a draw. With the stage cleared, the next call resets the counter to 0 but
    // adds no mutation.
    gv.mutationactivation = 59;
    gv.intensity = 90;
    rewards().Update_Intensity(1);
    EXPECT_EQ(gv.mutationactivation, 0);
    EXPECT_DOUBLE_EQ(gv.intensity, 91);  // intensity still rises once cleared
    rewards().Mutation_Check();
    EXPECT_EQ(total_mutations(), before);
}

TEST_F(Rewards, FullIntensityDrawsARareAndDropsToSixty) {
    auto& gv = game_variables();
    // 99.9 + 0.16 passes 100 on the very call that completes the count of 60, so the draw happens
    // at full intensity and gives a tier 2 mutation. The counter then stands at 1 because the
    // change down to 60 is itself a counted call.
    gv.intensity = 99.9;
    gv.mutationactivation = 59;
    rewards().Update_Intensity(0.16);
    EXPECT_EQ(tier_stacks(2), 1);
    EXPECT_EQ(total_mutations(), 1);
    EXPECT_DOUBLE_EQ(gv.intensity, 60);
    EXPECT_EQ(gv.mutationactivation, 1);
    gv.intensity = 100;
    rewards().Update_Intensity(5);
    EXPECT_DOUBLE_EQ(gv.intensity, 100);  // kept within [0, 100]
    rewards().Update_Intensity(-150);
    EXPECT_DOUBLE_EQ(gv.intensity, 0);
}

TEST_F(Rewards, TierDrawRangesPerBand) {
    struct Case {
        double intensity;
        // The shares add up to the size of the range: 57 from intensity 25, 65 from 50 and 75 from
        // 75. The cases at 49.9 and 50 sit on both sides of a band's edge.
        std::array<int, 3> shares;  // of the whole range of r
    } cases[] = {{25, {46, 11, 0}}, {49.9, {46, 11, 0}}, {50, {46, 18, 1}}, {75, {46, 24, 5}}, {99.9, {46, 24, 5}}};
    for (auto& k : cases) {
        auto w = RewardRules::mutation_tier_weights(k.intensity);
        int total = w[0] + w[1] + w[2];
        EXPECT_EQ(total, k.shares[0] + k.shares[1] + k.shares[2]) << k.intensity;
        std::array<int, 3> seen{};
        // Trying each r from 0 to total - 1 once gives exact counts, with no chance involved.
        for (int r = 0; r < total; ++r) seen[size_t(RewardRules::mutation_tier_for(w, r))]++;
        EXPECT_EQ(seen, k.shares) << k.intensity;
    }
}

TEST_F(Rewards, TierDrawSharesOverManySeeds) {
    auto& gv = game_variables();
    struct Case {
        double intensity;
        std::array<int, 3> shares;
    } cases[] = {{30, {46, 11, 0}}, {60, {46, 18, 1}}, {80, {46, 24, 5}}};
    const int draws = 3000;
    for (auto& k : cases) {
        std::array<int, 3> seen{};
        // At intensity 80 the total is 75, so tier 2 is expected in 5 of 75 draws, about 0.067,
        // and may differ by 0.025.
        int total = std::accumulate(k.shares.begin(), k.shares.end(), 0);
        for (int i = 0; i < draws; ++i) {
            // A fixed seed for each draw makes the sample the same on every run, so the tolerance
            // cannot fail by bad luck.
            eng::rng().set_seed(uint64_t(1000 + i));
            // Set again before each draw, since a drawn mutation changes the intensity and could
            // move the next draw into another band.
            gv.intensity = k.intensity;
            // Stacks pile up over all the draws, so the tier drawn is found by comparing the
            // counts before and after.
            std::array<int, 3> before{tier_stacks(0), tier_stacks(1), tier_stacks(2)};
            rewards().Mutation_Check();
            for (int t = 0; t < 3; ++t)
                if (tier_stacks(t) > before[size_t(t)]) seen[size_t(t)]++;
        }
        for (int t = 0; t < 3; ++t)
            EXPECT_NEAR(double(seen[size_t(t)]) / draws, double(k.shares[size_t(t)]) / total, 0.025)
                << "intensity " << k.intensity << " tier " << t;
        // The working column holds the cumulative thresholds of the band.
        EXPECT_EQ(gv.mutationtierchance.at(0).threshold, 45);
        EXPECT_EQ(gv.mutationtierchance.at(2).threshold, total);
    }
}

TEST_F(Rewards, StageStartKeepsEightyFivePercentOfTheIntensity) {
    auto& gv = game_variables();
    // 85 percent of 47.9 is 40.715, and only the whole part, 40, is kept.
    gv.intensity = 47.9;
    gv.mutationactivation = 37;
    int started = 0;
    world->Start_World_Timer.connect([&] { ++started; });
    rewards().Start_World_Events();
    EXPECT_DOUBLE_EQ(gv.intensity, 40);
    EXPECT_EQ(gv.mutationactivation, 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(world->hud->intensitytext, "40");
}

TEST_F(Rewards, GeneratedStageRunsTheWorldClockAndTheHeroLevelsUp) {
    auto& gv = game_variables();
    gv.basedifficulty = 1.0;
    gv.intensity = 10;
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(gv.intensity, 8);  // whole part of 8.5
    EXPECT_FALSE(w->hud->GlobalTimer->is_stopped());
    // Ten seconds of fixed frames give ten clock ticks. They take the intensity from 8 back to 10,
    // which is 0.2 a tick at a difficulty factor of 1.0.
    for (int i = 0; i < 10 * tree.physics_rate(); ++i) tree.run_fixed_frame();
    EXPECT_EQ(gv.runtimeseconds, 10);
    EXPECT_NEAR(gv.intensity, 10, 1e-9);
    // The HUD keeps running while paused, its world clock does not.
    tree.set_paused(true);
    for (int i = 0; i < 3 * tree.physics_rate(); ++i) tree.run_fixed_frame();
    tree.set_paused(false);
    EXPECT_EQ(gv.runtimeseconds, 10);

    // The hero grows on a level-up through the director's event.
    Character* hero = dynamic_cast<Character*>(w->player1.get());
    ASSERT_NE(hero, nullptr);
    // Read before the award, because the level-up changes these values on the hero itself.
    double health = hero->maxhealth, damage = hero->damage;
    RewardRules& r = *w;
    r.Update_Money(20);
    // 20 points pass the first threshold of 15 but not the second of 60, so exactly one level is
    // gained.
    r.Update_Player_Experience(20);
    EXPECT_EQ(gv.money, 20);
    EXPECT_EQ(gv.playerlevel, 2);
    EXPECT_EQ(hero->playerlevel, 2);
    EXPECT_GT(hero->maxhealth, health);
    EXPECT_GE(hero->damage, damage);
}
