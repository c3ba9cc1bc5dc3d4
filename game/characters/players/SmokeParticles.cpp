/*
 * Sets up a one-shot burst of rising, fading smoke and the timer that frees it. The constructor
 * gives a complete default puff, and configure then overrides single values from an asset, adding
 * a message to the problem list for a malformed number or pair.
 */
#include "game/characters/players/SmokeParticles.h"

#include <nlohmann/json.hpp>

#include "engine/io/ContentJson.h"

namespace vethrim {

SmokeParticles::SmokeParticles() : eng::ParticleEmitter("SmokeParticles") {
    one_shot = true;
    amount = 18;
    lifetime = 0.5;
    direction = {0, -1};
    spread = 1.4f;
    speed_min = 20;
    speed_max = 90;
    gravity = {0, -40};  // smoke drifts up
    size_start = 10;
    size_end = 22;
    color_start = eng::Color(0.8f, 0.78f, 0.74f, 0.7f);
    color_end = eng::Color(0.6f, 0.58f, 0.56f, 0);
    // The timer outlasts the 0.5 s particle lifetime by 0.1 s, so with the defaults the last
    // particles can fade before the node goes.
    timer = make_child<eng::Timer>("Timer", 0.6, true);
    timer->autostart = true;
    // (ParticleEmitter::lifetime hides the node's own lifetime(), hence the cast.)
    timer->timeout.connect(static_cast<eng::Node*>(this), [this] { queue_free(); });
}

void SmokeParticles::configure(const nlohmann::json& d, std::vector<std::string>& problems) {
    auto number = [&](const char* key, auto& out) {
        if (!d.contains(key)) return;
        // The target's own type decides how the number is read. A rejected value leaves the
        // default in place.
        if (auto n = eng::json_number<std::remove_reference_t<decltype(out)>>(d[key], true); n && *n >= 0)
            out = *n;
        else
            problems.push_back(std::string("\"") + key + "\" is not a number of zero or more");
    };
    auto pair = [&](const char* key, float& a, float& b) {
        if (!d.contains(key)) return;
        if (d[key].is_array() && d[key].size() == 2 && d[key][0].is_number() && d[key][1].is_number()) {
            a = d[key][0].get<float>();
            b = d[key][1].get<float>();
        } else {
            problems.push_back(std::string("\"") + key + "\" is not [a, b]");
        }
    };
    number("duration", timer->wait_time);
    number("amount", amount);
    number("lifetime", lifetime);
    number("spread", spread);
    pair("speed", speed_min, speed_max);
    pair("size", size_start, size_end);
    if (d.contains("color") && d["color"].is_string()) {
        eng::Color c = eng::Color::from_hex(d["color"].get<std::string>(), color_start);
        // The asset's color replaces both ends, but the start keeps its alpha (0.7 by default) and
        // the end stays fully transparent, so the puff still fades out.
        color_start = c.with_alpha(color_start.a);
        color_end = c.with_alpha(0);
    }
    // A duration of 0 passes the check above, so it is turned back into the default here.
    if (timer->wait_time <= 0) timer->wait_time = 0.6;
}

}  // namespace vethrim
