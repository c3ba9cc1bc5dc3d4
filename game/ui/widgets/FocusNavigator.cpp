#include "game/ui/widgets/FocusNavigator.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "game/Sounds.h"

namespace vethrim::ui {

FocusNavigator::FocusNavigator() : eng::Node("FocusNavigator") {}

void FocusNavigator::_ready() {
    // Device events arrive between frames; they are acted on in the frame so a
    // click changes the screen at the same point of the loop as a key does.
    eng::input().events.connect(this, [this](const eng::InputEvent& ev) {
        // A finger put down is a click where it touches.
        bool left = (ev.type == eng::InputType::MouseButton && ev.code == eng::mouse::Left && ev.pressed) ||
                    (ev.type == eng::InputType::Touch && ev.pressed);
        // Clicks made while this menu cannot act (under a modal popup) are not replayed later.
        if ((left || ev.type == eng::InputType::MouseMotion) && pointer_.size() < 64 && active()) pointer_.push_back(ev);
    });
}

bool FocusNavigator::active() const {
    return parent() && parent()->is_visible_in_tree() && can_process();
}

std::vector<Button*> FocusNavigator::shown_buttons() const {
    std::vector<Button*> out;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (!n->visible || n->is_queued_for_deletion()) return;
        if (auto* b = dynamic_cast<Button*>(n)) out.push_back(b);
        for (auto& c : n->children()) walk(c.get());
    };
    if (parent()) walk(parent());
    return out;
}

void FocusNavigator::grab_focus(Button* b, bool by_player) {
    Button* old = focus_.get();
    if (old == b) return;
    if (old) old->focused = false;
    focus_ = eng::Handle<Button>(b);
    if (b) {
        b->focused = true;
        if (by_player) {
            play(sfx::MenuMove);
            b->focus_entered.emit();
        }
    }
}

bool FocusNavigator::move_focus(eng::Vec2 dir) {
    auto shown = shown_buttons();
    if (shown.empty()) return false;
    Button* cur = focus_.get();
    if (!cur || !cur->is_visible_in_tree()) {
        grab_focus(shown.front(), true);
        return true;
    }
    const eng::Rect2 here = cur->rect();
    eng::Vec2 from = here.center();
    const bool horizontal = dir.x != 0;
    Button* best = nullptr;
    bool bestinline = false;
    float bestscore = std::numeric_limits<float>::max();
    for (Button* b : shown) {
        if (b == cur) continue;
        const eng::Rect2 there = b->rect();
        eng::Vec2 d = there.center() - from;
        float along = d.x * dir.x + d.y * dir.y;
        if (along < 1) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // A button in the same row (or column) wins over any off to the side, so
        // moving right from Back reaches Start and not the row of buttons above.
        bool inline_ = horizontal ? there.top() < here.bottom() && here.top() < there.bottom()
                                  : there.left() < here.right() && here.left() < there.right();
        // Straight ahead beats a closer button off to the side.
        float score = along + 2.5f * across;
        if ((inline_ && !bestinline) || (inline_ == bestinline && score < bestscore)) {
            bestscore = score;
            bestinline = inline_;
            best = b;
        }
    }
    if (!best) return false;
    grab_focus(best, true);
    return true;
}

bool FocusNavigator::accept() {
    Button* b = focus_.get();
    if (!b || !b->is_visible_in_tree() || !b->press()) return false;
    play(sfx::MenuConfirm);
    return true;
}

Button* FocusNavigator::button_at(eng::Vec2 at) const {
    Button* hit = nullptr;
    for (Button* b : shown_buttons())
        if (b->rect().contains(at)) hit = b;  // the last drawn is on top
    return hit;
}

void FocusNavigator::hover(eng::Vec2 at) {
    Button* over = button_at(at);
    for (Button* b : shown_buttons()) b->hovered = b == over;
}

bool FocusNavigator::click(eng::Vec2 at) {
    Button* b = button_at(at);
    if (!b) return false;
    grab_focus(b, true);
    if (!b->press_at(at)) return false;
    play(sfx::MenuConfirm);
    return true;
}

void FocusNavigator::_process(double) {
    auto events = std::move(pointer_);
    pointer_.clear();
    const bool wasactive = std::exchange(wasactive_, active());
    const bool backable = std::exchange(backable_, !leads_back || leads_back());
    if (!wasactive_) return;
    for (auto& ev : events) {
        hover(ev.position);
        if (ev.type != eng::InputType::MouseMotion && click(ev.position)) return;
    }
    auto& in = eng::input();
    const std::pair<const char*, eng::Vec2> moves[] = {
        {"ui_up", {0, -1}}, {"ui_down", {0, 1}}, {"ui_left", {-1, 0}}, {"ui_right", {1, 0}}};
    for (auto& [action, dir] : moves) {
        if (!in.is_just_pressed(action)) continue;
        Button* f = focus_.get();
        if (f && f->is_visible_in_tree() && f->nudge(dir))
            play(sfx::MenuMove);
        else
            move_focus(dir);
    }
    if (in.is_just_pressed("ui_accept")) accept();
    if (in.is_just_pressed("ui_back") && wasactive && backable) play(sfx::MenuBack);
}

}  // namespace vethrim::ui
