// The Marauder's placeholder animation: a broad hero with a great axe that is
// swung by the animation being played, the leap's trail, the landing's
// shockwave, the cry's ring and the berserk glow that grows with its stacks.
#pragma once
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;

class MarauderLook : public eng::Node {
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

    void _process(double dt) override;

private:
    void place_axe(float angle, float face, eng::Vec2 stretch);
    void burst(eng::Sprite* ring, double& clock, double length, eng::Vec2 from, eng::Vec2 to, double dt);
    std::string lastanim_;
    bool wasairborne_ = false;
    double landsquash_ = 0, shockclock_ = -1, roarclock_ = -1, glowclock_ = 0;
    float axe_ = -0.6f;
};

}  // namespace vethrim
