/*
 * Produces a repeatable stream of numbers: randi steps a 64-bit state and scrambles the old value
 * into 32 bits, and the ranged and fractional draws build on it. Callers of rng() share one
 * stream, so an extra draw anywhere shifts the results after it.
 */
#include "engine/core/Random.h"

namespace eng {

Random& rng() {
    static Random instance;
    return instance;
}

// PCG32: small, fast and the same sequence on every platform.
void Random::set_seed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    randi();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    randi();
}

uint32_t Random::randi() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift below 32 when rot is 0; shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::randi_range(int lo, int hi) {
    if (hi < lo) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    // Needs 64 bits: the full int range has a span of 2^32. For 1 to 6 the span is 6, and the high
    // half of the product is 0 to 5.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    // Lemire's multiply-shift with rejection: unbiased.
    uint64_t m = uint64_t(randi()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // Equals 2^32 mod span, 4 for a span of 6; low halves under it are redrawn.
        uint32_t threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = uint64_t(randi()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(int64_t(lo) + int64_t(m >> 32));
}

// Keeps 27 bits and divides by 2^27, so the largest result stays below 1.
double Random::randf() { return (randi() >> 5) * (1.0 / 134217728.0); }

double Random::randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }

}  // namespace eng
