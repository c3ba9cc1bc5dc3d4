// Straight-flying carriers: faction filtering, pierce, terrain, lifetime, a
// freed source, ticking hits and boomerangs that come home.
#include "CarrierTestStage.h"
#include "game/carriers/BoomerangProjectile.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/TickingLinearProjectile.h"

using namespace vethrim;

namespace {

class Linear : public vethrim::testing::CarrierStage {
protected:
    // Fired by `from` along +x at chest height.
    LinearProjectile* shoot(Character* from, std::function<void(LinearProjectile&)> tune = {}) {
        auto* p = add<LinearProjectile>();
        if (tune) tune(*p);
        p->Set_Variables(1, 1, 0, 1, from, 0, {1, 0}, {30, -40}, false);
        return p;
    }
};

TEST_F(Linear, HitsOnlyTheOtherFactionAndStopsUnlessPiercing) {
    for (bool piercing : {false, true}) {
        flat_floor();
        Character* mob = spawn(100, false);
        Character* ally = spawn(300, false);
        Character* first = spawn(500, true);
        Character* second = spawn(700, true);
        step();
        eng::Handle<Carrier> shot = shoot(mob, [&](LinearProjectile& p) { p.piercing = piercing; });
        auto& hits = record(shot.get());
        ASSERT_TRUE(step_until([&] { return !hits.empty(); }, 1.0));
        if (!piercing) {
            ASSERT_TRUE(shot) << "debris lasts a moment";
            EXPECT_FALSE(shot->live);
            EXPECT_LT(shot->global_position().x, 520) << "stopped at the first hero";
        }
        seconds(0.6);
        EXPECT_EQ(lost(ally), 0) << "its own side is never hit";
        EXPECT_EQ(lost(first), mob->damage);
        EXPECT_EQ(lost(second), piercing ? mob->damage : 0) << piercing;
        EXPECT_EQ(hits.size(), piercing ? 2u : 1u) << "each Character is hit once, in its own event";
        if (!piercing) {
            EXPECT_FALSE(shot) << "removed half a second after the hit";
        }
        for (auto& c : world->children()) c->queue_free();
        step();
    }
}

TEST_F(Linear, CarrierOfAFreedSourceDealsNothing) {
    flat_floor();
    Character* mob = spawn(100, false);
    Character* hero = spawn(400, true);
    step();
    LinearProjectile* shot = shoot(mob, [](LinearProjectile& p) { p.maxspeed = 300; });
    EXPECT_EQ(shot->faction, 1);
    mob->queue_free();
    step();
    ASSERT_TRUE(step_until([&] { return !shot->live; }, 2.0)) << "it still meets the hero";
    EXPECT_EQ(lost(hero), 0);
}

TEST_F(Linear, SetUpWithoutASourceDoesNothing) {
    flat_floor();
    auto* shot = add<LinearProjectile>();
    shot->Set_Variables(1, 1, 0, 1, nullptr, 0, {1, 0}, {30, -40}, false);
    step(5);
    EXPECT_EQ(shot->global_position(), eng::Vec2(0, 0));
    EXPECT_EQ(shot->velocity, eng::Vec2(0, 0));
}

TEST_F(Linear, TerrainStopsItOnlyWithCollision) {
    struct Case {
        bool collision;
        bool hero_hit;
    } cases[] = {{true, false}, {false, true}};
    for (auto& k : cases) {
        // A wall two cells high at x 256..288 between the mob and the hero.
        terrain({std::string(8, '.') + "#" + std::string(71, '.'), std::string(8, '.') + "#" + std::string(71, '.'),
                 std::string(80, '#')});
        Character* mob = spawn(100, false, 320);
        Character* hero = spawn(450, true, 320);
        step();
        LinearProjectile* shot = shoot(mob, [&](LinearProjectile& p) { p.collision = k.collision; });
        ASSERT_TRUE(step_until([&] { return !shot->live; }, 1.5));
        EXPECT_EQ(lost(hero) > 0, k.hero_hit) << k.collision;
        if (k.collision) {
            EXPECT_LT(shot->global_position().x, 260) << "stopped at the wall's face";
        }
        for (auto& c : world->children()) c->queue_free();
        step();
    }
}

TEST_F(Linear, LifetimeEndsAFlightThatMeetsNothingAndDebrisIsRemoved) {
    flat_floor();
    Character* mob = spawn(100, false);
    step();
    eng::Handle<LinearProjectile> shot = shoot(mob, [](LinearProjectile& p) {
        p.maxspeed = 100;
        p.LifetimeTimer->wait_time = 0.5;
    });
    seconds(0.45);
    EXPECT_TRUE(shot->live);
    seconds(0.1);
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->live);
    EXPECT_FALSE(shot->sprite->visible);
    seconds(0.55);
    EXPECT_FALSE(shot) << "removed half a second after the explosion";
}

