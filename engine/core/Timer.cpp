#include "engine/core/Timer.h"

namespace eng {

// Steps of 1/60 s do not add up exactly; a timer within this of its end has ended.
static constexpr double kEpsilon = 1e-9;

void Timer::start(double seconds) {
    if (seconds >= 0) wait_time = seconds;
    time_left_ = wait_time;
    stopped_ = false;
}

void Timer::_ready() {
    if (autostart) start();
}

void Timer::_physics_process(double dt) {
    if (physics) advance(dt);
}

void Timer::_process(double dt) {
    if (!physics) advance(dt);
}

void Timer::advance(double dt) {
    if (stopped_ || paused) return;
    time_left_ -= dt;
    if (time_left_ > kEpsilon) return;
    if (one_shot) {
        stopped_ = true;
        time_left_ = 0;
    } else {
        time_left_ = wait_time > kEpsilon ? time_left_ + wait_time : wait_time;
        if (time_left_ <= kEpsilon) time_left_ = wait_time;
    }
    timeout.emit();
}

}  // namespace eng
