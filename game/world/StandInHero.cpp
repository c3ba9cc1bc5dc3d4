/*
 * Builds a plain capsule body and, each physics step, turns input into a velocity that
 * move_and_slide applies and hands back for the next step.
 */
#include "game/world/StandInHero.h"

#include "engine/input/Input.h"

namespace vethrim {

StandInHero::StandInHero() : eng::KinematicBody("Player") {
    // The box spans y from -92 to 0, so the node's position lies at the feet.
    shape = {-22, -92, 44, 92};
    sprite_ = make_child<eng::Sprite>("Sprite");
    sprite_->size = {56, 100};
    sprite_->offset = {0, -50};
    sprite_->shape = eng::PlaceholderShape::Capsule;
    sprite_->base_color = eng::Color(1.0f, 0.78f, 0.2f);
    sprite_->outline = eng::Color(1, 1, 1);
    sprite_->z_index = 10;
}

void StandInHero::_physics_process(double dt) {
    auto& in = eng::input();
    float dir = in.strength("Move_Right") - in.strength("Move_Left");
    velocity.x = dir * speed;
    if (dir != 0) sprite_->flip_h = dir < 0;
    velocity.y += gravity * float(dt);
    if (is_on_floor() && in.is_just_pressed("Jump")) velocity.y = -jump_speed;
    velocity = move_and_slide(velocity);
}

}  // namespace vethrim
