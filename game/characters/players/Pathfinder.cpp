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

Pathfinder::Pathfinder() : PlayerController("Pathfinder") {
    combohits = 1;
    skill2cooldownatcastend = true;
    skill3cooldownatcastend = true;
    skill1cooldown = 2;
    skill2cooldown = 4;
    skill3cooldown = 30;

    Skill3Raycast = make_child<eng::RayCast>("Skill3Raycast", eng::Vec2{0, -300});
    Skill3Raycast->enabled = false;
    Skill3Raycast->collide_with_terrain = true;
    Skill3Raycast->collide_with_areas = false;
    Skill3Raycast->collide_with_bodies = false;
    Skill3Raycast->collision_mask = layers::Terrain;
    look = make_child<PathfinderLook>();
}

std::vector<std::pair<const char*, double*>> Pathfinder::tunables() {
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
                       {"skill2hop", &skill2hop},
                       {"skill3damage", &skill3damage},
                       {"skill3knockback", &skill3knockback},
                       {"skill3weight", &skill3weight},
                       {"skill3proc", &skill3proc},
                       {"skill3hop", &skill3hop},
                       {"skill3drift", &skill3drift},
                       {"skill3clearance", &skill3clearance}});
    return t;
}

void Pathfinder::Connect_Hero() {
    for (auto& c : parent->children()) Skill3Raycast->add_exception(c.get());
    Skill3Raycast->position = {0, body_middle()};
    // A hero struck down mid-vault would otherwise hang in the air where it died.
    parent->disableplayer.connect(this, [this](bool disabled) {
        if (disabled && vaulting_ && parent) parent->airbornemovement = false;
        vaulting_ = false;
    });
}

eng::Node* Pathfinder::stage() const {
    if (!parent) return nullptr;
    if (WorldMaster* w = parent->world()) return w;
    return parent->eng::Node::parent();
}

eng::Vec2 Pathfinder::muzzle(eng::Vec2 authored) const { return {authored.x * float(facing()), authored.y}; }

float Pathfinder::body_middle() const {
    if (!parent) return 0;
    return parent->shape.pos.y + parent->shape.size.y * 0.5f;
}

// --- basic attack: one arrow ----------------------------------------------------------

void Pathfinder::Basic_Attack_Start(const std::string& animation) {
    parent->inputvector.x = 0;
    PlayerController::Basic_Attack_Start(animation);
}

void Pathfinder::Arrow_Shot() {
    if (!parent) return;
    if (auto* arrow = spawn_carrier<LinearProjectile>(stage(), arrowpath, "LinearProjectile"))
        arrow->Set_Variables(basicattackproc, basicattackdamage, basicattackweight, basicattackknockback, parent, 0,
                             {float(facing()), 0}, muzzle(arrowmuzzle), false);
    look->Loose(false);
}

// --- skill 1: the energy arrow ------------------------------------------------------------

void Pathfinder::Skill_1() { parent->animation->play("Skill_1"); }

void Pathfinder::Energy_Arrow() {
    if (!parent) return;
    if (auto* arrow = spawn_carrier<SeekingProjectile>(stage(), energyarrowpath, "SeekingProjectile"))
        arrow->Set_Variables_Special(skill1proc, skill1damage, skill1weight, skill1knockback, parent, 0, facing(),
                                     parent->global_position() + muzzle(arrowmuzzle));
    look->Loose(true);
}

// --- skill 2: the evasive hop and its spread ------------------------------------------------

void Pathfinder::Skill_2() {
    // Whether it was running is known only before the attack state takes the input.
    bool moving = parent->inputvector.x != 0;
    int faced = facing();
    begin_cast(Skill2CastTimer, "Skill_2");
    parent->movementinputlock = true;
    double modifier = parent->movementspeedmodifier > 0 ? parent->movementspeedmodifier : 1;
    double drive = skill2speed / modifier * parent->attackspeed;
    if (moving) {
        // Carried on the way it ran, it turns to shoot back along its path.
        parent->inputvector.x = float(drive * faced);
        parent->sprite->flip_h = faced > 0;
        parent->HitBox->position.x = -parent->HitBox->position.x;
    } else {
        parent->inputvector.x = float(-drive * faced);
    }
    parent->velocity.y = float(skill2hop);
    parent->HurtBox->monitorable = false;
}

