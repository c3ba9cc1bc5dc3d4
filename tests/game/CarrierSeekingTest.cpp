// Homing carriers: the nearest enemy, steering that gives up close in,
// piercing from one target to the next, and a lifetime without a target.
#include "CarrierTestStage.h"
#include "game/carriers/SeekingProjectile.h"

using namespace vethrim;

namespace {

class Seeking : public vethrim::testing::CarrierStage {
protected:
    Character* mob_at(float x) {
        Character* c = spawn(x, false);
        c->bufflocation = {0, -40};
        return c;
    }
    // The aimed start: leaving rightward from a world point.
    SeekingProjectile* fire(Character* from, eng::Vec2 at, std::function<void(SeekingProjectile&)> tune = {}) {
        auto made = std::make_unique<SeekingProjectile>();
        made->maxspeed = 500;
        if (tune) tune(*made);
        auto* s = add(std::move(made));
        s->Set_Variables_Special(1, 1, 1, 1, from, 0, 1, at);
        return s;
    }
};

TEST_F(Seeking, RisesFromItsSourceAndHomesOnTheNearestEnemy) {
    flat_floor();
    Character* hero = spawn(100, true);
    hero->bufflocation = {0, -40};
    Character* ally = spawn(250, true);
    Character* near_mob = mob_at(500);
    Character* far_mob = mob_at(650);
    step();
    auto* s = add<SeekingProjectile>();
    s->maxspeed = 500;
    auto& hits = record(s);
    s->Set_Variables(1, 1, 1, 1, hero, 0);
    EXPECT_EQ(s->global_position(), eng::Vec2(100, kFloor - 80)) << "twice the buff height above its source";
    EXPECT_LT(s->heading.y, -0.8f) << "launched upward";
    ASSERT_TRUE(step_until([&] { return s->exploded; }, 3.0));
    EXPECT_EQ(hits, (std::vector<size_t>{1}));
    EXPECT_GT(lost(near_mob), 0);
    EXPECT_EQ(lost(far_mob), 0);
    EXPECT_EQ(lost(ally), 0);
}

TEST_F(Seeking, WithoutFullTrackingItStopsSteeringCloseInAndMisses) {
    for (bool fulltrack : {true, false}) {
        flat_floor();
        Character* hero = spawn(100, true);
        Character* mob = mob_at(600);
        step();
        eng::Handle<SeekingProjectile> s = fire(hero, {100, 248}, [&](SeekingProjectile& p) {
            p.fulltrack = fulltrack;
            p.DespawnTimer->wait_time = 2;
        });
        step(3);
        EXPECT_EQ(s->target.get(), mob) << "found once the area has looked around";
        ASSERT_TRUE(step_until([&] { return s->global_position().x >= 420; }, 2.0));
        EXPECT_EQ(s->tracking, fulltrack) << "within 200 px";
        mob->set_global_position({300, kFloor});  // steps back behind it
        ASSERT_TRUE(step_until([&] { return s->exploded; }, 3.0));
        EXPECT_EQ(lost(mob) > 0, fulltrack) << fulltrack;
        for (auto& c : world->children()) c->queue_free();
        step();
    }
}

TEST_F(Seeking, PiercingGoesOnToNewTargetsAndEndsOnTheThird) {
    flat_floor();
    Character* hero = spawn(100, true);
    std::vector<Character*> mobs{mob_at(400), mob_at(560), mob_at(720), mob_at(880)};
    step();
    auto* s = fire(hero, {150, 248}, [](SeekingProjectile& p) { p.piercing = true; });
    auto& hits = record(s);
    ASSERT_TRUE(step_until([&] { return s->exploded; }, 4.0));
    EXPECT_EQ(hits, (std::vector<size_t>{1, 1, 1}));
    // Each of the first three once: the one behind is nearer than the next when it pierces the second.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lost(mobs[size_t(i)]), hero->damage) << i;
    EXPECT_EQ(lost(mobs[3]), 0);
    EXPECT_EQ(s->pierceamount, 0);
}

TEST_F(Seeking, WithoutATargetItKeepsItsHeadingUntilItsLifetimeEnds) {
    flat_floor();
    Character* hero = spawn(100, true);
    step();
    eng::Handle<SeekingProjectile> s = fire(hero, {100, 200}, [](SeekingProjectile& p) {
        p.DespawnTimer->wait_time = 0.5;
        p.EndTimer->wait_time = 0.3;
    });
    seconds(0.4);
    EXPECT_EQ(s->velocity, eng::Vec2(500, 0));
    seconds(0.2);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->exploded);
    EXPECT_FALSE(s->sprite->visible);
    seconds(0.35);
    EXPECT_FALSE(s) << "removed by its end timer";
}

}  // namespace
