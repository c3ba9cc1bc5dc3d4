/*
 * Builds maps and tile sets from parsed Tiled JSON, and terrain grids from maps. Built-in fields
 * are read through Fields, which throws a Fault at the first bad value; parse_tiled_map and
 * parse_tiled_tileset catch it and turn it into `error` and false. Custom properties are flattened
 * into an object by tiled_properties and may be read through PropertyCheck, which notes a fault
 * and carries on instead of throwing. A map's tile set references are left without a loaded set,
 * which make_grid needs before it can place tiles.
 */
#include "engine/io/TiledMap.h"

namespace eng {

namespace {

// Clears the top four bits: 0x80000005 becomes 5.
constexpr uint32_t kGidMask = 0x0FFFFFFFu;  // the top bits are Tiled's flip flags

const char* type_name(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true or false";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

// A field of the wrong type or out of range: the reader stops at the first.
struct Fault {
    std::string message;
};

// Reads the fields of one JSON object; `at` is its JSON pointer in the file.
class Fields {
public:
    // Keeps a reference to `j`, so the JSON must outlive this reader; the pointer text is its own
    // copy.
    Fields(const nlohmann::json& j, std::string at) : j_(j), at_(std::move(at)) {}

    std::string text(const char* key, std::string fallback = "") const {
        const nlohmann::json* v = find(key);
        if (!v) return fallback;
        if (!v->is_string()) wrong(key, "a string", *v);
        return v->get<std::string>();
    }
    int whole(const char* key, int fallback, int lo, int hi) const {
        const nlohmann::json* v = find(key);
        if (!v) return fallback;
        // A real without a fraction is accepted, so 3.0 reads as 3 while 3.5 is a fault. The
        // fallback isn't held to the range.
        auto n = json_number<int>(*v);
        if (!n || *n < lo || *n > hi)
            wrong(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), *v);
        return *n;
    }
    float real(const char* key, float fallback) const {
        const nlohmann::json* v = find(key);
        if (!v) return fallback;
        auto n = json_number<float>(*v);
        if (!n) wrong(key, "a number of at most " + nlohmann::json(kMaxContentReal).dump() + " in size", *v);
        return *n;
    }
    bool flag(const char* key, bool fallback) const {
        const nlohmann::json* v = find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) wrong(key, "true or false", *v);
        return v->get<bool>();
    }
    // The list under `key`: nothing when missing, a fault when not a list.
    const nlohmann::json* list(const char* key) const {
        const nlohmann::json* v = find(key);
        if (v && !v->is_array()) wrong(key, "a list", *v);
        return v;
    }
    std::string at(const std::string& key) const { return at_ + "/" + key; }

