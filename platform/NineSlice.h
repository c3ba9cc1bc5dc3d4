// Frames built from a nine-slice picture of 3 x 3 equal cells, so a hand-drawn
// border keeps its crisp pixels on a panel of any size.
#pragma once
#include <SDL.h>

namespace plat {

// A new ARGB8888 surface of width x height: the picture's corners enlarged
// `pixel` times (shrunk to fit a frame smaller than two corners), its edge
// cells repeated along their sides and its middle cell over the inside, each
// at the same enlargement. Null for a picture smaller than 3 x 3.
SDL_Surface* nine_slice(SDL_Surface* picture, int width, int height, int pixel);

// A new ARGB8888 surface of width x height: the whole picture scaled to it, each
// pixel taking the nearest picture pixel. Null for an empty picture.
SDL_Surface* scaled(SDL_Surface* picture, int width, int height);

}  // namespace plat
