/*
 * Adds periodic damage to a linear carrier. `launched` starts both the tick and the lifetime
 * timer, and `Tick` damages whatever overlaps and rearms itself while `live` holds. Contact damage
 * is optional and separate from the ticks.
 */
#include "game/carriers/TickingLinearProjectile.h"

#include "game/characters/SoundNode.h"

namespace vethrim {

TickingLinearProjectile::TickingLinearProjectile() : LinearProjectile("TickingLinearProjectile") {
    TickTimer = make_child<eng::Timer>("TickTimer", 0.25, true);
    TickTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { Tick(); });
    DespawnTimer->wait_time = 3.0;  // the lifetime; the debris then lasts 0.5 s
    Sound = add_sound("Sound");
}

void TickingLinearProjectile::list_fields(std::vector<CarrierField>& out) {
    LinearProjectile::list_fields(out);
    out.push_back({"collisiondamage", &collisiondamage});
    out.push_back({"enablerotation", &enablerotation});
    out.push_back({"orientvelocity", &orientvelocity});
}

void TickingLinearProjectile::launched() {
    if (orientvelocity && velocity.x < 0) sprite->flip_h = true;
    TickTimer->start();
    DespawnTimer->start();
}

void TickingLinearProjectile::turn(double) {
    if (enablerotation) face(velocity);
}

// With the default timers, ticks fall at 0.25 s to 2.75 s before the 3 s lifetime ends. Returning
// before the restart ends the chain once the carrier is no longer live.
void TickingLinearProjectile::Tick() {
    if (!live) return;
    Targets targets = enemies_in(HitArea);
    if (!targets.empty()) Send_Damage(targets);
    TickTimer->start();
}

void TickingLinearProjectile::on_area_entered(eng::Area* area) {
    // `contact_hit` comes before the piercing test, so a piercing carrier still makes contact hits
    // but does not explode.
    if (collisiondamage && contact_hit(area) && !piercing) Explode();
}

void TickingLinearProjectile::on_despawn() {
    if (live) Explode();  // its lifetime is over
    else queue_free();
}

void TickingLinearProjectile::Explode() {
    LinearProjectile::Explode();
    TickTimer->stop();
    fade_sound(Sound, 0.5);
}

}  // namespace vethrim
