// Named input actions fed by device events. Key codes follow the runtime's
// numbering that the profile stores: printable keys are their upper-case
// character code, special keys are 2^24 + n (Shift is 16777237).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace eng {

namespace key {
constexpr int Special = 1 << 24;
constexpr int Escape = Special + 1, Tab = Special + 2, Backspace = Special + 4, Enter = Special + 5,
              KpEnter = Special + 6, Insert = Special + 7, Delete = Special + 8, Pause = Special + 9,
              Print = Special + 10, Home = Special + 13, End = Special + 14, Left = Special + 15,
              Up = Special + 16, Right = Special + 17, Down = Special + 18, PageUp = Special + 19,
              PageDown = Special + 20, Shift = Special + 21, Ctrl = Special + 22, Meta = Special + 23,
              Alt = Special + 24, CapsLock = Special + 25, F1 = Special + 28;  // F2.. = F1 + n
constexpr int Space = 32;
}  // namespace key

// Gamepad buttons as the profile numbers them.
namespace pad {
constexpr int A = 0, B = 1, X = 2, Y = 3, L1 = 4, R1 = 5, L2 = 6, R2 = 7, L3 = 8, R3 = 9, Select = 10,
              Start = 11, DpadUp = 12, DpadDown = 13, DpadLeft = 14, DpadRight = 15, Count = 16;
constexpr int AxisLeftX = 0, AxisLeftY = 1, AxisRightX = 2, AxisRightY = 3, AxisTriggerLeft = 4,
              AxisTriggerRight = 5;
}  // namespace pad

namespace mouse {
constexpr int Left = 1, Right = 2, Middle = 3, WheelUp = 4, WheelDown = 5;
}

enum class InputType : uint8_t { Key, MouseButton, MouseMotion, JoyButton, JoyAxis, Touch, TouchDrag };

// Whose buttons a gamepad has: names and pictures follow the pad in the player's hands.
// Generic names the buttons by their place.
enum class PadStyle : uint8_t { Generic, Xbox, PlayStation, Nintendo };

struct InputEvent {
    InputType type = InputType::Key;
    int code = 0;          // key code, mouse button, gamepad button or axis, touch finger index
    bool pressed = false;
    bool echo = false;     // key repeat
    float value = 0;       // axis value in [-1, 1]
    Vec2 position;         // mouse or touch position in the 1920x1080 base picture
    int device = 0;

    static InputEvent key(int code, bool pressed) {
        InputEvent e;
        e.type = InputType::Key;
        e.code = code;
        e.pressed = pressed;
        return e;
    }
    static InputEvent button(int code, bool pressed) {
        InputEvent e = key(code, pressed);
        e.type = InputType::JoyButton;
        return e;
    }
    // A finger down or up (`finger` numbers the fingers on the screen), or one moving.
    static InputEvent touch(int finger, bool pressed, Vec2 at) {
        InputEvent e;
        e.type = InputType::Touch;
        e.code = finger;
        e.pressed = pressed;
        e.position = at;
        return e;
    }
    static InputEvent touch_drag(int finger, Vec2 at) {
        InputEvent e = touch(finger, true, at);
        e.type = InputType::TouchDrag;
        return e;
    }
    static InputEvent axis(int code, float value) {
        InputEvent e;
        e.type = InputType::JoyAxis;
        e.code = code;
        e.value = value;
        return e;
    }
};

struct Binding {
    InputType type = InputType::Key;
    int code = 0;
    int axis_sign = 0;  // for axes: -1 or +1
    bool operator==(const Binding&) const = default;
};

class Input {
public:
    Input();

    // --- actions and bindings ----------------------------------------------
    void add_action(const std::string& action, float deadzone = 0.5f);
    bool has_action(const std::string& action) const { return actions_.count(action) != 0; }
    void add_binding(const std::string& action, Binding b);
    void clear_bindings(const std::string& action, InputType type);
    std::vector<Binding> bindings(const std::string& action) const;
    // Replaces the action's bindings of the given type (Key or JoyButton) with one.
    void rebind(const std::string& action, Binding b);
    std::vector<std::string> action_names() const;
    // The default actions and bindings; the profile replaces the rebindable ones.
    void install_default_actions();

    // --- feeding ------------------------------------------------------------
    // Updates the actions; answers whether any action took the event.
    bool feed(const InputEvent& ev);
    void action_press(const std::string& action, float strength = 1.0f);
    void action_release(const std::string& action);
    void release_all();

