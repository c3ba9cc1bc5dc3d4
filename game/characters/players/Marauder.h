// The Marauder's controller: single heavy blows, rock spikes around the spot in
// front of him, a steerable leap that slams harder the faster he comes down, and
// a berserk cry that grows with the enemies around him.
#pragma once
#include "engine/physics/Area.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

class MarauderLook;

class Marauder : public PlayerController {
public:
    Marauder();

    // The landing's bonus damage modifier; each landing sets it from its speed.
    double skill2velocitydamage = 1;
    // The leap in normal jumps, the steering drive, and the bonus per px/s of landing speed.
    double skill2leap = 1.75, skill2steer = 2, skill2speeddamage = 0.02;
    // Where the spikes rise, ahead of the hero's feet.
    double skill1offset = 16;

    eng::Area* Skill2InteractArea = nullptr;
    eng::Area* Skill3InteractArea = nullptr;
    eng::Timer* Skill3Duration = nullptr;
    MarauderLook* look = nullptr;

    std::string spikespath = "CHARACTERS/Players/MaruaderSkill1";

    // --- key-frame and event operations -------------------------------------------
    void Summon_Rock_Spikes();
    void Skill_2_Land();
    void Skill2_Hit();
    void Skill_3_Areas();

    // True from the leap's take-off until it lands.
    bool leaping() const { return leaping_; }
    nlohmann::json to_json() const override;
    void _physics_process(double dt) override;

protected:
    void Skill_2() override;
    void Skill_3() override;
    void Skill_2_End() override;
    void Connect_Hero() override;

private:
    bool leaping_ = false;
};

}  // namespace vethrim
