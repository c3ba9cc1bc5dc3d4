/*
 * Turns one SDL event at a time into zero or more runtime events, keeping the state that SDL's
 * events leave out. pads_ remembers the buttons and axes of a controller by SDL's instance id, and
 * fingers_ gives SDL's finger ids small numbers. Both maps hand out the lowest free number, which
 * is what the events carry. Positions pass through the viewport into base-picture coordinates, so
 * set_viewport must follow a change of window size. Plugging and unplugging also queue entries for
 * take_pad_changes.
 */
#include "platform/InputTranslator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/KeyMap.h"

namespace plat {

using eng::InputEvent;
using eng::InputType;

namespace {
// A trigger counts as its button past this pull, and lets go below the lower mark.
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.3f;

// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float stick_value(int16_t raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }
}  // namespace

InputTranslator::~InputTranslator() {
    // An entry can exist without a controller, since pad() also makes one for a button or axis
    // event from an unknown id.
    for (auto& [_, p] : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

void InputTranslator::open_present_controllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

int InputTranslator::controllers_open() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](auto& kv) { return kv.second.controller; }));
}

// Finds the pad's entry or creates it with a slot. With slots 0 and 1 taken and 0 pulled out, the
// next new pad gets 0 while the other keeps 1.
InputTranslator::Pad& InputTranslator::pad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it != pads_.end()) return it->second;
    // The lowest free slot, so the first pad is device 0 again after a re-plug.
    int slot = 0;
    while (std::any_of(pads_.begin(), pads_.end(), [&](auto& kv) { return kv.second.slot == slot; })) ++slot;
    Pad& p = pads_[id];
    p.slot = slot;
    return p;
}

