// A flat stage run by a real director with the real hero on it, for the props
// the hero walks up to and the items it picks up: a floor at y = 288 and the
// Wayfarer standing at x = 100.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/PhysicsFixture.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/WorldItem.h"
#include "support/GameFixture.h"

namespace vethrim::testing {

class ChestStage : public GameFixture {
protected:
    static constexpr float kFloor = 288;
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    Character* hero = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        // As the program does after opening the profile.
        game_variables().Set_Available_Items();
        game_settings().apply_bindings(eng::input());
        auto w = std::make_unique<WorldMaster>();
        w->stagetype = 1;
        w->manualplayerstart = {100, kFloor};
        physics_test::add_terrain(w.get(), {std::string(80, '.'), std::string(80, '#')}, {0, 256});
        tree.change_stage(std::move(w));
        step();
        world = dynamic_cast<WorldMaster*>(tree.current_stage());
        ASSERT_TRUE(world);
        hero = dynamic_cast<Character*>(world->player1.get());
        ASSERT_TRUE(hero) << "the stage has no hero";
        step(10);
    }
    // A prefab standing on the floor at x, created as loot placement creates props.
    template <class T>
    T* place(const std::string& asset, float x, float y = kFloor) {
        std::string why;
        auto node = eng::assets().instance(asset, &why);
        EXPECT_TRUE(node) << why;
        auto* t = dynamic_cast<T*>(node.get());
        EXPECT_TRUE(t) << asset;
        if (!t) return nullptr;
        world->add_child(std::move(node));
        t->set_global_position({x, y});
        step();
        return t;
    }
    void hero_to(float x) {
        hero->set_global_position({x, kFloor});
        step(2);
    }
    void press(const std::string& action) {
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
        step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    void seconds(double s) { step(int(s * 60 + 0.5)); }
    std::vector<WorldItem*> world_items() const {
        std::vector<WorldItem*> out;
        for (auto& c : world->children())
            if (auto* i = dynamic_cast<WorldItem*>(c.get()); i && !i->is_queued_for_deletion()) out.push_back(i);
        return out;
    }
};

}  // namespace vethrim::testing
