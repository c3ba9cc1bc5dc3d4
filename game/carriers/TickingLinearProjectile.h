// A slow linear carrier that hits everything of another faction it overlaps
// at every tick of `TickTimer` until its lifetime (`DespawnTimer`) is over.
#pragma once
#include "game/carriers/LinearProjectile.h"

namespace vethrim {

class SoundNode;

class TickingLinearProjectile : public LinearProjectile {
public:
    TickingLinearProjectile();

    bool collisiondamage = false;
    bool enablerotation = false;
    bool orientvelocity = false;

    eng::Timer* TickTimer = nullptr;
    SoundNode* Sound = nullptr;

    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;

protected:
    void launched() override;
    void turn(double dt) override;
    void on_area_entered(eng::Area* area) override;
    void on_despawn() override;
    void Tick();
};

}  // namespace vethrim
