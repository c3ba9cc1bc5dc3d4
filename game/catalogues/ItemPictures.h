// The pictures of items and Azul items by key, shared by every place that
// shows one (the panel, the journal, the altar's rewards). Until the icon art
// arrives a picture is a placeholder whose shape and hue follow its index.
#pragma once
#include <string>

#include "engine/render/DrawList.h"

namespace vethrim {

// A key the catalogues do not know still gets a neutral picture.
eng::SpriteCmd item_sprite(const std::string& key);
eng::SpriteCmd azul_item_sprite(const std::string& key);

// The placeholder of picture `index`: a shape by index, a hue and saturation.
eng::SpriteCmd picture_placeholder(const std::string& path, int index, float hue, float sat);
// Golden-ratio steps spread the hues of consecutive indices.
float spread_hue(int index, float base);

}  // namespace vethrim
