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


protected:
    void Skill_2() override;
    void Skill_3() override;

private:
    // A puff at a world point, blowing out of a muzzle that points left or right.
    SmokeParticles* Smoke(eng::Vec2 at, bool left);
};

}  // namespace vethrim
