/*
 * Maps the key of a buff to the path of its icon through one fixed table. The table is built on
 * the first call to buffspath and shared by every later one. buff_icon walks it from the front and
 * copies out the first match, so of two rows with the same key the later would never be found.
 */
#include "game/characters/StatusIcons.h"

namespace vethrim {

// The reference stays good until the program shuts down, and the rows point at string literals, so
// callers own and free nothing.
const std::vector<BuffPath>& buffspath() {
    static const std::vector<BuffPath> table = {
        {"bleed", "SPRITES/UI/Buffs/Bleed.png"},
        {"burning", "SPRITES/UI/Buffs/Burning.png"},
        {"wayfarerskill3", "SPRITES/UI/Buffs/WayfarerSkill3.png"},
        {"azulborne", "SPRITES/UI/Buffs/AzulBuff.png"},
        {"azulsickness", "SPRITES/UI/Buffs/AzulDebuff.png"},
        {"apothecarybelt", "SPRITES/UI/Buffs/ApothecaryBuff.png"},
        {"fieldrations", "SPRITES/UI/Buffs/FieldRationsBuff.png"},
        {"ectoplasm", "SPRITES/UI/Buffs/Ectoplasm.png"},
        {"inspired", "SPRITES/UI/Buffs/Inspired.png"},
        {"commander", "SPRITES/UI/Buffs/Commander.png"},
        {"diseaseddebuff", "SPRITES/UI/Buffs/Diseased.png"},
        {"diseasedelite", "SPRITES/UI/Buffs/DiseasedElite.png"},
        {"berserk", "SPRITES/UI/Buffs/Berserk.png"},
        {"poison", "SPRITES/UI/Buffs/Poisoned.png"},
        {"axeofalerik", "SPRITES/UI/Buffs/AxeofAlerik.png"},
        {"shieldofalerik", "SPRITES/UI/Buffs/ShieldofAlerik.png"},
        {"eruptingelite", "SPRITES/UI/Buffs/Mortar.png"},
        {"crippled", "SPRITES/UI/Buffs/Crippled.png"},
        {"armoredelite", "SPRITES/UI/Buffs/Armored.png"},
        {"brokenarmoredelite", "SPRITES/UI/Buffs/ArmoredBroken.png"},
        {"shamanstrinket", "SPRITES/UI/Buffs/ShamansTrinket.png"},
        {"soulcatcher", "SPRITES/UI/Buffs/SoulCatcher.png"},
        {"redladyoffering", "SPRITES/UI/Buffs/RedLadyOffering.png"},
        {"boneearring", "SPRITES/UI/Buffs/BoneEarring.png"},
        {"huntersmedallion", "SPRITES/UI/Buffs/HuntersMedallion.png"},
        {"freeze", "SPRITES/UI/Buffs/Freeze.png"},
        {"preservingoil", "SPRITES/UI/Buffs/PreservationOil.png"},
    };
    return table;
}

// Compares the text, not the pointers, and minds case: "burning" finds its icon, "Burning" and
// "burn" do not.
std::string buff_icon(const std::string& key) {
    for (const auto& b : buffspath())
        if (key == b.key) return b.icon;
    return {};
}

}  // namespace vethrim