    // Never returns, which is why callers use the value right after it without another check.
    // Numbers and booleans are quoted as they stand, the rest by kind: "field /layers/0/name must
    // be a string, not 5".
    [[noreturn]] void wrong(const std::string& key, const std::string& expected, const nlohmann::json& v) const {
        std::string got = v.is_number() || v.is_boolean() ? v.dump() : type_name(v);
        throw Fault{"field " + at(key) + " must be " + expected + ", not " + got};
    }

private:
    // Only an absent key counts as missing. A key holding null is found, so its reader reports a
    // fault rather than using the fallback.
    const nlohmann::json* find(const char* key) const {
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const nlohmann::json& j_;
    std::string at_;
};

// The check has to come first: looking up a key in a non-object finds nothing, so a stray number
// or list would pass for an object with every field missing.
Fields object_at(const nlohmann::json& j, const std::string& at) {
    if (!j.is_object()) throw Fault{"field " + at + " must be an object, not " + type_name(j)};
    return Fields(j, at);
}

TiledObject parse_object(const nlohmann::json& o, const std::string& at) {
    Fields f = object_at(o, at);
    TiledObject out;
    out.id = f.whole("id", 0, 0, std::numeric_limits<int>::max());
    out.name = f.text("name");
    out.type = f.text("type");
    // Either key may carry the type; a non-empty "type" wins.
    if (out.type.empty()) out.type = f.text("class");
    out.pos = {f.real("x", 0), f.real("y", 0)};
    out.size = {f.real("width", 0), f.real("height", 0)};
    out.point = f.flag("point", false);
    if (auto* line = f.list("polyline"))
        for (size_t i = 0; i < line->size(); ++i) {
            Fields p = object_at((*line)[i], f.at("polyline/" + std::to_string(i)));
            out.polyline.push_back({p.real("x", 0), p.real("y", 0)});
        }
    if (auto* props = f.list("properties")) out.properties = tiled_properties(*props);
    return out;
}

TiledLayer parse_layer(const nlohmann::json& lj, const std::string& at, const TiledMap& map) {
    Fields f = object_at(lj, at);
    TiledLayer l;
    l.name = f.text("name");
    l.type = f.text("type");
    l.offset = {f.real("offsetx", 0), f.real("offsety", 0)};
    if (l.type == "tilelayer") {
        // The map's own sides are the fallback, so they must be read before its layers.
        l.width = f.whole("width", map.width, 0, kMaxMapSide);
        l.height = f.whole("height", map.height, 0, kMaxMapSide);
        // Sides of up to 4096 each can still ask for 16777216 cells, so the area has its own
        // limit: 1024 x 1024 just fits, 1025 x 1024 doesn't. It is tested before any storage is
        // reserved.
        size_t cells = size_t(l.width) * size_t(l.height);
        if (cells > kMaxLayerTiles)
            throw Fault{"layer \"" + l.name + "\" is " + std::to_string(l.width) + " x " + std::to_string(l.height) +
                        " tiles, more than the " + std::to_string(kMaxLayerTiles) + " a layer may have"};
        if (f.text("encoding", "csv") != "csv")
            throw Fault{"layer \"" + l.name + "\" uses an encoding other than plain arrays"};
        const nlohmann::json* data = f.list("data");
        if (!data) throw Fault{"layer \"" + l.name + "\" has no tile data"};
        // An exact match lets the loop below index every cell, and lets make_grid find a cell at y
        // * width + x.
        if (data->size() != cells)
            throw Fault{"layer \"" + l.name + "\" holds " + std::to_string(data->size()) + " tiles, expected " +
                        std::to_string(cells)};
        l.data.reserve(cells);
        for (size_t i = 0; i < cells; ++i) {
            auto gid = json_number<uint32_t>((*data)[i]);
            if (!gid) f.wrong("data/" + std::to_string(i), "a tile id (a whole number from 0 to 4294967295)", (*data)[i]);
            // An empty cell's 0 stays 0, and a flipped tile ends up with the same id as the
            // unflipped one.
            l.data.push_back(*gid & kGidMask);
        }
    } else if (l.type == "objectgroup") {
        // Layers of any other type keep just their name, type and offset.
        if (auto* objects = f.list("objects"))
            for (size_t i = 0; i < objects->size(); ++i)
                l.objects.push_back(parse_object((*objects)[i], f.at("objects/" + std::to_string(i))));
    }
    return l;
}

}  // namespace

// Entries without a string name or without a value are skipped silently, and of two with the same
// name the later one wins. The result is an object even when the input isn't a list.
nlohmann::json tiled_properties(const nlohmann::json& list) {
    nlohmann::json out = nlohmann::json::object();
    if (!list.is_array()) return out;
    for (auto& p : list)
        if (p.is_object() && p.contains("name") && p["name"].is_string() && p.contains("value"))
            out[p["name"].get<std::string>()] = p["value"];
    return out;
}

// Also works when the properties are null, as for a tile without a list: nothing is found and the
// fallbacks apply.
const nlohmann::json* PropertyCheck::find(const std::string& key) {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : &*it;
}

// Keeps the first fault only, so later ones can't overwrite it. Nothing is thrown: the caller must
// look at `fault` once its reads are done.
void PropertyCheck::wrong(const std::string& key, const std::string& expected) {
    if (fault.empty()) fault = "property \"" + key + "\" must be " + expected;
}

int PropertyCheck::whole(const std::string& key, int fallback, int lo, int hi) {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    auto n = json_number<int>(*v);
    if (n && *n >= lo && *n <= hi) return *n;
    wrong(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + v->dump());
    return fallback;
}

// Both ends are inclusive, but json_number refuses sizes above kMaxContentReal first, so a wider
// range than that has no effect.
double PropertyCheck::real(const std::string& key, double fallback, double lo, double hi) {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    auto n = json_number<double>(*v);
    if (n && *n >= lo && *n <= hi) return *n;
    wrong(key, "a number from " + nlohmann::json(lo).dump() + " to " + nlohmann::json(hi).dump() + ", not " + v->dump());
    return fallback;
}

bool PropertyCheck::flag(const std::string& key, bool fallback) {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    wrong(key, "true or false, not " + v->dump());
    return fallback;
}

std::string PropertyCheck::text(const std::string& key, std::string fallback) {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    wrong(key, "a text, not " + v->dump());
    return fallback;
}

// The first layer wins when names repeat. The pointer goes into `layers`, so adding or removing
// layers can invalidate it.
const TiledLayer* TiledMap::layer(const std::string& name) const {
    for (auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

// Results follow layer order, then object order within a layer, and point into this map, which
// must outlive them unchanged.
std::vector<const TiledObject*> TiledMap::objects_of_type(const std::string& type) const {
    std::vector<const TiledObject*> out;
    for (auto& l : layers)
        for (auto& o : l.objects)
            if (o.type == type) out.push_back(&o);
    return out;
}

// Without the named layer the grid has the map's size and no tiles set. Without a loaded tile set
// `count` is 0, so no tile is placed either.
TerrainGrid TiledMap::make_grid(const std::string& layer_name) const {
    const TiledLayer* l = layer(layer_name);
    std::shared_ptr<const TileSet> set = tilesets.empty() ? nullptr : tilesets.front().set;
    uint32_t first = tilesets.empty() ? 1 : tilesets.front().firstgid;
    int w = l ? l->width : width, h = l ? l->height : height;
    TerrainGrid grid(w, h, float(tile_width), set);
    if (!l) return grid;
    size_t count = set ? set->tiles.size() : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            if (i >= l->data.size()) continue;
            uint32_t gid = l->data[i];
            // Skips empty cells, and keeps the unsigned subtraction below from wrapping round to a
            // huge index.
            if (gid < first) continue;
            uint32_t local = gid - first;
            // The grid's numbers start at 1 whatever the first gid is: with `first` 101, gid 105
            // is local 4 and is stored as 5. Gids past the first set's tiles are left out.
            if (local < count) grid.set_tile(x, y, static_cast<uint16_t>(local + 1));
        }
    return grid;
}

// Tile sets and layers are appended, so `out` should start out empty. After a failure it keeps
// whatever was read before the fault.
bool parse_tiled_map(const nlohmann::json& j, TiledMap& out, std::string& error) {
    if (!j.is_object()) {
        error = "not a Tiled map (expected a JSON object)";
        return false;
    }
    try {
        Fields f(j, "");
        // Asked separately because whole() would quietly replace a missing side with 0.
        if (!j.contains("width") || !j.contains("height")) throw Fault{"map has no width and height"};
        out.width = f.whole("width", 0, 0, kMaxMapSide);
        out.height = f.whole("height", 0, 0, kMaxMapSide);
        out.tile_width = f.whole("tilewidth", 32, 1, kMaxTileSide);
        out.tile_height = f.whole("tileheight", 32, 1, kMaxTileSide);
        out.cls = f.text("class");
        // A "type" of "map" only marks the kind of file, so it isn't taken as a class.
        if (out.cls.empty()) out.cls = f.text("type") == "map" ? "" : f.text("type");
        if (auto* props = f.list("properties")) out.properties = tiled_properties(*props);
        if (auto* sets = f.list("tilesets"))
            for (size_t i = 0; i < sets->size(); ++i) {
                Fields s = object_at((*sets)[i], f.at("tilesets/" + std::to_string(i)));
                TiledMap::TilesetRef ref;
                ref.source = s.text("source");
                if (ref.source.empty()) continue;  // an embedded set: the game keeps its sets in files
                // Capped at the mask, since no gid in a parsed layer can be larger.
                ref.firstgid = uint32_t(s.whole("firstgid", 1, 1, int(kGidMask)));
                out.tilesets.push_back(std::move(ref));
            }
        // Read last because parse_layer takes its default size from `out`.
        if (auto* layers = f.list("layers"))
            for (size_t i = 0; i < layers->size(); ++i)
                out.layers.push_back(parse_layer((*layers)[i], f.at("layers/" + std::to_string(i)), out));
    } catch (const Fault& fault) {
        error = fault.message;
        return false;
    }
    return true;
}

bool parse_tiled_tileset(const nlohmann::json& j, TileSet& out, std::string& error) {
    if (!j.is_object()) {
        error = "not a Tiled tile set (expected a JSON object)";
        return false;
    }
    try {
        Fields f(j, "");
        out.tile_width = f.whole("tilewidth", 32, 1, kMaxTileSide);
        out.tile_height = f.whole("tileheight", 32, 1, kMaxTileSide);
        out.columns = std::max(1, f.whole("columns", 1, 0, 65535));
        // Replaces tiles left from an earlier use; the entries below then fill in only the tiles
        // they name.
        out.tiles.assign(size_t(f.whole("tilecount", 0, 0, 65535)), TileInfo{});
        out.image = f.text("image");
        auto* tiles = f.list("tiles");
        for (size_t i = 0; tiles && i < tiles->size(); ++i) {
            Fields t = object_at((*tiles)[i], f.at("tiles/" + std::to_string(i)));
            if (!(*tiles)[i].contains("id")) continue;
            // Stops at 65534 so that the id plus one, as make_grid stores it, still fits 16 bits.
            int id = t.whole("id", 0, 0, 65534);
            // An id may lie past the tile count: with 10 tiles, id 12 grows the list to 13.
            // Growing can move the tiles, so `info` is bound only afterwards.
            if (size_t(id) >= out.tiles.size()) out.tiles.resize(size_t(id) + 1);
            nlohmann::json props;
            if (auto* list = t.list("properties")) props = tiled_properties(*list);
            PropertyCheck check{props};
            TileInfo& info = out.tiles[size_t(id)];
            // Solid wins when both are set, and "oneway" is then not even read or checked.
            if (check.flag("solid", false))
                info.collision = TileCollision::Solid;
            else if (check.flag("oneway", false))
                info.collision = TileCollision::OneWay;
            info.color = Color::from_hex(check.text("color", ""), info.color);
            info.style = check.text("style", info.style);
            if (!check.fault.empty()) throw Fault{"tile " + std::to_string(id) + ": " + check.fault};
        }
    } catch (const Fault& fault) {
        error = fault.message;
        return false;
    }
    return true;
}

}  // namespace eng
