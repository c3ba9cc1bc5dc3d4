// Effects that travel: the thrown shuriken, the flame lash stroke and the
// spirit that floats beside its owner and fires on its behalf.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "game/characters/Character.h"
#include "game/characters/SoundNode.h"
#include "game/world/item_effects/ItemEffects.h"

namespace vethrim {

namespace {
using eng::kDeg;
// Speeds up over the first half and slows down over the second: 0.25 gives 0.125 and 0.75 gives
// 0.875. The clamp holds the ends at 0 and 1 for input outside that range.
double ease_in_out_quad(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}
}  // namespace

// --- Shuriken -------------------------------------------------------------------------------------

ThrownShuriken::ThrownShuriken() : ItemEffect("Shuriken") {
    sprite->shape = eng::PlaceholderShape::Star;
    sprite->size = {22, 22};
    sprite->base_color = {0.75f, 0.78f, 0.85f};
    sprite->outline = {0.15f, 0.15f, 0.2f, 1};
    HitArea->shapes.clear();
    HitArea->add_circle({0, 0}, 12);
    shape = {-5, -5, 10, 10};
    Timer = add_timer("Timer", 0.5);
    Trail = add_emitter("Trail", true);
    Trail->color_start = {0.85f, 0.88f, 1, 0.7f};
    Trail->color_end = {0.85f, 0.88f, 1, 0};
    Trail->lifetime = 0.2;
    Trail->size_start = 5;
    Blood = add_emitter("BloodParticle", false);
    Blood->color_start = {0.75f, 0.05f, 0.05f, 1};
    Blood->color_end = {0.4f, 0, 0, 0};
    Blood->spread = 3.1f;
    Blood->amount = 14;
    HitSound = add_sound("HitSound");
    HitSound->stream = "AUDIO/Hit";
    // Timer runs only after stop() has started it, so this is the half second a stuck shuriken
    // stays in view.
    Timer->timeout.connect(static_cast<eng::Node*>(this), [this] { queue_free(); });
    DespawnTimer->wait_time = 4;
}

void ThrownShuriken::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"speed", &speed});
    out.push_back({"drop", &drop});
    out.push_back({"spin", &spin});
    out.push_back({"stopped", &stopped});
}

void ThrownShuriken::Set_Variables(double proc, double damagemod, double weight, double knockback,
                                   Character* src, int directionmod, double totaldamage) {
    // Without a source the throw gets neither a velocity nor a running DespawnTimer.
    if (!src) return;
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(src);
    // Takes only the height from bufflocation, so the throw starts on the owner's own x whichever
    // way it goes.
    set_global_position(src->global_position() + eng::Vec2{0, src->bufflocation.y});
    // The sign of directionmod picks the side and its size scales the speed. The flight starts
    // level; drop bends it downward in carrier_step.
    velocity = {float(speed * directionmod), 0};
    // A throw that never meets terrain still ends.
    DespawnTimer->start();
}

void ThrownShuriken::carrier_step(double dt) {
    if (stopped) return;
    rotation += float(spin * dt) * kDeg;
    apply_rotation();
    velocity.y += float(drop * dt);
    collide_terrain = true;
    // The contact checks below read the outcome of this move, so they have to come after it.
    velocity = move_and_slide(velocity);
    if (is_on_floor() || is_on_wall() || is_on_ceiling()) stop();
}

// Leaves the shuriken stuck where it met terrain, harmless but visible. DespawnTimer is stopped so
// that the short Timer alone decides when the node is freed.
void ThrownShuriken::stop() {
    stopped = true;
    live = false;
    velocity = {};
    Trail->emitting = false;
    HitArea->set_disabled(true);
    DespawnTimer->stop();
    Timer->start();
}

void ThrownShuriken::on_area_entered(eng::Area* area) {
    Character* c = owner_of(area);
    if (stopped || !is_enemy(c)) return;
    // One throw hurts a given character once, however often their areas meet. A hit does not call
    // stop(), so the shuriken flies on and can strike others behind.
    if (std::find(struck_.begin(), struck_.end(), c) != struck_.end()) return;
    struck_.emplace_back(c);
    Send_Damage({c});
    HitSound->play();
    burst(Blood);
}

void ThrownShuriken::on_despawn() { queue_free(); }

// --- Flame lash -----------------------------------------------------------------------------------

