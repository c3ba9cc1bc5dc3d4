// The Wayfarer's placeholder animation: poses the flat hero sprite (lean,
// squash and stretch) from the state and the animation being played, and
// shows the muzzle flash, the dash trail and the buff's glow.
#pragma once
#include "game/characters/players/HeroLook.h"

namespace vethrim {

class WayfarerLook : public HeroLook {
public:
    WayfarerLook();

    eng::Sprite* Muzzle = nullptr;
    eng::Sprite* BuffGlow = nullptr;
    eng::ParticleEmitter* DashTrail = nullptr;
    eng::ParticleEmitter* BuffAura = nullptr;
    eng::ParticleEmitter* BuffBurst = nullptr;


private:
    void Pose(const Moment& m, double dt) override;
    struct Stance {
        eng::Vec2 stretch{1, 1};
        float rotation = 0;
        bool snap = false;  // set at once instead of eased toward
    };
    Stance pose_for(const Character& c, double phase);
    double glowclock_ = 0;
    int buffwas_ = 0;
};

}  // namespace vethrim
