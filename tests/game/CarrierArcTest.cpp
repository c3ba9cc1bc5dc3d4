// Carriers under gravity: lobs aimed over a point, terrain seen only on the
// way down, splitting at the top of the arc, blasts, and the bouncing bomb.
#include <cmath>

#include "CarrierTestStage.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/carriers/TimedProjectile.h"
#include "game/characters/mobs/BossCarriers.h"

using namespace vethrim;

namespace {

class Parabolic : public vethrim::testing::CarrierStage {
protected:
    // The order matters: tune sets the fields, add hands the projectile to the world, and
    // Set_Variables launches it. Tests that pass std::nullopt for the target set the velocity
    // themselves afterwards.
    ParabolicProjectile* lob(Character* from, std::optional<eng::Vec2> at, eng::Vec2 start,
                             std::function<void(ParabolicProjectile&)> tune = {}) {
        auto made = std::make_unique<ParabolicProjectile>();
        if (tune) tune(*made);  // before it enters the world, as a prefab's fields are
        auto* p = add(std::move(made));
        p->Set_Variables(1, 1, 1, 1, from, at, 0, start);
        return p;
    }
};

TEST_F(Parabolic, AimedLobPassesFiftyPixelsAboveItsTarget) {
    struct Case {
        eng::Vec2 offset;
        double speed;
        bool clamped;
    } cases[] = {
        {{400, 0}, 0, false},       // the random launch speed, rightward
        {{-300, -100}, 0, false},   // leftward and uphill
        {{200, -900}, 700, true},   // far too steep: the climb is capped
    };
    Character* mob = spawn(100, false);
    for (auto& k : cases) {
        eng::Vec2 start{1000, 0}, target = start + k.offset;
        auto* p = lob(mob, target, start, [&](ParabolicProjectile& q) { q.selectedlaunchspeed = k.speed; });
        const eng::Vec2 v = p->velocity;
        const double hs = k.speed != 0 ? k.speed : p->launchspeed;
        EXPECT_GE(p->launchspeed, 600);
        EXPECT_LE(p->launchspeed, 800);
        EXPECT_NEAR(v.x, std::copysign(hs, k.offset.x), 1e-3);
        if (k.clamped) {
            // Climbing 950 px while crossing 200 px at 700 px/s leaves 0.286 s. Gravity takes 0.5
            // × 1200 × 0.286² = 49 px, so about 3500 px/s upward would be needed; the launch stops
            // at 1200.
            EXPECT_FLOAT_EQ(v.y, -1200);
            continue;
        }
        // Where the arc is when it reaches the target's x.
        double t = k.offset.x / v.x;
        // Free fall under a gravity of 1200. At 800 px/s the 400 px case takes 0.5 s and must
        // leave at -400: -400 × 0.5 + 150 = -50, which is 50 px above the target.
        double y = start.y + v.y * t + 0.5 * 1200 * t * t;
        EXPECT_NEAR(y, target.y - 50, 0.5) << k.offset.x;
        p->queue_free();
    }
}

TEST_F(Parabolic, RisesThroughAPlatformAndStopsOnItComingDown) {
    // A solid platform at y 256..288 over the whole width, the floor at 384.
    terrain({std::string(80, '#'), std::string(80, '.'), std::string(80, '.'), std::string(80, '.'),
             std::string(80, '#')});
    Character* mob = spawn(100, false, 384);
    eng::Handle<ParabolicProjectile> p = lob(mob, std::nullopt, {600, 360});
    // The climb is 900² / (2 × 1200) = 337.5 px. From y = 360, under the platform, the top of the
    // arc lies near 22, well above the platform's upper face at 256.
    p->velocity = {0, -900};  // a straight lob through the platform
    float top = 1e9f;
    ASSERT_TRUE(step_until([&] {
        top = std::min(top, p->global_position().y);
        return !p->live;
    }, 3.0));
    EXPECT_LT(top, 200) << "it went up through the platform";
    EXPECT_NEAR(p->global_position().y, 256, 8) << "and burst on its top on the way down";
}

TEST_F(Parabolic, SplitsAtTheTopIntoFourMoreHalvedPieces) {
    Character* hero = spawn(100, true);
    auto* p = lob(hero, eng::Vec2{900, 250}, {300, 250}, [](ParabolicProjectile& q) { q.splitprojectiles = true; });
    // Set after the launch but before the split, so the 0.8 expected below is half of what the
    // projectile holds at the top of its arc.
    p->damagecoef = 1.6;
    auto pieces = [&] {
        std::vector<ParabolicProjectile*> out;
        for (auto& c : world->children())
            if (auto* q = dynamic_cast<ParabolicProjectile*>(c.get())) out.push_back(q);
        return out;
    };
    // descending turns true at the top of the arc, so the wait stops at the step that splits.
    ASSERT_TRUE(step_until([&] { return p->descending; }, 2.0));
    auto all = pieces();
    ASSERT_EQ(all.size(), 5u) << "1 + 4";
    for (auto* q : all) {
        EXPECT_DOUBLE_EQ(q->damagecoef, 0.8);
        EXPECT_EQ(q->faction, 0);
        EXPECT_EQ(q->source.get(), hero);
        // The first projectile shares the halved damage; the checks below are for the four new
        // ones, measured against it.
        if (q == p) continue;
        EXPECT_FALSE(q->splitprojectiles);
        // Both have made the step of the split since.
        EXPECT_LT(q->global_position().distance_to(p->global_position()), 25);
        // One step of gravity adds 1200 / 60 = 20 px/s, which is all the vertical speed a new
        // piece may have.
        EXPECT_LE(std::fabs(q->velocity.y), 1200.f / 60 + 1e-3) << "no vertical speed of its own";
        EXPECT_LE(q->velocity.x, p->velocity.x) << "slowed in its direction of travel";
        EXPECT_GE(q->velocity.x, p->velocity.x - 300);
    }
    step(30);
    EXPECT_EQ(pieces().size(), 5u) << "the pieces do not split again";
}

TEST_F(Parabolic, HitsTheOwnerItMeetsOrEveryoneInItsBlast) {
    struct Case {
        bool explosion;
        size_t targets;
        eng::Vec2 start, velocity;
    } cases[] = {
        {false, 1, {600, 100}, {0, 300}},
        {true, 2, {600, 100}, {0, 300}},
        {true, 2, {610, 250}, {0, -600}},  // lobbed from inside the mob: it bursts on its first step
    };
    for (auto& k : cases) {
        flat_floor();
        Character* hero = spawn(100, true);
        Character* near_mob = spawn(600, false);
        spawn(640, false);          // within the blast
        Character* far_mob = spawn(900, false);
        spawn(560, true);           // its own side
        step();
        auto* p = lob(hero, std::nullopt, k.start, [&](ParabolicProjectile& q) {
            q.explosion = k.explosion;
            // A burst near x = 600 has the mobs at 600 and 640 within its 64 px and the one at 900
            // far outside. The ally at 560 is close enough, yet must not be counted.
            q.explosionmultiplier = 8;  // 64 px
        });
        p->velocity = k.velocity;
        auto& hits = record(p);
        ASSERT_TRUE(step_until([&] { return !p->live; }, 2.0));
        // There is one entry per Damage signal, holding its number of targets, so a single entry
        // means a single burst.
        ASSERT_EQ(hits.size(), 1u) << k.explosion;
        EXPECT_EQ(hits[0], k.targets) << k.explosion;
        EXPECT_GT(lost(near_mob), 0);
        EXPECT_EQ(lost(far_mob), 0);
        // The next case lays its own floor and figures, so these have to go first.
        for (auto& c : world->children()) c->queue_free();
        step();
    }
}

TEST_F(Parabolic, ArmDelayLetsItPassThroughWithoutHitting) {
    flat_floor();
    Character* hero = spawn(100, true);
    Character* mob = spawn(600, false);
    step();
    // The delay of 5 outlasts the 2 seconds allowed below, so the lob stays unarmed all the way
    // down through the mob.
    auto* p = lob(hero, std::nullopt, {600, 170}, [](ParabolicProjectile& q) { q.armdelay = 5; });
    p->velocity = {0, 100};
    ASSERT_TRUE(step_until([&] { return !p->live; }, 2.0)) << "the floor still ends it";
    EXPECT_EQ(lost(mob), 0);
}

class Leaving : public vethrim::testing::CarrierStage {};

TEST_F(Leaving, ACarrierThatLeavesTheStageEnds) {
    struct Case {
        const char* kind;
        // Stored, not run: the launch happens in the loop, once the floor and the mob exist.
        std::function<Carrier*(Character*)> launch;
    } cases[] = {
        {"witch-fire bolt flying off into the sky",
         [this](Character* mob) -> Carrier* {
             auto* b = add<WitchFireBolt>();
             b->Set_Variables(1, 1, 1, 1, mob, 0, mob->faction, {-0.3f, -1}, {600, 100}, 1.0);
             return b;
         }},
        {"lob falling past the end of the floor",
         [this](Character* mob) -> Carrier* {
             auto* p = add<ParabolicProjectile>();
             p->Set_Variables(1, 1, 1, 1, mob, std::nullopt, 0, {2700, 100});
             p->velocity = {100, 0};
             return p;
         }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.kind);
        flat_floor();
        Character* mob = spawn(600, false);
        step();
        // The handle turns empty when the carrier is freed, so its end can be seen without
        // touching a dead pointer.
        eng::Handle<Carrier> c(k.launch(mob));
        seconds(0.5);
        ASSERT_TRUE(c) << "it flies on for a while";
        EXPECT_TRUE(step_until([&] { return !c; }, 5.0)) << "it ends once far beyond every tile";
        for (auto& n : world->children()) n->queue_free();
        step();
    }
}

class Timed : public vethrim::testing::CarrierStage {};

TEST_F(Timed, BouncesAlongAndBurstsOnceWhenItsFuseEnds) {
    flat_floor();
    Character* hero = spawn(100, true);
    Character* a = spawn(260, false);
    Character* b = spawn(300, false);
    step();
    auto* bomb = add<TimedProjectile>();
    bomb->launchspeed = 300;
    bomb->armdelay = 1.5;
    // The bomb ends near x = 325. The mobs at 260 and 300 are then 65 and 25 px to the side,
    // inside the radius of 90; the thrower at 100 is 225 px off.
    bomb->HitArea->shapes = {eng::Shape2D::circle({0, 0}, 90)};
    auto& hits = record(bomb);
    bomb->Set_Variables(1, 2, 1, 1, hero, 0, {120, 200}, 1);
    float lowest = 0, rebound = 0;
    // The y axis points down, so the largest y is the lowest point reached and a negative speed is
    // a bounce upward.
    ASSERT_TRUE(step_until([&] {
        lowest = std::max(lowest, bomb->global_position().y);
        if (bomb->velocity.y < 0) rebound = std::min(rebound, bomb->velocity.y);
        return !bomb->live;
    }, 2.0));
    EXPECT_LE(lowest, kFloor) << "the floor stops it";
    EXPECT_LT(rebound, 0) << "it bounces";
    // 300 px/s losing 2 % a step: about 205 px in 1.5 s, never more than 250.
    EXPECT_NEAR(bomb->global_position().x, 120 + 205, 20);
    EXPECT_EQ(hits, (std::vector<size_t>{2})) << "both mobs in one burst, the thrower spared";
    EXPECT_GT(lost(a), 0);
    EXPECT_GT(lost(b), 0);
    EXPECT_EQ(lost(hero), 0);
    EXPECT_FALSE(bomb->sprite->visible);
}

}  // namespace
