// Pixels laid over the frame's by the same arithmetic as SDL's software
// blits, so a painter that writes straight into the frame gives the pixels
// SDL's copy would. Rows are ARGB8888.
#pragma once
#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plat {

// x / 255 for x up to 255 * 255, on two 16-bit lanes of a word at once:
// (x + 1 + (x >> 8)) >> 8 is exact there, so the lanes never reach each other.
inline uint32_t div255_pair(uint32_t x) { return ((x + 0x10001u + ((x >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu; }
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Colour laid over `out` as SDL blends a white picture under colour and alpha
// modulation (or fills a rectangle): `coverage` is the picture's alpha for each pixel.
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
        const uint32_t rb = div255_pair((p & 0xff00ffu) * keep), ag = div255_pair(((p >> 8) & 0xff00ffu) * keep);
        out[i] = ((ag + add_ag) << 8) | (rb + add_rb);
    }
}

// Light added to a row: `rgb` times each pixel's coverage / 255, every
// channel stopping at 255.
inline void add_coverage(uint32_t* out, const uint8_t* coverage, int n, SDL_Color rgb) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels a step: the coverage spread to each pixel's channels, multiplied
    // by the colour and divided by 255 on 16-bit lanes, then added with saturation.
    const __m128i colour = _mm_setr_epi16(rgb.b, rgb.g, rgb.r, 0, rgb.b, rgb.g, rgb.r, 0);
    const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
    auto light = [&](__m128i pair) {  // two pixels' coverage, each in four lanes
        const __m128i x = _mm_mullo_epi16(pair, colour);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (!four) continue;
        const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);  // a0 a1 a2 a3 as words
        const __m128i spread = _mm_unpacklo_epi16(a, a);                                       // a0 a0 a1 a1 a2 a2 a3 a3
        const __m128i lo = light(_mm_unpacklo_epi32(spread, spread)), hi = light(_mm_unpackhi_epi32(spread, spread));
        auto* at = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t a = coverage[i], p = out[i];
        uint32_t r = ((p >> 16) & 255) + div255(a * rgb.r), g = ((p >> 8) & 255) + div255(a * rgb.g);
        uint32_t b = (p & 255) + div255(a * rgb.b);
        r = r > 255 ? 255 : r, g = g > 255 ? 255 : g, b = b > 255 ? 255 : b;
        out[i] = (p & 0xff000000u) | r << 16 | g << 8 | b;
    }
}

// A translucent colour over a row, as SDL's blended rectangle fill lays it.
#if defined(__SSE2__)
// x / 255 on eight 16-bit lanes, for x up to 255 * 255.
inline __m128i div255_lanes(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

inline void blend_fill(uint32_t* out, int n, SDL_Color c) {
    const uint32_t keep = 255 - c.a;
    const uint32_t add_rb = (c.r * c.a / 255) << 16 | c.b * c.a / 255, add_ag = uint32_t(c.a) << 16 | c.g * c.a / 255;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels a step, a channel a 16-bit lane.
    const __m128i zero = _mm_setzero_si128(), kept = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i add = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(add_ag << 8 | add_rb)), zero);
    const __m128i adds = _mm_unpacklo_epi64(add, add);
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + i);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i lo = _mm_add_epi16(div255_lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), kept)), adds);
        const __m128i hi = _mm_add_epi16(div255_lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), kept)), adds);
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = out[i];
        const uint32_t rb = div255_pair((p & 0xff00ffu) * keep), ag = div255_pair(((p >> 8) & 0xff00ffu) * keep);
        out[i] = ((ag + add_ag) << 8) | (rb + add_rb);
    }
}

// A picture's row blended over the frame's as SDL's plain blit of it (no
// modulation, no scaling) does: each channel s * a / 256 + d * (255 - a) / 256,
// both cut down; the frame's alpha takes 255 for the picture's channel.
inline void blend_plain(uint32_t* out, const uint32_t* in, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels a step on 16-bit lanes; clear ones keep the frame's, opaque ones replace it.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i v255 = _mm_set1_epi16(255), alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    auto mix = [&](__m128i s, __m128i d, __m128i a) {  // two pixels, a channel a lane
        const __m128i sa = _mm_or_si128(_mm_andnot_si128(alpha_lanes, a), _mm_and_si128(alpha_lanes, v255));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sa), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(v255, a)), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i alpha = _mm_and_si128(s, full);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, full);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        auto* at = reinterpret_cast<__m128i*>(out + i);
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        const __m128i a16 = _mm_packs_epi32(_mm_srli_epi32(s, 24), zero);  // a0 a1 a2 a3 as words
        const __m128i spread = _mm_unpacklo_epi16(a16, a16);
        const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(spread, spread));
        const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(spread, spread));
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
        _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), mixed), kept));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = in[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            out[i] = s;
            continue;
        }
        const uint32_t d = out[i], keep = 255 - a;
        const uint32_t rb = ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((d & 0xff00ffu) * keep) >> 8) & 0xff00ffu);
        const uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * keep) >> 8);
        const uint32_t da = ((a * 255) >> 8) + (((d >> 24) * keep) >> 8);
        out[i] = da << 24 | g << 8 | rb;
    }
}

