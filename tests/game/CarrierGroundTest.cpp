// Carriers placed on the floor: damage fields that tick or burst once, and
// strikes out of the ground; none of them survives being set over a pit.
#include "CarrierTestStage.h"
#include "game/carriers/GroundProjectile.h"
#include "game/carriers/StaticDOTProjectile.h"

using namespace vethrim;

namespace {

class Ground : public vethrim::testing::CarrierStage {};

TEST_F(Ground, FieldHitsNineteenTimesOrBurstsOnceAndIsThenRemoved) {
    struct Case {
        bool tickattack;
        size_t events;
    } cases[] = {{true, 19}, {false, 1}};
    for (auto& k : cases) {
        flat_floor();
        Character* hero = spawn(100, true);
        Character* a = spawn(300, false);
        Character* b = spawn(330, false);
        Character* outside = spawn(500, false);
        for (Character* m : {a, b}) m->maxhealth = m->health = 1e6;  // alive through every tick
        step();
        auto made = std::make_unique<StaticDOTProjectile>();
        made->tickattack = k.tickattack;
        made->HitTimer->wait_time = 0.05;
        eng::Handle<StaticDOTProjectile> field = add(std::move(made));
        auto& hits = record(field.get());
        field->Set_Variables(1, 0.5, 0, 0, hero, 0, {315, 100});
        EXPECT_EQ(field->global_position(), eng::Vec2(315, kFloor)) << "dropped onto the floor";
        EXPECT_TRUE(field->light->enabled);
        ASSERT_TRUE(step_until([&] { return !field; }, 4.0)) << k.tickattack;
        EXPECT_EQ(hits, std::vector<size_t>(k.events, 2)) << k.tickattack;
        EXPECT_GT(lost(a), 0);
        EXPECT_GT(lost(b), 0);
        EXPECT_EQ(lost(outside), 0);
        for (auto& c : world->children()) c->queue_free();
        step();
    }
}

TEST_F(Ground, StrikeHitsWhatStandsOverItAtItsStrikeFrameOnly) {
    flat_floor();
    Character* hero = spawn(100, true);
    Character* mob = spawn(400, false);
    step();
    eng::Handle<GroundProjectile> spike = add<GroundProjectile>();
    auto& hits = record(spike.get());
    std::vector<double> fixed;
    spike->Damage.connect([&](double d, Targets, double, double, double, double) { fixed.push_back(d); });
    spike->Set_Variables(1, 2, 0, 0, hero, {405, 200});
    EXPECT_EQ(spike->global_position().y, kFloor);
    seconds(0.2);
    EXPECT_TRUE(hits.empty()) << "before its strike frame";
    seconds(0.2);
    EXPECT_EQ(hits, (std::vector<size_t>{1}));
    EXPECT_EQ(fixed, (std::vector<double>{0})) << "always its source's damage × 2";
    EXPECT_DOUBLE_EQ(lost(mob), hero->damage * 2);
    ASSERT_TRUE(step_until([&] { return !spike; }, 1.0)) << "removed when its animation ends";
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(Ground, SetOverAPitItVanishesAtOnceWithoutHitting) {
    // A pit at x 288..384 with a mob hanging in it.
    std::string floor = std::string(9, '#') + "..." + std::string(68, '#');
    for (bool strike : {false, true}) {
        terrain({std::string(80, '.'), floor});
        Character* hero = spawn(100, true);
        Character* mob = spawn(336, false, 200);
        step();
        Carrier* c = nullptr;
        if (strike) {
            auto* g = add<GroundProjectile>();
            g->Set_Variables(1, 1, 0, 0, hero, {336, 200});
            c = g;
        } else {
            auto* f = add<StaticDOTProjectile>();
            f->Set_Variables(1, 1, 0, 0, hero, 0, {336, 200});
            c = f;
        }
        eng::Handle<Carrier> h(c);
        auto& hits = record(c);
        EXPECT_FALSE(c->live) << strike;
        step();
        EXPECT_FALSE(h) << strike;
        EXPECT_TRUE(hits.empty());
        EXPECT_EQ(lost(mob), 0);
        for (auto& n : world->children()) n->queue_free();
        step();
    }
}

}  // namespace
