/*
 * Resizes pictures through index lists: one list per axis names the source pixel that each output
 * column or row shows, and sampled copies through both. The two public functions differ just in
 * how they build those lists. The caller owns the returned surface, and the source picture is left
 * as it was.
 */
#include "platform/NineSlice.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {

// For each output pixel along one axis, the picture pixel it shows.
std::vector<int> slice_axis(int out, int cell, int pixel) {
    std::vector<int> from(static_cast<size_t>(out));
    // With cells of 8, an enlargement of 3 and 100 pixels out, corners take 24. Pixel 51 then
    // shows 8 + (27 / 3) % 8 = 9, and pixel 76 starts the last cell at 16.
    const int corner = std::min(cell * pixel, out / 2);
    for (int i = 0; i < out; ++i) {
        int src;
        if (i < corner) src = i * cell / std::max(1, corner);
        else if (i >= out - corner) src = 2 * cell + (i - (out - corner)) * cell / std::max(1, corner);
        else src = cell + ((i - corner) / pixel) % cell;
        from[static_cast<size_t>(i)] = std::clamp(src, 0, 3 * cell - 1);
    }
    return from;
}

// For each output pixel along one axis, the nearest of `in` picture pixels.
std::vector<int> scale_axis(int out, int in) {
    std::vector<int> from(static_cast<size_t>(out));
    for (int i = 0; i < out; ++i) from[static_cast<size_t>(i)] = std::min(in - 1, i * in / out);
    return from;
}

// A new surface whose pixel (x, y) is the picture's (xs[x], ys[y]).
SDL_Surface* sampled(SDL_Surface* picture, const std::vector<int>& xs, const std::vector<int>& ys) {
    const int width = static_cast<int>(xs.size()), height = static_cast<int>(ys.size());
    if (width <= 0 || height <= 0) return nullptr;
    // The copy loop reads 32-bit pixels, so the picture is first converted whatever its own
    // format.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                               ys[static_cast<size_t>(y)] * argb->pitch);
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < width; ++x) row[x] = in[xs[static_cast<size_t>(x)]];
        }
    }
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace

SDL_Surface* nine_slice(SDL_Surface* picture, int width, int height, int pixel) {
    // Under three pixels a cell would be empty, and slice_axis divides by the cell size.
    if (!picture || picture->w < 3 || picture->h < 3 || width <= 0 || height <= 0) return nullptr;
    pixel = std::max(1, pixel);
    return sampled(picture, slice_axis(width, picture->w / 3, pixel), slice_axis(height, picture->h / 3, pixel));
}

SDL_Surface* scaled(SDL_Surface* picture, int width, int height) {
    if (!picture || picture->w <= 0 || picture->h <= 0 || width <= 0 || height <= 0) return nullptr;
    return sampled(picture, scale_axis(width, picture->w), scale_axis(height, picture->h));
}

}  // namespace plat
