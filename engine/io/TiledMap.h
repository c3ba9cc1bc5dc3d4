// A Tiled map in its JSON format, as the stages and terrain tiles are stored.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/io/ContentJson.h"
#include "engine/physics/Terrain.h"

namespace eng {

// A custom property's value, or the fallback when it is missing or of another type.
template <class V>
V property_or(const nlohmann::json& properties, const std::string& key, V fallback) {
    auto it = properties.find(key);
    if (it == properties.end()) return fallback;
    if constexpr (std::is_same_v<V, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else if constexpr (std::is_arithmetic_v<V>) {
        return json_number<V>(*it).value_or(fallback);
    } else {
        return it->is_string() ? it->template get<std::string>() : fallback;
    }
}

// Reads the custom properties a loader relies on with their types and ranges
// checked: the first one that is wrong becomes `fault`, and its fallback stands in.
struct PropertyCheck {
    explicit PropertyCheck(const nlohmann::json& props) : properties(props) {}
    const nlohmann::json& properties;
    std::string fault;

    int whole(const std::string& key, int fallback, int lo, int hi);
    double real(const std::string& key, double fallback, double lo, double hi);
    bool flag(const std::string& key, bool fallback);
    std::string text(const std::string& key, std::string fallback);

private:
    const nlohmann::json* find(const std::string& key);
    void wrong(const std::string& key, const std::string& expected);
};

struct TiledObject {
    int id = 0;
    std::string name, type;
    Vec2 pos, size;
    bool point = false;
    std::vector<Vec2> polyline;   // relative to pos
    nlohmann::json properties = nlohmann::json::object();
    template <class V>
    V prop(const std::string& key, V fallback) const {
        return property_or(properties, key, fallback);
    }
};

struct TiledLayer {
    std::string name, type;  // "tilelayer" or "objectgroup"
    int width = 0, height = 0;
    Vec2 offset;
    std::vector<uint32_t> data;   // gids, flip bits removed
    std::vector<TiledObject> objects;
};

struct TiledMap {
    std::string path;             // asset path it was loaded from
    std::string cls;              // the map's class
    int width = 0, height = 0, tile_width = 32, tile_height = 32;
    nlohmann::json properties = nlohmann::json::object();
    std::vector<TiledLayer> layers;
    struct TilesetRef {
        uint32_t firstgid = 1;
        std::string source;  // as the map names it, relative to the map
        std::shared_ptr<const TileSet> set;
    };
    std::vector<TilesetRef> tilesets;

    const TiledLayer* layer(const std::string& name) const;
    std::vector<const TiledObject*> objects_of_type(const std::string& type) const;
    // The terrain grid of a tile layer (the first tile set's tiles).
    TerrainGrid make_grid(const std::string& layer_name) const;
    float pixel_width() const { return float(width * tile_width); }
    float pixel_height() const { return float(height * tile_height); }

    template <class V>
    V prop(const std::string& key, V fallback) const {
        return property_or(properties, key, fallback);
    }
};

// What content may ask for: larger maps are faults, not work.
inline constexpr int kMaxMapSide = 4096;
inline constexpr size_t kMaxLayerTiles = size_t(1) << 20;
inline constexpr int kMaxTileSide = 1024;

// Parsing only (no files): for tests and the registry. Errors name the fault and
// the field (a JSON pointer such as /layers/2/name). Tile sets are named, not loaded.
bool parse_tiled_map(const nlohmann::json& j, TiledMap& out, std::string& error);
bool parse_tiled_tileset(const nlohmann::json& j, TileSet& out, std::string& error);
// Tiled's [{name, type, value}] property list as an object.
nlohmann::json tiled_properties(const nlohmann::json& list);

}  // namespace eng
