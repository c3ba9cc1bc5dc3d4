// What the walking and the flying mob controllers share: a child of the mob's
// Character that finds a target of another faction, owns the detection and
// attack areas and the attack timers, turns the mob and ends it after death.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/physics/Area.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/FieldTable.h"

namespace vethrim {

class Character;

class MobController : public eng::Node, public DumpedPart {
public:
    explicit MobController(std::string name);

    // --- tunables shared by both controllers --------------------------------------
    bool spriteflip = true;
    double attackdamage = 1.0, hitweight = 1.0, knockback = 1.0;
    double skill1cooldown = 1.0, skill2cooldown = 2.0, skill3cooldown = 3.0;

    // --- working state -------------------------------------------------------------------
    eng::Handle<Character> target;
    bool inputlock = true;

    // --- child parts ------------------------------------------------------------------------
    eng::Area* DetectionBox = nullptr;  // queried when the detection timer ends, not every step
    eng::Area* AttackArea = nullptr;    // melee reach; its entries start contact attacks
    eng::Handle<eng::Node> HealthBar;   // a child named "HealthBar", when the mob has one
    eng::Timer* DetectionTimer = nullptr;
    eng::Timer* AttackCooldown = nullptr;
    eng::Timer* AttackTimer = nullptr;
    eng::Timer* DeathTimer = nullptr;
    // Effects controllers and attack objects the prefab lists under "parts"; the
    // key-frame calls the controller does not know go to them, in order.
    std::vector<eng::Handle<eng::Node>> attached;

    // --- events (to effects controllers and attached attack objects) -------------------------
    struct Events {
        eng::Signal<> pickattack;
        eng::Signal<double> skill1cooldown, skill2cooldown, skill3cooldown;  // seconds until ready
        eng::Signal<> manualattacktimeout;
        eng::Signal<double> rangedattack;  // angle in radians
    } events;

    Character* character() const { return character_.get(); }

    void Start_AI() { inputlock = false; }
    virtual void Connect_Nodes() {}
    virtual void Disable_AI(bool disabled);
    virtual void Manual_Attack_Interrupt();
    void Set_Parent_Target();

    // Other-faction characters whose areas overlap `area`, nearest first not guaranteed.
    std::vector<Character*> owners_in(const eng::Area& area) const;
    bool in_attack_area(const Character* c) const;
    // The target search; answers whether a first target was found.
    bool Target_Check();
    // Turns the mob toward a horizontal direction (0 keeps it); answers whether it turned.
    bool face(float direction);

    // Prefab data: "fields", "DetectionBox" and "AttackArea" ([x, y, w, h]), "AttackTimer" (seconds),
    // "parts" (effects controllers and attack objects, each with its "class").
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    nlohmann::json to_json() const override;
    // The mob's carrier spawners (Stinger_Bolt, ThrownAxe, ...) are reached through its controller.
    bool call(const std::string& method, const nlohmann::json& args) override;

    void _ready() override;

protected:
    virtual FieldResult set_field(const std::string& key, const nlohmann::json& value) = 0;
    virtual void on_turned(bool /*flip*/) {}
    // Attack timing is divided by this; a character whose statistics are not built yet counts as 1.
    double attack_speed() const;
    static Character* owner_of(const eng::Area* area);

private:
    eng::Handle<Character> character_;
};

// The controller of a mob, or null for the hero and other characters.
MobController* mob_controller(const Character& c);

// Builds a part a mob controller's prefab lists under "parts" by its "class".
using ControllerPartFactory =
    std::function<std::unique_ptr<eng::Node>(const nlohmann::json& data, std::vector<std::string>& problems)>;
void register_controller_part(const std::string& cls, ControllerPartFactory factory);

}  // namespace vethrim
