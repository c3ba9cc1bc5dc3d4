#include "game/characters/players/Azulmancer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MethodTable.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Assets.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/players/AzulmancerCarriers.h"
#include "game/characters/players/AzulmancerLook.h"
#include "game/characters/players/WayfarerShadow.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

Azulmancer::Azulmancer() : PlayerController("Azulmancer") {
    combohits = 1;
    skill2cooldownatcastend = true;
    skill3cooldownatcastend = false;
    disablestopsskill2cast = true;
    skill1cooldown = 2;
    skill2cooldown = 4;
    skill3cooldown = 10;

    // A single shot has no combo to time.
    remove_child(BasicAttackComboTimer);
    BasicAttackComboTimer = nullptr;

    auto probe = [this](const char* name) {
        auto* r = make_child<eng::RayCast>(name, eng::Vec2{float(skill2castdistance), 0});
        r->enabled = false;
        r->collide_with_terrain = true;
        r->collide_with_areas = false;
        r->collide_with_bodies = false;
        r->collision_mask = layers::Terrain;
        return r;
    };
    Skill2RayCast = probe("Skill2RayCast");
    Skill2RayCast2 = probe("Skill2RayCast2");
    look = make_child<AzulmancerLook>();
}

std::vector<std::pair<const char*, double*>> Azulmancer::tunables() {
    auto t = PlayerController::tunables();
    t.insert(t.end(), {{"basicattackdamage", &basicattackdamage},
                       {"basicattackknockback", &basicattackknockback},
                       {"basicattackweight", &basicattackweight},
                       {"basicattackproc", &basicattackproc},
                       {"basicattackspeed", &basicattackspeed},
                       {"skill1damage", &skill1damage},
                       {"skill1knockback", &skill1knockback},
                       {"skill1weight", &skill1weight},
                       {"skill1proc", &skill1proc},
                       {"skill2castdistance", &skill2castdistance},
                       {"skill2stopmargin", &skill2stopmargin},
                       {"skill2lowerprobe", &skill2lowerprobe},
                       {"skill2upperprobe", &skill2upperprobe},
                       {"skill3damage", &skill3damage},
                       {"skill3knockback", &skill3knockback},
                       {"skill3weight", &skill3weight},
                       {"skill3proc", &skill3proc}});
    return t;
}

void Azulmancer::Connect_Hero() { exclude_own_parts(); }

void Azulmancer::exclude_own_parts() {
    for (auto& c : parent->children()) {
        Skill2RayCast->add_exception(c.get());
        Skill2RayCast2->add_exception(c.get());
    }
}

eng::Node* Azulmancer::stage() const {
    if (!parent) return nullptr;
    if (WorldMaster* w = parent->world()) return w;
    return parent->eng::Node::parent();
}

// --- basic attack: the fireball ------------------------------------------------------

void Azulmancer::Basic_Attack_Start(const std::string& animation) {
    parent->inputvector.x = 0;
    PlayerController::Basic_Attack_Start(animation);
}

void Azulmancer::Launch_Basic_Attack_Projectile() {
    if (!parent) return;
    auto* ball = spawn_carrier<AzulmancerFireball>(stage(), fireballpath, "fireball");
    if (!ball) return;
    ball->Set_Variables(basicattackproc, basicattackdamage, basicattackweight, basicattackknockback,
                        facing() * basicattackspeed, parent);
    if (look) look->Cast_Flash();
}

// --- skill 1: the marching flame walls -------------------------------------------------

void Azulmancer::Skill_1() { parent->animation->play("Skill_1"); }

void Azulmancer::Create_Flame_Wall(int dir, eng::Vec2 location, int amount) {
    if (!parent) return;
    eng::Vec2 at;
    int direction;
    if (dir == 0) {
        direction = facing();
        at = global_position() + eng::Vec2{32.f * float(direction), 0};
    } else {
        direction = dir > 0 ? 1 : -1;
        at = location + eng::Vec2{32.f * float(direction), 0};
    }
    auto* wall = spawn_carrier<AzulmancerSkill1>(stage(), wallpath, "flame wall");
    if (!wall) return;
    wall->Set_Variables(skill1proc, skill1damage, skill1weight, skill1knockback, parent, at, amount, direction);
    wall->NewWall.connect(this, [this](int d, eng::Vec2 loc, int n) { Create_Flame_Wall(d, loc, n); });
}

// --- skill 2: the blink --------------------------------------------------------------------

