// A damage field on the ground: it hits everything of another faction in its
// `InteractArea` at every `HitTimer` tick (19 times), or once in a single burst.
#pragma once
#include "game/carriers/GroundPlacement.h"

namespace vethrim {

class SoundNode;

class StaticDOTProjectile : public GroundCarrier {
public:
    StaticDOTProjectile();

    static constexpr int kTicks = 20;

    bool tickattack = true;
    bool lit = true;
    int ticks = 0;

    eng::Area* InteractArea = nullptr;
    eng::Timer* HitTimer = nullptr;
    eng::ParticleEmitter* Initial = nullptr;
    eng::ParticleEmitter* Central = nullptr;
    eng::ParticleEmitter* Body = nullptr;
    SoundNode* Sound = nullptr;

    // `summonposition` is a world point; the field drops onto the ground below it.
    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       double totaldamage, eng::Vec2 summonposition);
    void list_fields(std::vector<CarrierField>& out) override;
    void _ready() override;

protected:
    void On_Hit_Timer();
};

}  // namespace vethrim
