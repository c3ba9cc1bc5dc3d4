#include "game/characters/players/PlayerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/GameVariables.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

Character* owner_character(eng::Node* n) {
    while (n && !dynamic_cast<Character*>(n)) n = n->parent();
    return static_cast<Character*>(n);
}

PlayerController::PlayerController(std::string name) : eng::Node(std::move(name)) {
    auto timer = [this](const char* n, double wait) { return make_child<eng::Timer>(n, wait, true); };
    BasicAttackCooldownTimer = timer("BasicAttackCooldownTimer", 0.5);
    BasicAttackComboTimer = timer("BasicAttackComboTimer", 1.0);
    Skill1CastTimer = timer("Skill1CastTimer", 0.5);
    Skill1CooldownTimer = timer("Skill1CooldownTimer", 1.0);
    Skill2CastTimer = timer("Skill2CastTimer", 0.5);
    Skill2CooldownTimer = timer("Skill2CooldownTimer", 1.0);
    Skill3CastTimer = timer("Skill3CastTimer", 0.5);
    Skill3CooldownTimer = timer("Skill3CooldownTimer", 1.0);

    BasicAttackCooldownTimer->timeout.connect(this, [this] {
        skilllock = false;
        if (parent) parent->End_Attack();
    });
    BasicAttackComboTimer->timeout.connect(this, [this] { currentbasicattack = 0; });
    Skill1CastTimer->timeout.connect(this, [this] { end_cast(1); });
    Skill2CastTimer->timeout.connect(this, [this] { Skill_2_End(); });
    Skill3CastTimer->timeout.connect(this, [this] { Skill_3_End(); });
    Skill1CooldownTimer->timeout.connect(this, [this] {
        skill1uses += 1;
        if (skill1uses < skill1maxuses) {
            Skill1CooldownTimer->start();
            startskillUIcooldown.emit(false, true, false, false);
        }
        send_uses();
    });
}

void PlayerController::_enter_tree() { parent = dynamic_cast<Character*>(eng::Node::parent()); }

// The Character's creation step begins with `charactersignals`, so these three
// must exist before it: the controller is ready before its Character.
void PlayerController::_ready() {
    if (WorldMaster* w = world_of(this)) w->Hero_Controller_Ready.emit(*this);
    if (!parent) return;
    parent->itemquiver.connect(this, [this](int quivers) { Update_Skill1_Uses(quivers); });
    parent->charactersignals.connect(this, [this] { Connect_Nodes(); });
    parent->disableplayer.connect(this, [this](bool disabled) { Disable_Control(disabled); });
}

void PlayerController::Connect_Nodes() {
    if (!parent) return;
    parent->playerskills.connect(this, [this](double m) { Update_Cooldowns(m); });
    parent->resetcooldowns.connect(this, [this] { Reset_Cooldowns(); });
    parent->statusbar.connect(this, [this](double maxhealth, double health) { statusbar.emit(maxhealth, health); });
    parent->buffUI.connect(this, [this](const std::string& key, int stack) { buffUI.emit(key, stack); });
    Connect_Hero();
}

void PlayerController::_physics_process(double) {
    trim_flight();
    if (skilllock || !parent || parent->health <= 0) return;
    // Held together, only the last ready one in the order basic attack, skill 1,
    // skill 2, skill 3 starts: it is the one whose animation would play, and
    // starting the others too would spend their charges and cooldowns on casts
    // that never happen, or let the first to end cut the last one short.
    // A key still held starts its action once the hero is free again.
    auto& in = eng::input();
    if (in.is_pressed("Skill3") && Skill3CooldownTimer->is_stopped())
        start_skill_3();
    else if (in.is_pressed("Skill2") && Skill2CooldownTimer->is_stopped())
        start_skill_2();
    else if (in.is_pressed("Skill1") && skill1uses > 0)
        start_skill_1();
    else if (in.is_pressed("Basic_Attack") && BasicAttackCooldownTimer->is_stopped())
        start_basic_attack();
}

void PlayerController::_process(double) {
    // The roll waits for the end of the frame in which the cast ended.
    if (brasscrownpending && parent) {
        brasscrownpending = false;
        parent->Brass_Crown_Roll();
    }
}

