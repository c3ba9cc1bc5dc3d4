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

Wayfarer::Wayfarer() : PlayerController("Wayfarer") {
    combohits = 3;
    skill2cooldownatcastend = true;
    skill3cooldownatcastend = false;
    skill1cooldown = 2;
    skill2cooldown = 4;
    skill3cooldown = 30;

    // The muzzle sits at hip height so that short mobs are not shot over.
    Skill1RayCast = make_child<eng::RayCast>("Skill1RayCast", eng::Vec2{float(skill1castdistance), 0});
    Skill1RayCast->position = {0, -45};
    Skill1RayCast->enabled = false;
    Skill1RayCast->collide_with_areas = true;
    Skill1RayCast->collide_with_bodies = false;
    Skill1RayCast->collide_with_terrain = true;
    Skill3Duration = make_child<eng::Timer>("Skill3Duration", 8.0, true);
    Skill3Duration->timeout.connect(this, [this] { Buff(false); });
    look = make_child<WayfarerLook>();
}

std::vector<std::pair<const char*, double*>> Wayfarer::tunables() {
    auto t = PlayerController::tunables();
    t.insert(t.end(), {{"basicattackproc", &basicattackproc},
                       {"skill1castdistance", &skill1castdistance},
                       {"skill1damage", &skill1damage},
                       {"skill1knockback", &skill1knockback},
                       {"skill1weight", &skill1weight},
                       {"skill1proc", &skill1proc},
                       {"skill2damage", &skill2damage},
                       {"skill2knockback", &skill2knockback},
                       {"skill2weight", &skill2weight},
                       {"skill2proc", &skill2proc},
                       {"skill2speed", &skill2speed}});
    return t;
}

void Wayfarer::Connect_Hero() {
    exclude_own_parts();
    parent->HitBox->area_entered.connect(this, [this](eng::Area* a) { Skill2_Hit(a); });
}

void Wayfarer::exclude_own_parts() {
    // The hero's own areas must never stop the shot.
    for (auto& c : parent->children()) Skill1RayCast->add_exception(c.get());
}

eng::Node* Wayfarer::stage() const {
    if (!parent) return nullptr;
    if (WorldMaster* w = parent->world()) return w;
    return parent->eng::Node::parent();
}

// --- basic attack ------------------------------------------------------------------

void Wayfarer::Basic_Attack_Dash() {
    if (!parent) return;
    auto& in = eng::input();
    float toward = in.is_pressed("Move_Right") ? 1.f : in.is_pressed("Move_Left") ? -1.f : 0.f;
    parent->inputvector.x = toward * (parent->on_floor() ? 0.65f : 1.f);
}

void Wayfarer::Basic_Attack_Hold() {
    if (!parent) return;
    if (parent->on_floor())
        parent->inputvector.x = 0;
    else
        parent->inputvector.x *= 0.5f;
}

// --- skill 1: the shot -------------------------------------------------------------------

void Wayfarer::Skill_1() { parent->animation->play("Skill_1"); }

void Wayfarer::Skill_1_Cast() {
    if (!parent || !Skill1RayCast->is_inside_tree()) return;
    uint32_t mask = layers::Terrain | (parent->faction == 0 ? layers::MobHurtBox : layers::HeroHurtBox);
    Skill1RayCast->collision_mask = mask;
    Skill1RayCast->cast_to = {float(facing() * skill1castdistance), 0};
    Skill1RayCast->enabled = true;
    exclude_own_parts();
    Skill1RayCast->force_raycast_update();
    Skill1RayCast->enabled = false;

    eng::Node* hit = Skill1RayCast->collider();
    eng::Vec2 point = Skill1RayCast->collision_point();
    // A ray never meets a shape it starts inside, yet a mob standing on the
    // muzzle is the first thing the shot meets.
    eng::Vec2 muzzle = Skill1RayCast->global_position();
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
            if (auto* impact = dynamic_cast<ImpactFlash*>(f)) impact->Set_Mirrored(point.x < global_position().x);
        }
    }
    if (!dynamic_cast<eng::Area*>(hit)) return;  // terrain: a flash and nothing more
    Character* owner = owner_character(hit);
    if (owner && owner->faction != parent->faction)
        parent->Attack_Damage(0, {owner}, skill1damage, skill1knockback, skill1weight, skill1proc);
}

// --- skill 2: the dash strike ---------------------------------------------------------------

void Wayfarer::Skill_2() {
    begin_flight(Skill2CastTimer, "Skill_2", skill2speed, facing());
    parent->Basic_Attack(skill2damage, skill2knockback, skill2weight, skill2proc);
}

void Wayfarer::Skill2_Hit(eng::Area* area) {
    if (!parent || Skill2CastTimer->is_stopped()) return;
    Character* owner = owner_character(area);
    if (!owner || owner == parent || owner->faction == parent->faction) return;
    parent->Attack_Damage(0, {owner}, skill2damage, skill2knockback, skill2weight, skill2proc);
}

void Wayfarer::Skill2_Shadow() {
    eng::Node* world = stage();
    if (!world || !parent) return;
    auto made = eng::assets().instance(shadowpath);
    if (!made) return;
    eng::Node* n = world->add_child(std::move(made));
    n->set_global_position(parent->global_position());
    if (auto* shadow = dynamic_cast<WayfarerShadow*>(n)) shadow->Copy(*parent->sprite);
}

void Wayfarer::Skill_2_End() {
    end_flight();
    end_cast(2);
}

// --- skill 3: the buff ---------------------------------------------------------------------------

void Wayfarer::Skill_3() {
    begin_cast(Skill3CastTimer, "Skill_3");
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
    Buff(true);
    Skill3Duration->start();
}

void Wayfarer::Buff(bool on) {
    if (!parent) return;
    parent->wayfarerskill3 = on ? 1 : 0;
    parent->Update_Stats();
    parent->buffUI.emit("wayfarerskill3", on ? 1 : 0);
}

bool Wayfarer::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<Wayfarer> table = [] {
        eng::MethodTable<Wayfarer> t;
        t.add("Basic_Attack_Dash", [](Wayfarer& w, const nlohmann::json&) { w.Basic_Attack_Dash(); });
        t.add("Basic_Attack_Hold", [](Wayfarer& w, const nlohmann::json&) { w.Basic_Attack_Hold(); });
        t.add("Skill_1_Cast", [](Wayfarer& w, const nlohmann::json&) { w.Skill_1_Cast(); });
        t.add("Skill2_Shadow", [](Wayfarer& w, const nlohmann::json&) { w.Skill2_Shadow(); });
        return t;
    }();
    return table.call(*this, method, args) || PlayerController::call(method, args);
}

}  // namespace vethrim
