/*
 * Paints background strips in software and prepares them so that drawing can skip empty pixels and
 * copy opaque ones. make_backdrop lets one painter fill a float Canvas, then converts it to an
 * ARGB8888 surface. A strip can be cut into blocks by backdrop_spans and pack_spans, or handed to
 * BackdropPicture, which stores runs of pixels and scales them through lookup tables as draw_row
 * asks. Painters draw from one shared Rng, so adding or moving a draw changes everything painted
 * after it. pack_spans and the BackdropPicture constructor free the surface they are given.
 */
#include "platform/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/Blend.h"

namespace plat {

using eng::Color;

namespace {
using eng::kPi;

// An xorshift generator, so a seed gives the same sequence on any platform, unlike the standard
// library's distributions.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x6d2b79f5u) {}
    float next() {  // [0, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Keeps the top 24 bits, as many as a float holds exactly, so the result cannot round up
        // to 1.
        return (s >> 8) / 16777216.0f;
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// FNV-1a. The cast keeps bytes above 127 from being sign-extended where char is signed, which
// would change the hash.
uint32_t style_hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Straight-alpha picture that shapes are composited onto.
struct Canvas {
    int w, h;
    std::vector<Color> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, Color(0, 0, 0, 0)) {}
    // Source-over for straight alpha. On an empty pixel the colour arrives undimmed and just the
    // alpha is scaled; half alpha over an opaque pixel mixes the two evenly. Rows outside the
    // canvas are dropped.
    void blend(int x, int y, Color c, float a) {
        if (y < 0 || y >= h || a <= 0) return;
        // The remainder of a negative number is negative, hence the second step: with w = 100, x =
        // -3 becomes 97.
        x = ((x % w) + w) % w;  // everything wraps horizontally
        Color& d = px[static_cast<size_t>(y) * w + x];
        a = std::min(1.0f, a * c.a);
        float out = a + d.a * (1 - a);
        if (out <= 0) return;
        float k = d.a * (1 - a);
        d = {(c.r * a + d.r * k) / out, (c.g * a + d.g * k) / out, (c.b * a + d.b * k) / out, out};
    }
};

// Sines whose frequencies are whole numbers per strip, so the strip wraps seamlessly.
struct Wave {
    float f, amp, phase;
};
// Takes one draw per wave for its phase, in list order.
std::vector<Wave> waves(Rng& r, std::initializer_list<std::pair<float, float>> fa) {
    std::vector<Wave> out;
    for (auto [f, a] : fa) out.push_back({f, a, r.range(0, 2 * kPi)});
    return out;
}
float smooth(const std::vector<Wave>& ws, float u) {
    float v = 0;
    for (auto& w : ws) v += w.amp * std::sin(2 * kPi * w.f * u + w.phase);
    return v;
}
// Peaks where a sine crosses zero, giving pointed crests. A larger sharp narrows them: a value of
// 0.5 falls to about 0.33 at 1.6 and to 0.06 at 4. The sine's absolute value repeats every half
// turn, so kPi instead of 2 * kPi still wraps for whole f.
float ridged(const std::vector<Wave>& ws, float u, float sharp) {
    float v = 0;
    for (auto& w : ws) v += w.amp * std::pow(1 - std::fabs(std::sin(kPi * w.f * u + w.phase)), sharp);
    return v;
}

using eng::darken;
using eng::lighten;

// A column of ground from `top` down to `bottom`, anti-aliased at the top edge.
template <class Shade>
void column(Canvas& c, int x, float top, float bottom, Shade shade) {
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int y1 = std::min(c.h, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        // Each factor is the share of the pixel row that is covered: with top = 10.25, row 10 gets
        // 0.75 and row 11 is full. The second factor does the same at the bottom.
        float a = std::clamp(y + 1 - top, 0.0f, 1.0f) * std::clamp(bottom - y, 0.0f, 1.0f);
        c.blend(x, y, shade(static_cast<float>(y)), a);
    }
}

void paint_sky(Canvas& c, const eng::BackgroundLayer& l) {
    static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < c.h; ++y) {
        float t = c.h > 1 ? static_cast<float>(y) / (c.h - 1) : 0;
        // Smoothstep flattens both ends of the gradient: a quarter of the way down, only about
        // 0.16 of color2 is mixed in.
        Color row = l.color.lerp(l.color2, t * t * (3 - 2 * t));
        for (int x = 0; x < c.w; ++x) {
            // The offset runs from -0.5 to about +0.44 of one 8-bit step, so it shifts the later
            // rounding by one level at most.
            float d = (bayer[y & 3][x & 3] / 16.0f - 0.5f) / 255.0f;  // breaks up banding
            c.px[static_cast<size_t>(y) * c.w + x] = {row.r + d, row.g + d, row.b + d, row.a};
        }
    }
}

void paint_mountains(Canvas& c, const eng::BackgroundLayer& l, Rng& r, float s) {
    auto ws = waves(r, {{2, 0.5f}, {5, 0.3f}, {13, 0.14f}, {29, 0.06f}});
    auto snow = waves(r, {{7, 0.03f}, {19, 0.015f}});
    const float H = static_cast<float>(c.h);
    for (int x = 0; x < c.w; ++x) {
        float u = static_cast<float>(x) / c.w, du = 1.0f / c.w;
        // The amplitudes add up to 1, so crests stay between 0.17 and 0.95 of the height.
        float top = H * (0.95f - 0.78f * ridged(ws, u, 1.6f));
        float next = H * (0.95f - 0.78f * ridged(ws, u + du, 1.6f));
        // y grows downward, so a smaller next means that the ground rises to the right. At the
        // last column u + du is 1, which matches column 0, so the shading wraps too.
        bool lit = next < top;  // the slope faces the light on the left
        float cap = H * (0.36f + smooth(snow, u));
        column(c, x, top, H, [&](float y) {
            Color body = lit ? lighten(l.color, 0.1f) : darken(l.color, 0.08f);
            body = darken(body, 0.25f * (y - top) / std::max(1.0f, H - top));
            // Snow fades in over 3 * s pixels above the cap line; a crest below that line gets
            // none.
            float snowy = std::clamp((cap - y) / (3 * s), 0.0f, 1.0f);
            Color capc = lit ? l.color2 : darken(l.color2, 0.12f);
            return body.lerp(capc, snowy);
        });
    }
}

void paint_hills(Canvas& c, const eng::BackgroundLayer& l, Rng& r, float s) {
    auto ws = waves(r, {{2, 0.16f}, {3, 0.1f}, {7, 0.05f}, {13, 0.02f}});
    const float H = static_cast<float>(c.h);
    for (int x = 0; x < c.w; ++x) {
        // The amplitudes add up to 0.33, which keeps the hilltops between 0.09 and 0.75 of the
        // height.
        float top = H * (0.42f + smooth(ws, static_cast<float>(x) / c.w));
        column(c, x, top, H, [&](float y) {
            if (y - top < 3 * s) return l.color2;
            return darken(l.color, 0.3f * (y - top) / std::max(1.0f, H - top));
        });
    }
}

// Distance from the edge is measured in radii and scaled by the shorter one to approximate pixels.
// Coverage is one half on the edge itself, full half a feather inside and zero half a feather
// outside, which is why the box is widened by the feather.
void disc(Canvas& c, float cx, float cy, float rx, float ry, Color col, float feather) {
    int x0 = static_cast<int>(std::floor(cx - rx - feather)), x1 = static_cast<int>(std::ceil(cx + rx + feather));
    int y0 = static_cast<int>(std::floor(cy - ry - feather)), y1 = static_cast<int>(std::ceil(cy + ry + feather));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
            c.blend(x, y, col, std::clamp(0.5f - d / feather, 0.0f, 1.0f));
        }
}

