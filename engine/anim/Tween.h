// Value tweens of positions, colours, opacity and volume: each track drives a
// setter from a start to an end value over a duration with an easing curve.
// A track stops on its own once the object it animates has been freed.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

namespace eng {

enum class Trans : uint8_t { Linear, Quad };
enum class Ease : uint8_t { In, Out, InOut };

double ease(double t, Trans trans, Ease e);

inline float tween_mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 tween_mix(Vec2 a, Vec2 b, float t) { return a.lerp(b, t); }
inline Color tween_mix(const Color& a, const Color& b, float t) { return a.lerp(b, t); }

class Tween : public Node {
public:
    explicit Tween(std::string name = "Tween") : Node(std::move(name)) {}

    template <class V>
    void animate(const Node* target, std::function<void(V)> set, V from, V to, double duration,
                 Trans trans = Trans::Linear, Ease e = Ease::InOut, double delay = 0) {
        Track t;
        t.guard = target ? target->lifetime().watch() : lifetime().watch();
        t.duration = duration;
        t.delay = delay;
        t.apply = [set = std::move(set), from, to, trans, e](double k) {
            set(tween_mix(from, to, static_cast<float>(ease(k, trans, e))));
        };
        tracks_.push_back(std::move(t));
    }

    void start() { running_ = true; }
    void stop_all() { tracks_.clear(); running_ = false; }
    bool is_active() const { return running_ && !tracks_.empty(); }
    bool physics = false;  // true: stepped with the fixed update

    Signal<> tween_all_completed;

    void _process(double dt) override {
        if (!physics) advance(dt);
    }
    void _physics_process(double dt) override {
        if (physics) advance(dt);
    }
    void advance(double dt);

private:
    struct Track {
        std::weak_ptr<void> guard;
        double duration = 0, delay = 0, elapsed = 0;
        std::function<void(double)> apply;
    };
    std::vector<Track> tracks_;
    bool running_ = false;
};

}  // namespace eng
