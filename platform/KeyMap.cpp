/*
 * Translates between SDL's input numbers and the runtime's own, by tables first and by arithmetic
 * on contiguous ranges after them. A key event goes through map_sdl_key to one runtime code;
 * sdl_key_of and key_display_name later take that code back to an SDL key or to text. They test
 * the same ranges in the same layout, so a range changed in one has to change in the others too.
 * Gamepad types, buttons and axes go through plain switches with a fallback. No state is kept
 * between calls.
 */
#include "platform/KeyMap.h"

#include <cctype>

#include "engine/input/Input.h"

namespace plat {

namespace {
namespace key = eng::key;

// Links one SDL key to a runtime code and a label. Left and right Shift share a code, so both bind
// alike, and the way back from key::Shift gives SDLK_LSHIFT because the scans stop at the first
// match.
struct Special {
    SDL_Keycode sym;
    int code;
    const char* name;
};
// The first entry of a code gives its SDL key and its name.
constexpr Special kSpecials[] = {
    {SDLK_ESCAPE, key::Escape, "Esc"},        {SDLK_TAB, key::Tab, "Tab"},
    {SDLK_BACKSPACE, key::Backspace, "Backspace"}, {SDLK_RETURN, key::Enter, "Enter"},
    {SDLK_RETURN2, key::Enter, "Enter"},      {SDLK_KP_ENTER, key::KpEnter, "Keypad Enter"},
    {SDLK_INSERT, key::Insert, "Insert"},     {SDLK_DELETE, key::Delete, "Delete"},
    {SDLK_PAUSE, key::Pause, "Pause"},        {SDLK_PRINTSCREEN, key::Print, "Print Screen"},
    {SDLK_HOME, key::Home, "Home"},           {SDLK_END, key::End, "End"},
    {SDLK_LEFT, key::Left, "Left"},           {SDLK_UP, key::Up, "Up"},
    {SDLK_RIGHT, key::Right, "Right"},        {SDLK_DOWN, key::Down, "Down"},
    {SDLK_PAGEUP, key::PageUp, "Page Up"},    {SDLK_PAGEDOWN, key::PageDown, "Page Down"},
    {SDLK_LSHIFT, key::Shift, "Shift"},       {SDLK_RSHIFT, key::Shift, "Shift"},
    {SDLK_LCTRL, key::Ctrl, "Ctrl"},          {SDLK_RCTRL, key::Ctrl, "Ctrl"},
    {SDLK_LGUI, key::Meta, "Meta"},           {SDLK_RGUI, key::Meta, "Meta"},
    {SDLK_LALT, key::Alt, "Alt"},             {SDLK_RALT, key::Alt, "Alt"},
    {SDLK_CAPSLOCK, key::CapsLock, "Caps Lock"},
};
// Scan codes are added to this base and subtracted again on the way back. Scan code 0 means
// unknown to SDL, so the base itself is not handed out as a key.
constexpr int kUnnamed = key::Special + 256;

// Keypad keys give the same characters as the main keys, so a binding on '5' answers to both. The
// way back knows just the main key.
constexpr struct {
    SDL_Keycode sym;
    char ch;
} kKeypad[] = {{SDLK_KP_0, '0'}, {SDLK_KP_1, '1'}, {SDLK_KP_2, '2'}, {SDLK_KP_3, '3'}, {SDLK_KP_4, '4'},
               {SDLK_KP_5, '5'}, {SDLK_KP_6, '6'}, {SDLK_KP_7, '7'}, {SDLK_KP_8, '8'}, {SDLK_KP_9, '9'},
               {SDLK_KP_PERIOD, '.'}, {SDLK_KP_PLUS, '+'}, {SDLK_KP_MINUS, '-'},
               {SDLK_KP_MULTIPLY, '*'}, {SDLK_KP_DIVIDE, '/'}};

}  // namespace

int map_sdl_key(SDL_Keycode sym, SDL_Scancode scancode) {
    for (auto& s : kSpecials)
        if (s.sym == sym) return s.code;
    // SDL's F1 to F12 and F13 to F24 are two separate runs, while the runtime numbers them in one:
    // SDLK_F14 becomes key::F1 + 13.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return key::F1 + (sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return key::F1 + 12 + (sym - SDLK_F13);
    for (auto& k : kKeypad)
        if (k.sym == sym) return k.ch;
    // SDL reports letters in lower case, so 'a' (97) comes out as 'A' (65).
    if (sym >= 32 && sym < 127) return std::toupper(static_cast<unsigned char>(sym));
    // Letters and digits of other layouts: the Latin key in the same place,
    // so bindings like WASD keep working.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9 in its scan codes, which is why 0 needs a test of its own.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES) return kUnnamed + scancode;
    return 0;
}

SDL_Keycode sdl_key_of(int code) {
    for (auto& s : kSpecials)
        if (s.code == code) return s.sym;
    if (code >= key::F1 && code < key::F1 + 12) return SDLK_F1 + (code - key::F1);
    if (code >= key::F1 + 12 && code < key::F1 + 24) return SDLK_F13 + (code - key::F1 - 12);
    // Undoes the upper-casing of map_sdl_key, since SDL's letter key codes are lower case.
    if (code >= 32 && code < 127) return std::tolower(code);
    if (code > kUnnamed && code < kUnnamed + SDL_NUM_SCANCODES)
        return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code - kUnnamed));
    return SDLK_UNKNOWN;
}

std::string key_display_name(int code) {
    // map_sdl_key returns 0 for no key, which shows as empty text.
    if (code <= 0) return "";
    if (code == key::Space) return "Space";
    for (auto& s : kSpecials)
        if (s.code == code) return s.name;
    if (code >= key::F1 && code < key::F1 + 24) return "F" + std::to_string(code - key::F1 + 1);
    if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
    if (code > kUnnamed && code < kUnnamed + SDL_NUM_SCANCODES) {
        const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(code - kUnnamed));
        // SDL gives an empty string for a scan code without a name; such keys fall through to the
        // runtime's own naming.
        if (n && *n) return n;
    }
    return eng::Input::key_name(code);
}

eng::PadStyle pad_style_of(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return eng::PadStyle::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return eng::PadStyle::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return eng::PadStyle::Nintendo;
        default: return eng::PadStyle::Generic;
    }
}

int map_sdl_pad_button(int b) {
    namespace pad = eng::pad;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return pad::A;
        case SDL_CONTROLLER_BUTTON_B: return pad::B;
        case SDL_CONTROLLER_BUTTON_X: return pad::X;
        case SDL_CONTROLLER_BUTTON_Y: return pad::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return pad::L1;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return pad::R1;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return pad::L3;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return pad::R3;
        case SDL_CONTROLLER_BUTTON_BACK: return pad::Select;
        case SDL_CONTROLLER_BUTTON_START: return pad::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad::DpadRight;
        // Buttons without a case, such as the guide button, give -1.
        default: return -1;
    }
}

int map_sdl_pad_axis(int a) {
    namespace pad = eng::pad;
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return pad::AxisLeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return pad::AxisLeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return pad::AxisRightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return pad::AxisRightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return pad::AxisTriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return pad::AxisTriggerRight;
        default: return -1;
    }
}

}  // namespace plat
