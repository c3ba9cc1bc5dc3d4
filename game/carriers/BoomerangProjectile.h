// A thrown carrier that curves back to its source: its pull home grows over
// five seconds, and once `ReturnTimer` has run it ends on reaching the source.
#pragma once
#include "game/carriers/LinearProjectile.h"

namespace vethrim {

class SoundNode;

class BoomerangProjectile : public LinearProjectile {
public:
    BoomerangProjectile();

    bool spinning = false;
    double lauchmult = 1.0;
    double returnweight = 0.001;
    bool returning = false;

    eng::Timer* ReturnTimer = nullptr;
    SoundNode* Sound = nullptr;

    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;

    // Where it flies home to: the source raised 24 px.
    static constexpr eng::Vec2 kCatchOffset{0, -24};
    static constexpr float kCatchDistance = 40;

protected:
    double launch_speed() const override { return maxspeed * lauchmult; }
    void launched() override;
    void carrier_step(double dt) override;

private:
    double flight_ = 0;  // seconds since the throw
};

}  // namespace vethrim
