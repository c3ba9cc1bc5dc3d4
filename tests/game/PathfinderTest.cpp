// The Pathfinder driven by scripted input against training dummies: the arrow's
// muzzle and damage, the energy arrow turning back to a target behind it, the
// hop's two directions, the barrage's vault under open sky and under a ceiling,
// its cooldown, and death in the middle of a vault.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/StartScreen.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/characters/Character.h"
#include "game/characters/players/Pathfinder.h"
#include "support/HeroStage.h"

using namespace vethrim;

namespace {

// Plays the Pathfinder on a flat strip of terrain, alone or against dummies, and judges each skill
// by what it spawns and does to the hero. A test builds the ground, spawns the hero and dummies,
// taps an action and steps the tree until projectiles appear or the hero is free again. Tests that
// loop over cases call clear() first, since the tree and the input state carry over from one case
// to the next. y grows downward, so a negative vertical velocity is upward.
class PathfinderRun : public vethrim::testing::HeroStage {
protected:
    // Points to a child of the hero, so it is stale after clear() until spawn_hero sets it again.
    Pathfinder* pathfinder = nullptr;

    // The last row is the floor, its top at y = 288; the rows above it stack upward.
    void build(std::vector<std::string> rows = {}) {
        if (rows.empty()) rows = {std::string(120, '.'), std::string(120, '.'), std::string(120, '.')};
        rows.push_back(std::string(120, '#'));
        // The origin moves up with the number of rows so that the floor stays put. Four rows start
        // at 320 - 128 = 192 and the last begins at 192 + 96 = 288; ten rows start at 0 and the
        // last begins at 288 as well.
        physics_test::add_terrain(tree.root(), rows, {0, 320.f - 32.f * float(rows.size())});
    }
    void clear() {
        if (eng::Node* t = tree.root()->find_child("Terrain")) tree.root()->remove_child(t);
        for (auto& c : tree.root()->children()) c->queue_free();
        // queue_free only marks the nodes; ending the frame here removes them before the next case
        // builds its own.
        tree.end_frame();
        eng::input().release_all();
    }
    void spawn_hero(float x = 400, bool left = false) {
        hero = add("CHARACTERS/Players/PathfinderMain", x);
        pathfinder = hero->find_child_of_type<Pathfinder>();
        ASSERT_NE(pathfinder, nullptr);
        step();
        // A short press to the left turns the hero. It may also move it, so x is put back to keep
        // the distances to the dummies exact.
        if (left) {
            eng::input().action_press("Move_Left");
            step();
            eng::input().action_release("Move_Left");
            step();
            hero->position.x = x;
        }
    }
    int until_free(int limit = 600) { return HeroStage::until_free(*pathfinder, limit); }
};

TEST_F(PathfinderRun, ArrowLeavesTheBowLevelByFacingAndHitsOnce) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        clear();
        build();
        spawn_hero(600, left);
        float face = left ? -1.f : 1.f;
        // The face factor mirrors the set-up: facing right the target stands at 1000 and the other
        // dummy at 300, facing left they stand at 200 and 900.
        Character* target = dummy(600 + face * 400);
        Character* behind = dummy(600 - face * 300);
        step();
        eng::input().action_press(left ? "Move_Left" : "Move_Right");  // held, yet the shot stands still
        tap("Basic_Attack");
        float x = hero->global_position().x;
        LinearProjectile* arrow = nullptr;
        // Polls for up to 30 steps, so the test does not depend on the exact frame the arrow
        // leaves.
        for (int i = 0; i < 30 && !arrow; ++i) {
            step();
            auto arrows = all<LinearProjectile>("Arrow");
            if (!arrows.empty()) arrow = arrows[0];
        }
        eng::input().release_all();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(hero->global_position().x, x) << "no drive while shooting";
        EXPECT_GT(arrow->velocity.x * face, 0);
        EXPECT_EQ(arrow->velocity.y, 0);
        EXPECT_NEAR(arrow->global_position().y, 288 - 43, 0.5);
        // One second is left for the flight. A loss of exactly 10, the hero's damage, then means a
        // single hit, as a second would make it 20.
        step(60);
        EXPECT_EQ(lost(target), 10);
        EXPECT_EQ(lost(behind), 0);
    }
}

TEST_F(PathfinderRun, EnergyArrowLeavesForwardThenTurnsBackToTheOnlyTarget) {
    build();
    spawn_hero(700);
    Character* behind = dummy(400);
    step();
    tap("Skill1");
    // Skill 1 spends its charge and starts its cooldown at the cast, unlike skills 2 and 3 below,
    // whose cooldowns wait for the cast end.
    EXPECT_EQ(pathfinder->skill1uses, 0);
    EXPECT_FALSE(pathfinder->Skill1CooldownTimer->is_stopped());
    SeekingProjectile* arrow = nullptr;
    for (int i = 0; i < 30 && !arrow; ++i) {
        step();
        auto arrows = all<SeekingProjectile>("EnergyArrow");
        if (!arrows.empty()) arrow = arrows[0];
    }
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->global_position().x, 716, 20) << "from the bow, not from the middle of the body";
    EXPECT_NEAR(arrow->global_position().y, 288 - 43, 1);
    EXPECT_GT(arrow->heading.x, 0.99f) << "it leaves horizontally, forward";
    float furthest = 0;
    // Stops at the first damage, so the arrow's position is not read again after its hit. The
    // furthest x is noted before each step.
    for (int i = 0; i < 150 && lost(behind) == 0; ++i) {
        furthest = std::max(furthest, arrow->global_position().x);
        step();
    }
    EXPECT_GT(furthest, 720) << "it went forward first";
    EXPECT_EQ(lost(behind), 15);  // 1.5 × damage 10
}

