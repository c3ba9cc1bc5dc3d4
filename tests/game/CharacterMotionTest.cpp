// The physics step of a character on tile terrain: standing, walking,
// jumping, ledges, air jumps, knockback decay, regeneration and the states.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/RunQueries.h"
#include "game/characters/SoundNode.h"

using namespace vethrim;
using physics_test::add_terrain;

namespace {

// Floor at y = 320 up to x = 640, then a drop to y = 448; a ceiling block above x 1000..1100.
const std::vector<std::string> kStage = {
    "..............................................",
    "..............................................",
    "..............................................",
    "...............................####...........",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "####################..........................",
    "####################..........................",
    "####################..........................",
    "####################..........................",
    "##############################################",
};

// Runs single characters on the kStage terrain in a bare scene tree, one fixed frame at a time,
// and reads their public fields after each run. The input singleton, game variables and random
// generator outlive a test, so SetUp resets or reseeds them, and held actions are released on both
// sides. Rows and columns of kStage are 32 px apart: row 10 is the floor at y = 320.
class CharacterMotion : public ::testing::Test {
protected:
    eng::SceneTree tree;

    void SetUp() override {
        reset_game_variables();
        eng::rng().set_seed(3);
        auto& in = eng::input();
        // The actions live in the process-wide input object, so they are installed only if an
        // earlier test has not done so already.
        if (!in.has_action("Move_Right")) in.install_default_actions();
        in.release_all();
        add_terrain(tree.root(), kStage);
    }
    void TearDown() override {
        eng::input().release_all();
    }
    // Calls setup before add_child, so base values and flags are in place when the character
    // enters the tree. The tree then owns the character, and the returned pointer is good until it
    // is freed.
    Character* spawn(eng::Vec2 at, bool hero = true, std::function<void(Character&)> setup = {}) {
        auto c = std::make_unique<Character>();
        c->playerinput = hero;
        c->faction = hero ? 0 : 1;
        c->position = at;
        if (setup) setup(*c);
        return static_cast<Character*>(tree.root()->add_child(std::move(c)));
    }
    // Sixty steps make one second of game time, which is how the step counts below turn into
    // speeds and delays.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
};

TEST_F(CharacterMotion, StandingStillPressesOnTheFloorAt25) {
    Character* hero = spawn({100, 320});
    step(10);
    EXPECT_TRUE(hero->is_on_floor());
    EXPECT_EQ(hero->velocity.y, 25);
    EXPECT_EQ(hero->position, eng::Vec2(100, 320));
    EXPECT_EQ(hero->current_state, CharacterState::IDLE);
    EXPECT_EQ(hero->animation->current(), "Idle");
}

TEST_F(CharacterMotion, HeroWalksAtItsSpeedAndTurns) {
    Character* hero = spawn({100, 320});
    step(2);
    // Taken while the hero faces right, as the reference for the mirrored hitbox after the turn.
    float hitbox_x = hero->HitBox->position.x;
    eng::input().action_press("Move_Right");
    step(60);
    EXPECT_NEAR(hero->position.x, 300, 0.5);
    EXPECT_EQ(hero->current_state, CharacterState::MOVING);
    EXPECT_EQ(hero->animation->current(), "Running");
    eng::input().action_press("Move_Left");
    step(1);
    EXPECT_EQ(hero->inputvector.x, 1) << "right wins when both are held";
    eng::input().action_release("Move_Right");
    step(30);
    // The step with both keys held still moved right, so he turns at about 303.3 and 30 steps back
    // at 200 px/s end near 203.3. The tolerance of 4 covers that extra step.
    EXPECT_NEAR(hero->position.x, 200, 4);
    EXPECT_TRUE(hero->sprite->flip_h);
    EXPECT_EQ(hero->HitBox->position.x, -hitbox_x);
}

TEST_F(CharacterMotion, JumpReachesTheHeightItsNumbersGive) {
    Character* hero = spawn({100, 320});
    step(2);
    eng::input().action_press("Jump");
    float top = hero->position.y;
    // Going up takes 400 / 1200 s, or 20 steps, and the whole jump about 40, so 60 steps include
    // the landing. Jump stays held throughout, so ending on the floor also shows that a held
    // button does not launch him again.
    for (int i = 0; i < 60; ++i) {
        step();
        top = std::min(top, hero->position.y);
    }
    double height = 320 - top;
    double expected = 400.0 * 400.0 / (2 * 1200.0);
    // The formula gives 66.7 px. In steps of 1/60 s the speed drops by 20 px/s each time, which
    // sums to 63.3 or 70 px depending on whether gravity acts before or after the move, and 5 px
    // covers both.
    EXPECT_NEAR(height, expected, 5) << "v^2 / 2g";
    EXPECT_TRUE(hero->is_on_floor());
    EXPECT_EQ(hero->jumps, 1) << "landing restores the jumps";
    EXPECT_EQ(hero->current_state, CharacterState::IDLE);
}

TEST_F(CharacterMotion, AJumpPressedAsTheHeroLandsIsTaken) {
    // Dropped from above the floor: on which step does he touch down?
    auto land = [&](int press_at) {
        Character* hero = spawn({100, 200});
        // Both stay at -1 if the event never happens, which the last expectation uses to detect
        // that no jump followed.
        int landed = -1, left_again = -1;
        for (int i = 0; i < 90; ++i) {
            if (i == press_at) eng::input().action_press("Jump");
            if (i == press_at + 1) eng::input().action_release("Jump");
            // Sampled before the step, so a landing is counted on the change from air to floor and
            // not on every step spent standing.
            const bool was = hero->is_on_floor();
            step();
            if (!was && hero->is_on_floor() && landed < 0) landed = i;
            if (landed >= 0 && i > landed && !hero->is_on_floor() && left_again < 0) left_again = i;
        }
        // Each call needs a stage without the previous hero, who would react to the same Jump
        // action. The extra step lets the queued deletion run.
        hero->queue_free();
        step();
        return std::pair{landed, left_again};
    };
    // A press step of -1 never matches the loop counter, so this run measures the undisturbed
    // landing that the others are timed against.
    const int landing = land(-1).first;
    ASSERT_GT(landing, 10);
    for (int early : {0, 1, 2}) {
        auto [landed, left_again] = land(landing - early);
        // The early press must not change the fall itself: without boots there is no air jump to
        // delay the landing.
        EXPECT_EQ(landed, landing);
        EXPECT_GT(left_again, landing) << "pressed " << early << " steps before touching down";
        EXPECT_LE(left_again, landing + 4) << "pressed " << early << " steps before touching down";
    }
    EXPECT_LT(land(landing - 20).second, 0) << "a press in mid-fall is not kept for the landing";
}

TEST_F(CharacterMotion, LedgeUsesUpTheGroundJump) {
    for (int boots : {0, 1}) {
        // One boot raises the maximum from one jump to two. Walking off the ledge uses up one of
        // them, so the count left in the air equals the number of boots.
        game_variables().set_item_count("powder_charged_boot", boots);
        Character* hero = spawn({600, 320});
        step(2);
        eng::input().action_press("Move_Right");
        // The edge is 40 px away, about 12 steps at 200 px/s. The limit of 60 keeps a hero who
        // never leaves the floor from looping forever, and the assertion below then reports it.
        for (int i = 0; i < 60 && hero->is_on_floor(); ++i) step();
        step(3);
        eng::input().action_release("Move_Right");
        ASSERT_FALSE(hero->is_on_floor());
        EXPECT_EQ(hero->current_state, CharacterState::AIRBORNE);
        EXPECT_EQ(hero->jumps, boots);
        // Kept to tell the two outcomes apart: without a jump, gravity makes the next value
        // larger, as y grows downwards.
        float falling = hero->velocity.y;
        eng::input().action_press("Jump");
        step();
        eng::input().action_release("Jump");
        if (boots == 0) {
            EXPECT_GT(hero->velocity.y, falling) << "no jump in the air";
        } else {
            EXPECT_LT(hero->velocity.y, -300) << "launched at 400, one step of gravity since";
            EXPECT_EQ(hero->effects->PowderChargedBootAudio->plays, 1);
            EXPECT_TRUE(hero->effects->JumpTrail->emitting);
            EXPECT_EQ(hero->jumps, 0);
        }
        hero->queue_free();
        step();
    }
}

TEST_F(CharacterMotion, EndingAnAttackInTheAirConsumesAJump) {
    game_variables().set_item_count("powder_charged_boot", 1);
    Character* hero = spawn({300, 100});
    step();
    ASSERT_FALSE(hero->is_on_floor());
    hero->Attack_State(1);
    // Refilled by hand to the maximum of two, so that the one jump End_Attack takes shows as 1
    // whatever the fall had used before.
    hero->jumps = hero->maxjumps;
    hero->End_Attack();
    EXPECT_EQ(hero->jumps, 1);
    EXPECT_EQ(hero->current_state, CharacterState::AIRBORNE);
    // In the air only the movement lock is released; the state lock stays on together with the
    // AIRBORNE state.
    EXPECT_TRUE(hero->statelock);
    EXPECT_FALSE(hero->movementinputlock);
}

TEST_F(CharacterMotion, KnockbackDecaysWithWeight) {
    struct Case {
        bool dead;
        // 600 / 1000 is 0.6 s, or 36 steps; at three times the decay it is 0.2 s, or 12 steps.
        int steps;  // 600 px/s at 1000 px/s², tripled once dead
    } cases[] = {{false, 36}, {true, 12}};
    for (auto& k : cases) {
        Character* mob = spawn({200, 320}, false, [](Character& c) { c.staticbody = true; });
        step();
        // State and knockback are written directly, without a killing hit, so the count measures
        // nothing but the decay.
        if (k.dead) mob->current_state = CharacterState::DEAD;
        mob->statelock = true;
        mob->knockbackinput = 600;
        int n = 0;
        while (mob->knockbackinput != 0 && n < 200) {
            step();
            ++n;
        }
        EXPECT_NEAR(n, k.steps, 1) << (k.dead ? "dead" : "alive");
        mob->queue_free();
        step();
    }
}

TEST_F(CharacterMotion, KnockbackPushesAWalker) {
    // With no walking speed of its own, any sideways travel must come from the knockback.
    Character* mob = spawn({200, 320}, false, [](Character& c) { c.basemovementspeed = 0; });
    step(2);
    mob->knockbackinput = 600;
    step(36);
    // Falling evenly from 600 to 0 over 36 steps averages 300 px/s, roughly 180 px of push. The
    // test asks for more than 100.
    EXPECT_GT(mob->position.x, 300);
    EXPECT_EQ(mob->knockbackinput, 0);
}

TEST_F(CharacterMotion, RegenerationWaitsForTheDelay) {
    Character* mob = spawn({200, 320}, false, [](Character& c) {
        c.basehealthregen = 60;
        c.basehealth = 100;
    });
    step();
    mob->health = 50;
    mob->healthregendelay = mob->basehealthregendelay;  // as a hit leaves it
    // These 59 steps end just inside the delay, and the next three carry past it.
    step(59);
    EXPECT_EQ(mob->health, 50);
    step(3);
    EXPECT_GT(mob->health, 50);
    // At 60 health per second a step adds 1, so 99.5 becomes 100.5 and regeneration stops there.
    // The remaining steps must neither add more nor cut it back to 100.
    mob->health = 99.5;
    step(10);
    EXPECT_GT(mob->health, 100) << "the last step may overshoot";
    EXPECT_LT(mob->health, 101);
}

TEST_F(CharacterMotion, FlierAtACeilingIsPushedDown) {
    Character* bat = spawn({1050, 260}, false, [](Character& c) { c.airbornemovement = true; });
    step();
    // Steers up and to the right towards the block, whose underside is at y = 128.
    bat->inputvector = {1, -1};
    bool pushed = false;
    for (int i = 0; i < 60 && !pushed; ++i) {
        float before = bat->velocity.x;
        step();
        // A downward speed of exactly 5 marks the step in which the ceiling pushes back. The speed
        // from before that step is what the horizontal part is compared with.
        if (bat->velocity.y == 5) {
            pushed = true;
            EXPECT_EQ(bat->velocity.x, before) << "keeps its previous horizontal speed";
            EXPECT_GT(before, 0);
        }
    }
    EXPECT_TRUE(pushed);
}

TEST_F(CharacterMotion, MobSpawnsLockedUntilItsAnimationEnds) {
    Character* mob = spawn({200, 320}, false, [](Character& c) { c.AIinput = true; });
    int ended = 0;
    // Connecting after the spawn is early enough, because the signal comes only once frames have
    // run.
    mob->endspawn.connect([&] { ++ended; });
    EXPECT_EQ(mob->current_state, CharacterState::SPAWNING);
    EXPECT_TRUE(mob->statelock && mob->movementinputlock);
    step(20);
    EXPECT_EQ(ended, 0);
    step(12);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mob->statelock);
    EXPECT_EQ(mob->current_state, CharacterState::IDLE);
}

