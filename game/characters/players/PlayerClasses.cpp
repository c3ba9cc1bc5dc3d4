/*
 * Ties the class names used in prefab data to functions that build the node and apply its JSON.
 * register_player_classes() has to run before prefabs naming these classes can be built. Hero
 * controllers, the item box and carriers go through their own registration helpers, effects
 * straight to the asset registry. The part builders add bad entries to the caller's list of
 * problems, while the smoke effect gathers and reports its own.
 */
#include "game/characters/players/PlayerClasses.h"

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/Character.h"
#include "game/characters/players/Azulmancer.h"
#include "game/characters/players/AzulmancerCarriers.h"
#include "game/characters/players/BountyHunter.h"
#include "game/characters/players/Hashashim.h"
#include "game/characters/players/ImpactFlash.h"
#include "game/characters/players/ItemBox.h"
#include "game/characters/players/Marauder.h"
#include "game/characters/players/MarauderSkill1.h"
#include "game/characters/players/Pathfinder.h"
#include "game/characters/players/PlayerLight.h"
#include "game/characters/players/SmokeParticles.h"
#include "game/characters/players/Wayfarer.h"
#include "game/characters/players/WayfarerShadow.h"

namespace vethrim {

namespace {

// The constructor has to come first: it makes the timers that configure() looks up by name.
// Ownership passes to the caller.
template <class Controller>
std::unique_ptr<eng::Node> make_controller(const nlohmann::json& data, std::vector<std::string>& problems) {
    auto c = std::make_unique<Controller>();
    c->configure(data, problems);
    return c;
}

// Rectangles of the item box as [x, y, w, h].
std::unique_ptr<eng::Node> make_item_box(const nlohmann::json& data, std::vector<std::string>& problems) {
    auto box = std::make_unique<ItemBox>();
    if (data.contains("shape")) {
        const auto& r = data["shape"];
        bool ok = r.is_array() && r.size() == 4;
        // The loop condition tests ok first, so a value that is no array of four is not indexed,
        // and the first entry that is no number ends the check.
        for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
        // A box needs a positive size: [-10, -20, 20, 20] is taken, while [0, 0, 0, 20] is
        // reported and leaves the box with the shapes it was built with.
        if (ok && r[2].get<float>() > 0 && r[3].get<float>() > 0)
            box->shapes = {eng::Shape2D::box({r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()})};
        else
            problems.push_back("\"shape\" is not [x, y, w, h]");
    }
    return box;
}

void warn_all(const std::string& path, const std::vector<std::string>& problems) {
    eng::assets().report_problems(path, problems);
}

}  // namespace

void register_player_classes() {
    // The strings are lookup keys, so renaming one cuts off the data that uses the old name.
    register_character_part("Wayfarer", make_controller<Wayfarer>);
    register_character_part("Azulmancer", make_controller<Azulmancer>);
    register_character_part("Marauder", make_controller<Marauder>);
    register_character_part("BountyHunter", make_controller<BountyHunter>);
    register_character_part("Hashashim", make_controller<Hashashim>);
    register_character_part("Pathfinder", make_controller<Pathfinder>);
    register_character_part("ItemBox", make_item_box);
    register_carrier_class<AzulmancerFireball>("AzulmancerFireball");
    register_carrier_class<AzulmancerSkill1>("AzulmancerSkill1");
    register_carrier_class<MaruaderSkill1>("MaruaderSkill1");

    auto& a = eng::assets();
    a.register_class("WayfarerShadow", [](const std::string&, const nlohmann::json& d) {
        auto s = std::make_unique<WayfarerShadow>();
        // A missing or non-numeric value leaves the default in place without a report.
        if (d.contains("fadetime") && d["fadetime"].is_number()) s->fadetime = d["fadetime"].get<double>();
        // Converted by hand, since the lambda would otherwise deduce a pointer to the derived
        // class as its return type.
        return std::unique_ptr<eng::Node>(std::move(s));
    });
    a.register_class("ImpactFlash", [](const std::string&, const nlohmann::json& d) {
        auto f = std::make_unique<ImpactFlash>();
        f->configure(d);
        return std::unique_ptr<eng::Node>(std::move(f));
    });
    a.register_class("SmokeParticles", [](const std::string& path, const nlohmann::json& d) {
        auto s = std::make_unique<SmokeParticles>();
        // This kind of loader is handed no problem list, so a local one is filled and reported
        // under the prefab's path.
        std::vector<std::string> problems;
        s->configure(d, problems);
        warn_all(path, problems);
        return std::unique_ptr<eng::Node>(std::move(s));
    });
    a.register_class("PlayerLight", [](const std::string&, const nlohmann::json& d) {
        auto l = std::make_unique<PlayerLight>();
        l->configure(d);
        return std::unique_ptr<eng::Node>(std::move(l));
    });
}

}  // namespace vethrim
