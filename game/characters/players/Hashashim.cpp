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
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

eng::ParticleEmitter* whirl_emitter(eng::Node& owner, const char* name, eng::Vec2 at, eng::Color color, int z,
                                    float speed) {
    auto* e = owner.make_child<eng::ParticleEmitter>(name);
    e->emitting = false;
    e->amount = 40;
    e->lifetime = 0.35;
    e->position = at;
    e->emission_box = {70, 40};
    e->direction = {1, -0.2f};
    e->spread = 3.1f;  // all around: the sand is flung off the spin
    e->speed_min = speed * 0.5f;
    e->speed_max = speed;
    e->gravity = {0, -60};
    e->size_start = 8;
    e->size_end = 1;
    e->color_start = color;
    e->color_end = color.with_alpha(0);
    e->z_index = z;
    return e;
}

eng::ParticleEmitter* burst_emitter(eng::Node& owner, const char* name, eng::Color from, eng::Color to) {
    auto* e = owner.make_child<eng::ParticleEmitter>(name);
    e->emitting = false;
    e->one_shot = true;
    e->amount = 36;
    e->lifetime = 0.45;
    e->position = {0, -48};
    e->emission_box = {20, 40};
    e->direction = {0, -1};
    e->spread = 3.1f;
    e->speed_min = 60;
    e->speed_max = 220;
    e->gravity = {0, -40};
    e->size_start = 11;
    e->size_end = 0;
    e->color_start = from;
    e->color_end = to;
    e->z_index = 2;
    return e;
}

eng::RayCast* path_probe(eng::Node& owner, const char* name, float height) {
    auto* r = owner.make_child<eng::RayCast>(name, eng::Vec2{400, 0});
    r->position = {0, height};
    r->enabled = false;
    r->collide_with_terrain = true;
    r->collide_with_areas = false;
    r->collide_with_bodies = false;
    r->collision_mask = layers::Terrain;
    return r;
}

}  // namespace

Hashashim::Hashashim() : PlayerController("Hashashim") {
    combohits = 2;
    skill2cooldownatcastend = true;
    // Skill 3 chooses at its cast end between the cooldown and a full reset.
    skill3cooldownatcastend = true;
    disablestopsskill2cast = false;
    skill1cooldown = 2;
    skill2cooldown = 4.0;
    skill3cooldown = 30;
    Skill2CastTimer->wait_time = 1.2;

    Skill2HitArea = make_child<eng::Area>("Skill2HitArea");
    Skill2HitArea->collision_layer = 0;
    Skill2HitArea->collision_mask = layers::HurtBox;
    Skill2HitArea->monitorable = false;
    Skill2HitArea->add_circle({0, -48}, 110);

    // One probe at the shins and one at the head: a low ledge or an overhang both stop the dart.
    Skill3GroundCast = path_probe(*this, "Skill3GroundCast", -16);
    Skill3GroundCast2 = path_probe(*this, "Skill3GroundCast2", -84);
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
    Skill2Back = whirl_emitter(*this, "Skill2Back", {0, -40}, sand, -1, 260);
    Skill2Back2 = whirl_emitter(*this, "Skill2Back2", {0, -70}, jade.with_alpha(0.6f), -1, 180);
    Skill2Front = whirl_emitter(*this, "Skill2Front", {0, -30}, sand.with_alpha(0.7f), 3, 320);
    Skill2Front2 = whirl_emitter(*this, "Skill2Front2", {0, -60}, jade, 3, 220);
    Skill3Initial = burst_emitter(*this, "Skill3Initial", eng::Color(0.35f, 0.15f, 0.5f, 0.95f),
                                  eng::Color(0.05f, 0.02f, 0.08f, 0));
    Skill3Land = burst_emitter(*this, "Skill3Land", eng::Color(0.7f, 1.0f, 0.85f, 1), eng::Color(0.3f, 0.1f, 0.45f, 0));
    Skill3Land->speed_max = 320;
    Skill2Sound = make_child<SoundNode>("Skill2Sound", "SFX/Whirlwind", eng::SoundKind::Other);

    look = make_child<HashashimLook>();
}