void PlayerController::start_basic_attack() {
    skilllock = true;
    std::string animation = "Basic_Attack-" + std::to_string(currentbasicattack + 1);
    if (combohits > 1) {
        if (currentbasicattack == 0) {
            BasicAttackComboTimer->start();
        } else if (currentbasicattack == 1) {
            BasicAttackComboTimer->wait_time = 1.5 * animation_length("Basic_Attack-2");
            BasicAttackComboTimer->start();
        }
        currentbasicattack = currentbasicattack + 1 >= combohits ? 0 : currentbasicattack + 1;
    }
    Basic_Attack_Start(animation);
}

void PlayerController::Basic_Attack_Start(const std::string& animation) {
    parent->Attack_State(1);
    BasicAttackCooldownTimer->start(animation_length(animation) / parent->attackspeed);
    parent->animation->play(animation);
}

void PlayerController::start_skill_1() {
    skilllock = true;
    skill1uses -= 1;
    if (Skill1CooldownTimer->is_stopped()) {
        Skill1CooldownTimer->start();
        startskillUIcooldown.emit(false, true, false, false);
    }
    parent->Attack_State(1);
    Skill1CastTimer->start(animation_length("Skill_1") / parent->attackspeed);
    send_uses();
    parent->inputvector.x = 0;
    Skill_1();
}

void PlayerController::start_skill_2() {
    skilllock = true;
    if (!skill2cooldownatcastend) start_cooldown(2);
    Skill_2();
}

void PlayerController::start_skill_3() {
    skilllock = true;
    if (!skill3cooldownatcastend) start_cooldown(3);
    Skill_3();
}

void PlayerController::begin_cast(eng::Timer* cast, const std::string& animation) {
    parent->Attack_State(1);
    cast->start(animation_length(animation) / parent->attackspeed);
    parent->animation->play(animation);
}

void PlayerController::begin_flight(eng::Timer* cast, const std::string& animation, double speed, int direction) {
    parent->airbornemovement = true;
    begin_cast(cast, animation);
    parent->movementinputlock = true;
    parent->HurtBox->monitorable = false;
    // Flying at drive × base speed × movement modifier for the animation's length
    // / attack speed, it covers speed × base speed × animation length, whatever
    // the movement and attack speeds.
    double modifier = parent->movementspeedmodifier > 0 ? parent->movementspeedmodifier : 1;
    flightdrive = float(speed / modifier * parent->attackspeed * direction);
    flightcast = cast;
    // The body has already moved in this step: flying the first stretch now
    // makes the flight last its whole cast.
    parent->inputvector = {flightdrive * flight_share(cast->time_left()), 0};
    parent->velocity = parent->inputvector * float(parent->basemovementspeed * parent->movementspeedmodifier);
    parent->move_and_slide(parent->velocity);
    trim_flight();
}

void PlayerController::end_flight() {
    flightcast = nullptr;
    if (!parent) return;
    parent->airbornemovement = false;
    parent->HurtBox->monitorable = true;
}

float PlayerController::flight_share(double left) const {
    double dt = tree() ? tree()->physics_dt() : 1.0 / 60;
    return left >= dt ? 1.f : float(std::max(0.0, left) / dt);
}

void PlayerController::trim_flight() {
    if (!flightcast || !parent || flightcast->is_stopped()) return;
    // The body's next move comes after this step's tick of the cast: it flies
    // only what is left then, so a cast that is no whole number of steps does
    // not overshoot.
    double dt = tree() ? tree()->physics_dt() : 1.0 / 60;
    parent->inputvector.x = flightdrive * flight_share(flightcast->time_left() - dt);
}

void PlayerController::start_cooldown(int skill) {
    if (skill == 2) {
        Skill2CooldownTimer->start();
        startskillUIcooldown.emit(false, false, true, false);
    } else if (skill == 3) {
        Skill3CooldownTimer->start();
        startskillUIcooldown.emit(false, false, false, true);
    }
}

void PlayerController::end_cast(int skill) {
    if ((skill == 2 && skill2cooldownatcastend) || (skill == 3 && skill3cooldownatcastend)) start_cooldown(skill);
    skilllock = false;
    if (parent) parent->End_Attack();
    const auto& azul = game_variables().player1azulitem;
    if (azul && *azul == "Brass_Crown") brasscrownpending = true;
}

void PlayerController::Update_Skill1_Uses(int quivers) {
    skill1maxuses = quivers + 1;
    // The first count comes with the hero's first statistics update: a hero
    // enters every stage with all its charges and no recharge running.
    if (!chargescounted) {
        chargescounted = true;
        skill1uses = skill1maxuses;
        send_uses();
    }
    if (skill1uses < skill1maxuses && Skill1CooldownTimer->is_stopped()) {
        Skill1CooldownTimer->start();
        startskillUIcooldown.emit(false, true, false, false);
    }
}

