// The operations mob animations call at their firing frames: each launches
// one damage carrier from the caster, aimed at the point its controller
// stored with Set_Parent_Target, into the stage.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace vethrim {

class Character;

namespace spawner_paths {
inline constexpr const char* Stinger = "CHARACTERS/Mobs/Hornet/Stinger";
inline constexpr const char* Constructor = "CHARACTERS/Mobs/Beholder/ConstructorProjectile";
inline constexpr const char* Guardian = "CHARACTERS/Mobs/Beholder/GuardianBolt";
inline constexpr const char* AcidBall = "CHARACTERS/Mobs/Hornet/AcidBall";
inline constexpr const char* SeekingWasp = "CHARACTERS/Mobs/Hornet/SeekingWasp";
inline constexpr const char* Mortar = "CHARACTERS/Debuffs/MortarProjectile";
inline constexpr const char* ThrownAxe = "CHARACTERS/Mobs/Beastman/ThrownAxe";
inline constexpr const char* Quills = "CHARACTERS/Mobs/Crawler/Quills";
inline constexpr const char* SporeBomb = "CHARACTERS/Mobs/Treeman/SporeBomb";
}  // namespace spawner_paths

void Stinger_Bolt(Character& caster, eng::Vec2 location);
void Constructor_Bolt(Character& caster, eng::Vec2 location, int number);
void Guardian_Bolt(Character& caster);
void Acid_Ball(Character& caster, eng::Vec2 location);
void Seeking_Wasp(Character& caster);
void Mortar(Character& caster, eng::Vec2 location);  // `location` is a world point
void ThrownAxe(Character& caster, eng::Vec2 location);
void Ground_Quill(Character& caster);
void Spore_Bomb(Character& caster);

// Runs the spawner of that name with key-frame arguments; false when no spawner has it.
bool call_mob_spawner(Character& caster, const std::string& method, const nlohmann::json& args);

}  // namespace vethrim
