// A bouncing bomb: rolled out along a direction, it bounces off the terrain
// and bursts when its fuse (`ArmTimer`) ends, hitting all it overlaps once.
#pragma once
#include "game/carriers/Carrier.h"

namespace vethrim {

class SoundNode;

class TimedProjectile : public Carrier {
public:
    TimedProjectile();

    double launchspeed = 0.0;
    double armdelay = 2.0;

    eng::Timer* ArmTimer = nullptr;
    eng::ParticleEmitter* Explosion = nullptr;
    eng::ParticleEmitter* Explosion2 = nullptr;
    eng::ParticleEmitter* Shadow = nullptr;
    SoundNode* Sound = nullptr;

    // `startposition` is a world point; `direction` is ±1.
    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* damagesource,
                       double totaldamage, eng::Vec2 startposition, double direction);
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;

protected:
    void carrier_step(double dt) override;
};

}  // namespace vethrim
