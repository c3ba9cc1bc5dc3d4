// The Bounty Hunter driven by scripted input against training dummies: the
// blunderbuss pellets' angles and damage, the piercing shot through a row and
// against a wall, the roll's length and turn with the bomb behind it, the
// mortar's aim, and death in the middle of a cast.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/carriers/TimedProjectile.h"
#include "game/characters/Character.h"
#include "game/characters/players/BountyHunter.h"
#include "game/characters/players/SmokeParticles.h"
#include "support/HeroStage.h"

using namespace vethrim;

namespace {

// A run builds the terrain, spawns the hero, then adds any dummies; clear() comes first when a
// test makes more than one run. hero and hunter point into the tree, so both are stale after
// clear() until spawn_hero sets them again.
class BountyHunterRun : public vethrim::testing::HeroStage {
protected:
    BountyHunter* hunter = nullptr;

    // A flat floor at y = 288; '#' columns in `wall_row` stand on it as walls 96 px high.
    void build(const std::string& wall_row = std::string(120, '.')) {
        // Three rows of 32 px from y = 192 end at 288, where the solid row begins. Column c covers
        // x from 32c to 32c + 32, so column 25 is a wall at 800 to 832.
        physics_test::add_terrain(tree.root(), {wall_row, wall_row, wall_row, std::string(120, '#')}, {0, 192});
    }
    void clear() {
        // The terrain leaves the tree at once. The other nodes are only marked and go at the end
        // of the frame, so the loop does not change the list it walks.
        if (eng::Node* t = tree.root()->find_child("Terrain")) tree.root()->remove_child(t);
        for (auto& c : tree.root()->children()) c->queue_free();
        tree.end_frame();
    }
    void spawn_hero(float x = 400, bool left = false) {
        hero = add("CHARACTERS/Players/BountyHunterMain", x);
        hunter = hero->find_child_of_type<BountyHunter>();
        ASSERT_NE(hunter, nullptr);
        step();
        // One step of pressed input turns the hero, another lets the release take effect. He may
        // have walked meanwhile, so x is put back.
        if (left) {
            eng::input().action_press("Move_Left");
            step();
            eng::input().action_release("Move_Left");
            step();
            hero->position.x = x;
        }
    }
    int until_free(int limit = 600) { return HeroStage::until_free(*hunter, limit); }
};

TEST_F(BountyHunterRun, BlunderbussPelletsLeaveTheMuzzleEachAtItsOwnAngle) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        clear();
        build();
        spawn_hero(600, left);
        float face = left ? -1.f : 1.f;
        eng::input().action_press(left ? "Move_Left" : "Move_Right");  // held, yet the shot stands still
        tap("Basic_Attack");
        // Read after the tap, so that it measures drift during the shot alone.
        float x = hero->global_position().x;
        step(6);
        eng::input().release_all();
        EXPECT_EQ(hero->global_position().x, x) << "no drive while firing";
        EXPECT_EQ(hero->sprite->flip_h, left);

        auto pellets = all<LinearProjectile>("BlunderbussShot");
        ASSERT_EQ(pellets.size(), 3u);
        std::vector<float> slopes;
        for (auto* p : pellets) {
            EXPECT_GT(p->velocity.x * face, 0);
            // Dividing by the sideways speed leaves the angle, whatever the speed, and its size
            // has the same bound for both facings: at most 0.2 px up or down for each px forward.
            float slope = p->velocity.y / p->velocity.x;
            EXPECT_LE(std::fabs(slope), 0.2f + 1e-4f);
            slopes.push_back(slope);
        }
        EXPECT_FALSE(slopes[0] == slopes[1] && slopes[1] == slopes[2]) << "one draw per pellet";
        auto smoke = all<SmokeParticles>();
        ASSERT_EQ(smoke.size(), 1u) << "one puff per blast";
        EXPECT_NEAR(smoke[0]->global_position().x, x + face * 16, 0.5);
        EXPECT_NEAR(smoke[0]->global_position().y, 288 - 43, 0.5);
        EXPECT_EQ(smoke[0]->direction.x, face);
    }
}

