#include "engine/physics/PhysicsWorld.h"

namespace eng {

void PhysicsWorld::step(double) {}

}  // namespace eng
