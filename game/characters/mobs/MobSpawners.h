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
inline constexpr const char* WitchingBolt = "WORLD/ITEM-EFFECTS/WitchingBolt";
inline constexpr const char* WitchFireSummoner = "CHARACTERS/Mobs/Wraith/WitchFireSummoner";
inline constexpr const char* WitchFireBolt = "CHARACTERS/Mobs/Wraith/WitchFireBolt";
inline constexpr const char* KeeperLaser = "CHARACTERS/Mobs/Treeman/KeeperLaser";
inline constexpr const char* AmberEruption = "CHARACTERS/Mobs/Treeman/AmberEruption";
inline constexpr const char* PetalMeteor = "CHARACTERS/Mobs/Treeman/PetalMeteor";
inline constexpr const char* SnowStorm = "WORLD/ITEM-EFFECTS/SnowStorm";
inline constexpr const char* Icicle = "WORLD/ITEM-EFFECTS/Icicle";
inline constexpr const char* AzulSlash = "CHARACTERS/Mobs/VethrimOne/Slash";
inline constexpr const char* AzulBomb = "CHARACTERS/Mobs/VethrimOne/VethrimOneBomb";
inline constexpr const char* AzulCross = "CHARACTERS/Mobs/VethrimOne/Cross";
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
void Witching_Bolt(Character& caster);
void Witch_Fire_Summoner(Character& caster, eng::Vec2 location);
void Witch_Fire_Rain(Character& caster);
void Keeper_Laser(Character& caster, eng::Vec2 location);
// Starts a walking line of eruptions in front of the caster; `Amber_Explosion` is one of them.
void Start_Amber_Explosion(Character& caster);
void Amber_Explosion(Character& caster);
void Snowstorm(Character& caster);
void Icicle(Character& caster);
void Azul_Slash(Character& caster, eng::Vec2 location);
void Azul_Bomb(Character& caster);
void Azul_Cross(Character& caster, eng::Vec2 location);
void Petal_Meteor(Character& caster);

// Movement operations of boss animations.
void Slash_Jump(Character& caster);
// Where a leap from beside `target` toward `wanted` can end with the caster's body in the open.
eng::Vec2 Jump_Landing(const Character& caster, eng::Vec2 target, eng::Vec2 wanted);
void Giant_Hit_Location(Character& caster, eng::Vec2 hitposition);
void Vethrim_One_Defeat(Character& caster);

// Runs the spawner of that name with key-frame arguments; false when no spawner has it.
bool call_mob_spawner(Character& caster, const std::string& method, const nlohmann::json& args);

}  // namespace vethrim