TEST_F(BountyHunterRun, HeldBlunderbussHitsWithEveryPelletAtTheAttackSpeedsRate) {
    build();
    spawn_hero();
    Character* target = dummy(480);
    step();
    ASSERT_EQ(hero->damage, 10);
    std::vector<std::pair<int, double>> shots;  // frame, health lost
    double last = target->health;
    eng::input().action_press("Basic_Attack");
    // Blasts come 36 steps apart (0.6 s × 60), so 80 steps hold three only if the first lands by
    // step 7: at 7, 43 and 79, say. A fourth would come 108 steps after the first.
    for (int i = 0; i < 80; ++i) {
        step();
        if (target->health != last) {
            shots.emplace_back(i, last - target->health);
            last = target->health;
        }
    }
    eng::input().action_release("Basic_Attack");
    // Three pellets of 10 land in the same frame; every 0.6 s the next blast.
    ASSERT_EQ(shots.size(), 3u);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].second, 30);
        if (i > 0) {
            EXPECT_NEAR(shots[i].first - shots[i - 1].first, 36, 1);
        }
    }
}

TEST_F(BountyHunterRun, PiercingShotGoesThroughARowButNotThroughAWall) {
    struct Case {
        const char* name;
        bool left;
        int wall_column;  // -1: none
        // Nearest dummy first. A hit costs 15, which is 1.5 times the hero's damage of 10, and
        // does not shrink from one target to the next.
        std::vector<double> losses;
    } cases[] = {
        {"a row to the right", false, -1, {15, 15, 15}},
        {"a row to the left", true, -1, {15, 15, 15}},
        {"a wall after the first", false, 25, {15, 0, 0}},  // wall at x 800..832
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        std::string row(120, '.');
        if (k.wall_column >= 0) row[size_t(k.wall_column)] = '#';
        build(row);
        float face = k.left ? -1.f : 1.f;
        spawn_hero(k.left ? 1800 : 400, k.left);
        float x0 = hero->global_position().x;
        // From x = 400 the dummies stand at 700, 900 and 1100, so the wall at 800 to 832 falls
        // between the first and the second.
        Character* row_of[] = {dummy(x0 + face * 300), dummy(x0 + face * 500), dummy(x0 + face * 700)};
        step();
        tap("Skill1");
        // The tap spends the use at once, before the shot has run its course.
        EXPECT_EQ(hunter->skill1uses, 0);
        step(50);
        std::vector<double> losses;
        for (Character* c : row_of) losses.push_back(lost(c));
        EXPECT_EQ(losses, k.losses);
    }
}

TEST_F(BountyHunterRun, RollCoversTheSameGroundAtAnyAttackSpeedAndTurnsToFaceBack) {
    build();
    double distance[2], frames[2];
    for (int i = 0; i < 2; ++i) {
        clear();
        build();
        spawn_hero(300);
        // Speed 2 doubles the roll's pace and halves its time: 6 × 340 × 0.15 s is 306 px again,
        // in half as many steps.
        hero->attackspeed = i == 0 ? 1 : 2;
        float start = hero->global_position().x;
        // Kept to show the turn: the hit box's offset must change sign along with the sprite, or
        // his blows would land behind his back.
        float hitbox = hero->HitBox->position.x;
        tap("Skill2");
        EXPECT_FALSE(hero->HurtBox->is_detectable()) << "untouchable while rolling";
        EXPECT_TRUE(hunter->Skill2CooldownTimer->is_stopped()) << "the cooldown waits for the cast end";
        frames[i] = until_free() + 1;
        distance[i] = hero->global_position().x - start;
        EXPECT_TRUE(hero->HurtBox->is_detectable());
        EXPECT_FALSE(hero->airbornemovement);
        EXPECT_FALSE(hunter->Skill2CooldownTimer->is_stopped());
        EXPECT_TRUE(hero->sprite->flip_h) << "faces back the way it came";
        EXPECT_EQ(hero->HitBox->position.x, -hitbox);
        auto bombs = all<TimedProjectile>("Bomb");
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_LT(bombs[0]->velocity.x, 0) << "the bomb rolls out behind";
        // Standing still after the roll keeps the turned facing.
        step(10);
        EXPECT_TRUE(hero->sprite->flip_h);
    }
    // 3 × base speed 340 × animation length 0.3 s.
    EXPECT_NEAR(distance[0], 306, 2);
    EXPECT_NEAR(distance[0], distance[1], 2);
    EXPECT_NEAR(frames[0], 2 * frames[1], 1);
}

