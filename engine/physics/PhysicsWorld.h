// Collision world of the current stage: terrain, kinematic bodies, overlap areas
// and ray casts. The tree steps it after every fixed update.
#pragma once

namespace eng {

class PhysicsWorld {
public:
    // Refreshes overlaps and reports entering and leaving.
    void step(double dt);
};

}  // namespace eng
