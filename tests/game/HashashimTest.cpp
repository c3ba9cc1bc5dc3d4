// The Hashashim driven by scripted input against training dummies: where the
// shadow strike lands (on the first enemy, short of a wall, or at full reach),
// the full reset after a kill and the cooldown from the cast end otherwise, the
// whirlwind's gradual turn, untouchability and hits, the returning chakram,
// the two-hit combo and death in the middle of a cast.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/carriers/BoomerangProjectile.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/Character.h"
#include "game/characters/players/Hashashim.h"
#include "game/StartScreen.h"
#include "support/HeroStage.h"

using namespace vethrim;

namespace {

// Runs the hero through real input actions on a flat floor and reads the outcome from positions,
// timers and the health that dummies lose. A test builds the terrain first, then spawns the hero,
// then places dummies and steps once before casting. The nomad pointer gives access to the skill
// state (charges, cast and cooldown timers, the lock), while hero is the body that moves, turns
// and can be struck. Casts start with a tap and are followed by until_free, so what is checked
// between the two belongs to the running cast and what comes after belongs to its end.
class HashashimRun : public vethrim::testing::HeroStage {
protected:
    Hashashim* nomad = nullptr;

    // A flat floor at y = 288; '#' columns in `wall_row` stand on it as walls 96 px high.
    void build(const std::string& wall_row = std::string(120, '.')) {
        // Three rows of 32 px from y = 192 put the top of the solid fourth row at 192 + 96 = 288.
        physics_test::add_terrain(tree.root(), {wall_row, wall_row, wall_row, std::string(120, '#')}, {0, 192});
    }
    // Lets one test run several cases in the same tree. Held keys are released so that no case
    // inherits input. The hero and nomad pointers are left as they were, so spawn_hero must run
    // again before either is used.
    void clear() {
        eng::input().release_all();
        if (eng::Node* t = tree.root()->find_child("Terrain")) tree.root()->remove_child(t);
        for (auto& c : tree.root()->children()) c->queue_free();
        tree.end_frame();
    }
    void spawn_hero(float x = 400, bool left = false) {
        hero = add("CHARACTERS/Players/HashashimMain", x);
        nomad = hero->find_child_of_type<Hashashim>();
        ASSERT_NE(nomad, nullptr);
        step();
        // The facing is turned by a real key press, so the hero turns by the same path as in play.
        if (left) {
            eng::input().action_press("Move_Left");
            step();
            eng::input().action_release("Move_Left");
            step();
        }
        // The steps above may have moved the hero, and the expected landings are counted from
        // exactly x.
        hero->position.x = x;
        step();
    }
    // This declaration hides the base class's until_free, hence the qualified call. The limit of
    // 600 steps is ten seconds.
    int until_free(int limit = 600) { return HeroStage::until_free(*nomad, limit); }
};

TEST_F(HashashimRun, ShadowStrikeLandsOnTheFirstEnemyElseShortOfAWallElseAtFullReach) {
    // The hero's body is 20 px either side of its x.
    struct Case {
        const char* name;
        float x0;
        bool left;
        // Column 22 starts at 32 × 22 = 704, which is 304 px ahead of a hero at 400.
        int wall_column;  // -1: none; a column covers [32c, 32c + 32)
        float mob;        // offset ahead, 0: none
        // Full reach is 400 px, so 400 leads to 800, and 1800 facing left leads to 1400. For the
        // wall at the nose, 448 - 10 - 20 = 418 lies behind the start at 420, so the hero stays
        // where it is.
        float lands;      // the hero's x after the dart
        // 39 is 3 × 13. The mob behind the wall must lose 0, since the wall ends the strike before
        // reaching it.
        double mobloss;
    } cases[] = {
        {"a mob at 200 and a wall at 304", 400, false, 22, 200, 600 - 24, 39},  // onto the mob's near edge
        {"only a wall at 304", 400, false, 22, 0, 704 - 10 - 20, 0},           // the body 10 px before the wall
        {"open ground", 400, false, -1, 0, 800, 0},
        {"open ground, facing left", 1800, true, -1, 0, 1400, 0},
        {"a wall at the nose", 420, false, 14, 0, 420, 0},  // wall at 448: no dart backward
        {"a mob behind the wall", 400, false, 22, 400, 704 - 10 - 20, 0},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        std::string row(120, '.');
        if (k.wall_column >= 0) row[size_t(k.wall_column)] = '#';
        build(row);
        // The sign turns the offset ahead into a world position on whichever side the hero faces.
        float x0 = k.x0, face = k.left ? -1.f : 1.f;
        spawn_hero(x0, k.left);
        Character* mob = k.mob > 0 ? dummy(x0 + face * k.mob) : nullptr;
        step();
        tap("Skill3");
        EXPECT_FALSE(hero->HurtBox->is_detectable()) << "untouchable while it darts";
        // Checked here as well as after the cast, because the later check alone could not tell
        // when the cooldown began.
        EXPECT_TRUE(nomad->Skill3CooldownTimer->is_stopped()) << "no cooldown at the cast start";
        until_free();
        EXPECT_NEAR(hero->global_position().x, k.lands, 1);
        EXPECT_TRUE(hero->HurtBox->is_detectable());
        EXPECT_FALSE(nomad->Skill3CooldownTimer->is_stopped()) << "nothing killed: the cooldown from the cast end";
        // The tolerance is three steps of 1/60 s. A cooldown started at the press would already be
        // short by the length of the cast.
        EXPECT_NEAR(nomad->Skill3CooldownTimer->time_left(), 30, 0.05);
        if (mob) {
            EXPECT_EQ(lost(mob), k.mobloss);
        }
        // Landed clear of the wall, it can walk back out.
        eng::input().action_press("Move_Left");
        step(10);
        eng::input().release_all();
        EXPECT_LT(hero->global_position().x, k.lands - 20);
    }
}

TEST_F(HashashimRun, AKillingShadowStrikeLeavesEverySkillReady) {
    build();
    spawn_hero(400);
    // Both other skills are spent first so that the reset has something to undo.
    tap("Skill1");
    until_free();
    tap("Skill2");
    until_free();
    // These two preconditions keep the test honest: with a charge left or no cooldown running, the
    // final checks would pass without any reset.
    ASSERT_EQ(nomad->skill1uses, 0);
    ASSERT_FALSE(nomad->Skill2CooldownTimer->is_stopped());
    for (auto* c : all<BoomerangProjectile>()) c->queue_free();  // a returning chakram would take the kill

    Character* victim = dummy(700);
    step();
    // One point of health makes the strike, worth 39 against a dummy, a certain kill.
    victim->health = 1;
    int resets = 0;
    // Counting the signal, not just looking at the timers, shows that one kill resets once.
    nomad->resetskillcooldowns.connect(nomad, [&] { ++resets; });
    tap("Skill3");
    until_free();
    EXPECT_LE(victim->health, 0);
    EXPECT_EQ(resets, 1);
    // The kill mark must be cleared with the reset, or the next strike would count the old kill
    // and skip its cooldown.
    EXPECT_FALSE(nomad->skill3kill);
    EXPECT_EQ(nomad->skill1uses, nomad->skill1maxuses);
    EXPECT_TRUE(nomad->Skill1CooldownTimer->is_stopped());
    EXPECT_TRUE(nomad->Skill2CooldownTimer->is_stopped());
    EXPECT_TRUE(nomad->Skill3CooldownTimer->is_stopped());
    // And at once again: the next strike finds nothing and goes on cooldown.
    tap("Skill3");
    // Shows that the second strike really began; otherwise the wait below would have nothing to
    // wait for.
    EXPECT_TRUE(nomad->skilllock);
    until_free();
    EXPECT_FALSE(nomad->Skill3CooldownTimer->is_stopped());
}

TEST_F(HashashimRun, WhirlwindTurnsGraduallyWhenThePlayerReverses) {
    build();
    spawn_hero(800);
    // Taken while facing right, to be compared with its mirror image after the turn.
    float hitbox = hero->HitBox->position.x;
    eng::input().action_press("Move_Right");
    tap("Skill2");
    eng::input().action_press("Move_Right");
    EXPECT_FLOAT_EQ(hero->inputvector.x, 1.5f) << "the drive is set at once";
    // With the same direction held, the drive is already at its target, so easing leaves it at
    // 1.5.
    step(3);
    EXPECT_FLOAT_EQ(hero->inputvector.x, 1.5f);

    // Reversed, it eases 5 % of the way each step and turns once the drive crosses zero.
    eng::input().release_all();
    eng::input().action_press("Move_Left");
    step();
    // The first step gives 1.5 - 0.15 = 1.35, still rightward, so the sprite must not have flipped
    // yet.
    EXPECT_NEAR(hero->inputvector.x, 1.5f + 0.05f * (-1.5f - 1.5f), 1e-4);
    EXPECT_FALSE(hero->sprite->flip_h);
    int turned = 0;
    // After 13 steps of easing in all, 3 × 0.513 leaves the drive at about +0.04; after 14, 3 ×
    // 0.488 leaves it at about -0.04. The bound of 60 ends the loop if the turn never comes.
    while (!hero->sprite->flip_h && turned < 60) {
        step();
        ++turned;
    }
    // The drive is -1.5 + 3 × 0.95^n, below zero first at n = 14: 13 steps after the first.
    EXPECT_EQ(turned, 13);
    EXPECT_LT(hero->inputvector.x, 0);
    // The hit box has to change sides together with the sprite, or attacks would land behind the
    // hero.
    EXPECT_EQ(hero->HitBox->position.x, -hitbox);
    eng::input().release_all();
}

TEST_F(HashashimRun, WhirlwindStrikesAllAroundEachSpinAndCannotBeStruck) {
    build();
    spawn_hero(800);
    // One dummy stands 80 px to either side and a third 300 px away, which shows both the
    // all-round hit and its limit.
    Character* ahead = dummy(880);
    Character* behind = dummy(720);
    Character* far_one = dummy(1100);
    step();
    // Four strikes 0.3 s apart span 0.9 s, so they fit into one second only when the first comes
    // close to the start. Each neighbour then loses 4 × 26 = 104.
    tap("Skill2");
    EXPECT_FALSE(hero->HurtBox->is_detectable());
    EXPECT_TRUE(nomad->Skill2CooldownTimer->is_stopped());
    until_free();
    // A one-second whirl spinning every 0.3 s strikes four times, 2 × 13 each.
    EXPECT_EQ(lost(ahead), 4 * 26);
    EXPECT_EQ(lost(behind), 4 * 26);
    EXPECT_EQ(lost(far_one), 0);
    EXPECT_TRUE(hero->HurtBox->is_detectable());
    EXPECT_FALSE(nomad->Skill2CooldownTimer->is_stopped()) << "the cooldown from the cast end";
    for (auto* name : {"Skill2Back", "Skill2Back2", "Skill2Front", "Skill2Front2"})
        EXPECT_FALSE(static_cast<eng::ParticleEmitter*>(nomad->find_child(name))->emitting) << name;
}

TEST_F(HashashimRun, WhirlwindStartedWithABasicAttackStillOwnsTheHeroToItsEnd) {
    build();
    spawn_hero(800);
    Character* ahead = dummy(880);
    step();
    eng::input().action_press("Basic_Attack");
    eng::input().action_press("Skill2");
    step();
    // Only the skill key is let go. The attack key stays down and keeps asking for a basic attack
    // throughout the whirl.
    eng::input().action_release("Skill2");
    int frames = 0;
    // The flag whirling can only go from true to false, so a single bad step fails the test.
    bool whirling = true, basicended = false;
    while (!nomad->Skill2CastTimer->is_stopped() && frames < 120) {
        step();
        ++frames;
        bool basic = !nomad->BasicAttackCooldownTimer->is_stopped();
        // A basic cooldown seen running after it has once been stopped means that a new attack
        // began inside the whirl.
        if (!basic) basicended = true;
        // Asked again because the step just taken may have ended the cast, after which another
        // animation and a detectable hurt box are right.
        if (!nomad->Skill2CastTimer->is_stopped())
            whirling = whirling && !(basic && basicended) && hero->animation->current() == "Skill_2" &&
                       !hero->HurtBox->is_detectable();
    }
    // Without this, a basic cooldown outlasting the whirl would leave the check above with nothing
    // to catch.
    EXPECT_TRUE(basicended);
    eng::input().release_all();
    EXPECT_TRUE(whirling) << "no basic attack inside the whirl";
    EXPECT_EQ(lost(ahead), 4 * 26) << "every spin lands";
    EXPECT_TRUE(hero->HurtBox->is_detectable());
}

TEST_F(HashashimRun, WhirlwindLastsItsOwnTimeAtAnyAttackSpeed) {
    for (double speed : {1.0, 2.0}) {
        SCOPED_TRACE(speed);
        clear();
        build();
        spawn_hero(400);
        hero->attackspeed = speed;
        tap("Skill2");
        // The added one stands for the step already taken by the tap. A whirl scaled by attack
        // speed would last about 30 steps at speed 2.
        EXPECT_NEAR(until_free() + 1, 60, 1);
    }
}

TEST_F(HashashimRun, ChakramCutsThroughARowOnceEachAndComesBackToHand) {
    build();
    spawn_hero(400);
    Character* row[] = {dummy(550), dummy(650), dummy(750)};
    step();
    tap("Skill1");
    // The charge is taken at the press, before the chakram is in the air.
    EXPECT_EQ(nomad->skill1uses, 0);
    step(8);
    auto thrown = all<BoomerangProjectile>("Chakram");
    ASSERT_EQ(thrown.size(), 1u);
    BoomerangProjectile* chakram = thrown[0];
    EXPECT_GT(chakram->velocity.x, 0);
    float farthest = 0;
    int n = 0;
    while (chakram->live && n++ < 300) {
        // Sampled on every pass, because by the end of the flight the chakram is back near the
        // hero.
        farthest = std::max(farthest, chakram->global_position().x);
        step();
    }
    EXPECT_FALSE(chakram->live);
    EXPECT_GT(farthest, 800) << "it flies past the row before it turns";
    EXPECT_LT(std::fabs(chakram->global_position().x - hero->global_position().x), 60) << "caught, not lost";
    // The row is crossed on the way out and again on the way back, yet each dummy loses only 19,
    // the whole part of 19.5.
    for (Character* c : row) EXPECT_EQ(lost(c), std::trunc(1.5 * 13));  // hits deal whole points
}

TEST_F(HashashimRun, TwoHitComboLungesTowardTheHeldDirectionAndStartsOver) {
    build();
    spawn_hero(400);
    Character* target = dummy(500);
    step();
    std::vector<double> hits;
    double last = target->health;
    eng::input().action_press("Basic_Attack");
    for (int i = 0; i < 70; ++i) {
        step();
        // Hits are recognised by the change in health between two steps, which also gives their
        // size.
        if (target->health != last) {
            hits.push_back(last - target->health);
            last = target->health;
        }
    }
    eng::input().release_all();
    // Hit 1 (1.0 × 13), hit 2 (1.4 × 13, in whole points), then hit 1 again.
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0], 13);
    EXPECT_EQ(hits[1], 18);
    EXPECT_EQ(hits[2], 13);

    until_free();
    // A press inside the window would carry on the combo, so the lunge below would not be measured
    // on the first hit.
    step(120);  // the combo window closes
    EXPECT_EQ(nomad->currentbasicattack, 0);
    eng::input().action_press("Move_Right");
    eng::input().action_press("Basic_Attack");
    step(2);
    eng::input().action_release("Basic_Attack");
    EXPECT_FLOAT_EQ(hero->inputvector.x, 0.65f) << "the lunge on the floor";
    // Move_Right is still down here, so a zero drive shows that the attack holds the hero in place
    // and not that the key was released.
    step(6);
    EXPECT_FLOAT_EQ(hero->inputvector.x, 0.f) << "held after the lunge";
    eng::input().release_all();
}

