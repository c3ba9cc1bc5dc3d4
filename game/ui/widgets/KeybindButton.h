// A settings button that shows what an action is bound to: "key" shows the
// key of the action's first input, "controller" the gamepad button of its
// second; pressing it asks for a new binding.
#pragma once
#include <string>

#include "game/ui/widgets/Button.h"

namespace vethrim::ui {

class KeybindButton : public Button {
public:
    KeybindButton(std::string name, std::string inputaction, std::string type, eng::Vec2 pos, eng::Vec2 size);

    std::string inputaction;
    std::string type;  // "key" or "controller"

    // The text the current binding reads as, "N/A" when there is none of the kind.
    static std::string binding_text(const std::string& action, const std::string& type);
    void Set_Keybinds();
};

}  // namespace vethrim::ui
