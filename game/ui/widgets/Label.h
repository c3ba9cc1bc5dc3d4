// A line or block of text; wraps at its width when `wrap` is set.
#pragma once
#include <string>

#include "engine/render/DrawList.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim::ui {

class Label : public Widget {
public:
    Label(std::string name, std::string text, eng::Vec2 pos, float fontsize = 28, eng::Vec2 size = {});

    std::string text;
    float fontsize = 28;
    eng::Color color;
    eng::Align align = eng::Align::Left;
    bool wrap = false;

    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim::ui
