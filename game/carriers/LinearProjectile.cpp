/*
 * Flies a shot along its launch velocity until it hits an enemy, meets terrain or runs out of
 * time. Set_Variables aims and launches it, then each step turns the look, applies gravity and
 * slides the body. All three endings go through Explode, which stops and hides the shot and leaves
 * removal to DespawnTimer.
 */
#include "game/carriers/LinearProjectile.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Random.h"
#include "game/characters/Character.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

LinearProjectile::LinearProjectile(std::string name) : Carrier(std::move(name)) {
    Trail = add_emitter("Trail", true);
    Impact = add_sound("Impact");
    LifetimeTimer = make_child<eng::Timer>("LifetimeTimer", 5.0, true);
    LifetimeTimer->timeout.connect(static_cast<eng::Node*>(this), [this] {
        if (live) Explode();
    });
}

void LinearProjectile::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"maxspeed", &maxspeed});
    out.push_back({"collision", &collision});
    out.push_back({"randomspeed", &randomspeed});
    out.push_back({"randomspeedvalue", &randomspeedvalue});
    out.push_back({"piercing", &piercing});
    out.push_back({"gravity", &gravity});
    out.push_back({"rotating", &rotating});
}

void LinearProjectile::Set_Variables(double proc, double damagemod, double weight, double knockback,
                                     Character* src, double totaldamage, eng::Vec2 targetposition,
                                     eng::Vec2 summonposition, bool aimed) {
    if (!src) return;
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(src);
    set_global_position(src->global_position() + summonposition);
    // Aiming starts from the summon point set just above, not from the source, so the position
    // must be set first.
    eng::Vec2 direction = aimed ? (targetposition - global_position()).normalized() : targetposition.normalized();
    face(direction);
    speed = launch_speed();
    // The factor only slows the shot: with maxspeed 1000 and randomspeedvalue 0.8 the speed lies
    // between 800 and 1000.
    if (randomspeed) speed *= eng::rng().randf_range(randomspeedvalue, 1.0);
    velocity = direction * float(speed);
    collide_terrain = collision;
    launched();
}

void LinearProjectile::launched() { LifetimeTimer->start(); }

void LinearProjectile::turn(double dt) {
    if (rotating) {
        // π radians per second is half a turn each second.
        rotation += float(std::numbers::pi * dt);
        apply_rotation();
    } else {
        face(velocity);
    }
}

void LinearProjectile::slide(double) {
    collide_terrain = collision;
    velocity = move_and_slide(velocity);
    // The live test keeps a shot that has already exploded from exploding again on a later
    // contact.
    if (collision && live && (is_on_floor() || is_on_wall() || is_on_ceiling())) Explode();
}

void LinearProjectile::carrier_step(double dt) {
    turn(dt);
    if (gravity) velocity.y += 20;
    if (!stopped) slide(dt);
}

// Answers true only for a new, living enemy while the shot is live, so on_area_entered explodes on
// real hits and ignores allies.
bool LinearProjectile::contact_hit(eng::Area* area) {
    Character* owner = owner_of(area);
    if (!live || !is_enemy(owner)) return false;
    // A piercing shot meets each Character once, whatever its shape does.
    if (std::find(struck_.begin(), struck_.end(), owner) != struck_.end()) return false;
    struck_.emplace_back(owner);
    Send_Damage({owner});
    return true;
}

void LinearProjectile::on_area_entered(eng::Area* area) {
    if (contact_hit(area) && !piercing) Explode();
}

// There is no guard against a second call here; each caller in this class makes sure that the shot
// is still live.
void LinearProjectile::Explode() {
    stopped = true;
    live = false;
    velocity = {};
    sprite->visible = false;
    Trail->emitting = false;
    LifetimeTimer->stop();
    if (!Impact->stream.empty()) Impact->play();
    // The half second keeps the hidden node alive for the impact sound and the last trail
    // particles.
    DespawnTimer->start(0.5);
}

}  // namespace vethrim
