// The game's collision layer bits, one place for every body, area and ray.
// Layer N of the level editor is bit N-1 here.
#pragma once
#include <cstdint>

namespace vethrim::layers {

constexpr uint32_t Terrain = 1u << 0;       // 1: terrain tiles and walls (rays that must stop at ground)
constexpr uint32_t HeroBody = 1u << 1;      // 2: the hero's kinematic body
constexpr uint32_t MobBody = 1u << 2;       // 3: mob and boss kinematic bodies
constexpr uint32_t HeroHitBox = 1u << 3;    // 4: the hero's melee hit box
constexpr uint32_t MobHitBox = 1u << 4;     // 5: mob melee hit boxes
constexpr uint32_t Props = 1u << 5;         // 6: interactable props (chests, altars, shrines, portal)
constexpr uint32_t WorldItems = 1u << 6;    // 7: items lying in the world, found by the hero's ItemBox
constexpr uint32_t HeroHurtBox = 1u << 7;   // 8: the hero's hurt box, for mob-only carriers
constexpr uint32_t MobHurtBox = 1u << 8;    // 9: mob hurt boxes, for hero-only carriers
constexpr uint32_t HurtBox = 1u << 9;       // 10: every live character's hurt box; a corpse leaves it
constexpr uint32_t Carriers = 1u << 10;     // 11: projectiles and effect objects
constexpr uint32_t Light = 1u << 11;        // 12: the hero's light area (reach of light-based items)
constexpr uint32_t Markers = 1u << 12;      // 13: spawn paths, navigation and edge markers

}  // namespace vethrim::layers
