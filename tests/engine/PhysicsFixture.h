// Shared set-up of the physics tests: terrain drawn as text ('#' solid,
// '=' one-way, anything else empty; 32-px cells) and a body driven by a lambda.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainNode.h"

namespace physics_test {

using namespace eng;

inline std::shared_ptr<const TileSet> test_tiles() {
    auto set = std::make_shared<TileSet>();
    set->tiles.resize(2);
    set->tiles[0].collision = TileCollision::Solid;
    set->tiles[1].collision = TileCollision::OneWay;
    return set;
}

// Placed after creation, as the stage builder moves its tiles into place.
inline TerrainNode* add_terrain(Node* parent, const std::vector<std::string>& rows, Vec2 at = {}) {
    int w = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    TerrainGrid g(w, static_cast<int>(rows.size()), 32, test_tiles());
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x)
            g.set_tile(x, y, rows[y][x] == '#' ? 1 : rows[y][x] == '=' ? 2 : 0);
    auto* t = parent->make_child<TerrainNode>("Terrain", std::move(g));
    t->position = at;
    return t;
}

// Moves with move_and_slide every fixed step: gravity, then `think`, then the move.
struct Mover : KinematicBody {
    Vec2 velocity;
    float gravity = 0;
    std::function<void(Mover&)> think;
    void _physics_process(double dt) override {
        velocity.y += gravity * static_cast<float>(dt);
        if (think) think(*this);
        velocity = move_and_slide(velocity);
    }
};

inline Mover* add_mover(Node* parent, Vec2 at, Vec2 velocity = {}, float gravity = 0) {
    auto* m = parent->make_child<Mover>();
    m->shape = {-16, -32, 32, 32};  // feet at the origin
    m->position = at;
    m->velocity = velocity;
    m->gravity = gravity;
    return m;
}

inline void run(SceneTree& tree, int frames) {
    for (int i = 0; i < frames; ++i) tree.run_fixed_frame();
}

}  // namespace physics_test
