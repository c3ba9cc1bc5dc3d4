/*
 * Flies a homing shot from launch to burst. Both public starts go through `start`, which sets the
 * damage and starts the lifetime and target timers. From then on the timer callback picks
 * `target`, each physics step bends `heading` toward it and moves the node, and area contacts deal
 * the damage. A final contact, terrain or the end of the lifetime leads to `Explode`, whose
 * `exploded` flag stops steering, searching and hitting until `EndTimer` removes the node.
 */
#include "game/carriers/SeekingProjectile.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

namespace {
// Closer than this, a seeker without `fulltrack` stops steering.
constexpr float kTrackingCutoff = 200;
}

SeekingProjectile::SeekingProjectile() : Carrier("SeekingProjectile") {
    DetectionArea = make_child<eng::Area>("DetectionArea");
    DetectionArea->add_circle({0, 0}, 600);
    // Layer 0 and not monitorable: the area looks for hurt boxes without being detectable itself.
    DetectionArea->collision_layer = 0;
    DetectionArea->collision_mask = layers::HurtBox;
    DetectionArea->monitorable = false;
    CheckTarget = make_child<eng::Timer>("CheckTarget", 0.2, false);
    CheckTarget->timeout.connect(static_cast<eng::Node*>(this), [this] { Check_Target(); });
    EndTimer = make_child<eng::Timer>("Timer", 1.0, true);
    EndTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { queue_free(); });
    DespawnTimer->wait_time = 4.0;  // its lifetime
    Trail = add_emitter("Trail", true);
    ExplosionParticle = add_emitter("ExplosionParticle", false);
    Sound = add_sound("Sound");
    Impact = add_sound("Impact");
    tilt_ = float(eng::rng().randf_range(-0.5, 0.5));
}

// A tilt of 0.5 with the default -1 gives a heading of about (0.45, -0.89). If this runs after
// `Set_Variables_Special`, it replaces the heading set there unless `uniquelaunch` is true.
void SeekingProjectile::_ready() {
    // Upward with a random tilt by default; the prefab's `launchdirection` is known by now.
    if (!uniquelaunch) heading = eng::Vec2(tilt_, float(launchdirection)).normalized();
}

void SeekingProjectile::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"maxspeed", &maxspeed});
    out.push_back({"seekingweight", &seekingweight});
    out.push_back({"collisions", &collisions});
    out.push_back({"launchdirection", &launchdirection});
    out.push_back({"fulltrack", &fulltrack});
    out.push_back({"manualposition", &manualposition});
    out.push_back({"rotating", &rotating});
    out.push_back({"uniquelaunch", &uniquelaunch});
    out.push_back({"piercing", &piercing});
    out.push_back({"pierceamount", &pierceamount});
    out.push_back({"spritesflip", &spritesflip});
    // The seeking kind calls its fixed damage `itemdamage`.
    out.push_back({"itemdamage", &damage});
}

void SeekingProjectile::start(Character* src, double proc, double damagemod, double weight, double knockback,
                              double raw) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = raw;
    Connect_Damage(src);
    // The timers start here and not on construction, so the 4 s of life count from the launch.
    DespawnTimer->start();
    CheckTarget->start();
}

void SeekingProjectile::Set_Variables(double proc, double damagemod, double weight, double knockback,
                                      Character* src, double rawdamage) {
    start(src, proc, damagemod, weight, knockback, rawdamage);
    // Without a source, or with `manualposition`, the node stays where it is;
    // `Set_Manual_Position` can then place it relative to the source.
    if (!manualposition && src) set_global_position(src->global_position() + eng::Vec2(0, 2 * src->bufflocation.y));
}

void SeekingProjectile::Set_Variables_Special(double proc, double damagemod, double weight, double knockback,
                                              Character* src, double rawdamage, double direction,
                                              eng::Vec2 location) {
    start(src, proc, damagemod, weight, knockback, rawdamage);
    heading = {float(direction), 0};
    if (rotating) face(heading);
    set_global_position(location);
    // What the detection area sees at its new place is known only after a physics step.
    search_pending_ = true;
}

void SeekingProjectile::Set_Manual_Position(eng::Vec2 location) {
    if (Character* src = source.get()) set_global_position(src->global_position() + location);
}

