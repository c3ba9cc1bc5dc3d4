/*
 * Collects asset paths from two sources into one sorted set. named_assets first walks the asset
 * root and lets Collector search each JSON, map and tile set file for strings that look like
 * files, then adds the paths that the game's tables and code supply. The root and the game
 * variables are read as they stand at the call.
 */
#include "game/AssetManifest.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/Sounds.h"
#include "game/StartScreen.h"
#include "game/characters/StatusIcons.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/widgets/Frames.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

namespace fs = std::filesystem;

namespace {

// The sounds the code plays by name (prefabs name theirs in their own data).
constexpr const char* kCodeSounds[] = {
    "AUDIO/AltarStart", "AUDIO/BeholderLaser", "AUDIO/BrassCrown", "AUDIO/ChestOpen", "AUDIO/CrowTotem",
    "AUDIO/DeathMaskofKings", "AUDIO/DeathMusic", "AUDIO/Dodge", "AUDIO/DustPickup", "AUDIO/EnemyLevelUp",
    "AUDIO/Explosion", "AUDIO/ExplosionDebris", "AUDIO/FieldRations", "AUDIO/FlameLash", "AUDIO/Hit",
    "AUDIO/ItemPickup", "AUDIO/Laser", "AUDIO/Lightning", "AUDIO/MeteoriteActivation", "AUDIO/PlayerLevelUp",
    "AUDIO/Pool", "AUDIO/PowderChargedBoot", "AUDIO/PreservingOil", "AUDIO/Purchase", "AUDIO/RighteousFury",
    "AUDIO/RustyFlintlock", "AUDIO/Shrine", "AUDIO/Unlock", "AUDIO/VictoryMusic", "AUDIO/Whirlwind",
};

bool ends_with(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction would wrap around for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The set compares paths alone, so a path added a second time, even as the other kind, keeps its
// first entry.
struct Collector {
    std::set<NamedAsset> out;
    void add(const std::string& path, AssetKind kind) {
        if (!path.empty()) out.insert({path, kind});
    }
    // Strings of a JSON asset that name files: pictures end in ".png" (a Tiled
    // "image" is relative to its own file), sounds start with "AUDIO/".
    void scan(const nlohmann::json& j, const std::string& folder, bool tiled, const std::string& key = "") {
        if (j.is_object()) {
            // Each member's name goes down as the key, while an array hands on its own key, so
            // strings in a list under "image" are still treated as images.
            for (auto& [k, v] : j.items()) scan(v, folder, tiled, k);
        } else if (j.is_array()) {
            for (auto& v : j) scan(v, folder, tiled, key);
        } else if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (s.rfind("AUDIO/", 0) == 0) {
                add(s, AssetKind::Sound);
            } else if (ends_with(s, ".png")) {
                // In a tiled file in folder "maps", the image "../tiles/a.png" becomes
                // "tiles/a.png". Pictures under other keys are taken as full asset paths already.
                std::string path = tiled && key == "image" ? (fs::path(folder) / s).lexically_normal().generic_string() : s;
                add(path, AssetKind::Picture);
            }
        }
    }
};

}  // namespace

std::vector<NamedAsset> named_assets() {
    Collector c;
    const fs::path root = eng::assets().root();
    std::error_code ec;
    // With the error code, a root that cannot be opened gives no files instead of an exception,
    // and an error on the way ends the walk; the paths from the tables below are added in either
    // case.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& file = it->path();
        const std::string ext = file.extension().string();
        if (!it->is_regular_file() || (ext != ".json" && ext != ".tmj" && ext != ".tsj")) continue;
        std::ifstream in(file);
        // The last argument turns exceptions off, so a syntax error comes back as a discarded
        // value.
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) continue;  // a broken prefab is reported where it is loaded
        // Made relative to the root, so that joined image paths have the same form as the other
        // asset paths.
        std::string folder = file.parent_path().lexically_relative(root).generic_string();
        c.scan(j, folder, ext != ".json");
    }

    const GameVariables& gv = game_variables();
    // These paths are worked out from keys by the same kind of lookup for each table, so the scan
    // of strings above cannot be relied on to find them.
    for (auto& [key, _] : gv.itemlist) c.add(item_sprite(key).path, AssetKind::Picture);
    for (auto& [key, _] : gv.azulitemlist) c.add(azul_item_sprite(key).path, AssetKind::Picture);
    for (auto& [key, _] : gv.mutationlist) c.add(mutation_sprite(key).path, AssetKind::Picture);
    for (auto& b : buffspath()) c.add(buff_icon(b.key), AssetKind::Picture);
    for (auto& [_, hero] : gv.playercharacters)
        for (auto& s : hero.sprites) c.add(s, AssetKind::Picture);
    // Asks for buttons 0 to 15 in each of the four styles; an empty answer is dropped by add and a
    // repeated one by the set.
    for (auto style : {eng::PadStyle::Generic, eng::PadStyle::Xbox, eng::PadStyle::PlayStation, eng::PadStyle::Nintendo})
        for (int button = 0; button <= 15; ++button) c.add(controller_button_texture(button, style), AssetKind::Picture);
    for (const char* f : ui::kFramePictures) c.add(f, AssetKind::Picture);
    for (auto& [_, music] : gv.bossmusicpaths) c.add(music, AssetKind::Sound);
    c.add(StartScreen::kMenuMusic, AssetKind::Sound);
    for (const char* s : kCodeSounds) c.add(s, AssetKind::Sound);
    for (const Sfx* s : sfx::kAll) c.add(s->path, AssetKind::Sound);
    return {c.out.begin(), c.out.end()};
}

}  // namespace vethrim
