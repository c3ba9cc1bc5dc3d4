// Feeds arbitrary JSON to the prefab readers of one family (characters with
// their parts, damage carriers and effects, or props) and builds the node. The
// program is started as fuzz_character_prefab, fuzz_carrier_prefab or
// fuzz_prop_prefab, which names the family. A fault in the data is a message,
// never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/ContentJson.h"
#include "game/GameSettings.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/MobClasses.h"
#include "game/world/item_effects/ItemEffects.h"
#include "game/world/props/PropClasses.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    const std::string name = std::filesystem::path((*argv)[0]).filename().string();
    std::string family;  // the FAMILY of fuzz_FAMILY_prefab
    if (name.starts_with("fuzz_") && name.ends_with("_prefab")) family = name.substr(5, name.size() - 12);
    if (family != "character" && family != "carrier" && family != "prop") {
        std::fprintf(stderr, "start this program as fuzz_character_prefab, fuzz_carrier_prefab or fuzz_prop_prefab\n");
        std::exit(2);
    }
    eng::set_log_quiet(true);
    eng::assets().set_root(VETHRIM_ASSET_DIR);
    auto profile = std::filesystem::temp_directory_path() / ("vethrim-fuzz-" + std::to_string(::getpid()));
    vethrim::open_game_settings(profile);
    if (family == "character") {
        vethrim::register_character_classes();
        vethrim::register_mob_classes();
    } else if (family == "carrier") {
        vethrim::register_carrier_classes();
        vethrim::register_item_effect_classes();
    } else {
        vethrim::register_prop_classes();
    }
    std::filesystem::remove_all(profile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto j = eng::parse_content_json(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!j || !j->is_object() || !j->contains("class") || !(*j)["class"].is_string()) return 0;
    if (!eng::assets().has_class((*j)["class"].get<std::string>())) return 0;
    auto node = eng::assets().build("fuzz", *j, &error);
    if (!node && error.empty()) std::abort();
    return 0;
}
