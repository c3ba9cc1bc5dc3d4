// Registers the parts mob prefabs are built from: the ground and airborne
// controllers, the standing-place finder and the pathing probe asset.
#pragma once

namespace vethrim {

void register_mob_classes();

}  // namespace vethrim
