#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "game/world/item_effects/ItemEffects.h"

namespace vethrim {

namespace {

template <class Kind>
void add_class(const char* name) {
    eng::assets().register_class(name, [](const std::string& path, const nlohmann::json& data) {
        auto c = std::make_unique<Kind>();
        c->assetpath = path;
        std::vector<std::string> problems;
        c->configure(data, problems);
        for (auto& p : problems) eng::log_warn(path + ": " + p);
        return std::unique_ptr<eng::Node>(std::move(c));
    });
}

}  // namespace

void register_item_effect_classes() {
    add_class<Lightning>("Lightning");
    add_class<Laser>("Laser");
    add_class<CrowTotem>("CrowTotem");
    add_class<FallingStar>("FallingStar");
    add_class<ThrownShuriken>("Shuriken");
    add_class<PowderBlast>("PowderBlast");
    add_class<FlameLash>("FlameLash");
    add_class<Spirit>("Spirit");
    add_class<DeathExplosion>("DeathExplosion");
}

}  // namespace vethrim
