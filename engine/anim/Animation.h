// Sprite animations whose key frames call named operations of their object.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

namespace eng {

struct Animation {
    struct Frame {
        double time = 0;
        int frame = 0;
    };
    struct Key {
        double time = 0;
        std::string method;
        nlohmann::json args = nlohmann::json::array();
    };
    std::string name;
    double length = 1;
    bool loop = false;
    std::vector<Frame> frames;  // sorted by time
    std::vector<Key> keys;      // sorted by time

    int frame_at(double t) const;
    // {"length": 0.5, "loop": false, "frames": [[0, 0], [0.1, 1]] or "fps"+"count"+"first",
    //  "keys": [{"time": 0.2, "call": "Basic_Attack", "args": [1.0]}]}
    static Animation from_json(const std::string& name, const nlohmann::json& j);
    // Replaces the frames by those of {"frames": ...} or {"count": ...}; length and keys stay.
    void set_frames(const nlohmann::json& j);
};

// Plays one animation at a time on its target (the parent unless set), calling
// the target's operations as the key frames pass.
class AnimationPlayer : public Node {
public:
    explicit AnimationPlayer(std::string name = "AnimationPlayer") : Node(std::move(name)) {}

    void add(Animation a) { library_[a.name] = std::move(a); }
    bool has(const std::string& n) const { return library_.count(n) != 0; }
    const Animation* get(const std::string& n) const;
    void load_library(const nlohmann::json& animations);  // name -> animation
    // A picture's own frame timing for an animation the object already has.
    void set_frames(const std::string& name, const nlohmann::json& frames);

    // Restarts when asked for another animation or for one that has finished.
    void play(const std::string& name, double custom_speed = 1.0);
    void stop() { playing_ = false; }
    void seek(double t) { position_ = t; }
    bool is_playing() const { return playing_; }
    const std::string& current() const { return current_; }
    double position() const { return position_; }
    double length() const;
    int frame() const;

    double speed_scale = 1.0;   // attack speed and similar
    bool physics = true;        // stepped with the fixed update
    Handle<Node> target;

    Signal<const std::string&> animation_finished;

    void _physics_process(double dt) override {
        if (physics) advance(dt);
    }
    void _process(double dt) override {
        if (!physics) advance(dt);
    }
    void advance(double dt);

private:
    void fire_keys(const Animation& a, double from, double to, bool include_from);
    std::map<std::string, Animation> library_;
    std::string current_;
    double position_ = 0, custom_speed_ = 1;
    bool playing_ = false;
    bool fresh_ = false;  // keys at time 0 fire on the first step
};

}  // namespace eng