void paint_trees(Canvas& c, const eng::BackgroundLayer& l, Rng& r, float s) {
    const float H = static_cast<float>(c.h), W = static_cast<float>(c.w);
    const float ground = H * 0.84f;
    auto ws = waves(r, {{3, 0.015f}, {8, 0.008f}});
    for (int x = 0; x < c.w; ++x)
        column(c, x, ground + H * smooth(ws, x / W), H, [&](float) { return darken(l.color, 0.15f); });
    int count = std::max(3, static_cast<int>(W / (48 * s)));
    for (int i = 0; i < count; ++i) {
        // Each tree stays within its own equal slot, so the row looks irregular without large
        // holes or piles.
        float cx = (i + r.range(0.1f, 0.9f)) * W / count;
        float h = H * r.range(0.35f, 0.72f);
        float w = h * r.range(0.3f, 0.42f);
        Color body = l.color.lerp(darken(l.color, 0.2f), r.next());
        Color lit = body.lerp(l.color2, 0.35f);
        float base = ground + 2 * s;
        // Each tree takes five draws whichever shape it gets, so altering how one shape is painted
        // leaves the later trees where they were.
        bool conifer = r.next() < 0.65f;
        float trunk_w = std::max(2 * s, w * 0.12f);
        for (int y = static_cast<int>(base - h * 0.3f); y < static_cast<int>(base); ++y)
            for (int x = static_cast<int>(cx - trunk_w / 2); x < static_cast<int>(cx + trunk_w / 2); ++x)
                c.blend(x, y, darken(body, 0.35f), 1);
        if (conifer) {
            // Three tiers, each a triangle narrowing to the top.
            for (int t = 0; t < 3; ++t) {
                // The tiers start at 0.18, 0.42 and 0.66 of h above the base and each is 0.42 of h
                // tall, so each overlaps the one below by 0.18 of h. The top one ends a little
                // above h.
                float tb = base - h * (0.18f + 0.24f * t), tt = tb - h * 0.42f, tw = w * (1 - 0.22f * t) / 2;
                for (int y = static_cast<int>(tt); y <= static_cast<int>(tb); ++y) {
                    float half = tw * (y - tt) / (tb - tt);
                    for (int x = static_cast<int>(cx - half - 1); x <= static_cast<int>(cx + half + 1); ++x) {
                        float a = std::clamp(half - std::fabs(x + 0.5f - cx) + 0.5f, 0.0f, 1.0f);
                        c.blend(x, y, x < cx - half * 0.3f ? lit : body, a);
                    }
                }
            }
        } else {
            float cy = base - h * 0.62f, rr = w * 0.55f;
            disc(c, cx, cy, rr, rr * 1.05f, body, 1.5f * s);
            disc(c, cx - rr * 0.3f, cy - rr * 0.3f, rr * 0.5f, rr * 0.45f, lit, 2 * s);
        }
    }
}

