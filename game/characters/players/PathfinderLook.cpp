#include "game/characters/players/PathfinderLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/characters/players/SheetPose.h"

namespace vethrim {

namespace {
const eng::Color kHood{0.13f, 0.33f, 0.17f};
const eng::Color kWood{0.55f, 0.36f, 0.17f};
const eng::Color kEnergy{0.45f, 1.0f, 0.78f};
const eng::Color kDark{0.04f, 0.1f, 0.05f};
}  // namespace

PathfinderLook::PathfinderLook() : eng::Node("Look") {
    auto part = [this](const char* name, eng::PlaceholderShape shape, eng::Vec2 size, eng::Color color,
                       eng::Color outline, int z) {
        auto* s = make_child<eng::Sprite>(name);
        s->shape = shape;
        s->size = size;
        s->base_color = color;
        s->outline = outline;
        s->z_index = z;
        return s;
    };
    Quiver = part("Quiver", eng::PlaceholderShape::Box, {12, 40}, kWood, kDark, -1);
    Hood = part("Hood", eng::PlaceholderShape::Triangle, {50, 34}, kHood, kDark, 1);
    Bow = part("Bow", eng::PlaceholderShape::Ring, {22, 66}, kWood, kDark, 2);
    String = part("String", eng::PlaceholderShape::Box, {2, 58}, eng::Color(0.95f, 0.92f, 0.8f), eng::Color(0, 0, 0, 0), 2);
    Glow = part("Glow", eng::PlaceholderShape::Circle, {26, 26}, kEnergy, eng::Color(1, 1, 1), 3);
    Glow->visible = false;

    auto emitter = [this](const char* name, eng::Color from, eng::Color to) {
        auto* e = make_child<eng::ParticleEmitter>(name);
        e->emitting = false;
        e->color_start = from;
        e->color_end = to;
        e->z_index = -1;
        return e;
    };
    VaultBurst = emitter("VaultBurst", eng::Color(0.55f, 0.95f, 0.45f, 0.95f), eng::Color(0.2f, 0.6f, 0.25f, 0));
    VaultBurst->one_shot = true;
    VaultBurst->amount = 36;
    VaultBurst->lifetime = 0.5;
    VaultBurst->position = {0, -46};
    VaultBurst->emission_box = {22, 40};
    VaultBurst->direction = {0, 1};
    VaultBurst->spread = 3.1f;
    VaultBurst->speed_min = 60;
    VaultBurst->speed_max = 200;
    VaultBurst->gravity = {0, 220};
    VaultBurst->size_start = 8;
    VaultBurst->size_end = 2;

    HopTrail = emitter("HopTrail", eng::Color(0.6f, 0.85f, 0.55f, 0.7f), eng::Color(0.4f, 0.6f, 0.4f, 0));
    HopTrail->amount = 24;
    HopTrail->lifetime = 0.3;
    HopTrail->position = {0, -40};
    HopTrail->emission_box = {14, 30};
    HopTrail->spread = 0.5f;
    HopTrail->speed_min = 10;
    HopTrail->speed_max = 30;
    HopTrail->size_start = 7;
    HopTrail->size_end = 1;
}

void PathfinderLook::Loose(bool charged) {
    snap_ = 1;
    charged_ = charged;
    loosed_ = true;
}

void PathfinderLook::Vault() { VaultBurst->restart(); }

void PathfinderLook::_process(double dt) {
    Character* c = owner_character(parent());
    if (!c || !c->sprite) return;
    eng::Sprite* body = c->sprite;
    float face = body->flip_h ? -1.f : 1.f;
    const std::string& anim = c->animation->current();
    double length = c->animation->length();
    float t = float(length > 0 ? std::clamp(c->animation->position() / length, 0.0, 1.0) : 0);
    bool attacking = c->current_state == CharacterState::ATTACKING;
    bool dead = c->current_state == CharacterState::DEAD;
    bool hop = attacking && anim == "Skill_2";
    bool barrage = attacking && anim == "Skill_3";
    bool energy = attacking && anim == "Skill_1";
    if (!attacking) loosed_ = false;
    bool drawing = attacking && !loosed_;  // until the key frame the string is pulled back

    eng::Vec2 stretch{1, 1};
    float rotation = 0;
    if (hop) {
        stretch = {0.9f, 0.82f};
        rotation = -face * 0.35f;
    } else if (barrage) {
        // Crouched before the vault, stretched tall after it.
        stretch = t < 0.3f ? eng::Vec2{1.12f, 0.8f} : eng::Vec2{0.9f, 1.1f};
        rotation = t < 0.3f ? 0 : face * 0.25f;
    } else if (attacking) {
        stretch = {1.02f, 0.98f};
    } else {
        switch (c->current_state) {
            case CharacterState::MOVING:
                if (c->on_floor()) rotation = face * 0.06f;
                break;
            case CharacterState::AIRBORNE:
                stretch = c->velocity.y < -50 ? eng::Vec2{0.9f, 1.12f} : eng::Vec2{0.97f, 1.03f};
                break;
            case CharacterState::KNOCKBACK: rotation = -face * 0.2f; break;
            case CharacterState::DEAD: rotation = -face * 1.45f; break;
            default: break;
        }
    }
    float ease = attacking ? 1.f : std::min(1.f, float(dt * 14));
    body->stretch = body->stretch.lerp(stretch, ease);
    float rate = dead ? std::min(1.f, float(dt * 6)) : ease;
    body->rotation += (rotation - body->rotation) * rate;

    float top = -body->size.y * body->stretch.y;
    Hood->visible = Quiver->visible = Bow->visible = String->visible = !dead;
    Hood->offset = {-face * 2, top + 6};
    Hood->flip_h = false;
    Quiver->offset = {-face * 16, top * 0.55f};
    Quiver->rotation = face * 0.35f;

    // The bow: held out front, raised for the barrage, pointed down-forward in the hop.
    float snap = float(snap_);
    float bowx = 24 + 4 * snap;
    float bowy = -46;
    float tilt = 0;
    if (barrage && t >= 0.3f) tilt = face * 0.55f, bowy = -40;
    if (hop) tilt = face * 0.1f, bowy = -36;
    Bow->offset = {face * bowx, bowy};
    Bow->rotation = tilt;
    float pull = drawing ? 10.f : 2.f * (1 - snap);
    String->offset = {face * (bowx - 6 - pull), bowy};
    String->rotation = tilt;

    Glow->visible = (energy && drawing) || (charged_ && snap_ > 0);
    Glow->position = {face * (bowx + 6), bowy};
    if (Glow->visible) {
        float pulse = 1 + 0.25f * std::sin(float(c->animation->position()) * 40);
        Glow->stretch = {pulse, pulse};
        Glow->modulate.a = snap_ > 0 ? snap : 0.85f;
    }
    snap_ = std::max(0.0, snap_ - dt * 6);

    HopTrail->emitting = hop;
    if (c->drawn_from_sheet) pose_from_sheet(*body, {Hood, Quiver, Bow, String});
}

}  // namespace vethrim
