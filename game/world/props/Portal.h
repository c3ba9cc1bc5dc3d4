// The portal: a way out that, once its opening delay has passed, takes the hero
// to the next stage when used; or an arrival effect that fades by itself.
#pragma once
#include "engine/core/Timer.h"
#include "engine/render/Nodes2D.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class Portal : public InteractableProp {
public:
    Portal();

    bool entrance = false;
    bool redportal = false;

    eng::ParticleEmitter* PortalSprite = nullptr;
    eng::ParticleEmitter* ActivationBurst = nullptr;
    eng::Timer* Timer = nullptr;
    eng::Timer* StageTimer = nullptr;

    void Appear();
    void Disappear();
    void Activate_Portal();
    void _on_Timer_timeout();
    void _on_StageTimer_timeout();
    // The portal is not loot: the boss event leaves it alone.
    void Boss_Altar_Toggle(bool) override {}

    void _ready() override;

protected:
    void Use() override { Activate_Portal(); }
};

}  // namespace vethrim
