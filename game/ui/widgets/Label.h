// A line or block of text; wraps at its width when `wrap` is set. A label
// with a box shrinks its text, down to `smallest` of its size, until it fits.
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
    float smallest = 0.6f;  // of `fontsize`, the least a text is shrunk to fit its box
    eng::Rect2 clip;        // set by a scrolled page: only this part of the screen shows

    // The size the text is drawn at, and the room it takes there.
    float drawn_size() const;
    eng::Vec2 text_size() const;

    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim::ui