FlameLash::FlameLash() : ItemEffect("FlameLash") {
    sprite->shape = eng::PlaceholderShape::Blade;
    sprite->size = {10, 30};
    sprite->base_color = {1, 0.5f, 0.1f};
    // The stroke sends no damage of its own; it is the moving flame drawn across a target.
    HitArea->set_disabled(true);
    Flames = add_emitter("Flames", true);
    Flames->color_start = {1, 0.75f, 0.2f, 1};
    Flames->color_end = {0.9f, 0.1f, 0.05f, 0};
    Flames->amount = 60;
    Flames->lifetime = 0.35;
    Flames->size_start = 9;
    Flames->speed_min = 5, Flames->speed_max = 30;
    Flames->gravity = {0, -120};
    light = make_child<eng::Light2D>("Light");
    light->color = {1, 0.55f, 0.2f, 1};
    light->radius = 90;
}

void FlameLash::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"speed", &speed});
    out.push_back({"steer", &steer});
    out.push_back({"arrived", &arrived});
}

void FlameLash::Set_Variables(Character* target) {
    // With no target there is no path to follow, so the node removes itself instead of waiting
    // idle.
    if (!target) {
        queue_free();
        return;
    }
    // The stroke crosses the target on a diagonal through its centre. With a buffsize of 20 it
    // starts 20 left and 20 below, and ends 20 right and 20 above, as y grows downward.
    float s = float(target->buffsize);
    eng::Vec2 centre = target->global_position() + target->bufflocation;
    set_global_position(centre + eng::Vec2{-s, s});
    endpoint = centre + eng::Vec2{s, -s};
    velocity = (endpoint - global_position()).normalized() * float(speed);
    face(velocity);
}

void FlameLash::carrier_step(double dt) {
    if (arrived) return;
    eng::Vec2 want = (endpoint - global_position()).normalized() * float(speed);
    // steer is the share of the gap closed on each call and is not scaled by dt, so tuning it goes
    // together with the step length. At 1 the stroke heads straight for the endpoint.
    velocity = velocity.lerp(want, float(steer));
    set_global_position(global_position() + velocity * float(dt));
    face(velocity);
    // One step covers speed times dt, for instance 10 units at a speed of 600 and 60 steps a
    // second, so arrival should not be much smaller than that. A stroke that overshoots is steered
    // back, since want is worked out afresh.
    if (global_position().distance_to(endpoint) <= arrival) {
        arrived = true;
        Flames->emitting = false;
        sprite->visible = false;
        // Waiting for one particle lifetime lets the last flames burn out before the node goes.
        DespawnTimer->start(Flames->lifetime);
    }
}

// --- Spirit ---------------------------------------------------------------------------------------

Spirit::Spirit() : ItemEffect("Spirit") {
    sprite->shape = eng::PlaceholderShape::Diamond;
    sprite->size = {18, 24};
    sprite->base_color = {0.55f, 1, 0.7f};
    sprite->outline = {0.1f, 0.3f, 0.2f, 1};
    HitArea->set_disabled(true);
    DetectionArea = add_area("DetectionArea", 500);
    AttackTimer = add_timer("AttackTimer", 3.0, false);
    Glow = add_emitter("Glow", true);
    Glow->color_start = {0.5f, 1, 0.7f, 0.8f};
    Glow->color_end = {0.2f, 0.6f, 0.4f, 0};
    Glow->size_start = 7;
    Glow->speed_min = 5, Glow->speed_max = 20;
    Glow->gravity = {0, -20};
    light = make_child<eng::Light2D>("Light");
    light->color = {0.5f, 1, 0.7f, 1};
    light->radius = 70;
    AttackTimer->timeout.connect(static_cast<eng::Node*>(this), [this] {
        // Worked out again at each timeout, so a change in the owner's attackspeed is picked up. A
        // cooldown of 3 at an attackspeed of 1.5 gives 2 s; a speed of zero leaves the old
        // interval and avoids the division.
        if (Character* o = owner.get(); o && o->attackspeed > 0) AttackTimer->wait_time = attackcooldown / o->attackspeed;
        fire();
    });
}

void Spirit::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"attackcooldown", &attackcooldown});
    out.push_back({"positionfloatamplitude", &positionfloatamplitude});
    out.push_back({"positionfloatfrequency", &positionfloatfrequency});
    out.push_back({"followweight", &followweight});
    out.push_back({"manualfire", &manualfire});
    out.push_back({"aiming", &aiming});
    out.push_back({"spriterotation", &spriterotation});
    out.push_back({"spriterotationspeed", &spriterotationspeed});
}

bool Spirit::call(const std::string& method, const nlohmann::json& args) {
    if (method == "Manual_Fire") {
        Manual_Fire();
        return true;
    }
    return ItemEffect::call(method, args);
}

