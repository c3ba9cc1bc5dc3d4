/*
 * Steps the running tracks, dropping finished ones and those whose guarded object is gone, then
 * signals once none remain.
 */
#include "engine/anim/Tween.h"

namespace eng {

// Quad at t = 0.25 gives 0.0625 for In, 0.4375 for Out and 0.125 for InOut.
double ease(double t, Trans trans, Ease e) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (trans == Trans::Linear) return t;
    switch (e) {
        case Ease::In: return t * t;
        case Ease::Out: return 1 - (1 - t) * (1 - t);
        case Ease::InOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

void Tween::advance(double dt) {
    if (!running_ || tracks_.empty()) return;
    for (size_t i = 0; i < tracks_.size();) {
        Track& t = tracks_[i];
        if (t.guard.expired()) {
            tracks_.erase(tracks_.begin() + static_cast<long>(i));
            continue;
        }
        t.elapsed += dt;
        double k = t.elapsed - t.delay;
        if (k < 0) {
            ++i;
            continue;
        }
        bool done = t.duration <= 0 || k >= t.duration - 1e-9;
        // A finished track gets exactly 1, so its setter receives the end of the curve whatever
        // the step size.
        t.apply(done ? 1.0 : k / t.duration);
        if (done)
            tracks_.erase(tracks_.begin() + static_cast<long>(i));
        else
            ++i;
    }
    if (tracks_.empty()) {
        running_ = false;
        tween_all_completed.emit();
    }
}

}  // namespace eng
