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

    double basicattackdamage = 1.0, basicattackknockback = 1.0, basicattackweight = 1.0, basicattackproc = 1.0;
    double skill1damage = 1.5, skill1knockback = 1.0, skill1weight = 15.0, skill1proc = 1.0;
    double skill2damage = 2.0, skill2knockback = 1.0, skill2weight = 25, skill2proc = 1.0;
    double skill3damage = 1.0, skill3knockback = 1.0, skill3weight = 1.0, skill3proc = 1.0;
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

    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    void Basic_Attack_Start(const std::string& animation) override;
    void Skill_1() override;
    void Skill_2() override;
    void Skill_3() override;
    void Skill_2_End() override;
    void Skill_3_End() override;
    void Connect_Hero() override;
    std::vector<std::pair<const char*, double*>> tunables() override;

private:
    eng::Node* stage() const;
    eng::Vec2 muzzle(eng::Vec2 authored) const;
    float body_middle() const;  // offset of the body's middle above the feet
    bool vaulting_ = false;     // between the barrage's cast and its release
};

}  // namespace vethrim
