// Loot placement: the part of the world director that puts the boss altar and
// the stage's props on its spawn paths.
#pragma once

namespace vethrim {

class WorldMaster;

class LootPlacement {
public:
    virtual ~LootPlacement() = default;

    // Places the altar and the loot; the chain ends by placing the hero.
    void Generate_Teleporter();

protected:
    WorldMaster& world();
};

}  // namespace vethrim