void paint_clouds(Canvas& c, const eng::BackgroundLayer& l, Rng& r, float s) {
    const float H = static_cast<float>(c.h), W = static_cast<float>(c.w);
    int count = std::max(2, static_cast<int>(W / (300 * s)));
    for (int i = 0; i < count; ++i) {
        float cx = (i + r.range(0.1f, 0.9f)) * W / count, cy = H * r.range(0.2f, 0.65f);
        float r0 = s * r.range(36, 80);
        // next() stays below 1, so this gives 4, 5 or 6 puffs.
        int puffs = 4 + static_cast<int>(r.next() * 3);
        // Shade first (the underside), then the lit body a little higher.
        for (int pass = 0; pass < 2; ++pass)
            for (int p = 0; p < puffs; ++p) {
                // Each puff gets its own generator, seeded from r's state without advancing it.
                // Both passes therefore rebuild the same puffs, and the shade lies under its own
                // body.
                Rng pr(static_cast<uint32_t>(i * 131 + p * 7 + 1) ^ r.s);
                float px = cx + r0 * (p - (puffs - 1) * 0.5f) * 0.75f + pr.range(-0.2f, 0.2f) * r0;
                // Puffs shrink toward the ends: of four, the outer two are scaled by about 0.87
                // and the inner two by 0.96.
                float rad = r0 * pr.range(0.55f, 1.0f) * (1 - 0.35f * std::fabs(p - (puffs - 1) * 0.5f) / puffs);
                float py = cy - rad * 0.35f;
                if (pass == 0) disc(c, px, py + rad * 0.18f, rad * 1.05f, rad * 0.75f, l.color2, 3 * s);
                else disc(c, px, py, rad, rad * 0.7f, l.color, 3 * s);
            }
    }
}

