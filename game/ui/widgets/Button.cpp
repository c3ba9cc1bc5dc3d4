/*
 * Draws a button from its state flags and turns an accepted press into the `pressed` signal. The
 * flags are set from outside and read afresh on each draw, so a change needs no further call.
 * Frame, picture and caption go on rising layers, and the caption moves to the bottom edge when
 * there is a picture.
 */
#include "game/ui/widgets/Button.h"

#include "engine/render/TextMetrics.h"
#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

Button::Button(std::string name, std::string t, eng::Vec2 pos, eng::Vec2 sz, float fs)
    : Widget(std::move(name), pos, sz), text(std::move(t)), fontsize(fs) {}

// Disabled or hidden buttons refuse and answer false, which lets the caller skip its confirm
// sound.
bool Button::press() {
    if (disabled || !is_visible_in_tree()) return false;
    pressed.emit();
    return true;
}

void Button::_draw(eng::DrawList& out) {
    using namespace eng;
    Rect2 r = rect();
    int base = kMenuZ + z + 1;
    const bool lit = (hovered || focused) && !disabled;
    Color fill = toggled ? kButtonDown : lit ? kButtonHover : kButton;
    // Toggled outranks focus, and focus outranks hover; a disabled button can still show the focus
    // frame.
    const char* picture = toggled ? kFrameButtonDown : focused ? kFrameButtonFocus : lit ? kFrameButtonHover : kFrameButton;
    FrameCmd f = focused ? frame(picture, r, fill, kGold, 3) : frame(picture, r, fill, toggled ? kGold.with_alpha(0.6f) : kButtonEdge);
    if (disabled) f.opacity = 0.6f;
    out.add(f, base, Space::Screen);
    // A soft outer glow around the focused one: the focus reads at a glance.
    if (focused)
        out.add(RectCmd{Rect2{r.pos - Vec2{4, 4}, r.size + Vec2{8, 8}}, kGold.with_alpha(0.22f), false, 4}, base,
                Space::Screen);
    float texttop = r.top() + (r.size.y - fontsize * 1.2f) * 0.5f;
    if (icon) {
        SpriteCmd s = *icon;
        // The 30 pixels are 12 above the picture, 8 between it and the caption, and 10 below the
        // caption.
        float side = std::min(r.size.x - 24, r.size.y - fontsize * 1.2f - 30);
        s.size = {side, side};
        s.pos = {r.center().x, r.top() + 12 + side * 0.5f};
        if (disabled) s.modulate = s.modulate * Color(0.6f, 0.6f, 0.6f, 1);
        out.add(s, base + 1, Space::Screen);
        texttop = r.bottom() - fontsize * 1.2f - 10;
    }
    if (text.empty()) return;
    TextCmd t;
    t.text = text;
    // A long caption (a hero's name, a translated word) shrinks to stay on the button.
    t.size = text_metrics().fitting_size(text, fontsize, {r.size.x - 16, 0}, false, fontsize * 0.6f);
    // A shrunken caption moves down by half the line height it lost: from 34 to 24 that is 6
    // pixels.
    t.pos = {r.center().x, texttop + (fontsize - t.size) * 0.6f};
    t.align = Align::Center;
    t.color = disabled ? kTextDim : focused || toggled ? kGold : kText;
    t.shadow = kShadow;
    out.add(t, base + 2, Space::Screen);
}

}  // namespace vethrim::ui
