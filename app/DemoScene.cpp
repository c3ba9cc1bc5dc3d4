/*
 * Builds a stage that shows many of the painter's commands in one picture: tiles, background
 * layers, sprites, light, lines and texts. The constructor lays the terrain once, _process only
 * moves the clock and the layer drifts, and _draw fills the whole draw list anew from those
 * values. The ground's shape comes from one formula, ground_row, which both lays the tiles and
 * gives the height for the hero, the mob and the chest, so the figures stay on the surface when it
 * changes.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/physics/Terrain.h"
#include "engine/render/DrawList.h"

namespace vethrim {

namespace {
using eng::Color;
using eng::PlaceholderShape;
using eng::Vec2;

constexpr float kCell = 32;

class DemoScene : public eng::Node {
public:
    DemoScene() : Node("Demo") {
        auto set = std::make_shared<eng::TileSet>();
        set->path = "demo";
        // set_tile below numbers these from 1 in this order: 1 is grass, 2 dirt, 3 plank, 4 rock.
        // Reordering the list changes what the terrain is made of.
        set->tiles = {
            {eng::TileCollision::Solid, Color(0.36f, 0.62f, 0.25f), "grass"},
            {eng::TileCollision::Solid, Color(0.47f, 0.33f, 0.21f), "dirt"},
            {eng::TileCollision::OneWay, Color(0.62f, 0.45f, 0.27f), "plank"},
            {eng::TileCollision::Solid, Color(0.45f, 0.45f, 0.5f), "rock"},
        };
        grid_ = eng::TerrainGrid(120, 18, kCell, set);
        // With 120 by 18 cells of 32, the grid spans x from -640 to 3200 and y from 560 to 1136.
        grid_.origin = {-640, 560};
        for (int x = 0; x < grid_.width(); ++x) {
            int ground = ground_row(x);
            // The surface row is grass, the next four are dirt and the rest rock. With ground at
            // 6, row 6 is grass, 7 to 10 dirt and 11 to 17 rock.
            for (int y = ground; y < grid_.height(); ++y) grid_.set_tile(x, y, y == ground ? 1 : (y > ground + 4 ? 4 : 2));
        }
        for (int x = 34; x < 40; ++x) grid_.set_tile(x, 2, 3);  // a one-way ledge
        // Must follow the ground loop: the ground in column 52 starts at row 4, so rows 4 and 5 of
        // the column replace grass and dirt while rows 2 and 3 stand above it.
        for (int y = 2; y < 6; ++y) grid_.set_tile(52, y, 4);   // a rock column
    }

    void _process(double dt) override {
        time_ += dt;
        for (int i = 0; i < 6; ++i) drift_[i] += static_cast<float>(dt) * kDrift[i];
    }

    void _draw(eng::DrawList& out) override {
        const float t = static_cast<float>(time_);
        out.time = time_;
        out.clear_color = Color(0.55f, 0.75f, 0.95f);
        out.camera.enabled = true;
        // Swings the view 260 to either side of x 960, there and back in about 25 seconds.
        out.camera.position = {960 + std::sin(t * 0.25f) * 260, 560};
        out.tint = Color(1.0f, 0.95f, 0.88f);  // late afternoon

        // The index i picks the drift that _process has added up for this layer, so it must match
        // the layer's place in kDrift.
        auto layer = [&](const char* style, Color a, Color b, float scroll, int i, float y, float h, int seed) {
            eng::BackgroundLayer l;
            l.name = style;
            l.style = style;
            l.color = a;
            l.color2 = b;
            l.scroll = scroll;
            l.offset = drift_[i];
            l.y = y;
            l.height = h;
            l.seed = seed;
            out.background.push_back(l);
        };
        layer("sky", Color(0.42f, 0.64f, 0.92f), Color(0.82f, 0.9f, 0.98f), 0, 0, 0, 1080, 1);
        layer("clouds", Color(1, 1, 1, 0.92f), Color(0.82f, 0.86f, 0.94f, 0.9f), 0.05f, 1, 40, 420, 2);
        layer("mountains", Color(0.46f, 0.54f, 0.7f), Color(0.95f, 0.97f, 1.0f), 0.15f, 2, 250, 560, 3);
        layer("hills", Color(0.42f, 0.62f, 0.4f), Color(0.6f, 0.78f, 0.5f), 0.3f, 3, 480, 480, 4);
        layer("trees", Color(0.2f, 0.4f, 0.24f), Color(0.42f, 0.62f, 0.35f), 0.5f, 4, 470, 420, 5);
        layer("particles", Color(1, 1, 0.9f, 0.8f), Color(1, 0.95f, 0.7f, 0.5f), 0.6f, 5, 0, 1080, 6);

        // The command gets the grid's address, so this node has to live until the list is painted.
        out.add(eng::TerrainCmd{&grid_}, 0);

        // One of every placeholder shape, with its name under it.
        const PlaceholderShape shapes[] = {PlaceholderShape::Box,     PlaceholderShape::Capsule, PlaceholderShape::Circle,
                                           PlaceholderShape::Diamond, PlaceholderShape::Triangle, PlaceholderShape::Star,
                                           PlaceholderShape::Cross,   PlaceholderShape::Ring,    PlaceholderShape::Blade,
                                           PlaceholderShape::Bolt,    PlaceholderShape::Chest,   PlaceholderShape::Pillar,
                                           PlaceholderShape::Icon};
        const char* names[] = {"Box", "Capsule", "Circle", "Diamond", "Triangle", "Star", "Cross",
                               "Ring", "Blade", "Bolt", "Chest", "Pillar", "Icon"};
        const Color colors[] = {{0.7f, 0.5f, 0.3f}, {0.95f, 0.75f, 0.2f}, {0.6f, 0.35f, 0.85f}, {0.3f, 0.85f, 0.95f},
                                {0.75f, 0.75f, 0.8f}, {1.0f, 0.85f, 0.25f}, {0.9f, 0.3f, 0.3f}, {0.45f, 0.6f, 1.0f},
                                {1.0f, 0.95f, 0.8f}, {1.0f, 0.6f, 0.2f}, {0.6f, 0.38f, 0.2f}, {0.75f, 0.72f, 0.65f},
                                {0.35f, 0.45f, 0.75f}};
        // The three arrays share this index. A new shape needs an entry in each of them and a
        // higher bound here.
        for (int i = 0; i < 13; ++i) {
            eng::SpriteCmd s;
            s.path = std::string("DEMO/") + names[i];
            s.shape = shapes[i];
            s.base_color = colors[i];
            s.outline = Color(0.1f, 0.08f, 0.12f);
            s.size = shapes[i] == PlaceholderShape::Pillar ? Vec2{56, 120} : Vec2{72, 72};
            if (shapes[i] == PlaceholderShape::Bolt) s.size = {90, 34};
            // Positions are sprite centres. The pillar is 120 high instead of 72, so its centre
            // drops by 24 and its top stays level with the boxes: 200 - 36 and 224 - 60 are both
            // 164.
            s.pos = {360 + i * 110.0f, 200 + (s.size.y > 72 ? 24.0f : 0.0f)};
            out.add(s, 5);
            eng::TextCmd label;
            label.text = names[i];
            label.pos = {s.pos.x, 290};
            label.size = 18;
            label.align = eng::Align::Center;
            label.shadow = Color(0, 0, 0, 0.6f);
            out.add(label, 6);
        }

        // The hero, facing right, and a mob mirrored to face it; the hero's frames animate.
        eng::SpriteCmd hero;
        hero.path = "DEMO/Hero";
        hero.shape = PlaceholderShape::Capsule;
        hero.base_color = Color(1.0f, 0.78f, 0.15f);
        hero.outline = Color(1, 1, 1);
        hero.size = {56, 96};
        hero.hframes = 8;
        // Ten frames a second over eight frames: at t = 1.25 the product 12.5 is cut to 12, which
        // gives frame 4.
        hero.frame = static_cast<int>(t * 10) % 8;
        hero.pos = {820, ground_at(820) - 48};
        out.add(hero, 10);
        // The copy keeps the hero's size, so the same 48, half the height, puts its feet on the
        // ground. It has a single frame, so hframes and frame are both set back.
        eng::SpriteCmd mob = hero;
        mob.path = "DEMO/Mob";
        mob.shape = PlaceholderShape::Capsule;
        mob.base_color = Color(0.55f, 0.3f, 0.75f);
        mob.outline = Color(0.12f, 0.05f, 0.18f);
        mob.hframes = 1;
        mob.frame = 0;
        mob.flip_h = true;
        mob.pos = {1080, ground_at(1080) - 48};
        out.add(mob, 10);
        eng::SpriteCmd bolt;
        bolt.path = "DEMO/Shot";
        bolt.shape = PlaceholderShape::Bolt;
        bolt.base_color = Color(1.0f, 0.85f, 0.35f);
        bolt.size = {64, 22};
        // The shot flies from 880 towards 1040 and starts over about every 0.6 seconds; at t = 1,
        // 260 leaves 100 and x is 980.
        bolt.pos = {880 + std::fmod(t * 260, 160.0f), hero.pos.y - 8};
        out.add(bolt, 11);

        // A chest by a torch.
        eng::SpriteCmd chest;
        chest.path = "DEMO/Chest";
        chest.shape = PlaceholderShape::Chest;
        chest.base_color = Color(0.6f, 0.38f, 0.2f);
        chest.outline = Color(0.15f, 0.08f, 0.04f);
        chest.size = {64, 48};
        chest.pos = {1300, ground_at(1300) - 24};
        out.add(chest, 9);
        eng::LightCmd glow;
        glow.pos = chest.pos + Vec2{0, -20};
        glow.radius = 170 + std::sin(t * 6) * 8;
        glow.color = Color(1.0f, 0.7f, 0.35f, 0.8f);
        out.add(glow, 9);

        // A path of lines and a ring of circles.
        Vec2 prev{560, 520};
        // Each line starts where the last one ended, so prev must be updated after the add. The
        // first point stays fixed while the others wave with time.
        for (int i = 1; i <= 8; ++i) {
            Vec2 p{560 + i * 40.0f, 520 - std::sin(i * 0.8f + t) * 30};
            out.add(eng::LineCmd{prev, p, Color(1, 1, 1, 0.8f), 3}, 7);
            prev = p;
        }
        out.add(eng::CircleCmd{{1500, 560}, 40, Color(0.4f, 0.9f, 1.0f, 0.35f), true}, 7);
        out.add(eng::CircleCmd{{1500, 560}, 56 + std::sin(t * 3) * 6, Color(0.4f, 0.9f, 1.0f, 0.9f), false}, 7);

        // Screen texts: English, Russian, and a rich prompt with a button picture.
        eng::TextCmd title;
        title.text = "Vethrim — painter demo";
        title.pos = {40, 32};
        title.size = 44;
        title.color = Color(1, 0.95f, 0.8f);
        title.shadow = Color(0, 0, 0, 0.7f);
        out.add(title, 100, eng::Space::Screen);
        eng::TextCmd ru = title;
        ru.text = "Ветрим — проверка отрисовки: текст, свет и фон";
        ru.pos = {40, 90};
        ru.size = 28;
        out.add(ru, 100, eng::Space::Screen);
        eng::TextCmd prompt;
        prompt.rich = true;
        prompt.text = "Press [img]UI/Buttons/Xbox_A[/img] to [color=#ffd24a]open the chest[/color] or "
                      "[color=#b48cff]run away[/color]";
        // Placed from the chest and added without Space::Screen, so it stays above the chest as
        // the camera swings.
        prompt.pos = {1300, chest.pos.y - 110};
        prompt.size = 22;
        prompt.align = eng::Align::Center;
        prompt.shadow = Color(0, 0, 0, 0.8f);
        out.add(prompt, 50);
        eng::TextCmd wrapped;
        wrapped.text = "Wrapped text keeps to its width and breaks between words, as labels in the journal do.";
        wrapped.pos = {1480, 980};
        wrapped.size = 20;
        wrapped.wrap_width = 400;
        wrapped.align = eng::Align::Left;
        wrapped.shadow = Color(0, 0, 0, 0.7f);
        // The panel leaves 16 on both sides of the text: it runs from 1464 to 1896, the text from
        // 1480 to 1880. Move or widen them together.
        out.add(eng::RectCmd{{1464, 968, 432, 92}, Color(0.05f, 0.05f, 0.1f, 0.55f)}, 99, eng::Space::Screen);
        out.add(eng::RectCmd{{1464, 968, 432, 92}, Color(1, 1, 1, 0.5f), false, 2}, 99, eng::Space::Screen);
        out.add(wrapped, 100, eng::Space::Screen);
    }

private:
    static int ground_row(int x) {
        // The two waves add up to at most 2.6 either way, so the result stays between rows 3 and
        // 9, inside the grid's 18. Larger factors need that room checked again.
        return 6 + static_cast<int>(std::round(std::sin(x * 0.21f) * 1.4f + std::sin(x * 0.07f) * 1.2f));
    }
    // The world height of the ground's surface under a world x.
    float ground_at(float x) const {
        // Rounds down so that an x left of the origin gets a negative column instead of column 0.
        // For x = 820, 1460 / 32 gives column 45, whose ground row is 6, so the surface is at 560
        // + 192 = 752.
        int col = static_cast<int>(std::floor((x - grid_.origin.x) / kCell));
        return grid_.origin.y + ground_row(col) * kCell;
    }

    // Speeds per second, one for each layer index: only the clouds (1) and the particles (5) drift
    // by themselves.
    static constexpr float kDrift[6] = {0, 14, 0, 0, 0, 8};
    eng::TerrainGrid grid_;
    double time_ = 0;
    float drift_[6] = {};
};
}  // namespace

std::unique_ptr<eng::Node> make_demo_scene() { return std::make_unique<DemoScene>(); }

}  // namespace vethrim
