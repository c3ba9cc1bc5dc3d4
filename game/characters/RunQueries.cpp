/*
 * Answers how many stacks the run holds and what is still locked, and carries out the unlocks. An
 * unlock goes both to the run's own list and to the saved settings, and the lock tests for items
 * accept either one. Every unlock ends in Pathfinder_Unlock_Check, which can itself call
 * Unlock_Character.
 */
#include "game/characters/RunQueries.h"

#include <algorithm>
#include <string>

#include "game/GameSettings.h"
#include "game/GameVariables.h"

namespace vethrim {

int item_count(std::string_view key) { return game_variables().item_count(key); }

int mutation_count(std::string_view key) { return game_variables().mutation_count(key); }

static bool listed(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool item_locked(std::string_view key) {
    return !listed(game_variables().unlockeditems, key) && !game_settings().item_unlocked(key);
}

bool azul_item_locked(std::string_view key) {
    return !listed(game_variables().unlockedazulitems, key) && !game_settings().azul_item_unlocked(key);
}

void Unlock_Item(std::string_view key) {
    auto& gv = game_variables();
    auto* item = gv.item(key);
    // A key without a catalogue entry stops here, before the list or the profile is touched.
    if (!item || !item_locked(key)) return;
    gv.unlockeditems.emplace_back(key);
    item->unlocked = true;
    game_settings().unlock("Items", key, true);  // writes the profile
    Pathfinder_Unlock_Check();
}

void Unlock_Azul_Item(std::string_view key) {
    auto& gv = game_variables();
    auto* relic = gv.azul_item(key);
    if (!relic || !azul_item_locked(key)) return;
    gv.unlockedazulitems.emplace_back(key);
    relic->unlocked = true;
    game_settings().unlock("AzulItems", key, true);
    Pathfinder_Unlock_Check();
}

void Unlock_Character(std::string_view key) {
    if (game_settings().character_unlocked(key)) return;
    // The profile goes first: if it refuses, the run's list stays as it was.
    if (!game_settings().unlock("Characters", key, true)) return;
    game_variables().unlockedcharacters.emplace_back(key);
    Pathfinder_Unlock_Check();
}

void Pathfinder_Unlock_Check() {
    // Unlocking the pathfinder leads back here once more; the character_unlocked guard then ends
    // the recursion.
    if (game_settings().get_int("LifetimeRecords", "unlocks") >= 15) Unlock_Character("pathfinder");
}

// Remove_Boss, altar_charging and Set_Up_Altar_Soul belong to the boss event (world/BossEvents.cpp).

}  // namespace vethrim
