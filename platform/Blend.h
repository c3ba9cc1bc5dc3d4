// Colour laid over the frame's pixels by the same arithmetic as SDL's blend
// of a white picture under colour and alpha modulation, so a painter that
// writes straight into the frame gives the pixels SDL's copy would.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat {

// `out` is a row of ARGB8888 pixels, `coverage` the picture's alpha for each.
// Two channels a word, each 16 bits wide: x / 255 is (x + 1 + (x >> 8)) >> 8
// for every product of two bytes, so the pairs divide without reaching each other.
inline void blend_coverage(uint32_t* out, const uint8_t* coverage, int n, SDL_Color c) {
    int last = -1;
    uint32_t keep = 0, add_rb = 0, add_ag = 0;
    for (int i = 0; i < n; ++i) {
        if (coverage[i] != last) {
            last = coverage[i];
            const uint32_t a = uint32_t(last) * c.a / 255;
            keep = 255 - a;
            add_rb = (c.r * a / 255) << 16 | c.b * a / 255;
            add_ag = a << 16 | c.g * a / 255;
        }
        if (keep == 255) continue;
        const uint32_t p = out[i];
        uint32_t rb = (p & 0xff00ffu) * keep, ag = ((p >> 8) & 0xff00ffu) * keep;
        rb = ((rb + 0x10001u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
        ag = ((ag + 0x10001u + ((ag >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
        out[i] = ((ag + add_ag) << 8) | (rb + add_rb);
    }
}

}  // namespace plat
