// The Tiled reader takes any file without undefined behaviour: a field of the
// wrong type or a size beyond what content may ask for is a fault naming the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/ContentJson.h"
#include "engine/io/TiledMap.h"

namespace {

// The smallest map with one of everything the reader handles. The second tile value is 2147483650
// = 2^31 + 2, tile 2 with the top flip bit set. The broken cases find their place by exact text,
// so a change of spacing or field order here breaks their edits.
const char* kMap = R"({"width": 2, "height": 1, "tilewidth": 32, "tileheight": 32, "class": "WorldEdge",
  "tilesets": [{"firstgid": 1, "source": "../Terrain.tsj"}],
  "properties": [{"name": "manualconnect", "type": "bool", "value": true}],
  "layers": [{"name": "Terrain", "type": "tilelayer", "width": 2, "height": 1, "data": [1, 2147483650]},
             {"name": "Objects", "type": "objectgroup",
              "objects": [{"id": 1, "type": "WorldNode", "x": 4, "y": 8.5, "polyline": [{"x": 0, "y": 0}, {"x": 10, "y": 0}]}]}]})";

// Its one property, solid, has a boolean value, which a case below turns into a string.
const char* kTileSet = R"({"tilewidth": 32, "tileheight": 32, "columns": 2, "tilecount": 2,
  "tiles": [{"id": 0, "properties": [{"name": "solid", "type": "bool", "value": true}]}]})";

// Replaces the first match only, so `from` must carry enough of its surroundings to pick the right
// field. A missing `from` fails the test and returns the text unchanged; without that check a
// stale edit would quietly test the good document.
std::string edit(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The reader's answer for a text: "" when it reads, else its error.
std::string read_map(const std::string& text) {
    // Both stages write to the same string, and the map is read only if the JSON was accepted, so
    // the message comes from the first stage that refused.
    std::string error;
    auto j = eng::parse_content_json(text, error);
    eng::TiledMap map;
    if (j && eng::parse_tiled_map(*j, map, error)) return "";
    // A refusal without a message gets a text of its own, because an empty result means success
    // here.
    return error.empty() ? "(no message)" : error;
}

// Works as read_map does, with the tile set reader as the second stage.
std::string read_tileset(const std::string& text) {
    std::string error;
    auto j = eng::parse_content_json(text, error);
    eng::TileSet set;
    if (j && eng::parse_tiled_tileset(*j, set, error)) return "";
    return error.empty() ? "(no message)" : error;
}

}  // namespace

TEST(TiledReader, AGoodMapReadsWithItsTilesObjectsAndTileSets) {
    std::string error;
    eng::TiledMap map;
    ASSERT_TRUE(eng::parse_tiled_map(*eng::parse_content_json(kMap, error), map, error)) << error;
    EXPECT_EQ(map.cls, "WorldEdge");
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].source, "../Terrain.tsj");
    // The stored 2147483650 comes back as 2 once the flip bits are masked off.
    EXPECT_EQ(map.layer("Terrain")->data, (std::vector<uint32_t>{1, 2}));  // flip flags dropped
    ASSERT_EQ(map.objects_of_type("WorldNode").size(), 1u);
    EXPECT_EQ(map.objects_of_type("WorldNode")[0]->polyline.size(), 2u);
    EXPECT_TRUE(map.prop("manualconnect", false));
    EXPECT_EQ(read_tileset(kTileSet), "");
}