void Azulmancer::Skill_2() {
    begin_cast(Skill2CastTimer, "Skill_2");
    parent->movementinputlock = true;  // the drive is left as it was
}

double Azulmancer::Blink_Length() {
    if (!parent || !Skill2RayCast->is_inside_tree()) return 0;
    const float face = float(facing());
    const eng::Rect2 body = parent->shape;
    // Measured from the leading edge of the body, so a stop 10 px short of a
    // wall leaves the whole body outside it.
    const float edge = face > 0 ? body.right() : body.left();
    const float reach = float(skill2castdistance);
    for (auto [ray, y] : {std::pair{Skill2RayCast, skill2lowerprobe}, std::pair{Skill2RayCast2, skill2upperprobe}}) {
        ray->position = {edge, float(y)};
        ray->cast_to = {face * reach, 0};
        ray->enabled = true;
        ray->force_raycast_update();
    }
    const float from = parent->global_position().x + edge;
    float length = face * reach, margin = 0;
    bool blocked = false;
    for (eng::RayCast* ray : {Skill2RayCast, Skill2RayCast2}) {
        if (!ray->is_colliding()) continue;
        float offset = ray->collision_point().x - from;
        length = !blocked ? offset : (face > 0 ? std::min(length, offset) : std::max(length, offset));
        blocked = true;
        margin = -face * float(skill2stopmargin);
    }
    Skill2RayCast->enabled = false;
    Skill2RayCast2->enabled = false;
    // Never backward: pressed against a wall the blink goes nowhere.
    float move = face > 0 ? std::max(0.f, length + margin) : std::min(0.f, length + margin);

    // The body between the probes (a ledge at chest height) must not end up inside terrain.
    if (move != 0 && tree()) {
        eng::Rect2 box = parent->global_shape();
        box.size.y -= 1;  // standing on the floor is not a contact
        if (auto hit = tree()->physics().sweep(box, {move, 0}, std::nullopt)) {
            float clear = move * hit->t;
            move = face > 0 ? std::max(0.f, clear - float(skill2stopmargin)) : std::min(0.f, clear + float(skill2stopmargin));
        }
    }
    return move;
}

void Azulmancer::Skill_2_Cast() {
    if (!parent) return;
    eng::Vec2 from = parent->global_position();
    if (eng::Node* world = stage()) {
        if (auto made = eng::assets().instance(shadowpath)) {
            eng::Node* n = world->add_child(std::move(made));
            n->set_global_position(from);
            if (auto* shadow = dynamic_cast<WayfarerShadow*>(n)) shadow->Copy(*parent->sprite);
        }
    }
    double move = Blink_Length();
    parent->set_global_position(from + eng::Vec2{float(move), 0});
    if (look) look->Blink(from, parent->global_position());
}

// --- skill 3: the seeking missiles -----------------------------------------------------------

void Azulmancer::Skill_3() {
    begin_cast(Skill3CastTimer, "Skill_3");
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
}

void Azulmancer::Skill_3_Projectile() {
    if (!parent) return;
    auto* missile = spawn_carrier<SeekingProjectile>(stage(), missilepath, "seeking projectile");
    if (!missile) return;
    missile->Set_Variables(skill3proc, skill3damage, skill3weight, skill3knockback, parent, 0);
    if (look) look->Cast_Flash();
}

bool Azulmancer::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<Azulmancer> table = [] {
        eng::MethodTable<Azulmancer> t;
        t.add("Launch_Basic_Attack_Projectile",
              [](Azulmancer& a, const nlohmann::json&) { a.Launch_Basic_Attack_Projectile(); });
        t.add("Create_Flame_Wall", [](Azulmancer& a, const nlohmann::json& args) {
            auto loc = eng::arg(args, 1, std::vector<float>{0, 0});
            eng::Vec2 location = loc.size() == 2 ? eng::Vec2{loc[0], loc[1]} : eng::Vec2{};
            a.Create_Flame_Wall(eng::arg(args, 0, 0), location, eng::arg(args, 2, 0));
        });
        t.add("Skill_2_Cast", [](Azulmancer& a, const nlohmann::json&) { a.Skill_2_Cast(); });
        t.add("Skill_3_Projectile", [](Azulmancer& a, const nlohmann::json&) { a.Skill_3_Projectile(); });
        return t;
    }();
    return table.call(*this, method, args) || PlayerController::call(method, args);
}

}  // namespace vethrim
