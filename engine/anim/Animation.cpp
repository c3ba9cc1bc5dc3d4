/*
 * Turns JSON into sprite animations and plays them by moving a position along the current one. The
 * position selects the picture, and each step calls the operations whose key times it passed on
 * the target node, or on the parent when no target is set. Such a call may free the player or
 * switch its animation, so the stepping code checks its own state again after calls before going
 * on.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// The last frame whose time has been reached wins; before the first one, the first frame is shown.
// With frames at 0, 0.1 and 0.2, t = 0.15 gives the second. The small tolerance absorbs rounding
// in summed steps.
int Animation::frame_at(double t) const {
    int f = frames.empty() ? 0 : frames.front().frame;
    for (auto& fr : frames) {
        if (fr.time > t + 1e-9) break;
        f = fr.frame;
    }
    return f;
}

Animation Animation::from_json(const std::string& name, const nlohmann::json& j) {
    Animation a;
    a.name = name;
    a.length = j.value("length", 1.0);
    a.loop = j.value("loop", false);
    // Needs length to be set already, because the "count" form divides it into equal steps.
    a.set_frames(j);
    if (j.contains("keys") && j["keys"].is_array()) {
        for (auto& k : j["keys"]) {
            if (!k.is_object() || !k.contains("call") || !k["call"].is_string()) continue;
            Key key;
            key.time = k.value("time", 0.0);
            key.method = k["call"].get<std::string>();
            // A bare value becomes a one-element list, so "args": 2 is passed as [2].
            if (k.contains("args")) key.args = k["args"].is_array() ? k["args"] : nlohmann::json::array({k["args"]});
            a.keys.push_back(std::move(key));
        }
    }
    auto by_time = [](auto& x, auto& y) { return x.time < y.time; };
    // The stable sort keeps keys with equal times in the order they were written.
    std::stable_sort(a.keys.begin(), a.keys.end(), by_time);
    return a;
}

void Animation::set_frames(const nlohmann::json& j) {
    // Cleared before either form is read, so an object with neither leaves no frames and frame_at
    // returns 0.
    frames.clear();
    if (j.contains("frames") && j["frames"].is_array()) {
        for (auto& f : j["frames"])
            if (f.is_array() && f.size() >= 2 && f[0].is_number() && f[1].is_number())
                frames.push_back({f[0].get<double>(), f[1].get<int>()});
    } else if (j.contains("count") && j["count"].is_number()) {
        int count = std::max(1, j.value("count", 1));
        int first = j.value("first", 0);
        // With length 0.5, count 4 and first 2, the step is 0.125 and frames 2 to 5 start at 0,
        // 0.125, 0.25 and 0.375.
        double step = length / count;
        for (int i = 0; i < count; ++i) frames.push_back({i * step, first + i});
    }
    std::stable_sort(frames.begin(), frames.end(), [](auto& x, auto& y) { return x.time < y.time; });
}

void AnimationPlayer::set_frames(const std::string& n, const nlohmann::json& j) {
    auto it = library_.find(n);
    if (it != library_.end() && j.is_object()) it->second.set_frames(j);
}

const Animation* AnimationPlayer::get(const std::string& n) const {
    auto it = library_.find(n);
    return it == library_.end() ? nullptr : &it->second;
}

void AnimationPlayer::load_library(const nlohmann::json& animations) {
    if (!animations.is_object()) return;
    for (auto& [name, j] : animations.items())
        if (j.is_object()) add(Animation::from_json(name, j));
}

void AnimationPlayer::play(const std::string& name, double custom_speed) {
    // Taken over before the early return, so asking again for the running animation changes its
    // speed without restarting it.
    custom_speed_ = custom_speed;
    if (name == current_ && playing_) return;
    if (!library_.count(name)) {
        log_warn_once("anim:" + name, "no animation named \"" + name + "\"");
        return;
    }
    current_ = name;
    position_ = 0;
    playing_ = true;
    fresh_ = true;
}

double AnimationPlayer::length() const {
    auto* a = get(current_);
    return a ? a->length : 0;
}

int AnimationPlayer::frame() const {
    auto* a = get(current_);
    return a ? a->frame_at(position_) : 0;
}

// Fires the keys after from and up to and including to; include_from adds those at from itself. A
// key at 0.2 thus fires in the step from 0.1 to 0.2 and not again in the step that starts at 0.2.
void AnimationPlayer::fire_keys(const Animation& a, double from, double to, bool include_from) {
    Node* t = target ? target.get() : parent();
    if (!t) return;
    Handle<AnimationPlayer> self(this);
    std::string playing = current_;
    for (auto& k : a.keys) {
        bool after_from = include_from ? k.time >= from - 1e-9 : k.time > from + 1e-9;
        if (!after_from || k.time > to + 1e-9) continue;
        if (!t->call(k.method, k.args))
            log_warn_once("call:" + k.method, "key frame calls unknown operation \"" + k.method + "\"");
        // The call may have freed us, or started another animation.
        if (!self || current_ != playing || position_ < from - 1e-9) return;
    }
}

void AnimationPlayer::advance(double dt) {
    if (!playing_) return;
    const Animation* a = get(current_);
    if (!a) {
        playing_ = false;
        return;
    }
    double from = position_;
    double to = position_ + dt * speed_scale * custom_speed_;
    bool first = fresh_;
    fresh_ = false;
    if (to >= a->length - 1e-9) {
        Handle<AnimationPlayer> self(this);
        std::string name = current_;
        // Fires the rest of the keys while position_ still holds the step's start, so a called
        // operation that seeks back is noticed.
        fire_keys(*a, from, a->length, first);
        if (!self || current_ != name || !playing_) return;
        if (a->loop && a->length > 0) {
            position_ = std::fmod(to, a->length);
            fire_keys(*a, 0, position_, true);
        } else {
            // The position stays at the end so that frame() keeps showing the last picture.
            // Playing is cleared before the signal, so a handler can start the same animation
            // again.
            position_ = a->length;
            playing_ = false;
            animation_finished.emit(name);
        }
        return;
    }
    position_ = to;
    fire_keys(*a, from, to, first);
}

}  // namespace eng
