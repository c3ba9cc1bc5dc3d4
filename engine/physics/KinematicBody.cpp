#include "engine/physics/KinematicBody.h"

#include "engine/core/SceneTree.h"

namespace eng {

namespace {
// A resting body is held by a floor this close below it.
constexpr float kFloorProbe = 1.0f;
// Moving, stopping and sliding again: a corner takes two, a third is a spare.
constexpr int kMaxSlides = 4;
}  // namespace

PhysicsWorld* KinematicBody::world() const { return link_.world; }

std::optional<float> KinematicBody::oneway_bottom() const {
    if (drop_through_oneway) return std::nullopt;
    return global_shape().bottom();
}

Vec2 KinematicBody::move_and_slide(Vec2 velocity) {
    on_floor_ = on_wall_ = on_ceiling_ = false;
    wall_normal_x_ = 0;
    if (!tree()) return velocity;
    float dt = static_cast<float>(tree()->physics_dt());
    Vec2 motion = velocity * dt;
    if (!collide_terrain || !world()) {
        position += motion;
        return velocity;
    }
    // Tiles one-way are judged against where the feet were before the move.
    std::optional<float> oneway = oneway_bottom();
    Vec2 start = global_position();
    Vec2 moved;
    for (int i = 0; i < kMaxSlides && (motion.x != 0 || motion.y != 0); ++i) {
        Rect2 box{start + moved + shape.pos, shape.size};
        auto hit = world()->sweep(box, motion, oneway);
        if (!hit) {
            moved += motion;
            break;
        }
        moved += motion * hit->t;
        motion = motion * (1 - hit->t);
        if (hit->normal.y != 0) {
            (hit->normal.y < 0 ? on_floor_ : on_ceiling_) = true;
            motion.y = 0;
            velocity.y = 0;
        } else {
            on_wall_ = true;
            wall_normal_x_ = hit->normal.x;
            motion.x = 0;
            velocity.x = 0;
        }
    }
    if (!on_floor_ && velocity.y >= 0) {
        // Resting (or moving too little to touch): a floor just below still holds it.
        Rect2 box{start + moved + shape.pos, shape.size};
        if (auto hit = world()->sweep(box, {0, kFloorProbe}, oneway); hit && hit->normal.y < 0) {
            moved.y += kFloorProbe * hit->t;
            on_floor_ = true;
        }
    }
    position += moved;
    return velocity;
}

bool KinematicBody::test_move(Vec2 motion) const {
    if (!world() || !collide_terrain) return false;
    return world()->sweep(global_shape(), motion, oneway_bottom()).has_value();
}

void KinematicBody::_enter_tree() { tree()->physics().add_body(this); }

void KinematicBody::_exit_tree() {
    if (world()) world()->remove_body(this);
}

}  // namespace eng
