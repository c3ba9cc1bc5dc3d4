/*
 * Moves a page by the scroll actions each frame, keeps the offset within the content, and clips
 * the labels to the area.
 */
#include "game/ui/widgets/ControllerScroll.h"

#include <algorithm>
#include <functional>

#include "engine/input/Input.h"
#include "game/ui/widgets/Label.h"

namespace vethrim::ui {

ControllerScroll::ControllerScroll(std::string name, eng::Vec2 pos, eng::Vec2 sz) : Widget(std::move(name), pos, sz) {
    content = make_child<Widget>("Content");
}

void ControllerScroll::_process(double) {
    if (!is_visible_in_tree()) {
        scroll = 0;
    } else {
        const auto& in = eng::input();
        if (in.is_pressed("Scroll_Up"))
            scroll -= kSpeed * in.strength("Scroll_Up");
        else if (in.is_pressed("Scroll_Down"))
            scroll += kSpeed * in.strength("Scroll_Down");
    }
    // Also pulls the page back when the content shrinks: 500 pixels in a 300 pixel area allow 0 to
    // 200.
    scroll = std::clamp(scroll, 0.0f, max_scroll());
    content->position.y = -scroll;
    const eng::Rect2 area = rect();
    // Repeated every frame, so labels added later are clipped too.
    std::function<void(eng::Node*)> clip = [&](eng::Node* n) {
        if (auto* l = dynamic_cast<Label*>(n)) l->clip = area;
        for (auto& c : n->children()) clip(c.get());
    };
    clip(content);
}

}  // namespace vethrim::ui