// Takes SDL's device index, which shifts as pads come and go, and stores the pad under its lasting
// instance id.
void InputTranslator::open(int device_index) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // A pad present at the start can be announced again by an added event; this keeps it from
    // being opened twice. The count comes first so that the lookup does not create an entry.
    if (id < 0 || (pads_.count(id) && pads_[id].controller)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) {
        eng::log_warn(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    Pad& p = pad(id);
    p.controller = gc;
    pad_changes_.push_back({p.slot, true, pad_style_of(SDL_GameControllerGetType(gc))});
    const char* name = SDL_GameControllerName(gc);
    eng::log_info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

// Takes an instance id, unlike open. The releases are sent while the entry still exists, as they
// need its slot.
void InputTranslator::close(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    Pad& p = it->second;
    // Whatever the pad held is let go, so no action stays pressed.
    for (int b = 0; b < eng::pad::Count; ++b)
        if (p.buttons[b]) button(p, b, false, out);
    // Axes resting at zero get no event.
    for (int a = 0; a < 6; ++a)
        if (p.axes[a] != 0) {
            InputEvent ev;
            ev.type = InputType::JoyAxis;
            ev.code = a;
            ev.device = p.slot;
            out.push_back(ev);
        }
    if (p.controller) {
        SDL_GameControllerClose(p.controller);
        pad_changes_.push_back({p.slot, false});
        eng::log_info("game controller disconnected");
    }
    // Last, because it frees the slot and leaves p dangling.
    pads_.erase(it);
}

// Records the new state and sends an event only when it differs from the old one, so callers may
// report the same state repeatedly.
void InputTranslator::button(Pad& p, int code, bool down, std::vector<InputEvent>& out) {
    // The range check also guards the array index against codes that have no button.
    if (code < 0 || code >= eng::pad::Count || p.buttons[code] == down) return;
    p.buttons[code] = down;
    InputEvent ev;
    ev.type = InputType::JoyButton;
    ev.code = code;
    ev.pressed = down;
    ev.value = down ? 1.0f : 0.0f;
    ev.device = p.slot;
    out.push_back(ev);
}

std::vector<InputEvent> InputTranslator::translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    InputEvent ev;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = InputType::Key;
            // Code 0 means the key has no mapping, and the event is dropped below.
            ev.code = map_sdl_key(e.key.keysym.sym, e.key.keysym.scancode);
            ev.pressed = e.type == SDL_KEYDOWN;
            ev.echo = e.key.repeat != 0;
            if (ev.code) out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it already
            ev.type = InputType::MouseMotion;
            ev.position = from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(ev);
            // Sent besides the motion event, and only while the mouse finger is down.
            if (mouse_finger_down_) out.push_back(InputEvent::touch_drag(kMouseFinger, ev.position));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it already
            ev.type = InputType::MouseButton;
            ev.code = e.button.button == SDL_BUTTON_LEFT     ? eng::mouse::Left
                      : e.button.button == SDL_BUTTON_RIGHT  ? eng::mouse::Right
                      : e.button.button == SDL_BUTTON_MIDDLE ? eng::mouse::Middle
                                                             : 0;
            ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            ev.position = from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (mouse_finger_ && ev.code == eng::mouse::Left) {
                // The left button is the finger then, for the menus as for the touch controls.
                if (ev.pressed != mouse_finger_down_)
                    out.push_back(InputEvent::touch(kMouseFinger, ev.pressed, ev.position));
                mouse_finger_down_ = ev.pressed;
            } else if (ev.code) {
                out.push_back(ev);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign, so -1 becomes 1 and counts as up. Purely
            // sideways scrolling leaves 0 and is ignored.
            int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (y == 0) break;
            ev.type = InputType::MouseButton;
            ev.code = y > 0 ? eng::mouse::WheelUp : eng::mouse::WheelDown;
            int mx = 0, my = 0;
            // The place of the click is taken from the mouse's current position, in window
            // coordinates.
            SDL_GetMouseState(&mx, &my);
            ev.position = from_window(static_cast<float>(mx), static_cast<float>(my));
            ev.pressed = true;
            out.push_back(ev);
            ev.pressed = false;  // a wheel notch is a click
            out.push_back(ev);
            break;
        }
        // SDL puts a device index in this field for an added pad but an instance id for a removed
        // one, so the two calls are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, out); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(pad(e.cbutton.which), map_sdl_pad_button(e.cbutton.button),
                   e.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            int axis = map_sdl_pad_axis(e.caxis.axis);
            if (axis < 0) break;
            Pad& p = pad(e.caxis.which);
            bool trigger = axis == eng::pad::AxisTriggerLeft || axis == eng::pad::AxisTriggerRight;
            // Triggers run from 0 to 1 and sticks from -1 to 1.
            float v = trigger ? std::clamp(e.caxis.value / 32767.0f, 0.0f, 1.0f) : stick_value(e.caxis.value);
            p.axes[axis] = v;
            ev.type = InputType::JoyAxis;
            ev.code = axis;
            ev.value = v;
            ev.device = p.slot;
            out.push_back(ev);
            if (trigger) {
                int b = axis == eng::pad::AxisTriggerLeft ? eng::pad::L2 : eng::pad::R2;
                // The gap between the marks stops flicker: pulls of 0.4, 0.6, 0.4 and 0.25 give
                // nothing, a press, nothing, then a release. The axis event above is sent in any
                // case.
                if (v >= kTriggerDown) button(p, b, true, out);
                else if (v <= kTriggerUp) button(p, b, false, out);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) {
                // A move or lift of a finger whose press was not recorded has no number and is
                // dropped.
                if (e.type != SDL_FINGERDOWN) break;
                int index = 0;
                // Takes the lowest number not in use: with fingers 0 and 1 down, lifting 0 lets
                // the next touch be 0 again.
                while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& kv) { return kv.second == index; }))
                    ++index;
                it = fingers_.emplace(e.tfinger.fingerId, index).first;
            }
            ev.type = e.type == SDL_FINGERMOTION ? InputType::TouchDrag : InputType::Touch;
            ev.code = it->second;
            ev.pressed = e.type != SDL_FINGERUP;
            // SDL gives finger positions as fractions of the window, so they are multiplied by its
            // pixel size and need no pixel ratio: 0.5 of 1920 is 960.
            ev.position = viewport_.to_base({e.tfinger.x * viewport_.window_w, e.tfinger.y * viewport_.window_h});
            out.push_back(ev);
            // The number is freed only after the lift event has carried it.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            break;
        }
        default: break;
    }
    return out;
}

}  // namespace plat
