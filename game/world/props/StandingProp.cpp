/*
 * Builds a glowing pillar from a light and a sprite, the sprite shifted up by half its height.
 */
#include "game/world/props/StandingProp.h"

namespace vethrim {

StandingProp::StandingProp() : eng::Node("StandingProp") {
    glow = make_child<eng::Light2D>("Glow");
    glow->radius = 110;
    glow->energy = 0.6f;
    sprite = make_child<eng::Sprite>("Sprite");
    sprite->size = {56, 72};
    sprite->offset = {0, -36};
    sprite->shape = eng::PlaceholderShape::Pillar;
}

}  // namespace vethrim
