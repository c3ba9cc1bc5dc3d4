/*
 * Poses the body, axe and skill effects from the hero's animation and state. Pose shapes the body
 * first, then hangs the axe from the body's stretch, and last runs the effects: dust and a
 * shockwave on landing, a ring for the cry and a glow that follows berserk. The two rings are
 * driven by clocks that Pose sets when an animation begins and burst advances. Ring sizes come
 * from the controller's hit areas when it is a Marauder.
 */
#include "game/characters/players/MarauderLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/SheetPose.h"
#include "game/characters/players/Marauder.h"

namespace vethrim {

namespace {
constexpr float kRest = -0.6f;  // over the shoulder, head behind
const eng::Color kRage{1.0f, 0.16f, 0.2f};
const eng::Color kEmber{1.0f, 0.62f, 0.2f};
}  // namespace

MarauderLook::MarauderLook() {
    using Shape = eng::PlaceholderShape;
    RageGlow = part("RageGlow", {.shape = Shape::Ring, .size = {130, 150}, .color = kRage.with_alpha(0.6f),
                                 .outline = {1, 0.55f, 0.4f, 0.8f}, .z = -1, .offset = {0, -54}, .visible = false});
    Haft = part("Haft", {.size = {8, 80}, .color = {0.62f, 0.38f, 0.17f}, .outline = {0.2f, 0.12f, 0.05f}, .z = 1});
    AxeHead = part("AxeHead", {.shape = Shape::Blade, .size = {36, 50}, .color = {0.92f, 0.95f, 1.0f},
                               .outline = {0.22f, 0.16f, 0.14f}, .z = 2});
    Shockwave = part("Shockwave", {.shape = Shape::Ring, .color = {1, 0.85f, 0.55f}, .outline = {1, 1, 1, 0.9f}, .z = 2,
                                   .visible = false});
    RoarRing = part("RoarRing", {.shape = Shape::Ring, .color = kRage.with_alpha(0.55f), .outline = {1, 0.7f, 0.6f, 0.9f},
                                 .z = 2, .visible = false});
    LeapTrail = emitter("LeapTrail", {.amount = 36, .lifetime = 0.35, .position = {0, -40}, .box = {26, 30},
                                      .direction = {0, 1}, .spread = 0.5f, .speedmin = 20, .speedmax = 70, .gravity = {},
                                      .sizestart = 10, .from = kEmber.with_alpha(0.85f), .to = kRage.with_alpha(0),
                                      .z = -1, .square = true});
    Dust = emitter("Dust", {.amount = 40, .lifetime = 0.5, .position = {0, -6}, .box = {40, 4}, .spread = 1.3f,
                            .speedmin = 140, .speedmax = 340, .gravity = {0, 500}, .sizestart = 9, .from = {1, 0.9f, 0.7f},
                            .to = {0.8f, 0.6f, 0.4f, 0}, .oneshot = true, .square = true});
    RageEmbers = emitter("RageEmbers", {.amount = 20, .lifetime = 0.7, .position = {0, -30}, .box = {30, 30},
                                        .spread = 0.3f, .speedmin = 50, .speedmax = 120, .gravity = {0, -80},
                                        .sizestart = 7, .from = kRage, .to = kEmber.with_alpha(0)});
}

// Angles are in radians from straight up, positive toward the facing side. Each swing phase starts
// at the angle where the one before it ended, so the axe does not jump between them; keep those
// pairs equal when changing one.
float MarauderLook::axe_angle(const std::string& a, double t) {
    if (a == "Basic_Attack-1") {
        // Wind up behind the head, then bring it down in front.
        if (t < 0.35) return eng::lerpf(kRest, -1.35f, ramp(t, 0, 0.35));
        if (t < 0.48) return eng::lerpf(-1.35f, 2.1f, ramp(t, 0.35, 0.48));
        // Stays at 2.1 until 0.8 of the animation, then lifts to 1.6.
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

// The shoulder pivot scales with the body, so the axe moves with a squash, but its own length does
// not. Facing right, unstretched and at angle 0, the pivot is (14, -66), the haft's centre (14,
// -102) and the head (26, -136).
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

// The clock holds the ring's whole state: -1 is idle, between -1 and 0 is a delay, and 0 or more
// is time shown. Callers start a ring by setting the clock, and it returns to -1 when done.
void MarauderLook::burst(eng::Sprite* ring, double& clock, double length, eng::Vec2 from, eng::Vec2 to,
                         double dt) {
    // Capping at 0 lets a finished delay fall through, so the ring begins in this same frame.
    if (clock < 0 && clock > -1) clock = std::min(0.0, clock + dt);  // a short delay before it shows
    if (clock < 0) {
        ring->visible = false;
        return;
    }
    clock += dt;
    float k = float(std::min(1.0, clock / length));
    // Fast at first, then slowing: halfway through its time the ring has covered 0.75 of its
    // growth and is down to a quarter of its opacity.
    float ease = 1 - (1 - k) * (1 - k);
    ring->visible = k < 1;
    ring->size = from.lerp(to, ease);
    ring->modulate.a = (1 - k) * (1 - k);
    if (k >= 1) clock = -1;
}

void MarauderLook::Pose(const Moment& m, double dt) {
    // Null when the parent is not a Marauder; the default ring sizes below then apply.
    auto* controller = dynamic_cast<Marauder*>(parent());
    auto [c, s, face, anim, phase, attacking, dead] = m;
    // True for the one frame in which the name changes, so the bursts start once. Replaying the
    // same animation without another in between does not count as entering.
    bool entered = anim != lastanim_;
    lastanim_ = anim;
    const float squash = landing(!c->on_floor(), attacking, dt, 0.14, false);

    // Body pose: heavy, low leans; the leap stretches, the landing flattens.
    eng::Vec2 stretch{1, 1};
    float rotation = 0;
    bool snap = false;
    if (attacking) {
        snap = true;
        if (anim == "Basic_Attack-1") {
            // Leans back to -0.1 in the wind-up, then swings to 0.22 forward and returns to 0. The
            // max below ignores the negative part, so the body flattens only in the blow, to about
            // 1.04 by 0.97.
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
    if (squash > 0) {
        // Overrides the pose chosen above, attacks included, if a squash was already running when
        // the attack began.
        stretch = {1 + 0.22f * squash, 1 - 0.2f * squash};
        snap = true;
    }
    ease_body(*s, stretch, rotation, snap ? 1.f : std::min(1.f, float(dt * 12)), dead, dt);

    float target = attacking ? axe_angle(anim, phase) : dead ? 1.9f : kRest;
    // Attack angles are already smooth over time and are taken as they are; easing them would make
    // the axe lag behind the blow. Rest and death are approached gradually.
    axe_ += (target - axe_) * (attacking ? 1.f : std::min(1.f, float(dt * 10)));
    place_axe(axe_, face, s->stretch);

    LeapTrail->emitting = attacking && anim == "Skill_2";
    if (entered && anim == "Skill_2_Land") {
        Dust->restart();
        shockclock_ = 0;
    }
    // A negative start delays the ring by 0.12 seconds.
    if (entered && anim == "Skill_3") roarclock_ = -0.12;
    eng::Vec2 slam{300, 60}, cry{600, 600};
    if (controller) {
        eng::Rect2 b = controller->Skill2InteractArea->global_bounds();
        // Half the area's height reads as a flat wave on the ground, with a floor of 40: an area
        // of 300 by 110 gives a ring of 300 by 55.
        if (b.size.x > 0) slam = {b.size.x, std::max(40.f, b.size.y * 0.5f)};
        eng::Rect2 r = controller->Skill3InteractArea->global_bounds();
        if (r.size.x > 0) cry = r.size;
        // Centres the ring on the area: its middle in world y minus the hero's own gives a local
        // offset, -50 for the circle the controller sets up.
        RoarRing->offset = {0, r.size.x > 0 ? r.pos.y + r.size.y / 2 - float(c->global_position().y) : -50};
    }
    Shockwave->offset = {0, -8};
    burst(Shockwave, shockclock_, 0.3, {50, 14}, slam, dt);
    burst(RoarRing, roarclock_, 0.4, {60, 60}, cry, dt);

    // Death counts as no berserk, so the glow and embers stop even if the value is still set.
    int b = dead ? 0 : c->berserk;
    RageGlow->visible = RageEmbers->emitting = b > 0;
    if (b > 0) {
        glowclock_ += dt;
        // Growth stops at 10 stacks, though berserk itself may go higher. Three stacks give a glow
        // of 1.21 times its size and 30 embers; ten or more give 1.7 times and 72.
        float grow = 1 + 0.07f * float(std::min(b, 10));
        float pulse = grow * (1 + 0.06f * std::sin(float(glowclock_) * 10));
        RageGlow->stretch = {pulse * s->stretch.x, pulse * s->stretch.y};
        RageGlow->modulate.a = std::min(1.f, 0.45f + 0.06f * float(b)) + 0.15f * std::sin(float(glowclock_) * 10);
        RageEmbers->amount = 12 + 6 * std::min(b, 10);
    }
    if (c->drawn_from_sheet) pose_from_sheet(*s, {Haft, AxeHead});
}

}  // namespace vethrim
