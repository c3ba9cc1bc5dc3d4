// A hero that only walks, jumps and falls: used when the chosen hero's prefab
// cannot be built, so that a stage can always be played and inspected.
#pragma once
#include "engine/physics/KinematicBody.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class StandInHero : public eng::KinematicBody {
public:
    StandInHero();
    eng::Vec2 velocity;
    float speed = 420, jump_speed = 900, gravity = 2400;
    void _physics_process(double dt) override;

private:
    eng::Sprite* sprite_ = nullptr;
};

}  // namespace vethrim
