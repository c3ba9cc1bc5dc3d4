/*
 * Builds the pictures and display names of heroes from the roster and the character select's
 * button list. Path and look are worked out together, so a caller can draw the result as it comes,
 * and both lookups take unknown keys.
 */
#include "game/ui/HeroIcons.h"

#include "game/GameVariables.h"
#include "game/StartScreen.h"

namespace vethrim {

namespace {

struct Look {
    const char* key;
    eng::PlaceholderShape shape;
    eng::Color color;
};

// Shape and colour per hero: the blade, the azure star, the war cross, the
// hunter's bolt, the assassin's diamond, the scout's arrowhead.
constexpr Look kLooks[] = {
    {"wayfarer", eng::PlaceholderShape::Blade, {0.95f, 0.74f, 0.30f}},
    {"azulmancer", eng::PlaceholderShape::Star, {0.30f, 0.62f, 1.0f}},
    {"marauder", eng::PlaceholderShape::Cross, {0.90f, 0.30f, 0.26f}},
    {"bounty hunter", eng::PlaceholderShape::Bolt, {0.86f, 0.55f, 0.25f}},
    {"nomad", eng::PlaceholderShape::Diamond, {0.35f, 0.80f, 0.50f}},
    {"pathfinder", eng::PlaceholderShape::Triangle, {0.30f, 0.82f, 0.80f}},
};

}  // namespace

eng::SpriteCmd hero_sprite(const std::string& key, int index) {
    eng::SpriteCmd s;
    const auto& roster = game_variables().playercharacters;
    auto rec = roster.find(key);
    // An unknown hero or an index outside 0 to 5 returns the sprite as default-constructed.
    if (rec == roster.end() || index < 0 || index > 5) return s;
    s.path = rec->second.sprites[size_t(index)];
    const Look* look = nullptr;
    for (auto& l : kLooks)
        if (key == l.key) look = &l;
    // Only the two portraits take the hero's own shape. Sprite 2 of "nomad" is a green Icon,
    // sprite 4 a green Diamond, and sprite 5 a Diamond whose green is replaced by grey below.
    s.shape = index >= 4 && look ? look->shape : eng::PlaceholderShape::Icon;
    s.base_color = look ? look->color : eng::Color(0.7f, 0.7f, 0.75f);
    if (index == 5) {
        s.base_color = {0.22f, 0.23f, 0.27f};
        s.outline = {0.45f, 0.46f, 0.52f, 1};
    } else if (index == 4) {
        s.outline = {1, 0.93f, 0.75f, 1};
    }
    return s;
}

std::string hero_title(const std::string& key) {
    for (const auto& h : StartScreen::hero_buttons())
        if (key == h.key) return h.title;
    return key;
}

}  // namespace vethrim
