#include "game/effects/LightFlicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace vethrim {

namespace {

// A gradient in -1..1 for each lattice point.
double flicker_gradient(uint64_t seed, int64_t cell) {
    uint64_t h = seed ^ (static_cast<uint64_t>(cell) * 0x9e3779b97f4a7c15ull);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return double(h >> 11) / double(1ull << 53) * 2.0 - 1.0;
}

}  // namespace

LightFlicker::LightFlicker() : eng::Light2D("LightFlicker") {
    radius = 260;
    color = {1.0f, 0.72f, 0.38f, 1};
    // It lights the stage's layers from the backdrop's front upward.
    z_index = -100;
}

double LightFlicker::noise(double at) const {
    double x = at / kPeriod;
    double cell = std::floor(x);
    double t = x - cell;
    double a = flicker_gradient(seed_, int64_t(cell)) * t;
    double b = flicker_gradient(seed_, int64_t(cell) + 1) * (t - 1.0);
    double fade = t * t * t * (t * (t * 6 - 15) + 10);
    // Gradient noise peaks near half its gradients' range: double it to fill -1..1.
    return std::clamp(2.0 * (a + (b - a) * fade), -1.0, 1.0);
}

void LightFlicker::_ready() {
    seed_ = static_cast<uint64_t>(eng::rng().randi_range(0, 0x7fffffff)) * 0x2545f4914f6cdd1dull + 1;
    noiseposition = double(eng::rng().randi_range(0, 99999999));
    update_energy();
}

void LightFlicker::_process(double) {
    noiseposition += kStep;
    if (noiseposition > kWrap) noiseposition = 0;
    update_energy();
}

}  // namespace vethrim
