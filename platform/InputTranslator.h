// Turns SDL device events (keyboard, mouse, game controllers, touch) into the
// runtime's input events, in base-picture coordinates. Opens controllers as
// they are plugged in and lets go of everything a removed one was holding.
#pragma once
#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "platform/Viewport.h"

namespace plat {

class InputTranslator {
public:
    InputTranslator() = default;
    ~InputTranslator();
    InputTranslator(const InputTranslator&) = delete;
    InputTranslator& operator=(const InputTranslator&) = delete;

    // Window pixels per SDL window coordinate (above 1 on high-density screens).
    void set_viewport(const Viewport& v, float pixel_ratio = 1) {
        viewport_ = v;
        pixel_ratio_ = pixel_ratio;
    }
    std::vector<eng::InputEvent> translate(const SDL_Event& e);
    // The left mouse button acts as one finger instead (for trying the touch controls).
    void set_mouse_as_finger(bool on) { mouse_finger_ = on; }
    // The finger number the mouse uses then.
    static constexpr int kMouseFinger = 63;

    // Controllers already present when the program starts.
    void open_present_controllers();
    int controllers_open() const;

    // Pads plugged in or pulled out since the last call, in order, by the
    // device number their events carry.
    struct PadChange {
        int device = 0;
        bool connected = false;
        eng::PadStyle style = eng::PadStyle::Generic;
    };
    std::vector<PadChange> take_pad_changes() { return std::exchange(pad_changes_, {}); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int slot = 0;
        bool buttons[eng::pad::Count] = {};
        float axes[6] = {};
    };
    Pad& pad(SDL_JoystickID id);
    void open(int device_index);
    void close(SDL_JoystickID id, std::vector<eng::InputEvent>& out);
    eng::Vec2 from_window(float x, float y) const {
        return viewport_.to_base({x * pixel_ratio_, y * pixel_ratio_});
    }
    void button(Pad& p, int code, bool down, std::vector<eng::InputEvent>& out);

    Viewport viewport_;
    float pixel_ratio_ = 1;
    std::map<SDL_JoystickID, Pad> pads_;
    std::map<SDL_FingerID, int> fingers_;
    std::vector<PadChange> pad_changes_;
    bool mouse_finger_ = false, mouse_finger_down_ = false;
};

}  // namespace plat
