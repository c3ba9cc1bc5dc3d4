#include "game/world/RewardRules.h"

#include "game/world/WorldMaster.h"

namespace vethrim {

WorldMaster& RewardRules::world() { return static_cast<WorldMaster&>(*this); }

// Kills, levels and mutations come with their catalogues; a stage runs without them.
void RewardRules::Set_Mutation_Node() {}
void RewardRules::Start_World_Events() {}
void RewardRules::Set_Experience_To_Next_Level() {}

}  // namespace vethrim
