// Loot placement: the part of the world director that puts the boss altar and
// the stage's props on its spawn paths, spending the stage's points on kinds
// of the loot table drawn by weight, and that draws the altar's reward tiers.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

namespace vethrim {

class WorldMaster;
class WorldNode;

class LootPlacement {
public:
    virtual ~LootPlacement() = default;

    // Props on one path stand at least this far apart.
    static constexpr float kLootSpacing = 75;

    // --- placement state --------------------------------------------------------------
    // For each spawn path, where its props stand.
    std::map<const WorldNode*, std::vector<eng::Vec2>> lootnodedictionary;
    std::vector<eng::Handle<WorldNode>> remaininglootnodes;
    int totalpropspawnweight = 0;
    eng::Handle<eng::Node> bossaltar;

    // --- the altar's rewards ----------------------------------------------------------
    struct TierChance {
        std::string tier;
        int weight = 0;
        int runningweight = 0;
    };
    std::array<TierChance, 3> bossaltardrops{{{"common", 50, 0}, {"uncommon", 25, 0}, {"rare", 3, 0}}};
    int souls = 0;
    int bosssoul = 0;

    // --- placement chain; it ends by placing the hero, once --------------------------------
    // Places the altar and the loot.
    void Generate_Teleporter();
    void Set_Loot_Node_Dictionary();
    void Clear_Prop_Counts();
    // Retires `exceptions` (may be null) and places props until the points or the paths run out.
    void Generate_Loot(WorldNode* exceptions);

    // What the placement does after one step.
    enum class Step { Next, Retire, Over };
    // Whether a spot is free on its path; a free spot gets a prop, a taken one is
    // drawn again until try 2 fails, which retires the path.
    Step Check_Loot_Location(eng::Vec2 pathfollow, WorldNode* spawnnode, int attempt);
    Step Reset_Loot_Randomizer(eng::Vec2 pathfollow, WorldNode* spawnnode, int attempt);
    // Draws a kind that fits the points and its limit and places it at the spot.
    Step Spawn_Loot(eng::Vec2 lootlocation, WorldNode* spawnnode, eng::Vec2 pathfollow);
    // The index in the loot table of the kind a draw chooses, or -1 when none fits.
    int Select_Loot_Kind();

    // --- altar rewards ----------------------------------------------------------------------
    void Spawn_Boss_Items();
    // One reward-tier draw: 0 common, 1 uncommon, 2 rare.
    int Select_Item_Tier();

    nlohmann::json loot_json() const;

protected:
    WorldMaster& world();
    const WorldMaster& world() const;

private:
    void place_altar();
    void finish_placement();
};

}  // namespace vethrim
