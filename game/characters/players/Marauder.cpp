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

namespace {

eng::Area* make_reach(eng::Node& owner, const char* name) {
    auto* a = owner.make_child<eng::Area>(name);
    a->collision_layer = 0;
    a->collision_mask = layers::HurtBox;
    a->monitorable = false;
    return a;
}

// {"rect": [x, y, w, h]} or {"circle": [x, y, r]}
bool read_shape(const nlohmann::json& j, eng::Shape2D& out) {
    auto numbers = [](const nlohmann::json& v, size_t n) {
        if (!v.is_array() || v.size() != n) return false;
        return std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); });
    };
    if (!j.is_object()) return false;
    if (j.contains("rect") && numbers(j["rect"], 4)) {
        const auto& r = j["rect"];
        if (r[2].get<float>() <= 0 || r[3].get<float>() <= 0) return false;
        out = eng::Shape2D::box({r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
        return true;
    }
    if (j.contains("circle") && numbers(j["circle"], 3)) {
        const auto& c = j["circle"];
        if (c[2].get<float>() <= 0) return false;
        out = eng::Shape2D::circle({c[0].get<float>(), c[1].get<float>()}, c[2].get<float>());
        return true;
    }
    return false;
}

}  // namespace

Marauder::Marauder() : PlayerController("Marauder") {
    combohits = 1;
    skill2cooldownatcastend = true;
    skill3cooldownatcastend = false;
    disablestopsskill2cast = false;
    skill1cooldown = 2;
    skill2cooldown = 4;
    skill3cooldown = 30;

    // The slam's zone is wide and low; the cry reaches all around.
    Skill2InteractArea = make_reach(*this, "Skill2InteractArea");
    Skill2InteractArea->add_rect({-150, -90, 300, 110});
    Skill3InteractArea = make_reach(*this, "Skill3InteractArea");
    Skill3InteractArea->add_circle({0, -50}, 300);
    Skill3Duration = make_child<eng::Timer>("Skill3Duration", 10.0, true);
    Skill3Duration->timeout.connect(this, [this] { Berserk_End(); });
    look = make_child<MarauderLook>();
}

std::vector<std::pair<const char*, double*>> Marauder::tunables() {
    auto t = PlayerController::tunables();
    t.insert(t.end(), {{"basicattackproc", &basicattackproc},
                       {"skill1damage", &skill1damage},
                       {"skill1knockback", &skill1knockback},
                       {"skill1weight", &skill1weight},
                       {"skill1proc", &skill1proc},
                       {"skill1offset", &skill1offset},
                       {"skill2damage", &skill2damage},
                       {"skill2knockback", &skill2knockback},
                       {"skill2weight", &skill2weight},
                       {"skill2proc", &skill2proc},
                       {"skill2velocitydamage", &skill2velocitydamage},
                       {"skill2leap", &skill2leap},
                       {"skill2steer", &skill2steer},
                       {"skill2speeddamage", &skill2speeddamage}});
    return t;
}

void Marauder::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    PlayerController::configure(data, problems);
    if (!data.contains("areas")) return;
    if (!data["areas"].is_object()) {
        problems.push_back("\"areas\" is not an object");
        return;
    }
    for (auto& [key, value] : data["areas"].items()) {
        auto* area = dynamic_cast<eng::Area*>(find_child(key));
        eng::Shape2D shape = eng::Shape2D::box({0, 0, 1, 1});
        if (!area)
            problems.push_back("unknown area \"" + key + "\"");
        else if (!read_shape(value, shape))
            problems.push_back("area \"" + key + "\" needs {\"rect\": [x, y, w, h]} or {\"circle\": [x, y, r]}");
        else
            area->shapes = {shape};
    }
}

void Marauder::Connect_Hero() {
    parent->onfloor.connect(this, [this] { Skill_2_Land(); });
}

eng::Node* Marauder::stage() const {
    if (!parent) return nullptr;
    if (WorldMaster* w = parent->world()) return w;
    return parent->eng::Node::parent();
}

