/*
 * Runs the hero's three skills on top of PlayerController. Skills start in the Skill_ overrides,
 * while their effects come from methods registered as key frames, so the animations decide when
 * spikes rise or blows land. The leap has two stages: Skill_2 takes off, and touching the floor
 * switches to the landing animation and fixes the bonus that Skill2_Hit uses.
 */
#include "game/characters/players/Marauder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/players/MarauderLook.h"
#include "game/characters/players/MarauderSkill1.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

Marauder::Marauder() : PlayerController("Marauder", {}) {
    add_tunables({{"skill1offset", &skill1offset}, {"skill2velocitydamage", &skill2velocitydamage},
                 {"skill2leap", &skill2leap}, {"skill2steer", &skill2steer}, {"skill2speeddamage", &skill2speeddamage}});
    key_frame("Summon_Rock_Spikes", &Marauder::Summon_Rock_Spikes);
    key_frame("Skill2_Hit", &Marauder::Skill2_Hit);
    key_frame("Skill_2_Land", &Marauder::Skill_2_Land);
    key_frame("Skill_3_Areas", &Marauder::Skill_3_Areas);
    skill2.proc = 2;

    // The slam's zone is wide and low; the cry reaches all around.
    Skill2InteractArea = reach_area("Skill2InteractArea");
    Skill2InteractArea->add_rect({-150, -90, 300, 110});
    Skill3InteractArea = reach_area("Skill3InteractArea");
    Skill3InteractArea->add_circle({0, -50}, 300);
    Skill3Duration = make_child<eng::Timer>("Skill3Duration", 10.0, true);
    Skill3Duration->timeout.connect(this, [this] {
        if (parent) set_buff(parent->berserk, "berserk", 0);
    });
    look = make_child<MarauderLook>();
}

void Marauder::Connect_Hero() {
    // The signal is not tied to the leap, so Skill_2_Land itself checks that the leap animation is
    // playing.
    parent->onfloor.connect(this, [this] { Skill_2_Land(); });
}

void Marauder::_physics_process(double dt) {
    // The leap steers by the player's drive.
    if (parent && parent->animation->current() == "Skill_2") {
        // Written before the base step so that the step runs with this drive. Steering ends by
        // itself once the landing animation replaces Skill_2.
        parent->inputvector.x = steering() * float(skill2steer);
        face(parent->inputvector.x);
    }
    PlayerController::_physics_process(dt);
}

// --- skill 1: rock spikes ----------------------------------------------------------------

void Marauder::Summon_Rock_Spikes() {
    if (!parent) return;
    eng::Vec2 at = parent->global_position() + eng::Vec2{float(facing() * skill1offset), 0};
    // If no carrier could be spawned, the cast goes on without spikes.
    if (auto* spikes = spawn_carrier<MaruaderSkill1>(stage(), spikespath, "MaruaderSkill1"))
        spikes->Set_Variables(skill1.proc, skill1.damage, skill1.weight, skill1.knockback, parent, at);
}

// --- skill 2: leap slam ---------------------------------------------------------------------

void Marauder::Skill_2() {
    // Up is negative y. With skill2leap at 1.75, a jump speed of 400 gives a take-off at -700.
    parent->velocity.y = -float(parent->jumpspeed * skill2leap);
    parent->Attack_State(1);
    parent->animation->play("Skill_2");
    leaping_ = true;
}

void Marauder::Skill_2_Land() {
    // Ignores ordinary landings, and a second call for the same leap too, since the animation is
    // Skill_2_Land by then.
    if (!parent || parent->animation->current() != "Skill_2") return;
    leaping_ = false;
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
    // Dividing by the attack speed shortens the lock for a faster hero: a 0.6 second landing at
    // speed 1.5 holds him for 0.4.
    Skill2CastTimer->start(animation_length("Skill_2_Land") / parent->attackspeed);
    parent->animation->play("Skill_2_Land");
    // Replaces the previous landing's bonus rather than adding to it; a speed of 600 px/s gives
    // 0.02 * 600 = 12. Skill2_Hit reads it, so the hit has to come after this.
    skill2velocitydamage = skill2speeddamage * parent->velocity.length();
}

void Marauder::Skill2_Hit() { strike(enemies_in(Skill2InteractArea), skill2, skill2velocitydamage); }

void Marauder::Skill_2_End() {
    if (parent) parent->statelock = false;
    end_cast(2);
}

// --- skill 3: berserk cry -----------------------------------------------------------------------

void Marauder::Skill_3() {
    begin_still_cast(Skill3CastTimer, "Skill_3");
    // The duration counts from the start of the cry, not from the later key frame that raises
    // berserk.
    Skill3Duration->start();
}

void Marauder::Skill_3_Areas() {
    // Builds on the berserk already held: from 0 with three enemies in reach it becomes 4, and a
    // further cry with none adds 1. The duration timer sets it back to 0.
    if (parent) set_buff(parent->berserk, "berserk", parent->berserk + 1 + int(enemies_in(Skill3InteractArea).size()));
}

nlohmann::json Marauder::to_json() const {
    nlohmann::json j = PlayerController::to_json();
    j["skill2velocitydamage"] = skill2velocitydamage;
    j["leaping"] = leaping_;
    return j;
}

}  // namespace vethrim