Character* SeekingProjectile::Find_Target(const Character* exclude, bool skip_touching) const {
    Character* best = nullptr;
    float best_d = std::numeric_limits<float>::max();
    for (eng::Area* a : DetectionArea->overlapping_areas()) {
        Character* c = owner_of(a);
        if (!is_enemy(c) || c == exclude || was_pierced(c)) continue;
        if (skip_touching && c->HurtBox && HitArea->overlaps_area(c->HurtBox)) continue;
        float d = c->global_position().distance_to(global_position());
        // The strict comparison keeps the first one found when two are equally near.
        if (d < best_d) best = c, best_d = d;
    }
    return best;
}

bool SeekingProjectile::was_pierced(const Character* c) const {
    return std::any_of(pierced_.begin(), pierced_.end(), [c](const eng::Handle<Character>& h) { return h.get() == c; });
}

// A living target is kept even when another comes nearer; a new search runs only once it is lost
// or out of health. After a pierce without a follow-up target, each tick searches again, still
// leaving out `previoustarget`.
void SeekingProjectile::Check_Target() {
    if (exploded) return;
    if (search_after_pierce_) {
        if (Character* c = Find_Target(previoustarget.get())) {
            target = c;
            search_after_pierce_ = false;
        }
    } else if (!target || target->health <= 0) {
        target = Find_Target();
    }
}

void SeekingProjectile::carrier_step(double dt) {
    if (exploded) return;
    // The counter reaches 1 on the first step and 2 on the second, so the search waits until one
    // full step has passed since the placement.
    if (search_pending_ && ++pending_steps_ > 1) {
        search_pending_ = false;
        if (!target) target = Find_Target();
    }
    if (target && target->health <= 0) target.reset();
    if (Character* t = target.get()) {
        eng::Vec2 aim = t->global_position() + eng::Vec2(0, t->bufflocation.y);
        // Once `tracking` is cleared, `wanted` keeps its last value and the heading goes on
        // settling toward it, so the shot flies past a target that sidesteps at close range.
        if (tracking && (fulltrack || aim.distance_to(global_position()) > kTrackingCutoff))
            wanted = (aim - global_position()).normalized();
        else
            tracking = false;
        // The result is not normalized, so sharp turns cost speed: from (1, 0) toward (0, 1) at
        // weight 0.1 it becomes (0.9, 0.1), about 906 px/s at a `maxspeed` of 1000.
        heading = heading.lerp(wanted, float(seekingweight));
    }
    velocity = heading * float(maxspeed);
    eng::Vec2 from = global_position();
    position += velocity * float(dt);
    if (spritesflip) sprite->flip_h = velocity.x < 0;
    if (rotating) face(velocity);
    // Tests the whole stretch covered in this step, not just its end point.
    if (collisions && terrain_between(from, global_position())) Explode();
}

void SeekingProjectile::on_area_entered(eng::Area* area) {
    Character* owner = owner_of(area);
    if (exploded || !other_faction(owner)) return;
    if (!piercing) {
        Send_Damage({owner});
        Explode();
        return;
    }
    // With `pierceamount` at 3, the first two Characters are passed through and the third hit sets
    // off the explosion.
    if (pierceamount <= 0 || owner == previoustarget.get() || was_pierced(owner)) return;
    --pierceamount;
    pierced_.emplace_back(owner);
    // This may differ from the Character just hit: touching a bystander on the way records the one
    // it was steering for, while `pierced_` holds the bystander.
    previoustarget = target ? target : eng::Handle<Character>(owner);
    target.reset();
    Send_Damage({owner});
    if (pierceamount <= 0) {
        Explode();
        return;
    }
    // Those already overlapping are skipped, so that it heads for someone it has yet to reach.
    target = Find_Target(previoustarget.get(), true);
    search_after_pierce_ = !target;
}

void SeekingProjectile::on_despawn() {
    if (!exploded) Explode();  // its lifetime is over
}

// Setting `exploded` first makes a second call return at once. The node outlives the burst by the
// 1 s of `EndTimer`, which gives the particles and the impact sound time to play.
void SeekingProjectile::Explode() {
    if (exploded) return;
    exploded = true;
    live = false;
    tracking = false;
    velocity = {};
    sprite->visible = false;
    Trail->emitting = false;
    DespawnTimer->stop();
    CheckTarget->stop();
    Sound->volume_db = -80;
    if (!Impact->stream.empty()) Impact->play();
    if (light) light->enabled = false;
    ExplosionParticle->restart();
    EndTimer->start();
}

}  // namespace vethrim
