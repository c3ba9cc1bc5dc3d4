// A scrolled page: its `content` moves up and down inside the area, driven by
// "Scroll_Up" and "Scroll_Down" (the right stick, the mouse wheel), and its
// labels show only inside the area. Hidden, it goes back to the top.
#pragma once
#include "game/ui/widgets/Widget.h"

namespace vethrim::ui {

class ControllerScroll : public Widget {
public:
    ControllerScroll(std::string name, eng::Vec2 pos, eng::Vec2 size);

    Widget* content = nullptr;   // what scrolls; lay it out from its top at 0
    float content_height = 0;    // how tall the content is, set by its owner
    float scroll = 0;            // pixels scrolled down from the top
    static constexpr float kSpeed = 10;  // pixels per frame at full strength

    float max_scroll() const { return content_height > size.y ? content_height - size.y : 0; }
    void _process(double dt) override;
};

}  // namespace vethrim::ui
