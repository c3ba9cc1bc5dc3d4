// The raw damage of one status tick and how far a status wears off at the end
// of its duration. The character's resistance is applied afterwards.
#pragma once
#include <algorithm>
#include <cmath>

namespace vethrim::status {

inline double bleed_tick(double base, int stacks) { return std::trunc(base * std::pow(stacks, 1.35) * 0.2); }
inline double burn_tick(double strength, int stacks) { return std::max(4.0, std::trunc(strength * stacks * 0.2)); }
// Poison scales with what is left of the victim, so it bites hardest on big mobs.
inline double poison_tick(double health, int stacks) {
    return std::max(5.0 * stacks, std::trunc(health * 0.005 * stacks * 0.5));
}
inline double freeze_tick(double base, int stacks) { return std::trunc(base * std::pow(stacks, 1.1) * 0.5); }

// Burn, poison and freeze halve at the end of each duration; a last stack goes whole.
inline int halving_loss(int stacks) { return stacks == 1 ? 1 : stacks / 2; }

// Countdowns lose a little to rounding on every subtraction; without this slack a
// two-second bleed would tick an eleventh time.
inline bool ran_out(double countdown) { return countdown <= 1e-9; }

}  // namespace vethrim::status