TEST_F(BountyHunterRun, BombBurstsOnItsFuseAndHitsWhatIsAroundIt) {
    build();
    spawn_hero(300);
    Character* near_one = dummy(1200);
    Character* far_one = dummy(1500);
    step();
    tap("Skill2");
    step(12);
    auto bombs = all<TimedProjectile>("Bomb");
    ASSERT_EQ(bombs.size(), 1u);
    TimedProjectile* bomb = bombs[0];
    int n = 0;
    // The bomb rolls on, so the near dummy is moved along with it, 30 px to its side, while the
    // far one stays put. The count of 200 ends the loop if the bomb never bursts.
    while (bomb->live && n++ < 200) {
        near_one->position.x = bomb->global_position().x + 30;
        step();
    }
    EXPECT_FALSE(bomb->live);
    EXPECT_EQ(lost(near_one), 20);  // 2 × damage 10
    EXPECT_EQ(lost(far_one), 0);
    // n counts from 12 steps after the tap, not from the drop itself, so the 60 steps of a
    // one-second fuse are allowed 12 either way.
    EXPECT_NEAR(n, 60, 12) << "a one-second fuse from the drop";
}

TEST_F(BountyHunterRun, MortarAimsFourHundredAheadEvenPastANearerWall) {
    struct Case {
        const char* name;
        int wall_column;
        double loss;
    } cases[] = {
        {"open ground", -1, 40},      // four shells of 10
        {"a wall on the way down", 22, 0},  // wall at x 704..736
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        std::string row(120, '.');
        if (k.wall_column >= 0) row[size_t(k.wall_column)] = '#';
        build(row);
        spawn_hero(400);
        // From 400 the mortar aims at 800, where the open-ground dummy stands. The other waits at
        // 850, behind the wall at 704 to 736.
        Character* target = dummy(k.wall_column >= 0 ? 850 : 800);
        step();
        tap("Skill3");
        EXPECT_FALSE(hunter->Skill3CooldownTimer->is_stopped()) << "cooldown from the cast start";
        std::vector<ParabolicProjectile*> shells;
        for (int i = 0; i < 120; ++i) {
            step();
            // A shell is listed the first time it is seen and its velocity checked in that same
            // step, while it still climbs; on the way down v.y would be positive.
            for (auto* s : all<ParabolicProjectile>("MortarShell"))
                if (std::find(shells.begin(), shells.end(), s) == shells.end()) {
                    shells.push_back(s);
                    EXPECT_GT(s->velocity.x, 0);
                    EXPECT_LT(s->velocity.y, 0) << "lobbed upward";
                }
        }
        EXPECT_EQ(shells.size(), 4u);
        for (auto* s : shells) {
            EXPECT_FALSE(s->live);
            if (k.wall_column >= 0) {
                // Stopped at the wall's near face, 704, with 8 px of slack.
                EXPECT_LE(s->global_position().x, 704 + 8);
            }
        }
        EXPECT_EQ(lost(target), k.loss);
    }
}

