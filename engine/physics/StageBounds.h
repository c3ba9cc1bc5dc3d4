// The walls at a stage's two ends and the depth below which nothing belongs.
// No terrain-bound body passes the side walls, at any height; a body found
// below `bottom`, or wholly above `top`, is reported so the stage can deal with it.
#pragma once
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

namespace eng {

class KinematicBody;
class PhysicsWorld;

class StageBounds : public Node {
public:
    StageBounds(float left, float right, float bottom, float top = -std::numeric_limits<float>::infinity())
        : Node("StageBounds"), left(left), right(right), bottom(bottom), top(top) {}

    float left, right, bottom, top;  // world coordinates
    // A body whose top is below `bottom`, once per step while it stays there.
    Signal<KinematicBody*> body_fell;
    // A body wholly above `top`, once per step while it stays there.
    Signal<KinematicBody*> body_rose;

    void _enter_tree() override;
    void _exit_tree() override;

private:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
