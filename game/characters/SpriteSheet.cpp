/*
 * Finds the JSON layout beside a PNG texture and takes from it either the figure's size or the
 * settings of the sprite and its animations.
 */
#include "game/characters/SpriteSheet.h"

#include "engine/io/Assets.h"

namespace vethrim {

namespace {
// The layout beside a picture: "X.json" for "X.png".
const nlohmann::json* sheet_of(const std::string& texture) {
    const std::string ext = ".png";
    // The match is case-sensitive and needs a stem: "hero.png" gives "hero", while "hero.PNG" or a
    // bare ".png" has no sheet.
    if (texture.size() <= ext.size() || texture.compare(texture.size() - ext.size(), ext.size(), ext) != 0)
        return nullptr;
    auto& registry = eng::assets();
    const std::string layout = texture.substr(0, texture.size() - ext.size());
    if (!registry.exists(layout, {".json"})) return nullptr;
    const nlohmann::json* sheet = registry.prefab(layout);
    return sheet && sheet->contains("sprite") ? sheet : nullptr;
}
}  // namespace

std::optional<eng::Vec2> sheet_figure_size(const std::string& texture) {
    const nlohmann::json* sheet = sheet_of(texture);
    if (!sheet) return std::nullopt;
    // A missing "figure" becomes null and fails the array test below.
    const auto& f = sheet->value("figure", nlohmann::json());
    if (!f.is_array() || f.size() != 2 || !f[0].is_number() || !f[1].is_number()) return std::nullopt;
    return eng::Vec2{f[0].get<float>(), f[1].get<float>()};
}

bool apply_sprite_sheet(eng::Sprite& sprite, eng::AnimationPlayer* player) {
    const nlohmann::json* sheet = sheet_of(sprite.texture);
    if (!sheet) return false;
    sprite.configure((*sheet)["sprite"]);
    // Without a player the sprite is still configured, and the result is still true.
    if (player && sheet->contains("animations") && (*sheet)["animations"].is_object())
        for (auto& [name, frames] : (*sheet)["animations"].items()) player->set_frames(name, frames);
    return true;
}

}  // namespace vethrim
