/*
 * Keeps a number within a range and shows it as a bar, a knob and a percentage. Steps, clicks and
 * drags all pass through set_value(), which clamps and notifies. A drag needs two parts:
 * press_at() starts it, and the input handler connected in _ready() moves and ends it.
 */
#include "game/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

Slider::Slider(std::string name, std::string caption, eng::Vec2 pos, eng::Vec2 sz, double lo, double hi, double st)
    : Button(std::move(name), std::move(caption), pos, sz, 28), min_value(lo), max_value(hi), step(st), value_(lo) {}

void Slider::set_value(double v, bool notify) {
    // clamp lets a NaN through, so it is turned away first.
    if (!std::isfinite(v)) return;
    v = std::clamp(v, min_value, max_value);
    // An unchanged value emits nothing, so a step against the end of the range stays silent.
    if (v == value_) return;
    value_ = v;
    if (notify) value_changed.emit(value_);
}

eng::Rect2 Slider::bar() const {
    eng::Rect2 r = rect();
    // A row 600 wide has its bar from 270 to 490; the 110 on the right are left for the
    // percentage.
    float left = r.left() + r.size.x * 0.45f, right = r.right() - 110;
    return {{left, r.center().y - 6}, {std::max(20.0f, right - left), 12}};
}

// With a minimum of 0 and a step of 0.05, 0.37 is 7.4 steps, rounded to 7: right gives 0.4, left
// 0.3.
bool Slider::nudge(eng::Vec2 dir) {
    if (dir.x == 0) return false;
    if (disabled) return true;
    // Snap to the step grid so repeated steps land on round values.
    double steps = std::round((value_ - min_value) / step) + (dir.x > 0 ? 1 : -1);
    // Rounded so the profile keeps 0.35 rather than 0.35000000000000003.
    set_value(std::round((min_value + steps * step) * 1e6) / 1e6, true);
    return true;
}

// Follows the pointer without snapping to the step; the next nudge brings the value back to the
// grid.
void Slider::set_from_x(float x) {
    eng::Rect2 b = bar();
    double t = std::clamp((x - b.left()) / b.size.x, 0.0f, 1.0f);
    set_value(min_value + t * (max_value - min_value), true);
}

bool Slider::press_at(eng::Vec2 at) {
    if (disabled || !is_visible_in_tree()) return false;
    eng::Rect2 b = bar();
    // The 12 extra on each side make the ends easier to hit; a press there gives the minimum or
    // maximum, as set_from_x clamps.
    if (at.x >= b.left() - 12 && at.x <= b.right() + 12) {
        set_from_x(at.x);
        // A quick click lets go in the same frame as it presses: then there is nothing to drag.
        dragging_ = held_;
    }
    return press();
}

void Slider::_ready() {
    eng::input().events.connect(this, [this](const eng::InputEvent& ev) {
        bool pointer = (ev.type == eng::InputType::MouseButton && ev.code == eng::mouse::Left) ||
                       ev.type == eng::InputType::Touch;
        // Noted even when no drag is on, because press_at reads it to decide whether one starts.
        if (pointer) held_ = ev.pressed;
        if (!dragging_) return;
        if (pointer && !ev.pressed)
            dragging_ = false;
        else if ((ev.type == eng::InputType::MouseMotion || ev.type == eng::InputType::TouchDrag) &&
                 is_visible_in_tree() && !disabled)
            set_from_x(ev.position.x);
    });
}

void Slider::_draw(eng::DrawList& out) {
    using namespace eng;
    // The base must not draw the caption, so it is taken out for that call and drawn below.
    std::string caption = std::move(text);
    text.clear();
    Button::_draw(out);  // the row's frame and focus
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
    Rect2 b = bar();
    // Equal ends would divide zero by zero, so the bar then shows empty.
    float k = max_value > min_value ? float((value_ - min_value) / (max_value - min_value)) : 0;
    out.add(frame(kFrameSliderTrack, b, Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0), 2, 2), base, Space::Screen);
    out.add(RectCmd{Rect2{b.pos, {b.size.x * k, b.size.y}}, focused ? kGold : kText.with_alpha(0.8f)}, base,
            Space::Screen);
    out.add(frame(focused ? kFrameSliderKnobFocus : kFrameSliderKnob,
                  Rect2{{b.left() + b.size.x * k - 7, b.center().y - 14}, {14, 28}}, focused ? kGold : kText,
                  Color(0, 0, 0, 0), 2, 2),
            base + 1, Space::Screen);
    // The percentage is the place in the range, not the value: 1.25 between 0.5 and 2 reads 50%.
    TextCmd pct = t;
    pct.text = std::to_string(int(std::lround(k * 100))) + "%";
    pct.pos = {r.right() - 20, t.pos.y};
    pct.align = Align::Right;
    out.add(pct, base, Space::Screen);
}

}  // namespace vethrim::ui
