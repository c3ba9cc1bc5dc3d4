// The Bounty Hunter's controller: a blunderbuss spread, a piercing shot, an
// evasive roll that leaves a bouncing bomb behind and a lobbed mortar shell.
#pragma once
#include "game/characters/players/PlayerController.h"

namespace vethrim {

class BountyHunterLook;
class SmokeParticles;

class BountyHunter : public PlayerController {
public:
    BountyHunter();

    double basicattackdamage = 1.0, basicattackknockback = 1.0, basicattackweight = 1.0, basicattackproc = 1.0;
    double skill1damage = 1.5, skill1knockback = 1.0, skill1weight = 15.0, skill1proc = 1.0;
    double skill2damage = 2, skill2knockback = 1, skill2weight = 25, skill2proc = 1.0;
    double skill3damage = 1.0, skill3knockback = 1.0, skill3weight = 1.0, skill3proc = 1.0;
    // Roll drive in base movement speeds, before attack speed.
    double skill2speed = 3;
    // Largest vertical part of a pellet's direction either way of level.
    double pelletspread = 0.2;
    // How far ahead of the hero the mortar aims.
    double mortarrange = 400;

    // Muzzles, authored facing right.
    eng::Vec2 blunderbussmuzzle{16, -43};
    eng::Vec2 piercingmuzzle{40, -38};
    eng::Vec2 mortarmuzzle{28, -35};
    eng::Vec2 bombdrop{0, -32};

    std::string pelletpath = "CHARACTERS/Players/BlunderbussShot";
    std::string piercingpath = "CHARACTERS/Players/PiercingShot";
    std::string bombpath = "CHARACTERS/Players/Bomb";
    std::string shellpath = "CHARACTERS/Players/MortarShell";
    std::string smokepath = "CHARACTERS/Players/SmokeParticles";

    BountyHunterLook* look = nullptr;

    // --- key-frame operations --------------------------------------------------------
    void Blunderbuss_Shot(bool particles);
    void Piercing_Shot();
    void Drop_Bomb();
    void Fire_Mortar();

    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    void Basic_Attack_Start(const std::string& animation) override;
    void Skill_1() override;
    void Skill_2() override;
    void Skill_3() override;
    void Skill_2_End() override;
    std::vector<std::pair<const char*, double*>> tunables() override;

private:
    // Where carriers and effects go: the stage's director, else the hero's own parent.
    eng::Node* stage() const;
    eng::Vec2 muzzle(eng::Vec2 authored) const;
    // A puff at a world point, blowing out of a muzzle that points left or right.
    SmokeParticles* Smoke(eng::Vec2 at, bool left);
};

}  // namespace vethrim
