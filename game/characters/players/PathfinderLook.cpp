/*
 * Draws the archer from simple shapes and poses them from the hero's animation and state. Pose()
 * picks a stretch and tilt, hands them to ease_body(), then hangs the hood, quiver, bow and string
 * around the resulting body. The controller calls Loose() and Vault() at its key frames; Loose()
 * only leaves values behind, which the following Pose() calls read and let fade.
 */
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

PathfinderLook::PathfinderLook() {
    using Shape = eng::PlaceholderShape;
    Quiver = part("Quiver", {.size = {12, 40}, .color = kWood, .outline = kDark, .z = -1});
    Hood = part("Hood", {.shape = Shape::Triangle, .size = {50, 34}, .color = kHood, .outline = kDark, .z = 1});
    Bow = part("Bow", {.shape = Shape::Ring, .size = {22, 66}, .color = kWood, .outline = kDark, .z = 2});
    String = part("String", {.size = {2, 58}, .color = {0.95f, 0.92f, 0.8f}, .z = 2});
    Glow = part("Glow", {.shape = Shape::Circle, .size = {26, 26}, .color = kEnergy, .outline = {1, 1, 1}, .z = 3,
                         .visible = false});
    VaultBurst = emitter("VaultBurst", {.amount = 36, .lifetime = 0.5, .position = {0, -46}, .box = {22, 40},
                                        .direction = {0, 1}, .spread = 3.1f, .speedmax = 200, .gravity = {0, 220},
                                        .sizestart = 8, .sizeend = 2, .from = {0.55f, 0.95f, 0.45f, 0.95f},
                                        .to = {0.2f, 0.6f, 0.25f, 0}, .z = -1, .oneshot = true});
    HopTrail = emitter("HopTrail", {.amount = 24, .lifetime = 0.3, .position = {0, -40}, .box = {14, 30}, .spread = 0.5f,
                                    .speedmin = 10, .speedmax = 30, .sizestart = 7, .sizeend = 1,
                                    .from = {0.6f, 0.85f, 0.55f, 0.7f}, .to = {0.4f, 0.6f, 0.4f, 0}, .z = -1});
}

// loosed_ ends the draw for the rest of the attack, while snap_ starts the recoil that Pose()
// wears down.
void PathfinderLook::Loose(bool charged) {
    snap_ = 1;
    charged_ = charged;
    loosed_ = true;
}

void PathfinderLook::Vault() { VaultBurst->restart(); }

void PathfinderLook::Pose(const Moment& m, double dt) {
    // These names bind by position, so they must keep the order of Moment's fields.
    auto [c, body, face, anim, phase, attacking, dead] = m;
    const float t = float(phase);
    bool hop = attacking && anim == "Skill_2";
    bool barrage = attacking && anim == "Skill_3";
    bool energy = attacking && anim == "Skill_1";
    // Reset only outside an attack, so in a cast with several shots the string is drawn back
    // before the first one alone.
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
                // Up is negative: rising faster than 50 stretches the body tall, while the top of
                // the jump and the fall barely change it.
                stretch = c->velocity.y < -50 ? eng::Vec2{0.9f, 1.12f} : eng::Vec2{0.97f, 1.03f};
                break;
            case CharacterState::KNOCKBACK: rotation = -face * 0.2f; break;
            case CharacterState::DEAD: rotation = -face * 1.45f; break;
            default: break;
        }
    }
    // An attack takes its pose at full weight at once. Otherwise the weight is dt * 14, about 0.23
    // at 60 frames a second, capped at 1 so a long frame cannot overshoot.
    ease_body(*body, stretch, rotation, attacking ? 1.f : std::min(1.f, float(dt * 14)), dead, dt);

    // Read after ease_body(), so the hood and quiver follow the current stretch: height 80 at 0.8
    // puts the top at -64.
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
    // Uses the same 0.3 mark at which the body changes from crouch to stretch, so both change
    // together.
    if (barrage && t >= 0.3f) tilt = face * 0.55f, bowy = -40;
    if (hop) tilt = face * 0.1f, bowy = -36;
    Bow->offset = {face * bowx, bowy};
    Bow->rotation = tilt;
    // From the resting bow the string sits at 8 when drawn. Right after a shot the bow is at 28
    // and the string at 22; both settle to 24 and 16 as the snap fades.
    float pull = drawing ? 10.f : 2.f * (1 - snap);
    String->offset = {face * (bowx - 6 - pull), bowy};
    String->rotation = tilt;

    // Lit while the energy arrow is drawn, then through the snap of a charged shot, which includes
    // the barrage.
    Glow->visible = (energy && drawing) || (charged_ && snap_ > 0);
    Glow->position = {face * (bowx + 6), bowy};
    if (Glow->visible) {
        float pulse = 1 + 0.25f * std::sin(float(c->animation->position()) * 40);
        Glow->stretch = {pulse, pulse};
        Glow->modulate.a = snap_ > 0 ? snap : 0.85f;
    }
    // Lowered after use, so the first frame after a shot shows the full snap. At 6 per second it
    // lasts about 0.17 s.
    snap_ = std::max(0.0, snap_ - dt * 6);

    HopTrail->emitting = hop;
    if (c->drawn_from_sheet) pose_from_sheet(*body, {Hood, Quiver, Bow, String});
}

}  // namespace vethrim
