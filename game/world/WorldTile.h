// Terrain tiles of a stage and the markers they carry, built from Tiled maps.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/io/TiledMap.h"
#include "engine/physics/PathNode.h"
#include "engine/physics/TerrainNode.h"

namespace vethrim {

class WorldMaster;

// A spawn path: lies along walkable ground; mobs, loot, the altar and the hero
// are placed on it.
class WorldNode : public eng::PathNode {
public:
    explicit WorldNode(std::string name = "WorldNode") : eng::PathNode(std::move(name)) {}
    // The point at a distance drawn as a 32-bit whole number wrapped around the length.
    eng::Vec2 random_point() const;
    eng::Vec2 middle() const;
};

// Adds its position to the director's jump or fall points when asked.
class NavigationPoint : public eng::Node {
public:
    explicit NavigationPoint(std::string type = "up") : eng::Node("NavigationPoint"), type(std::move(type)) {}
    std::string type;  // "up", "down" or "both"
    void Add_Navigation_Coords(WorldMaster& director);
    void _ready() override;
};

// A fixed altar position; tells the director when created.
class BossAltarLocation : public eng::Node {
public:
    BossAltarLocation() : eng::Node("BossAltarLocation") {}
    void _ready() override;
};

// Spawn paths used while the final boss is fought.
class FinalBossSpawnNodes : public eng::Node {
public:
    FinalBossSpawnNodes() : eng::Node("FinalBossSpawnNodes") {}
    void _ready() override;
};

// An edge tile or an interior tile. Interior tiles (and edges built with
// `manualconnect`) give their spawn paths to the director.
class WorldTile : public eng::Node {
public:
    explicit WorldTile(std::string name) : eng::Node(std::move(name)) {}

    // Builds the tile from its map: terrain, spawn paths, markers. Answers false
    // with the fault when the map lacks what a tile needs.
    static std::unique_ptr<WorldTile> from_map(const eng::TiledMap& map, std::string& error);

    bool interior = true;     // a "WorldTile"; false for a "WorldEdge"
    bool manualconnect = false;
    eng::Vec2 rightedge;      // the marker in world coordinates
    std::string asset;

    void Update_Edge();
    void Generate_Node_Areas();
    void _ready() override;

    eng::Node* WorldNodeHolder() const { return find_child("WorldNodeHolder"); }
    eng::Node* RightEdge() const { return find_child("RightEdge"); }
};

// A prop placed in a map as a Tiled object of class "Prop": the prefab's asset
// path in the property `prefab`; every other property sets a field of the prefab.
struct PropPlacement {
    std::string prefab;
    eng::Vec2 position;
    nlohmann::json fields = nlohmann::json::object();
    static PropPlacement from_object(const eng::TiledObject& o, eng::Vec2 origin = {});
    // The prop, or null with a warning naming the prefab.
    std::unique_ptr<eng::Node> make() const;
};

// The director that owns a node, found by walking up the tree.
WorldMaster* world_of(const eng::Node* n);

}  // namespace vethrim
