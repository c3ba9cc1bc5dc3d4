// A button: a caption and an optional picture, pressed by click or by
// "ui_accept" while focused; a disabled one takes the focus but never presses.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/render/DrawList.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim::ui {

class Button : public Widget {
public:
    Button(std::string name, std::string text, eng::Vec2 pos, eng::Vec2 size, float fontsize = 34);

    std::string text;
    float fontsize = 34;
    bool disabled = false;
    bool toggled = false;   // shown as held down: the chosen one of a row
    bool focused = false;   // set by the navigator
    bool hovered = false;   // set by the navigator
    std::optional<eng::SpriteCmd> icon;  // drawn above the caption, centred

    eng::Signal<> pressed;
    eng::Signal<> focus_entered;  // the player moved the focus here

    // What a click or "ui_accept" does; answers whether it pressed.
    bool press();
    // A control that uses a direction itself (a slider, an option list) takes
    // it here; false lets the focus move on.
    virtual bool nudge(eng::Vec2) { return false; }
    // A click at `at`, for controls that care where they were hit.
    virtual bool press_at(eng::Vec2) { return press(); }

    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim::ui
