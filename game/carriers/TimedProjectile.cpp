/*
 * Simulates a rolling, bouncing bomb with its own velocity handling. `Set_Variables` launches it
 * and lights the fuse, `carrier_step` moves it until `ArmTimer` calls `Explode`, and that hits
 * everyone in `HitArea` once before the despawn wait.
 */
#include "game/carriers/TimedProjectile.h"

#include <numbers>

#include "engine/core/Random.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

TimedProjectile::TimedProjectile() : Carrier("TimedProjectile") {
    sprite->shape = eng::PlaceholderShape::Circle;
    sprite->size = {16, 16};
    collide_terrain = true;
    ArmTimer = make_child<eng::Timer>("ArmTimer", armdelay, true);
    ArmTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { Explode(); });
    DespawnTimer->wait_time = 1.0;
    Explosion = add_emitter("Explosion", false);
    Explosion2 = add_emitter("Explosion2", false);
    Shadow = add_emitter("Shadow", true);
    Sound = add_sound("Sound");
    Sound->pitch_scale *= float(eng::rng().randf_range(0.8, 1.2));
}

void TimedProjectile::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"launchspeed", &launchspeed});
    out.push_back({"armdelay", &armdelay});
}

void TimedProjectile::Set_Variables(double proc, double damagemod, double weight, double knockback,
                                    Character* damagesource, double totaldamage, eng::Vec2 startposition,
                                    double direction) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(damagesource);
    set_global_position(startposition);
    velocity = {float(launchspeed * direction), 0};
    rotation = float(eng::rng().randf_range(0, 2 * std::numbers::pi));
    apply_rotation();
    // Passes the delay again because `armdelay` may have changed since the constructor built the
    // timer with its default.
    ArmTimer->start(armdelay);
}

void TimedProjectile::carrier_step(double dt) {
    if (!live) return;
    // Drag and gravity are fixed amounts per step, not scaled by `dt`. At 60 steps a second that
    // adds 1200 px/s of fall and leaves about 30% of the sideways speed.
    velocity.x *= 0.98f;
    velocity.y += 20;
    eng::Vec2 before = velocity;
    move_and_slide(velocity);
    // A bounce: mirrored about each surface it touched, the vertical part damped.
    eng::Vec2 v = before;
    // Landing at (300, 400) gives (300, -160). A wall hit damps the vertical part too: (300, 100)
    // becomes (-300, 40).
    if (is_on_floor() || is_on_ceiling()) v.y = -v.y;
    if (is_on_wall()) v.x = -v.x;
    if (v.x != before.x || v.y != before.y) v.y *= 0.4f;
    velocity = v;
    // One radian per 16 px travelled: 160 px/s turns it by 10 radians a second.
    rotation += float(velocity.x / 16 * dt);
    apply_rotation();
}

void TimedProjectile::Explode() {
    if (!live) return;
    live = false;
    velocity = {};
    Sound->play();
    sprite->visible = false;
    Shadow->emitting = false;
    Explosion->restart();
    Explosion2->restart();
    Targets targets = enemies_in(HitArea);
    if (!targets.empty()) Send_Damage(targets);
    DespawnTimer->start();
}

}  // namespace vethrim
