/*
 * Finds a landing spot by moving itself, and its three child rays with it, to the requested point
 * and casting from there. The ground is found first, then the free span between the walls, then
 * the ground again under a random place in that span. The mob is not moved here; the spot is only
 * returned.
 */
#include "game/characters/mobs/ManualTeleport.h"
#include "engine/io/JsonValues.h"

#include "engine/core/Random.h"
#include "game/characters/CollisionLayers.h"

namespace vethrim {

namespace {

eng::RayCast* terrain_ray(eng::Node* parent, const char* name, eng::Vec2 at, eng::Vec2 to) {
    auto* r = parent->make_child<eng::RayCast>(name, to);
    r->position = at;
    r->collision_mask = layers::Terrain;
    r->collide_with_bodies = false;
    r->enabled = false;
    return r;
}

using eng::read_vec;

}  // namespace

ManualTeleport::ManualTeleport() : TeleportObject("ManualTeleport") {
    GroundCheck = terrain_ray(this, "GroundCheck", {0, -64}, {0, 640});
    LeftWallCheck = terrain_ray(this, "LeftWallCheck", {0, -32}, {-320, 0});
    RightWallCheck = terrain_ray(this, "RightWallCheck", {0, -32}, {320, 0});
}

// Under a Character parent it enters itself as that character's manualteleport; under another
// parent it does nothing.
void ManualTeleport::_ready() {
    if (auto* c = dynamic_cast<Character*>(parent())) c->manualteleport = eng::Handle<TeleportObject>(this);
}

eng::Vec2 ManualTeleport::Teleport_to_Target(eng::Vec2 point) {
    eng::Vec2 fallback;
    set_global_position(point);
    GroundCheck->force_raycast_update();
    if (GroundCheck->is_colliding()) {
        fallback = GroundCheck->collision_point();
        set_global_position(fallback);
    }
    eng::Vec2 at = global_position();
    LeftWallCheck->force_raycast_update();
    RightWallCheck->force_raycast_update();
    // A side without a wall counts as free for the ray's full length. From x = 1000 with a wall at
    // 900 on the left and none on the right, the offsets run from -100 to 320, so the result lies
    // between 900 and 1320.
    float left = LeftWallCheck->is_colliding() ? LeftWallCheck->collision_point().x - at.x : LeftWallCheck->cast_to.x;
    float right =
        RightWallCheck->is_colliding() ? RightWallCheck->collision_point().x - at.x : RightWallCheck->cast_to.x;
    position.x += float(eng::rng().randf_range(left, right));
    // The ground may be higher or lower at the new x, so it is cast for again; over a gap the
    // first ground point is returned instead.
    GroundCheck->force_raycast_update();
    return GroundCheck->is_colliding() ? GroundCheck->collision_point() : fallback;
}

void ManualTeleport::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    for (eng::RayCast* r : {GroundCheck, LeftWallCheck, RightWallCheck}) {
        if (!data.contains(r->name())) continue;
        const auto& j = data[r->name()];
        eng::Vec2 v;
        if (!j.is_object()) {
            problems.push_back("\"" + r->name() + "\" is not an object");
            continue;
        }
        if (j.contains("position") && !read_vec(j["position"], r->position))
            problems.push_back("\"" + r->name() + "\" position is not [x, y]");
        if (j.contains("cast_to")) {
            if (read_vec(j["cast_to"], v))
                r->cast_to = v;
            else
                problems.push_back("\"" + r->name() + "\" cast_to is not [x, y]");
        }
    }
}

}  // namespace vethrim