void paint_pillars(Canvas& c, const eng::BackgroundLayer& l, Rng& r, float s) {
    const float H = static_cast<float>(c.h), W = static_cast<float>(c.w);
    const int count = 6;
    const float beam = H * 0.05f;
    for (int x = 0; x < c.w; ++x) column(c, x, 0, beam, [&](float y) { return y > beam - 3 * s ? l.color2 : l.color; });
    // The whole row shifts by up to one gap. A pillar pushed past the right edge is wrapped by
    // blend, and the spacing stays even across the seam.
    float phase = r.range(0, W / count);
    for (int i = 0; i < count; ++i) {
        float cx = phase + (i + 0.5f) * W / count, pw = W * 0.05f, cap = H * 0.05f;
        for (int y = static_cast<int>(beam); y < c.h; ++y) {
            bool block = y < beam + cap || y > H - cap;
            float half = block ? pw * 0.75f : pw * 0.5f;
            for (int x = static_cast<int>(cx - half); x < static_cast<int>(cx + half); ++x) {
                float u = (x + 0.5f - (cx - half)) / (2 * half);
                Color col = u < 0.22f ? l.color2 : (u > 0.8f ? darken(l.color, 0.3f) : l.color);
                // Five grooves across the shaft, each 0.024 of its width; the end blocks have
                // none.
                if (!block && std::fmod(u * 5, 1.0f) < 0.12f) col = darken(col, 0.15f);  // flutes
                c.blend(x, y, col, 1);
            }
        }
    }
}

void paint_cavern(Canvas& c, const eng::BackgroundLayer& l, Rng& r, float s) {
    auto up = waves(r, {{11, 0.14f}, {23, 0.09f}, {47, 0.05f}});
    auto down = waves(r, {{7, 0.12f}, {19, 0.08f}, {37, 0.04f}});
    const float H = static_cast<float>(c.h);
    for (int x = 0; x < c.w; ++x) {
        float u = static_cast<float>(x) / c.w;
        // The ceiling reaches down to at most 0.34 of the height and the floor up to at most 0.70,
        // so the passage never closes.
        float ceiling = H * (0.06f + ridged(up, u, 4));
        float floor = H * (0.94f - ridged(down, u, 4));
        column(c, x, 0, ceiling, [&](float y) { return ceiling - y < 3 * s ? l.color2 : darken(l.color, 0.2f * (1 - y / ceiling)); });
        column(c, x, floor, H, [&](float y) { return y - floor < 3 * s ? l.color2 : l.color; });
    }
}

void paint_particles(Canvas& c, const eng::BackgroundLayer& l, Rng& r, float s) {
    // One speck per 7000 pixels at scale 1, so a 700 by 100 strip gets 10. The floor of 8 keeps
    // small strips from being bare.
    int count = std::max(8, static_cast<int>(static_cast<float>(c.w) * c.h / (7000 * s * s)));
    for (int i = 0; i < count; ++i) {
        float x = r.range(0, static_cast<float>(c.w)), y = r.range(0, static_cast<float>(c.h));
        float rad = s * r.range(1.0f, 3.2f);
        Color col = l.color.lerp(l.color2, r.next());
        col.a *= r.range(0.35f, 0.95f);
        disc(c, x, y, rad, rad, col, std::max(1.0f, rad * 0.6f));
    }
}
// Drops the rows above the first painted one (nothing to draw there) and
// tells how many went; a strip with nothing on it keeps its last row.
SDL_Surface* crop_top(SDL_Surface* s, int* top) {
    int first = 0;
    while (first < s->h - 1) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + first * s->pitch);
        if (std::any_of(row, row + s->w, [](uint32_t p) { return (p >> 24) != 0; })) break;
        ++first;
    }
    if (top) *top = first;
    if (first == 0) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h - first, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_Rect part{0, first, s->w, s->h - first};
        // Without this the blit would blend onto the new surface instead of copying the alpha.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, &part, out, nullptr);
    }
    // The caller gives up s on every path: it gets s itself back when nothing is cropped,
    // otherwise a new surface, or null if that could not be made.
    SDL_FreeSurface(s);
    return out;
}
}  // namespace

