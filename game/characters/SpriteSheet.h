// A picture drawn as a sheet of frames. The layout lives beside the picture:
// "X.png" is described by "X.json" (the drawn size, the foot offset, the grid
// and each animation's frame times), so an artist who redraws a sheet changes
// those two files and no code.
#pragma once
#include <optional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

// Lays the sheet of the sprite's texture over it and its animations; false
// when the texture has no sheet (the sprite then stays as configured).
bool apply_sprite_sheet(eng::Sprite& sprite, eng::AnimationPlayer* player);

// How large the figure of a texture's sheet shows standing (its "figure"), if it has a sheet.
std::optional<eng::Vec2> sheet_figure_size(const std::string& texture);

}  // namespace vethrim
