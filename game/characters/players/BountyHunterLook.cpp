/*
 * Draws a gunman from placeholder parts and animates his recoil, roll and muzzle flash.
 * Muzzle_Flash sets the flash time and the kick; Pose reads both, shapes body and gun from them,
 * and then runs them down. Within Pose the body comes first, because hat and sash are hung from
 * its current height, and the gun comes before the flash, which is placed from the gun's size,
 * offset and angle.
 */
#include "game/characters/players/BountyHunterLook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/characters/players/SheetPose.h"

namespace vethrim {

namespace {
const eng::Color kLeather{0.24f, 0.15f, 0.09f};
const eng::Color kIron{0.3f, 0.3f, 0.34f};
const eng::Color kBrass{0.93f, 0.72f, 0.3f};
const eng::Color kFire{1.0f, 0.62f, 0.2f};
const eng::Color kSoot{0.08f, 0.05f, 0.03f};
}  // namespace

BountyHunterLook::BountyHunterLook() {
    using Shape = eng::PlaceholderShape;
    HatBrim = part("HatBrim", {.size = {76, 9}, .color = kLeather, .outline = kSoot, .z = 1});
    HatCrown = part("HatCrown", {.size = {40, 24}, .color = kLeather, .outline = kSoot, .z = 1});
    Sash = part("Sash", {.size = {8, 70}, .color = kBrass, .outline = kSoot, .z = 1});
    Gun = part("Gun", {.size = {46, 10}, .color = kIron, .outline = kSoot, .z = 2});
    Flash = part("Flash", {.shape = Shape::Star, .size = {30, 30}, .color = {1, 0.95f, 0.7f}, .outline = kFire, .z = 3,
                           .visible = false});
    RollDust = emitter("RollDust", {.amount = 30, .lifetime = 0.35, .position = {0, -6}, .box = {18, 4}, .spread = 0.9f,
                                    .speedmin = 30, .speedmax = 90, .gravity = {0, 120}, .sizestart = 9, .sizeend = 2,
                                    .from = {0.75f, 0.66f, 0.52f, 0.85f}, .to = {0.6f, 0.52f, 0.4f, 0}, .z = -1});
}

void BountyHunterLook::Muzzle_Flash(float scale) {
    Flash->stretch = {scale, scale};
    // Bigger shots flash longer and kick harder: scale 1.0 gives 0.09 s and a kick of 0.9, scale
    // 1.4 gives 0.102 s and a kick capped at 1.
    flashtime_ = 0.06 + 0.03 * scale;
    flashleft_ = flashtime_;
    kick_ = std::min(1.0, 0.6 + 0.3 * scale);
}

void BountyHunterLook::Pose(const Moment& m, double dt) {
    auto [c, body, face, anim, phase, attacking, dead] = m;
    const float t = float(phase);
    bool rolling = attacking && anim == "Skill_2";
    bool mortar = attacking && anim == "Skill_3";
    bool rifle = attacking && anim == "Skill_1";
    // Taken before the decay further down, so the first pose after a shot shows the full kick.
    float kick = float(kick_);

    eng::Vec2 stretch{1, 1};
    float rotation = 0;
    // Set for poses that must follow the action exactly; the others are eased in over several
    // steps.
    bool snap = false;
    if (rolling) {
        // Tucked into a ball, tumbling the way it moves.
        float way = c->inputvector.x < 0 ? -1.f : 1.f;
        stretch = {0.92f, 0.6f};
        // One whole turn over the animation, from 0 to 2 pi.
        rotation = way * 2 * kPi * t;
        snap = true;
    } else if (attacking) {
        rotation = -face * (rifle ? 0.2f : 0.12f) * kick;
        stretch = {1 - 0.06f * kick, 1 + 0.04f * kick};
        if (mortar) stretch = {1.08f, 0.9f};  // braced under the recoil
        snap = true;
    } else {
        switch (c->current_state) {
            case CharacterState::MOVING:
                if (c->on_floor()) rotation = face * 0.07f;
                break;
            case CharacterState::AIRBORNE:
                stretch = c->velocity.y < -50 ? eng::Vec2{0.88f, 1.14f} : eng::Vec2{0.96f, 1.04f};
                break;
            case CharacterState::KNOCKBACK: rotation = -face * 0.2f; break;
            case CharacterState::DEAD: rotation = -face * 1.45f; break;
            default: break;
        }
    }
    if (float k = landing(!c->on_floor() && !c->airbornemovement, attacking, dt, 0.12, true); k > 0) {
        stretch = {1 + 0.22f * k, 1 - 0.2f * k};
        snap = true;
    }
    // At dt = 1/60 an unsnapped pose covers about 0.23 of the remaining way per step.
    float ease = snap ? 1.f : std::min(1.f, float(dt * 14));
    body->stretch = body->stretch.lerp(stretch, ease);
    float rate = c->current_state == CharacterState::DEAD ? std::min(1.f, float(dt * 6)) : ease;
    // Out of a tumble the nearest upright is a whole turn away, not a turn back.
    if (!rolling) body->rotation = std::remainder(body->rotation, 2 * kPi);
    body->rotation = rolling ? rotation : body->rotation + (rotation - body->rotation) * rate;

    // Hat and gear ride on top of the squashed body; a tumbling body hides them.
    bool gear = !rolling && c->current_state != CharacterState::DEAD;
    float top = -body->size.y * body->stretch.y;
    HatBrim->visible = HatCrown->visible = Sash->visible = Gun->visible = gear;
    HatBrim->offset = {face * 4, top + 2};
    HatCrown->offset = {face * 2, top - 10};
    Sash->offset = {0, top * 0.5f};
    Sash->rotation = face * 0.5f;
    // These parts are mirrored through `face` in their offsets and angles, so the sprite flip
    // stays off.
    Gun->flip_h = HatBrim->flip_h = HatCrown->flip_h = Sash->flip_h = false;
    // The length matters beyond the drawing: half of it is the reach that places the flash below.
    Gun->size = rifle ? eng::Vec2{64, 8} : mortar ? eng::Vec2{40, 18} : eng::Vec2{46, 10};
    float back = 8 * kick;  // the barrel jumps back as it fires
    if (mortar) {
        Gun->offset = {face * (18 - back), -58};
        Gun->rotation = -face * 0.9f;
    } else {
        Gun->offset = {face * ((rifle ? 34.f : 26.f) - back), -44};
        Gun->rotation = -face * 0.15f * kick;
    }

    // The flash sits at the barrel's end, however far in the shot itself starts.
    float reach = Gun->size.x * 0.5f;
    // Multiplying by `face` gives both sides the same tilt. A raised barrel has a negative one:
    // the mortar's is -0.9, and with reach 20 the flash sits about 12 px ahead of the gun's centre
    // and 16 px above it.
    float tilt = Gun->rotation * face;  // signed angle up from the barrel's line
    Flash->position = {Gun->offset.x + face * reach * std::cos(tilt), Gun->offset.y + reach * std::sin(tilt)};
    // Loses 7 per second, so a full kick is gone in about 0.14 s.
    kick_ = std::max(0.0, kick_ - dt * 7);
    Flash->visible = flashleft_ > 0;
    if (flashleft_ > 0) {
        // The alpha is set before time is taken off, so a new flash starts at full strength.
        // Dividing by this flash's own duration makes long and short ones fade from 1 alike.
        Flash->modulate.a = float(flashleft_ / flashtime_);
        flashleft_ -= dt;
    }
    RollDust->emitting = rolling;
    if (c->drawn_from_sheet) pose_from_sheet(*body, {HatBrim, HatCrown, Sash, Gun});
}

}  // namespace vethrim
