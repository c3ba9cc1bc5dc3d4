// The Bounty Hunter's placeholder look: a long coat with a wide hat and a gun
// that kicks with each shot, a flash at the muzzle, a tumbling roll and the
// barrel raised for the mortar.
#pragma once
#include "game/characters/players/HeroLook.h"

namespace vethrim {

class BountyHunterLook : public HeroLook {
public:
    BountyHunterLook();

    eng::Sprite* HatBrim = nullptr;
    eng::Sprite* HatCrown = nullptr;
    eng::Sprite* Sash = nullptr;
    eng::Sprite* Gun = nullptr;
    eng::Sprite* Flash = nullptr;
    eng::ParticleEmitter* RollDust = nullptr;

    // A flash at the end of the barrel, `scale` times the pellet's.
    void Muzzle_Flash(float scale);


private:
    void Pose(const Moment& m, double dt) override;
    double flashleft_ = 0, flashtime_ = 0.08, kick_ = 0;
};

}  // namespace vethrim
