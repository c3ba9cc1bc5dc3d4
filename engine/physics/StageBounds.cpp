/*
 * Keeps the stage's bounds registered with the tree's physics world from entering the tree until
 * leaving it.
 */
#include "engine/physics/StageBounds.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void StageBounds::_enter_tree() {
    world_ = &tree()->physics();
    world_->set_bounds(this);
}

void StageBounds::_exit_tree() {
    if (world_) world_->clear_bounds(this);
    world_ = nullptr;
}

}  // namespace eng
