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

BountyHunter::BountyHunter() : PlayerController("BountyHunter") {
    combohits = 1;
    skill2cooldownatcastend = true;
    skill3cooldownatcastend = false;
    skill1cooldown = 2;
    skill2cooldown = 4;
    skill3cooldown = 30;
    look = make_child<BountyHunterLook>();
}

std::vector<std::pair<const char*, double*>> BountyHunter::tunables() {
    auto t = PlayerController::tunables();
    t.insert(t.end(), {{"basicattackdamage", &basicattackdamage},
                       {"basicattackknockback", &basicattackknockback},
                       {"basicattackweight", &basicattackweight},
                       {"basicattackproc", &basicattackproc},
                       {"skill1damage", &skill1damage},
                       {"skill1knockback", &skill1knockback},
                       {"skill1weight", &skill1weight},
                       {"skill1proc", &skill1proc},
                       {"skill2damage", &skill2damage},
                       {"skill2knockback", &skill2knockback},
                       {"skill2weight", &skill2weight},
                       {"skill2proc", &skill2proc},
                       {"skill2speed", &skill2speed},
                       {"skill3damage", &skill3damage},
                       {"skill3knockback", &skill3knockback},
                       {"skill3weight", &skill3weight},
                       {"skill3proc", &skill3proc},
                       {"pelletspread", &pelletspread},
                       {"mortarrange", &mortarrange}});
    return t;
}

eng::Node* BountyHunter::stage() const {
    if (!parent) return nullptr;
    if (WorldMaster* w = parent->world()) return w;
    return parent->eng::Node::parent();
}

eng::Vec2 BountyHunter::muzzle(eng::Vec2 authored) const { return {authored.x * float(facing()), authored.y}; }

SmokeParticles* BountyHunter::Smoke(eng::Vec2 at, bool left) {
    eng::Node* world = stage();
    if (!world) return nullptr;
    auto made = eng::assets().instance(smokepath);
    auto* smoke = dynamic_cast<SmokeParticles*>(made.get());
    if (!smoke) return nullptr;
    // The puff blows out of the barrel, turned about when it points left, and drifts up.
    smoke->direction = {left ? -1.f : 1.f, 0};
    world->add_child(std::move(made));
    smoke->set_global_position(at);
    smoke->restart();
    return smoke;
}

// --- basic attack: the blunderbuss ----------------------------------------------------

void BountyHunter::Basic_Attack_Start(const std::string& animation) {
    parent->inputvector.x = 0;
    PlayerController::Basic_Attack_Start(animation);
}

void BountyHunter::Blunderbuss_Shot(bool particles) {
    if (!parent) return;
    eng::Vec2 offset = muzzle(blunderbussmuzzle);
    eng::Vec2 direction{float(facing()), float(eng::rng().randf_range(-pelletspread, pelletspread))};
    if (auto* pellet = spawn_carrier<LinearProjectile>(stage(), pelletpath, "LinearProjectile"))
        pellet->Set_Variables(basicattackproc, basicattackdamage, basicattackweight, basicattackknockback, parent, 0,
                              direction.normalized(), offset, false);
    if (particles) {
        Smoke(global_position() + offset, facing() < 0);
        look->Muzzle_Flash(1.0f);
    }
}

// --- skill 1: the piercing shot -----------------------------------------------------------

void BountyHunter::Skill_1() { parent->animation->play("Skill_1"); }

void BountyHunter::Piercing_Shot() {
    if (!parent) return;
    eng::Vec2 offset = muzzle(piercingmuzzle);
    if (auto* shot = spawn_carrier<LinearProjectile>(stage(), piercingpath, "LinearProjectile"))
        shot->Set_Variables(skill1proc, skill1damage, skill1weight, skill1knockback, parent, 0,
                            {float(facing()), 0}, offset, false);
    Smoke(global_position() + offset, facing() < 0);
    look->Muzzle_Flash(1.4f);
}

// --- skill 2: the roll and the bomb ------------------------------------------------------------

void BountyHunter::Skill_2() {
    int rolling = facing();
    begin_flight(Skill2CastTimer, "Skill_2", skill2speed, rolling);
    // It rolls on with its back to where it is going.
    parent->sprite->flip_h = rolling > 0;
    parent->HitBox->position.x = -parent->HitBox->position.x;
}

void BountyHunter::Drop_Bomb() {
    if (!parent) return;
    if (auto* bomb = spawn_carrier<TimedProjectile>(stage(), bombpath, "TimedProjectile"))
        bomb->Set_Variables(skill2proc, skill2damage, skill2weight, skill2knockback, parent, 0,
                            global_position() + bombdrop, facing());
}

void BountyHunter::Skill_2_End() {
    end_flight();
    end_cast(2);
}

// --- skill 3: the mortar ----------------------------------------------------------------------------

void BountyHunter::Skill_3() {
    begin_cast(Skill3CastTimer, "Skill_3");
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
}

void BountyHunter::Fire_Mortar() {
    if (!parent) return;
    eng::Vec2 at = global_position();
    eng::Vec2 target{at.x + float(facing() * mortarrange), at.y};
    if (auto* shell = spawn_carrier<ParabolicProjectile>(stage(), shellpath, "ParabolicProjectile"))
        shell->Set_Variables(skill3proc, skill3damage, skill3weight, skill3knockback, parent, target, 0,
                             at + muzzle(mortarmuzzle));
    look->Muzzle_Flash(1.2f);
}

bool BountyHunter::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<BountyHunter> table = [] {
        eng::MethodTable<BountyHunter> t;
        t.add("Blunderbuss_Shot",
              [](BountyHunter& b, const nlohmann::json& a) { b.Blunderbuss_Shot(eng::arg(a, 0, false)); });
        t.add("Piercing_Shot", [](BountyHunter& b, const nlohmann::json&) { b.Piercing_Shot(); });
        t.add("Drop_Bomb", [](BountyHunter& b, const nlohmann::json&) { b.Drop_Bomb(); });
        t.add("Fire_Mortar", [](BountyHunter& b, const nlohmann::json&) { b.Fire_Mortar(); });
        return t;
    }();
    return table.call(*this, method, args) || PlayerController::call(method, args);
}

}  // namespace vethrim
