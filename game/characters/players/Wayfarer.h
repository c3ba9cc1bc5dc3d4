// The Wayfarer's controller: a three-hit lunging combo, a long-range shot,
// an untouchable dash strike and a timed self-buff.
#pragma once
#include "engine/physics/RayCast.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

class WayfarerLook;

class Wayfarer : public PlayerController {
public:
    Wayfarer();

    double basicattackproc = 1;
    double skill1castdistance = 1500;
    double skill1damage = 1.5, skill1knockback = 1, skill1weight = 15, skill1proc = 1;
    double skill2damage = 2, skill2knockback = 1, skill2weight = 25, skill2proc = 2;
    // Dash drive in base movement speeds, before attack speed.
    double skill2speed = 5;

    eng::RayCast* Skill1RayCast = nullptr;
    eng::Timer* Skill3Duration = nullptr;
    WayfarerLook* look = nullptr;

    std::string shadowpath = "CHARACTERS/Players/WayfarerShadow";
    std::string impactpath = "EFFECTS/Bullet-Impact";

    // --- key-frame operations --------------------------------------------------------
    void Basic_Attack_Dash();
    void Basic_Attack_Hold();
    void Skill_1_Cast();
    void Skill2_Shadow();
    void Skill2_Hit(eng::Area* area);

    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    void Skill_1() override;
    void Skill_2() override;
    void Skill_3() override;
    void Skill_2_End() override;
    void Connect_Hero() override;
    std::vector<std::pair<const char*, double*>> tunables() override;

private:
    void Buff(bool on);
    // Where carriers and effects go: the stage's director, else the hero's own parent.
    eng::Node* stage() const;
    void exclude_own_parts();
};

}  // namespace vethrim
