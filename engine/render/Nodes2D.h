// Drawable runtime nodes: sprites, labels, lights, the camera, the stage tint,
// layered backgrounds and particle emitters. They only describe what to paint.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

namespace eng {

class Sprite : public Node {
public:
    explicit Sprite(std::string name = "Sprite") : Node(std::move(name)) {}
    // {"texture": path, "size": [w, h], "offset": [x, y], "hframes": n, "vframes": n,
    //  "shape": "capsule", "color": "#rrggbb", "outline": "#rrggbb"}
    void configure(const nlohmann::json& j);

    std::string texture;
    Vec2 size{32, 32};
    Vec2 offset;          // centre relative to the node
    int frame = 0, hframes = 1, vframes = 1;
    bool flip_h = false;
    float rotation = 0;
    Color modulate;
    PlaceholderShape shape = PlaceholderShape::Box;
    Color base_color{0.8f, 0.8f, 0.8f};
    Color outline{0, 0, 0, 0};
    Vec2 stretch{1, 1};   // squash and stretch
    Space space = Space::World;

    void _draw(DrawList& out) override;
};

class Label : public Node {
public:
    explicit Label(std::string name = "Label", std::string text = "") : Node(std::move(name)), text(std::move(text)) {}
    std::string text;
    float size = 24;
    Color color;
    Align align = Align::Left;
    bool rich = false;
    Color shadow{0, 0, 0, 0.6f};
    Space space = Space::World;
    void _draw(DrawList& out) override;
};

class Light2D : public Node {
public:
    explicit Light2D(std::string name = "Light2D") : Node(std::move(name)) {}
    float radius = 200;
    Color color{1, 0.95f, 0.8f, 1};
    float energy = 1;
    bool enabled = true;
    void _draw(DrawList& out) override;
};

class CameraNode : public Node {
public:
    explicit CameraNode(std::string name = "Camera") : Node(std::move(name)) {}
    Vec2 offset;
    float zoom = 1;
    bool current = true;
    // The view never shows beyond these world edges (a 1920x1080 view).
    float limit_left = -1e9f, limit_top = -1e9f, limit_right = 1e9f, limit_bottom = 1e9f;
    // Where the view's centre ends up after the limits.
    Vec2 view_center() const;
    void _draw(DrawList& out) override;
};

// The stage-wide colour that modulates every world command.
class TintNode : public Node {
public:
    explicit TintNode(std::string name = "Tint") : Node(std::move(name)) {}
    Color color{1, 1, 1, 1};
    void _draw(DrawList& out) override { out.tint = color; }
};

class BackgroundNode : public Node {
public:
    explicit BackgroundNode(std::string name = "Background") : Node(std::move(name)) {}
    // {"layers": [{"name", "style", "sprite", "color", "color2", "scroll", "drift", "y", "height", "opacity", "seed"}]}
    // Answers the first field of the wrong type (its layers stay as far as read), or "".
    std::string configure(const nlohmann::json& j);
    BackgroundLayer* layer(const std::string& name);
    std::vector<BackgroundLayer> layers;
    void _process(double dt) override;
    void _draw(DrawList& out) override;
};

// Emits short-lived dots or squares; drawn as circles or rects.
class ParticleEmitter : public Node {
public:
    explicit ParticleEmitter(std::string name = "Particles") : Node(std::move(name)) {}
    bool emitting = true;
    bool one_shot = false;
    int amount = 16;          // particles per lifetime
    double lifetime = 0.6;
    Vec2 direction{0, -1};
    float spread = 0.6f;      // radians either side
    float speed_min = 60, speed_max = 140;
    Vec2 gravity{0, 200};
    float size_start = 6, size_end = 0;
    Color color_start{1, 1, 1, 1}, color_end{1, 1, 1, 0};
    Vec2 emission_box;        // half extents of the box particles start in
    bool square = false;
    bool local = false;       // particles move with the emitter
    bool free_when_done = false;

    void restart();
    size_t alive() const { return particles_.size(); }
    void _physics_process(double dt) override;
    void _draw(DrawList& out) override;

private:
    struct Particle {
        Vec2 pos, vel;
        double age = 0;
    };
    std::vector<Particle> particles_;
    double spawn_debt_ = 0, emitted_time_ = 0;
};

PlaceholderShape placeholder_shape_from_name(const std::string& name);

}  // namespace eng
