// Draws the stand-in picture of a sprite that has no PNG: one look per
// placeholder shape, shaded and anti-aliased, facing right where a shape has
// a front. The looks, for picking one:
//   Box      bevelled crate/block           Capsule  creature body with an eye
//   Circle   round creature/orb with an eye  Diamond  faceted gem
//   Triangle upward spike                    Star     five-pointed star
//   Cross    plus sign                       Ring     hoop
//   Blade    crescent slash facing right     Bolt     projectile flying right
//   Chest    chest with lid and lock         Pillar   column with capital
//   Icon     bevelled tile with a glyph
#pragma once
#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace plat {

// A new ARGB8888 surface of w x h pixels (at least 2 x 2); the caller frees it.
// An outline with alpha 0 gets a thin darker edge of the base colour instead.
SDL_Surface* make_placeholder(eng::PlaceholderShape shape, int w, int h, eng::Color base, eng::Color outline);

}  // namespace plat
