#include <gtest/gtest.h>

#include "app/StepClock.h"

namespace vethrim {
namespace {

constexpr double kStep = 1.0 / 60;

// Steps run over one second of frames at `hz`.
int steps_in_a_second(double hz, int rate, bool paced_by_display) {
    StepClock clock;
    int steps = 0;
    for (int frame = 0; frame < int(hz); ++frame) steps += clock.due(1.0 / hz, kStep, rate, paced_by_display);
    return steps;
}

TEST(StepClock, KeepsToRealTimeAtAnyFrameRate) {
    struct Case {
        double hz;
        int rate;
        bool paced_by_display;
        int low, high;
    } cases[] = {
        {60, 1, false, 60, 60},   // paced at the step rate: a step a frame
        {144, 1, true, 59, 60},   // vertical sync faster than the steps: some frames without one
        {240, 1, true, 59, 60},
        {30, 1, true, 59, 60},    // a slow display: two steps a frame
        {60, 4, false, 240, 240}, // a replay watched at x4
        {60, 0, false, 0, 0},     // a paused replay
    };
    for (const auto& c : cases)
        EXPECT_GE(steps_in_a_second(c.hz, c.rate, c.paced_by_display), c.low) << c.hz << " Hz x" << c.rate;
    for (const auto& c : cases)
        EXPECT_LE(steps_in_a_second(c.hz, c.rate, c.paced_by_display), c.high) << c.hz << " Hz x" << c.rate;
}

TEST(StepClock, AFrameAtTheStepRateHoldsAStepEvenWhenItCameEarly) {
    StepClock clock;
    EXPECT_EQ(clock.due(0.001, kStep, 1, false), 1);
    EXPECT_EQ(clock.due(0.001, kStep, 1, true), 0);
}

TEST(StepClock, AMachineThatFellBehindRunsEightStepsAndDropsTheRest) {
    StepClock clock;
    EXPECT_EQ(clock.due(1.0, kStep, 1, true), 8);
    EXPECT_EQ(clock.due(0.0, kStep, 1, true), 0);
    EXPECT_EQ(clock.due(1.0, kStep, 2, false), 16);
}

}  // namespace
}  // namespace vethrim
