// The Marauder's placeholder animation: a broad hero with a great axe that is
// swung by the animation being played, the leap's trail, the landing's
// shockwave, the cry's ring and the berserk glow that grows with its stacks.
#pragma once
#include "game/characters/players/HeroLook.h"

namespace vethrim {

class MarauderLook : public HeroLook {
public:
    MarauderLook();

    eng::Sprite* Haft = nullptr;
    eng::Sprite* AxeHead = nullptr;
    eng::Sprite* Shockwave = nullptr;
    eng::Sprite* RoarRing = nullptr;
    eng::Sprite* RageGlow = nullptr;
    eng::ParticleEmitter* LeapTrail = nullptr;
    eng::ParticleEmitter* Dust = nullptr;
    eng::ParticleEmitter* RageEmbers = nullptr;

    // The axe's angle from upright, toward the facing, at a point (0 to 1) of an animation.
    static float axe_angle(const std::string& animation, double phase);


private:
    void Pose(const Moment& m, double dt) override;
    void place_axe(float angle, float face, eng::Vec2 stretch);
    void burst(eng::Sprite* ring, double& clock, double length, eng::Vec2 from, eng::Vec2 to, double dt);
    std::string lastanim_;
    double shockclock_ = -1, roarclock_ = -1, glowclock_ = 0;
    float axe_ = -0.6f;
};

}  // namespace vethrim
