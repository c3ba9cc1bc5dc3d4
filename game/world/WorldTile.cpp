/*
 * Builds terrain tiles from Tiled maps and passes their markers to the stage's director. from_map
 * assembles a detached tile whose children are placed relative to the map's Origin marker. The
 * markers look for the director by walking up their parents, so the tile must hang below it before
 * they become ready. Altar and final boss markers register at that moment, while navigation
 * points, and the spawn paths of manualconnect tiles, wait for the director's signals.
 */
#include "game/world/WorldTile.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

WorldMaster* world_of(const eng::Node* n) {
    for (const eng::Node* p = n; p; p = p->parent())
        if (auto* w = dynamic_cast<const WorldMaster*>(p)) return const_cast<WorldMaster*>(w);
    return nullptr;
}

eng::Vec2 WorldNode::random_point() const {
    double len = curve.length();
    // A path without length has to leave here, as fmod by zero gives NaN. Otherwise the draw
    // wraps: 1000 on a path of length 300 lands at 100.
    if (len <= 0) return global_point_at(0);
    double d = std::fmod(double(eng::rng().randi()), len);
    return global_point_at(float(d));
}

eng::Vec2 WorldNode::middle() const { return global_point_at(curve.length() * 0.5f); }

void NavigationPoint::_ready() {
    if (auto* w = world_of(this))
        w->Add_Navigation_Coords.connect(this, [this](WorldMaster& d) { Add_Navigation_Coords(d); });
}

// The place is read when the signal arrives, not at creation, so the tile has to stand in its
// final position by then. A type other than the three known ones adds nothing.
void NavigationPoint::Add_Navigation_Coords(WorldMaster& director) {
    eng::Vec2 p = global_position();
    if (type == "up" || type == "both") director.jumpnodes.push_back(p);
    if (type == "down" || type == "both") director.fallnodes.push_back(p);
}

void BossAltarLocation::_ready() {
    // With several markers on a stage, the last one to become ready wins.
    if (auto* w = world_of(this)) w->manualbossaltarnode = eng::Handle<eng::Node>(this);
}

void FinalBossSpawnNodes::_ready() {
    auto* w = world_of(this);
    if (!w) return;
    for (auto& c : children())
        if (auto* n = dynamic_cast<WorldNode*>(c.get())) w->finalbossspawnnodes.emplace_back(n);
}

PropPlacement PropPlacement::from_object(const eng::TiledObject& o, eng::Vec2 origin) {
    PropPlacement p;
    p.prefab = o.prop<std::string>("prefab", "");
    p.position = o.pos - origin;
    for (auto& [k, v] : o.properties.items())
        if (k != "prefab") p.fields[k] = v;
    return p;
}

std::unique_ptr<eng::Node> PropPlacement::make() const {
    auto node = eng::assets().instance(prefab, fields);
    // Set after the instance is made, so the place on the map overrides a position from the
    // prefab.
    if (node) node->position = position;
    return node;
}

static std::unique_ptr<WorldNode> path_from(const eng::TiledObject& o, eng::Vec2 origin, const std::string& name) {
    auto node = std::make_unique<WorldNode>(name);
    node->position = o.pos - origin;
    // Tiled stores polyline points relative to their object, so the origin is taken off the node's
    // position only.
    for (auto& p : o.polyline) node->curve.add_point(p);
    return node;
}

std::unique_ptr<WorldTile> WorldTile::from_map(const eng::TiledMap& map, std::string& error) {
    // Without a slash rfind gives npos, which plus 1 wraps to 0, and the whole path becomes the
    // name.
    auto tile = std::make_unique<WorldTile>(map.path.substr(map.path.rfind('/') + 1));
    tile->asset = map.path;
    tile->interior = map.cls != "WorldEdge";
    tile->manualconnect = map.prop("manualconnect", false);
    if (!map.layer("Terrain")) {
        error = "has no \"Terrain\" tile layer";
        return nullptr;
    }
    if (map.tilesets.empty()) {
        error = "has no tile set";
        return nullptr;
    }
    eng::Vec2 origin;
    // The first Origin marker becomes the tile's local zero: with it at (32, 480), an object at
    // (96, 480) ends up at (64, 0).
    if (auto o = map.objects_of_type("Origin"); !o.empty()) origin = o.front()->pos;

    auto* terrain = tile->make_child<eng::TerrainNode>("Terrain", map.make_grid("Terrain"));
    terrain->position = -origin;
    if (map.layer("Decor")) {
        auto* decor = tile->make_child<eng::TerrainNode>("Decor", map.make_grid("Decor"));
        decor->position = -origin;
        decor->z_index = -1;
    }

    auto* holder = tile->make_child<eng::Node>("WorldNodeHolder");
    int n = 0;
    for (auto* o : map.objects_of_type("WorldNode")) {
        // A single point makes no path. Skipping comes before the count, so the names stay
        // numbered without gaps.
        if (o->polyline.size() < 2) continue;
        holder->add_child(path_from(*o, origin, "WorldNode" + std::to_string(++n)));
    }
    auto edges = map.objects_of_type("RightEdge");
    if (edges.empty()) {
        error = "has no RightEdge marker";
        return nullptr;
    }
    tile->make_child<eng::Node>("RightEdge")->position = edges.front()->pos - origin;
    for (auto* o : map.objects_of_type("NavigationPoint")) {
        auto* p = tile->make_child<NavigationPoint>(o->prop<std::string>("type", "up"));
        p->position = o->pos - origin;
    }
    for (auto* o : map.objects_of_type("BossAltarLocation")) tile->make_child<BossAltarLocation>()->position = o->pos - origin;
    // Props move with their tile; none of them reads its place before the tiles are lined up.
    for (auto* o : map.objects_of_type("Prop"))
        if (auto prop = PropPlacement::from_object(*o, origin).make()) tile->add_child(std::move(prop));
    auto finals = map.objects_of_type("FinalBossSpawnNode");
    if (!finals.empty()) {
        auto* group = tile->make_child<FinalBossSpawnNodes>();
        int k = 0;
        for (auto* o : finals)
            if (o->polyline.size() >= 2) group->add_child(path_from(*o, origin, "FinalBossSpawnNode" + std::to_string(++k)));
    }
    // Looks at the paths really built, so an interior tile whose polylines were all too short is
    // refused too; an edge may have none.
    if (tile->interior && holder->children().empty()) {
        error = "has no spawn path (a \"WorldNode\" polyline)";
        return nullptr;
    }
    return tile;
}

// Stores a copy in world coordinates, which must be refreshed after the tile is moved.
void WorldTile::Update_Edge() {
    if (auto* e = RightEdge()) rightedge = e->global_position();
}

// Appends without checking for duplicates, so a second call on the same tile lists its paths
// twice.
void WorldTile::Generate_Node_Areas() {
    auto* w = world_of(this);
    auto* holder = WorldNodeHolder();
    if (!w || !holder) return;
    for (auto& c : holder->children())
        if (auto* n = dynamic_cast<WorldNode*>(c.get())) w->spawnnodes.emplace_back(n);
}

void WorldTile::_ready() {
    Update_Edge();
    if (manualconnect)
        if (auto* w = world_of(this)) w->Generate_Spawn_Nodes.connect(this, [this] { Generate_Node_Areas(); });
}

}  // namespace vethrim
