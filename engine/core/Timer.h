// One-shot and repeating timers, stepped with the fixed update by default so
// that a run is reproducible.
#pragma once
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

namespace eng {

class Timer : public Node {
public:
    explicit Timer(std::string name = "Timer", double wait = 1.0, bool one_shot = true)
        : Node(std::move(name)), wait_time(wait), one_shot(one_shot) {}

    void start(double seconds = -1);  // seconds < 0: use wait_time
    void stop() { stopped_ = true; time_left_ = 0; }
    bool is_stopped() const { return stopped_; }
    double time_left() const { return stopped_ ? 0 : time_left_; }

    double wait_time = 1.0;
    bool one_shot = true;
    bool autostart = false;
    bool physics = true;  // false: stepped with the per-frame update
    bool paused = false;

    Signal<> timeout;

    void _ready() override;
    void _physics_process(double dt) override;
    void _process(double dt) override;

private:
    void advance(double dt);
    double time_left_ = 0;
    bool stopped_ = true;
};

}  // namespace eng
