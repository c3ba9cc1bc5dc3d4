#include "game/characters/players/WayfarerLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/characters/players/SheetPose.h"

namespace vethrim {

namespace {
using eng::kPi;
const eng::Color kGold{1.0f, 0.82f, 0.25f};
}  // namespace

WayfarerLook::WayfarerLook() : eng::Node("Look") {
    Muzzle = make_child<eng::Sprite>("Muzzle");
    Muzzle->shape = eng::PlaceholderShape::Star;
    Muzzle->size = {34, 34};
    Muzzle->base_color = eng::Color(1, 0.97f, 0.8f);
    Muzzle->outline = kGold;
    Muzzle->visible = false;
    Muzzle->z_index = 2;

    BuffGlow = make_child<eng::Sprite>("BuffGlow");
    BuffGlow->shape = eng::PlaceholderShape::Ring;
    BuffGlow->size = {96, 120};
    BuffGlow->offset = {0, -50};
    BuffGlow->base_color = kGold.with_alpha(0.55f);
    BuffGlow->outline = eng::Color(1, 0.95f, 0.6f, 0.8f);
    BuffGlow->visible = false;
    BuffGlow->z_index = -1;

    DashTrail = make_child<eng::ParticleEmitter>("DashTrail");
    DashTrail->emitting = false;
    DashTrail->amount = 40;
    DashTrail->lifetime = 0.3;
    DashTrail->position = {0, -50};
    DashTrail->emission_box = {10, 40};
    DashTrail->spread = 0.3f;
    DashTrail->speed_min = 10;
    DashTrail->speed_max = 40;
    DashTrail->gravity = {0, 0};
    DashTrail->size_start = 9;
    DashTrail->square = true;
    DashTrail->color_start = eng::Color(1, 0.9f, 0.55f, 0.8f);
    DashTrail->color_end = eng::Color(1, 0.6f, 0.2f, 0);
    DashTrail->z_index = -1;

    BuffAura = make_child<eng::ParticleEmitter>("BuffAura");
    BuffAura->emitting = false;
    BuffAura->amount = 18;
    BuffAura->lifetime = 0.7;
    BuffAura->position = {0, -20};
    BuffAura->emission_box = {24, 10};
    BuffAura->direction = {0, -1};
    BuffAura->spread = 0.25f;
    BuffAura->speed_min = 60;
    BuffAura->speed_max = 120;
    BuffAura->gravity = {0, -60};
    BuffAura->size_start = 6;
    BuffAura->color_start = kGold;
    BuffAura->color_end = eng::Color(1, 0.95f, 0.6f, 0);

    BuffBurst = make_child<eng::ParticleEmitter>("BuffBurst");
    BuffBurst->emitting = false;
    BuffBurst->one_shot = true;
    BuffBurst->amount = 36;
    BuffBurst->lifetime = 0.5;
    BuffBurst->position = {0, -50};
    BuffBurst->spread = kPi;
    BuffBurst->speed_min = 160;
    BuffBurst->speed_max = 300;
    BuffBurst->gravity = {0, 0};
    BuffBurst->size_start = 8;
    BuffBurst->color_start = eng::Color(1, 0.95f, 0.6f);
    BuffBurst->color_end = kGold.with_alpha(0);
}

WayfarerLook::Pose WayfarerLook::pose_for(const Character& c, double t) {
    float face = c.sprite->flip_h ? -1.f : 1.f;
    float bump = std::sin(kPi * float(std::clamp(t, 0.0, 1.0)));
    Pose p;
    const std::string& anim = c.animation->current();
    switch (c.current_state) {
        case CharacterState::ATTACKING:
            if (anim == "Basic_Attack-1" || anim == "Basic_Attack-2") {
                // A quick forward lean into the cut.
                p.rotation = face * 0.22f * bump;
                p.stretch = {1 + 0.18f * bump, 1 - 0.1f * bump};
                p.snap = true;
            } else if (anim == "Basic_Attack-3") {
                // The finisher winds back, then throws the whole body forward.
                float swing = t < 0.35 ? -0.15f * float(t / 0.35) : 0.4f * std::sin(kPi * float((t - 0.35) / 0.65));
                p.rotation = face * swing;
                p.stretch = {1 + 0.3f * std::max(0.f, swing), 1 - 0.18f * std::max(0.f, swing)};
                p.snap = true;
            } else if (anim == "Skill_1") {
                // Recoil after the shot.
                float kick = t < 0.3 ? 0.f : float(1 - (t - 0.3) / 0.7);
                p.rotation = -face * 0.18f * kick;
                p.stretch = {1 - 0.1f * kick, 1 + 0.06f * kick};
                p.snap = true;
            } else if (anim == "Skill_2") {
                p.rotation = face * 0.12f;
                p.stretch = {1.55f, 0.72f};
                p.snap = true;
            } else if (anim == "Skill_3") {
                // Gathers itself, then stands tall.
                p.stretch = t < 0.4 ? eng::Vec2{1.15f, 0.85f} : eng::Vec2{0.92f, 1.12f};
            }
            break;
        case CharacterState::MOVING:
            if (c.on_floor()) p.rotation = face * 0.09f;
            break;
        case CharacterState::AIRBORNE:
            p.stretch = c.velocity.y < -50 ? eng::Vec2{0.86f, 1.16f} : eng::Vec2{0.95f, 1.05f};
            break;
        case CharacterState::KNOCKBACK: p.rotation = -face * 0.2f; break;
        case CharacterState::DEAD: p.rotation = -face * 1.45f; break;
        default: break;
    }
    return p;
}

void WayfarerLook::_process(double dt) {
    Character* c = owner_character(parent());
    if (!c || !c->sprite) return;
    eng::Sprite* s = c->sprite;
    float face = s->flip_h ? -1.f : 1.f;
    const std::string& anim = c->animation->current();
    double length = c->animation->length();
    double phase = length > 0 ? c->animation->position() / length : 0;
    bool attacking = c->current_state == CharacterState::ATTACKING;

    // A squash when the feet meet the floor again.
    bool airborne = !c->on_floor() && !c->airbornemovement;
    if (wasairborne_ && !airborne) landsquash_ = 0.14;
    wasairborne_ = airborne;

    Pose p = pose_for(*c, phase);
    if (landsquash_ > 0 && !attacking) {
        float k = float(landsquash_ / 0.14);
        p.stretch = {1 + 0.28f * k, 1 - 0.24f * k};
        p.snap = true;
        landsquash_ -= dt;
    }
    float ease = p.snap ? 1.f : std::min(1.f, float(dt * 14));
    s->stretch = s->stretch.lerp(p.stretch, ease);
    s->rotation += (p.rotation - s->rotation) * (c->current_state == CharacterState::DEAD ? std::min(1.f, float(dt * 6)) : ease);

    Muzzle->visible = attacking && anim == "Skill_1" && phase >= 0.28 && phase < 0.5;
    Muzzle->position = {face * 48, -45};
    Muzzle->stretch = eng::Vec2{1.4f, 0.8f} * float(1.2 - phase);

    bool dashing = attacking && anim == "Skill_2";
    DashTrail->emitting = dashing;
    DashTrail->direction = {-face, 0};

    if (c->wayfarerskill3 && !buffwas_) BuffBurst->restart();
    buffwas_ = c->wayfarerskill3;
    BuffAura->emitting = c->wayfarerskill3 != 0 && c->current_state != CharacterState::DEAD;
    BuffGlow->visible = BuffAura->emitting;
    if (BuffGlow->visible) {
        glowclock_ += dt;
        float pulse = 1 + 0.06f * std::sin(float(glowclock_) * 8);
        BuffGlow->stretch = {pulse * s->stretch.x, pulse * s->stretch.y};
        BuffGlow->modulate.a = 0.6f + 0.25f * std::sin(float(glowclock_) * 8);
    }
    if (c->drawn_from_sheet) pose_from_sheet(*s, {});
}

}  // namespace vethrim
