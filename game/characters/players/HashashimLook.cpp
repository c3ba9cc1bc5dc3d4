/*
 * Builds the hero's drawing from simple shapes and poses them anew from the hero's current state.
 * The constructor makes the parts once; HeroLook::_process then calls Pose, which picks a stretch,
 * lean, blade angle and cut progress from the animation's name and its 0 to 1 position. The body
 * is eased first, and the gear is hung from its resulting height. Throw and Dash_Streak draw
 * nothing themselves: they set timers and end points that Pose reads and counts down.
 */
#include "game/characters/players/HashashimLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/characters/players/SheetPose.h"

namespace vethrim {

namespace {
const eng::Color kShadow{0.14f, 0.08f, 0.22f};
const eng::Color kCrimson{0.82f, 0.12f, 0.2f};
const eng::Color kSteel{0.9f, 0.94f, 1.0f};
const eng::Color kGold{1.0f, 0.8f, 0.3f};
const eng::Color kSand{0.93f, 0.8f, 0.52f};
const eng::Color kNight{0.04f, 0.02f, 0.06f};
constexpr double kStreakTime = 0.35;
}  // namespace

HashashimLook::HashashimLook() {
    using Shape = eng::PlaceholderShape;
    Streak = part("Streak", {.size = {10, 70}, .color = {0.62f, 0.42f, 0.95f, 0.4f}, .outline = {0.95f, 0.9f, 1.0f, 0.7f},
                             .z = -1, .visible = false});
    Scarf = part("Scarf", {.size = {44, 9}, .color = kCrimson, .outline = kNight, .z = -1});
    Hood = part("Hood", {.shape = Shape::Triangle, .size = {50, 36}, .color = kShadow, .outline = kNight, .z = 1});
    Blade = part("Blade", {.shape = Shape::Blade, .size = {16, 54}, .color = kSteel, .outline = {0.2f, 0.22f, 0.3f}, .z = 2});
    Slash = part("Slash", {.shape = Shape::Blade, .size = {46, 96}, .color = {1, 1, 1, 0.55f},
                           .outline = {0.7f, 1.0f, 0.9f, 0.9f}, .z = 3, .visible = false});
    HeldChakram = part("HeldChakram",
                       {.shape = Shape::Ring, .size = {26, 26}, .color = kGold, .outline = {0.4f, 0.25f, 0.05f}, .z = 2});
    Whirl = part("Whirl", {.shape = Shape::Ring, .size = {230, 120}, .color = kSand.with_alpha(0.45f),
                           .outline = {1, 0.95f, 0.75f, 0.8f}, .z = 3, .visible = false});
    Whirl2 = part("Whirl2", {.shape = Shape::Ring, .size = {180, 70}, .color = {0.4f, 0.95f, 0.7f, 0.35f},
                             .outline = {0.7f, 1, 0.85f, 0.7f}, .z = -1, .visible = false});
}

// Pose hides the held ring until these 0.6 seconds run out; another throw restarts the count
// instead of adding to it.
void HashashimLook::Throw() { thrown_ = 0.6; }

// Both ends stay in world coordinates, so the streak can remain where the dart happened while the
// hero, and this look with him, moves on.
void HashashimLook::Dash_Streak(float from, float to) {
    streakfrom_ = from;
    streakto_ = to;
    streakleft_ = kStreakTime;
}

void HashashimLook::Pose(const Moment& m, double dt) {
    auto [c, body, face, anim, t, attacking, dead] = m;
    bool whirling = attacking && anim == "Skill_2";
    bool striking = attacking && anim == "Skill_3";
    lastanim_ = anim;
    flutter_ += dt;

    // Body: quick low lunges; the whirl twists the body through its turns; the
    // strike crouches, then lands long and low.
    eng::Vec2 stretch{1, 1};
    float rotation = 0;
    bool snap = false;
    float bladeangle = 2.3f;  // held low and back
    // -1 means no arc. Otherwise the sign tells the cuts apart, negative for the second, and the
    // extra 0.001 below keeps that one negative even at zero progress.
    float slash = -1;          // the cut's progress while its arc shows
    if (attacking) {
        snap = true;
        if (anim == "Basic_Attack-1" || anim == "Basic_Attack-2") {
            bool second = anim == "Basic_Attack-2";
            float cut = ramp(t, 0.2, 0.45);
            rotation = face * (0.22f * std::sin(kPi * ramp(t, 0, 0.7)));
            // The term cut * (1 - cut) * 4 is 0 at both ends and 1 halfway, so the body reaches
            // 1.12 by 0.92 in mid-cut and is back to normal when the cut ends.
            stretch = {1 + 0.12f * cut * (1 - cut) * 4, 1 - 0.08f * cut * (1 - cut) * 4};
            // The first cut falls from high, the second rises from low.
            bladeangle = second ? eng::lerpf(2.8f, -0.4f, cut) : eng::lerpf(-0.6f, 2.5f, cut);
            if (t > 0.22 && t < 0.6) slash = second ? -float(ramp(t, 0.22, 0.6)) - 0.001f : float(ramp(t, 0.22, 0.6));
        } else if (anim == "Skill_1") {
            rotation = face * eng::lerpf(-0.2f, 0.25f, ramp(t, 0.2, 0.4));
            bladeangle = 2.6f;
        } else if (whirling) {
            // 14 radians a second is a little over two turns; the floor of 0.5 keeps a slowed hero
            // visibly turning. The angle is not reset, so a new whirl goes on from where the last
            // one stopped.
            spin_ += dt * 14 * std::max(0.5, c->attackspeed);
            stretch = {0.75f + 0.25f * std::fabs(std::cos(float(spin_))), 0.96f};
            bladeangle = kPi * 0.5f;
        } else if (striking) {
            if (t < 0.35) {
                stretch = {1.15f, 0.82f};
                rotation = face * 0.35f;
            } else {
                float k = 1 - ramp(t, 0.35, 0.9);
                stretch = {1 + 0.35f * k, 1 - 0.25f * k};
                rotation = face * 0.45f * k;
            }
            bladeangle = t < 0.35 ? 2.9f : eng::lerpf(1.4f, 2.3f, ramp(t, 0.4, 1.0));
        }
    } else if (dead) {
        rotation = -face * 1.45f;
    } else if (c->current_state == CharacterState::MOVING && c->on_floor()) {
        rotation = face * 0.1f;  // leaning into the run
    } else if (c->current_state == CharacterState::AIRBORNE) {
        stretch = c->velocity.y < -50 ? eng::Vec2{0.86f, 1.16f} : eng::Vec2{0.95f, 1.05f};
    }
    // Has to run each frame, attacks included, because landing() compares this frame's airborne
    // flag with the last one. A squash still running replaces the stretch chosen above, and snap
    // applies it without easing.
    if (float k = landing(!c->on_floor(), attacking, dt, 0.1, false); k > 0) {
        stretch = {1 + 0.2f * k, 1 - 0.18f * k};
        snap = true;
    }
    ease_body(*body, stretch, rotation, snap ? 1.f : std::min(1.f, float(dt * 14)), dead, dt);
    body->modulate.a = striking && t > 0.2 && t < 0.45 ? 0.35f : 1.f;  // half in shadow as it darts

    // y grows downward from the feet, so the top is negative. It is taken from the eased stretch,
    // which is why ease_body has to run first: the gear then follows the body as drawn.
    float top = -body->size.y * body->stretch.y;
    bool gear = !dead;
    Hood->visible = gear;
    Hood->offset = {face * 3, top + 10};
    Hood->flip_h = false;
    Hood->rotation = body->rotation;

    // The scarf streams behind, longer the faster the hero goes.
    float speed = std::min(1.f, std::fabs(c->velocity.x) / 500.f);
    float wave = std::sin(float(flutter_) * 9) * (0.08f + 0.1f * speed);
    Scarf->visible = gear;
    Scarf->size = {30 + 40 * speed + (whirling ? 30.f : 0.f), 9};
    // Shifting by half the length keeps the near end 6 px behind the hero's middle while the scarf
    // grows: 30 px long at rest gives a shift of 21, 70 px at full speed gives 41.
    Scarf->offset = {-face * (Scarf->size.x * 0.5f + 6), top + 26 + 10 * (1 - speed)};
    Scarf->rotation = face * (0.35f * (1 - speed) + wave);
    if (whirling) Scarf->rotation = float(spin_);

    // The blade swings round a shoulder pivot.
    eng::Vec2 pivot{face * 12, top * 0.55f};
    // The angle counts from straight up toward the facing side: 0 is up, pi/2 is ahead and pi is
    // down. Multiplying x by face mirrors it for a hero looking left.
    eng::Vec2 along{face * std::sin(bladeangle), -std::cos(bladeangle)};
    if (whirling) along = {std::cos(float(spin_)) * face, -0.1f};
    Blade->visible = gear;
    Blade->offset = pivot + along * 30;
    Blade->rotation = whirling ? kPi * 0.5f * (std::cos(float(spin_)) > 0 ? 1 : -1) : face * bladeangle;
    Blade->flip_h = face < 0;

    // The arc of the cut, in front where the blow lands; the rising cut is mirrored.
    Slash->visible = gear && slash != -1;
    if (Slash->visible) {
        float k = std::fabs(slash);
        bool rising = slash < 0;
        Slash->offset = {face * (50 + 14 * k), top * 0.5f};
        Slash->flip_h = face < 0;
        Slash->rotation = face * (rising ? kPi - 0.5f * (1 - k) : 0.5f * (1 - k));
        Slash->modulate.a = 1 - k;
    }

    // The chakram rides at the hip until thrown, and comes back to hand later.
    thrown_ = std::max(0.0, thrown_ - dt);
    HeldChakram->visible = gear && thrown_ <= 0 && !whirling;
    HeldChakram->offset = {-face * 14, top * 0.35f};
    // Until Throw is called, the wind-up carries the ring from the hip, 14 px behind, toward 28 px
    // ahead.
    if (attacking && anim == "Skill_1" && thrown_ <= 0) HeldChakram->offset = {face * eng::lerpf(-14, 28, float(t)), top * 0.6f};
    HeldChakram->rotation = float(flutter_) * 2;

    Whirl->visible = Whirl2->visible = whirling;
    if (whirling) {
        float pulse = 1 + 0.06f * std::sin(float(spin_) * 2);
        Whirl->offset = {0, -50};
        Whirl->stretch = {pulse, 1};
        Whirl->rotation = std::sin(float(spin_)) * 0.12f;
        Whirl2->offset = {0, -24};
        Whirl2->stretch = {1 / pulse, 1};
    }

    // The streak lies along the dart's path, fading from its start.
    Streak->visible = streakleft_ > 0 && std::fabs(streakto_ - streakfrom_) > 1;
    if (streakleft_ > 0) {
        float k = float(streakleft_ / kStreakTime);
        float hx = float(c->global_position().x);
        float w = std::fabs(streakto_ - streakfrom_);
        Streak->size = {w, 34 * k + 4};  // thins out as it fades
        // The path's midpoint minus the hero's x gives a local offset. A dart from 100 to 500 with
        // the hero now at 500 is 400 wide and sits at -200, which covers the same stretch of
        // ground.
        Streak->offset = {(streakfrom_ + streakto_) * 0.5f - hx, -50};
        Streak->modulate.a = k;
        streakleft_ -= dt;
    }
    if (c->drawn_from_sheet) pose_from_sheet(*body, {Hood, Scarf, Blade, Slash, HeldChakram});
}

}  // namespace vethrim