// Meant to be called once per spirit: a second call would scale the float values again and add
// another connection to fireprojectile, so that one shot would reach the owner twice.
void Spirit::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                           const std::string& attack) {
    if (!src) return;
    set_coefficients(proc, damagemod, weight, knockback);
    Connect_Damage(src);
    owner = eng::Handle<Character>(src);
    attackstring = attack;
    set_global_position(src->global_position() + src->bufflocation);
    auto& rng = eng::rng();
    double b = src->buffsize;
    // The resting place lies up to four buffsizes to either side and two to four above the owner.
    // With a buffsize of 10 that is x from -40 to 40 and y from -40 to -20.
    restoffset = {float(rng.randf_range(-4 * b, 4 * b)), float(-rng.randf_range(2 * b, 4 * b))};
    // The random factor of 0.8 to 1.2 keeps several spirits from bobbing in step.
    positionfloatamplitude *= rng.randf_range(0.8, 1.2);
    // Despite its name this value is used as a time: the seconds one upward or downward stroke
    // takes.
    positionfloatfrequency *= rng.randf_range(0.8, 1.2);
    if (!manualfire) AttackTimer->start(attackcooldown);
    eng::Handle<Character> h = owner;
    std::string name = attackstring;
    // The lambda holds a handle and a copy of the attack name rather than the spirit, and does
    // nothing once the owner is gone. The owner's method receives two pairs, the offset and the
    // target.
    fireprojectile.connect(src, [h, name](eng::Vec2 offset, eng::Vec2 target) {
        if (Character* o = h.get())
            o->call(name, nlohmann::json::array({nlohmann::json::array({offset.x, offset.y}),
                                                 nlohmann::json::array({target.x, target.y})}));
    });
    bobtime_ = 0;
    bobfrom_ = restoffset.y;
    placed_ = false;
}

// Returns true only if a shot was sent. The offset is measured from the owner, which lets the
// owner's attack start at the spirit's position.
bool Spirit::fire() {
    Character* o = owner.get();
    if (!o) return false;
    eng::Vec2 offset = global_position() - o->global_position();
    if (!aiming) {
        // Without aiming, the target passed on is the zero vector.
        fireprojectile.emit(offset, {});
        return true;
    }
    Character* best = nullptr;
    float bestd = 0;
    for (Character* c : enemies_in(DetectionArea)) {
        float d = c->global_position().distance_to(global_position());
        if (!best || d < bestd) best = c, bestd = d;
    }
    // An aiming spirit with no enemy in its area skips the shot; the repeating timer tries again
    // later.
    if (!best) return false;
    fireprojectile.emit(offset, best->global_position() + best->bufflocation);
    return true;
}

void Spirit::Manual_Fire() { fire(); }

void Spirit::carrier_step(double dt) {
    Character* o = owner.get();
    if (!o) {
        // Nobody to follow or fire for.
        queue_free();
        return;
    }
    // It appears beside its owner where the owner stands when it first moves: a hero
    // is set up with its items before the stage puts it on its start.
    if (!placed_) {
        set_global_position(o->global_position() + o->bufflocation);
        placed_ = true;
    }
    bobtime_ += dt;
    if (positionfloatfrequency > 0 && bobtime_ >= positionfloatfrequency) {
        // Subtracting the period instead of clearing the clock carries the overshoot into the next
        // stroke, so the rhythm does not drift.
        bobtime_ -= positionfloatfrequency;
        // The start must move before the sign flips. From -30 with amplitude 5 the first stroke
        // ends at -35; the next starts there with amplitude -5 and returns to -30.
        bobfrom_ -= positionfloatamplitude;
        positionfloatamplitude = -positionfloatamplitude;
    }
    // A period of zero or less stops the bobbing and avoids the division, leaving the height at
    // bobfrom_.
    double k = positionfloatfrequency > 0 ? ease_in_out_quad(bobtime_ / positionfloatfrequency) : 0;
    restoffset.y = float(bobfrom_ - positionfloatamplitude * k);
    eng::Vec2 goal = o->global_position() + o->bufflocation + restoffset;
    eng::Vec2 at = global_position();
    // Closes a fixed share of the remaining distance on each call, so the spirit trails behind and
    // eases in. With a followweight of 0.1 and a gap of 100 it moves 10, then 9.
    set_global_position(at + (goal - at) * float(followweight));
    if (spriterotation) {
        rotation += float(spriterotationspeed * dt) * kDeg;
        apply_rotation();
    }
}

}  // namespace vethrim
