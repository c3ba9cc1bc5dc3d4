/*
 * Runs a hero with a thrown chakram, a steerable whirlwind and a dart that strikes at its end. Key
 * frames registered in the constructor call the throw, the hits, the dart and its particles, while
 * Skill_2 and Skill_3 open the casts and the matching _End methods close them. The dart first
 * measures free ground with two terrain probes, then looks for an enemy within that distance. The
 * flag skill3kill carries the outcome from Skill_3_Hit to Skill_3_End, where a kill resets the
 * cooldowns.
 */
#include "game/characters/players/Hashashim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MethodTable.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/carriers/BoomerangProjectile.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/SoundNode.h"
#include "game/characters/players/HashashimLook.h"
#include "game/characters/players/HeroLook.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// The sand flung all around off the spin.
eng::ParticleEmitter* whirl_emitter(eng::Node& owner, const char* name, eng::Vec2 at, eng::Color color, int z,
                                    float speed) {
    return add_emitter(owner, name, {.amount = 40, .lifetime = 0.35, .position = at, .box = {70, 40},
                                     .direction = {1, -0.2f}, .spread = 3.1f, .speedmin = speed * 0.5f,
                                     .speedmax = speed, .gravity = {0, -60}, .sizestart = 8, .sizeend = 1,
                                     .from = color, .to = color.with_alpha(0), .z = z});
}

// A single puff that plays when its key frame calls restart(), unlike the whirl emitters, which
// are switched on and off.
eng::ParticleEmitter* burst_emitter(eng::Node& owner, const char* name, eng::Color from, eng::Color to, float speed) {
    return add_emitter(owner, name, {.amount = 36, .lifetime = 0.45, .position = {0, -48}, .box = {20, 40},
                                     .spread = 3.1f, .speedmax = speed, .gravity = {0, -40}, .sizestart = 11,
                                     .from = from, .to = to, .z = 2, .oneshot = true});
}

}  // namespace

// Skill 3 chooses at its cast end between the cooldown and a full reset.
Hashashim::Hashashim()
    : PlayerController("Hashashim", {.combohits = 2, .basicattacklunges = true, .skill3cooldownatcastend = true}) {
    add_tunables({{"skill2steer", &skill2steer}, {"skill2turn", &skill2turn}, {"skill3castdistance", &skill3castdistance},
                 {"skill3wallgap", &skill3wallgap}});
    key_frame("Chakram", &Hashashim::Chakram);
    key_frame("Whirlwind_Hit", &Hashashim::Whirlwind_Hit);
    key_frame("Skill_3_Ground_Check", &Hashashim::Skill_3_Ground_Check);
    key_frame("Skill_3_Hit", &Hashashim::Skill_3_Hit);
    key_frame("Skill_3_Initial_Particle", &Hashashim::Skill_3_Initial_Particle);
    key_frame("Skill_3_Final_Particle", &Hashashim::Skill_3_Final_Particle);
    skill3 = {3, 1, 1, 1};
    Skill2CastTimer->wait_time = 1.2;

    Skill2HitArea = reach_area("Skill2HitArea");
    Skill2HitArea->add_circle({0, -48}, 110);

    // One probe at the shins and one at the head: a low ledge or an overhang both stop the dart.
    Skill3GroundCast = terrain_probe("Skill3GroundCast", {400, 0});
    Skill3GroundCast->position = {0, -16};
    Skill3GroundCast2 = terrain_probe("Skill3GroundCast2", {400, 0});
    Skill3GroundCast2->position = {0, -84};
    // Sees hurt boxes but no terrain, so walls have to be accounted for by shortening it. It is
    // disabled and gets its result from the forced update in Skill_3_Ground_Check.
    Skill3CollisionCast = make_child<eng::RayCast>("Skill3CollisionCast", eng::Vec2{400, 0});
    Skill3CollisionCast->position = {0, -44};
    Skill3CollisionCast->enabled = false;
    Skill3CollisionCast->collide_with_terrain = false;
    Skill3CollisionCast->collide_with_bodies = false;
    Skill3CollisionCast->collide_with_areas = true;
    Skill3CollisionCast->collision_mask = layers::HurtBox;
    Skill3CollisionCast->add_exception(Skill2HitArea);

    const eng::Color sand{0.93f, 0.8f, 0.52f, 0.9f};
    const eng::Color jade{0.4f, 0.95f, 0.7f, 0.9f};
    // Two emitters are drawn behind the hero at z -1 and two in front at z 3, so the sand seems to
    // circle the body.
    Skill2Back = whirl_emitter(*this, "Skill2Back", {0, -40}, sand, -1, 260);
    Skill2Back2 = whirl_emitter(*this, "Skill2Back2", {0, -70}, jade.with_alpha(0.6f), -1, 180);
    Skill2Front = whirl_emitter(*this, "Skill2Front", {0, -30}, sand.with_alpha(0.7f), 3, 320);
    Skill2Front2 = whirl_emitter(*this, "Skill2Front2", {0, -60}, jade, 3, 220);
    Skill3Initial = burst_emitter(*this, "Skill3Initial", {0.35f, 0.15f, 0.5f, 0.95f}, {0.05f, 0.02f, 0.08f, 0}, 220);
    Skill3Land = burst_emitter(*this, "Skill3Land", {0.7f, 1.0f, 0.85f, 1}, {0.3f, 0.1f, 0.45f, 0}, 320);
    Skill2Sound = make_child<SoundNode>("Skill2Sound", "AUDIO/Whirlwind", eng::SoundKind::Other);

    look = make_child<HashashimLook>();
}

