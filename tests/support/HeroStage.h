// A bare stage for driving one hero by scripted input against training
// dummies: placing prefabs on the floor, stepping, tapping actions and
// finding what the hero's skills left in the world.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "support/GameFixture.h"

namespace vethrim::testing {

class HeroStage : public GameFixture {
protected:
    eng::SceneTree tree;
    Character* hero = nullptr;

    // A prefab standing on the floor at y = 288.
    Character* add(const std::string& asset, float x) {
        auto n = eng::assets().instance(asset);
        EXPECT_NE(n, nullptr) << asset;
        auto* c = static_cast<Character*>(n.get());
        c->basecritchance = 0;  // resolved amounts without the 1% crit
        c->position = {x, 288};
        tree.root()->add_child(std::move(n));
        return c;
    }
    Character* dummy(float x) { return add("CHARACTERS/TrainingDummy", x); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    void tap(const char* action) {
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
    }
    // Steps until the hero's cast is over; the steps it took.
    int until_free(const PlayerController& controller, int limit = 600) {
        int n = 0;
        while (controller.skilllock && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    template <class T>
    std::vector<T*> all(const std::string& name = "") const {
        std::vector<T*> out;
        for (auto& c : tree.root()->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && (name.empty() || c->name() == name)) out.push_back(t);
        return out;
    }
    static double lost(const Character* c) { return c->maxhealth - c->health; }
};

}  // namespace vethrim::testing