Targets Marauder::enemies_in(const eng::Area* area) const {
    Targets out;
    if (!parent || !area) return out;
    for (eng::Area* a : area->overlapping_areas()) {
        Character* c = owner_character(a);
        if (!c || c == parent || c->faction == parent->faction) continue;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

void Marauder::_physics_process(double dt) {
    if (parent && parent->animation->current() == "Skill_2") Steer();
    PlayerController::_physics_process(dt);
}

// --- basic attack ------------------------------------------------------------------

void Marauder::Basic_Attack_Start(const std::string& animation) {
    parent->inputvector.x = 0;
    PlayerController::Basic_Attack_Start(animation);
}

// --- skill 1: rock spikes ----------------------------------------------------------------

void Marauder::Skill_1() { parent->animation->play("Skill_1"); }

void Marauder::Summon_Rock_Spikes() {
    if (!parent) return;
    eng::Vec2 at = parent->global_position() + eng::Vec2{float(facing() * skill1offset), 0};
    if (auto* spikes = spawn_carrier<MaruaderSkill1>(stage(), spikespath, "MaruaderSkill1"))
        spikes->Set_Variables(skill1proc, skill1damage, skill1weight, skill1knockback, parent, at);
}

// --- skill 2: leap slam ---------------------------------------------------------------------

void Marauder::Skill_2() {
    parent->velocity.y = -float(parent->jumpspeed * skill2leap);
    parent->Attack_State(1);
    parent->animation->play("Skill_2");
    leaping_ = true;
}

void Marauder::Steer() {
    auto& in = eng::input();
    float drive = (in.strength("Move_Right") - in.strength("Move_Left")) * float(skill2steer);
    parent->inputvector.x = drive;
    bool left = drive < 0;
    if (drive != 0 && parent->sprite->flip_h != left) {
        parent->sprite->flip_h = left;
        parent->HitBox->position.x = -parent->HitBox->position.x;
    }
}

void Marauder::Skill_2_Land() {
    if (!parent || parent->animation->current() != "Skill_2") return;
    leaping_ = false;
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
    Skill2CastTimer->start(animation_length("Skill_2_Land") / parent->attackspeed);
    parent->animation->play("Skill_2_Land");
    skill2velocitydamage = skill2speeddamage * parent->velocity.length();
}

void Marauder::Skill2_Hit() {
    if (!parent) return;
    Targets targets = enemies_in(Skill2InteractArea);
    if (!targets.empty())
        parent->Attack_Damage(0, targets, skill2damage + skill2velocitydamage, skill2knockback, skill2weight,
                              skill2proc);
}

void Marauder::Skill_2_End() {
    if (parent) parent->statelock = false;
    end_cast(2);
}

// --- skill 3: berserk cry -----------------------------------------------------------------------

void Marauder::Skill_3() {
    begin_cast(Skill3CastTimer, "Skill_3");
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
    Skill3Duration->start();
}

void Marauder::Skill_3_Areas() {
    if (!parent) return;
    parent->berserk += 1 + int(enemies_in(Skill3InteractArea).size());
    parent->Update_Stats();
    parent->buffUI.emit("berserk", parent->berserk);
}

void Marauder::Berserk_End() {
    if (!parent) return;
    parent->berserk = 0;
    parent->Update_Stats();
    parent->buffUI.emit("berserk", 0);
}

nlohmann::json Marauder::to_json() const {
    nlohmann::json j = PlayerController::to_json();
    j["skill2velocitydamage"] = skill2velocitydamage;
    j["leaping"] = leaping_;
    return j;
}

bool Marauder::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<Marauder> table = [] {
        eng::MethodTable<Marauder> t;
        t.add("Summon_Rock_Spikes", [](Marauder& m, const nlohmann::json&) { m.Summon_Rock_Spikes(); });
        t.add("Skill2_Hit", [](Marauder& m, const nlohmann::json&) { m.Skill2_Hit(); });
        t.add("Skill_2_Land", [](Marauder& m, const nlohmann::json&) { m.Skill_2_Land(); });
        t.add("Skill_3_Areas", [](Marauder& m, const nlohmann::json&) { m.Skill_3_Areas(); });
        return t;
    }();
    return table.call(*this, method, args) || PlayerController::call(method, args);
}

}  // namespace vethrim