void Hashashim::Connect_Hero() { exclude_own_parts(); }

void Hashashim::exclude_own_parts() {
    // The hero's own areas never count as the first enemy in its path.
    Skill3CollisionCast->clear_exceptions();
    // Clearing also dropped the exception made in the constructor, which is why Skill2HitArea is
    // added again after the hero's own parts.
    ignore_own_parts(Skill3CollisionCast);
    Skill3CollisionCast->add_exception(Skill2HitArea);
}

void Hashashim::_physics_process(double dt) {
    // Steering comes before the base step, so that step already finds this tick's drive. A dead
    // hero is no longer steered.
    if (parent && parent->health > 0 && parent->animation->current() == "Skill_2") Steer(false);
    PlayerController::_physics_process(dt);
}

// --- skill 1: the chakram ----------------------------------------------------------------

void Hashashim::Chakram() {
    if (!parent) return;
    if (auto* c = spawn_carrier<LinearProjectile>(stage(), chakrampath, "LinearProjectile"))
        c->Set_Variables(skill1.proc, skill1.damage, skill1.weight, skill1.knockback, parent, 0, {float(facing()), 0},
                         {0, -24}, false);
    // The throw pose plays even if no carrier could be spawned.
    if (look) look->Throw();
}

// --- skill 2: the whirlwind ------------------------------------------------------------------

void Hashashim::Skill_2() {
    Skill2Sound->play();
    parent->Attack_State(1);
    // The whirlwind lasts its own time; attack speed only makes it spin (and strike) faster.
    Skill2CastTimer->start();
    parent->animation->play("Skill_2");
    Whirl_Emitters(true);
    begin_untouchable(Skill2CastTimer);
    // Takes the wanted drive in full at the start; later ticks approach it gradually.
    Steer(true);
}

void Hashashim::Steer(bool at_once) {
    float wanted = steering() * float(skill2steer);
    // A reference, so the assignment below writes straight into the parent's movement input.
    float& drive = parent->inputvector.x;
    // Closes a fixed share of the gap per call, without dt, so the feel depends on the physics
    // rate. If skill2turn were 0.25, a drive of 0 heading for 2 would go to 0.5, then 0.875.
    drive = at_once ? wanted : drive + (wanted - drive) * float(skill2turn);
    face(drive);
}

void Hashashim::Whirl_Emitters(bool on) {
    for (eng::ParticleEmitter* e : {Skill2Back, Skill2Back2, Skill2Front, Skill2Front2}) e->emitting = on;
}

// Looks up the enemies anew at each key frame, so those who enter the circle during the spin are
// struck too.
void Hashashim::Whirlwind_Hit() { strike(enemies_in(Skill2HitArea), skill2); }

void Hashashim::Skill_2_End() {
    Whirl_Emitters(false);
    end_cast(2);
}

// --- skill 3: the shadow strike ----------------------------------------------------------------

void Hashashim::Skill_3() {
    // Cleared here as well as at the end, so a cast that never reached Skill_3_End can't hand its
    // kill to this one.
    skill3kill = false;
    begin_still_cast(Skill3CastTimer, "Skill_3");
    begin_untouchable(Skill3CastTimer);
}