    // --- queries --------------------------------------------------------------
    bool is_pressed(const std::string& action) const;
    bool is_just_pressed(const std::string& action) const;
    bool is_just_released(const std::string& action) const;
    // How often the action has gone down: a tap let go before anyone looked still counts.
    uint64_t press_count(const std::string& action) const;
    float strength(const std::string& action) const;
    float axis(const std::string& negative, const std::string& positive) const {
        return strength(positive) - strength(negative);
    }
    bool is_key_pressed(int code) const;
    Vec2 mouse_position() const { return mouse_; }
    // Whether a finger is the device in use: set by a touch, cleared by a key or
    // a gamepad; the mouse leaves it alone.
    bool touch_in_use() const { return touch_; }
    void set_touch_in_use(bool on) { touch_ = on; }
    // While a key is being chosen for an action, a key pressed is that choice
    // and no command of the program's own (such as the screenshot key).
    bool capturing_keys() const { return capturing_keys_; }
    void set_capturing_keys(bool on) { capturing_keys_ = on; }

    // The tree tells which step is running so that "just pressed" holds for
    // exactly one fixed step and one frame.
    void set_clock(uint64_t physics_frame, uint64_t process_frame, bool in_physics) {
        physics_frame_ = physics_frame;
        process_frame_ = process_frame;
        in_physics_ = in_physics;
    }
    // The tree reports each finished step. A press and its release that came
    // between the same two frames would cancel out unseen, so a change that
    // would undo one no fixed step and no frame has seen yet waits here and
    // is applied, in arrival order, once both have.
    void step_finished(bool physics);
    size_t waiting_events() const { return waiting_.size(); }

    // --- gamepads coming and going -------------------------------------------------
    // The platform reports each pad as it is plugged in and pulled out; `device`
    // is the number its events carry. The pad used last gives the style.
    void pad_connected(int device, PadStyle style);
    void pad_removed(int device);
    PadStyle pad_style() const { return pad_style_; }
    int pads_connected() const { return static_cast<int>(pad_styles_.size()); }
    const std::map<int, PadStyle>& pads() const { return pad_styles_; }

    // --- display names ----------------------------------------------------------
    static std::string key_name(int code);
    // In the names of the pad in use.
    std::string pad_button_name(int button) const;
    static int key_from_name(const std::string& name);  // 0 when unknown

    // Every device event, after the actions saw it.
    Signal<const InputEvent&> events;
    // A pad plugged in (true) or pulled out (false), by device number.
    Signal<int, bool> pad_connection;
    // The buttons to show changed their look (another brand of pad took over).
    Signal<> pad_style_changed;
    // Every device event as it is fed, before anything saw it (recordings).
    Signal<const InputEvent&> fed;

private:
    struct ActionState {
        float deadzone = 0.5f;
        std::vector<Binding> bindings;
        std::map<int, float> held;  // source id -> strength
        bool pressed = false;
        float strength = 0;
        uint64_t press_physics = UINT64_MAX, press_process = UINT64_MAX;
        uint64_t release_physics = UINT64_MAX, release_process = UINT64_MAX;
        bool unseen_physics = false, unseen_process = false;  // the last change, not yet seen by a step
        uint64_t presses = 0;
    };
    // A device event, or a synthetic press (strength > 0) or release of one action.
    struct Change {
        InputEvent event;
        std::string action;
        float strength = 0;
    };
    static int source_id(const Binding& b);
    void set_source(ActionState& a, int source, float strength);
    // The action strengths the change sets, per action and source.
    struct SourceUpdate {
        ActionState* action;
        int source;
        float strength;
    };
    std::vector<SourceUpdate> updates_for(const Change& c);
    bool must_wait(const std::vector<SourceUpdate>& updates) const;
    bool behind_waiting(const std::vector<SourceUpdate>& updates);
    void apply(const Change& c, const std::vector<SourceUpdate>& updates);
    void submit(Change c);
    void flush_waiting();
    void set_pad_style(PadStyle style);

    std::map<std::string, ActionState> actions_;
    std::vector<Change> waiting_;
    std::map<int, bool> keys_down_;
    Vec2 mouse_;
    bool touch_ = false;
    bool capturing_keys_ = false;
    std::map<int, PadStyle> pad_styles_;  // by device
    PadStyle pad_style_ = PadStyle::Generic;
    uint64_t physics_frame_ = 0, process_frame_ = 0;
    bool in_physics_ = false;
};

// The process's input state.
Input& input();

}  // namespace eng
