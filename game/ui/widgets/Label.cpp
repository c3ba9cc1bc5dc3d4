#include "game/ui/widgets/Label.h"

#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

Label::Label(std::string name, std::string t, eng::Vec2 pos, float fs, eng::Vec2 sz)
    : Widget(std::move(name), pos, sz), text(std::move(t)), fontsize(fs), color(kText) {}

void Label::_draw(eng::DrawList& out) {
    if (text.empty()) return;
    eng::TextCmd t;
    t.text = text;
    eng::Rect2 r = rect();
    float x = align == eng::Align::Left ? r.left() : align == eng::Align::Center ? r.center().x : r.right();
    t.pos = {x, r.top()};
    t.size = fontsize;
    t.color = color;
    t.align = align;
    t.shadow = kShadow;
    if (wrap) t.wrap_width = size.x;
    out.add(t, kMenuZ + z + 2, eng::Space::Screen);
}

}  // namespace vethrim::ui
