/*
 * Keeps a block of terrain registered with the physics world while it is in the tree, and queues
 * it for painting.
 */
#include "engine/physics/TerrainNode.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"

namespace eng {

void TerrainNode::_enter_tree() {
    sync_origin();
    world_ = &tree()->physics();
    world_->add_terrain(this);
}

void TerrainNode::_exit_tree() {
    if (world_) world_->remove_terrain(this);
    world_ = nullptr;
}

void TerrainNode::_draw(DrawList& out) {
    sync_origin();
    // The command points at this node's grid, so the node must outlive the list's use.
    out.add(TerrainCmd{&grid}, z_index);
}

}  // namespace eng
