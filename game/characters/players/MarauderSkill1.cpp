/*
 * Builds two mirrored rows of triangles around the strike's origin and drives their height from
 * the playing animation. The constructor and configure() lay the rows out hidden and with no
 * height; Set_Variables() places the strike, starts "Normal" and shows them, and _process() then
 * sizes the triangles by rise() every frame. RightSpikes->visible doubles as the sign that the
 * strike has begun.
 */
#include "game/characters/players/MarauderSkill1.h"

#include <algorithm>

namespace vethrim {

namespace {
constexpr int kSpikesPerSide = 3;
}

MaruaderSkill1::MaruaderSkill1() {
    set_name("MaruaderSkill1");
    sprite->visible = false;  // the rows of spikes are the look
    InteractArea->shapes.clear();
    InteractArea->add_rect({-reach_, -spikeheight_, 2 * reach_, spikeheight_});
    RightSpikes = make_child<eng::Node>("RightSpikes");
    LeftSpikes = make_child<eng::Node>("LeftSpikes");
    build_row(RightSpikes, 1);
    build_row(LeftSpikes, -1);
}

// Can be called again: the old spikes go first, so a new reach or colour replaces the row instead
// of adding to it. A reach of 110 gives steps of 36.7, with centres at 18.3, 55 and 91.7 on the
// given side.
void MaruaderSkill1::build_row(eng::Node* row, float side) {
    while (!row->children().empty()) row->remove_child(row->children().back().get());
    row->visible = false;
    for (int i = 0; i < kSpikesPerSide; ++i) {
        auto* s = row->make_child<eng::Sprite>("Spike" + std::to_string(i + 1));
        s->shape = eng::PlaceholderShape::Triangle;
        s->base_color = color_;
        s->outline = outline_;
        s->z_index = -1;  // behind the hero, who stays readable
        // Tallest next to the hero, smaller outward.
        float step = reach_ / kSpikesPerSide;
        s->position = {side * (step * (float(i) + 0.5f)), 0};
        s->size = {step * 0.95f, 0};
    }
}

void MaruaderSkill1::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    GroundProjectile::configure(data, problems);
    // The spike rows follow the strike's reach and colours.
    if (data.contains("spikes")) {
        const auto& s = data["spikes"];
        if (!s.is_object()) {
            problems.push_back("\"spikes\" is not an object");
        } else {
            if (s.contains("height") && s["height"].is_number()) spikeheight_ = std::max(8.f, s["height"].get<float>());
            if (s.contains("reach") && s["reach"].is_number()) reach_ = std::max(8.f, s["reach"].get<float>());
            if (s.contains("color") && s["color"].is_string())
                color_ = eng::Color::from_hex(s["color"].get<std::string>(), color_);
            if (s.contains("outline") && s["outline"].is_string())
                outline_ = eng::Color::from_hex(s["outline"].get<std::string>(), outline_);
        }
    }
    build_row(RightSpikes, 1);
    build_row(LeftSpikes, -1);
}

void MaruaderSkill1::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                                   eng::Vec2 location) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = 0;
    Connect_Damage(src);
    set_global_position(location);
    animation->play("Normal");
    RightSpikes->visible = LeftSpikes->visible = true;
}

// Linear at both ends: 0.09 and 0.85 each give half height. The clamp keeps a phase past 1 from
// turning the height negative.
float MaruaderSkill1::rise(double phase) {
    if (phase < 0.18) return float(phase / 0.18);
    if (phase > 0.7) return float(std::max(0.0, (1 - phase) / 0.3));
    return 1;
}

void MaruaderSkill1::_process(double) {
    if (!RightSpikes->visible) return;
    double length = animation->length();
    // An animation without length counts as phase 1, where rise() is 0, so nothing is divided by
    // zero and the spikes stay down.
    float h = rise(length > 0 ? animation->position() / length : 1);
    for (eng::Node* row : {RightSpikes, LeftSpikes}) {
        int i = 0;
        for (auto& c : row->children()) {
            auto* s = static_cast<eng::Sprite*>(c.get());
            // Heights drop by 22% of the full height per spike outward: 72, 56.2 and 40.3 at the
            // default.
            float tall = spikeheight_ * (1.0f - 0.22f * float(i++)) * h;
            s->size.y = tall;
            // Moving up by half the height keeps the base on the origin while the spike grows.
            s->offset = {0, -tall / 2};
            s->visible = tall > 1;
        }
    }
}

}  // namespace vethrim
