/*
 * Gives a hero three skills on top of the shared controller frame: a ray-cast shot, a dash that
 * strikes what it touches, and a timed buff. The frame calls Skill_2 and Skill_3 to begin their
 * casts, while the shot and the dash's shadow wait for animations to call them by the names
 * registered in the constructor. Skill 2's cast timer also decides whether contact with the hit
 * box counts as a dash hit.
 */
#include "game/characters/players/Wayfarer.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/players/ImpactFlash.h"
#include "game/characters/players/WayfarerLook.h"
#include "game/characters/players/WayfarerShadow.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

Wayfarer::Wayfarer() : PlayerController("Wayfarer", {.combohits = 3, .basicattacklunges = true}) {
    add_tunables({{"skill1castdistance", &skill1castdistance}, {"skill2speed", &skill2speed}});
    key_frame("Skill_1_Cast", &Wayfarer::Skill_1_Cast);
    key_frame("Skill2_Shadow", &Wayfarer::Skill2_Shadow);
    skill2.proc = 2;

    // The muzzle sits at hip height so that short mobs are not shot over.
    Skill1RayCast = make_child<eng::RayCast>("Skill1RayCast", eng::Vec2{float(skill1castdistance), 0});
    Skill1RayCast->position = {0, -45};
    Skill1RayCast->enabled = false;
    Skill1RayCast->collide_with_areas = true;
    Skill1RayCast->collide_with_bodies = false;
    Skill1RayCast->collide_with_terrain = true;
    Skill3Duration = make_child<eng::Timer>("Skill3Duration", 8.0, true);
    // The buff ends here, not with the cast. The parent is checked because it is null until the
    // controller enters the tree.
    Skill3Duration->timeout.connect(this, [this] {
        if (parent) set_buff(parent->wayfarerskill3, "wayfarerskill3", 0);
    });
    look = make_child<WayfarerLook>();
}

void Wayfarer::Connect_Hero() {
    ignore_own_parts(Skill1RayCast);
    parent->HitBox->area_entered.connect(this, [this](eng::Area* a) { Skill2_Hit(a); });
}

// --- skill 1: the shot -------------------------------------------------------------------

void Wayfarer::Skill_1_Cast() {
    if (!parent || !Skill1RayCast->is_inside_tree()) return;
    // Terrain is in the mask so that a wall in front of a target stops the shot. Faction 0 aims at
    // mob hurt boxes, any other faction at hero hurt boxes.
    uint32_t mask = layers::Terrain | (parent->faction == 0 ? layers::MobHurtBox : layers::HeroHurtBox);
    Skill1RayCast->collision_mask = mask;
    // The sign carries the facing: a distance of 400 facing left gives {-400, 0}.
    Skill1RayCast->cast_to = {float(facing() * skill1castdistance), 0};
    Skill1RayCast->enabled = true;
    ignore_own_parts(Skill1RayCast);
    // The ray is resolved at once, because the collider and point are read just below in the same
    // call.
    Skill1RayCast->force_raycast_update();
    Skill1RayCast->enabled = false;

    eng::Node* hit = Skill1RayCast->collider();
    eng::Vec2 point = Skill1RayCast->collision_point();
    // A ray never meets a shape it starts inside, yet a mob standing on the
    // muzzle is the first thing the shot meets.
    eng::Vec2 muzzle = Skill1RayCast->global_position();
    // A muzzle at (100, 55) checks the box from (99, 54) to (101, 56). An enemy found there
    // replaces whatever the ray met farther on.
    for (eng::Node* n : tree()->physics().query_rect({muzzle.x - 1, muzzle.y - 1, 2, 2}, mask & ~layers::Terrain,
                                                     eng::RayAreas)) {
        Character* owner = owner_character(n);
        if (owner && owner != parent && owner->faction != parent->faction) {
            hit = n;
            point = muzzle;
            break;
        }
    }
    if (!hit) return;

    if (eng::Node* world = stage()) {
        if (auto flash = eng::assets().instance(impactpath)) {
            eng::Node* f = world->add_child(std::move(flash));
            f->set_global_position(point);
            // An impact to the left of the hero is mirrored.
            if (auto* impact = dynamic_cast<ImpactFlash*>(f)) impact->Set_Mirrored(point.x < global_position().x);
        }
    }
    if (!dynamic_cast<eng::Area*>(hit)) return;  // terrain: a flash and nothing more
    Character* owner = owner_character(hit);
    if (owner && owner->faction != parent->faction) strike({owner}, skill1);
}

// --- skill 2: the dash strike ---------------------------------------------------------------

void Wayfarer::Skill_2() {
    begin_flight(Skill2CastTimer, "Skill_2", skill2speed, facing());
    parent->Basic_Attack(skill2.damage, skill2.knockback, skill2.weight, skill2.proc);
}

void Wayfarer::Skill2_Hit(eng::Area* area) {
    // begin_flight starts this timer, so contacts count from the dash's start until its cast ends,
    // and the hit box's other contacts are ignored.
    if (!parent || Skill2CastTimer->is_stopped()) return;
    Character* owner = owner_character(area);
    if (owner && owner != parent && owner->faction != parent->faction) strike({owner}, skill2);
}

void Wayfarer::Skill2_Shadow() {
    eng::Node* world = stage();
    if (!world || !parent) return;
    auto made = eng::assets().instance(shadowpath);
    if (!made) return;
    // The shadow hangs on the stage and not on the hero, so it does not move along with the dash.
    eng::Node* n = world->add_child(std::move(made));
    n->set_global_position(parent->global_position());
    if (auto* shadow = dynamic_cast<WayfarerShadow*>(n)) shadow->Copy(*parent->sprite);
}

// --- skill 3: the buff ---------------------------------------------------------------------------

void Wayfarer::Skill_3() {
    begin_still_cast(Skill3CastTimer, "Skill_3");
    set_buff(parent->wayfarerskill3, "wayfarerskill3", 1);
    // Started after the flag is set; its timeout clears the flag, 8 seconds later by default.
    Skill3Duration->start();
}

}  // namespace vethrim