// Of the named styles, the sky alone writes every pixel; the others start from an empty canvas and
// leave gaps.
bool backdrop_is_opaque(const eng::BackgroundLayer& layer) {
    return layer.style == "sky" && layer.color.a >= 1 && layer.color2.a >= 1;
}

SDL_Surface* make_backdrop(const eng::BackgroundLayer& l, int width, int height, float scale) {
    width = std::max(1, width);
    height = std::max(1, height);
    Canvas c(width, height);
    // Mixing in the style keeps two layers that have the same seed but different styles from
    // sharing one random sequence.
    Rng r(static_cast<uint32_t>(l.seed) ^ style_hash(l.style));
    if (l.style == "mountains") paint_mountains(c, l, r, scale);
    else if (l.style == "hills") paint_hills(c, l, r, scale);
    else if (l.style == "trees") paint_trees(c, l, r, scale);
    else if (l.style == "clouds") paint_clouds(c, l, r, scale);
    else if (l.style == "pillars") paint_pillars(c, l, r, scale);
    else if (l.style == "cavern") paint_cavern(c, l, r, scale);
    else if (l.style == "particles") paint_particles(c, l, r, scale);
    else paint_sky(c, l);

    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return nullptr;
    // The clamp matters for the sky, whose dither can push a channel just below 0 or above 1.
    auto u8 = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch);
        for (int x = 0; x < width; ++x) {
            const Color& p = c.px[static_cast<size_t>(y) * width + x];
            row[x] = (u8(p.a) << 24) | (u8(p.r) << 16) | (u8(p.g) << 8) | u8(p.b);
        }
    }
    return surf;
}

// Sorts the strip into blocks and joins neighbours of one kind along each row. With block 32, a
// 100-wide row of an empty, two solid and one see-through block gives a solid span from 32 to 96
// and a see-through one from 96 to 100. Empty runs are left out.
std::vector<BackdropSpan> backdrop_spans(SDL_Surface* strip, int block) {
    std::vector<BackdropSpan> out;
    if (!strip || block <= 0) return out;
    SDL_LockSurface(strip);
    for (int by = 0; by < strip->h; by += block) {
        const int bh = std::min(block, strip->h - by);
        int run_start = 0, run_kind = -1;  // 0 empty, 1 solid, 2 see-through
        auto close = [&](int end) {
            if (run_kind > 0) out.push_back({{run_start, by, end - run_start, bh}, run_kind == 1});
        };
        for (int bx = 0; bx < strip->w; bx += block) {
            const int bw = std::min(block, strip->w - bx);
            bool any = false, all = true;
            for (int y = by; y < by + bh; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(strip->pixels) + y * strip->pitch);
                for (int x = bx; x < bx + bw; ++x) {
                    uint32_t a = row[x] >> 24;
                    any |= a != 0;
                    all &= a == 255;
                }
            }
            int kind = !any ? 0 : all ? 1 : 2;
            if (kind != run_kind) {
                close(bx);
                run_start = bx;
                run_kind = kind;
            }
        }
        close(strip->w);
    }
    SDL_UnlockSurface(strip);
    return out;
}

// Keeps packed[i] matched to spans[i], which the copy below and any later drawing rely on. On a
// strip 100 wide, spans of 60, 30 and 40 put the first two on one shelf and the third on the next.
// Spans must come from this strip, so none is wider than a shelf. The strip is freed even when the
// new surface fails.
SDL_Surface* pack_spans(SDL_Surface* strip, const std::vector<BackdropSpan>& spans, std::vector<SDL_Rect>& packed) {
    packed.clear();
    if (!strip) return nullptr;
    // Shelves as wide as the strip, filled left to right in the spans' order.
    int x = 0, y = 0, shelf = 0;
    for (const BackdropSpan& span : spans) {
        if (x + span.rect.w > strip->w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        packed.push_back({x, y, span.rect.w, span.rect.h});
        x += span.rect.w;
        shelf = std::max(shelf, span.rect.h);
    }
    int used_w = 1;
    for (const SDL_Rect& r : packed) used_w = std::max(used_w, r.x + r.w);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, used_w, std::max(1, y + shelf), 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
        for (size_t i = 0; i < spans.size(); ++i) {
            SDL_Rect from = spans[i].rect, to = packed[i];
            SDL_BlitSurface(strip, &from, out, &to);
        }
    }
    SDL_FreeSurface(strip);
    return out;
}

