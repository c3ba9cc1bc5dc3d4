// The Azulmancer's controller: a fireball, a chain of flame walls marching
// forward, a short blink that stops before walls and a volley of seeking missiles.
#pragma once
#include "engine/physics/RayCast.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

class AzulmancerLook;

class Azulmancer : public PlayerController {
public:
    Azulmancer();

    double basicattackspeed = 1000;  // px/s of the fireball
    double skill2castdistance = 300;
    double skill2stopmargin = 10;

    // Both probes start at the body's leading edge: the lower one just above the
    // feet, the upper one at head height (offsets from the feet).
    eng::RayCast* Skill2RayCast = nullptr;
    eng::RayCast* Skill2RayCast2 = nullptr;
    double skill2lowerprobe = -16, skill2upperprobe = -84;
    AzulmancerLook* look = nullptr;

    std::string fireballpath = "CHARACTERS/Players/AzulmancerFireball";
    std::string wallpath = "CHARACTERS/Players/AzulmancerSkill1";
    std::string missilepath = "CHARACTERS/Players/AzulmancerSkill3SeekingProjectile";
    std::string shadowpath = "CHARACTERS/Players/AzulmancerBlinkShadow";  // left where the blink began

    // --- key-frame operations --------------------------------------------------------
    void Launch_Basic_Attack_Projectile();
    // `dir` 0 starts a chain in front of the hero; otherwise the wall goes 32 px
    // beyond `location` toward `dir`.
    void Create_Flame_Wall(int dir, eng::Vec2 location, int amount);
    void Skill_2_Cast();
    void Skill_3_Projectile();

    // How far a blink toward `facing` would carry the hero from where it stands.
    double Blink_Length();


protected:
    void Skill_2() override;
    void Skill_3() override;
    void Connect_Hero() override;
};

}  // namespace vethrim