// A picture's row over the frame's as SDL's general blit does it (scaled, or
// under colour or alpha modulation): the channels multiplied by `mod`, then by
// the alpha, then blended, added or copied as `mode` says, each step / 255.
template <bool Tinted, bool Faded, SDL_BlendMode Mode>
inline void blend_modulated_as(uint32_t* out, const uint32_t* in, int n, SDL_Color mod) {
    int i = 0;
#if defined(__SSE2__)
    if constexpr (!Tinted && Mode == SDL_BLENDMODE_BLEND) {
        // Four pixels a step, a channel a 16-bit lane; the exact division leaves
        // clear pixels as they were and opaque ones replacing the frame's.
        const __m128i zero = _mm_setzero_si128(), v255 = _mm_set1_epi16(255), fade = _mm_set1_epi16(mod.a);
        const __m128i alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        auto mix = [&](__m128i s, __m128i d, __m128i a) {
            const __m128i picture = _mm_or_si128(_mm_andnot_si128(alpha_lanes, s), _mm_and_si128(alpha_lanes, v255));
            return _mm_add_epi16(div255_lanes(_mm_mullo_epi16(picture, a)),
                                 div255_lanes(_mm_mullo_epi16(d, _mm_sub_epi16(v255, a))));
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            __m128i a16 = _mm_packs_epi32(_mm_srli_epi32(s, 24), zero);
            if constexpr (Faded) a16 = div255_lanes(_mm_mullo_epi16(a16, fade));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(a16, zero)) == 0xffff) continue;
            auto* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i spread = _mm_unpacklo_epi16(a16, a16);
            const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(spread, spread));
            const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(spread, spread));
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = in[i];
        uint32_t a = s >> 24;
        if constexpr (Faded) a = div255(a * mod.a);
        if (Mode != SDL_BLENDMODE_NONE && a == 0) continue;
        uint32_t rb = s & 0xff00ffu, g = (s >> 8) & 255;
        if constexpr (Tinted) {
            rb = div255((rb >> 16) * mod.r) << 16 | div255((rb & 255) * mod.b);
            g = div255(g * mod.g);
        }
        if constexpr (Mode == SDL_BLENDMODE_NONE) {
            out[i] = a << 24 | g << 8 | rb;
            continue;
        }
        if (Mode == SDL_BLENDMODE_BLEND && a == 255) {
            out[i] = 0xff000000u | g << 8 | rb;
            continue;
        }
        if (a < 255) {
            rb = div255_pair(rb * a);
            g = div255(g * a);
        }
        const uint32_t d = out[i];
        if constexpr (Mode == SDL_BLENDMODE_ADD) {
            uint32_t r = (rb >> 16) + ((d >> 16) & 255), gg = g + ((d >> 8) & 255), b = (rb & 255) + (d & 255);
            r = r > 255 ? 255 : r, gg = gg > 255 ? 255 : gg, b = b > 255 ? 255 : b;
            out[i] = (d & 0xff000000u) | r << 16 | gg << 8 | b;
        } else {
            const uint32_t keep = 255 - a;
            const uint32_t drb = div255_pair((d & 0xff00ffu) * keep) + rb;
            const uint32_t dag = div255_pair(((d >> 8) & 0xff00ffu) * keep) + (a << 16 | g);
            out[i] = dag << 8 | drb;
        }
    }
}

template <SDL_BlendMode Mode>
inline void blend_modulated_in(uint32_t* out, const uint32_t* in, int n, SDL_Color mod) {
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255, faded = mod.a != 255;
    if (tinted && faded) blend_modulated_as<true, true, Mode>(out, in, n, mod);
    else if (tinted) blend_modulated_as<true, false, Mode>(out, in, n, mod);
    else if (faded) blend_modulated_as<false, true, Mode>(out, in, n, mod);
    else blend_modulated_as<false, false, Mode>(out, in, n, mod);
}