TEST_F(BountyHunterRun, DeathCutsTheMortarShortButTheRollStillLands) {
    build();
    spawn_hero(300);
    tap("Skill2");
    step(3);
    hero->health = 0;
    step();
    EXPECT_TRUE(hunter->skilllock);
    // At attack speed 1 the roll lasts 0.3 s, or 18 steps. Three have run before the death, so 30
    // more carry it well past its end.
    step(30);
    EXPECT_FALSE(hero->airbornemovement) << "the roll's end still runs";
    // A living hero becomes detectable again when the roll ends; death has to outlast that.
    EXPECT_FALSE(hero->HurtBox->is_detectable()) << "a corpse stays out of reach";
    tap("Basic_Attack");
    step(10);
    EXPECT_TRUE(all<LinearProjectile>("BlunderbussShot").empty()) << "the dead fire nothing";

    clear();
    build();
    spawn_hero(300);
    tap("Skill3");
    step(2);
    hero->health = 0;
    step();
    EXPECT_TRUE(hunter->Skill3CastTimer->is_stopped());
    step(60);
    EXPECT_TRUE(hunter->skilllock);
    // Fewer than four, not none: a shell fired in the steps before the death may still be out.
    EXPECT_LT(all<ParabolicProjectile>("MortarShell").size(), 4u);
}

TEST_F(BountyHunterRun, AHuggingEnemyTakesThePelletsButTheMortarLobsOverIt) {
    build();
    spawn_hero(400);
    Character* hugging = dummy(425);  // overlaps the muzzles
    step();
    tap("Basic_Attack");
    step(20);
    EXPECT_EQ(lost(hugging), 30);
    until_free();

    // Health is read after the pellets have landed, so any loss found at the end would be the
    // mortar's.
    double before = hugging->health;
    tap("Skill3");
    std::vector<ParabolicProjectile*> shells;
    for (int i = 0; i < 100; ++i) {
        step();
        for (auto* s : all<ParabolicProjectile>("MortarShell"))
            if (std::find(shells.begin(), shells.end(), s) == shells.end()) shells.push_back(s);
    }
    ASSERT_EQ(shells.size(), 4u);
    for (auto* s : shells) {
        EXPECT_FALSE(s->live);
        // Passing 50 px over the point 400 ahead, they come down a little beyond it.
        EXPECT_GT(s->global_position().x, 790);
        EXPECT_LT(s->global_position().x, 940);
    }
    EXPECT_EQ(hugging->health, before);
}

TEST_F(BountyHunterRun, PrefabsBuildCleanlyAndEveryKeyFrameReachesAnOperation) {
    for (const char* path : {"CHARACTERS/Players/BlunderbussShot", "CHARACTERS/Players/PiercingShot",
                             "CHARACTERS/Players/Bomb", "CHARACTERS/Players/MortarShell"}) {
        auto data = eng::assets().prefab(path);
        ASSERT_TRUE(data) << path;
        auto carrier = make_carrier(path);
        ASSERT_TRUE(carrier) << path;
        std::vector<std::string> problems;
        carrier->configure(*data, problems);
        EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0]);
    }
    auto hero_data = eng::assets().prefab("CHARACTERS/Players/BountyHunterMain");
    ASSERT_TRUE(hero_data);
    // Configured on its own, outside the tree, from the first child of the hero's prefab, so that
    // problems in this part of the data show up apart from the hero.
    BountyHunter fresh;
    std::vector<std::string> problems;
    fresh.configure((*hero_data)["children"][0], problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);

    build();
    spawn_hero();
    for (const char* name : {"Basic_Attack-1", "Skill_1", "Skill_2", "Skill_3"}) {
        const eng::Animation* a = hero->animation->get(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->keys.empty()) << name;
        // Key frames name their methods as text, which the compiler cannot check. A method renamed
        // in code but not in the data would show up here, where call must return true for each key
        // of the four animations.
        for (auto& key : a->keys) EXPECT_TRUE(hero->call(key.method, key.args)) << name << ": " << key.method;
    }
}

}  // namespace
