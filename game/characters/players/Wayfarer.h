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

    double skill1castdistance = 1500;
    // Dash drive in base movement speeds, before attack speed.
    double skill2speed = 5;

    eng::RayCast* Skill1RayCast = nullptr;
    eng::Timer* Skill3Duration = nullptr;
    WayfarerLook* look = nullptr;

    std::string shadowpath = "CHARACTERS/Players/WayfarerShadow";
    std::string impactpath = "EFFECTS/Bullet-Impact";

    // --- key-frame operations --------------------------------------------------------
    void Skill_1_Cast();
    void Skill2_Shadow();
    void Skill2_Hit(eng::Area* area);


protected:
    void Skill_2() override;
    void Skill_3() override;
    void Connect_Hero() override;
};

}  // namespace vethrim
