// The Bounty Hunter's placeholder look: a long coat with a wide hat and a gun
// that kicks with each shot, a flash at the muzzle, a tumbling roll and the
// barrel raised for the mortar.
#pragma once
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;

class BountyHunterLook : public eng::Node {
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

    void _process(double dt) override;

private:
    double flashleft_ = 0, flashtime_ = 0.08, kick_ = 0;
    bool wasairborne_ = false;
    double landsquash_ = 0;
};

}  // namespace vethrim
