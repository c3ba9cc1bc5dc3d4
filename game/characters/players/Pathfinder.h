// The Pathfinder's controller: single arrows, a homing energy arrow, an evasive
// hop that looses a spread of arrows and a vault that rains lances down ahead.
#pragma once
#include "engine/physics/RayCast.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

class PathfinderLook;

class Pathfinder : public PlayerController {
public:
    Pathfinder();

    // Hop drive in base movement speeds, before attack speed, and its launch speed.
    double skill2speed = 3;
    double skill2hop = -400;
    // After the vault: the hop, the drift back, and how far below the ceiling
    // (or the probe's reach) the middle of the body ends.
    double skill3hop = -400;
    double skill3drift = 3;
    double skill3clearance = 54;

    // Bow offsets, authored facing right.
    eng::Vec2 arrowmuzzle{16, -43};
    eng::Vec2 spreadmuzzle{16, -32};
    eng::Vec2 lancemuzzle{16, -32};
    // Slopes of the barrage, steepest first.
    std::vector<double> lanceangles{0.75, 0.6, 0.45, 0.3, 0.15};

    // The vault probe, cast upward from the middle of the body.
    eng::RayCast* Skill3Raycast = nullptr;

    std::string arrowpath = "CHARACTERS/Players/Arrow";
    std::string energyarrowpath = "CHARACTERS/Players/EnergyArrow";
    std::string lancepath = "CHARACTERS/Players/ArrowLance";

    PathfinderLook* look = nullptr;

    // --- key-frame operations --------------------------------------------------------
    void Arrow_Shot();
    void Energy_Arrow();
    void Tri_Shot(double angle);
    void Barrage_Teleport();
    void Fire_Barrage();


protected:
    void Skill_2() override;
    void Skill_3() override;
    void Connect_Hero() override;

private:
    float body_middle() const;  // offset of the body's middle above the feet
};

}  // namespace vethrim
