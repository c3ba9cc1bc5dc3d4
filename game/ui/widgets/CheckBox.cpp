/*
 * Builds a check box on top of the button: a press flips the stored state and announces it, and
 * drawing reuses the button's frame with the caption at the left and the box at the right.
 */
#include "game/ui/widgets/CheckBox.h"

#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

CheckBox::CheckBox(std::string name, std::string caption, eng::Vec2 pos, eng::Vec2 sz)
    : Button(std::move(name), std::move(caption), pos, sz, 28) {
    // Player presses notify; set_checked() called from code stays silent unless asked.
    pressed.connect(this, [this] { set_checked(!checked_, true); });
}

void CheckBox::set_checked(bool on, bool notify) {
    // Setting the same state again emits nothing.
    if (on == checked_) return;
    checked_ = on;
    if (notify) toggled_to.emit(on);
}

void CheckBox::_draw(eng::DrawList& out) {
    using namespace eng;
    // Button::_draw() stops before its centred caption when the text is empty, so the text is
    // taken out for that call and put back after.
    std::string caption = std::move(text);
    text.clear();
    Button::_draw(out);
    text = std::move(caption);
    Rect2 r = rect();
    int base = kMenuZ + z + 2;
    TextCmd t;
    t.text = text;
    t.pos = {r.left() + 20, r.top() + (r.size.y - fontsize * 1.2f) * 0.5f};
    t.size = fontsize;
    t.color = disabled ? kTextDim : focused ? kGold : kText;
    t.shadow = kShadow;
    out.add(t, base, Space::Screen);
    float side = std::min(30.0f, r.size.y - 12);
    Rect2 box{{r.right() - 20 - side, r.center().y - side * 0.5f}, {side, side}};
    out.add(frame(focused ? kFrameCheckBoxFocus : kFrameCheckBox, box, Color(0, 0, 0, 0.6f), focused ? kGold : kButtonEdge,
                  2, 2),
            base, Space::Screen);
    if (checked_) {
        Rect2 in{box.pos + Vec2{6, 6}, box.size - Vec2{12, 12}};
        out.add(frame(disabled ? kFrameCheckMarkDim : kFrameCheckMark, in, disabled ? kTextDim : kGold, Color(0, 0, 0, 0), 2, 2),
                base + 1, Space::Screen);
    }
}

}  // namespace vethrim::ui
