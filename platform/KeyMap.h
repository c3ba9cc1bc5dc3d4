// SDL key codes in the runtime's key numbering, names of keys for prompts and
// the binding screen, and the look of each kind of gamepad.
#pragma once
#include <SDL.h>

#include <string>

#include "engine/input/Input.h"

namespace plat {

// The runtime code of a key event: printable keys by their upper-case
// character (by position for letters and digits on non-Latin layouts),
// special keys as in eng::key; keys the runtime does not name get 2^24 + 256
// + the SDL scan code so they can still be bound. 0 for nothing.
int map_sdl_key(SDL_Keycode sym, SDL_Scancode scancode);

// The SDL key code that produces a runtime code (for its name); SDLK_UNKNOWN when none.
SDL_Keycode sdl_key_of(int code);

std::string key_display_name(int code);

// Whose button names and pictures a pad of this kind shows.
eng::PadStyle pad_style_of(SDL_GameControllerType type);

// eng::pad numbering of an SDL controller button; -1 when it has none.
int map_sdl_pad_button(int sdl_button);
int map_sdl_pad_axis(int sdl_axis);

}  // namespace plat
