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
    if (item_locked(key)) game_variables().unlockeditems.emplace_back(key);
}

void Unlock_Azul_Item(std::string_view key) {
    if (azul_item_locked(key)) game_variables().unlockedazulitems.emplace_back(key);
}

void Remove_Boss(WorldMaster*, Character*, int) {}

bool altar_charging(const WorldMaster*) { return false; }

void Set_Up_Altar_Soul(eng::Node*, Character*) {}

}  // namespace vethrim
