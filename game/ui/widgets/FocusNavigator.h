// Keyboard, gamepad and mouse for the buttons under this node's parent: the
// "ui_up/down/left/right" actions move the focus to the nearest shown button in
// that direction, "ui_accept" presses it; the pointer hovers, a left click
// focuses and presses. Only shown buttons take part, so one navigator serves
// every page of a screen.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/ui/widgets/Button.h"

namespace vethrim::ui {

class FocusNavigator : public eng::Node {
public:
    FocusNavigator();

    Button* focused() const { return focus_.get(); }
    // Gives `b` the focus (null clears it). `by_player` is a move of the player's
    // (keys, gamepad, click): only then does the button's focus_entered fire.
    void grab_focus(Button* b, bool by_player = false);
    // Moves the focus toward `dir` (screen axes); false when nothing lies that way.
    bool move_focus(eng::Vec2 dir);
    // Presses the focused button; false when there is none or it is disabled.
    bool accept();
    // The pointer at `at`: hover highlight, and on a click focus and press.
    void hover(eng::Vec2 at);
    bool click(eng::Vec2 at);

    // The buttons shown now, in tree order.
    std::vector<Button*> shown_buttons() const;

    void _ready() override;
    void _process(double dt) override;

    // Whether "ui_back" leads anywhere now; unset, it always does. A screen's
    // first page, where Escape does nothing, answers no and stays silent.
    std::function<bool()> leads_back;

private:
    bool active() const;
    Button* button_at(eng::Vec2 at) const;

    eng::Handle<Button> focus_;
    // Whether the menu could act in the last frame: the key that opened it is no "back".
    bool wasactive_ = false;
    // Whether back led anywhere on the page the player saw when pressing it.
    bool backable_ = true;
    std::vector<eng::InputEvent> pointer_;  // mouse events since the last frame
};

}  // namespace vethrim::ui
