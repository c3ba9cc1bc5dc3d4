// The Azulmancer's placeholder animation: a robed caster with a hood and a
// star-tipped staff, posed from the state and the animation being played; the
// staff flares at each launch, a rune burns under the feet while the walls are
// raised, a halo turns over the head during the missile volley and azure
// sparks mark where a blink lands.
#pragma once
#include "game/characters/players/HeroLook.h"

namespace vethrim {

class AzulmancerLook : public HeroLook {
public:
    AzulmancerLook();

    eng::Sprite* Hood = nullptr;
    eng::Sprite* Staff = nullptr;
    eng::Sprite* StaffGem = nullptr;
    eng::Sprite* Rune = nullptr;
    eng::Sprite* Halo = nullptr;
    eng::ParticleEmitter* GemSparks = nullptr;
    eng::ParticleEmitter* BlinkIn = nullptr;

    // The staff flares as something leaves it.
    void Cast_Flash() { flash_ = 0.16; }
    void Blink(eng::Vec2 from, eng::Vec2 to);


private:
    void Pose(const Moment& m, double dt) override;
    double flash_ = 0, clock_ = 0;
};

}  // namespace vethrim
