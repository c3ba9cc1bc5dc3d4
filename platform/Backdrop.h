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

// Runs of rows.
struct RowRun {
    int first, count;
};

// A new ARGB8888 surface of width x height pixels (`scale` pixels per base pixel).
SDL_Surface* make_backdrop(const eng::BackgroundLayer& layer, int width, int height, float scale);

// A layer's picture as it is kept: at its own size, the layer's opacity in
// its pixels, enlarged only as it is drawn. Each pixel of the band takes the
// picture pixel under its centre, so art pixels stay square blocks at any
// whole scale. Only the runs of each row with something on them are kept.
class BackdropPicture {
public:
    // Frees the picture (ARGB8888); `width` x `height` is the band it fills.
    BackdropPicture(SDL_Surface* picture, int width, int height, int alpha);

    bool ok() const { return picture_w_ > 0; }
    int width() const { return width_; }
    // Band rows above the first painted one, and the rows from there down.
    int top() const { return top_; }
    int height() const { return static_cast<int>(from_y_.size()); }
    // The rows (counted from `top`) opaque from edge to edge: whatever lies behind them never shows.
    const std::vector<RowRun>& opaque() const { return opaque_; }
    // The picture row band row `row` (from `top`) shows.
    int source_row(int row) const { return from_y_[static_cast<size_t>(row)]; }
    // Band row `row` (from `top`) laid over window columns [x0, x1) of `out`, a
    // row of the frame's ARGB8888 pixels, the band repeating every `width`
    // columns from column `left` (at most x0). `same`, when given, is a row
    // of the frame that this row was drawn into just as now: the opaque runs are copied from it.
    void draw_row(uint32_t* out, int row, int left, int x0, int x1, const uint32_t* same = nullptr) const;
    // The picture as a new surface, from its first painted row down, for a renderer to enlarge.
    SDL_Surface* surface() const;
    size_t bytes() const { return pixels_.size() * sizeof(uint32_t); }

private:
    struct Run {
        int x0, x1;   // picture columns
        bool solid;   // every pixel opaque: copied without blending
        size_t at;    // where its pixels are kept
    };
    std::vector<uint32_t> pixels_;  // the runs' pixels, one after another
    int picture_w_ = 0, width_ = 0, top_ = 0;
    std::vector<int> from_x_, from_y_;    // the picture column of each band column, row of each band row
    std::vector<int> to_x_;               // the first band column showing each picture column (and one past)
    std::vector<std::vector<Run>> runs_;  // by picture row
    std::vector<RowRun> opaque_;
};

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

// Multiplies every pixel's alpha by `alpha` (0-255), as a blit with that
// alpha would, so the strip is drawn with a plain blend.
void fade_pixels(SDL_Surface* strip, int alpha);

// Whether the style paints every pixel (drawn without blending, which is faster).
bool backdrop_is_opaque(const eng::BackgroundLayer& layer);

}  // namespace plat
