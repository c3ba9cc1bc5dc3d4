// The Azulmancer driven by scripted input against training dummies: the
// fireball's first hit, the flame-wall chain's march, the blink's stops before
// walls, the seeking volley, and a death that cuts every cast short.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/characters/Character.h"
#include "game/characters/players/Azulmancer.h"
#include "game/characters/players/AzulmancerCarriers.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Drives the hero with scripted input on a tree of fixed frames and judges each cast by the health
// dummies lose, the carriers alive and the hero's position. A case runs in a set order: build lays
// the terrain, spawn_hero places the hero and renews the hero and mancer pointers, dummy adds
// targets, tap starts a cast and until_free or step lets it play out. Tests that loop over cases
// call clear first, which queues the hero for deletion too, so neither pointer may be used again
// before the next spawn_hero.
class AzulmancerRun : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    Character* hero = nullptr;
    Azulmancer* mancer = nullptr;

    // Four rows of 32 px tiles from y = 192; the floor row's top is at y = 288.
    void build(std::vector<std::string> rows = {}) {
        if (rows.empty()) rows = {std::string(120, '.'), std::string(120, '.'), std::string(120, '.'), std::string(120, '#')};
        physics_test::add_terrain(tree.root(), rows, {0, 192});
    }
    void clear() {
        // Queueing leaves the child list intact while the loop walks it; ending the frame then
        // lets the next case begin on an empty stage.
        for (auto& c : tree.root()->children()) c->queue_free();
        tree.end_frame();
    }
    Character* add(const std::string& asset, float x) {
        auto n = eng::assets().instance(asset);
        EXPECT_NE(n, nullptr) << asset;
        // The raw pointer is taken before the move, because the tree owns the node afterwards. The
        // cast is unchecked, so the asset's root must be a Character.
        auto* c = static_cast<Character*>(n.get());
        // Without critical hits a loss is exactly damage times the skill's factor, and the tests
        // can compare for equality.
        c->basecritchance = 0;
        c->position = {x, 288};
        tree.root()->add_child(std::move(n));
        return c;
    }
    void spawn_hero(float x = 400, bool left = false) {
        hero = add("CHARACTERS/Players/AzulmancerMain", x);
        mancer = hero->find_child_of_type<Azulmancer>();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(mancer, nullptr);
        step();
        hero->sprite->flip_h = left;
    }
    Character* dummy(float x) { return add("CHARACTERS/TrainingDummy", x); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    void tap(const char* action) {
        // The action is held for exactly one frame and nothing runs after the release, so the
        // caller sees the state right at the start of the cast.
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
    }
    // Counts the frames until the skill lock clears. A lock that never clears ends the wait after
    // limit frames, by default 600 or ten seconds, without failing the test.
    int until_free(int limit = 600) {
        int n = 0;
        while (mancer->skilllock && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    // Looks only at direct children of the root and leaves out nodes already queued for deletion,
    // so a spent carrier is not counted. Types derived from T match as well.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (auto& c : tree.root()->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
};

TEST_F(AzulmancerRun, PrefabsBuildCleanlyAndTheHeroStartsWithItsDefaults) {
    for (const char* path : {"CHARACTERS/Players/AzulmancerFireball", "CHARACTERS/Players/AzulmancerSkill1",
                             "CHARACTERS/Players/AzulmancerSkill3SeekingProjectile"}) {
        auto data = eng::assets().prefab(path);
        ASSERT_TRUE(data) << path;
        auto carrier = make_carrier(path);
        ASSERT_TRUE(carrier) << path;
        std::vector<std::string> problems;
        carrier->configure(*data, problems);
        EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0]);
    }
    build();
    spawn_hero();
    EXPECT_EQ(mancer->find_child("BasicAttackComboTimer"), nullptr) << "a single shot has no combo";
    EXPECT_DOUBLE_EQ(mancer->Skill1CooldownTimer->wait_time, 2);
    EXPECT_DOUBLE_EQ(mancer->Skill2CooldownTimer->wait_time, 4);
    EXPECT_DOUBLE_EQ(mancer->Skill3CooldownTimer->wait_time, 10);
    for (const char* a : {"Basic_Attack-1", "Skill_1", "Skill_2", "Skill_3"}) EXPECT_TRUE(hero->animation->has(a)) << a;
}

