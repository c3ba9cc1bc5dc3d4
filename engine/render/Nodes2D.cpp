/*
 * Turns the state of drawable nodes into entries of the frame's draw list, and reads sprite and
 * background settings from JSON. Sprites, labels, lights and particles append commands, while the
 * camera and the background overwrite the list's one camera and one set of layers, so the last of
 * them drawn wins. Background drift advances in `_process` and particles in `_physics_process`;
 * drawing only reads the result.
 */
#include "engine/render/Nodes2D.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"

namespace eng {

// Compares names exactly, case included; an unknown or empty name gives the box.
PlaceholderShape placeholder_shape_from_name(const std::string& n) {
    static const std::pair<const char*, PlaceholderShape> names[] = {
        {"box", PlaceholderShape::Box},         {"capsule", PlaceholderShape::Capsule},
        {"circle", PlaceholderShape::Circle},   {"diamond", PlaceholderShape::Diamond},
        {"triangle", PlaceholderShape::Triangle}, {"star", PlaceholderShape::Star},
        {"cross", PlaceholderShape::Cross},     {"ring", PlaceholderShape::Ring},
        {"blade", PlaceholderShape::Blade},     {"bolt", PlaceholderShape::Bolt},
        {"chest", PlaceholderShape::Chest},     {"pillar", PlaceholderShape::Pillar},
        {"icon", PlaceholderShape::Icon}};
    for (auto& [name, shape] : names)
        if (n == name) return shape;
    return PlaceholderShape::Box;
}

static Vec2 vec_of(const nlohmann::json& j, Vec2 fallback) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
}

static Color color_of(const nlohmann::json& j, Color fallback) {
    return j.is_string() ? Color::from_hex(j.get<std::string>(), fallback) : fallback;
}

// A key that is absent, or a vector or colour of the wrong JSON type, leaves the field as it was,
// so a second call can change just a few settings.
void Sprite::configure(const nlohmann::json& j) {
    if (!j.is_object()) return;
    if (j.contains("texture") && j["texture"].is_string()) texture = j["texture"];
    if (j.contains("size")) size = vec_of(j["size"], size);
    if (j.contains("offset")) offset = vec_of(j["offset"], offset);
    // Frame counts below 1 are raised to 1, so the sheet has at least one column and one row.
    hframes = std::max(1, j.value("hframes", hframes));
    vframes = std::max(1, j.value("vframes", vframes));
    if (j.contains("shape") && j["shape"].is_string()) shape = placeholder_shape_from_name(j["shape"]);
    if (j.contains("color")) base_color = color_of(j["color"], base_color);
    if (j.contains("outline")) outline = color_of(j["outline"], outline);
}

void Sprite::_draw(DrawList& out) {
    SpriteCmd c;
    c.path = texture;
    // With height 32 and stretch.y 0.5 the drawn height is 16 and the centre moves down (32 - 16)
    // * 0.5 = 8, so the bottom edge stays 16 below the unstretched centre. Flipping mirrors the
    // horizontal offset as well as the picture.
    Vec2 s{size.x * stretch.x, size.y * stretch.y};
    // Squash and stretch keep the feet (bottom of the sprite) in place.
    Vec2 centre = global_position() + Vec2{flip_h ? -offset.x : offset.x, offset.y + (size.y - s.y) * 0.5f};
    c.pos = centre;
    c.size = s;
    c.frame = frame;
    c.hframes = hframes;
    c.vframes = vframes;
    c.flip_h = flip_h;
    c.rotation = rotation;
    c.modulate = modulate;
    c.shape = shape;
    c.base_color = base_color;
    c.outline = outline;
    out.add(c, z_index, space);
}

void Label::_draw(DrawList& out) {
    TextCmd t;
    t.text = text;
    t.pos = global_position();
    t.size = size;
    t.color = color;
    t.align = align;
    t.rich = rich;
    t.shadow = shadow;
    out.add(t, z_index, space);
}

void Light2D::_draw(DrawList& out) {
    if (!enabled) return;
    out.add(LightCmd{global_position(), radius, color, energy}, z_index);
}

Vec2 CameraNode::view_center() const {
    Vec2 c = global_position() + offset;
    // Half of the 1920x1080 view in world units: at zoom 2 it is 480 by 270.
    float hw = 960 / zoom, hh = 540 / zoom;
    auto clamp_axis = [](float v, float lo, float hi, float half) {
        // When the limits lie closer together than the view is wide, no position satisfies both,
        // so the view is centred between them: limits 0 and 1000 at zoom 1 give 500.
        if (hi - lo < 2 * half) return (lo + hi) * 0.5f;
        return clampf(v, lo + half, hi - half);
    };
    c.x = clamp_axis(c.x, limit_left, limit_right, hw);
    c.y = clamp_axis(c.y, limit_top, limit_bottom, hh);
    return c;
}

void CameraNode::_draw(DrawList& out) {
    // A camera that is not current leaves the list's camera untouched, so it cannot override the
    // current one.
    if (!current) return;
    out.camera.enabled = true;
    // The painter centres on position + offset; the limits move the position.
    out.camera.offset = offset;
    // view_center() already includes the offset and Camera2D::center() adds it again, so it is
    // taken off here.
    out.camera.position = view_center() - offset;
    out.camera.zoom = zoom;
}

