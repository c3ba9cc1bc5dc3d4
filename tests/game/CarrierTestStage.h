// A flat test stage for damage carriers: a floor at y = 288 (optionally with
// walls, platforms and pits drawn as text), characters of either side on it,
// and a record of every `Damage` event a carrier sends.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PhysicsFixture.h"
#include "game/carriers/Carrier.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/Character.h"
#include "support/GameFixture.h"

namespace vethrim::testing {

class CarrierStage : public GameFixture {
protected:
    static constexpr float kFloor = 288;
    eng::SceneTree tree;
    eng::Node* world = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        register_carrier_classes();
        world = tree.root()->make_child<eng::Node>("World");
    }
    // 32-px cells from (0, 256): row 0 is above the floor, row 1 is the floor.
    void terrain(std::vector<std::string> rows) { physics_test::add_terrain(world, rows, {0, 256}); }
    void flat_floor() { terrain({std::string(80, '.'), std::string(80, '#')}); }

    // A character standing at x; heroes are faction 0, mobs 1. Crits off.
    Character* spawn(float x, bool hero, float y = kFloor) {
        auto* c = world->make_child<Character>();
        c->playerinput = hero;
        c->faction = hero ? 0 : 1;
        c->set_global_position({x, y});
        c->critchance = 0;
        return c;
    }
    static double lost(const Character* c) { return c->maxhealth - c->health; }

    template <class Kind>
    Kind* add(std::unique_ptr<Kind> k = std::make_unique<Kind>()) {
        return static_cast<Kind*>(world->add_child(std::move(k)));
    }
    // Every Damage event of a carrier, by the number of its targets.
    std::vector<size_t>& record(Carrier* c) {
        auto& log = logs_.emplace_back(std::make_unique<std::vector<size_t>>());
        auto* out = log.get();
        c->Damage.connect([out](double, Targets t, double, double, double, double) { out->push_back(t.size()); });
        return *out;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    void seconds(double s) { step(int(s * 60 + 0.5)); }
    // Steps until the condition holds, at most `limit` seconds; answers whether it did.
    template <class F>
    bool step_until(F done, double limit) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

private:
    std::vector<std::unique_ptr<std::vector<size_t>>> logs_;
};

}  // namespace vethrim::testing
