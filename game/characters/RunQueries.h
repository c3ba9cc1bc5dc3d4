// What a character asks of the run: item stacks, mutation stacks and unlocks.
// Each answer has one body here, so the catalogue issues replace one function.
#pragma once
#include <string_view>

namespace eng {
class Node;
}

namespace vethrim {

class Character;
class WorldMaster;

// Stacks of an item the hero holds, and of a world mutation in the run.
int item_count(std::string_view key);
int mutation_count(std::string_view key);

// Locked means neither the profile nor this run has unlocked it.
bool item_locked(std::string_view key);
bool azul_item_locked(std::string_view key);
// The unlocks: recorded in the run's list and the catalogue, set in the
// profile with one more lifetime "unlocks", and the profile written. Each does
// nothing when the thing is unlocked already.
void Unlock_Item(std::string_view key);
void Unlock_Azul_Item(std::string_view key);
void Unlock_Character(std::string_view key);
// The Pathfinder comes with the fifteenth unlock.
void Pathfinder_Unlock_Check();

// What the boss event and the altar do with a dying mob (defined with the boss event).
void Remove_Boss(WorldMaster* world, Character* boss, int experience);
bool altar_charging(const WorldMaster* world);
// Aims a freshly created altar soul from `source` at the altar's gem.
void Set_Up_Altar_Soul(eng::Node* soul, Character* source);

}  // namespace vethrim