std::string BackgroundNode::configure(const nlohmann::json& j) {
    // The old layers go before any check, so a failed call, or an object without "layers", does
    // not keep them.
    layers.clear();
    if (!j.is_object()) return "a background must be an object";
    if (!j.contains("layers")) return "";
    if (!j["layers"].is_array()) return "field /layers must be a list";
    const auto& list = j["layers"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& l = list[i];
        std::string at = "field /layers/" + std::to_string(i);
        if (!l.is_object()) return at + " must be an object";
        BackgroundLayer b;
        // These three readers return false only for a value they refuse; an absent key counts as
        // success and leaves the layer's default in place.
        auto text = [&](const char* k, std::string& out) {
            if (!l.contains(k)) return true;
            if (!l[k].is_string()) return false;
            out = l[k].get<std::string>();
            return true;
        };
        auto colour = [&](const char* k, Color& out) {
            if (!l.contains(k)) return true;
            if (!l[k].is_string()) return false;
            out = color_of(l[k], out);
            return true;
        };
        auto num = [&](const char* k, float& out) {
            if (!l.contains(k)) return true;
            // Written as a negated <= so that NaN, which fails every comparison, is refused along
            // with magnitudes above 1e9.
            if (!l[k].is_number() || !(std::fabs(l[k].get<double>()) <= 1e9)) return false;
            out = l[k].get<float>();
            return true;
        };
        std::pair<const char*, std::string*> texts[] = {{"name", &b.name}, {"style", &b.style}, {"sprite", &b.sprite}};
        for (auto& [k, out] : texts)
            if (!text(k, *out)) return at + "/" + k + " must be a text";
        std::pair<const char*, Color*> colours[] = {{"color", &b.color}, {"color2", &b.color2}};
        for (auto& [k, out] : colours)
            if (!colour(k, *out)) return at + "/" + k + " must be a colour such as \"#4a6b8c\"";
        std::pair<const char*, float*> numbers[] = {{"scroll", &b.scroll}, {"drift", &b.drift}, {"y", &b.y},
                                                    {"height", &b.height}, {"opacity", &b.opacity}};
        for (auto& [k, out] : numbers)
            if (!num(k, *out)) return at + "/" + k + " must be a number";
        if (l.contains("seed")) {
            const auto& s = l["seed"];
            if (!s.is_number_integer() || s.get<int64_t>() < INT32_MIN || s.get<int64_t>() > INT32_MAX)
                return at + "/seed must be a whole number";
            b.seed = s.get<int>();
        }
        // Reached only when every field of the layer has passed, so a half-read layer is never
        // added.
        layers.push_back(b);
    }
    return "";
}

// With duplicate names the first layer wins. The pointer leads into `layers`, so it is invalid
// once configure() runs again or the vector is resized.
BackgroundLayer* BackgroundNode::layer(const std::string& name) {
    for (auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

void BackgroundNode::_process(double dt) {
    for (auto& l : layers) {
        l.offset += static_cast<float>(l.drift * dt);
        // A float loses fine steps as it grows, which would make slow drift uneven. Past a million
        // the offset is cut to its remainder by 122880, which is 64 picture widths: 1000001
        // becomes 16961. The sign is kept.
        if (std::fabs(l.offset) > 1e6f) l.offset = std::fmod(l.offset, 1920.0f * 64);
    }
}

void BackgroundNode::_draw(DrawList& out) { out.background = layers; }

// Drops the live particles at once and makes a finished one-shot emitter ready to run again.
void ParticleEmitter::restart() {
    particles_.clear();
    spawn_debt_ = 0;
    emitted_time_ = 0;
    emitting = true;
}

// Moves the existing particles, removes the expired ones, then spawns, so a new particle is first
// drawn at its starting point with age 0.
void ParticleEmitter::_physics_process(double dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.vel += gravity * float(dt);
        p.pos += p.vel * float(dt);
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (emitting && lifetime > 0) {
        // Carries the fraction of a particle over between steps. With 16 per 0.6 seconds and a
        // step of 1/60 the debt grows by about 0.44, so the third step spawns one and keeps about
        // 0.33.
        spawn_debt_ += dt * amount / lifetime;
        emitted_time_ += dt;
        // Local particles are stored relative to the emitter and the others in world coordinates;
        // _draw adds the emitter's position only to the local ones, so both places must agree.
        Vec2 base = local ? Vec2{} : global_position();
        // Cosmetic: their own stream, so that effects never change the run's draws.
        static Random cosmetic(0xC05u);
        while (spawn_debt_ >= 1) {
            spawn_debt_ -= 1;
            float a = direction.angle() + float(cosmetic.randf_range(-spread, spread));
            float sp = float(cosmetic.randf_range(speed_min, speed_max));
            Vec2 off{float(cosmetic.randf_range(-emission_box.x, emission_box.x)),
                     float(cosmetic.randf_range(-emission_box.y, emission_box.y))};
            particles_.push_back({base + off, Vec2{std::cos(a), std::sin(a)} * sp, 0});
        }
        // One lifetime of emission yields about `amount` particles, which is the whole burst.
        if (one_shot && emitted_time_ >= lifetime) emitting = false;
    }
    // Waits for the last particle to expire, so the effect is not cut short when emission stops.
    if (free_when_done && !emitting && particles_.empty()) queue_free();
}

void ParticleEmitter::_draw(DrawList& out) {
    Vec2 base = local ? global_position() : Vec2{};
    for (auto& p : particles_) {
        // The step removes particles that reach `lifetime`, so t runs from 0 up to just under 1.
        float t = float(p.age / lifetime);
        float s = lerpf(size_start, size_end, t);
        Color c = color_start.lerp(color_end, t);
        if (square)
            out.add(RectCmd{Rect2{base + p.pos - Vec2{s, s} * 0.5f, {s, s}}, c}, z_index);
        else
            out.add(CircleCmd{base + p.pos, s * 0.5f, c}, z_index);
    }
}

}  // namespace eng