TEST_F(AzulmancerRun, FireballBurstsOnTheFirstEnemyOrOnAWall) {
    // Losses are listed in the order of the dummies. The 30 is 2.5 times the base damage of 12
    // that is asserted before the shot.
    struct Case {
        const char* name;
        bool left;
        std::vector<float> dummies;
        int wall_column;  // -1: none
        std::vector<double> losses;
    } cases[] = {
        {"two in a row: only the first", false, {700, 740}, -1, {30, 0}},
        {"point blank", false, {415}, -1, {30}},
        {"facing left", true, {100, 60}, -1, {30, 0}},
        {"a wall in between", false, {700}, 16, {0}},  // wall at x 512..544
        {"out of its flight", false, {2200}, -1, {0}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        std::string row(120, '.');
        // The column is solid in all three rows above the floor, so the wall stands 96 px high.
        if (k.wall_column >= 0) row[size_t(k.wall_column)] = '#';
        build({row, row, row, std::string(120, '#')});
        spawn_hero(400, k.left);
        std::vector<Character*> targets;
        for (float x : k.dummies) targets.push_back(dummy(x));
        step();
        ASSERT_EQ(hero->damage, 12);
        tap("Basic_Attack");
        EXPECT_EQ(hero->current_state, CharacterState::ATTACKING);
        EXPECT_EQ(hero->inputvector.x, 0);
        // With the frame inside tap this is 13 frames after the press. The fireball must be out
        // and not yet gone by then in every case, point blank included.
        step(12);
        EXPECT_EQ(all<AzulmancerFireball>().size(), 1u) << "one shot per press";
        until_free();
        step(120);
        for (size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(targets[i]->maxhealth - targets[i]->health, k.losses[i]) << "dummy " << i;
        EXPECT_TRUE(all<AzulmancerFireball>().empty()) << "burst or flown out, it goes";
    }
}

TEST_F(AzulmancerRun, FlameWallsMarchElevenStrongAtOneHeightEvenOverADrop) {
    // Over the cliff the walls stand at x 432, 496, 560, 624 and so on to 1072, so the last eight
    // hang above the gap. The near dummy at 550 and the far one at 1300 both have floor under
    // them.
    struct Case {
        const char* name;
        bool left;
        std::string floor;
    } cases[] = {
        {"flat ground", false, std::string(120, '#')},
        // A gap from x 576 to 1152, wider than the chain's reach beyond it.
        {"over a cliff", false, std::string(18, '#') + std::string(18, '.') + std::string(84, '#')},
        {"facing left", true, std::string(120, '#')},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        std::string air(120, '.');
        build({air, air, air, k.floor});
        // Facing left the hero starts at 1600 to leave the chain room: its last wall comes at 1600
        // - 672 = 928, and the far dummy waits at 700.
        float start = k.left ? 1600.f : 400.f;
        spawn_hero(start, k.left);
        float face = k.left ? -1.f : 1.f;
        Character* near = dummy(start + face * 150);
        Character* far = dummy(start + face * 900);
        step();
        // The sets gather rounded positions over all frames. A wall that stands for many frames
        // counts once, and the walls need not all be alive together.
        std::set<int> xs;
        std::set<int> ys;
        tap("Skill1");
        for (int i = 0; i < 120; ++i) {
            for (auto* w : all<AzulmancerSkill1>()) {
                xs.insert(int(std::lround(w->global_position().x)));
                ys.insert(int(std::lround(w->global_position().y)));
            }
            step();
        }
        // Must stop the test on a mismatch, since the ends of an empty set cannot be dereferenced
        // below.
        ASSERT_EQ(xs.size(), 11u);
        // 32 px in front of the hero, then every 64 px.
        EXPECT_EQ(k.left ? *xs.rbegin() : *xs.begin(), int(start + face * 32));
        EXPECT_EQ(k.left ? *xs.begin() : *xs.rbegin(), int(start + face * (32 + 640)));
        EXPECT_EQ(ys, std::set<int>{288});
        EXPECT_TRUE(all<AzulmancerSkill1>().empty()) << "each wall dies down";
        double loss = near->maxhealth - near->health;
        EXPECT_GE(loss, 18) << "12 × 1.5 per wall it stands in";
        // How many walls reach the near dummy is left open; the loss only has to be a whole number
        // of 18-point hits.
        EXPECT_EQ(std::fmod(loss, 18), 0);
        EXPECT_EQ(far->health, far->maxhealth) << "beyond the chain's reach";
    }
}

TEST_F(AzulmancerRun, BlinkStopsTenPixelsShortOfWhatWouldBlockTheBody) {
    const std::string air(120, '.');
    auto with = [&](int column) {
        std::string r = air;
        r[size_t(column)] = '#';
        return r;
    };
    // The expected move is signed and is the gap to the wall less 10 px, at most 300. Facing left
    // from 314 the front is at 292 and the wall's near side at 192, so 100 - 10 gives -90. From
    // 618 the front already touches 640 and the move is 0, not a step back.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        float x;
        bool left;
        float moved;
    } cases[] = {
        // The body is 44 px wide; a wall at x 640 lies 100 px beyond its front at x 518.
        {"nothing in reach", {air, air, air}, 400, false, 300},
        {"a wall 100 px ahead", {with(20), with(20), with(20)}, 518, false, 90},
        {"a wall 100 px behind, facing it", {with(5), with(5), with(5)}, 314, true, -90},
        {"only the head blocked", {with(20), air, air}, 518, false, 90},
        {"a ledge between the probes", {air, with(20), air}, 518, false, 90},
        {"pressed against the wall", {with(20), with(20), with(20)}, 618, false, 0},
        {"a wall beyond reach", {with(30), with(30), with(30)}, 400, false, 300},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        auto rows = k.rows;
        // The cases list only the three rows above the ground; the floor is the same for all.
        rows.push_back(std::string(120, '#'));
        build(rows);
        spawn_hero(k.x, k.left);
        float start = hero->global_position().x;
        tap("Skill2");
        EXPECT_TRUE(mancer->Skill2CooldownTimer->is_stopped()) << "the cooldown waits for the cast end";
        until_free();
        EXPECT_NEAR(hero->global_position().x - start, k.moved, 0.5);
        EXPECT_FALSE(mancer->Skill2CooldownTimer->is_stopped());
        EXPECT_FALSE(hero->movementinputlock);
        step(10);
        EXPECT_NEAR(hero->global_position().x - start, k.moved, 0.5) << "nothing pushes it back out of a wall";
    }
}

TEST_F(AzulmancerRun, VolleyOfFiveSeeksTheDummyWhereverItStands) {
    // The hero at 400 faces right, so the first target stands ahead and the second behind its
    // back.
    for (float x : {900.f, 100.f}) {
        SCOPED_TRACE(x);
        clear();
        build();
        spawn_hero(400);
        Character* target = dummy(x);
        step();
        tap("Skill3");
        EXPECT_FALSE(mancer->Skill3CooldownTimer->is_stopped()) << "cooldown from the cast start";
        until_free();
        // All five must still be in flight when the cast ends, so the hits are counted only after
        // the longer wait below.
        EXPECT_EQ(all<SeekingProjectile>().size(), 5u);
        step(240);
        // 12 × 1.2 = 14.4, taken as 14 by each missile.
        EXPECT_EQ(target->maxhealth - target->health, 5 * 14);
        EXPECT_TRUE(all<SeekingProjectile>().empty());
    }
    // With nothing to seek the missiles fly out their lifetime and go.
    clear();
    build();
    spawn_hero(400);
    tap("Skill3");
    step(300);
    EXPECT_TRUE(all<SeekingProjectile>().empty());
}

TEST_F(AzulmancerRun, DeathStopsEveryCastBeforeItsEnd) {
    for (const char* skill : {"Skill1", "Skill2", "Skill3"}) {
        SCOPED_TRACE(skill);
        clear();
        build();
        spawn_hero(400);
        tap(skill);
        ASSERT_TRUE(mancer->skilllock);
        // The signal stands in for the death itself; health is untouched. It has to come while the
        // lock is held, which the line above makes sure of.
        hero->disableplayer.emit(true);
        EXPECT_TRUE(mancer->Skill1CastTimer->is_stopped());
        EXPECT_TRUE(mancer->Skill2CastTimer->is_stopped());
        EXPECT_TRUE(mancer->Skill3CastTimer->is_stopped());
        // One second passes so that a cast timer still running would have the chance to release
        // the lock.
        step(60);
        EXPECT_TRUE(mancer->skilllock) << "no cast end frees it";
        EXPECT_TRUE(mancer->Skill2CooldownTimer->is_stopped())
            << "a blink cut short never reaches the cooldown it starts at its end";
    }
}

}  // namespace
