// How many fixed steps a window frame runs: the wall time owed since the last
// frame, paid in whole steps, so the game keeps to real time at any frame rate.
#pragma once

namespace vethrim {

class StepClock {
public:
    // `elapsed` seconds went by since the last frame; `rate` steps are due per
    // step length (1 in play, 0 for a paused replay, 2 or 4 for a fast one).
    // Frames paced at the step rate hold at least `rate` steps, so scripted frames
    // and steps stay in line; a display that paces faster frames (vertical sync at
    // 144 Hz) shows some of them without a step. A machine too slow to keep up
    // runs 8 times `rate` steps at most and lets the rest of the debt go.
    int due(double elapsed, double step_length, int rate, bool paced_by_display);
    void reset() { owed_ = 0; }

private:
    double owed_ = 0;
};

}  // namespace vethrim
