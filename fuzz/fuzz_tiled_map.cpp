// Feeds arbitrary bytes to the Tiled reader, as a map and as a tile set, and
// builds the terrain grid of every tile layer. Besides not crashing: a grid has
// its layer's size and holds only tiles of its tile set.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/io/ContentJson.h"
#include "engine/io/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto j = eng::parse_content_json(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!j) return 0;
    auto set = std::make_shared<eng::TileSet>();
    if (!eng::parse_tiled_tileset(*j, *set, error)) set = nullptr;
    eng::TiledMap map;
    if (!eng::parse_tiled_map(*j, map, error)) return 0;
    if (map.tilesets.empty()) map.tilesets.push_back({1, "", nullptr});
    for (auto& ref : map.tilesets) ref.set = set;

    for (auto& l : map.layers) {
        if (l.type != "tilelayer") continue;
        eng::TerrainGrid grid = map.make_grid(l.name);
        const eng::TiledLayer* built = map.layer(l.name);  // the first layer of that name
        if (grid.width() != built->width || grid.height() != built->height) std::abort();
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                if (uint16_t t = grid.tile(x, y); t && (!set || t > set->tiles.size())) std::abort();
    }
    (void)map.pixel_width();
    (void)map.pixel_height();
    eng::PropertyCheck check{map.properties};
    check.whole("tilesize", 3, 1, 64);
    check.real("bosstime", 60, 0, 86400);
    for (auto& l : map.layers)
        for (auto& o : l.objects) {
            (void)o.prop<int>("count", 0);
            (void)o.prop<float>("speed", 0);
            (void)o.prop<std::string>("prefab", "");
        }
    return 0;
}
