#include "game/characters/players/AzulmancerLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/characters/players/SheetPose.h"

namespace vethrim {

namespace {
using eng::kPi;
const eng::Color kAzure{0.35f, 0.72f, 1.0f};
const eng::Color kPale{0.85f, 0.95f, 1.0f};
const eng::Color kFlame{1.0f, 0.55f, 0.2f};
}  // namespace

AzulmancerLook::AzulmancerLook() : eng::Node("Look") {
    auto sprite = [this](const char* name, eng::PlaceholderShape shape, eng::Vec2 size, eng::Color color,
                         eng::Color outline, int z) {
        auto* s = make_child<eng::Sprite>(name);
        s->shape = shape;
        s->size = size;
        s->base_color = color;
        s->outline = outline;
        s->z_index = z;
        return s;
    };
    Staff = sprite("Staff", eng::PlaceholderShape::Pillar, {8, 112}, {0.45f, 0.3f, 0.2f}, {0.2f, 0.12f, 0.08f}, 1);
    StaffGem = sprite("StaffGem", eng::PlaceholderShape::Star, {26, 26}, kAzure, kPale, 2);
    Hood = sprite("Hood", eng::PlaceholderShape::Circle, {34, 34}, {0.16f, 0.3f, 0.7f}, kPale, 1);
    Rune = sprite("Rune", eng::PlaceholderShape::Ring, {120, 26}, kFlame.with_alpha(0.8f), {1, 0.85f, 0.5f, 0.9f}, -1);
    Rune->visible = false;
    Halo = sprite("Halo", eng::PlaceholderShape::Ring, {70, 22}, kAzure.with_alpha(0.85f), kPale, 2);
    Halo->visible = false;

    GemSparks = make_child<eng::ParticleEmitter>("GemSparks");
    GemSparks->amount = 10;
    GemSparks->lifetime = 0.5;
    GemSparks->direction = {0, -1};
    GemSparks->spread = 0.8f;
    GemSparks->speed_min = 20;
    GemSparks->speed_max = 60;
    GemSparks->gravity = {0, -40};
    GemSparks->size_start = 4;
    GemSparks->color_start = kAzure;
    GemSparks->color_end = kPale.with_alpha(0);

    BlinkIn = make_child<eng::ParticleEmitter>("BlinkIn");
    BlinkIn->emitting = false;
    BlinkIn->one_shot = true;
    BlinkIn->amount = 160;
    BlinkIn->lifetime = 0.18;
    BlinkIn->position = {0, -50};
    BlinkIn->emission_box = {20, 46};
    BlinkIn->spread = kPi;
    BlinkIn->speed_min = 60;
    BlinkIn->speed_max = 220;
    BlinkIn->gravity = {0, 0};
    BlinkIn->size_start = 7;
    BlinkIn->square = true;
    BlinkIn->color_start = kPale;
    BlinkIn->color_end = kAzure.with_alpha(0);
}

void AzulmancerLook::Blink(eng::Vec2, eng::Vec2) { BlinkIn->restart(); }

void AzulmancerLook::_process(double dt) {
    Character* c = owner_character(parent());
    if (!c || !c->sprite) return;
    eng::Sprite* body = c->sprite;
    clock_ += dt;
    const float face = body->flip_h ? -1.f : 1.f;
    const std::string& anim = c->animation->current();
    const double length = c->animation->length();
    const double t = length > 0 ? std::clamp(c->animation->position() / length, 0.0, 1.0) : 0;
    const bool casting = c->current_state == CharacterState::ATTACKING;
    const bool dead = c->current_state == CharacterState::DEAD;

    // Body pose: a lean into each cast, a squash on landing.
    eng::Vec2 stretch{1, 1};
    float lean = 0, staffangle = face * 0.12f;
    eng::Vec2 staffat{face * 28, -56};
    if (casting) {
        float bump = std::sin(kPi * float(t));
        if (anim == "Basic_Attack-1") {
            lean = face * 0.12f * bump;
            staffangle = face * (0.12f + 1.25f * bump);  // the staff thrusts low toward the target
            staffat = {face * (30 + 14 * bump), -60 + 24 * bump};
        } else if (anim == "Skill_1") {
            stretch = {1.1f, 0.9f};
            staffangle = face * 0.05f;
            staffat = {face * 20, -56 + 8 * bump};  // driven down toward the ground
        } else if (anim == "Skill_2") {
            stretch = {1 - 0.55f * bump, 1 + 0.25f * bump};  // folds into a thin line and unfolds
        } else if (anim == "Skill_3") {
            stretch = {0.92f, 1.1f};
            staffangle = 0;
            staffat = {face * 18, -78};  // raised overhead
        }
    } else if (c->current_state == CharacterState::MOVING && c->on_floor()) {
        lean = face * 0.08f;
        stretch = {1, 1 + 0.03f * std::sin(float(clock_) * 18)};
    } else if (c->current_state == CharacterState::AIRBORNE) {
        stretch = c->velocity.y < -50 ? eng::Vec2{0.88f, 1.12f} : eng::Vec2{0.96f, 1.04f};
    } else if (c->current_state == CharacterState::KNOCKBACK) {
        lean = -face * 0.2f;
    } else if (!dead) {
        stretch = {1, 1 + 0.025f * std::sin(float(clock_) * 3)};  // breathing
    }
    bool airborne = !c->on_floor() && !c->airbornemovement;
    if (wasairborne_ && !airborne) landsquash_ = 0.14;
    wasairborne_ = airborne;
    if (landsquash_ > 0 && !casting) {
        float k = float(landsquash_ / 0.14);
        stretch = {1 + 0.25f * k, 1 - 0.2f * k};
        landsquash_ -= dt;
    }
    if (dead) lean = -face * 1.45f;
    float ease = dead ? std::min(1.f, float(dt * 6)) : std::min(1.f, float(dt * 18));
    body->stretch = body->stretch.lerp(stretch, ease);
    body->rotation += (lean - body->rotation) * ease;

    // The hood rides on top of the robe, the staff in the front hand.
    const float height = body->size.y * body->stretch.y;
    Hood->position = {face * 4 + std::sin(body->rotation) * height, -height - 8};
    Hood->flip_h = body->flip_h;
    Hood->stretch = {body->stretch.x, 1};
    Hood->rotation = body->rotation;
    Staff->position = staffat;
    Staff->rotation = staffangle;
    Staff->visible = Hood->visible = !(casting && anim == "Skill_2" && t > 0.25 && t < 0.6);
    // The gem sits on the staff's upper end.
    eng::Vec2 tip{std::sin(staffangle) * 56, -std::cos(staffangle) * 56};
    StaffGem->position = staffat + tip;
    StaffGem->visible = Staff->visible;
    GemSparks->position = StaffGem->position;
    GemSparks->emitting = !dead;

    float glow = 1;
    if (flash_ > 0) {
        glow = 1 + 0.9f * float(flash_ / 0.16);
        flash_ -= dt;
    } else if (casting && (anim == "Skill_3" || anim == "Basic_Attack-1")) {
        glow = 1.2f + 0.15f * std::sin(float(clock_) * 30);
    }
    StaffGem->stretch = {glow, glow};
    StaffGem->rotation = float(clock_) * 1.5f;
    StaffGem->modulate = flash_ > 0 ? eng::Color(1.4f, 1.4f, 1.4f, 1) : eng::Color(1, 1, 1, 1);

    Rune->visible = casting && anim == "Skill_1";
    if (Rune->visible) {
        float grow = float(std::min(1.0, t * 3));
        Rune->position = {face * 30, -4};
        Rune->stretch = {0.4f + 0.6f * grow, 0.4f + 0.6f * grow};
        Rune->modulate.a = float(1 - 0.5 * t);
    }
    Halo->visible = casting && anim == "Skill_3";
    if (Halo->visible) {
        Halo->position = {0, -height - 36};
        float pulse = 1 + 0.12f * std::sin(float(clock_) * 20);
        Halo->stretch = {pulse, pulse};
    }
    if (c->drawn_from_sheet) pose_from_sheet(*body, {Hood, Staff, StaffGem});
}

}  // namespace vethrim
