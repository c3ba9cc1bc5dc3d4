/*
 * Steps a selection through a list of texts, wrapping at both ends. Left and right, a click and a
 * press of the row end in step(), which picks the next index and hands it to select(), the one
 * place that changes selected_. Listeners hear of it through item_selected.
 */
#include "game/ui/widgets/OptionList.h"

#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

OptionList::OptionList(std::string name, std::string caption, eng::Vec2 pos, eng::Vec2 sz)
    : Button(std::move(name), std::move(caption), pos, sz, 28) {
    pressed.connect(this, [this] { step(1); });
}

const std::string* OptionList::selected_text() const {
    return selected_ >= 0 && selected_ < int(entries.size()) ? &entries[size_t(selected_)] : nullptr;
}

void OptionList::select(int index, bool notify) {
    // Entries may have been replaced since the last selection, so the index is checked against the
    // present list.
    if (index < -1 || index >= int(entries.size())) return;
    selected_ = index;
    if (notify && index >= 0) item_selected.emit(index);
}

int OptionList::find(const std::string& entry) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == entry) return int(i);
    return -1;
}

void OptionList::step(int by) {
    if (entries.empty() || disabled) return;
    int n = int(entries.size());
    // The second "+ n" is for steps below zero: with 3 entries, going back from 0 gives -1 % 3 =
    // -1, then 2. With nothing selected, a step forward starts at the first entry and a step back
    // at the last.
    int next = selected_ < 0 ? (by > 0 ? 0 : n - 1) : ((selected_ + by) % n + n) % n;
    select(next, true);
}

bool OptionList::nudge(eng::Vec2 dir) {
    // A disabled list lets the focus pass, so it never traps the player.
    if (dir.x == 0 || disabled) return false;
    step(dir.x > 0 ? 1 : -1);
    return true;
}

eng::Rect2 OptionList::value_area() const {
    eng::Rect2 r = rect();
    float left = r.left() + r.size.x * 0.45f;
    return {{left, r.top()}, {r.right() - left, r.size.y}};
}

bool OptionList::press_at(eng::Vec2 at) {
    if (disabled || !is_visible_in_tree()) return false;
    eng::Rect2 v = value_area();
    // Left of the value the click counts as a press of the row, which steps forward.
    if (at.x < v.left()) return press();
    step(at.x < v.center().x ? -1 : 1);
    return true;
}

void OptionList::_draw(eng::DrawList& out) {
    using namespace eng;
    // The caption is taken out while the base draws, so that it draws the row without text; it is
    // put back at once and drawn below, left-aligned.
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
    Rect2 v = value_area();
    TextCmd arrows = t;
    arrows.text = "<";
    arrows.pos.x = v.left();
    out.add(arrows, base, Space::Screen);
    arrows.text = ">";
    arrows.pos.x = v.right() - 20;
    arrows.align = Align::Right;
    out.add(arrows, base, Space::Screen);
    TextCmd value = t;
    const std::string* s = selected_text();
    value.text = s ? *s : "-";
    value.pos.x = v.center().x - 10;
    value.align = Align::Center;
    out.add(value, base, Space::Screen);
}

}  // namespace vethrim::ui
