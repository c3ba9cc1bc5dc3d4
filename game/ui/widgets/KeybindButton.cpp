/*
 * Turns an action's binding list into the button's caption. The list is read by position: slot 0
 * counts only as a key, slot 1 only as a pad button.
 */
#include "game/ui/widgets/KeybindButton.h"

#include "engine/input/Input.h"

namespace vethrim::ui {

KeybindButton::KeybindButton(std::string name, std::string action, std::string t, eng::Vec2 pos, eng::Vec2 sz)
    : Button(std::move(name), "", pos, sz, 22), inputaction(std::move(action)), type(std::move(t)) {}

std::string KeybindButton::binding_text(const std::string& action, const std::string& type) {
    auto binds = eng::input().bindings(action);
    if (type == "key") {
        if (!binds.empty() && binds[0].type == eng::InputType::Key) return eng::Input::key_name(binds[0].code);
        return "N/A";
    }
    if (binds.size() > 1 && binds[1].type == eng::InputType::JoyButton)
        return eng::input().pad_button_name(binds[1].code);
    return "N/A";
}

// The text is a snapshot, so a changed binding shows only after this runs again.
void KeybindButton::Set_Keybinds() { text = binding_text(inputaction, type); }

}  // namespace vethrim::ui
