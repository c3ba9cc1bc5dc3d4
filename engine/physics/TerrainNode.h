// One block of tile terrain in the stage: registers its grid with the physics
// world and draws it. Its grid's origin follows the node's global position.
#pragma once
#include "engine/core/Node.h"
#include "engine/physics/Terrain.h"

namespace eng {

class PhysicsWorld;

class TerrainNode : public Node {
public:
    explicit TerrainNode(std::string name = "Terrain") : Node(std::move(name)) {}
    TerrainNode(std::string name, TerrainGrid g) : Node(std::move(name)), grid(std::move(g)) {}

    TerrainGrid grid;

    // Puts the grid where the node is now (the world calls it before using the grid).
    void sync_origin() { grid.origin = global_position(); }

    void _enter_tree() override;
    void _exit_tree() override;
    void _draw(DrawList& out) override;

private:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
