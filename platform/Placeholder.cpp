#include "platform/Placeholder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plat {

using eng::Color;
using eng::PlaceholderShape;
using eng::Vec2;

namespace {

// --- signed distances in pixels (negative inside) -----------------------------

float sd_box(Vec2 p, Vec2 half, float r) {
    // Shrinking the box by r and subtracting r again at the end rounds the corners while the sides
    // stay at `half`.
    Vec2 q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r};
    Vec2 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return o.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float sd_circle(Vec2 p, float r) { return p.length() - r; }
// Scales p so the ellipse becomes a unit circle, then turns the excess back into pixels by the
// smaller half extent. Along the longer axis this understates: with half {20, 10}, a point 2
// pixels past the right tip reads as 1. Neither half extent may be zero.
float sd_ellipse(Vec2 p, Vec2 half) {
    // Good enough near the edge, which is all anti-aliasing needs.
    float k = Vec2{p.x / half.x, p.y / half.y}.length();
    return (k - 1) * std::min(half.x, half.y);
}
float sd_segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    // The floor on the divisor matters when a equals b, as in a capsule as wide as it is tall: h
    // becomes 0 and the result is a plain circle.
    float h = std::clamp(pa.dot(ba) / std::max(ba.dot(ba), 1e-6f), 0.0f, 1.0f);
    return (pa - ba * h).length() - r;
}
// Keeps the smallest squared distance to an edge, taking one root at the end, and flips the sign
// at each edge crossed by a horizontal ray from p. Vertices may run either way round, but
// neighbours must differ, since e.dot(e) is a divisor.
template <size_t N>
float sd_polygon(Vec2 p, const std::array<Vec2, N>& v) {
    float d = (p - v[0]).dot(p - v[0]);
    float s = 1;
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(w.dot(e) / e.dot(e), 0.0f, 1.0f);
        d = std::min(d, b.dot(b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Turns a distance into coverage across a one-pixel ramp: -0.5 gives 1, 0 gives 0.5 and 0.5 gives
// 0.
float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

using eng::darken;
using eng::lighten;
// The top colour takes on the alpha of the one under it, so layering details changes the colour
// but not the opacity.
Color over(Color under, Color top, float amount) { return under.lerp(top.with_alpha(under.a), amount); }

struct Shape {
    PlaceholderShape kind;
    Vec2 half;   // half extents
    float m;     // smaller half extent
    Color base;
};

// The silhouette of each shape.
float silhouette(const Shape& s, Vec2 p) {
    const Vec2 h = s.half;
    const float m = s.m;
    switch (s.kind) {
        case PlaceholderShape::Box: return sd_box(p, h, m * 0.18f);
        case PlaceholderShape::Capsule:
            if (h.y >= h.x) return sd_segment(p, {0, -(h.y - h.x)}, {0, h.y - h.x}, h.x);
            return sd_segment(p, {-(h.x - h.y), 0}, {h.x - h.y, 0}, h.y);
        case PlaceholderShape::Circle: return sd_ellipse(p, h);
        case PlaceholderShape::Diamond:
            return sd_polygon<4>(p, {{{0, -h.y}, {h.x, 0}, {0, h.y}, {-h.x, 0}}});
        case PlaceholderShape::Triangle:
            return sd_polygon<3>(p, {{{0, -h.y}, {h.x, h.y}, {-h.x, h.y}}});
        case PlaceholderShape::Star: {
            std::array<Vec2, 10> v;
            for (int i = 0; i < 10; ++i) {
                float a = -1.5707963f + i * 0.6283185f;
                float r = (i % 2 == 0) ? 1.0f : 0.45f;
                // Five points alone would span -1 to 0.81 of the half height; the shift down by
                // 0.08 makes that -0.92 to 0.89, nearly centred.
                v[i] = {std::cos(a) * h.x * r, std::sin(a) * h.y * r + h.y * 0.08f};
            }
            return sd_polygon<10>(p, v);
        }
        case PlaceholderShape::Cross: {
            float t = m * 0.34f;
            return std::min(sd_box(p, {h.x, t}, t * 0.35f), sd_box(p, {t, h.y}, t * 0.35f));
        }
        case PlaceholderShape::Ring: {
            float e = sd_ellipse(p, h);
            float thick = m * 0.36f;
            // Inside the hoop e runs from -thick to 0, so folding around the middle makes both
            // rims zero. With m = 20 the hoop is 7.2 pixels thick.
            return std::fabs(e + thick * 0.5f) - thick * 0.5f;
        }
        case PlaceholderShape::Blade: {
            // A crescent: a big ellipse with a shifted one cut out of it, bulging to the right.
            float outer = sd_ellipse(p, h);
            float inner = sd_ellipse(p - Vec2{-h.x * 0.55f, 0}, {h.x * 0.95f, h.y * 0.92f});
            // Subtracts the inner ellipse. Its right end lies at (-0.55 + 0.95) = 0.4 of the half
            // width, so at mid height the crescent fills from there to the right edge.
            return std::max(outer, -inner);
        }
        case PlaceholderShape::Bolt:
            return sd_polygon<4>(p, {{{-h.x, 0}, {h.x * 0.25f, -h.y}, {h.x, 0}, {h.x * 0.25f, h.y}}});
        case PlaceholderShape::Chest: return sd_box(p, h, m * 0.12f);
        case PlaceholderShape::Pillar: {
            // This is half a slab's height: the top and foot are each 2 * cap tall, which is why
            // fill() ends the shaft at h.y - 2 * cap. Keep both formulas equal.
            float cap = std::max(2.0f, h.y * 0.14f);
            float shaft = sd_box(p, {h.x * 0.72f, h.y}, 0);
            float top = sd_box(p - Vec2{0, -h.y + cap}, {h.x, cap}, cap * 0.3f);
            float foot = sd_box(p - Vec2{0, h.y - cap}, {h.x, cap}, cap * 0.3f);
            return std::min(shaft, std::min(top, foot));
        }
        case PlaceholderShape::Icon: return sd_box(p, h, m * 0.25f);
    }
    return sd_box(p, h, 0);
}

// An eye looking right, for shapes that have a front.
Color eye(const Shape& s, Vec2 p, Color c) {
    // On tiny shapes an eye would be a smudge of a few pixels, so it is left out.
    if (s.m < 5) return c;
    float r = std::max(1.5f, s.m * 0.2f);
    Vec2 at{s.half.x * 0.42f, -s.half.y * 0.28f};
    if (s.kind == PlaceholderShape::Circle) at = {s.half.x * 0.38f, -s.half.y * 0.15f};
    c = over(c, Color(1, 1, 1), cover(sd_ellipse(p - at, {r, r * 1.2f})));
    return over(c, Color(0.08f, 0.06f, 0.1f), cover(sd_circle(p - at - Vec2{r * 0.35f, 0}, r * 0.55f)));
}

// The inside colour of each shape: light from the top left, plus its details.
Color fill(const Shape& s, Vec2 p) {
    const Vec2 h = s.half;
    const float m = s.m;
    const float ny = p.y / h.y, nx = p.x / h.x;
    Color c = ny < 0 ? lighten(s.base, -ny * 0.22f) : darken(s.base, ny * 0.28f);
    switch (s.kind) {
        case PlaceholderShape::Box: {
            float inset = sd_box(p, h - Vec2{m * 0.3f, m * 0.3f}, m * 0.1f);
            // Full strength within the groove's half width on either side of the inset line, then
            // fading out over one more pixel.
            float groove = 1 - std::clamp(std::fabs(inset) - std::max(0.6f, m * 0.05f), 0.0f, 1.0f);
            c = over(c, darken(s.base, 0.35f), groove);
            if (inset < 0 && std::fabs(p.x + p.y * h.x / h.y) < std::max(1.0f, m * 0.08f))
                c = darken(c, 0.2f);  // a brace across the panel
            break;
        }
        case PlaceholderShape::Capsule:
            c = over(c, lighten(s.base, 0.3f), cover(sd_ellipse(p - Vec2{-h.x * 0.1f, h.y * 0.35f},
                                                                 {h.x * 0.55f, h.y * 0.35f})) * 0.5f);
            c = eye(s, p, c);
            break;
        case PlaceholderShape::Circle: {
            float hl = cover(sd_ellipse(p - Vec2{-h.x * 0.35f, -h.y * 0.4f}, {h.x * 0.22f, h.y * 0.15f}));
            c = over(c, lighten(s.base, 0.7f), hl * 0.8f);
            c = eye(s, p, c);
            break;
        }
        case PlaceholderShape::Diamond:
            // Four facets by quadrant: top left is brightest, bottom right darkest, and the other
            // two lie between.
            c = (nx < 0) == (ny < 0) ? (ny < 0 ? lighten(s.base, 0.35f) : darken(s.base, 0.35f))
                                     : (ny < 0 ? lighten(s.base, 0.1f) : darken(s.base, 0.15f));
            c = over(c, lighten(s.base, 0.8f), cover(sd_circle(p - Vec2{-h.x * 0.25f, -h.y * 0.3f}, m * 0.12f)));
            break;
        case PlaceholderShape::Triangle:
            c = nx < 0 ? lighten(c, 0.15f) : darken(c, 0.15f);
            break;
        case PlaceholderShape::Star:
            c = over(c, lighten(s.base, 0.55f), std::clamp(1 - p.length() / (m * 0.55f), 0.0f, 1.0f));
            break;
        case PlaceholderShape::Cross:
            c = over(c, lighten(s.base, 0.4f), cover(sd_box(p, {m * 0.12f, m * 0.12f}, m * 0.05f)));
            break;
        case PlaceholderShape::Ring:
            c = ny < 0 ? lighten(s.base, 0.3f * -ny) : darken(s.base, 0.3f * ny);
            break;
        case PlaceholderShape::Blade:
            c = lighten(s.base, std::clamp(nx, 0.0f, 1.0f) * 0.6f);
            // Alpha goes from 0.35 at nx = -1 to 1 from nx = 0.3 onward. make_placeholder() reads
            // this alpha when it builds the pixel's final opacity.
            c.a = std::clamp(0.35f + (nx + 1) * 0.5f, 0.0f, 1.0f);  // the trailing end fades out
            break;
        case PlaceholderShape::Bolt:
            c = lighten(s.base, std::clamp(nx, 0.0f, 1.0f) * 0.7f);
            c = over(c, Color(1, 1, 1), cover(sd_ellipse(p - Vec2{h.x * 0.45f, 0}, {h.x * 0.25f, h.y * 0.3f})) * 0.8f);
            c.a = std::clamp(0.25f + (nx + 1) * 0.6f, 0.0f, 1.0f);
            break;
        case PlaceholderShape::Chest: {
            float lid = -h.y * 0.15f;
            if (p.y < lid) c = lighten(c, 0.12f);
            float seam = std::max(1.0f, m * 0.07f);
            if (std::fabs(p.y - lid) < seam) c = darken(s.base, 0.5f);
            Color gold(0.95f, 0.78f, 0.25f);
            // Distance to the nearer of two upright straps, less their half width. Straps and lock
            // come after the seam so that they cover it.
            float bands = std::min(std::fabs(p.x - (-h.x * 0.62f)), std::fabs(p.x - h.x * 0.62f)) - m * 0.08f;
            c = over(c, darken(gold, 0.25f), cover(bands) * 0.9f);
            float lock = sd_box(p - Vec2{0, lid + m * 0.12f}, {m * 0.16f, m * 0.2f}, m * 0.05f);
            c = over(c, gold, cover(lock));
            c = over(c, darken(gold, 0.7f), cover(sd_circle(p - Vec2{0, lid + m * 0.12f}, m * 0.05f)));
            break;
        }
        case PlaceholderShape::Pillar: {
            float cap = std::max(2.0f, h.y * 0.14f);
            bool shaft = std::fabs(p.y) < h.y - 2 * cap;
            if (shaft) {
                // Adding 4 * h.x keeps the argument positive, because fmod would return negative
                // remainders left of centre. The result is 0 in the middle of each period and 0.5
                // at its ends, so the test below darkens the middle 30 percent.
                float flute = std::fabs(std::fmod(p.x + h.x * 4, std::max(3.0f, h.x * 0.36f)) / std::max(3.0f, h.x * 0.36f) - 0.5f);
                c = darken(c, flute < 0.15f ? 0.22f : 0.0f);
                c = nx < -0.3f ? lighten(c, 0.12f) : c;
            } else {
                c = lighten(c, 0.12f);
            }
            break;
        }
        case PlaceholderShape::Icon: {
            float bevel = std::max(1.5f, m * 0.12f);
            float inner = sd_box(p, h - Vec2{bevel, bevel}, m * 0.18f);
            if (inner > 0) c = (p.x + p.y < 0) ? lighten(s.base, 0.35f) : darken(s.base, 0.35f);
            float glyph = sd_polygon<4>(p, {{{0, -m * 0.45f}, {m * 0.45f, 0}, {0, m * 0.45f}, {-m * 0.45f, 0}}});
            c = over(c, lighten(s.base, 0.65f), cover(glyph));
            break;
        }
    }
    return c;
}

// Opacity comes from `alpha` alone; c.a is ignored here, so callers must fold it in first.
uint32_t pack(const SDL_PixelFormat* f, Color c, float alpha) {
    auto u8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_MapRGBA(f, u8(c.r), u8(c.g), u8(c.b), u8(alpha));
}

}  // namespace

// Returns a new surface the caller must free, or null if SDL cannot create one. Colours are not
// premultiplied by alpha. The alpha of `base` is ignored, and an `outline` with zero alpha selects
// a darkened rim of the base colour instead.
SDL_Surface* make_placeholder(PlaceholderShape shape, int w, int h, Color base, Color outline) {
    // Sizes below 2 would give half extents of zero or less, which the distance and shading
    // formulas divide by.
    w = std::max(2, w);
    h = std::max(2, h);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return nullptr;
    // Half a pixel less than half the size puts the outermost pixel centres right on the outline:
    // at w = 64 they lie at -31.5 and 31.5. `m` is filled in next, since it depends on `half`.
    Shape s{shape, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, 0, base.with_alpha(1)};
    s.m = std::min(s.half.x, s.half.y);
    const bool has_outline = outline.a > 0;
    float ow = has_outline ? std::clamp(s.m * 0.12f, 1.5f, 4.0f) : std::clamp(s.m * 0.06f, 1.0f, 2.0f);
    if (shape == PlaceholderShape::Ring) ow *= 0.5f;  // both edges of a hoop are outlined
    const Color edge = has_outline ? outline.with_alpha(1) : darken(s.base, 0.45f);
    const float edge_alpha = has_outline ? outline.a : 0.85f;

    SDL_LockSurface(surf);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch);
        for (int x = 0; x < w; ++x) {
            Vec2 p{x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f};
            float d = silhouette(s, p);
            float a = cover(d);
            if (a <= 0) {
                // Empty pixels still carry the edge colour, so scaling that averages neighbours
                // does not pull black into the rim.
                row[x] = pack(surf->format, edge, 0);
                continue;
            }
            Color c = fill(s, p);
            // Ramps up around ow pixels inside the outline: with ow = 3 it is 0 at d = -3.5, half
            // at -3 and full from -2.5 outward, before edge_alpha scales it.
            float band = std::clamp(d + ow + 0.5f, 0.0f, 1.0f) * edge_alpha;
            c = over(c, edge, band);
            // For example, a body alpha of 0.35 under a band of 0.85 gives about 0.90. Coverage is
            // multiplied in afterwards, so the outer edge is still smoothed.
            float alpha = c.a + (1 - c.a) * band;  // the edge stays solid where the body fades
            row[x] = pack(surf->format, c, a * alpha);
        }
    }
    SDL_UnlockSurface(surf);
    return surf;
}

}  // namespace plat
