/*
 * Ties class names to factories that build each part and let it read its own prefab data.
 * Character parts hand their problems back to the caller, while the pathing probe is registered
 * with the asset store and reports its problems there, under the path it was loaded from.
 */
#include "game/characters/mobs/MobClasses.h"

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/AirborneAI.h"
#include "game/characters/mobs/BossEffects.h"
#include "game/characters/mobs/WillowWispLeaf.h"
#include "game/characters/mobs/GroundAI.h"
#include "game/characters/mobs/GroundAIPathing.h"
#include "game/characters/mobs/ManualTeleport.h"

namespace vethrim {

namespace {

// T needs a default constructor and a configure that takes the data and the problem list. A part
// is returned even when configure found problems.
template <class T>
void register_part(const char* cls) {
    register_character_part(cls, [](const nlohmann::json& data, std::vector<std::string>& problems) {
        auto part = std::make_unique<T>();
        part->configure(data, problems);
        return std::unique_ptr<eng::Node>(std::move(part));
    });
}

}  // namespace

void register_mob_classes() {
    register_part<GroundAI>("GroundAI");
    register_part<AirborneAI>("AirborneAI");
    register_part<ManualTeleport>("ManualTeleport");
    register_part<WillowWispLeaf>("WillowWispLeaf");
    register_boss_parts();
    eng::assets().register_class("GroundAIPathing", [](const std::string& path, const nlohmann::json& data) {
        auto probe = std::make_unique<GroundAIPathing>();
        std::vector<std::string> problems;
        probe->configure(data, problems);
        eng::assets().report_problems(path, problems);
        return std::unique_ptr<eng::Node>(std::move(probe));
    });
}

}  // namespace vethrim
