#include "engine/io/TiledMap.h"

namespace eng {

namespace {
constexpr uint32_t kGidMask = 0x0FFFFFFFu;  // the top bits are Tiled's flip flags
}

nlohmann::json tiled_properties(const nlohmann::json& list) {
    nlohmann::json out = nlohmann::json::object();
    if (!list.is_array()) return out;
    for (auto& p : list)
        if (p.is_object() && p.contains("name") && p["name"].is_string() && p.contains("value"))
            out[p["name"].get<std::string>()] = p["value"];
    return out;
}

const TiledLayer* TiledMap::layer(const std::string& name) const {
    for (auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

std::vector<const TiledObject*> TiledMap::objects_of_type(const std::string& type) const {
    std::vector<const TiledObject*> out;
    for (auto& l : layers)
        for (auto& o : l.objects)
            if (o.type == type) out.push_back(&o);
    return out;
}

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
            size_t i = size_t(y) * w + x;
            if (i >= l->data.size()) continue;
            uint32_t gid = l->data[i];
            if (gid < first) continue;
            uint32_t local = gid - first;
            if (local < count) grid.set_tile(x, y, static_cast<uint16_t>(local + 1));
        }
    return grid;
}

static bool parse_object(const nlohmann::json& o, TiledObject& out) {
    if (!o.is_object()) return false;
    out.id = o.value("id", 0);
    out.name = o.value("name", "");
    out.type = o.value("type", "");
    if (out.type.empty()) out.type = o.value("class", "");
    out.pos = {o.value("x", 0.0f), o.value("y", 0.0f)};
    out.size = {o.value("width", 0.0f), o.value("height", 0.0f)};
    out.point = o.value("point", false);
    if (o.contains("polyline") && o["polyline"].is_array())
        for (auto& p : o["polyline"])
            if (p.is_object()) out.polyline.push_back({p.value("x", 0.0f), p.value("y", 0.0f)});
    if (o.contains("properties")) out.properties = tiled_properties(o["properties"]);
    return true;
}

bool parse_tiled_map(const nlohmann::json& j, TiledMap& out, std::string& error) {
    if (!j.is_object()) {
        error = "not a Tiled map (expected a JSON object)";
        return false;
    }
    try {
        out.width = j.at("width").get<int>();
        out.height = j.at("height").get<int>();
        out.tile_width = j.value("tilewidth", 32);
        out.tile_height = j.value("tileheight", 32);
    } catch (const std::exception&) {
        error = "map has no whole-number width and height";
        return false;
    }
    if (out.width < 0 || out.height < 0 || out.width > 100000 || out.height > 100000 || out.tile_width <= 0 ||
        out.tile_height <= 0) {
        error = "map size out of range";
        return false;
    }
    out.cls = j.value("class", "");
    if (out.cls.empty()) out.cls = j.value("type", "") == "map" ? "" : j.value("type", "");
    if (j.contains("properties")) out.properties = tiled_properties(j["properties"]);
    if (j.contains("layers") && j["layers"].is_array()) {
        for (auto& lj : j["layers"]) {
            if (!lj.is_object()) continue;
            TiledLayer l;
            l.name = lj.value("name", "");
            l.type = lj.value("type", "");
            l.offset = {lj.value("offsetx", 0.0f), lj.value("offsety", 0.0f)};
            if (l.type == "tilelayer") {
                l.width = lj.value("width", out.width);
                l.height = lj.value("height", out.height);
                if (lj.contains("encoding") && lj["encoding"] != "csv") {
                    error = "layer \"" + l.name + "\" uses an encoding other than plain arrays";
                    return false;
                }
                if (!lj.contains("data") || !lj["data"].is_array()) {
                    error = "layer \"" + l.name + "\" has no tile data";
                    return false;
                }
                if (lj["data"].size() != size_t(l.width) * size_t(l.height)) {
                    error = "layer \"" + l.name + "\" holds " + std::to_string(lj["data"].size()) +
                            " tiles, expected " + std::to_string(l.width * l.height);
                    return false;
                }
                l.data.reserve(lj["data"].size());
                for (auto& g : lj["data"]) l.data.push_back(g.is_number_unsigned() ? g.get<uint32_t>() & kGidMask : 0);
            } else if (l.type == "objectgroup" && lj.contains("objects") && lj["objects"].is_array()) {
                for (auto& o : lj["objects"]) {
                    TiledObject obj;
                    if (parse_object(o, obj)) l.objects.push_back(std::move(obj));
                }
            }
            out.layers.push_back(std::move(l));
        }
    }
    return true;
}

bool parse_tiled_tileset(const nlohmann::json& j, TileSet& out, std::string& error) {
    if (!j.is_object()) {
        error = "not a Tiled tile set (expected a JSON object)";
        return false;
    }
    out.tile_width = j.value("tilewidth", 32);
    out.tile_height = j.value("tileheight", 32);
    out.columns = std::max(1, j.value("columns", 1));
    int count = j.value("tilecount", 0);
    if (count < 0 || count > 65535) {
        error = "tile count out of range";
        return false;
    }
    out.tiles.assign(size_t(count), TileInfo{});
    if (j.contains("tiles") && j["tiles"].is_array()) {
        for (auto& t : j["tiles"]) {
            if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer()) continue;
            int id = t["id"].get<int>();
            if (id < 0 || id >= 65535) continue;
            if (size_t(id) >= out.tiles.size()) out.tiles.resize(size_t(id) + 1);
            auto props = tiled_properties(t.value("properties", nlohmann::json::array()));
            TileInfo& info = out.tiles[size_t(id)];
            auto flag = [&](const char* k) { return props.contains(k) && props[k].is_boolean() && props[k].get<bool>(); };
            if (flag("solid"))
                info.collision = TileCollision::Solid;
            else if (flag("oneway"))
                info.collision = TileCollision::OneWay;
            if (props.contains("color") && props["color"].is_string())
                info.color = Color::from_hex(props["color"].get<std::string>(), info.color);
            if (props.contains("style") && props["style"].is_string()) info.style = props["style"].get<std::string>();
        }
    }
    return true;
}

}  // namespace eng
