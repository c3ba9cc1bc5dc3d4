// Teaches the prefab loaders the hero parts (controllers, the item box) and the
// hero's effect prefabs (light, smoke, afterimage, impact flash).
#pragma once

namespace vethrim {

void register_player_classes();

}  // namespace vethrim
