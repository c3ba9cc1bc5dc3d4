// The two popups of the settings page: the one that waits for a new key or
// gamepad button of an action, and the one that confirms a reset. Both pause
// the game while they show.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/input/Input.h"
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

// The input map keeps an action's keyboard key as its first input and its
// gamepad button as its second; this puts `b` in slot `slot` and keeps the
// order of everything else.
void Set_Action_Input(const std::string& action, size_t slot, eng::Binding b);

class KeyBindPopUp : public ui::Widget {
public:
    KeyBindPopUp();
    ~KeyBindPopUp() override;

    // Pauses and waits for a key ("key") or gamepad button ("controller") for `action`.
    void Activate(const std::string& action, const std::string& type);
    bool active() const { return active_; }
    const std::string& inputaction() const { return inputaction_; }
    const std::string& type() const { return type_; }

    // Raised once the popup has closed, with or without a new binding.
    eng::Signal<> closed;

    ui::Label *Title = nullptr, *Hint = nullptr;

    void _ready() override;
    void _process(double dt) override;

private:
    void on_event(const eng::InputEvent& ev);
    std::string inputaction_, type_;
    bool active_ = false;
    bool closing_ = false;
    bool ignore_first_a_ = false;
    // The keys stay captured from the popup opening until the key that closed it is let go.
    bool capturing_ = false;
    int closing_key_ = -1;
};

class ResetConfirmation : public ui::Widget {
public:
    ResetConfirmation();

    // "graphics", "profile" or "controls": pauses, titles itself, focuses Cancel.
    void Show_Popup(const std::string& type);
    void Confirm();
    void Cancel();
    const std::string& type() const { return type_; }

    eng::Signal<const std::string&> confirmed;
    eng::Signal<> closed;

    ui::Label* Title = nullptr;
    ui::Widget* Buttons = nullptr;
    ui::Button *ConfirmButton = nullptr, *CancelButton = nullptr;
    ui::FocusNavigator* navigator = nullptr;

    void _process(double dt) override;

private:
    void hide();
    std::string type_;
    uint64_t opened_frame_ = 0;
};

}  // namespace vethrim
