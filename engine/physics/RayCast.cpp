/*
 * Casts a node's ray against the physics world and holds the answer until the next cast. Entering
 * the tree registers the ray with the world and leaving it unregisters it, so a cast made outside
 * the tree only clears the result.
 */
#include "engine/physics/RayCast.h"

#include <algorithm>

#include "engine/core/SceneTree.h"

namespace eng {

void RayCast::add_exception(const Node* n) {
    if (!n) return;
    // An expired entry at this address belonged to a freed node, so it does not count as a
    // duplicate.
    for (auto& e : exceptions_)
        if (e.node == n && !e.alive.expired()) return;
    exceptions_.push_back({n, n->lifetime().watch()});
}

void RayCast::remove_exception(const Node* n) {
    std::erase_if(exceptions_, [&](const Exception& e) { return e.node == n || e.alive.expired(); });
}

void RayCast::force_raycast_update() {
    hit_ = false;
    collider_.reset();
    point_ = normal_ = {};
    if (!world_) return;
    // Freed exceptions go first: a new node may come to live at the same address.
    std::erase_if(exceptions_, [](const Exception& e) { return e.alive.expired(); });
    scratch_.clear();
    for (auto& e : exceptions_) scratch_.push_back(e.node);
    // Added for this cast and not to exceptions_, so a new parent or a changed flag counts from
    // the next cast.
    if (exclude_parent && parent()) scratch_.push_back(parent());
    uint32_t targets = (collide_with_terrain ? RayTerrain : 0u) | (collide_with_areas ? RayAreas : 0u) |
                       (collide_with_bodies ? RayBodies : 0u);
    Vec2 from = global_position();
    if (auto h = world_->intersect_ray(from, from + cast_to, collision_mask, targets, scratch_)) {
        hit_ = true;
        collider_ = Handle<Node>(h->collider);
        point_ = h->point;
        normal_ = h->normal;
    }
}

void RayCast::_enter_tree() {
    world_ = &tree()->physics();
    world_->add_ray(this);
}

void RayCast::_exit_tree() {
    if (world_) world_->remove_ray(this);
    world_ = nullptr;
    hit_ = false;
    collider_.reset();
}

}  // namespace eng
