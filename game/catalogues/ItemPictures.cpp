/*
 * Turns an item key into a draw command: the key is looked up in the game variables, the record's
 * frame number chooses shape and hue, and item_sprite and azul_item_sprite both finish in
 * picture_placeholder. An unknown key counts as frame 0 with saturation 0, which hsv turns into a
 * plain light grey.
 */
#include "game/catalogues/ItemPictures.h"

#include <cmath>
#include <iterator>

#include "game/GameVariables.h"

namespace vethrim {

using eng::Color;
using eng::PlaceholderShape;

namespace {

constexpr PlaceholderShape kShapes[] = {
    PlaceholderShape::Diamond, PlaceholderShape::Circle, PlaceholderShape::Star,  PlaceholderShape::Triangle,
    PlaceholderShape::Cross,   PlaceholderShape::Ring,   PlaceholderShape::Blade, PlaceholderShape::Bolt,
    PlaceholderShape::Capsule, PlaceholderShape::Box,    PlaceholderShape::Chest, PlaceholderShape::Pillar,
};

Color hsv(float h, float s, float v) {
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (int(i) % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace

eng::SpriteCmd picture_placeholder(const std::string& path, int index, float hue, float sat) {
    eng::SpriteCmd s;
    s.path = path;
    int n = int(std::size(kShapes));
    // The double modulo keeps a negative index inside the array, since % keeps the sign in C++: -1
    // gives -1, then 11. Index 12 wraps to 0.
    s.shape = kShapes[((index % n) + n) % n];
    s.base_color = hsv(hue, sat, 0.95f);
    s.outline = {0.06f, 0.06f, 0.09f, 0.9f};
    return s;
}

// The result may pass 1 because hsv keeps only the fraction: index 2 from base 0.08 gives 1.316,
// drawn as hue 0.316.
float spread_hue(int index, float base) { return base + 0.618034f * float(index); }

eng::SpriteCmd item_sprite(const std::string& key) {
    const ItemRecord* r = game_variables().item(key);
    int frame = r ? r->frame : 0;
    return picture_placeholder("SPRITES/UI/Items/" + key + ".png", frame, spread_hue(frame, 0.08f), r ? 0.55f : 0.0f);
}

eng::SpriteCmd azul_item_sprite(const std::string& key) {
    const AzulItemRecord* r = game_variables().azul_item(key);
    int frame = r ? r->frame : 0;
    // Azul relics stay in the blues and violets.
    float hue = 0.55f + 0.12f * std::sin(float(frame) * 1.7f);
    // The sine keeps the hue between 0.43 and 0.67.
    return picture_placeholder("SPRITES/UI/AzulItems/" + key + ".png", frame + 2, hue, r ? 0.6f : 0.0f);
}

}  // namespace vethrim