void Pathfinder::Tri_Shot(double angle) {
    if (!parent) return;
    eng::Vec2 direction = eng::Vec2{float(facing()), float(angle)}.normalized();
    if (auto* arrow = spawn_carrier<LinearProjectile>(stage(), arrowpath, "LinearProjectile"))
        arrow->Set_Variables(skill2proc, skill2damage, skill2weight, skill2knockback, parent, 0, direction,
                             muzzle(spreadmuzzle), false);
    look->Loose(false);
}

void Pathfinder::Skill_2_End() {
    if (parent) {
        parent->airbornemovement = false;
        parent->HurtBox->monitorable = true;
    }
    end_cast(2);
}

// --- skill 3: the vault and the barrage ---------------------------------------------------------

void Pathfinder::Skill_3() {
    parent->airbornemovement = true;
    vaulting_ = true;
    begin_cast(Skill3CastTimer, "Skill_3");
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
    parent->velocity = {};
    parent->HurtBox->monitorable = false;
}

void Pathfinder::Barrage_Teleport() {
    if (!parent || !Skill3Raycast->is_inside_tree()) return;
    Skill3Raycast->position = {0, body_middle()};
    Skill3Raycast->force_raycast_update();
    // The hero stands on its feet, so the gap is kept from the middle of its body.
    eng::Vec2 at = parent->global_position();
    float middle = at.y + body_middle();
    if (Skill3Raycast->is_colliding())
        middle = Skill3Raycast->collision_point().y + float(skill3clearance);
    else
        middle += Skill3Raycast->cast_to.y + float(skill3clearance);
    // Swept, not set: a ledge over one shoulder that the ray in the middle
    // missed still stops the head instead of swallowing it.
    float rise = middle - body_middle() - at.y;
    if (eng::SceneTree* t = parent->tree(); t && t->physics_dt() > 0)
        parent->move_and_slide({0, rise / float(t->physics_dt())});
    else
        parent->set_global_position({at.x, at.y + rise});
    look->Vault();
}

void Pathfinder::Fire_Barrage() {
    if (!parent) return;
    vaulting_ = false;
    parent->airbornemovement = false;
    parent->velocity.y = float(skill3hop);
    parent->inputvector.x = float(-skill3drift * facing());
    for (double angle : lanceangles) {
        eng::Vec2 direction = eng::Vec2{float(facing()), float(angle)}.normalized();
        if (auto* lance = spawn_carrier<LinearProjectile>(stage(), lancepath, "LinearProjectile"))
            lance->Set_Variables(skill3proc, skill3damage, skill3weight, skill3knockback, parent, 0, direction,
                                 muzzle(lancemuzzle), false);
    }
    look->Loose(true);
}

void Pathfinder::Skill_3_End() {
    vaulting_ = false;
    if (parent) {
        parent->airbornemovement = false;
        parent->HurtBox->monitorable = true;
    }
    end_cast(3);
}

bool Pathfinder::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<Pathfinder> table = [] {
        eng::MethodTable<Pathfinder> t;
        t.add("Arrow_Shot", [](Pathfinder& p, const nlohmann::json&) { p.Arrow_Shot(); });
        t.add("Energy_Arrow", [](Pathfinder& p, const nlohmann::json&) { p.Energy_Arrow(); });
        t.add("Tri_Shot", [](Pathfinder& p, const nlohmann::json& a) { p.Tri_Shot(eng::arg(a, 0, 0.0)); });
        t.add("Barrage_Teleport", [](Pathfinder& p, const nlohmann::json&) { p.Barrage_Teleport(); });
        t.add("Fire_Barrage", [](Pathfinder& p, const nlohmann::json&) { p.Fire_Barrage(); });
        return t;
    }();
    return table.call(*this, method, args) || PlayerController::call(method, args);
}

}  // namespace vethrim
