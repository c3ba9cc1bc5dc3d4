// A dark translucent backing with a thin gold edge that groups a menu's controls.
#pragma once
#include "engine/render/DrawList.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim::ui {

class Panel : public Widget {
public:
    Panel(std::string name, eng::Vec2 pos, eng::Vec2 size);

    eng::Color color;
    eng::Color edge;
    // Its nine-slice frame; empty for a plain sheet (a dim, a band), which is
    // drawn in `color` and `edge` as is every frame whose picture is missing.
    std::string picture;

    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim::ui