// Moves the hero along x to the first enemy in front, or as far as terrain and the cast distance
// allow. Distances are signed: negative means left.
void Hashashim::Skill_3_Ground_Check() {
    if (!parent || !is_inside_tree()) return;
    const float face = float(facing());
    const float distance = float(skill3castdistance);
    const float x0 = global_position().x;
    float reach = face * distance;
    bool blocked = false;
    for (eng::RayCast* probe : {Skill3GroundCast, Skill3GroundCast2}) {
        probe->cast_to = {face * distance, 0};
        probe->force_raycast_update();
        if (!probe->is_colliding()) continue;
        blocked = true;
        float at = probe->collision_point().x - x0;
        // Keeps the nearer of the two walls. Going left the values are negative, so the nearer one
        // is the larger.
        reach = face > 0 ? std::min(reach, at) : std::max(reach, at);
    }
    if (blocked) {
        // The body's front edge, not its centre, stops short of the wall, or the
        // hero would land half inside it.
        const eng::Rect2& body = parent->shape;
        float front = face > 0 ? body.pos.x + body.size.x : -body.pos.x;
        // Say the hero at x = 100 faces right, the wall is at 180, the body reaches 12 px forward
        // and the gap is 4: reach drops from 80 to 64. With the wall at 110 it would be -6, which
        // the next line turns into 0.
        reach -= face * (float(skill3wallgap) + std::max(0.f, front));
        if (reach * face < 0) reach = 0;  // a wall at the hero's nose: no dart backward
    }

    // An enemy the probe starts inside is the first one in the path, though a ray never meets it.
    eng::Vec2 origin = Skill3CollisionCast->global_position();
    for (eng::Node* n : tree()->physics().query_rect({origin.x - 1, origin.y - 1, 2, 2}, layers::HurtBox,
                                                     eng::RayAreas)) {
        Character* owner = owner_character(n);
        if (owner && owner != parent && dynamic_cast<eng::Area*>(n) && static_cast<eng::Area*>(n)->is_detectable()) {
            // The hero stays where he stands, so the streak has no length.
            if (look) look->Dash_Streak(x0, x0);
            return;
        }
    }

    // Rebuilt right before the cast, so the exceptions match the parts the hero has now and not
    // those from when he was connected.
    exclude_own_parts();
    // Ends where the dart would end; since this ray passes through terrain, that limit is what
    // keeps enemies behind a wall out of it.
    Skill3CollisionCast->cast_to = {reach, 0};
    Skill3CollisionCast->force_raycast_update();
    eng::Vec2 at = parent->global_position();
    float to = at.x;
    // A living character of another faction stops the dart at the point of contact. With any other
    // collider `to` keeps its starting value and the hero does not move; with none he goes the
    // full reach.
    if (eng::Node* hit = Skill3CollisionCast->collider()) {
        Character* owner = owner_character(hit);
        if (owner && owner != parent && owner->faction != parent->faction && owner->health > 0)
            to = Skill3CollisionCast->collision_point().x;
    } else {
        to = at.x + reach;
    }
    parent->set_global_position({to, at.y});
    if (look) look->Dash_Streak(at.x, to);
}

void Hashashim::Skill_3_Hit() {
    if (!parent) return;
    Targets targets = enemies_in(parent->HitBox);
    // The strike must come before the health check, which looks for targets it brought to zero.
    // The flag is only ever raised here, so a later hit frame without a kill does not undo an
    // earlier one.
    strike(targets, skill3);
    for (Character* c : targets)
        if (c->health <= 0) skill3kill = true;
}

void Hashashim::Skill_3_Initial_Particle() { Skill3Initial->restart(); }

void Hashashim::Skill_3_Final_Particle() { Skill3Land->restart(); }

void Hashashim::Skill_3_End() {
    // Copied and cleared first, so the flag is already down while the cooldown reset and the cast
    // end run.
    bool kill = skill3kill;
    skill3kill = false;
    if (kill) Reset_Cooldowns();
    // A kill leaves skill 3 ready: the frame's cast end must not start its cooldown then.
    traits.skill3cooldownatcastend = !kill;
    // end_cast reads the trait set just above. After a kill it is false for this one call and then
    // goes back to true, so the next cast without a kill starts its cooldown as usual.
    end_cast(3);
    traits.skill3cooldownatcastend = true;
}

nlohmann::json Hashashim::to_json() const {
    nlohmann::json j = PlayerController::to_json();
    // Added to what the base class writes, so a kill still waiting for the cast end shows up in
    // the state.
    j["skill3kill"] = skill3kill;
    return j;
}

}  // namespace vethrim
