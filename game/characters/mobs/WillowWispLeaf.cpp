/*
 * Sets up a leaf particle burst that starts switched off, takes its look from prefab data, and is
 * started and stopped by name through `call`, with other names passed on to the emitter base.
 */
#include "game/characters/mobs/WillowWispLeaf.h"

#include "game/characters/Character.h"

namespace vethrim {

WillowWispLeaf::WillowWispLeaf() : eng::ParticleEmitter("WillowWispLeaf") {
    emitting = false;
    amount = 30;
    lifetime = 1.4;
    direction = {1, 0.4f};
    spread = 0.7f;
    speed_min = 80, speed_max = 220;
    gravity = {0, 120};
    size_start = 8, size_end = 3;
    emission_box = {60, 30};
    color_start = {0.95f, 0.55f, 0.75f, 1};
    color_end = {0.95f, 0.55f, 0.75f, 0};
}

void WillowWispLeaf::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("color")) {
        if (data["color"].is_string()) {
            // The old colour is handed over as the fallback. The end colour must follow, so that
            // leaves fade out without changing hue.
            color_start = eng::Color::from_hex(data["color"].get<std::string>(), color_start);
            color_end = color_start.with_alpha(0);
        } else {
            problems.push_back("\"color\" is not a text");
        }
    }
    // At least one particle is kept; a value that is not a number is ignored without a report.
    if (data.contains("amount") && data["amount"].is_number()) amount = std::max(1, data["amount"].get<int>());
    if (data.contains("lifetime") && data["lifetime"].is_number()) lifetime = data["lifetime"].get<double>();
}

void WillowWispLeaf::Start() {
    auto* c = dynamic_cast<Character*>(parent());
    float side = c && c->sprite->flip_h ? -1.f : 1.f;
    // Taking abs first keeps repeated starts from flipping the direction back.
    direction.x = side * std::abs(direction.x);
    restart();
    emitting = true;
}

bool WillowWispLeaf::call(const std::string& method, const nlohmann::json& args) {
    if (method == "Start") return Start(), true;
    if (method == "Stop") return Stop(), true;
    return eng::ParticleEmitter::call(method, args);
}

}  // namespace vethrim
