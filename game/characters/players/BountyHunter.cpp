/*
 * Turns the hero's animation key frames into shots, a bomb and a mortar shell. The constructor
 * registers the four firing methods by name; Skill_2 and Skill_3 merely start their casts, and the
 * carriers appear when the matching key frame calls in. The firing methods do nothing without a
 * parent, and pass the stats of their own skill on to the carrier they spawn. The three gun
 * methods also drive the look's muzzle flash.
 */
#include "game/characters/players/BountyHunter.h"

#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/carriers/TimedProjectile.h"
#include "game/characters/players/BountyHunterLook.h"
#include "game/characters/players/SmokeParticles.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

BountyHunter::BountyHunter() : PlayerController("BountyHunter", {}) {
    add_tunables({{"skill2speed", &skill2speed}, {"pelletspread", &pelletspread}, {"mortarrange", &mortarrange}});
    // The key's first argument says whether this pellet brings smoke and a flash; a key without it
    // gets neither.
    key_frame("Blunderbuss_Shot", [this](const nlohmann::json& a) { Blunderbuss_Shot(eng::arg(a, 0, false)); });
    key_frame("Piercing_Shot", &BountyHunter::Piercing_Shot);
    key_frame("Drop_Bomb", &BountyHunter::Drop_Bomb);
    key_frame("Fire_Mortar", &BountyHunter::Fire_Mortar);
    look = make_child<BountyHunterLook>();
}

// Gives null when there is no stage or the asset is not a SmokeParticles; in the second case
// `made` still owns the instance and frees it.
SmokeParticles* BountyHunter::Smoke(eng::Vec2 at, bool left) {
    eng::Node* world = stage();
    if (!world) return nullptr;
    auto made = eng::assets().instance(smokepath);
    auto* smoke = dynamic_cast<SmokeParticles*>(made.get());
    if (!smoke) return nullptr;
    // The puff blows out of the barrel, turned about when it points left, and drifts up.
    smoke->direction = {left ? -1.f : 1.f, 0};
    // Ownership passes to the stage here, and `smoke` stays usable as a plain pointer. The node is
    // placed after joining, since its global position depends on its parent.
    world->add_child(std::move(made));
    smoke->set_global_position(at);
    smoke->restart();
    return smoke;
}

// --- basic attack: the blunderbuss ----------------------------------------------------

void BountyHunter::Blunderbuss_Shot(bool particles) {
    if (!parent) return;
    eng::Vec2 offset = muzzle(blunderbussmuzzle);
    // One call fires one pellet. With the default spread the steepest direction is (1, 0.2), about
    // 11 degrees off level; normalizing it later keeps steep pellets from getting a longer
    // direction vector than level ones.
    eng::Vec2 direction{float(facing()), float(eng::rng().randf_range(-pelletspread, pelletspread))};
    if (auto* pellet = spawn_carrier<LinearProjectile>(stage(), pelletpath, "LinearProjectile"))
        pellet->Set_Variables(basicattack.proc, basicattack.damage, basicattack.weight, basicattack.knockback, parent,
                              0, direction.normalized(), offset, false);
    if (particles) {
        Smoke(global_position() + offset, facing() < 0);
        look->Muzzle_Flash(1.0f);
    }
}

// --- skill 1: the piercing shot -----------------------------------------------------------

void BountyHunter::Piercing_Shot() {
    if (!parent) return;
    eng::Vec2 offset = muzzle(piercingmuzzle);
    if (auto* shot = spawn_carrier<LinearProjectile>(stage(), piercingpath, "LinearProjectile"))
        shot->Set_Variables(skill1.proc, skill1.damage, skill1.weight, skill1.knockback, parent, 0,
                            {float(facing()), 0}, offset, false);
    // The carrier took the bare offset, but smoke needs a world point, so the hero's position is
    // added.
    Smoke(global_position() + offset, facing() < 0);
    look->Muzzle_Flash(1.4f);
}

// --- skill 2: the roll and the bomb ------------------------------------------------------------

void BountyHunter::Skill_2() {
    // Read before the turn below, because afterwards facing() gives the opposite side and the roll
    // would go backward.
    int rolling = facing();
    begin_flight(Skill2CastTimer, "Skill_2", skill2speed, rolling);
    // It rolls on with its back to where it is going.
    face(float(-rolling));
}

// The roll has turned the hero about, so the facing handed to the bomb points away from the travel
// unless something turns him again.
void BountyHunter::Drop_Bomb() {
    if (!parent) return;
    if (auto* bomb = spawn_carrier<TimedProjectile>(stage(), bombpath, "TimedProjectile"))
        bomb->Set_Variables(skill2.proc, skill2.damage, skill2.weight, skill2.knockback, parent, 0,
                            global_position() + bombdrop, facing());
}

// --- skill 3: the mortar ----------------------------------------------------------------------------

void BountyHunter::Skill_3() { begin_still_cast(Skill3CastTimer, "Skill_3"); }

void BountyHunter::Fire_Mortar() {
    if (!parent) return;
    eng::Vec2 at = global_position();
    // Aims at the hero's own height. From x = 100 facing left, the default range gives a target at
    // x = -300.
    eng::Vec2 target{at.x + float(facing() * mortarrange), at.y};
    if (auto* shell = spawn_carrier<ParabolicProjectile>(stage(), shellpath, "ParabolicProjectile"))
        shell->Set_Variables(skill3.proc, skill3.damage, skill3.weight, skill3.knockback, parent, target, 0,
                             at + muzzle(mortarmuzzle));
    look->Muzzle_Flash(1.2f);
}

}  // namespace vethrim
