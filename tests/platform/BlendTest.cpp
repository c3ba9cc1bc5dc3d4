// The painter's own blend gives the pixels SDL's blend would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/Blend.h"

namespace {

TEST(BlendTest, CoverageLaidOverAFrameMatchesSdlsTintedBlend) {
    const SDL_Color colours[] = {{255, 255, 255, 255}, {255, 140, 20, 255}, {10, 200, 90, 128},
                                 {0, 0, 0, 200},       {90, 60, 255, 1},    {255, 255, 255, 0}};
    const uint32_t grounds[] = {0xff000000u, 0xffffffffu, 0xff3c7a19u, 0x80102030u, 0x00000000u};
    // One pixel for each coverage a picture can have.
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(disc && frame);
    std::vector<uint8_t> coverage(256);
    for (int i = 0; i < 256; ++i) {
        coverage[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        static_cast<uint32_t*>(disc->pixels)[i] = (static_cast<uint32_t>(i) << 24) | 0xffffffu;
    }
    SDL_SetSurfaceBlendMode(disc, SDL_BLENDMODE_BLEND);
    for (SDL_Color c : colours)
        for (uint32_t ground : grounds) {
            SDL_FillRect(frame, nullptr, ground);
            SDL_SetSurfaceColorMod(disc, c.r, c.g, c.b);
            SDL_SetSurfaceAlphaMod(disc, c.a);
            ASSERT_EQ(SDL_BlitSurface(disc, nullptr, frame, nullptr), 0);
            std::vector<uint32_t> ours(256, ground);
            plat::blend_coverage(ours.data(), coverage.data(), 256, c);
            for (int i = 0; i < 256; ++i) {
                const uint32_t sdl = static_cast<uint32_t*>(frame->pixels)[i], mine = ours[static_cast<size_t>(i)];
                for (int shift = 0; shift < 24; shift += 8)  // the frame's own alpha is never shown
                    // SDL rounds its shortcut for an untinted picture its own way, by at most 2.
                    ASSERT_LE(std::abs(int((sdl >> shift) & 255) - int((mine >> shift) & 255)), 2)
                        << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << " over "
                        << std::hex << ground << " at coverage " << std::dec << i << ", byte " << shift / 8;
            }
        }
    SDL_FreeSurface(disc);
    SDL_FreeSurface(frame);
}

}  // namespace
