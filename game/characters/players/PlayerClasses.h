// Teaches the prefab loaders the hero parts (the six controllers, the item
// box), the heroes' own carriers and their effect prefabs (light, smoke,
// afterimage, impact flash).
#pragma once

namespace vethrim {

void register_player_classes();

}  // namespace vethrim