// The text after an edited size tells the two sizes apart: a match ending in "data" changes the
// layer, one ending in "tilewidth" the map itself. A layer of 65536 × 65536 has 2^32 tiles, a
// count that wraps to 0 in 32 bits, and is refused by its side already. At 4096 × 4096 both sides
// are allowed, so the limit on the total, 16777216 tiles here, has to refuse it.
TEST(TiledReader, BrokenMapsAreFaultsThatNameTheField) {
    const std::pair<std::string, std::string> cases[] = {
        {edit(kMap, R"("name": "Terrain")", R"("name": 5)"), "/layers/0/name must be a string"},
        {edit(kMap, R"("x": 4)", R"("x": "4")"), "/layers/1/objects/0/x must be a number"},
        {edit(kMap, R"("tilewidth": 32)", R"("tilewidth": "32")"), "/tilewidth must be a whole number"},
        {edit(kMap, R"("tilewidth": 32)", R"("tilewidth": 2147483647)"), "/tilewidth must be a whole number from 1 to"},
        {edit(kMap, R"("width": 2, "height": 1, "data")", R"("width": 65536, "height": 65536, "data")"),
         "/layers/0/width must be a whole number from 0 to 4096"},
        {edit(kMap, R"("width": 2, "height": 1, "data")", R"("width": 4096, "height": 4096, "data")"),
         "more than the"},
        {edit(kMap, R"("width": 2, "height": 1, "tilewidth")", R"("width": 3e9, "height": 1, "tilewidth")"),
         "field /width: the number 3000000000.0 is out of range"},
        {edit(kMap, R"("width": 2, "height": 1, "tilewidth")", R"("width": 2.5, "height": 1, "tilewidth")"),
         "/width must be a whole number"},
        {edit(kMap, "[1, 2147483650]", "[1, -7]"), "/layers/0/data/1 must be a tile id"},
        {edit(kMap, "[1, 2147483650]", R"([1, "2"])"), "/layers/0/data/1 must be a tile id"},
        {edit(kMap, "[1, 2147483650]", "[1]"), "holds 1 tiles, expected 2"},
        {edit(kMap, R"("firstgid": 1)", R"("firstgid": "one")"), "/tilesets/0/firstgid"},
        {edit(kMap, R"("polyline": [{"x": 0, "y": 0})", R"("polyline": [7)"), "/layers/1/objects/0/polyline/0 must be an object"},
        {edit(kMap, R"("layers": [)", R"("layers": [null, )"), "/layers/0 must be an object"},
        {edit(kMap, R"("y": 8.5)", R"("y": 1e300)"), "out of range"},
        {std::string(100, '[') + std::string(100, ']'), "nested deeper"},
        {"{ not json", "not valid JSON"},
    };
    for (auto& [text, fault] : cases) {
        // Only a part of the message is compared, so a case can leave out limits and wording it
        // does not pin down. A text that reads without error gives "", which contains none of the
        // expected parts and fails.
        std::string error = read_map(text);
        EXPECT_NE(error.find(fault), std::string::npos) << "expected \"" << fault << "\", got \"" << error << "\"";
    }
    // Handed a document that never passed the bounds, the reader still converts nothing it cannot hold.
    std::string error;
    eng::TiledMap map;
    // Parsing with the library directly skips parse_content_json, so 1e300 reaches the map reader
    // unfiltered. Converting such a double to an integer type would be undefined behaviour, so the
    // reader has to check the range before it converts.
    auto huge = nlohmann::json::parse(edit(kMap, R"("tilewidth": 32)", R"("tilewidth": 1e300)"));
    EXPECT_FALSE(eng::parse_tiled_map(huge, map, error));
    EXPECT_NE(error.find("/tilewidth must be a whole number"), std::string::npos) << error;
}

// A wrong property value is reported by the property's name, the other fields by their path. The
// last case is valid JSON with an array at the top, which only the tile set reader can refuse.
TEST(TiledReader, BrokenTileSetsAreFaultsThatNameTheField) {
    const std::pair<std::string, std::string> cases[] = {
        {edit(kTileSet, R"("tilewidth": 32)", R"("tilewidth": "32")"), "/tilewidth must be a whole number"},
        {edit(kTileSet, R"("tilecount": 2)", R"("tilecount": 70000)"), "/tilecount must be a whole number from 0 to 65535"},
        {edit(kTileSet, R"("id": 0)", R"("id": "zero")"), "/tiles/0/id"},
        {edit(kTileSet, R"("value": true)", R"("value": "yes")"), "property \"solid\" must be true or false"},
        {"[1, 2, 3]", "not a Tiled tile set"},
    };
    for (auto& [text, fault] : cases) {
        std::string error = read_tileset(text);
        EXPECT_NE(error.find(fault), std::string::npos) << "expected \"" << fault << "\", got \"" << error << "\"";
    }
}
