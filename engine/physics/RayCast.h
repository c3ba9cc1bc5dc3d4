// A ray from the node to node + cast_to, refreshed every physics step while
// enabled, or at once on request. Reports the first area, body or terrain hit.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class RayCast : public Node {
public:
    explicit RayCast(std::string name = "RayCast", Vec2 to = {0, 50}) : Node(std::move(name)), cast_to(to) {}

    Vec2 cast_to{0, 50};  // relative to the node
    uint32_t collision_mask = 1;
    bool collide_with_terrain = true;
    bool collide_with_areas = false;
    bool collide_with_bodies = true;
    bool enabled = true;
    bool exclude_parent = true;  // the node holding the ray is never hit

    // Exceptions are matched against the collider itself; a freed one drops out.
    void add_exception(const Node* n);
    void remove_exception(const Node* n);
    void clear_exceptions() { exceptions_.clear(); }

    // Casts now, whether enabled or not.
    void force_raycast_update();

    bool is_colliding() const { return hit_ && collider_.get() != nullptr; }
    Node* collider() const { return hit_ ? collider_.get() : nullptr; }
    Vec2 collision_point() const { return point_; }
    Vec2 collision_normal() const { return normal_; }

    void _enter_tree() override;
    void _exit_tree() override;

private:
    struct Exception {
        const Node* node;
        std::weak_ptr<void> alive;
    };
    std::vector<Exception> exceptions_;
    std::vector<const Node*> scratch_;
    bool hit_ = false;
    Handle<Node> collider_;
    Vec2 point_, normal_;
    PhysicsWorld* world_ = nullptr;
    size_t index_ = 0;
    friend class PhysicsWorld;
};

}  // namespace eng
