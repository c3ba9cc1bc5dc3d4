// A picture filling the widget's rectangle; empty when it has no sprite.
#pragma once
#include <optional>

#include "engine/render/DrawList.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim::ui {

class Picture : public Widget {
public:
    Picture(std::string name, eng::Vec2 pos, eng::Vec2 size);

    std::optional<eng::SpriteCmd> sprite;

    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim::ui