TEST_F(PathfinderRun, HopGoesBackWhenStillAndForwardTurnedWhenRunning) {
    struct Case {
        const char* name;
        bool running;
        float travel_sign;  // of the hero's x change
        bool ends_flipped;  // facing left after the hop
    } cases[] = {
        {"standing", false, -1, false},
        {"running", true, +1, true},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        build();
        spawn_hero(1000);
        if (k.running) {
            eng::input().action_press("Move_Right");
            step(5);
        }
        // Taken after the five running steps, so the run-up does not count toward the hop's
        // travel.
        float start = hero->global_position().x;
        float hitbox = hero->HitBox->position.x;
        tap("Skill2");
        // Lets go of the direction, so the travel measured below comes from the hop and not from
        // held movement.
        eng::input().release_all();
        step();
        EXPECT_LT(hero->velocity.y, 0) << "a hop";
        EXPECT_FALSE(hero->airbornemovement) << "gravity stays on";
        EXPECT_FALSE(hero->HurtBox->is_detectable());
        EXPECT_TRUE(pathfinder->Skill2CooldownTimer->is_stopped()) << "the cooldown waits for the cast end";
        until_free();
        EXPECT_TRUE(hero->HurtBox->is_detectable());
        EXPECT_FALSE(pathfinder->Skill2CooldownTimer->is_stopped());
        EXPECT_EQ(hero->sprite->flip_h, k.ends_flipped);
        // Turning round must mirror the hitbox offset together with the sprite, or attacks would
        // land behind the hero.
        EXPECT_EQ(hero->HitBox->position.x, k.ends_flipped ? -hitbox : hitbox);
        // Multiplying by the sign folds both directions into one check: a change of -150 standing
        // and +150 running both give 150.
        EXPECT_GT((hero->global_position().x - start) * k.travel_sign, 100);
        auto arrows = all<LinearProjectile>("Arrow");
        ASSERT_EQ(arrows.size(), 3u);
        // The arrows fly the way the hero now faces: back where it came from when running.
        for (auto* a : arrows) EXPECT_LT(a->velocity.x * k.travel_sign, 0);
        EXPECT_FALSE(arrows[0]->velocity.y == arrows[1]->velocity.y && arrows[1]->velocity.y == arrows[2]->velocity.y);
    }
}

TEST_F(PathfinderRun, SpreadArrowsHitForTwiceTheDamage) {
    build();
    spawn_hero(600);
    Character* target = dummy(900);
    step();
    tap("Skill2");  // standing: hops back, shoots forward
    step(90);
    // Three arrows of 2 × 10; the spread may let one pass over or under.
    EXPECT_GE(lost(target), 40);
    // Two hits make 40 and three make 60, both with remainder 0. A stray arrow of plain damage 10
    // would give 50 and a remainder of 10.
    EXPECT_EQ(std::fmod(lost(target), 20), 0);
}

