// Small value types shared by the whole runtime: vectors, rectangles, colours.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Component by component, to scale each axis on its own; dot() gives the scalar product.
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root where lengths are only compared, for instance against a squared
    // radius.
    float length_squared() const { return x * x + y * y; }
    // A zero vector stays zero instead of dividing by zero.
    Vec2 normalized() const { float l = length(); return l > 0 ? Vec2{x / l, y / l} : Vec2{}; }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    float distance_to(Vec2 o) const { return (*this - o).length(); }
    float angle() const { return std::atan2(y, x); }
    // The angle is in radians. (1, 0) turned by a quarter turn gives about (0, 1), which points
    // down where y grows downward, as it does in Rect2.
    Vec2 rotated(float a) const {
        float c = std::cos(a), s = std::sin(a);
        return {x * c - y * s, x * s + y * c};
    }
    // t is not clamped, so values outside 0 to 1 run past the ends.
    Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Rect2 {
    Vec2 pos;   // top-left
    Vec2 size;
    constexpr Rect2() = default;
    constexpr Rect2(Vec2 p, Vec2 s) : pos(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : pos(x, y), size(w, h) {}
    float left() const { return pos.x; }
    float top() const { return pos.y; }
    float right() const { return pos.x + size.x; }
    float bottom() const { return pos.y + size.y; }
    Vec2 center() const { return pos + size * 0.5f; }
    // The comparisons are strict, so rectangles that only share an edge do not intersect: x from 0
    // to 10 against x from 10 to 15 fails on 10 < 10.
    bool intersects(const Rect2& o) const {
        return pos.x < o.right() && o.pos.x < right() && pos.y < o.bottom() && o.pos.y < bottom();
    }
    // Left and top edges are inside, right and bottom are not, so a point on the seam of two
    // adjoining rectangles belongs to just one.
    bool contains(Vec2 p) const { return p.x >= pos.x && p.x < right() && p.y >= pos.y && p.y < bottom(); }
    // The smallest rectangle covering both. An empty one still counts by its position, so merging
    // with a default Rect2 stretches the result to the origin.
    Rect2 merged(const Rect2& o) const {
        float l = std::min(left(), o.left()), t = std::min(top(), o.top());
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    constexpr bool operator==(const Rect2&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Tints channel by channel, alpha included; opaque white leaves the other colour unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    Color lerp(const Color& to, float t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
    // "#rrggbb", "#aarrggbb" (Tiled's order) or "#rrggbbaa" with alpha_last.
    static Color from_hex(const std::string& hex, Color fallback, bool alpha_last = false);
    static Color from_hex(const std::string& hex) { return from_hex(hex, Color(1, 1, 1, 1)); }
    static Color from_rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDeg = kPi / 180;  // one degree in radians

// The whole part, as the game's formulas round: toward zero.
inline double whole(double v) { return std::trunc(v); }
// If lo is above hi the answer is hi, since the upper limit is applied last; std::clamp would be
// undefined there.
inline float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
// Where t stands between from and to, as 0 to 1.
inline float ramp(double t, double from, double to) { return float(std::clamp((t - from) / (to - from), 0.0, 1.0)); }
// The white it blends toward carries the colour's own alpha, so only the brightness changes.
inline Color lighten(Color c, float t) { return c.lerp(Color(1, 1, 1, c.a), t); }
inline Color darken(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
// Lands exactly on the target instead of overshooting: steps of 3 from 0 toward 10 give 3, 6, 9,
// 10. A negative delta moves away from the target.
inline float move_toward(float from, float to, float delta) {
    if (std::fabs(to - from) <= delta) return to;
    return from + (to > from ? delta : -delta);
}

}  // namespace eng
