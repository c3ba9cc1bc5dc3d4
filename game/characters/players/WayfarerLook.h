// The Wayfarer's placeholder animation: poses the flat hero sprite (lean,
// squash and stretch) from the state and the animation being played, and
// shows the muzzle flash, the dash trail and the buff's glow.
#pragma once
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;

class WayfarerLook : public eng::Node {
public:
    WayfarerLook();

    eng::Sprite* Muzzle = nullptr;
    eng::Sprite* BuffGlow = nullptr;
    eng::ParticleEmitter* DashTrail = nullptr;
    eng::ParticleEmitter* BuffAura = nullptr;
    eng::ParticleEmitter* BuffBurst = nullptr;

    void _process(double dt) override;

private:
    struct Pose {
        eng::Vec2 stretch{1, 1};
        float rotation = 0;
        bool snap = false;  // set at once instead of eased toward
    };
    Pose pose_for(const Character& c, double phase);
    bool wasairborne_ = false;
    double landsquash_ = 0, glowclock_ = 0;
    int buffwas_ = 0;
};

}  // namespace vethrim
