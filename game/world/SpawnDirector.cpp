#include "game/world/SpawnDirector.h"

#include "game/world/WorldMaster.h"

namespace vethrim {

WorldMaster& SpawnDirector::world() { return static_cast<WorldMaster&>(*this); }

// Mobs arrive with their catalogue and controllers; until then a stage stays empty.
void SpawnDirector::Update_Difficulty_Modifier() {}
void SpawnDirector::Set_Cheapest_Elite() {}
void SpawnDirector::Set_Cheapest_Mob() {}
void SpawnDirector::Set_Initial_Available_Spawns() {}

}  // namespace vethrim