inline void blend_modulated(uint32_t* out, const uint32_t* in, int n, SDL_Color mod, SDL_BlendMode mode) {
    if (mode == SDL_BLENDMODE_BLEND) blend_modulated_in<SDL_BLENDMODE_BLEND>(out, in, n, mod);
    else if (mode == SDL_BLENDMODE_ADD) blend_modulated_in<SDL_BLENDMODE_ADD>(out, in, n, mod);
    else blend_modulated_in<SDL_BLENDMODE_NONE>(out, in, n, mod);
}

// Picks a row of `n` nearest pixels from `in`, starting `first` pixels into
// the copy, `step` 16.16 pixels apart (sampled at their centres), mirrored
// across the `width` pixels of the part when asked.
inline void pick_row(uint32_t* out, const uint32_t* in, int first, int n, int step, int width, bool mirrored) {
    uint32_t pos = static_cast<uint32_t>(step / 2 + first * step);
    if (mirrored) {
        const uint32_t* last = in + width - 1;
        for (int i = 0; i < n; ++i, pos += static_cast<uint32_t>(step)) out[i] = *(last - (pos >> 16));
    } else {
        for (int i = 0; i < n; ++i, pos += static_cast<uint32_t>(step)) out[i] = in[pos >> 16];
    }
}

// A frame's pixels, and a picture's: rows `pitch` pixels apart.
struct PixelRows {
    uint32_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    uint32_t* row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
};

// Copies `src` of a picture to `dst` in the frame, cut by `clip`, as SDL's
// software renderer copies a texture (SDL_RenderCopyF): the same pixels land
// where its copy puts them, picked and blended by its arithmetic, mirrored as
// a mirrored copy of the picture would be. `row` is room for one row. False
// for the one case left to SDL itself: a scaled copy cut by the clip inside
// the frame, where SDL picks its pixels anew from the part that shows.
inline bool copy_like_sdl(const PixelRows& frame, SDL_Rect clip, const PixelRows& picture, SDL_Rect src, SDL_FRect dst,
                          SDL_Color mod, SDL_BlendMode mode, bool flip_h, bool flip_v, std::vector<uint32_t>& row) {
    const SDL_Rect whole{0, 0, picture.w, picture.h}, frame_rect{0, 0, frame.w, frame.h};
    if (!SDL_IntersectRect(&src, &whole, &src)) return true;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0 || !SDL_IntersectRect(&clip, &frame_rect, &clip)) return true;
    const bool scaled = src.w != w || src.h != h;
    const bool in_frame = x >= 0 && y >= 0 && x + w <= frame.w && y + h <= frame.h;
    const bool in_clip = x >= clip.x && y >= clip.y && x + w <= clip.x + clip.w && y + h <= clip.y + clip.h;
    if (scaled && in_frame && !in_clip) return false;
    // A scaled copy reaching past the frame is scaled whole first and then
    // copied plainly, so it blends as an unscaled one does.
    const bool unmodulated = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const bool general = !unmodulated || (scaled && in_frame && mode != SDL_BLENDMODE_NONE);
    const int x0 = std::max(x, clip.x), x1 = std::min(x + w, clip.x + clip.w);
    const int y0 = std::max(y, clip.y), y1 = std::min(y + h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return true;
    // Nearest pixels, sampled at their centres, in 16.16 steps.
    const int step_x = scaled ? (src.w << 16) / w : 1 << 16, step_y = scaled ? (src.h << 16) / h : 1 << 16;
    const bool gather = scaled || flip_h;
    if (gather) row.resize(static_cast<size_t>(x1 - x0));
    for (int yy = y0; yy < y1; ++yy) {
        int sy = (step_y / 2 + (yy - y) * step_y) >> 16;
        if (flip_v) sy = src.h - 1 - sy;
        const uint32_t* in = picture.row(src.y + sy) + src.x;
        const uint32_t* from = in + (x0 - x);
        if (gather) {
            pick_row(row.data(), in, x0 - x, x1 - x0, step_x, src.w, flip_h);
            from = row.data();
        }
        uint32_t* out = frame.row(yy) + x0;
        if (general) blend_modulated(out, from, x1 - x0, mod, mode);
        else if (mode == SDL_BLENDMODE_NONE) std::memcpy(out, from, static_cast<size_t>(x1 - x0) * 4);
        else if (mode == SDL_BLENDMODE_BLEND) blend_plain(out, from, x1 - x0);
        else blend_modulated(out, from, x1 - x0, mod, mode);
    }
    return true;
}

}  // namespace plat
