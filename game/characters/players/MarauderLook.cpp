#include "game/characters/players/MarauderLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/Marauder.h"
#include "game/characters/players/SheetPose.h"

namespace vethrim {

namespace {
using eng::kPi;
constexpr float kRest = -0.6f;  // over the shoulder, head behind
const eng::Color kRage{1.0f, 0.16f, 0.2f};
const eng::Color kEmber{1.0f, 0.62f, 0.2f};

using eng::ramp;
}  // namespace

MarauderLook::MarauderLook() : eng::Node("Look") {
    RageGlow = make_child<eng::Sprite>("RageGlow");
    RageGlow->shape = eng::PlaceholderShape::Ring;
    RageGlow->size = {130, 150};
    RageGlow->offset = {0, -54};
    RageGlow->base_color = kRage.with_alpha(0.6f);
    RageGlow->outline = eng::Color(1, 0.55f, 0.4f, 0.8f);
    RageGlow->visible = false;
    RageGlow->z_index = -1;

    Haft = make_child<eng::Sprite>("Haft");
    Haft->shape = eng::PlaceholderShape::Box;
    Haft->size = {8, 80};
    Haft->base_color = eng::Color(0.62f, 0.38f, 0.17f);
    Haft->outline = eng::Color(0.2f, 0.12f, 0.05f);
    Haft->z_index = 1;

    AxeHead = make_child<eng::Sprite>("AxeHead");
    AxeHead->shape = eng::PlaceholderShape::Blade;
    AxeHead->size = {36, 50};
    AxeHead->base_color = eng::Color(0.92f, 0.95f, 1.0f);
    AxeHead->outline = eng::Color(0.22f, 0.16f, 0.14f);
    AxeHead->z_index = 2;

    Shockwave = make_child<eng::Sprite>("Shockwave");
    Shockwave->shape = eng::PlaceholderShape::Ring;
    Shockwave->base_color = eng::Color(1, 0.85f, 0.55f);
    Shockwave->outline = eng::Color(1, 1, 1, 0.9f);
    Shockwave->visible = false;
    Shockwave->z_index = 2;

    RoarRing = make_child<eng::Sprite>("RoarRing");
    RoarRing->shape = eng::PlaceholderShape::Ring;
    RoarRing->base_color = kRage.with_alpha(0.55f);
    RoarRing->outline = eng::Color(1, 0.7f, 0.6f, 0.9f);
    RoarRing->visible = false;
    RoarRing->z_index = 2;

    LeapTrail = make_child<eng::ParticleEmitter>("LeapTrail");
    LeapTrail->emitting = false;
    LeapTrail->amount = 36;
    LeapTrail->lifetime = 0.35;
    LeapTrail->position = {0, -40};
    LeapTrail->emission_box = {26, 30};
    LeapTrail->direction = {0, 1};
    LeapTrail->spread = 0.5f;
    LeapTrail->speed_min = 20;
    LeapTrail->speed_max = 70;
    LeapTrail->gravity = {0, 0};
    LeapTrail->size_start = 10;
    LeapTrail->square = true;
    LeapTrail->color_start = kEmber.with_alpha(0.85f);
    LeapTrail->color_end = kRage.with_alpha(0);
    LeapTrail->z_index = -1;

    Dust = make_child<eng::ParticleEmitter>("Dust");
    Dust->emitting = false;
    Dust->one_shot = true;
    Dust->amount = 40;
    Dust->lifetime = 0.5;
    Dust->position = {0, -6};
    Dust->emission_box = {40, 4};
    Dust->direction = {0, -1};
    Dust->spread = 1.3f;
    Dust->speed_min = 140;
    Dust->speed_max = 340;
    Dust->gravity = {0, 500};
    Dust->size_start = 9;
    Dust->square = true;
    Dust->color_start = eng::Color(1, 0.9f, 0.7f);
    Dust->color_end = eng::Color(0.8f, 0.6f, 0.4f, 0);

    RageEmbers = make_child<eng::ParticleEmitter>("RageEmbers");
    RageEmbers->emitting = false;
    RageEmbers->amount = 20;
    RageEmbers->lifetime = 0.7;
    RageEmbers->position = {0, -30};
    RageEmbers->emission_box = {30, 30};
    RageEmbers->direction = {0, -1};
    RageEmbers->spread = 0.3f;
    RageEmbers->speed_min = 50;
    RageEmbers->speed_max = 120;
    RageEmbers->gravity = {0, -80};
    RageEmbers->size_start = 7;
    RageEmbers->color_start = kRage;
    RageEmbers->color_end = kEmber.with_alpha(0);
}

float MarauderLook::axe_angle(const std::string& a, double t) {
    if (a == "Basic_Attack-1") {
        // Wind up behind the head, then bring it down in front.
        if (t < 0.35) return eng::lerpf(kRest, -1.35f, ramp(t, 0, 0.35));
        if (t < 0.48) return eng::lerpf(-1.35f, 2.1f, ramp(t, 0.35, 0.48));
        return eng::lerpf(2.1f, 1.6f, ramp(t, 0.8, 1.0));
    }
    if (a == "Skill_1") {
        if (t < 0.3) return eng::lerpf(kRest, -1.0f, ramp(t, 0, 0.3));
        return eng::lerpf(-1.0f, 2.25f, ramp(t, 0.3, 0.42));  // the head strikes the ground
    }
    if (a == "Skill_2") return -1.1f;  // raised for the slam
    if (a == "Skill_2_Land") return eng::lerpf(-1.1f, 2.25f, ramp(t, 0, 0.12));
    if (a == "Skill_3") return eng::lerpf(kRest, 0.0f, ramp(t, 0, 0.3));  // brandished overhead
    return kRest;
}

void MarauderLook::place_axe(float angle, float face, eng::Vec2 stretch) {
    eng::Vec2 pivot{face * 14 * stretch.x, -66 * stretch.y};
    eng::Vec2 along{face * std::sin(angle), -std::cos(angle)};
    eng::Vec2 edge{face * std::cos(angle), std::sin(angle)};  // the side the blade faces
    Haft->position = pivot + along * 36;
    Haft->rotation = face * angle;
    AxeHead->position = pivot + along * 70 + edge * 12;
    AxeHead->rotation = face * angle;
    AxeHead->flip_h = face < 0;
}

void MarauderLook::burst(eng::Sprite* ring, double& clock, double length, eng::Vec2 from, eng::Vec2 to,
                         double dt) {
    if (clock < 0 && clock > -1) clock = std::min(0.0, clock + dt);  // a short delay before it shows
    if (clock < 0) {
        ring->visible = false;
        return;
    }
    clock += dt;
    float k = float(std::min(1.0, clock / length));
    float ease = 1 - (1 - k) * (1 - k);
    ring->visible = k < 1;
    ring->size = from.lerp(to, ease);
    ring->modulate.a = (1 - k) * (1 - k);
    if (k >= 1) clock = -1;
}

void MarauderLook::_process(double dt) {
    auto* controller = dynamic_cast<Marauder*>(parent());
    Character* c = owner_character(parent());
    if (!c || !c->sprite) return;
    eng::Sprite* s = c->sprite;
    float face = s->flip_h ? -1.f : 1.f;
    const std::string& anim = c->animation->current();
    double length = c->animation->length();
    double phase = length > 0 ? c->animation->position() / length : 0;
    bool attacking = c->current_state == CharacterState::ATTACKING;
    bool dead = c->current_state == CharacterState::DEAD;
    bool entered = anim != lastanim_;
    lastanim_ = anim;

    bool airborne = !c->on_floor();
    if (wasairborne_ && !airborne && !attacking) landsquash_ = 0.14;
    wasairborne_ = airborne;

    // Body pose: heavy, low leans; the leap stretches, the landing flattens.
    eng::Vec2 stretch{1, 1};
    float rotation = 0;
    bool snap = false;
    if (attacking) {
        snap = true;
        if (anim == "Basic_Attack-1") {
            float swing = phase < 0.35 ? -0.1f * ramp(phase, 0, 0.35) : 0.22f * std::sin(kPi * ramp(phase, 0.35, 1.0));
            rotation = face * swing;
            stretch = {1 + 0.2f * std::max(0.f, swing), 1 - 0.12f * std::max(0.f, swing)};
        } else if (anim == "Skill_1") {
            float stomp = phase < 0.3 ? 0.f : std::sin(kPi * ramp(phase, 0.3, 0.9));
            stretch = {1 + 0.22f * stomp, 1 - 0.2f * stomp};
        } else if (anim == "Skill_2") {
            stretch = c->velocity.y < 0 ? eng::Vec2{0.8f, 1.22f} : eng::Vec2{0.9f, 1.1f};
            rotation = face * 0.08f;
        } else if (anim == "Skill_2_Land") {
            float k = 1 - ramp(phase, 0.1, 0.7);
            stretch = {1 + 0.4f * k, 1 - 0.34f * k};
        } else if (anim == "Skill_3") {
            stretch = phase < 0.35 ? eng::Vec2{1.18f, 0.84f} : eng::Vec2{0.9f, 1.16f};
        }
    } else if (dead) {
        rotation = -face * 1.45f;
    } else if (c->current_state == CharacterState::MOVING && c->on_floor()) {
        rotation = face * 0.06f;
    } else if (c->current_state == CharacterState::AIRBORNE) {
        stretch = c->velocity.y < -50 ? eng::Vec2{0.88f, 1.14f} : eng::Vec2{0.96f, 1.04f};
    }
    if (landsquash_ > 0) {
        float k = float(landsquash_ / 0.14);
        stretch = {1 + 0.22f * k, 1 - 0.2f * k};
        snap = true;
        landsquash_ -= dt;
    }
    float ease = snap ? 1.f : std::min(1.f, float(dt * 12));
    s->stretch = s->stretch.lerp(stretch, ease);
    s->rotation += (rotation - s->rotation) * (dead ? std::min(1.f, float(dt * 6)) : ease);

    float target = attacking ? axe_angle(anim, phase) : dead ? 1.9f : kRest;
    axe_ += (target - axe_) * (attacking ? 1.f : std::min(1.f, float(dt * 10)));
    place_axe(axe_, face, s->stretch);

    LeapTrail->emitting = attacking && anim == "Skill_2";
    if (entered && anim == "Skill_2_Land") {
        Dust->restart();
        shockclock_ = 0;
    }
    if (entered && anim == "Skill_3") roarclock_ = -0.12;
    eng::Vec2 slam{300, 60}, cry{600, 600};
    if (controller) {
        eng::Rect2 b = controller->Skill2InteractArea->global_bounds();
        if (b.size.x > 0) slam = {b.size.x, std::max(40.f, b.size.y * 0.5f)};
        eng::Rect2 r = controller->Skill3InteractArea->global_bounds();
        if (r.size.x > 0) cry = r.size;
        RoarRing->offset = {0, r.size.x > 0 ? r.pos.y + r.size.y / 2 - float(c->global_position().y) : -50};
    }
    Shockwave->offset = {0, -8};
    burst(Shockwave, shockclock_, 0.3, {50, 14}, slam, dt);
    burst(RoarRing, roarclock_, 0.4, {60, 60}, cry, dt);

    int b = dead ? 0 : c->berserk;
    RageGlow->visible = RageEmbers->emitting = b > 0;
    if (b > 0) {
        glowclock_ += dt;
        float grow = 1 + 0.07f * float(std::min(b, 10));
        float pulse = grow * (1 + 0.06f * std::sin(float(glowclock_) * 10));
        RageGlow->stretch = {pulse * s->stretch.x, pulse * s->stretch.y};
        RageGlow->modulate.a = std::min(1.f, 0.45f + 0.06f * float(b)) + 0.15f * std::sin(float(glowclock_) * 10);
        RageEmbers->amount = 12 + 6 * std::min(b, 10);
    }
    if (c->drawn_from_sheet) pose_from_sheet(*s, {Haft, AxeHead});
}

}  // namespace vethrim
