/*
 * Turns a character's state, current animation and progress through it into a body pose plus
 * matching effects. The constructor makes the effect nodes; after that, Pose takes a target stance
 * from pose_for, lets a landing squash replace its stretch, passes the result to ease_body and
 * then sets the flash, trail and buff effects. What this class itself remembers between frames is
 * small: the buff value last seen, which finds the moment the buff begins, and the clock of the
 * glow's pulse.
 */
#include "game/characters/players/WayfarerLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/SheetPose.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

namespace {
const eng::Color kGold{1.0f, 0.82f, 0.25f};
}  // namespace

WayfarerLook::WayfarerLook() {
    Muzzle = part("Muzzle", {.shape = eng::PlaceholderShape::Star, .size = {34, 34}, .color = {1, 0.97f, 0.8f},
                             .outline = kGold, .z = 2, .visible = false});
    BuffGlow = part("BuffGlow", {.shape = eng::PlaceholderShape::Ring, .size = {96, 120}, .color = kGold.with_alpha(0.55f),
                                 .outline = {1, 0.95f, 0.6f, 0.8f}, .z = -1, .offset = {0, -50}, .visible = false});
    DashTrail = emitter("DashTrail", {.amount = 40, .lifetime = 0.3, .position = {0, -50}, .box = {10, 40},
                                      .spread = 0.3f, .speedmin = 10, .speedmax = 40, .gravity = {}, .sizestart = 9,
                                      .from = {1, 0.9f, 0.55f, 0.8f}, .to = {1, 0.6f, 0.2f, 0}, .z = -1, .square = true});
    BuffAura = emitter("BuffAura", {.amount = 18, .lifetime = 0.7, .position = {0, -20}, .box = {24, 10},
                                    .spread = 0.25f, .speedmin = 60, .speedmax = 120, .gravity = {0, -60},
                                    .from = kGold, .to = {1, 0.95f, 0.6f, 0}});
    BuffBurst = emitter("BuffBurst", {.amount = 36, .lifetime = 0.5, .position = {0, -50}, .spread = kPi,
                                      .speedmin = 160, .speedmax = 300, .gravity = {}, .sizestart = 8,
                                      .from = {1, 0.95f, 0.6f}, .to = kGold.with_alpha(0), .oneshot = true});
}

// Builds the stance afresh from its arguments, so nothing carries over from the last frame. A
// state or animation without a branch keeps the upright default with a stretch of 1 by 1.
// Rotations are multiplied by face, so a lean mirrors when the sprite is flipped.
WayfarerLook::Stance WayfarerLook::pose_for(const Character& c, double t) {
    float face = c.sprite->flip_h ? -1.f : 1.f;
    // Rises from 0 at the start to 1 at t = 0.5 and falls back to 0, so a cut begins and ends
    // upright. The clamp keeps a t outside 0..1 from making it negative.
    float bump = std::sin(kPi * float(std::clamp(t, 0.0, 1.0)));
    Stance p;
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
                // The wind-up goes from 0 toward -0.15 as t nears 0.35; the throw then peaks at
                // 0.4 when t = 0.675, halfway through what remains.
                p.rotation = face * swing;
                // Taking the larger of 0 and swing leaves the wind-up unstretched. At the peak of
                // 0.4 the body is 1.12 wide and 0.928 high.
                p.stretch = {1 + 0.3f * std::max(0.f, swing), 1 - 0.18f * std::max(0.f, swing)};
                p.snap = true;
            } else if (anim == "Skill_1") {
                // Recoil after the shot.
                float kick = t < 0.3 ? 0.f : float(1 - (t - 0.3) / 0.7);
                // The kick is 0 until t = 0.3, full at that moment, and fades in a straight line
                // to 0 at t = 1; at t = 0.65 half of it is left.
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
            // Upward speed is negative here: a climb faster than 50 draws the body tall, while the
            // top of the jump and the fall use the milder shape.
            p.stretch = c.velocity.y < -50 ? eng::Vec2{0.86f, 1.16f} : eng::Vec2{0.95f, 1.05f};
            break;
        case CharacterState::KNOCKBACK: p.rotation = -face * 0.2f; break;
        case CharacterState::DEAD: p.rotation = -face * 1.45f; break;
        default: break;
    }
    return p;
}

void WayfarerLook::Pose(const Moment& m, double dt) {
    auto [c, s, face, anim, phase, attacking, dead] = m;

    Stance p = pose_for(*c, phase);
    // A squash when the feet meet the floor again.
    if (float k = landing(!c->on_floor() && !c->airbornemovement, attacking, dt, 0.14, true); k > 0) {
        // Replaces the stretch but keeps the stance's rotation. A full k of 1 gives 1.28 by 0.76,
        // and the snap shows the squash at once instead of easing it away.
        p.stretch = {1 + 0.28f * k, 1 - 0.24f * k};
        p.snap = true;
    }
    // The weight grows with the frame time, about 0.23 at 60 frames per second. Capping it at 1
    // keeps a long frame from overshooting the target.
    ease_body(*s, p.stretch, p.rotation, p.snap ? 1.f : std::min(1.f, float(dt * 14)), dead, dt);

    Muzzle->visible = attacking && anim == "Skill_1" && phase >= 0.28 && phase < 0.5;
    Muzzle->position = {face * 48, -45};
    Muzzle->stretch = eng::Vec2{1.4f, 0.8f} * float(1.2 - phase);

    bool dashing = attacking && anim == "Skill_2";
    DashTrail->emitting = dashing;
    DashTrail->direction = {-face, 0};

    // Bursts on the frame the buff goes from zero to nonzero. The old value must be tested before
    // the next line overwrites it, or the burst would never fire.
    if (c->wayfarerskill3 && !buffwas_) BuffBurst->restart();
    buffwas_ = c->wayfarerskill3;
    // The aura also stops on death, even if the buff value is still set, and the glow copies that
    // answer.
    BuffAura->emitting = c->wayfarerskill3 != 0 && c->current_state != CharacterState::DEAD;
    BuffGlow->visible = BuffAura->emitting;
    if (BuffGlow->visible) {
        // The clock runs while the glow is visible, so the pulse resumes where it stopped. One
        // beat lasts about 0.79 seconds, and the ring also takes on the body's stretch.
        glowclock_ += dt;
        float pulse = 1 + 0.06f * std::sin(float(glowclock_) * 8);
        BuffGlow->stretch = {pulse * s->stretch.x, pulse * s->stretch.y};
        BuffGlow->modulate.a = 0.6f + 0.25f * std::sin(float(glowclock_) * 8);
    }
    if (c->drawn_from_sheet) pose_from_sheet(*s, {});
}

}  // namespace vethrim
