// A box moved by code: it sweeps through the terrain (no tunnelling), slides
// along what stops it and reports floor, wall and ceiling contact. Bodies do
// not collide with each other; areas and rays detect them by layer.
#pragma once
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class KinematicBody : public Node {
public:
    explicit KinematicBody(std::string name = "KinematicBody") : Node(std::move(name)) {}

    Rect2 shape{-16, -32, 32, 32};  // relative to the node; {-24,-96,48,96} has its feet at the origin
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    bool collide_terrain = true;
    bool drop_through_oneway = false;  // one-way tiles do not hold it while set

    // Moves by velocity (px/s) times the tree's physics step and slides along
    // the terrain; answers the velocity with the blocked components zeroed.
    Vec2 move_and_slide(Vec2 velocity);
    // Whether moving by `motion` (px) would meet the terrain; does not move.
    bool test_move(Vec2 motion) const;

    bool is_on_floor() const { return on_floor_; }
    bool is_on_wall() const { return on_wall_; }
    bool is_on_ceiling() const { return on_ceiling_; }
    // +1 when the wall touched is on the left (its normal points right), -1 on the right, 0 none.
    float wall_normal_x() const { return wall_normal_x_; }

    Rect2 global_shape() const { return {global_position() + shape.pos, shape.size}; }

    void _enter_tree() override;
    void _exit_tree() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world() const;
    std::optional<float> oneway_bottom() const;

    bool on_floor_ = false, on_wall_ = false, on_ceiling_ = false;
    float wall_normal_x_ = 0;
    PhysicsLink link_;
};

}  // namespace eng
