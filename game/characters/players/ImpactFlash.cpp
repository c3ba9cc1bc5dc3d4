/*
 * Shows a brief star and sparks, then frees itself. The constructor builds the nodes, configure
 * may change the duration and the sprite, and _ready starts the tween that ends in queue_free.
 */
#include "game/characters/players/ImpactFlash.h"

#include <nlohmann/json.hpp>

namespace vethrim {

ImpactFlash::ImpactFlash() : eng::Node("Bullet-Impact") {
    z_index = 5;
    sprite = make_child<eng::Sprite>("Sprite");
    sprite->shape = eng::PlaceholderShape::Star;
    sprite->size = {44, 44};
    sprite->base_color = eng::Color(1.0f, 0.95f, 0.7f);
    sprite->outline = eng::Color(1.0f, 0.75f, 0.2f);
    sparks = make_child<eng::ParticleEmitter>("Sparks");
    sparks->one_shot = true;
    sparks->amount = 14;
    sparks->lifetime = 0.25;
    sparks->direction = {-1, 0};
    sparks->spread = 0.9f;
    sparks->speed_min = 120;
    sparks->speed_max = 320;
    sparks->gravity = {0, 400};
    sparks->size_start = 5;
    sparks->color_start = eng::Color(1.0f, 0.85f, 0.35f);
    sparks->color_end = eng::Color(1.0f, 0.5f, 0.1f, 0);
    tween = make_child<eng::Tween>("Tween");
}

void ImpactFlash::configure(const nlohmann::json& data) {
    // A missing, non-numeric, zero or negative duration leaves the current value in place.
    if (data.contains("duration") && data["duration"].is_number() && data["duration"].get<double>() > 0)
        duration = data["duration"].get<double>();
    if (data.contains("sprite")) sprite->configure(data["sprite"]);
}

void ImpactFlash::Set_Mirrored(bool mirrored) {
    sprite->flip_h = mirrored;
    sparks->direction = {mirrored ? 1.f : -1.f, 0};
}

// The duration is read here once, so configure has to come before it; a later change would not
// reach the running tween.
void ImpactFlash::_ready() {
    eng::Sprite* s = sprite;
    tween->animate<eng::Vec2>(s, [s](eng::Vec2 v) { s->stretch = v; }, {0.4f, 0.4f}, {1.4f, 1.4f}, duration,
                              eng::Trans::Quad, eng::Ease::Out);
    tween->animate<float>(s, [s](float a) { s->modulate.a = a; }, 1.0f, 0.0f, duration);
    // The sparks outlive the star a little.
    tween->animate<float>(this, [](float) {}, 0.f, 1.f, duration + sparks->lifetime);
    // Fires after the longest track, the one that animates nothing: 0.18 + 0.25 = 0.43 seconds by
    // default. Freeing at the star's end would cut the sparks short.
    tween->tween_all_completed.connect(this, [this] { queue_free(); });
    tween->start();
}

}  // namespace vethrim
