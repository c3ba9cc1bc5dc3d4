// A light that flickers like a flame: its energy follows a smooth noise that
// walks on by half a step every frame, from a random place for each light.
#pragma once
#include <cstdint>

#include "engine/render/Nodes2D.h"

namespace vethrim {

class LightFlicker : public eng::Light2D {
public:
    LightFlicker();

    double noiseposition = 0;  // where on the noise the light stands now
    static constexpr double kStep = 0.5;
    static constexpr double kWrap = 100000000.0;
    static constexpr double kPeriod = 30.0;

    // Smooth noise in -1..1 with features kPeriod steps apart.
    double noise(double at) const;

    void _ready() override;
    void _process(double dt) override;

private:
    uint64_t seed_ = 0;
    void update_energy() { energy = float((noise(noiseposition) + 1.0) / 2.0 + 0.25); }
};

}  // namespace vethrim
