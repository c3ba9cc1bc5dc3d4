/*
 * Lets the player bind a key or gamepad button to an action and confirm a reset, each in a popup
 * that pauses the scene tree while it shows. A binding runs from Activate, which arms the popup,
 * through on_event, which writes the choice into the input map and marks the popup as closing, to
 * _process, which hides it, resumes the tree and emits closed. The reset popup runs from
 * Show_Popup to Confirm or Cancel and only reports the answer through its signals; it resets
 * nothing itself.
 */
#include "game/ui/SettingsScreenPopups.h"

#include <vector>

#include "engine/core/SceneTree.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

// Works on a copy of the action's bindings: slot 1 of {key, button} replaces the button and leaves
// the key, while a slot past the end appends. An unknown action is left alone.
void Set_Action_Input(const std::string& action, size_t slot, eng::Binding b) {
    auto& in = eng::input();
    if (!in.has_action(action)) return;
    std::vector<eng::Binding> list = in.bindings(action);
    if (slot < list.size())
        list[slot] = b;
    else
        list.push_back(b);
    // The map is cleared one input type at a time, so the copy must be taken before this loop;
    // refilling from it in sequence keeps the order.
    for (int t = 0; t <= static_cast<int>(eng::InputType::TouchDrag); ++t)
        in.clear_bindings(action, static_cast<eng::InputType>(t));
    for (const auto& x : list) in.add_binding(action, x);
}

namespace {

ui::Panel* dim_sheet(ui::Widget* parent) {
    auto* dim = parent->make_child<ui::Panel>("Dim", Vec2{0, 0}, Vec2{1920, 1080});
    dim->color = {0, 0, 0, 0.6f};
    dim->edge.a = 0;
    dim->picture.clear();
    dim->z = 20;
    return dim;
}

// Solid, so the page behind does not read through the popup's text.
void opaque_backing(ui::Widget* parent, Vec2 pos, Vec2 size) {
    auto* b = parent->make_child<ui::Panel>("Backing", pos, size);
    b->color = ui::kPanel.with_alpha(1);
    b->z = 20;
}

}  // namespace

// --- binding popup -------------------------------------------------------------------------

KeyBindPopUp::KeyBindPopUp() : ui::Widget("KeyBindPopUp", {}, {1920, 1080}) {
    // The popup pauses the tree itself, so it has to keep processing then or it could never close.
    pause_mode = eng::PauseMode::Process;
    visible = false;
    dim_sheet(this);
    opaque_backing(this, Vec2{560, 400}, Vec2{800, 240});
    Title = make_child<ui::Label>("Title", "", Vec2{560, 450}, 40, Vec2{800, 0});
    Title->align = eng::Align::Center;
    Title->color = ui::kGold;
    Title->z = 20;
    Hint = make_child<ui::Label>("Hint", "", Vec2{560, 540}, 26, Vec2{800, 0});
    Hint->align = eng::Align::Center;
    Hint->color = ui::kTextDim;
    Hint->z = 20;
}

KeyBindPopUp::~KeyBindPopUp() {
    // Key capture is a state of the shared input object and would outlast a popup destroyed while
    // it is open.
    if (capturing_) eng::input().set_capturing_keys(false);
}

void KeyBindPopUp::_ready() {
    eng::input().events.connect(this, [this](const eng::InputEvent& ev) { on_event(ev); });
}

// Ignored while a binding is already awaited or when the type is neither "key" nor "controller",
// so the action being bound cannot change midway.
void KeyBindPopUp::Activate(const std::string& action, const std::string& type) {
    if (active_ || (type != "key" && type != "controller")) return;
    inputaction_ = action;
    type_ = type;
    active_ = true;
    closing_ = false;
    // The bottom face button that opened the popup must not bind itself when it is let go.
    ignore_first_a_ = type == "controller";
    if (type == "key") {
        capturing_ = true;
        closing_key_ = -1;
        eng::input().set_capturing_keys(true);
    }
    std::string shown = action;
    for (char& c : shown)
        if (c == '_') c = ' ';
    if (type == "key") {
        Title->text = "Press a key for " + shown;
        Hint->text = "Escape (or Start on a gamepad) cancels";
    } else {
        Title->text = "Press a gamepad button for " + shown;
        Hint->text = "Start or Escape cancels";
    }
    visible = true;
    if (tree()) tree()->set_paused(true);
}