void fade_pixels(SDL_Surface* strip, int alpha) {
    if (!strip || alpha >= 255) return;
    SDL_LockSurface(strip);
    for (int y = 0; y < strip->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(strip->pixels) + y * strip->pitch);
        // Colour is left alone because alpha is straight. The division drops the fraction: alpha
        // 200 faded by 128 becomes 100.
        for (int x = 0; x < strip->w; ++x) row[x] = (((row[x] >> 24) * alpha / 255) << 24) | (row[x] & 0xffffffu);
    }
    SDL_UnlockSurface(strip);
}

BackdropPicture::BackdropPicture(SDL_Surface* picture, int width, int height, int alpha) {
    if (!picture) return;
    width = std::max(1, width);
    height = std::max(1, height);
    fade_pixels(picture, alpha);
    // Taken before cropping, since screen rows are mapped against the full picture.
    const int full_h = picture->h;
    int first = 0;
    SDL_Surface* kept = crop_top(picture, &first);
    if (!kept) return;
    const int pw = kept->w;
    picture_w_ = pw;
    width_ = width;
    from_x_.resize(static_cast<size_t>(width));
    // Samples at pixel centres. Four columns stretched to eight give 0, 0, 1, 1, 2, 2, 3, 3.
    for (int x = 0; x < width; ++x) from_x_[static_cast<size_t>(x)] = std::min(pw - 1, static_cast<int>((x + 0.5) * pw / width));
    to_x_.assign(static_cast<size_t>(pw) + 1, width);
    // to_x_ holds the first screen column showing a given picture column or a later one, so a run
    // covers to_x_[x0] up to to_x_[x1]. Shrinking 4 columns to 2 picks columns 1 and 3 and gives
    // 0, 0, 1, 1, 2; the unpicked columns 0 and 2 become empty ranges.
    for (int x = width - 1; x >= 0; --x)
        for (int c = from_x_[static_cast<size_t>(x)]; c >= 0 && to_x_[static_cast<size_t>(c)] > x; --c)
            to_x_[static_cast<size_t>(c)] = x;
    for (int y = 0; y < height; ++y) {
        const int fy = std::min(full_h - 1, static_cast<int>((y + 0.5) * full_h / height));
        // fy never decreases, so the cropped rows all come first and top_ ends as their number.
        // The kept rows are stored relative to the crop.
        if (fy < first) top_ = y + 1;
        else from_y_.push_back(fy - first);
    }

    // Long opaque stretches are copied; the rest, short gaps included, blended.
    constexpr int kLongSolid = 16, kLongGap = 8;
    runs_.resize(static_cast<size_t>(kept->h));
    for (int y = 0; y < kept->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(kept->pixels) + y * kept->pitch);
        auto alpha_at = [&](int x) { return row[x] >> 24; };
        auto stretch = [&](int x, uint32_t a) {
            while (x < pw && alpha_at(x) == a) ++x;
            return x;
        };
        std::vector<Run>& runs = runs_[static_cast<size_t>(y)];
        auto keep = [&](int x0, int x1, bool solid) {
            // The position is noted before the insert, so it is the index of the run's first
            // pixel.
            runs.push_back({x0, x1, solid, pixels_.size()});
            pixels_.insert(pixels_.end(), row + x0, row + x1);
        };
        for (int x = 0; x < pw;) {
            if (alpha_at(x) == 0) {
                x = stretch(x, 0);
                continue;
            }
            if (alpha_at(x) == 255 && stretch(x, 255) - x >= kLongSolid) {
                keep(x, stretch(x, 255), true);
                x = runs.back().x1;
                continue;
            }
            const int start = x;
            while (x < pw) {
                const uint32_t a = alpha_at(x);
                const int end = a == 0 || a == 255 ? stretch(x, a) : x + 1;
                // A blended run swallows gaps under 8 pixels and solid stretches under 16, so 5
                // see-through, 3 empty and 5 see-through pixels make one run of 13. A gap reaching
                // the row's end is left off whatever its length. The first pixel passes neither
                // test, so the run is never empty.
                if ((a == 0 && (end - x >= kLongGap || end == pw)) || (a == 255 && end - x >= kLongSolid)) break;
                x = end;
            }
            keep(start, x, false);
        }
    }
    SDL_FreeSurface(kept);
    pixels_.shrink_to_fit();
    for (int r = 0; r < static_cast<int>(from_y_.size()); ++r) {
        const std::vector<Run>& runs = runs_[static_cast<size_t>(from_y_[static_cast<size_t>(r)])];
        // Only a row that is one solid run from edge to edge counts as opaque; neighbours are
        // merged, so rows 3, 4 and 5 become {3, 3}.
        if (runs.size() != 1 || !runs[0].solid || runs[0].x0 != 0 || runs[0].x1 != pw) continue;
        if (!opaque_.empty() && opaque_.back().first + opaque_.back().count == r) ++opaque_.back().count;
        else opaque_.push_back({r, 1});
    }
}

