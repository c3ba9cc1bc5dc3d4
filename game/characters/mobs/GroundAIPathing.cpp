/*
 * Casts rays around a walking mob and turns the hits into flags its controller can read. Facing
 * and half-width are kept so that the forward probes can be placed again whenever either changes
 * or prefab data is loaded. The rays are disabled and cast only on request, so jumpcheck and
 * walljumpcheck hold the answer of the last Update_Checks, while the line to the target is tested
 * afresh at each call.
 */
#include "game/characters/mobs/GroundAIPathing.h"
#include "engine/io/JsonValues.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"

namespace vethrim {

namespace {

using eng::read_vec;

eng::RayCast* terrain_ray(eng::Node* parent, const char* name, eng::Vec2 to) {
    auto* r = parent->make_child<eng::RayCast>(name, to);
    r->collision_mask = layers::Terrain;
    r->collide_with_bodies = false;
    r->enabled = false;  // cast on demand, after the mob has moved
    return r;
}

}  // namespace

// The override ray also collides with bodies, because it has to be able to hit the target itself
// and not just terrain.
GroundAIPathing::GroundAIPathing() : eng::Node("GroundAIPathing") {
    JumpCheck = terrain_ray(this, "JumpCheck", {0, 48});
    WallJumpCheck = terrain_ray(this, "WallJumpCheck", {36, 0});
    WallJumpCheck->position = {0, -96};
    PathingOverrideCheck = terrain_ray(this, "PathingOverrideCheck", {0, 0});
    PathingOverrideCheck->collide_with_bodies = true;
    Check_Directions(false);
}

// A negative half-width counts as 0, which keeps the probes in front of the mob; they are placed
// again at once for the current facing.
void GroundAIPathing::Set_Body(float halfwidth) {
    halfwidth_ = std::max(0.f, halfwidth);
    Check_Directions(flip_);
}

void GroundAIPathing::Check_Directions(bool flip) {
    flip_ = flip;
    float ahead = flip ? -1.f : 1.f;
    // Both probes start 16 px beyond the front of the body.
    JumpCheck->position.x = ahead * (halfwidth_ + 16);
    // The wall ray starts at its own position and reaches 16 px past the body's front: with a
    // half-width of 20 the cast is 36 px, or -36 when flipped.
    WallJumpCheck->cast_to = {ahead * (16 + halfwidth_), 0};
}

void GroundAIPathing::Update_Checks() {
    JumpCheck->force_raycast_update();
    bool ground = JumpCheck->is_colliding();
    // Rays pass through one-way platforms, but a mob stands on them.
    if (!ground && tree())
        ground = tree()->physics().floor_below(JumpCheck->global_position(), JumpCheck->cast_to.y).has_value();
    jumpcheck = !ground;
    WallJumpCheck->force_raycast_update();
    walljumpcheck = WallJumpCheck->is_colliding();
}

// A null target counts as blocked. The ray ends at the target's bufflocation rather than its
// origin, and the target's own layer joins the mask so that a clear line ends on the target.
bool GroundAIPathing::Pathing_Override_Check(const Character* target) {
    if (!target) return true;
    PathingOverrideCheck->collision_mask = layers::Terrain | target->collision_layer;
    PathingOverrideCheck->position = {};
    PathingOverrideCheck->cast_to = target->global_position() + target->bufflocation - global_position();
    PathingOverrideCheck->force_raycast_update();
    if (PathingOverrideCheck->collider() != target) return true;
    return oneway_below(*target);
}

// Y grows downward, so a target level with the probe or lower needs no test. The line is sampled
// about every 8 px without its ends: 80 px gives 10 steps and 9 samples, and less than 16 px gives
// none.
bool GroundAIPathing::oneway_below(const Character& target) const {
    if (!tree()) return false;
    eng::Vec2 from = global_position(), to = target.global_position();
    if (to.y >= from.y) return false;
    auto& world = tree()->physics();
    const float step = 8;
    int samples = int(from.distance_to(to) / step);
    for (int i = 1; i < samples; ++i)
        if (world.is_oneway_at(from + (to - from) * (float(i) / float(samples)))) return true;
    return false;
}

void GroundAIPathing::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    for (eng::RayCast* r : {JumpCheck, WallJumpCheck, PathingOverrideCheck}) {
        if (!data.contains(r->name())) continue;
        const auto& j = data[r->name()];
        if (!j.is_object()) {
            problems.push_back("\"" + r->name() + "\" is not an object");
            continue;
        }
        eng::Vec2 v;
        if (j.contains("position")) {
            if (read_vec(j["position"], v))
                r->position = v;
            else
                problems.push_back("\"" + r->name() + "\" position is not [x, y]");
        }
        if (j.contains("cast_to")) {
            if (read_vec(j["cast_to"], v))
                r->cast_to = v;
            else
                problems.push_back("\"" + r->name() + "\" cast_to is not [x, y]");
        }
    }
    // Loaded values may have replaced the side-dependent ones, so JumpCheck's x and
    // WallJumpCheck's whole cast are computed again; data for those two does not last.
    Check_Directions(flip_);
}

}  // namespace vethrim
