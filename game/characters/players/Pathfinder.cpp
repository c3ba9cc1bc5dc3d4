/*
 * Turns the Pathfinder's skill starts and animation key frames into projectiles and body motion.
 * The base class decides when a skill may start; Skill_2() and Skill_3() set up the cast and the
 * motion, and the key frames registered in the constructor then fire the shots. The vault has
 * three steps: Skill_3() holds the body still, Barrage_Teleport() lifts it and Fire_Barrage() lets
 * it go again. Each shot also tells the look to snap the bow.
 */
#include "game/characters/players/Pathfinder.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneTree.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/players/PathfinderLook.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

// With this trait start_skill_3() leaves the cooldown alone and end_cast() starts it, so the cast
// time does not count toward it.
Pathfinder::Pathfinder() : PlayerController("Pathfinder", {.skill3cooldownatcastend = true}) {
    add_tunables({{"skill2speed", &skill2speed}, {"skill2hop", &skill2hop}, {"skill3hop", &skill3hop},
                 {"skill3drift", &skill3drift}, {"skill3clearance", &skill3clearance}});
    key_frame("Arrow_Shot", &Pathfinder::Arrow_Shot);
    key_frame("Energy_Arrow", &Pathfinder::Energy_Arrow);
    key_frame("Tri_Shot", [this](const nlohmann::json& a) { Tri_Shot(eng::arg(a, 0, 0.0)); });
    key_frame("Barrage_Teleport", &Pathfinder::Barrage_Teleport);
    key_frame("Fire_Barrage", &Pathfinder::Fire_Barrage);
    Skill3Raycast = terrain_probe("Skill3Raycast", {0, -300});
    look = make_child<PathfinderLook>();
}

void Pathfinder::Connect_Hero() {
    ignore_own_parts(Skill3Raycast);
    Skill3Raycast->position = {0, body_middle()};
}

// Negative is up: a body box from y -80 with height 80 has its middle at -40.
float Pathfinder::body_middle() const {
    if (!parent) return 0;
    return parent->shape.pos.y + parent->shape.size.y * 0.5f;
}

// --- basic attack: one arrow ----------------------------------------------------------

void Pathfinder::Arrow_Shot() {
    if (!parent) return;
    if (auto* arrow = spawn_carrier<LinearProjectile>(stage(), arrowpath, "LinearProjectile"))
        arrow->Set_Variables(basicattack.proc, basicattack.damage, basicattack.weight, basicattack.knockback, parent,
                             0, {float(facing()), 0}, muzzle(arrowmuzzle), false);
    look->Loose(false);
}

// --- skill 1: the energy arrow ------------------------------------------------------------

void Pathfinder::Energy_Arrow() {
    if (!parent) return;
    // The plain arrow is given a muzzle offset, this one a world point, so the hero's position is
    // added here.
    if (auto* arrow = spawn_carrier<SeekingProjectile>(stage(), energyarrowpath, "SeekingProjectile"))
        arrow->Set_Variables_Special(skill1.proc, skill1.damage, skill1.weight, skill1.knockback, parent, 0, facing(),
                                     parent->global_position() + muzzle(arrowmuzzle));
    look->Loose(true);
}

// --- skill 2: the evasive hop and its spread ------------------------------------------------

void Pathfinder::Skill_2() {
    // Whether it was running is known only before the attack state takes the input.
    bool moving = parent->inputvector.x != 0;
    // Taken before the cast begins and before face() may turn the hero, so the drive follows the
    // side it had at the press.
    int faced = facing();
    begin_cast(Skill2CastTimer, "Skill_2");
    parent->movementinputlock = true;
    double modifier = parent->movementspeedmodifier > 0 ? parent->movementspeedmodifier : 1;
    // The movement modifier is divided out because the body's speed is multiplied by it again. A
    // speed of 3 with modifier 1.5 and attack speed 1 gives a drive of 2.
    double drive = skill2speed / modifier * parent->attackspeed;
    if (moving) {
        // Carried on the way it ran, it turns to shoot back along its path.
        parent->inputvector.x = float(drive * faced);
        face(float(-faced));
    } else {
        // From a standstill it hops backward without turning. In both branches it ends up facing
        // against its travel.
        parent->inputvector.x = float(-drive * faced);
    }
    parent->velocity.y = float(skill2hop);
    begin_untouchable(Skill2CastTimer);
}

void Pathfinder::Tri_Shot(double angle) {
    if (!parent) return;
    // The angle is a slope, not radians: facing right, 0.5 becomes (1, 0.5), normalised to about
    // (0.89, 0.45), which points downward.
    eng::Vec2 direction = eng::Vec2{float(facing()), float(angle)}.normalized();
    if (auto* arrow = spawn_carrier<LinearProjectile>(stage(), arrowpath, "LinearProjectile"))
        arrow->Set_Variables(skill2.proc, skill2.damage, skill2.weight, skill2.knockback, parent, 0, direction,
                             muzzle(spreadmuzzle), false);
    look->Loose(false);
}

// --- skill 3: the vault and the barrage ---------------------------------------------------------

void Pathfinder::Skill_3() {
    // Keeps the body hanging during the wind-up. Fire_Barrage() clears it, and so does
    // end_untouchable() when the cast runs out.
    parent->airbornemovement = true;
    begin_still_cast(Skill3CastTimer, "Skill_3");
    parent->velocity = {};
    begin_untouchable(Skill3CastTimer);
}

void Pathfinder::Barrage_Teleport() {
    if (!parent || !Skill3Raycast->is_inside_tree()) return;
    Skill3Raycast->position = {0, body_middle()};
    // terrain_probe() leaves the ray disabled, so it has to be cast by hand to get a current
    // answer.
    Skill3Raycast->force_raycast_update();
    // The hero stands on its feet, so the gap is kept from the middle of its body.
    eng::Vec2 at = parent->global_position();
    float middle = at.y + body_middle();
    // A ceiling at y 200 puts the middle at 254. With none in reach, a middle at 400 goes to 400 -
    // 300 + 54 = 154.
    if (Skill3Raycast->is_colliding())
        middle = Skill3Raycast->collision_point().y + float(skill3clearance);
    else
        middle += Skill3Raycast->cast_to.y + float(skill3clearance);
    // Swept, not set: a ledge over one shoulder that the ray in the middle
    // missed still stops the head instead of swallowing it.
    float rise = middle - body_middle() - at.y;
    // move_and_slide() takes a velocity, so the whole rise is divided by one step: -246 at 1/60 s
    // becomes -14760.
    if (eng::SceneTree* t = parent->tree(); t && t->physics_dt() > 0)
        parent->move_and_slide({0, rise / float(t->physics_dt())});
    else
        parent->set_global_position({at.x, at.y + rise});
    look->Vault();
}

void Pathfinder::Fire_Barrage() {
    if (!parent) return;
    // Without this the hop and the backward drift set below would not turn into a normal fall. The
    // hurt box stays off until the cast ends.
    parent->airbornemovement = false;
    parent->velocity.y = float(skill3hop);
    parent->inputvector.x = float(-skill3drift * facing());
    for (double angle : lanceangles) {
        eng::Vec2 direction = eng::Vec2{float(facing()), float(angle)}.normalized();
        if (auto* lance = spawn_carrier<LinearProjectile>(stage(), lancepath, "LinearProjectile"))
            lance->Set_Variables(skill3.proc, skill3.damage, skill3.weight, skill3.knockback, parent, 0, direction,
                                 muzzle(lancemuzzle), false);
    }
    look->Loose(true);
}

}  // namespace vethrim
