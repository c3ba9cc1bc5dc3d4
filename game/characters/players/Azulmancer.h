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

    double basicattackdamage = 2.5, basicattackknockback = 1.0, basicattackweight = 1.0, basicattackproc = 1.0;
    double basicattackspeed = 1000;  // px/s of the fireball
    double skill1damage = 1.5, skill1knockback = 1.0, skill1weight = 15.0, skill1proc = 1.0;
    double skill2castdistance = 300;
    double skill2stopmargin = 10;
    double skill3damage = 1.2, skill3knockback = 1.0, skill3weight = 1.0, skill3proc = 0.8;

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

    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    void Basic_Attack_Start(const std::string& animation) override;
    void Skill_1() override;
    void Skill_2() override;
    void Skill_3() override;
    void Connect_Hero() override;
    std::vector<std::pair<const char*, double*>> tunables() override;

private:
    eng::Node* stage() const;
    void exclude_own_parts();
};

}  // namespace vethrim
