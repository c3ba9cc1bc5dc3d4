// The one seeded random source of the process: a seed reproduces a whole run.
#pragma once
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { set_seed(seed); }
    void set_seed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    // Draws a fresh seed from the current stream ("seed the generator afresh").
    void randomize() { set_seed((uint64_t(randi()) << 32) | randi()); }

    uint32_t randi();                         // uniform over all 32-bit values
    int randi_range(int lo, int hi);          // uniform whole number in [lo, hi]
    double randf();                           // uniform in [0, 1)
    double randf_range(double lo, double hi); // uniform in [lo, hi]

private:
    uint64_t state_ = 0, inc_ = 0, seed_ = 0;
};

Random& rng();

}  // namespace eng
