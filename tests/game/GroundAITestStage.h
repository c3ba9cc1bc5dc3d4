// A small hand-built stage for the mob controller tests: a fixed-stage world
// director over text terrain ('#' solid, 32-px cells), the hero prefab standing
// where asked, and mob prefabs placed by asset path.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PhysicsFixture.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/MobClasses.h"
#include "game/characters/mobs/MobController.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

namespace vethrim::testing {

class MobStage : public GameFixture {
protected:
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    Character* hero = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        register_mob_classes();
    }

    // The hero's feet at `hero_at`; it cannot die here, so a test can watch the mobs at leisure.
    void build(const std::vector<std::string>& rows, eng::Vec2 hero_at) {
        auto w = std::make_unique<WorldMaster>();
        w->stagetype = 1;
        w->manualplayerstart = hero_at;
        physics_test::add_terrain(w.get(), rows);
        world = w.get();
        tree.change_stage(std::move(w));
        tree.end_frame();
        hero = dynamic_cast<Character*>(world->player1.get());
        ASSERT_NE(hero, nullptr);
        hero->maxhealth = hero->health = 1e6;
    }

    Character* spawn(const std::string& asset, eng::Vec2 at) {
        std::string error;
        auto node = eng::assets().instance(asset, &error);
        EXPECT_NE(node, nullptr) << error;
        auto* c = dynamic_cast<Character*>(node.get());
        if (!c) return nullptr;
        c->position = at;
        world->add_child(std::move(node));
        return c;
    }

    template <class AI>
    static AI* ai(Character* c) {
        return c ? dynamic_cast<AI*>(mob_controller(*c)) : nullptr;
    }

    void run(double seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) tree.run_fixed_frame();
    }
    // Runs until `done` holds or the time is up; answers whether it held.
    template <class F>
    bool run_until(double seconds, F done) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) {
            tree.run_fixed_frame();
            if (done()) return true;
        }
        return false;
    }
};

}  // namespace vethrim::testing
