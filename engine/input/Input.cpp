/*
 * Turns device events and synthetic presses into named action states that the rest of the program
 * queries. feed, action_press and action_release each make a Change; submit works out which
 * actions it touches and either applies it or queues it, and step_finished retries the queue
 * later. Applied changes pass through set_source, which keeps the pressed flag, the strength and
 * the frame stamps that the "just pressed" queries compare with the clock from set_clock. The
 * caller must keep that clock current and report both kinds of finished step, or queued changes
 * stay queued.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace eng {

Input& input() {
    static Input instance;
    return instance;
}

Input::Input() { install_default_actions(); }

// For an action that already exists this changes only the dead zone; its bindings and held sources
// stay.
void Input::add_action(const std::string& action, float deadzone) {
    actions_[action].deadzone = deadzone;
}

void Input::add_binding(const std::string& action, Binding b) {
    auto& a = actions_[action];
    if (std::find(a.bindings.begin(), a.bindings.end(), b) == a.bindings.end()) a.bindings.push_back(b);
}

// Held sources of every type are dropped, not just those of the cleared type, because held stores
// ids and not bindings. No release frame is stamped, so the action goes up without a new "just
// released".
void Input::clear_bindings(const std::string& action, InputType type) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return;
    std::erase_if(it->second.bindings, [&](const Binding& b) { return b.type == type; });
    it->second.held.clear();
    it->second.pressed = false;
    it->second.strength = 0;
    it->second.unseen_physics = it->second.unseen_process = false;
}

std::vector<Binding> Input::bindings(const std::string& action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? std::vector<Binding>{} : it->second.bindings;
}

// Only bindings of b's own type are replaced: rebinding Jump to another key keeps its pad button.
void Input::rebind(const std::string& action, Binding b) {
    clear_bindings(action, b.type);
    add_binding(action, b);
}

std::vector<std::string> Input::action_names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : actions_) out.push_back(name);
    return out;
}

// Starts from nothing, so press counts, held sources and custom bindings go as well. Queued
// changes are dropped too, or they would later be applied to the fresh actions.
void Input::install_default_actions() {
    actions_.clear();
    waiting_.clear();
    auto keyb = [](int c) { return Binding{InputType::Key, c, 0}; };
    auto btn = [](int c) { return Binding{InputType::JoyButton, c, 0}; };
    // Only axis bindings carry a sign; the others keep 0, which matters because add_binding
    // compares all fields when it looks for a duplicate.
    auto axis = [](int c, int s) { return Binding{InputType::JoyAxis, c, s}; };
    auto wheel = [](int c) { return Binding{InputType::MouseButton, c, 0}; };

    // Rebindable actions, with the profile's defaults.
    add_binding("Interact", keyb('E'));
    add_binding("Interact", btn(pad::X));
    add_binding("Move_Left", keyb('A'));
    add_binding("Move_Left", axis(pad::AxisLeftX, -1));
    add_binding("Move_Left", btn(pad::DpadLeft));
    add_binding("Move_Right", keyb('D'));
    add_binding("Move_Right", axis(pad::AxisLeftX, 1));
    add_binding("Move_Right", btn(pad::DpadRight));
    add_binding("Jump", keyb('W'));
    add_binding("Jump", btn(pad::A));
    add_binding("Basic_Attack", keyb(key::Space));
    add_binding("Basic_Attack", btn(pad::R1));
    add_binding("Skill1", keyb('Q'));
    add_binding("Skill1", btn(pad::R2));
    add_binding("Skill2", keyb(key::Shift));
    add_binding("Skill2", btn(pad::L1));
    add_binding("Skill3", keyb('R'));
    add_binding("Skill3", btn(pad::L2));
    add_binding("Screenshot", keyb(key::F1 + 11));  // F12
    // The stick moves at any deflection past a small dead zone.
    actions_["Move_Left"].deadzone = 0.2f;
    actions_["Move_Right"].deadzone = 0.2f;

    // Fixed actions.
    add_binding("Pause", keyb(key::Escape));
    add_binding("Pause", btn(pad::Start));
    add_binding("Photo_Mode", keyb(key::F1 + 9));  // F10
    add_binding("Fullscreen", keyb(key::F1 + 10));  // F11
    // Escape also drives Pause, so one key event updates both actions, and both must be free to
    // change before it is applied.
    add_binding("ui_back", keyb(key::Escape));
    add_binding("ui_back", btn(pad::B));
    add_binding("Scroll_Up", wheel(mouse::WheelUp));
    add_binding("Scroll_Up", axis(pad::AxisRightY, -1));
    add_binding("Scroll_Down", wheel(mouse::WheelDown));
    add_binding("Scroll_Down", axis(pad::AxisRightY, 1));
    // Menu navigation.
    add_binding("ui_accept", keyb(key::Enter));
    add_binding("ui_accept", keyb(key::KpEnter));
    add_binding("ui_accept", keyb(key::Space));
    add_binding("ui_accept", btn(pad::A));
    add_binding("ui_up", keyb(key::Up));
    add_binding("ui_up", btn(pad::DpadUp));
    add_binding("ui_up", axis(pad::AxisLeftY, -1));
    add_binding("ui_down", keyb(key::Down));
    add_binding("ui_down", btn(pad::DpadDown));
    add_binding("ui_down", axis(pad::AxisLeftY, 1));
    add_binding("ui_left", keyb(key::Left));
    add_binding("ui_left", btn(pad::DpadLeft));
    // Shares the left stick with Move_Left but keeps the default dead zone of 0.5. At -0.3,
    // Move_Left has strength (0.3 - 0.2) / 0.8 = 0.125 while ui_left stays at 0.
    add_binding("ui_left", axis(pad::AxisLeftX, -1));
    add_binding("ui_right", keyb(key::Right));
    add_binding("ui_right", btn(pad::DpadRight));
    add_binding("ui_right", axis(pad::AxisLeftX, 1));
}

// Packs type, code and direction into one int, with the direction in the lowest bit. Left stick X
// (type 4, code 0) gives 268435456 for the positive side and 268435457 for the negative, so each
// side is held on its own.
int Input::source_id(const Binding& b) {
    return (static_cast<int>(b.type) << 26) ^ (b.code << 2) ^ (b.axis_sign < 0 ? 1 : 0);
}

void Input::set_source(ActionState& a, int source, float strength) {
    if (strength > 0)
        a.held[source] = strength;
    else
        a.held.erase(source);
    float s = 0;
    for (auto& [_, v] : a.held) s = std::max(s, v);
    bool was = a.pressed;
    a.pressed = !a.held.empty();
    a.strength = std::min(1.0f, s);
    if (a.pressed && !was) {
        ++a.presses;
        a.press_physics = physics_frame_;
        a.press_process = process_frame_;
    } else if (!a.pressed && was) {
        a.release_physics = physics_frame_;
        a.release_process = process_frame_;
    }
    // Only a flip of the pressed state has to be seen by both kinds of step; a mere change of
    // strength does not hold anything up.
    if (a.pressed != was) a.unseen_physics = a.unseen_process = true;
}

// Lists what a change would do without doing it, so submit can decide first. The pointers lead
// into actions_, so the list must be used before actions are removed. An unknown action or a key
// repeat gives an empty list.
std::vector<Input::SourceUpdate> Input::updates_for(const Change& c) {
    std::vector<SourceUpdate> out;
    if (!c.action.empty()) {
        // Synthetic presses share the source id -1, so action_release undoes action_press but
        // leaves a held key or button in force.
        if (auto it = actions_.find(c.action); it != actions_.end()) out.push_back({&it->second, -1, c.strength});
        return out;
    }
    const InputEvent& ev = c.event;
    if (ev.echo) return out;
    for (auto& [name, a] : actions_) {
        for (auto& b : a.bindings) {
            if (b.type != ev.type || b.code != ev.code) continue;
            float s = ev.pressed ? 1.0f : 0.0f;
            if (b.type == InputType::JoyAxis) {
                // The sign turns the binding's own direction positive, and the range past the dead
                // zone is stretched to 0..1. With dead zone 0.2 and value -0.6, Move_Left gets
                // (0.6 - 0.2) / 0.8 = 0.5, while Move_Right sees -0.6 and gets 0, which releases
                // it.
                float v = ev.value * static_cast<float>(b.axis_sign);
                s = v > a.deadzone ? std::min(1.0f, (v - a.deadzone) / (1 - a.deadzone)) : 0.0f;
            }
            out.push_back({&a, source_id(b), s});
        }
    }
    return out;
}

// Answers whether an update would flip an action whose last flip is still unseen by a fixed step
// or a frame. A key let go before either step has run waits here; letting it go while the pad
// button still holds the action does not, since the action stays pressed.
bool Input::must_wait(const std::vector<SourceUpdate>& updates) const {
    for (const SourceUpdate& u : updates) {
        const ActionState& a = *u.action;
        if (!a.unseen_physics && !a.unseen_process) continue;
        bool others = false;
        // The updated source itself is left out, as its old strength is about to be replaced.
        for (auto& [source, _] : a.held) others = others || source != u.source;
        if ((u.strength > 0 || others) != a.pressed) return true;
    }
    return false;
}

void Input::apply(const Change& c, const std::vector<SourceUpdate>& updates) {
    for (const SourceUpdate& u : updates) set_source(*u.action, u.source, u.strength);
    // A synthetic change ends here: it is no device event, so it reaches no listener and leaves
    // the key, mouse and touch state alone.
    if (!c.action.empty()) return;
    const InputEvent& ev = c.event;
    if (ev.type == InputType::Key) keys_down_[ev.code] = ev.pressed;
    if (ev.type == InputType::MouseMotion || ev.type == InputType::MouseButton) mouse_ = ev.position;
    // A screenshot key says nothing about how the player plays, so it leaves the touch controls up.
    auto screenshot = actions_.find("Screenshot");
    const bool only_screenshot = !updates.empty() && std::all_of(updates.begin(), updates.end(), [&](const SourceUpdate& u) {
        return screenshot != actions_.end() && u.action == &screenshot->second;
    });
    if (ev.type == InputType::Touch || ev.type == InputType::TouchDrag) touch_ = true;
    else if ((ev.type == InputType::Key || ev.type == InputType::JoyButton) && ev.pressed && !ev.echo && !only_screenshot)
        touch_ = false;
    else if (ev.type == InputType::JoyAxis && std::fabs(ev.value) > 0.5f) touch_ = false;
    // A deflection of 0.5 or less counts as stick drift and does not make this pad the one in use.
    // Events from a device that pad_connected never reported leave the style as it is.
    if (ev.type == InputType::JoyButton || (ev.type == InputType::JoyAxis && std::fabs(ev.value) > 0.5f))
        if (auto it = pad_styles_.find(ev.device); it != pad_styles_.end()) set_pad_style(it->second);
    // Comes last so that listeners see the actions already updated. They may feed further input
    // from here.
    events.emit(ev);
}

bool Input::behind_waiting(const std::vector<SourceUpdate>& updates) {
    // A change waits behind an earlier waiting one of the same action, so each
    // action keeps its order; other actions go on meanwhile.
    for (const Change& w : waiting_)
        for (const SourceUpdate& a : updates_for(w))
            for (const SourceUpdate& b : updates)
                if (a.action == b.action) return true;
    return false;
}

// An event bound to no action has no updates, so it is applied at once, even while earlier changes
// wait.
void Input::submit(Change c) {
    auto updates = updates_for(c);
    if (must_wait(updates) || behind_waiting(updates))
        waiting_.push_back(std::move(c));
    else
        apply(c, updates);
}

// Retries each queued change once, in arrival order. After a quick press, release, press, one
// flush applies the release; that flip is itself unseen, so the second press waits for the next
// steps.
void Input::flush_waiting() {
    // Listeners of an applied event may feed more input: that joins the queue after these.
    std::vector<Change> pending = std::move(waiting_);
    waiting_.clear();
    std::vector<Change> still;
    std::vector<const ActionState*> held_back;
    for (Change& c : pending) {
        auto updates = updates_for(c);
        bool blocked = must_wait(updates);
        // A change also waits if an earlier one in this pass was kept back for any of its actions.
        // Otherwise a later change could overtake it.
        for (const SourceUpdate& u : updates)
            blocked = blocked || std::find(held_back.begin(), held_back.end(), u.action) != held_back.end();
        if (blocked) {
            // All actions of the kept change are marked, not only the one that blocked it, because
            // an event is applied as a whole.
            for (const SourceUpdate& u : updates) held_back.push_back(u.action);
            still.push_back(std::move(c));
        } else {
            apply(c, updates);
        }
    }
    for (Change& c : waiting_) still.push_back(std::move(c));
    waiting_ = std::move(still);
}

void Input::step_finished(bool physics) {
    // Each kind of step clears only its own flag, so a flip counts as seen after one fixed step
    // and one frame, in either order.
    for (auto& [_, a] : actions_) (physics ? a.unseen_physics : a.unseen_process) = false;
    flush_waiting();
}

bool Input::feed(const InputEvent& ev) {
    fed.emit(ev);
    Change c;
    c.event = ev;
    // Taken means that some binding matches, so a release or an axis inside its dead zone also
    // answers true, as does an event that has to wait.
    bool taken = !updates_for(c).empty();
    submit(std::move(c));
    return taken;
}

void Input::action_press(const std::string& action, float strength) {
    Change c;
    c.action = action;
    // Strength 0 means release inside a Change, so a press asking for 0 or less becomes a full
    // press: 0.3 stays 0.3, while 0 and 2 both become 1.
    c.strength = std::clamp(strength, 0.0f, 1.0f) > 0 ? std::clamp(strength, 0.0f, 1.0f) : 1.0f;
    submit(std::move(c));
}

void Input::action_release(const std::string& action) {
    Change c;
    c.action = action;
    submit(std::move(c));
}

// Bypasses the queue: waiting changes are discarded and the unseen flags reset, so the next press
// is not delayed. Pressed actions get a release stamp and thus report "just released" in the
// current step. Bindings and press counts stay.
void Input::release_all() {
    waiting_.clear();
    for (auto& [_, a] : actions_) {
        a.held.clear();
        if (a.pressed) {
            a.pressed = false;
            a.release_physics = physics_frame_;
            a.release_process = process_frame_;
        }
        a.strength = 0;
        a.unseen_physics = a.unseen_process = false;
    }
    keys_down_.clear();
}

void Input::set_pad_style(PadStyle style) {
    if (style == pad_style_) return;
    pad_style_ = style;
    pad_style_changed.emit();
}

void Input::pad_connected(int device, PadStyle style) {
    pad_styles_[device] = style;
    set_pad_style(style);  // a pad just plugged in is the one about to be used
    pad_connection.emit(device, true);
}

// The style passes to the remaining pad with the lowest device number. When the last pad goes, the
// old style stays, so the button names do not change.
void Input::pad_removed(int device) {
    if (!pad_styles_.erase(device)) return;
    if (!pad_styles_.empty()) set_pad_style(pad_styles_.begin()->second);
    pad_connection.emit(device, false);
}

bool Input::is_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && it->second.pressed;
}

// Fixed steps and frames are numbered separately, since a frame may hold no fixed step or several;
// in_physics_ picks the stamp to compare. The action must still be down.
bool Input::is_just_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end() || !it->second.pressed) return false;
    return in_physics_ ? it->second.press_physics == physics_frame_ : it->second.press_process == process_frame_;
}

uint64_t Input::press_count(const std::string& action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? 0 : it->second.presses;
}

bool Input::is_just_released(const std::string& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end() || it->second.pressed) return false;
    return in_physics_ ? it->second.release_physics == physics_frame_
                       : it->second.release_process == process_frame_;
}

float Input::strength(const std::string& action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? 0.0f : it->second.strength;
}

bool Input::is_key_pressed(int code) const {
    auto it = keys_down_.find(code);
    return it != keys_down_.end() && it->second;
}

namespace {
struct KeyName {
    int code;
    const char* name;
};
// Searched in both directions, by key_name and key_from_name, so a new special key needs one entry
// here.
constexpr KeyName kSpecialNames[] = {
    {key::Escape, "Escape"}, {key::Tab, "Tab"},       {key::Backspace, "BackSpace"}, {key::Enter, "Enter"},
    {key::KpEnter, "Kp Enter"}, {key::Insert, "Insert"}, {key::Delete, "Delete"},   {key::Pause, "Pause"},
    {key::Print, "Print"},   {key::Home, "Home"},     {key::End, "End"},             {key::Left, "Left"},
    {key::Up, "Up"},         {key::Right, "Right"},   {key::Down, "Down"},           {key::PageUp, "PageUp"},
    {key::PageDown, "PageDown"}, {key::Shift, "Shift"}, {key::Ctrl, "Control"},      {key::Meta, "Meta"},
    {key::Alt, "Alt"},       {key::CapsLock, "CapsLock"}, {key::Space, "Space"},
};
// The pad constants index this table and the three below, so the order must follow them. If
// pad::Count grows, each table needs a new entry: a missing one would be a null pointer, which
// std::string cannot be built from.
constexpr const char* kPadNames[pad::Count] = {
    "Face Button Bottom", "Face Button Right", "Face Button Left", "Face Button Top",
    "L1", "R1", "L2", "R2", "L3", "R3", "Select", "Start", "DPAD Up", "DPAD Down", "DPAD Left", "DPAD Right"};
constexpr const char* kXboxNames[pad::Count] = {"A", "B", "X", "Y", "LB", "RB", "LT", "RT", "LS", "RS", "View",
                                                "Menu", "DPAD Up", "DPAD Down", "DPAD Left", "DPAD Right"};
constexpr const char* kPlayStationNames[pad::Count] = {
    "Cross", "Circle", "Square", "Triangle", "L1", "R1", "L2", "R2", "L3", "R3", "Share", "Options",
    "DPAD Up", "DPAD Down", "DPAD Left", "DPAD Right"};
// Nintendo's letters sit the other way round: B is the bottom button, A the right one.
constexpr const char* kNintendoNames[pad::Count] = {"B", "A", "Y", "X", "L", "R", "ZL", "ZR", "L Stick", "R Stick",
                                                    "Minus", "Plus", "DPAD Up", "DPAD Down", "DPAD Left",
                                                    "DPAD Right"};
}  // namespace

// The table comes first because Space (32) is not in the printable range tested below. Then F1 +
// 11 gives "F12", 69 gives "E" and 200 gives "Key 200"; 0 or less gives an empty name.
std::string Input::key_name(int code) {
    for (auto& k : kSpecialNames)
        if (k.code == code) return k.name;
    if (code >= key::F1 && code < key::F1 + 24) return "F" + std::to_string(code - key::F1 + 1);
    if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
    if (code <= 0) return "";
    return "Key " + std::to_string(code);
}

int Input::key_from_name(const std::string& name) {
    for (auto& k : kSpecialNames)
        if (name == k.name) return k.code;
    // The length test leaves a lone "F" to the letter case below. std::stoi throws when no number
    // follows or it is too large; the name then falls through and ends as 0.
    if (name.size() > 1 && name[0] == 'F') {
        try {
            int n = std::stoi(name.substr(1));
            if (n >= 1 && n <= 24) return key::F1 + n - 1;
        } catch (...) {
        }
    }
    // Key codes are upper-case characters, so "e" and "E" both give 69.
    if (name.size() == 1 && name[0] > 32 && name[0] < 127) return std::toupper(static_cast<unsigned char>(name[0]));
    return 0;
}

std::string Input::pad_button_name(int button) const {
    if (button < 0 || button >= pad::Count) return "Not Assigned";
    switch (pad_style_) {
        case PadStyle::Xbox: return kXboxNames[button];
        case PadStyle::PlayStation: return kPlayStationNames[button];
        case PadStyle::Nintendo: return kNintendoNames[button];
        default: return kPadNames[button];
    }
}

}  // namespace eng
