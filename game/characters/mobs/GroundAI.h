// The controller of a walking mob or boss: chases its target (or keeps its
// distance and flees), climbs with jump and fall points, teleports between spawn
// paths and decides when to strike with a melee, ranged or skill attack.
#pragma once
#include "engine/core/Handle.h"
#include "game/characters/mobs/GroundAIPathing.h"
#include "game/characters/mobs/MobController.h"

namespace vethrim {

class WorldNode;

class GroundAI : public MobController {
public:
    GroundAI();

    // --- tunables (prefab "fields") ------------------------------------------------------
    bool rangedattack = false;
    bool hybrid = false;
    bool rangedAI = false;
    bool multipleattacks = false;
    bool multipleattacksmelee = false;
    double maxrange = 1200, minrange = 0;
    double rangedoffset = 300, fleeoffset = 100;
    double attack1cooldown = 1.0, attack2cooldown = 3.0;
    double baseskillcooldown = 3.0;
    double attackteleportcooldown = 1.0;
    bool teleporting = false;
    double teleportdistance = 500;
    bool climbing = false;

    // --- working state ---------------------------------------------------------------------------
    eng::Vec2 targetposition;  // the target's position as last sampled
    bool targetpositionoverride = false;
    eng::Vec2 overrideposition;
    double overrideduration = 10;
    bool flee = false;
    bool meleeoverride = false;
    eng::Handle<WorldNode> teleportnode;
    bool teleporttotarget = false;  // the chosen path does not lead to the target: go to it
    double teleportcooldown = 0;
    eng::Handle<GroundAIPathing> navigationAI;
    double navigationcooldown = 0;

    // --- operations for animations and effects controllers ------------------------------------
    void Basic_Attack();
    void Ranged_Attack();
    void Skill_1() { skill(1); }
    void Skill_2() { skill(2); }
    void Skill_3() { skill(3); }
    void Pass_Attack();
    void Manual_Teleport();
    void Teleport();
    void Teleport_to_Target();
    void Activate_Melee_Override() { meleeoverride = true; }
    void Gen_Navigation_Check();
    void Jump_Navigation_Check();
    void Fall_Navigation_Check();
    void Teleport_Node_Select();

    // When the attack cooldown ends.
    void Attack_Decision();

    nlohmann::json to_json() const override;
    void _ready() override;
    void _process(double dt) override;
    void _physics_process(double dt) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    FieldResult set_field(const std::string& key, const nlohmann::json& value) override;
    void on_turned(bool flip) override;

private:
    void detection();
    void contact(eng::Area* area);
    void navigation_step(double dt, Character& self, const Character& t);
    void chase_step(double dt, Character& self, const Character& t);
    void start_attack(const std::string& animation, double cooldown);
    void skill(int n);
    void retry_soon();
    void create_probe();
    bool line_clear(const Character& t);
    bool free_to_jump(const Character& self) const;
    void navigate_to(eng::Vec2 point);
    bool probe_due_ = false;
};

}  // namespace vethrim
