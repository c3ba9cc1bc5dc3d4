#include "game/world/LootPlacement.h"

#include "game/world/WorldMaster.h"

namespace vethrim {

WorldMaster& LootPlacement::world() { return static_cast<WorldMaster&>(*this); }

void LootPlacement::Generate_Teleporter() {
    // Props arrive with their own code; until then the chain only places the hero.
    world().Spawn_Player();
}

}  // namespace vethrim
