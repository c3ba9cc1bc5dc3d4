// The walls at a stage's two ends and the depth below which nothing belongs.
// No terrain-bound body passes the side walls, at any height; a body found
// below `bottom` is reported so the stage can deal with it.
#pragma once
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

namespace eng {

class KinematicBody;
class PhysicsWorld;

class StageBounds : public Node {
public:
    StageBounds(float left, float right, float bottom)
        : Node("StageBounds"), left(left), right(right), bottom(bottom) {}

    float left, right, bottom;  // world coordinates
    // A body whose top is below `bottom`, once per step while it stays there.
    Signal<KinematicBody*> body_fell;

    void _enter_tree() override;
    void _exit_tree() override;

private:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