void PlayerController::Update_Cooldowns(double skillcooldownmodifier) {
    double m = skillcooldownmodifier > 0 ? skillcooldownmodifier : 1;
    // A run under way keeps its length; the new one applies from the next start.
    Skill1CooldownTimer->wait_time = skill1cooldown / m;
    Skill2CooldownTimer->wait_time = skill2cooldown / m;
    Skill3CooldownTimer->wait_time = skill3cooldown / m;
    updateskillUI.emit(false, Skill1CooldownTimer->wait_time, Skill2CooldownTimer->wait_time,
                       Skill3CooldownTimer->wait_time);
}

void PlayerController::Reset_Cooldowns() {
    Skill1CooldownTimer->stop();
    Skill2CooldownTimer->stop();
    Skill3CooldownTimer->stop();
    skill1uses = skill1maxuses;
    resetskillcooldowns.emit();
    send_uses();
}

void PlayerController::Disable_Control(bool disabled) {
    Skill1CastTimer->stop();
    if (disablestopsskill2cast) Skill2CastTimer->stop();
    Skill3CastTimer->stop();
    skilllock = disabled;
}

void PlayerController::send_uses() { updateskillUIuses.emit(basicattackuses, skill1uses, skill2uses, skill3uses); }

double PlayerController::animation_length(const std::string& name) const {
    const eng::Animation* a = parent ? parent->animation->get(name) : nullptr;
    if (a && a->length > 0) return a->length;
    eng::log_warn_once("hero-animation:" + name,
                       (parent ? parent->assetpath : std::string("hero")) + ": no animation \"" + name +
                           "\"; it lasts 0.5 s");
    return 0.5;
}

int PlayerController::facing() const { return parent && parent->sprite->flip_h ? -1 : 1; }

std::vector<std::pair<const char*, double*>> PlayerController::tunables() {
    return {{"skill1cooldown", &skill1cooldown}, {"skill2cooldown", &skill2cooldown},
            {"skill3cooldown", &skill3cooldown}};
}

void PlayerController::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("name") && data["name"].is_string()) set_name(data["name"].get<std::string>());
    if (data.contains("fields")) {
        if (!data["fields"].is_object()) {
            problems.push_back("\"fields\" is not an object");
        } else {
            auto known = tunables();
            for (auto& [key, value] : data["fields"].items()) {
                auto it = std::find_if(known.begin(), known.end(), [&](auto& f) { return key == f.first; });
                if (it == known.end())
                    problems.push_back("unknown field \"" + key + "\"");
                else if (!value.is_number())
                    problems.push_back("field \"" + key + "\" is not a number");
                else
                    *it->second = value.get<double>();
            }
        }
    }
    if (data.contains("timers")) {
        if (!data["timers"].is_object()) {
            problems.push_back("\"timers\" is not an object");
        } else {
            for (auto& [key, value] : data["timers"].items()) {
                auto* t = dynamic_cast<eng::Timer*>(find_child(key));
                if (!t)
                    problems.push_back("unknown timer \"" + key + "\"");
                else if (!value.is_number() || value.get<double>() <= 0)
                    problems.push_back("timer \"" + key + "\" needs a positive duration");
                else
                    t->wait_time = value.get<double>();
            }
        }
    }
}

nlohmann::json PlayerController::to_json() const {
    nlohmann::json j;
    j["skilllock"] = skilllock;
    j["currentbasicattack"] = currentbasicattack;
    j["skill1uses"] = skill1uses;
    j["skill1maxuses"] = skill1maxuses;
    // Time left on each timer, 0 when stopped.
    for (auto& c : children())
        if (auto* t = dynamic_cast<const eng::Timer*>(c.get())) j[t->name()] = t->time_left();
    return j;
}

bool PlayerController::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<PlayerController> table = [] {
        eng::MethodTable<PlayerController> t;
        t.add("Reset_Cooldowns", [](PlayerController& c, const nlohmann::json&) { c.Reset_Cooldowns(); });
        t.add("Disable_Control",
              [](PlayerController& c, const nlohmann::json& a) { c.Disable_Control(eng::arg(a, 0, true)); });
        return t;
    }();
    return table.call(*this, method, args) || eng::Node::call(method, args);
}

}  // namespace vethrim
