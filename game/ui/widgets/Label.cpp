/*
 * Draws a text at the largest size that its box allows. drawn_size() decides that size for both
 * text_size() and _draw(), so the measured room matches what is drawn.
 */
#include "game/ui/widgets/Label.h"

#include "engine/render/TextMetrics.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

Label::Label(std::string name, std::string t, eng::Vec2 pos, float fs, eng::Vec2 sz)
    : Widget(std::move(name), pos, sz), text(std::move(t)), fontsize(fs), color(kText) {}

float Label::drawn_size() const {
    // With neither a width nor a height there is no box to fit, so the full size stands.
    if (text.empty() || (size.x <= 0 && size.y <= 0)) return fontsize;
    return eng::text_metrics().fitting_size(text, fontsize, size, wrap, fontsize * smallest);
}

eng::Vec2 Label::text_size() const {
    if (text.empty()) return {};
    return eng::text_metrics().measure(text, drawn_size(), wrap ? size.x : 0);
}

void Label::_draw(eng::DrawList& out) {
    if (text.empty()) return;
    eng::TextCmd t;
    t.text = text;
    eng::Rect2 r = rect();
    // x is the anchor that the alignment works from: the left edge, the middle or the right edge
    // of the box.
    float x = align == eng::Align::Left ? r.left() : align == eng::Align::Center ? r.center().x : r.right();
    t.pos = {x, r.top()};
    t.size = drawn_size();
    t.color = color;
    t.align = align;
    t.shadow = kShadow;
    t.clip = clip;
    if (wrap) t.wrap_width = size.x;
    out.add(t, kMenuZ + z + 2, eng::Space::Screen);
}

}  // namespace vethrim::ui