void KeyBindPopUp::on_event(const eng::InputEvent& ev) {
    // Once closing_ is set, further events before the next _process are dropped, so one opening
    // takes one choice at most.
    if (!active_ || closing_ || ev.echo) return;
    if (ev.type == eng::InputType::Key) {
        // Only presses choose: the release of the key that opened the popup is not a choice.
        if (!ev.pressed) return;
        // In key mode any key but Escape is bound and closes the popup; in gamepad mode Escape
        // alone closes it and other keys are ignored.
        if (ev.code != eng::key::Escape && type_ == "key")
            Set_Action_Input(inputaction_, 0, eng::Binding{eng::InputType::Key, ev.code, 0});
        else if (ev.code != eng::key::Escape)
            return;
        closing_ = true;
        closing_key_ = ev.code;
        return;
    }
    if (ev.type != eng::InputType::JoyButton) return;
    if (type_ == "key") {
        // A player holding only a gamepad must not be stuck waiting for a key.
        if (ev.pressed && ev.code == eng::pad::Start) closing_ = true;
        return;
    }
    if (ev.code == eng::pad::A && ignore_first_a_) {
        ignore_first_a_ = false;
        return;
    }
    if (!ev.pressed) return;
    // Start, or a code outside the known buttons, closes the popup without touching the binding.
    if (ev.code != eng::pad::Start && ev.code >= 0 && ev.code < eng::pad::Count)
        Set_Action_Input(inputaction_, 1, eng::Binding{eng::InputType::JoyButton, ev.code, 0});
    closing_ = true;
}

void KeyBindPopUp::_process(double) {
    // Since active_ is cleared further down, capture ends in a later _process than the closing one
    // at the earliest, and only when the closing key is up. A close by gamepad leaves closing_key_
    // at -1, with no key to wait for.
    if (capturing_ && !active_ && (closing_key_ < 0 || !eng::input().is_key_pressed(closing_key_))) {
        capturing_ = false;
        eng::input().set_capturing_keys(false);
    }
    // Closed here rather than in the event itself, so the menu behind, which is
    // walked before this popup, does not take the same press as its own.
    if (!closing_) return;
    closing_ = false;
    active_ = false;
    visible = false;
    if (tree()) tree()->set_paused(false);
    closed.emit();
}

// --- reset confirmation ----------------------------------------------------------------------

ResetConfirmation::ResetConfirmation() : ui::Widget("ResetConfirmation", {}, {1920, 1080}) {
    pause_mode = eng::PauseMode::Process;
    visible = false;
    dim_sheet(this);
    opaque_backing(this, Vec2{560, 380}, Vec2{800, 300});
    Title = make_child<ui::Label>("Title", "", Vec2{560, 430}, 42, Vec2{800, 0});
    Title->align = eng::Align::Center;
    Title->color = ui::kGold;
    Title->z = 20;
    Buttons = make_child<ui::Widget>("Buttons");
    ConfirmButton = Buttons->make_child<ui::Button>("Confirm", "Confirm", Vec2{620, 560}, Vec2{320, 76}, 34);
    CancelButton = Buttons->make_child<ui::Button>("Cancel", "Cancel", Vec2{980, 560}, Vec2{320, 76}, 34);
    ConfirmButton->z = CancelButton->z = 20;
    ConfirmButton->pressed.connect(this, [this] { Confirm(); });
    CancelButton->pressed.connect(this, [this] { Cancel(); });
    navigator = Buttons->make_child<ui::FocusNavigator>();
}

// An unknown type returns before anything changes, so the tree is not paused behind a popup that
// has no title.
void ResetConfirmation::Show_Popup(const std::string& type) {
    if (type == "graphics")
        Title->text = "Reset settings to default?";
    else if (type == "profile")
        Title->text = "Reset unlock progress?";
    else if (type == "controls")
        Title->text = "Reset controls to default?";
    else
        return;
    type_ = type;
    if (tree()) tree()->set_paused(true);
    visible = true;
    // The buttons answer from the next frame on: the press that opened the
    // popup must not also press Cancel.
    Buttons->visible = false;
    opened_frame_ = tree() ? tree()->process_frames() : 0;
    // Focus starts on the button that changes nothing.
    navigator->grab_focus(CancelButton);
}

void ResetConfirmation::hide() {
    visible = false;
    navigator->grab_focus(nullptr);
    if (tree()) tree()->set_paused(false);
}

void ResetConfirmation::Confirm() {
    if (!visible) return;
    // The copy keeps the argument the same for every listener, even if one of them changes type_.
    std::string type = type_;
    // Listeners run while the popup is still visible and the tree still paused; closed follows
    // after both have ended.
    confirmed.emit(type);
    hide();
    closed.emit();
}

void ResetConfirmation::Cancel() {
    if (!visible) return;
    hide();
    closed.emit();
}

void ResetConfirmation::_process(double) {
    // Returning in the opening frame also keeps a "ui_back" press of that frame from cancelling at
    // once.
    if (!visible || (tree() && tree()->process_frames() == opened_frame_)) return;
    Buttons->visible = true;
    if (eng::input().is_just_pressed("ui_back")) Cancel();
}

}  // namespace vethrim
