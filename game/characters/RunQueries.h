// What a character asks of the run: item stacks, mutation stacks and unlocks.
// Each answer has one body here, so the catalogue issues replace one function.
#pragma once
#include <functional>
#include <string_view>

namespace eng {
class Node;
}

namespace vethrim {

class Character;
class WorldMaster;

// Stacks of an item the hero holds (the item catalogue is not in yet: 0).
int item_count(std::string_view key);
// Stacks of a world mutation in the run (the mutation catalogue is not in yet: 0).
int mutation_count(std::string_view key);
// Until the catalogues hold the counts, a run set up by hand (a test stage)
// can answer them; an empty lookup answers 0 again.

// Locked means neither the profile nor this run has unlocked it.
bool item_locked(std::string_view key);
bool azul_item_locked(std::string_view key);
// Record an unlock in the run's lists; the profile keeps it once the unlock
// flow of the director lands. Does nothing when already unlocked.
void Unlock_Item(std::string_view key);
void Unlock_Azul_Item(std::string_view key);

// What the boss event and the altar do with a dying mob; nothing until they are in.
void Remove_Boss(WorldMaster* world, Character* boss, int experience);
bool altar_charging(const WorldMaster* world);
// Aims a freshly created altar soul from `source` at the altar's gem.
void Set_Up_Altar_Soul(eng::Node* soul, Character* source);

}  // namespace vethrim
