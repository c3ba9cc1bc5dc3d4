// The strips a biome backdrop layer is drawn from: its picture enlarged to
// the band, or, when it has none, its style painted: sky (gradient),
// mountains, hills, trees, clouds, pillars, cavern, particles, laid out from
// the layer's seed. A strip repeats seamlessly along its width so it can wrap
// while it scrolls.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/DrawList.h"

namespace plat {

// A new ARGB8888 surface of width x height pixels (`scale` pixels per base
// pixel), cropped at the top to its first painted row, which goes to `top`.
SDL_Surface* make_backdrop(const eng::BackgroundLayer& layer, int width, int height, float scale, int* top);

// A new ARGB8888 surface of the picture stretched to width x height, nearest
// pixel, cropped at the top the same way.
SDL_Surface* scale_backdrop(SDL_Surface* picture, int width, int height, int* top);

// The parts of a strip worth drawing: runs of blocks that are fully opaque
// (drawn without blending, which is much faster) or partly see-through.
// Blocks with nothing on them are left out.
struct BackdropSpan {
    SDL_Rect rect;
    bool solid;
};
std::vector<BackdropSpan> backdrop_spans(SDL_Surface* strip, int block);

// The strip's spans packed side by side into a surface of their own, which
// holds only what is drawn: `packed[i]` is where `spans[i]` went. Takes the strip.
SDL_Surface* pack_spans(SDL_Surface* strip, const std::vector<BackdropSpan>& spans, std::vector<SDL_Rect>& packed);

// The runs of rows of a strip that are opaque from edge to edge: whatever
// lies behind them never shows.
struct RowRun {
    int first, count;
};
std::vector<RowRun> opaque_rows(SDL_Surface* strip);

// Multiplies every pixel's alpha by `alpha` (0-255), as a blit with that
// alpha would, so the strip is drawn with a plain blend.
void fade_pixels(SDL_Surface* strip, int alpha);

// Whether the style paints every pixel (drawn without blending, which is faster).
bool backdrop_is_opaque(const eng::BackgroundLayer& layer);

}  // namespace plat
