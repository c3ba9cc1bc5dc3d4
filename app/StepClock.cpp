/*
 * Unpaid fractions of a step carry over to the next call.
 */
#include "app/StepClock.h"

#include <algorithm>

namespace vethrim {

int StepClock::due(double elapsed, double step_length, int rate, bool paced_by_display) {
    owed_ += std::max(0.0, elapsed) * rate;
    const int most = 8 * std::max(1, rate);
    const int least = paced_by_display ? 0 : rate;
    const int steps = std::clamp(int(owed_ / step_length), least, most);
    // The forced minimum can cost more than is owed, so debt stops at zero.
    owed_ = steps == most ? 0 : std::max(0.0, owed_ - steps * step_length);
    return steps;
}

}  // namespace vethrim