std::vector<std::pair<const char*, double*>> Hashashim::tunables() {
    auto t = PlayerController::tunables();
    t.insert(t.end(), {{"basicattackproc", &basicattackproc},
                       {"skill1damage", &skill1damage},
                       {"skill1knockback", &skill1knockback},
                       {"skill1weight", &skill1weight},
                       {"skill1proc", &skill1proc},
                       {"skill2damage", &skill2damage},
                       {"skill2knockback", &skill2knockback},
                       {"skill2weight", &skill2weight},
                       {"skill2proc", &skill2proc},
                       {"skill2steer", &skill2steer},
                       {"skill2turn", &skill2turn},
                       {"skill3damage", &skill3damage},
                       {"skill3knockback", &skill3knockback},
                       {"skill3weight", &skill3weight},
                       {"skill3proc", &skill3proc},
                       {"skill3castdistance", &skill3castdistance},
                       {"skill3wallgap", &skill3wallgap}});
    return t;
}

void Hashashim::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    PlayerController::configure(data, problems);
    if (!data.contains("areas")) return;
    const auto& areas = data["areas"];
    if (!areas.is_object()) {
        problems.push_back("\"areas\" is not an object");
        return;
    }
    for (auto& [key, value] : areas.items()) {
        auto* area = dynamic_cast<eng::Area*>(find_child(key));
        const nlohmann::json* c = value.is_object() && value.contains("circle") ? &value["circle"] : nullptr;
        bool ok = c && c->is_array() && c->size() == 3 &&
                  std::all_of(c->begin(), c->end(), [](const nlohmann::json& x) { return x.is_number(); }) &&
                  (*c)[2].get<float>() > 0;
        if (!area)
            problems.push_back("unknown area \"" + key + "\"");
        else if (!ok)
            problems.push_back("area \"" + key + "\" needs {\"circle\": [x, y, r]}");
        else
            area->shapes = {eng::Shape2D::circle({(*c)[0].get<float>(), (*c)[1].get<float>()}, (*c)[2].get<float>())};
    }
}

void Hashashim::Connect_Hero() { exclude_own_parts(); }

void Hashashim::exclude_own_parts() {
    // The hero's own areas never count as the first enemy in its path.
    if (!parent) return;
    Skill3CollisionCast->clear_exceptions();
    for (auto& c : parent->children()) Skill3CollisionCast->add_exception(c.get());
    Skill3CollisionCast->add_exception(Skill2HitArea);
}

eng::Node* Hashashim::stage() const {
    if (!parent) return nullptr;
    if (WorldMaster* w = parent->world()) return w;
    return parent->eng::Node::parent();
}

