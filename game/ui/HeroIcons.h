// The pictures of a hero's roster record (sprites 0-3 its attack and skills,
// 4 its portrait, 5 the locked portrait), with each hero's placeholder look
// so the six read apart before real art arrives.
#pragma once
#include <string>

#include "engine/render/DrawList.h"

namespace vethrim {

// Null sprite path when the key or the index is not in the roster.
eng::SpriteCmd hero_sprite(const std::string& key, int index);

// The name a player reads for a hero key ("nomad" is the Hashashim); the key itself when unknown.
std::string hero_title(const std::string& key);

}  // namespace vethrim