TEST_F(PathfinderRun, BarrageVaultsUpAndRainsFiveLancesSteepestFirst) {
    std::string open(120, '.'), roof(120, '#'), ledge(120, '.');
    ledge[13] = '#';  // x 416..448; the hero stands at 400, 20 px either way
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        float feet_after_vault;
    } cases[] = {
        // Under open sky the probe's full 300 px less 54: the feet 246 px up.
        {"open sky", {open, open, open, open, open, open, open, open, open}, 288 - 246},
        // The ceiling's underside at y 128: the body's middle 54 below it.
        {"under a ceiling", {open, open, open, roof, open, open, open, open, open}, 128 + 54 + 46},
        // A ledge over the right shoulder only, which the probe in the middle misses:
        // the head stops at its underside.
        {"under a ledge beside the probe", {open, open, open, ledge, open, open, open, open, open}, 128 + 92},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        // Nine rows plus the floor put the top of the map at y 0, so the fourth row, roof or
        // ledge, spans 96 to 128. That gives the underside at 128 used in the expected heights.
        build(k.rows);
        spawn_hero(400);
        step();
        tap("Skill3");
        EXPECT_TRUE(pathfinder->Skill3CooldownTimer->is_stopped()) << "no cooldown at the cast start";
        EXPECT_TRUE(hero->airbornemovement);
        EXPECT_FALSE(hero->HurtBox->is_detectable());
        float vaulted = 0;
        std::vector<LinearProjectile*> lances;
        for (int i = 0; i < 60 && lances.empty(); ++i) {
            step();
            // Keeps the first height seen clearly above the floor. As it is compared with the
            // final height to within 1 px, the vault has to happen in one step; a gradual rise
            // would be caught near 280.
            if (vaulted == 0 && hero->global_position().y < 280) vaulted = hero->global_position().y;
            lances = all<LinearProjectile>("ArrowLance");
        }
        // The feet start at 288 and the body's middle is 46 higher, at 242. Under the ceiling that
        // leaves 114 px to the underside, less 54 a rise of 60, so the feet reach 228. At the
        // ledge the 92 px tall body stops with its feet at 220.
        EXPECT_NEAR(vaulted, k.feet_after_vault, 1);
        // The loop ended on the first step that showed a lance, so all five must be loosed in that
        // same step.
        ASSERT_EQ(lances.size(), 5u);
        // Downward speed over forward speed: 0.75 means 3 px down for every 4 px ahead. The lances
        // are listed in the order they are loosed, steepest first.
        const double slopes[] = {0.75, 0.6, 0.45, 0.3, 0.15};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_GT(lances[i]->velocity.x, 0);
            EXPECT_NEAR(lances[i]->velocity.y / lances[i]->velocity.x, slopes[i], 1e-3);
        }
        EXPECT_FALSE(hero->airbornemovement) << "falls once the lances are loosed";
        // The hero faces right here, so a negative input is a drift backward, away from the
        // lances' direction.
        EXPECT_LT(hero->inputvector.x, 0) << "drifts back";
        EXPECT_TRUE(pathfinder->Skill3CooldownTimer->is_stopped());
        until_free();
        EXPECT_FALSE(pathfinder->Skill3CooldownTimer->is_stopped()) << "the cooldown starts at the cast end";
        EXPECT_TRUE(hero->HurtBox->is_detectable());
        step(120);
        EXPECT_TRUE(hero->on_floor()) << "lands again";
    }
}

TEST_F(PathfinderRun, LancesRainOntoGroundAhead) {
    build();
    spawn_hero(400);
    // The dummies stand 320 and 900 px ahead. The steep lances come down early and the flat ones
    // far out, so hits on both show that the spread covers the ground.
    Character* near_one = dummy(720);
    Character* far_one = dummy(1300);
    step();
    tap("Skill3");
    step(150);
    EXPECT_GT(lost(near_one), 0);
    EXPECT_GT(lost(far_one), 0);
    for (auto* l : all<LinearProjectile>("ArrowLance")) EXPECT_FALSE(l->live) << "the floor stops them";
}

TEST_F(PathfinderRun, DeathMidVaultDropsTheBodyAndLoosesNothing) {
    build();
    spawn_hero(400);
    tap("Skill3");
    // Three steps in, the vault has begun but the cast is still running, so the death has a cast
    // to interrupt.
    step(3);
    hero->health = 0;
    step();
    EXPECT_TRUE(pathfinder->Skill3CastTimer->is_stopped());
    EXPECT_FALSE(hero->airbornemovement) << "a corpse does not hang in the air";
    step(90);
    // The lock stays on after death, which is what keeps the Skill1 tap below from starting a
    // cast.
    EXPECT_TRUE(pathfinder->skilllock);
    EXPECT_TRUE(all<LinearProjectile>("ArrowLance").empty());
    EXPECT_TRUE(hero->on_floor());
    tap("Skill1");
    step(20);
    EXPECT_TRUE(all<SeekingProjectile>("EnergyArrow").empty()) << "the dead shoot nothing";
}

TEST_F(PathfinderRun, PrefabsBuildCleanlyEveryKeyFrameReachesAnOperationAndTheHeroCanStart) {
    for (const char* path :
         {"CHARACTERS/Players/Arrow", "CHARACTERS/Players/EnergyArrow", "CHARACTERS/Players/ArrowLance"}) {
        auto data = eng::assets().prefab(path);
        ASSERT_TRUE(data) << path;
        auto carrier = make_carrier(path);
        ASSERT_TRUE(carrier) << path;
        std::vector<std::string> problems;
        // configure reports what it cannot use through the problems list, so an empty list is the
        // sign of a clean prefab.
        carrier->configure(*data, problems);
        EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0]);
    }
    auto hero_data = eng::assets().prefab("CHARACTERS/Players/PathfinderMain");
    ASSERT_TRUE(hero_data);
    Pathfinder fresh;
    std::vector<std::string> problems;
    // The controller is configured on its own, outside any tree, from the first child of the hero
    // prefab. Putting another child before it would break this check.
    fresh.configure((*hero_data)["children"][0], problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    EXPECT_TRUE(StartScreen::playable("pathfinder"));

    build();
    spawn_hero();
    for (const char* name : {"Basic_Attack-1", "Skill_1", "Skill_2", "Skill_3"}) {
        const eng::Animation* a = hero->animation->get(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->keys.empty()) << name;
        // Key frames name their methods as text, so a wrong name would show up only when the
        // animation plays. Calling each one for real on the hero in a built stage finds it here;
        // call returns true when something handles the method.
        for (auto& key : a->keys) EXPECT_TRUE(hero->call(key.method, key.args)) << name << ": " << key.method;
    }
}

}  // namespace
