// What loot placement hands every prop it puts on a spawn path: the path the
// prop stands on, and the boss event's broadcast to disable interactables.
#pragma once
#include "engine/core/Handle.h"
#include "game/world/WorldTile.h"

namespace vethrim {

class LootProp {
public:
    virtual ~LootProp() = default;
    eng::Handle<WorldNode> spawnnode;
    // Each kind decides what a boss event switches off (often nothing).
    virtual void Boss_Altar_Toggle(bool Disable) = 0;
};

}  // namespace vethrim
