#include "game/carriers/BoomerangProjectile.h"

#include <algorithm>
#include <numbers>

#include "game/characters/Character.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

BoomerangProjectile::BoomerangProjectile() : LinearProjectile("BoomerangProjectile") {
    ReturnTimer = make_child<eng::Timer>("ReturnTimer", 0.6, true);
    ReturnTimer->timeout.connect(static_cast<eng::Node*>(this), [this] {
        returning = true;
        // With its thrower gone there is nothing to come back to.
        if (!source && live) Explode();
    });
    Sound = add_sound("Sound");
}

void BoomerangProjectile::list_fields(std::vector<CarrierField>& out) {
    LinearProjectile::list_fields(out);
    out.push_back({"spinning", &spinning});
    out.push_back({"lauchmult", &lauchmult});
}

void BoomerangProjectile::launched() {
    LinearProjectile::launched();
    flight_ = 0;
    returnweight = 0.0001;
    ReturnTimer->start();
}

void BoomerangProjectile::carrier_step(double dt) {
    if (stopped) return;
    flight_ += dt;
    returnweight = 0.0001 + (0.2 - 0.0001) * std::min(1.0, flight_ / 5.0);
    if (spinning) {
        rotation += float(5 * std::numbers::pi * dt);
        apply_rotation();
    } else {
        face(velocity);
    }
    if (Character* home = source.get()) {
        eng::Vec2 catchpoint = home->global_position() + kCatchOffset;
        eng::Vec2 wanted = (catchpoint - global_position()).normalized() * float(speed);
        velocity = velocity.lerp(wanted, float(returnweight));
    }
    // Moved twice a step: it travels at twice its velocity. With collision both
    // moves meet the terrain, so it never passes a wall on the first.
    if (collision)
        slide(dt);
    else
        position += velocity * float(dt);
    if (live) slide(dt);
    if (!returning || !live) return;
    Character* home = source.get();
    // A thrower freed on the way back leaves nothing to come back to.
    if (!home || global_position().distance_to(home->global_position() + kCatchOffset) < kCatchDistance) Explode();
}

void BoomerangProjectile::Explode() {
    LinearProjectile::Explode();
    ReturnTimer->stop();
    Sound->volume_db = -80;  // stopped
}

}  // namespace vethrim
