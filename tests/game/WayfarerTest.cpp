// The Wayfarer driven by scripted input against training dummies: the combo's
// damage, the shot's first hit, the dash's distance and hits, the buff's end.
#include <gtest/gtest.h>

#include "engine/PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/characters/players/ImpactFlash.h"
#include "game/characters/players/Wayfarer.h"
#include "game/characters/players/WayfarerShadow.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// The hero is the body with health and statistics, and the Wayfarer is a node below him that holds
// the skill state and the cooldown timers. Both live in `tree`, which needs an explicit step for
// time to pass.
class WayfarerRun : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    Character* hero = nullptr;
    Wayfarer* wayfarer = nullptr;

    // A flat floor at y = 288; '#' columns in `wall_row` stand on it as walls.
    void build(const std::string& wall_row = std::string(120, '.')) {
        // Cells are 32 units wide and high: three rows from y = 192 end at 192 + 3 × 32 = 288,
        // where the solid fourth row begins. That is why add() places characters at y = 288.
        physics_test::add_terrain(tree.root(), {wall_row, wall_row, wall_row, std::string(120, '#')}, {0, 192});
    }
    Character* add(const std::string& asset, float x) {
        auto n = eng::assets().instance(asset);
        EXPECT_NE(n, nullptr) << asset;
        // The plain pointer is taken before the node is moved into the tree, which owns it from
        // then on. The cast is unchecked, so the asset's root must be a Character.
        auto* c = static_cast<Character*>(n.get());
        c->basecritchance = 0;  // resolved amounts without the 1% crit
        c->position = {x, 288};
        tree.root()->add_child(std::move(n));
        return c;
    }
    void spawn_hero(float x = 400) {
        hero = add("CHARACTERS/Players/WayfarerMain", x);
        wayfarer = hero->find_child_of_type<Wayfarer>();
        ASSERT_NE(wayfarer, nullptr);
        step();
    }
    Character* dummy(float x) { return add("CHARACTERS/TrainingDummy", x); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // The key stays down through one whole frame; the release is first seen by the next step.
    // Callers that count frames must add this one.
    void tap(const char* action) {
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
    }
    // Steps until the controller is free again (at most `limit` steps); answers the steps taken.
    int until_free(int limit = 600) {
        int n = 0;
        // skilllock is the sign that a cast is running. If the skill never took hold the answer is
        // 0, and a cast that never ends stops at the limit instead of hanging the test.
        while (wayfarer->skilllock && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    std::vector<ImpactFlash*> flashes() const {
        std::vector<ImpactFlash*> out;
        for (auto& c : tree.root()->children())
            if (auto* f = dynamic_cast<ImpactFlash*>(c.get())) out.push_back(f);
        return out;
    }
};

TEST_F(WayfarerRun, HeldBasicAttackRunsTheThreeHitComboOnTheDummy) {
    build();
    spawn_hero();
    Character* target = dummy(480);
    step();
    // The expected losses below are worked out from this value, so a changed base damage fails
    // here first.
    ASSERT_EQ(hero->damage, 14);
    std::vector<double> losses;
    double last = target->health;
    eng::input().action_press("Basic_Attack");
    for (int i = 0; i < 200 && losses.size() < 4; ++i) {
        step();
        // Hits are read from the drop in health between two frames. Fractions are dropped: 14 ×
        // 1.1 = 15.4 shows as 15, and 14 × 1.6 = 22.4 as 22.
        if (target->health != last) {
            losses.push_back(last - target->health);
            last = target->health;
        }
    }
    eng::input().action_release("Basic_Attack");
    // 14 × 1.0, 14 × 1.1 and 14 × 1.6, whole numbers; then the combo starts again.
    EXPECT_EQ(losses, (std::vector<double>{14, 15, 22, 14}));

    // A pause longer than the combo window sends the next hit back to the first.
    until_free();
    // The fourth hit was the first of a new round, so the index already points at the second one.
    EXPECT_EQ(wayfarer->currentbasicattack, 1);
    // 90 frames without an attack are 1.5 seconds, which must be longer than the combo window.
    step(90);
    EXPECT_EQ(wayfarer->currentbasicattack, 0);
}

TEST_F(WayfarerRun, ShotHitsAPointBlankDummyAndStopsAtANearerWall) {
    // The hero stands at x = 400, so the reach must end between the dummy 1400 units away, which
    // is hit, and the one 1600 away, which is not. The loss of 21 is 1.5 times his damage of 14.
    struct Case {
        const char* name;
        float dummy_x;
        int wall_column;  // -1: none
        double loss;
        bool flash;
    } cases[] = {
        {"point blank, overlapping", 410, -1, 21, true},
        {"touching", 446, -1, 21, true},
        {"far, in reach", 1800, -1, 21, true},
        {"behind a nearer wall", 900, 20, 0, true},  // wall at x 640..672
        {"out of reach", 2000, -1, 0, false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        tree.root()->remove_child(tree.root()->find_child("Terrain"));
        // queue_free only marks the nodes, so the list is not changed while the loop walks it.
        // end_frame then removes them, and the next case starts without the old hero, dummy and
        // flashes.
        for (auto& c : tree.root()->children()) c->queue_free();
        tree.end_frame();
        std::string row(120, '.');
        // build() uses this row three times, so one '#' makes a wall 96 units high, from y = 192
        // down to the floor.
        if (k.wall_column >= 0) row[size_t(k.wall_column)] = '#';
        build(row);
        spawn_hero();
        Character* target = dummy(k.dummy_x);
        step();
        double before = target->health;
        tap("Skill1");
        until_free();
        EXPECT_EQ(before - target->health, k.loss);
        auto f = flashes();
        EXPECT_EQ(!f.empty(), k.flash);
        if (k.wall_column >= 0 && !f.empty()) {
            // The flash must sit on the wall's left face, column 20 × 32 = 640, and not at the
            // dummy behind it.
            EXPECT_NEAR(f.front()->global_position().x, 640, 1);
        }
    }
}

TEST_F(WayfarerRun, DashCoversTheSameGroundAtAttackSpeedOneAndTwo) {
    build();
    double distance[2], frames[2];
    for (int i = 0; i < 2; ++i) {
        // Only the characters are cleared between the two runs; the floor from build() stays.
        for (auto& c : tree.root()->children())
            if (dynamic_cast<Character*>(c.get())) c->queue_free();
        tree.end_frame();
        spawn_hero(300);
        hero->attackspeed = i == 0 ? 1 : 2;
        float start = hero->global_position().x;
        tap("Skill2");
        EXPECT_FALSE(hero->HurtBox->is_detectable()) << "untouchable while dashing";
        // The added 1 is the frame that tap() already ran before until_free() started to count.
        frames[i] = until_free() + 1;
        distance[i] = hero->global_position().x - start;
        EXPECT_TRUE(hero->HurtBox->is_detectable());
        EXPECT_FALSE(hero->airbornemovement);
        EXPECT_FALSE(wayfarer->Skill2CooldownTimer->is_stopped()) << "cooldown from the cast end";
    }
    // 5 × base speed 360 × animation length 0.3 s.
    EXPECT_NEAR(distance[0], 540, 1);
    // Double attack speed halves the time, so the dash has to move twice as fast to cover the same
    // 540 units. In frames that is about 18 against 9, give or take one because only whole frames
    // count.
    EXPECT_NEAR(distance[0], distance[1], 1);
    EXPECT_NEAR(frames[0], 2 * frames[1], 1);
}

TEST_F(WayfarerRun, DashHitsEachDummyOnceAndLeavesAfterimages) {
    build();
    spawn_hero(300);
    Character* overlapping = dummy(360);
    // The dash runs from 300 to about 840, so these three lie on its path while the dummy at 1400
    // lies well past its end.
    Character* row[] = {dummy(520), dummy(600), dummy(700)};
    Character* beyond = dummy(1400);
    step();
    tap("Skill2");
    until_free();
    // The opening strike takes the one inside the hit box; the others are hit as they enter.
    EXPECT_EQ(overlapping->maxhealth - overlapping->health, 28);
    // 28 is twice the damage of 14. A second hit from the same dash would show as 56, so equality
    // also proves a single hit each.
    for (Character* c : row) EXPECT_EQ(c->maxhealth - c->health, 28);
    EXPECT_EQ(beyond->health, beyond->maxhealth);

    int shadows = 0;
    for (auto& c : tree.root()->children()) shadows += dynamic_cast<WayfarerShadow*>(c.get()) != nullptr;
    EXPECT_GT(shadows, 0);
    step(30);  // the afterimages fade out and go
    shadows = 0;
    for (auto& c : tree.root()->children()) shadows += dynamic_cast<WayfarerShadow*>(c.get()) != nullptr;
    EXPECT_EQ(shadows, 0);
}

TEST_F(WayfarerRun, BuffSpeedsReturnWhenItEnds) {
    build();
    spawn_hero();
    std::vector<std::pair<std::string, int>> icons;
    // Connected before the cast, because the first of the two expected signals comes as the buff
    // starts.
    hero->buffUI.connect([&](const std::string& key, int n) {
        if (key == "wayfarerskill3") icons.emplace_back(key, n);
    });
    // Taken before the cast, so that the end of the buff can be checked against the exact old
    // values and not only against a drop.
    double attack = hero->attackspeed, move = hero->movementspeedmodifier, regen = hero->healthregen;
    tap("Skill3");
    EXPECT_EQ(hero->wayfarerskill3, 1);
    EXPECT_DOUBLE_EQ(hero->attackspeed, attack * 1.25);
    EXPECT_DOUBLE_EQ(hero->movementspeedmodifier, move * 1.25);
    EXPECT_DOUBLE_EQ(hero->healthregen, regen + 0.05 * hero->maxhealth);
    EXPECT_FALSE(wayfarer->Skill3CooldownTimer->is_stopped()) << "cooldown from the cast start";

    // Turns the time left into whole frames, rounding down: 9.99 s would give 599. Stopping 2
    // frames short leaves the buff on, and 4 more frames carry it past the end, so the check
    // brackets the moment without relying on one exact frame.
    int left = int(wayfarer->Skill3Duration->time_left() * 60);
    step(left - 2);
    EXPECT_EQ(hero->wayfarerskill3, 1);
    step(4);
    EXPECT_EQ(hero->wayfarerskill3, 0);
    EXPECT_DOUBLE_EQ(hero->attackspeed, attack);
    EXPECT_DOUBLE_EQ(hero->movementspeedmodifier, move);
    EXPECT_DOUBLE_EQ(hero->healthregen, regen);
    EXPECT_EQ(icons, (std::vector<std::pair<std::string, int>>{{"wayfarerskill3", 1}, {"wayfarerskill3", 0}}));
}

TEST_F(WayfarerRun, LungeFollowsTheHeldDirection) {
    build();
    spawn_hero();
    // The facing is fixed first, so that a lunge to the left comes from the held key and not from
    // the way the sprite was turned.
    hero->sprite->flip_h = false;
    eng::input().action_press("Move_Left");
    float start = hero->global_position().x;
    tap("Basic_Attack");
    step(3);
    EXPECT_LT(hero->global_position().x, start) << "lunges toward the held Move_Left";
    // Let go before the cast ends, so that walking does not add to the distance measured below.
    eng::input().action_release("Move_Left");
    until_free();
    float held = hero->global_position().x;
    // 0.65 × 360 × 0.1 is 23.4 units to the left. The tolerance of 12 accepts about 11 to 35,
    // since single frames weigh heavily in so short a move.
    EXPECT_NEAR(start - held, 0.65 * 360 * 0.1, 12);
}

}  // namespace
