// The frame as a list of drawing commands. Objects fill it every frame; the
// platform paints it. Headless runs never paint it, but tests can read it.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class TerrainGrid;

// World commands are placed by the camera; screen commands are in the 1920x1080
// base picture and ignore it (HUD, menus).
enum class Space : uint8_t { World, Screen };

// How the painter draws a sprite whose path has no PNG under assets/.
enum class PlaceholderShape : uint8_t {
    Box, Capsule, Circle, Diamond, Triangle, Star, Cross, Ring, Blade, Bolt, Chest, Pillar, Icon
};

struct SpriteCmd {
    std::string path;         // asset path of the texture (PNG) or of the prefab
    Vec2 pos;                 // centre
    Vec2 size;                // drawn size in pixels
    int frame = 0, hframes = 1, vframes = 1;
    bool flip_h = false, flip_v = false;
    float rotation = 0;       // radians
    Color modulate;
    PlaceholderShape shape = PlaceholderShape::Box;
    Color base_color{0.8f, 0.8f, 0.8f};
    Color outline{0, 0, 0, 0};  // alpha 0: no outline
};
struct RectCmd {
    Rect2 rect;
    Color color;
    bool filled = true;
    float width = 1;
};
struct LineCmd {
    Vec2 a, b;
    Color color;
    float width = 1;
};
struct CircleCmd {
    Vec2 center;
    float radius = 1;
    Color color;
    bool filled = true;
};
enum class Align : uint8_t { Left, Center, Right };
// Text may carry inline pictures as "[img]asset/path.png[/img]" (button prompts)
// and colour runs as "[color=#rrggbb]...[/color]" when `rich` is set.
struct TextCmd {
    std::string text;
    Vec2 pos;                 // top-left for Left, top-centre for Center, top-right for Right
    float size = 24;
    Color color;
    Align align = Align::Left;
    bool rich = false;
    Color shadow{0, 0, 0, 0};
    float wrap_width = 0;     // 0: no wrapping
    Color outline{0, 0, 0, 0};  // alpha 0: none; else a rim around every glyph
    Rect2 clip;               // empty: none; else only what lies inside is drawn (scrolled pages)
};
struct LightCmd {
    Vec2 pos;
    float radius = 200;
    Color color{1, 1, 1, 1};
    float energy = 1;
};
// A block of terrain; the painter draws the visible cells of the grid.
struct TerrainCmd {
    const TerrainGrid* grid = nullptr;
};

// A panel, button or bar frame. With its picture, a nine-slice of 3 x 3 equal
// cells: the corners drawn as they are at `pixel` screen pixels per picture
// pixel, the edges repeated along their sides and the middle over the rest.
// Without it, the stand-in: `fill` inside an `edge` line `edge_width` wide.
// A round one (the health globe's rim) draws its picture whole over the rect,
// and its stand-in is a disc of `fill` in `edge` rings `edge_width` deep.
struct FrameCmd {
    std::string path;
    Rect2 rect;
    Color fill, edge;
    float edge_width = 2;
    float pixel = 3;
    float opacity = 1;
    bool round = false;
};

using DrawCommand = std::variant<SpriteCmd, RectCmd, LineCmd, CircleCmd, TextCmd, LightCmd, TerrainCmd, FrameCmd>;

struct DrawItem {
    DrawCommand cmd;
    int z = 0;
    Space space = Space::World;
};

// A layer of a biome backdrop, drawn behind the world with parallax.
struct BackgroundLayer {
    std::string name;
    std::string style = "sky";   // sky, mountains, hills, trees, clouds, pillars, cavern, particles
    std::string sprite;          // optional PNG path; the style is drawn when it has none
    Color color{0.5f, 0.7f, 1.0f};
    Color color2{0.8f, 0.9f, 1.0f};
    float scroll = 0;            // parallax factor against the camera (0 fixed, 1 moves with the world)
    float drift = 0;             // pixels per second added to the offset
    float offset = 0;            // current horizontal offset
    float y = 0, height = 1080;  // band of the base picture the layer covers
    float opacity = 1;
    int seed = 0;
};

struct Camera2D {
    Vec2 position;
    Vec2 offset;
    float zoom = 1;
    bool enabled = false;
    Vec2 center() const { return position + offset; }
};

class DrawList {
public:
    void clear();
    void add(DrawCommand cmd, int z = 0, Space space = Space::World) {
        items.push_back({std::move(cmd), z, space});
    }
    // Commands sorted for painting: world before screen, then by z, stable.
    std::vector<const DrawItem*> sorted() const;

    std::vector<DrawItem> items;
    std::vector<BackgroundLayer> background;
    Camera2D camera;
    Color clear_color{0.05f, 0.05f, 0.08f};
    Color tint{1, 1, 1, 1};   // stage-wide modulate of world commands
    double time = 0;          // seconds since start, for animated placeholders
    // The stage shown; when it changes, the painter lets go of the last stage's pictures.
    const void* stage = nullptr;
};

}  // namespace eng