// Rebuilds the cropped picture at its own size, not the scaled one. The caller owns the surface.
SDL_Surface* BackdropPicture::surface() const {
    if (!ok()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, picture_w_, std::max<int>(1, static_cast<int>(runs_.size())), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    for (size_t y = 0; y < runs_.size(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * static_cast<size_t>(s->pitch));
        for (const Run& run : runs_[y]) std::copy_n(pixels_.data() + run.at, run.x1 - run.x0, row + run.x0);
    }
    return s;
}

// Paints screen columns x0 up to but not including x1, with out indexed by screen column. Copies
// repeat to the right from left, so left must not lie beyond x0 if the range is to be filled. When
// same is given, it must already hold this row's solid pixels at the same columns; they are copied
// from there instead of being picked again.
void BackdropPicture::draw_row(uint32_t* out, int row, int left, int x0, int x1, const uint32_t* same) const {
    if (row < 0 || row >= height() || x0 >= x1) return;
    const std::vector<Run>& runs = runs_[static_cast<size_t>(from_y_[static_cast<size_t>(row)])];
    for (int t = left; t < x1; t += width_) {
        if (t + width_ <= x0) continue;
        for (const Run& run : runs) {
            const int from = t + to_x_[static_cast<size_t>(run.x0)];
            // Runs are stored left to right, so the first one starting past x1 ends the search.
            if (from >= x1) break;
            const int a = std::max(x0, from), b = std::min(x1, t + to_x_[static_cast<size_t>(run.x1)]);
            if (a >= b) continue;
            // Shifted to the run's first visible column, so that src(i) is the pixel for screen
            // column a + i.
            const int* fx = from_x_.data() + (a - t);
            const uint32_t* kept = pixels_.data() + run.at;
            auto src = [&](int i) { return kept[fx[i] - run.x0]; };
            uint32_t* o = out + a;
            const int n = b - a;
            if (run.solid) {
                if (same) std::memcpy(o, same + a, static_cast<size_t>(n) * sizeof(uint32_t));
                else
                    for (int i = 0; i < n; ++i) o[i] = src(i);
                continue;
            }
            // SDL's blend of a picture with alpha over the frame, a stretch of picked pixels at a time.
            uint32_t picked[256];
            // Works through the fixed buffer in chunks: 600 pixels go as 256, 256 and 88.
            for (int i = 0; i < n; i += 256) {
                const int m = std::min(256, n - i);
                for (int j = 0; j < m; ++j) picked[j] = src(i + j);
                blend_plain(o + i, picked, m);
            }
        }
    }
}

}  // namespace plat
