/*
 * Pairs a 2D light with a circular area that finds the hurt boxes standing in it, so that callers
 * can ask for their owners. The drawn radius and the area's circle are separate values. The
 * constructor and configure keep them equal, while Update_Light_Shape_Size, also callable by name,
 * replaces the circle and leaves the drawn light as it was.
 */
#include "game/characters/players/PlayerLight.h"

#include <nlohmann/json.hpp>

#include "engine/core/MethodTable.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

PlayerLight::PlayerLight() : eng::Light2D("PlayerLight") {
    radius = 125;
    energy = 0.3f;
    color = eng::Color(1.0f, 0.9f, 0.7f);
    LightArea = make_child<eng::Area>("LightArea");
    LightArea->collision_layer = layers::Light;
    LightArea->collision_mask = layers::HurtBox;
    LightArea->monitorable = false;
    LightArea->add_circle({0, 0}, radius);
}

void PlayerLight::Update_Light_Shape_Size(double r) {
    LightArea->shapes = {eng::Shape2D::circle({0, 0}, float(r))};
}

// Areas without an owning Character are skipped. A Character with two areas in the light is listed
// twice, since nothing here merges duplicates.
std::vector<Character*> PlayerLight::Return_Overlapping_Bodies() const {
    std::vector<Character*> out;
    for (eng::Area* a : LightArea->overlapping_areas())
        if (Character* c = owner_character(a)) out.push_back(c);
    return out;
}

void PlayerLight::configure(const nlohmann::json& d) {
    // A missing or mistyped key leaves the current value standing.
    if (d.contains("radius") && d["radius"].is_number()) {
        radius = d["radius"].get<float>();
        Update_Light_Shape_Size(radius);
    }
    if (d.contains("energy") && d["energy"].is_number()) energy = d["energy"].get<float>();
    if (d.contains("color") && d["color"].is_string()) color = eng::Color::from_hex(d["color"].get<std::string>(), color);
}

bool PlayerLight::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<PlayerLight> table = [] {
        eng::MethodTable<PlayerLight> t;
        t.add("Update_Light_Shape_Size",
              [](PlayerLight& l, const nlohmann::json& a) { l.Update_Light_Shape_Size(eng::arg(a, 0, 125.0)); });
        return t;
    }();
    return table.call(*this, method, args) || eng::Light2D::call(method, args);
}

}  // namespace vethrim