TEST_F(Linear, AimedShotHeadsForThePointAndFacesIt) {
    flat_floor();
    Character* mob = spawn(100, false);
    step();
    auto* shot = add<LinearProjectile>();
    shot->Set_Variables(1, 1, 1, 1, mob, 0, {430, 60}, {30, -40}, true);  // from (130, 248): (300, -188) away
    EXPECT_NEAR(shot->velocity.x / shot->velocity.y, 300.0 / -188.0, 1e-4);
    EXPECT_NEAR(shot->velocity.length(), 1000, 1e-2);
    EXPECT_NEAR(shot->rotation, std::atan2(-188.f, 300.f) + 1.5707963f, 1e-4) << "its look points along −y";
}

TEST_F(Linear, TickingHitsEverythingOverlappingAtEachTickUntilItsLifetimeEnds) {
    flat_floor();
    Character* hero = spawn(100, true);
    Character* a = spawn(130, false);
    Character* b = spawn(140, false);
    step();
    auto* wave = add<TickingLinearProjectile>();
    wave->HitArea->shapes = {eng::Shape2D::circle({0, 0}, 40)};
    wave->maxspeed = 1;
    wave->TickTimer->wait_time = 0.3;
    wave->DespawnTimer->wait_time = 1.0;
    auto& hits = record(wave);
    wave->Set_Variables(1, 0.5, 0, 1, hero, 0, {1, 0}, {35, -40}, false);
    seconds(0.25);
    EXPECT_TRUE(hits.empty()) << "entering deals nothing without collisiondamage";
    seconds(1.0);
    EXPECT_EQ(hits, (std::vector<size_t>{2, 2, 2})) << "ticks at 0.3, 0.6 and 0.9 s, both mobs in one event each";
    EXPECT_FALSE(wave->live);
    EXPECT_GT(lost(a), 0);
    EXPECT_GT(lost(b), 0);
    EXPECT_EQ(lost(hero), 0);
}

class Boomerang : public vethrim::testing::CarrierStage {
protected:
    BoomerangProjectile* throw_from(Character* hero) {
        auto* b = add<BoomerangProjectile>();
        b->maxspeed = 500;
        b->ReturnTimer->wait_time = 0.4;
        b->LifetimeTimer->wait_time = 8;
        b->Set_Variables(1, 1, 1, 1, hero, 0, {1, 0}, {0, -24}, false);
        return b;
    }
};

TEST_F(Boomerang, ComesBackToASourceThatMoved) {
    flat_floor();
    Character* hero = spawn(200, true);
    step();
    eng::Handle<BoomerangProjectile> b = throw_from(hero);
    seconds(0.3);
    EXPECT_GT(b->global_position().x, 400) << "it flies at twice its velocity";
    hero->set_global_position({900, kFloor});
    ASSERT_TRUE(step_until([&] { return !b->live; }, 6.0));
    EXPECT_TRUE(b->returning);
    // The debris stays where it was caught.
    EXPECT_LT(b->global_position().distance_to(hero->global_position() + BoomerangProjectile::kCatchOffset),
              BoomerangProjectile::kCatchDistance)
        << "caught where the hero is now";
}

TEST_F(Boomerang, WithCollisionItEndsAtAWallsFace) {
    // A wall two cells high at x 256..288 between the thrower and a mob.
    terrain({std::string(8, '.') + "#" + std::string(71, '.'), std::string(8, '.') + "#" + std::string(71, '.'),
             std::string(80, '#')});
    Character* hero = spawn(100, true, 320);
    Character* mob = spawn(450, false, 320);
    step();
    auto* b = add<BoomerangProjectile>();
    b->maxspeed = 1500;  // 50 px a step: a wall of 32 px would be jumped by an unchecked move
    b->collision = true;
    b->LifetimeTimer->wait_time = 8;
    b->Set_Variables(1, 1, 1, 1, hero, 0, {1, 0}, {0, -24}, false);
    ASSERT_TRUE(step_until([&] { return !b->live; }, 1.0));
    EXPECT_LT(b->global_position().x, 256) << "it stops at the wall's face";
    EXPECT_GT(b->global_position().x, 200);
    EXPECT_EQ(lost(mob), 0);
}

TEST_F(Boomerang, EndsWhenItsSourceIsGone) {
    flat_floor();
    Character* hero = spawn(200, true);
    step();
    eng::Handle<BoomerangProjectile> b = throw_from(hero);
    seconds(0.2);
    hero->queue_free();
    step();
    EXPECT_TRUE(b->live) << "it keeps flying until it would turn home";
    seconds(0.3);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->live) << "nothing to come back to";
}

TEST_F(Boomerang, ReturnsToADeadSourceStillLying) {
    flat_floor();
    Character* hero = spawn(200, true);
    step();
    eng::Handle<BoomerangProjectile> b = throw_from(hero);
    hero->health = 0;  // the corpse stays in the world
    ASSERT_TRUE(step_until([&] { return !b->live; }, 6.0));
    EXPECT_LT(b->global_position().distance_to(hero->global_position() + eng::Vec2(0, -24)),
              BoomerangProjectile::kCatchDistance + 20);
}

}  // namespace
