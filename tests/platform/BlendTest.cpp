// The painter's own blend gives the pixels SDL's blend would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/Blend.h"

namespace {

// The picture is one row of white whose alpha runs from 0 to 255, so a single blit shows SDL's
// answer for each coverage at once. Six colours over five grounds give 30 such rows, and
// blend_coverage must come within 2 of SDL on red, green and blue.
TEST(BlendTest, CoverageLaidOverAFrameMatchesSdlsTintedBlend) {
    // Opaque white leaves the picture unmodulated, and the alphas 1 and 0 check the faint end,
    // where rounding could wrongly leave or lose a trace.
    const SDL_Color colours[] = {{255, 255, 255, 255}, {255, 140, 20, 255}, {10, 200, 90, 128},
                                 {0, 0, 0, 200},       {90, 60, 255, 1},    {255, 255, 255, 0}};
    // Two grounds are not opaque. Their alpha byte is not compared, but it must not disturb the
    // colour bytes either.
    const uint32_t grounds[] = {0xff000000u, 0xffffffffu, 0xff3c7a19u, 0x80102030u, 0x00000000u};
    // One pixel for each coverage a picture can have.
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(disc && frame);
    std::vector<uint8_t> coverage(256);
    for (int i = 0; i < 256; ++i) {
        coverage[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        // White times a colour modulation is that colour itself (255 * c / 255), so SDL's
        // modulated white and our tint start from the same value.
        static_cast<uint32_t*>(disc->pixels)[i] = (static_cast<uint32_t>(i) << 24) | 0xffffffu;
    }
    SDL_SetSurfaceBlendMode(disc, SDL_BLENDMODE_BLEND);
    for (SDL_Color c : colours)
        for (uint32_t ground : grounds) {
            // A blit blends over what the frame already holds, so the ground is laid afresh before
            // each colour.
            SDL_FillRect(frame, nullptr, ground);
            SDL_SetSurfaceColorMod(disc, c.r, c.g, c.b);
            SDL_SetSurfaceAlphaMod(disc, c.a);
            ASSERT_EQ(SDL_BlitSurface(disc, nullptr, frame, nullptr), 0);
            std::vector<uint32_t> ours(256, ground);
            plat::blend_coverage(ours.data(), coverage.data(), 256, c);
            for (int i = 0; i < 256; ++i) {
                // Indexing by x alone is enough because both surfaces are a single row high. With
                // more rows the pitch would have to be counted in.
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


// Pictures copied, scaled, mirrored, tinted, faded, added and filled into a
// frame by our own loops land exactly as SDL's software renderer puts them,
// over seeded random cases: parts, places reaching past the frame's edges,
// clips, modulations and blend modes.
TEST(BlendTest, CopiesAndFillsIntoOurFrameGiveTheSoftwareRenderersPixels) {
    const int fw = 160, fh = 100, pw = 40, ph = 30;
    // The software renderer draws into this surface, so its pixels can be read directly once the
    // drawing is flushed.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(frame);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
    ASSERT_TRUE(r);
    // The fixed seed makes a rerun of the same build go through the same cases, so the round
    // number in a failure message can be found again.
    std::mt19937 rng(11);
    // Gives 0 to n - 1. The argument must be above zero, since it is the divisor of a remainder.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto fraction = [&] { return pick(100) / 100.0f; };
    std::vector<uint32_t> picture(pw * ph), mirrored(pw * ph), ground(fw * fh), ours, row;
    int copied = 0;
    for (int round = 0; round < 600; ++round) {
        // A third of the pixels are clear, two ninths opaque and four ninths take a random alpha,
        // so runs of the two extremes get tested beside real blending.
        for (auto& p : picture) p = (static_cast<uint32_t>(pick(3) ? pick(3) ? pick(256) : 255 : 0) << 24) | (rng() & 0xffffffu);
        for (auto& p : ground) p = rng();
        const bool flip_h = pick(3) == 0, flip_v = pick(5) == 0;
        // What SDL is given: the picture as a mirrored copy, the part mirrored too.
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                mirrored[size_t(y * pw + x)] = picture[size_t((flip_v ? ph - 1 - y : y) * pw + (flip_h ? pw - 1 - x : x))];
        const SDL_BlendMode modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE};
        // Of the picks 0, 1, 2 and 3 the last wraps round to 0, which makes plain blending twice
        // as likely as the other two modes.
        const SDL_BlendMode mode = modes[pick(4) % 3];
        SDL_Color mod{255, 255, 255, 255};
        if (pick(2)) mod = {Uint8(pick(256)), Uint8(pick(256)), Uint8(pick(256)), 255};
        if (pick(2)) mod.a = Uint8(pick(256));
        // The part stays inside the picture: x is at most 19 and the width at most 20, so the
        // right edge is at most 39 of 40. The height works out the same way, at most 29 of 30.
        const SDL_Rect src = pick(4) ? SDL_Rect{pick(pw / 2), pick(ph / 2), 1 + pick(pw / 2), 1 + pick(ph / 2)} : SDL_Rect{0, 0, pw, ph};
        // The corner runs from -30 to just under the frame's far edge, with hundredths of a pixel,
        // so pictures hang over the edges and the rounding of places is tested too.
        SDL_FRect dst{pick(fw + 30) - 30 + fraction(), pick(fh + 30) - 30 + fraction(), float(src.w), float(src.h)};
        if (pick(2)) dst.w = 1 + pick(90) + fraction(), dst.h = 1 + pick(60) + fraction();
        const bool clipped = pick(3) == 0;
        const SDL_Rect clip = clipped ? SDL_Rect{pick(50), pick(40), 30 + pick(100), 30 + pick(60)} : SDL_Rect{0, 0, fw, fh};

        // One copy fills the whole frame because a row of 160 four-byte pixels is 640 bytes, with
        // no padding between rows.
        std::memcpy(frame->pixels, ground.data(), ground.size() * 4);
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
        const bool fill = round % 4 == 3;
        if (fill) {
            // The alpha ends at 254, so no fill in this test is opaque.
            mod.a = Uint8(pick(255));
            SDL_SetRenderDrawColor(r, mod.r, mod.g, mod.b, mod.a);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_RenderFillRectF(r, &dst);
        } else {
            SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
            ASSERT_TRUE(t);
            SDL_UpdateTexture(t, nullptr, mirrored.data(), pw * 4);
            SDL_SetTextureBlendMode(t, mode);
            SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(t, mod.a);
            // The same pixels seen in the mirrored copy: a part at x 5, 10 wide, of a picture 40
            // wide starts at 40 - 5 - 10 = 25 there, and columns 25 to 34 hold the original
            // columns 14 down to 5.
            const SDL_Rect part{flip_h ? pw - src.x - src.w : src.x, flip_v ? ph - src.y - src.h : src.y, src.w, src.h};
            SDL_RenderCopyF(r, t, &part, &dst);
            SDL_RenderFlush(r);
            SDL_DestroyTexture(t);
        }
        // SDL may queue its drawing, so the queue is emptied before frame->pixels is read.
        SDL_RenderFlush(r);

        ours = ground;
        const plat::PixelRows to{ours.data(), fw, fw, fh};
        if (fill) {
            // The casts cut toward zero, so a place of -3.4 becomes -3 and not -4.
            SDL_Rect at{int(dst.x), int(dst.y), std::max(1, int(dst.w)), std::max(1, int(dst.h))};
            if (SDL_IntersectRect(&at, &clip, &at))
                for (int y = at.y; y < at.y + at.h; ++y) plat::blend_fill(to.row(y) + at.x, at.w, mod);
        } else if (!plat::copy_like_sdl(to, clip, {picture.data(), pw, pw, ph}, src, dst, mod, mode, flip_h, flip_v, row)) {
            continue;  // left to SDL itself
        }
        ++copied;
        // Whole pixels must be equal here, alpha included, with no tolerance as in the coverage
        // test.
        for (int i = 0; i < fw * fh; ++i)
            ASSERT_EQ(static_cast<uint32_t*>(frame->pixels)[i], ours[size_t(i)])
                << "round " << round << " at " << i % fw << "," << i / fw << (fill ? ", a fill" : "") << ", mode " << mode
                << ", mod " << int(mod.r) << "," << int(mod.g) << "," << int(mod.b) << "," << int(mod.a);
    }
    // Keeps the test from passing on skipped rounds: 150 of the 600 are fills, and at most 99 of
    // the 450 copies may be left to SDL.
    EXPECT_GT(copied, 500);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(frame);
}

// Light adds each channel's share of its colour and stops at white, for any row length.
TEST(BlendTest, AddedLightStopsAtWhite) {
    std::mt19937 rng(3);
    // Most of these lengths are not multiples of four, so a loop that takes several pixels at a
    // time must also finish the odd ones at the end.
    for (int n : {1, 3, 4, 7, 64}) {
        std::vector<uint8_t> coverage(static_cast<size_t>(n));
        std::vector<uint32_t> row(static_cast<size_t>(n));
        for (auto& c : coverage) c = static_cast<uint8_t>(rng() % 4 ? rng() : 0);
        for (auto& p : row) p = rng();
        const std::vector<uint32_t> before = row;
        const SDL_Color light{250, 120, 3, 255};
        plat::add_coverage(row.data(), coverage.data(), n, light);
        for (int i = 0; i < n; ++i) {
            const uint32_t a = coverage[size_t(i)], p = before[size_t(i)];
            // Worked for red: 100 under coverage 128 becomes 100 + 128 * 250 / 255 = 225, while
            // 200 would reach 325 and stops at 255. The division cuts down, and the pixel's own
            // alpha byte is kept.
            const uint32_t want = (p & 0xff000000u) | std::min(255u, ((p >> 16) & 255) + a * light.r / 255) << 16 |
                                  std::min(255u, ((p >> 8) & 255) + a * light.g / 255) << 8 |
                                  std::min(255u, (p & 255) + a * light.b / 255);
            ASSERT_EQ(row[size_t(i)], want) << "pixel " << i << " of " << n;
        }
    }
}

}  // namespace