TEST_F(CharacterMotion, HitFlashReturnsToTheOriginalColour) {
    Character* mob = spawn({200, 320}, false);
    step();
    mob->Hit_Flash();
    // A red channel far above 1 overdrives the sprite during the flash.
    EXPECT_EQ(mob->sprite->modulate.r, 10);
    step(4);
    EXPECT_EQ(mob->sprite->modulate, mob->originalcolor);
}

TEST_F(CharacterMotion, UnlockingOperationsLeaveTheDeadAlone) {
    Character* mob = spawn({200, 320}, false);
    step();
    mob->health = 0;
    // Death is noticed in a step, not when health is written, so one frame must pass before the
    // state is DEAD.
    step();
    ASSERT_EQ(mob->current_state, CharacterState::DEAD);
    // Each of these calls would normally end a state or release a lock. On a corpse they must
    // change nothing, or it could act again.
    mob->Attack_Interrupt();
    mob->End_Attack();
    mob->End_Spawn_State();
    mob->End_Teleport();
    mob->_on_KnockbackTimer_timeout();
    EXPECT_EQ(mob->current_state, CharacterState::DEAD);
    EXPECT_TRUE(mob->statelock);
    mob->Knockback_State();
    EXPECT_EQ(mob->current_state, CharacterState::DEAD);
}

TEST_F(CharacterMotion, CorpseFadesAfterTheDelay) {
    Character* mob = spawn({200, 320}, false);
    step();
    mob->health = 0;
    step();
    EXPECT_TRUE(mob->effects->disabled);
    // 110 steps are about 1.83 s, still inside the delay; the 140 after them reach about 4.17 s,
    // by when the fade is nearly complete.
    step(110);
    EXPECT_EQ(mob->sprite->modulate.a, 1) << "the fade waits 2 s";
    step(140);
    EXPECT_LT(mob->sprite->modulate.a, 0.05);
}

}  // namespace
