// The controller of a flying mob or boss: hovers toward its target with
// smoothed steering and a random offset, and attacks by diving through it, by a
// ranged animation, by an attached beam or through an effects controller.
#pragma once
#include "game/characters/mobs/MobController.h"

namespace vethrim {

class AirborneAI : public MobController {
public:
    AirborneAI();

    // --- tunables (prefab "fields") ---------------------------------------------------------
    bool rangedattack = false;
    bool uniqueattack = false;
    bool multipleattacks = false;
    double attackmovementspeed = 1.5;
    double spriteflipcooldown = 0.0;
    double proc = 1.0;
    double heightoffset = 200;
    double basicattackcooldown = 2.0;

    // --- working state --------------------------------------------------------------------------
    eng::Vec2 targetvector;  // unit vector toward the current aim point
    eng::Vec2 targetoffset;

    void Set_Target_Offset();
    void Air_Attack();
    void Air_Attack_Hit(eng::Area* area);
    void Skill_1() { skill(1); }
    void Skill_2() { skill(2); }
    void Skill_3() { skill(3); }
    void Pass_Attack();
    void Manual_Attack_Timeout();
    void Attack_Decision();

    void Connect_Nodes() override;
    void Disable_AI(bool disabled) override;
    nlohmann::json to_json() const override;
    void _ready() override;
    void _physics_process(double dt) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    FieldResult set_field(const std::string& key, const nlohmann::json& value) override;

private:
    void steer(double dt, Character& self, const Character& t);
    void turn(float direction);
    void skill(int n);
    void contact(eng::Area* area);
    double diveduration_ = 0.8;  // the prefab's AttackTimer; skills and shots reuse the timer
};

}  // namespace vethrim
