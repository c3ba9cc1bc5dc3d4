#include "game/characters/SpriteSheet.h"

#include "engine/io/Assets.h"

namespace vethrim {

bool apply_sprite_sheet(eng::Sprite& sprite, eng::AnimationPlayer* player) {
    const std::string& texture = sprite.texture;
    const std::string ext = ".png";
    if (texture.size() <= ext.size() || texture.compare(texture.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    auto& registry = eng::assets();
    const std::string layout = texture.substr(0, texture.size() - ext.size());
    if (!registry.exists(layout, {".json"})) return false;
    const nlohmann::json* sheet = registry.prefab(layout);
    if (!sheet || !sheet->contains("sprite")) return false;
    sprite.configure((*sheet)["sprite"]);
    if (player && sheet->contains("animations") && (*sheet)["animations"].is_object())
        for (auto& [name, frames] : (*sheet)["animations"].items()) player->set_frames(name, frames);
    return true;
}

}  // namespace vethrim