TEST_F(HashashimRun, DeathCutsTheShadowStrikeShort) {
    build();
    spawn_hero(400);
    tap("Skill3");
    step();
    // Health is set directly, and the step after it lets the hero notice its death.
    hero->health = 0;
    step();
    EXPECT_TRUE(nomad->Skill3CastTimer->is_stopped());
    step(60);
    // The lock stays on for good, which is what refuses the throw below. The cooldown stays
    // stopped because it starts at the end of a cast, and this one was cut off.
    EXPECT_TRUE(nomad->skilllock);
    EXPECT_TRUE(nomad->Skill3CooldownTimer->is_stopped());
    tap("Skill1");
    // Ten steps are enough to see a throw, since the chakram test finds its carrier after eight.
    step(10);
    EXPECT_TRUE(all<BoomerangProjectile>("Chakram").empty()) << "the dead throw nothing";
}

TEST_F(HashashimRun, PrefabsBuildCleanlyAndEveryKeyFrameReachesAnOperation) {
    EXPECT_TRUE(StartScreen::playable("nomad")) << "the roster's prefab for the Hashashim exists";
    auto data = eng::assets().prefab("CHARACTERS/Players/Chakram");
    ASSERT_TRUE(data);
    auto carrier = make_carrier("CHARACTERS/Players/Chakram");
    ASSERT_TRUE(dynamic_cast<BoomerangProjectile*>(carrier.get()));
    // The same list is handed to three configure calls, so the final count of two holds only
    // because the first two calls add nothing.
    std::vector<std::string> problems;
    carrier->configure(*data, problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);

    auto hero_data = eng::assets().prefab("CHARACTERS/Players/HashashimMain");
    ASSERT_TRUE(hero_data);
    Hashashim fresh;
    fresh.configure((*hero_data)["children"][0], problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    fresh.configure(nlohmann::json::parse(R"({"fields": {"skill9": 1}, "areas": {"Skill2HitArea": {"rect": [0]}}})"),
                    problems);
    EXPECT_EQ(problems.size(), 2u) << "an unknown field and a bad area are named, not fatal";

    build();
    spawn_hero();
    for (const char* name : {"Basic_Attack-1", "Basic_Attack-2", "Skill_1", "Skill_2", "Skill_3"}) {
        const eng::Animation* a = hero->animation->get(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->keys.empty()) << name;
        // The call returns whether the method was found, so a misspelled name in an animation key
        // fails here with its animation and method.
        for (auto& key : a->keys) EXPECT_TRUE(hero->call(key.method, key.args)) << name << ": " << key.method;
    }
}

}  // namespace