Targets Hashashim::enemies_in(const eng::Area* area) const {
    Targets out;
    if (!parent || !area) return out;
    for (eng::Area* a : area->overlapping_areas()) {
        Character* c = owner_character(a);
        if (!c || c == parent || c->faction == parent->faction) continue;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

void Hashashim::_physics_process(double dt) {
    if (parent && parent->health > 0 && parent->animation->current() == "Skill_2") Steer(false);
    PlayerController::_physics_process(dt);
}

// --- basic attack ------------------------------------------------------------------

void Hashashim::Basic_Attack_Dash() {
    if (!parent) return;
    auto& in = eng::input();
    float toward = in.is_pressed("Move_Right") ? 1.f : in.is_pressed("Move_Left") ? -1.f : 0.f;
    parent->inputvector.x = toward * (parent->on_floor() ? 0.65f : 1.f);
}

void Hashashim::Basic_Attack_Hold() {
    if (!parent) return;
    if (parent->on_floor())
        parent->inputvector.x = 0;
    else
        parent->inputvector.x *= 0.5f;
}

// --- skill 1: the chakram ----------------------------------------------------------------

void Hashashim::Skill_1() { parent->animation->play("Skill_1"); }

void Hashashim::Chakram() {
    if (!parent) return;
    if (auto* c = spawn_carrier<LinearProjectile>(stage(), chakrampath, "LinearProjectile"))
        c->Set_Variables(skill1proc, skill1damage, skill1weight, skill1knockback, parent, 0, {float(facing()), 0},
                         {0, -24}, false);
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
    parent->HurtBox->monitorable = false;
    Steer(true);
}

void Hashashim::Steer(bool at_once) {
    auto& in = eng::input();
    float wanted = (in.strength("Move_Right") - in.strength("Move_Left")) * float(skill2steer);
    float& drive = parent->inputvector.x;
    drive = at_once ? wanted : drive + (wanted - drive) * float(skill2turn);
    bool left = drive < 0;
    if (drive != 0 && parent->sprite->flip_h != left) {
        parent->sprite->flip_h = left;
        parent->HitBox->position.x = -parent->HitBox->position.x;
    }
}

void Hashashim::Whirl_Emitters(bool on) {
    for (eng::ParticleEmitter* e : {Skill2Back, Skill2Back2, Skill2Front, Skill2Front2}) e->emitting = on;
}

void Hashashim::Whirlwind_Hit() {
    if (!parent) return;
    Targets targets = enemies_in(Skill2HitArea);
    if (!targets.empty())
        parent->Attack_Damage(0, targets, skill2damage, skill2knockback, skill2weight, skill2proc);
}

void Hashashim::Skill_2_End() {
    Whirl_Emitters(false);
    if (parent) parent->HurtBox->monitorable = true;
    end_cast(2);
}

// --- skill 3: the shadow strike ----------------------------------------------------------------

void Hashashim::Skill_3() {
    skill3kill = false;
    begin_cast(Skill3CastTimer, "Skill_3");
    parent->HurtBox->monitorable = false;
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
}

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
        reach = face > 0 ? std::min(reach, at) : std::max(reach, at);
    }
    if (blocked) {
        // The body's front edge, not its centre, stops short of the wall, or the
        // hero would land half inside it.
        const eng::Rect2& body = parent->shape;
        float front = face > 0 ? body.pos.x + body.size.x : -body.pos.x;
        reach -= face * (float(skill3wallgap) + std::max(0.f, front));
        if (reach * face < 0) reach = 0;  // a wall at the hero's nose: no dart backward
    }

    // An enemy the probe starts inside is the first one in the path, though a ray never meets it.
    eng::Vec2 origin = Skill3CollisionCast->global_position();
    for (eng::Node* n : tree()->physics().query_rect({origin.x - 1, origin.y - 1, 2, 2}, layers::HurtBox,
                                                     eng::RayAreas)) {
        Character* owner = owner_character(n);
        if (owner && owner != parent && dynamic_cast<eng::Area*>(n) && static_cast<eng::Area*>(n)->is_detectable()) {
            if (look) look->Dash_Streak(x0, x0);
            return;
        }
    }

    exclude_own_parts();
    Skill3CollisionCast->cast_to = {reach, 0};
    Skill3CollisionCast->force_raycast_update();
    eng::Vec2 at = parent->global_position();
    float to = at.x;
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
    if (targets.empty()) return;
    parent->Attack_Damage(0, targets, skill3damage, skill3knockback, skill3weight, skill3proc);
    for (Character* c : targets)
        if (c->health <= 0) skill3kill = true;
}

void Hashashim::Skill_3_Initial_Particle() { Skill3Initial->restart(); }

void Hashashim::Skill_3_Final_Particle() { Skill3Land->restart(); }

void Hashashim::Skill_3_End() {
    if (parent) parent->HurtBox->monitorable = true;
    bool kill = skill3kill;
    skill3kill = false;
    if (kill) Reset_Cooldowns();
    // A kill leaves skill 3 ready: the frame's cast end must not start its cooldown then.
    skill3cooldownatcastend = !kill;
    end_cast(3);
    skill3cooldownatcastend = true;
}

nlohmann::json Hashashim::to_json() const {
    nlohmann::json j = PlayerController::to_json();
    j["skill3kill"] = skill3kill;
    return j;
}

bool Hashashim::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<Hashashim> table = [] {
        eng::MethodTable<Hashashim> t;
        t.add("Basic_Attack_Dash", [](Hashashim& h, const nlohmann::json&) { h.Basic_Attack_Dash(); });
        t.add("Basic_Attack_Hold", [](Hashashim& h, const nlohmann::json&) { h.Basic_Attack_Hold(); });
        t.add("Chakram", [](Hashashim& h, const nlohmann::json&) { h.Chakram(); });
        t.add("Whirlwind_Hit", [](Hashashim& h, const nlohmann::json&) { h.Whirlwind_Hit(); });
        t.add("Skill_3_Ground_Check", [](Hashashim& h, const nlohmann::json&) { h.Skill_3_Ground_Check(); });
        t.add("Skill_3_Hit", [](Hashashim& h, const nlohmann::json&) { h.Skill_3_Hit(); });
        t.add("Skill_3_Initial_Particle", [](Hashashim& h, const nlohmann::json&) { h.Skill_3_Initial_Particle(); });
        t.add("Skill_3_Final_Particle", [](Hashashim& h, const nlohmann::json&) { h.Skill_3_Final_Particle(); });
        return t;
    }();
    return table.call(*this, method, args) || PlayerController::call(method, args);
}

}  // namespace vethrim
