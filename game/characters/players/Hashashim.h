// The Hashashim's controller: a two-hit lunging combo, a thrown chakram, a
// steerable whirlwind it cannot be struck in, and a shadow strike that darts
// onto the first enemy ahead and refreshes every cooldown when it kills.
#pragma once
#include "engine/physics/Area.h"
#include "engine/physics/RayCast.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

class HashashimLook;
class SoundNode;

class Hashashim : public PlayerController {
public:
    Hashashim();

    double skill3castdistance = 400;
    bool skill3kill = false;
    // The whirlwind's top drive and the share of the way it turns toward it each step.
    double skill2steer = 1.5, skill2turn = 0.05;
    // Stopping short of a wall: this much room between the body and the wall.
    double skill3wallgap = 10;

    eng::Area* Skill2HitArea = nullptr;
    eng::RayCast* Skill3GroundCast = nullptr;
    eng::RayCast* Skill3GroundCast2 = nullptr;
    eng::RayCast* Skill3CollisionCast = nullptr;
    eng::ParticleEmitter* Skill2Back = nullptr;
    eng::ParticleEmitter* Skill2Back2 = nullptr;
    eng::ParticleEmitter* Skill2Front = nullptr;
    eng::ParticleEmitter* Skill2Front2 = nullptr;
    eng::ParticleEmitter* Skill3Initial = nullptr;
    eng::ParticleEmitter* Skill3Land = nullptr;
    SoundNode* Skill2Sound = nullptr;
    HashashimLook* look = nullptr;

    std::string chakrampath = "CHARACTERS/Players/Chakram";

    // --- key-frame operations --------------------------------------------------------
    void Chakram();
    void Whirlwind_Hit();
    void Skill_3_Ground_Check();
    void Skill_3_Hit();
    void Skill_3_Initial_Particle();
    void Skill_3_Final_Particle();

    nlohmann::json to_json() const override;
    void _physics_process(double dt) override;

protected:
    void Skill_2() override;
    void Skill_3() override;
    void Skill_2_End() override;
    void Skill_3_End() override;
    void Connect_Hero() override;

private:
    void Steer(bool at_once);
    void Whirl_Emitters(bool on);
    void exclude_own_parts();
};

}  // namespace vethrim
