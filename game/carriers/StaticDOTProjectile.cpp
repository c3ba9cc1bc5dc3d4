/*
 * Places a damage field on the ground and runs it from one repeatedly restarted one-shot timer.
 * `Set_Variables` snaps the field down and starts `HitTimer`; `On_Hit_Timer` counts `ticks` and
 * either damages everyone inside at each tick or steps through a single burst. Both modes end by
 * clearing `live` and starting `DespawnTimer`. `tickattack` is read in `_ready`, at the start and
 * on each tick, so it must be set beforehand and left alone.
 */
#include "game/carriers/StaticDOTProjectile.h"

#include "engine/core/Random.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

StaticDOTProjectile::StaticDOTProjectile() : GroundCarrier("StaticDOTProjectile") {
    sprite->shape = eng::PlaceholderShape::Ring;
    sprite->size = {96, 20};
    sprite->offset = {0, -10};
    HitArea->set_disabled(true);  // a field hits through its InteractArea only
    InteractArea = make_child<eng::Area>("InteractArea");
    // Spans x -48 to 48 and y -40 to 0, so the area stands on the node's origin and is as wide as
    // the ring.
    InteractArea->add_rect({-48, -40, 96, 40});
    InteractArea->collision_layer = layers::Carriers;
    InteractArea->collision_mask = layers::HurtBox;
    InteractArea->monitorable = false;
    HitTimer = make_child<eng::Timer>("HitTimer", 0.25, true);
    HitTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { On_Hit_Timer(); });
    DespawnTimer->wait_time = 1.0;
    Initial = add_emitter("Initial", true);
    Central = add_emitter("Central", true);
    Body = add_emitter("Body", true);
    Sound = add_sound("Sound");
    Sound->pitch_scale *= float(eng::rng().randf_range(0.8, 1.2));
    light = make_child<eng::Light2D>("Light");
    light->enabled = false;
    light->radius = 120;
}

void StaticDOTProjectile::list_fields(std::vector<CarrierField>& out) {
    GroundCarrier::list_fields(out);
    out.push_back({"tickattack", &tickattack});
    out.push_back({"lit", &lit});
}

void StaticDOTProjectile::_ready() {
    // A burst shows its wind-up first; a ticking field burns from the start.
    Initial->emitting = !tickattack;
    Central->emitting = Body->emitting = tickattack;
}

void StaticDOTProjectile::Set_Variables(double proc, double damagemod, double weight, double knockback,
                                        Character* src, double totaldamage, eng::Vec2 summonposition) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(src);
    // If no ground is found, the timer, sound and light stay off and the field never deals damage.
    if (!Snap_To_Ground(summonposition)) return;
    HitTimer->start();
    if (tickattack) Sound->play();  // a field sounds while it burns, and fades as it goes out
    if (lit) light->enabled = true;
}

void StaticDOTProjectile::On_Hit_Timer() {
    ++ticks;
    if (tickattack) {
        // With `kTicks` at 20 and 0.25 s between ticks, hits fall at 0.25 s to 4.75 s, and the
        // twentieth tick at 5 s only shuts the field down.
        if (ticks < kTicks) {
            Targets targets = enemies_in(InteractArea);
            if (!targets.empty()) Send_Damage(targets);
            HitTimer->start();
        } else {
            live = false;
            Central->emitting = Body->emitting = false;
            light->enabled = false;
            fade_sound(Sound, 0.5);
            // Its 1 s wait outlasts the 0.5 s sound fade.
            DespawnTimer->start();
        }
        return;
    }
    // The burst shows at 0.25 s, hits at 0.35 s and goes out at 0.45 s, so the effect is visible
    // shortly before the damage lands.
    switch (ticks) {
        case 1:
            Sound->play();
            Initial->emitting = false;
            Central->restart();
            Body->restart();
            HitTimer->start(0.1);
            break;
        case 2: {
            Targets targets = enemies_in(InteractArea);
            if (!targets.empty()) Send_Damage(targets);
            HitTimer->start(0.1);
            break;
        }
        default:
            live = false;
            DespawnTimer->start();
            Central->emitting = Body->emitting = false;
            light->enabled = false;
    }
}

}  // namespace vethrim
