/*
 * Draws a hero out of coloured placeholder parts. The constructor creates the sprites and emitters
 * once; Pose then picks a target lean, stretch and staff placement from the cast or the movement
 * state, eases the body toward it and hangs hood, staff and gem on the result. Cast_Flash loads a
 * countdown that Pose spends on the gem, while Blink starts its particles directly. Heights are
 * negative because y grows downward.
 */
#include "game/characters/players/AzulmancerLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/characters/players/SheetPose.h"

namespace vethrim {

namespace {
const eng::Color kAzure{0.35f, 0.72f, 1.0f};
const eng::Color kPale{0.85f, 0.95f, 1.0f};
const eng::Color kFlame{1.0f, 0.55f, 0.2f};
}  // namespace

AzulmancerLook::AzulmancerLook() {
    using Shape = eng::PlaceholderShape;
    // Pose relies on this height of 112: it puts the gem 56, half the staff, from the staff's
    // centre, so the two numbers must change together.
    Staff = part("Staff", {.shape = Shape::Pillar, .size = {8, 112}, .color = {0.45f, 0.3f, 0.2f},
                           .outline = {0.2f, 0.12f, 0.08f}, .z = 1});
    StaffGem = part("StaffGem", {.shape = Shape::Star, .size = {26, 26}, .color = kAzure, .outline = kPale, .z = 2});
    Hood = part("Hood", {.shape = Shape::Circle, .size = {34, 34}, .color = {0.16f, 0.3f, 0.7f}, .outline = kPale, .z = 1});
    Rune = part("Rune", {.shape = Shape::Ring, .size = {120, 26}, .color = kFlame.with_alpha(0.8f),
                         .outline = {1, 0.85f, 0.5f, 0.9f}, .z = -1, .visible = false});
    Halo = part("Halo", {.shape = Shape::Ring, .size = {70, 22}, .color = kAzure.with_alpha(0.85f), .outline = kPale,
                         .z = 2, .visible = false});
    GemSparks = emitter("GemSparks", {.amount = 10, .lifetime = 0.5, .spread = 0.8f, .speedmin = 20, .speedmax = 60,
                                      .gravity = {0, -40}, .sizestart = 4, .from = kAzure, .to = kPale.with_alpha(0),
                                      .emitting = true});
    BlinkIn = emitter("BlinkIn", {.amount = 160, .lifetime = 0.18, .position = {0, -50}, .box = {20, 46}, .spread = kPi,
                                  .speedmax = 220, .gravity = {}, .sizestart = 7, .from = kPale,
                                  .to = kAzure.with_alpha(0), .oneshot = true, .square = true});
}

// Neither end point is used; the burst plays at the emitter's own place, 50 px above the look's
// origin.
void AzulmancerLook::Blink(eng::Vec2, eng::Vec2) { BlinkIn->restart(); }

void AzulmancerLook::Pose(const Moment& m, double dt) {
    auto [c, body, face, anim, t, casting, dead] = m;
    // Runs on through all states, so the sine waves below don't restart when the animation
    // changes.
    clock_ += dt;

    // Body pose: a lean into each cast, a squash on landing.
    eng::Vec2 stretch{1, 1};
    float lean = 0, staffangle = face * 0.12f;
    eng::Vec2 staffat{face * 28, -56};
    if (casting) {
        // Goes from 0 up to 1 at mid-cast and back to 0, so whatever it multiplies starts and ends
        // the cast at nothing.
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
            // At t = 0.5 this is 0.45 wide and 1.25 tall.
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
    // A landing squash replaces the stretch chosen above, casts included, so it has to follow that
    // chain. At k = 1 the target is 1.25 wide and 0.8 tall.
    if (float k = landing(!c->on_floor() && !c->airbornemovement, casting, dt, 0.14, true); k > 0)
        stretch = {1 + 0.25f * k, 1 - 0.2f * k};
    if (dead) lean = -face * 1.45f;
    // With dt = 1/60 the rate is 0.3, or 0.1 once dead, so the fall is slower than other moves.
    // The cap at 1 keeps a long step from overshooting.
    ease_body(*body, stretch, lean, dead ? std::min(1.f, float(dt * 6)) : std::min(1.f, float(dt * 18)), dead, dt);

    // The hood rides on top of the robe, the staff in the front hand.
    const float height = body->size.y * body->stretch.y;
    // Reads the body's current rotation and stretch, not the targets, so the hood stays attached
    // while the body is still easing.
    Hood->position = {face * 4 + std::sin(body->rotation) * height, -height - 8};
    Hood->flip_h = body->flip_h;
    Hood->stretch = {body->stretch.x, 1};
    Hood->rotation = body->rotation;
    Staff->position = staffat;
    Staff->rotation = staffangle;
    Staff->visible = Hood->visible = !(casting && anim == "Skill_2" && t > 0.25 && t < 0.6);
    // The gem sits on the staff's upper end.
    eng::Vec2 tip{std::sin(staffangle) * 56, -std::cos(staffangle) * 56};
    // Halfway through a basic attack facing right, the angle is 1.37 and the staff's centre (44,
    // -36), which puts the gem near (99, -47).
    StaffGem->position = staffat + tip;
    StaffGem->visible = Staff->visible;
    GemSparks->position = StaffGem->position;
    GemSparks->emitting = !dead;

    float glow = 1;
    // The flare takes precedence over the casting shimmer and shrinks with the time left: 1.9 at
    // 0.16 s, 1.45 at 0.08 s.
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
        // The rune reaches full size a third of the way into the cast, then only goes on fading,
        // down to half alpha at t = 1.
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
    // Comes last, so nothing in this method overwrites what it does to these sprites.
    if (c->drawn_from_sheet) pose_from_sheet(*body, {Hood, Staff, StaffGem});
}

}  // namespace vethrim
