// The Marauder driven by scripted input against training dummies: the heavy
// blow, the rock spikes' reach and footing, the leap's landing speed from flat
// ground, a ledge and onto a platform, a leap started together with another
// action, and the berserk cry's stacks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/characters/players/Marauder.h"
#include "game/characters/players/MarauderSkill1.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// The ground fills the last row only, index 19, and 19 × 32 = 608.
constexpr int kRows = 20;  // the ground's top is at y = 608

// A test lays out terrain with build(), adds the hero and the dummies, then presses actions and
// advances the tree one fixed frame at a time, 60 to the second. The Marauder's skilllock tells
// when a cast is over, which until_free() waits for. Tests with several cases call clear() before
// each, as they all share the one tree.
class MarauderRun : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    Character* hero = nullptr;
    Marauder* marauder = nullptr;

    // 32-px cells from (0, 0); `blocks` are [first column, last column, top row] of solid ground.
    void build(std::vector<std::array<int, 3>> blocks = {}) {
        std::vector<std::string> rows(kRows, std::string(60, '.'));
        rows.back() = std::string(60, '#');
        // A block is solid from its top row down to the ground: {0, 12, 10} fills columns 0 to 12
        // from row 10, so its top is at y 320 and its right edge at 13 × 32 = 416.
        for (auto [from, to, top] : blocks)
            for (int r = top; r < kRows; ++r)
                for (int x = from; x <= to; ++x) rows[size_t(r)][size_t(x)] = '#';
        physics_test::add_terrain(tree.root(), rows);
    }
    // queue_free only marks the nodes, so the frame is ended here to remove them before the next
    // case builds. After this hero and marauder must not be used until spawn_hero() sets them
    // again.
    void clear() {
        for (auto& c : tree.root()->children()) c->queue_free();
        tree.end_frame();
    }
    // The asset's root must be a Character, as the cast is not checked. The tree owns the node;
    // the returned pointer is good only until clear().
    Character* add(const std::string& asset, eng::Vec2 at) {
        auto n = eng::assets().instance(asset);
        EXPECT_NE(n, nullptr) << asset;
        auto* c = static_cast<Character*>(n.get());
        c->basecritchance = 0;  // resolved amounts without the 1% crit
        c->position = at;
        tree.root()->add_child(std::move(n));
        return c;
    }
    // The two steps at the end let the hero come to rest before a test reads its position.
    void spawn_hero(eng::Vec2 at = {400, 608}) {
        hero = add("CHARACTERS/Players/MarauderMain", at);
        marauder = hero->find_child_of_type<Marauder>();
        ASSERT_NE(marauder, nullptr);
        step(2);
    }
    Character* dummy(float x, float y = 608) { return add("CHARACTERS/TrainingDummy", {x, y}); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // The release comes after the step, so one fixed frame runs with the action held.
    void tap(const char* action) {
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
    }
    // Returns the number of steps waited. The limit, 600 steps or 10 seconds, ends the wait if the
    // lock is never given back, and is then the value returned.
    int until_free(int limit = 600) {
        int n = 0;
        while (marauder->skilllock && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    static double loss(const Character* c) { return c->maxhealth - c->health; }
};

TEST_F(MarauderRun, PrefabsApplyCleanly) {
    auto hero_data = eng::assets().prefab("CHARACTERS/Players/MarauderMain");
    ASSERT_TRUE(hero_data);
    Marauder m;
    std::vector<std::string> problems;
    // Only the hero prefab's first child is passed, since that is the entry describing the
    // Marauder node.
    m.configure((*hero_data)["children"][0], problems);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_DOUBLE_EQ(m.Skill3Duration->wait_time, 10);

    auto spikes_data = eng::assets().prefab("CHARACTERS/Players/MaruaderSkill1");
    ASSERT_TRUE(spikes_data);
    MaruaderSkill1 s;
    s.configure(*spikes_data, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();

    // Two faulty entries, a rectangle with a negative size and an area name that does not exist,
    // must add one message each. The count of 2 also relies on the list still being empty after
    // the prefabs above.
    m.configure(nlohmann::json{{"areas", {{"Skill2InteractArea", {{"rect", {0, 0, -5, 1}}}}, {"Nowhere", {}}}}},
                problems);
    EXPECT_EQ(problems.size(), 2u) << "a bad shape and an unknown area are named";
}

TEST_F(MarauderRun, HeldBasicAttackRepeatsOneHeavyBlowWithoutMoving) {
    build();
    spawn_hero();
    Character* target = dummy(490);
    step();
    ASSERT_EQ(hero->damage, 15);
    // Move_Right is held along with the attack to show that the blow keeps the hero in place
    // against it.
    eng::input().action_press("Move_Right");
    eng::input().action_press("Basic_Attack");
    step();  // the hero moves in this step before the blow starts
    float start = hero->global_position().x;
    std::vector<double> losses;
    double last = target->health;
    int steps = 1;
    // The count starts at 1 for the step already made above, and 200 steps bound the wait if fewer
    // than three blows land.
    for (; steps < 200 && losses.size() < 3; ++steps) {
        step();
        if (target->health != last) {
            losses.push_back(last - target->health);
            last = target->health;
        }
        if (losses.empty()) {
            EXPECT_EQ(hero->global_position().x, start) << "planted for the blow";
        }
    }
    eng::input().action_release("Basic_Attack");
    eng::input().action_release("Move_Right");
    EXPECT_EQ(losses, (std::vector<double>{24, 24, 24}));  // 15 × 1.6, truncated
    // The first blow lands after 0.25 s, or 15 steps, and the next two follow 0.55 s, or 33 steps,
    // apart: 15 + 66 = 81, give or take 3.
    EXPECT_NEAR(steps, 0.25 * 60 + 2 * 0.55 * 60, 3) << "one blow per animation length";
}

TEST_F(MarauderRun, RockSpikesRiseInFrontAndHangOverADrop) {
    struct Case {
        const char* name;
        bool left;
        float dummy_dx;
        double hit;
        float ledge_x;  // 0: flat ground
    } cases[] = {
        {"facing right, in reach", false, 100, 22, 0},
        {"facing left, in reach", true, -100, 22, 0},
        {"behind, still in the rows", false, -80, 22, 0},
        {"out of reach", false, 200, 0, 0},
        {"at a cliff edge", false, 140, 22, 416},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        float y = 608;
        if (k.ledge_x > 0) {
            build({{0, 12, 10}});  // a ledge whose top is y 320 and edge x 416
            y = 320;
        } else {
            build();
        }
        spawn_hero({k.ledge_x > 0 ? k.ledge_x - 20 : 400, y});
        // Turning the sprite sets the facing without a walk, which would shift the hero from its
        // starting place.
        hero->sprite->flip_h = k.left;
        float hx = hero->global_position().x;
        // Over the drop the dummy stands on the ground far below the hanging spikes.
        Character* target = dummy(hx + k.dummy_dx);
        step();
        tap("Skill1");
        MaruaderSkill1* spikes = nullptr;
        // The spikes appear only part of the way into the cast, so the test looks for them for up
        // to 30 steps.
        for (int i = 0; i < 30 && !spikes; ++i) {
            step();
            spikes = tree.root()->find_child_of_type<MaruaderSkill1>();
        }
        ASSERT_NE(spikes, nullptr);
        // The spikes start 16 px from the hero on the side it faces.
        EXPECT_FLOAT_EQ(spikes->global_position().x, hx + (k.left ? -16 : 16));
        // Their height stays that of the hero, also on the ledge, where part of them reaches out
        // over the drop.
        EXPECT_FLOAT_EQ(spikes->global_position().y, y) << "not moved to the ground";
        EXPECT_TRUE(spikes->RightSpikes->visible && spikes->LeftSpikes->visible);
        until_free();
        step(40);
        EXPECT_EQ(tree.root()->find_child_of_type<MaruaderSkill1>(), nullptr) << "gone after its animation";
        // In the ledge case the dummy must go unhurt whatever the table's hit column holds: it
        // stands at y 608, 288 px below the spikes at 320.
        EXPECT_EQ(loss(target), k.ledge_x > 0 ? 0 : k.hit);
    }
}

TEST_F(MarauderRun, SlamGrowsWithTheLandingSpeed) {
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> blocks;
        eng::Vec2 start;
        int steer;       // steps of held Move_Right after take-off
        float landing_y;  // where the slam happens
    } cases[] = {
        {"standing leap on flat ground", {}, {400, 608}, 0, 608},
        {"off a high ledge", {{0, 14, 8}}, {440, 256}, 30, 608},
        {"onto a higher platform", {{18, 40, 14}}, {480, 608}, 30, 448},
    };
    double bonus[3] = {};
    int airtime[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        auto& k = cases[i];
        SCOPED_TRACE(k.name);
        clear();
        // The 30 steered steps must carry the hero across an edge. The ledge ends at 15 × 32 =
        // 480, 40 px from its start at 440; the platform begins at 18 × 32 = 576, 96 px from 480,
        // with its top at 14 × 32 = 448.
        build(k.blocks);
        spawn_hero(k.start);
        tap("Skill2");
        EXPECT_TRUE(marauder->leaping());
        if (k.steer) eng::input().action_press("Move_Right");
        int n = 0;
        for (; n < 400 && marauder->leaping(); ++n) {
            if (n == k.steer) eng::input().action_release("Move_Right");
            EXPECT_TRUE(marauder->skilllock);
            EXPECT_TRUE(marauder->Skill2CooldownTimer->is_stopped()) << "no cooldown before the landing";
            step();
        }
        // Released once more in case the landing came before the steering was over; a key still
        // held would move the hero in the next case.
        eng::input().action_release("Move_Right");
        airtime[i] = n;
        // Read after the landing, when the fall has set the bonus that the comparisons below use.
        bonus[i] = marauder->skill2velocitydamage;
        EXPECT_EQ(hero->animation->current(), "Skill_2_Land");
        EXPECT_NEAR(hero->global_position().y, k.landing_y, 1);
        until_free();
        EXPECT_FALSE(hero->statelock);
        EXPECT_FALSE(marauder->Skill2CooldownTimer->is_stopped()) << "cooldown from the cast end";
    }
    // A standing leap comes down at about its own take-off speed.
    EXPECT_NEAR(bonus[0], 0.02 * 580 * 1.75, 0.5);
    EXPECT_GT(bonus[1], bonus[0] * 1.2) << "a long fall hits much harder";
    EXPECT_LT(bonus[2], bonus[0]) << "a higher platform is reached sooner and slower";
    EXPECT_LT(airtime[2], airtime[0]);
}

TEST_F(MarauderRun, SlamHitsWhatIsAroundTheLandingOnce) {
    build();
    spawn_hero();
    Character* near = dummy(520);
    Character* behind = dummy(300);
    Character* far = dummy(700);
    step();
    tap("Skill2");
    while (marauder->leaping()) step();
    // The bonus is known once the leap has ended. At 20.3, about what a standing leap gives, this
    // is 15 × 22.3 = 334.5, cut to 334. A loss of exactly this amount also proves that each dummy
    // was hit once.
    double expected = std::trunc(15 * (2 + marauder->skill2velocitydamage));
    until_free();
    EXPECT_EQ(loss(near), expected);
    EXPECT_EQ(loss(behind), expected);
    EXPECT_EQ(loss(far), 0);
}

TEST_F(MarauderRun, LeapStartedWithAnotherActionStillLandsAndCoolsDown) {
    build();
    spawn_hero();
    Character* target = dummy(480);
    step();
    float ground = hero->global_position().y, top = ground;
    // Both actions go down before the same step, so the attack and the leap start together.
    eng::input().action_press("Basic_Attack");
    eng::input().action_press("Skill2");
    int landings = 0;
    std::string was;
    for (int i = 0; i < 240; ++i) {
        step();
        // y grows downwards, so the smallest value is the highest point of the leap.
        top = std::min(top, hero->global_position().y);
        const std::string& now = hero->animation->current();
        // Counts changes into the landing animation, not the steps it plays for. was holds a copy,
        // since now only refers to the current name.
        if (now == "Skill_2_Land" && was != now) ++landings;
        was = now;
    }
    eng::input().action_release("Basic_Attack");
    eng::input().action_release("Skill2");
    // The basic attack ended mid-air; the leap kept the hero and no second leap followed.
    EXPECT_EQ(landings, 1);
    // About 429 px, the height v²/2g for a take-off speed of 1015 and 2g of 2400. That speed
    // equals the 580 × 1.75 in the slam test.
    EXPECT_NEAR(ground - top, 1015.0 * 1015.0 / 2400, 40);
    EXPECT_GE(loss(target), std::trunc(15 * 2.0)) << "the slam landed";
}

TEST_F(MarauderRun, CryStacksBerserkByTheEnemiesAround) {
    struct Case {
        const char* name;
        std::vector<float> dummies;  // x of each
        // One stack comes from the cry itself and one from each enemy in reach, so three dummies
        // give 4. The dummy at x 1000 is 600 px from the hero and adds none.
        int berserk;
    } cases[] = {
        {"nobody around", {}, 1},
        {"three around", {250, 520, 640}, 4},
        {"one beyond the reach", {1000}, 1},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        build();
        spawn_hero();
        for (float x : k.dummies) dummy(x);
        step();
        std::vector<int> icons;
        // Records each berserk count the hero announces, in order, for the comparison at the end
        // of the case.
        hero->buffUI.connect([&](const std::string& key, int n) {
            if (key == "berserk") icons.push_back(n);
        });
        // Taken before the cry, as both the gains and the return to normal are measured against
        // these values.
        double attack = hero->attackspeed, move = hero->movementspeedmodifier, armor = hero->armor,
               resistance = hero->resistance;
        tap("Skill3");
        EXPECT_FALSE(marauder->Skill3CooldownTimer->is_stopped()) << "cooldown from the cast start";
        until_free();
        int b = k.berserk;
        ASSERT_EQ(hero->berserk, b);
        EXPECT_DOUBLE_EQ(hero->armor, armor + 20 * b);
        EXPECT_DOUBLE_EQ(hero->resistance, resistance + 20 * b);
        // The result is cut to a whole number, so one stack gives 15.75 and leaves the damage at
        // 15.
        EXPECT_DOUBLE_EQ(hero->damage, std::trunc(15 * (1 + 0.05 * b)));
        EXPECT_DOUBLE_EQ(hero->attackspeed, attack * (1 + 0.1 * b));
        EXPECT_GT(hero->movementspeedmodifier, move);

        // After a cooldown reset a second cry adds to the stacks and restarts the duration.
        step(120);
        marauder->Reset_Cooldowns();
        tap("Skill3");
        until_free();
        EXPECT_EQ(hero->berserk, 2 * b);
        // More than the 120 steps, or 2 seconds, have passed since the first cry. Without a
        // restart less than 8 of the 10 seconds would be left.
        EXPECT_GT(marauder->Skill3Duration->time_left(), 9);

        // The remaining time is turned into steps at 60 a second; the cast drops a fraction, and
        // the 2 extra steps make sure the timer has run out.
        step(int(marauder->Skill3Duration->time_left() * 60) + 2);
        EXPECT_EQ(hero->berserk, 0);
        EXPECT_DOUBLE_EQ(hero->attackspeed, attack);
        EXPECT_DOUBLE_EQ(hero->movementspeedmodifier, move);
        EXPECT_DOUBLE_EQ(hero->armor, armor);
        // Exactly three announcements: the first cry, the doubled stacks, and a single drop to 0
        // when the duration ends, not a countdown stack by stack.
        EXPECT_EQ(icons, (std::vector<int>{b, 2 * b, 0}));
    }
}

}  // namespace
