// Shapes of overlap areas (rectangles and circles, relative to their node) and
// the small geometric tests the collision world is made of.
#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace eng {

struct Shape2D {
    enum class Kind : uint8_t { Rect, Circle };
    Kind kind = Kind::Rect;
    Rect2 rect;         // Rect: the box
    Vec2 center;        // Circle: centre and radius
    float radius = 0;

    static Shape2D box(Rect2 r) { return {Kind::Rect, r, {}, 0}; }
    static Shape2D circle(Vec2 c, float r) { return {Kind::Circle, {}, c, r}; }
    Rect2 bounds() const {
        return kind == Kind::Rect ? rect : Rect2{center.x - radius, center.y - radius, 2 * radius, 2 * radius};
    }
};

// Inline: the overlap refresh runs these tens of thousands of times a step.
inline bool rect_overlaps_circle(const Rect2& r, Vec2 c, float radius) {
    float nx = clampf(c.x, r.left(), r.right()), ny = clampf(c.y, r.top(), r.bottom());
    float dx = c.x - nx, dy = c.y - ny;
    return dx * dx + dy * dy < radius * radius;
}

// Shapes placed at `pa` and `pb` overlap (touching edges do not count).
inline bool shapes_overlap(const Shape2D& a, Vec2 pa, const Shape2D& b, Vec2 pb) {
    using K = Shape2D::Kind;
    auto moved = [](const Rect2& r, Vec2 by) { return Rect2{r.pos + by, r.size}; };
    if (a.kind == K::Rect && b.kind == K::Rect) return moved(a.rect, pa).intersects(moved(b.rect, pb));
    if (a.kind == K::Circle && b.kind == K::Circle) {
        float r = a.radius + b.radius;
        return ((a.center + pa) - (b.center + pb)).length_squared() < r * r;
    }
    const Shape2D& box = a.kind == K::Rect ? a : b;
    const Shape2D& round = a.kind == K::Rect ? b : a;
    Vec2 box_at = a.kind == K::Rect ? pa : pb, round_at = a.kind == K::Rect ? pb : pa;
    return rect_overlaps_circle(moved(box.rect, box_at), round.center + round_at, round.radius);
}

// First entry of the segment from + d * t (t in [0, 1]) into a shape: the
// fraction and the surface normal. A segment that starts inside misses.
struct SegmentHit {
    float t = 0;
    Vec2 normal;
};
std::optional<SegmentHit> segment_rect(Vec2 from, Vec2 d, const Rect2& r);
std::optional<SegmentHit> segment_circle(Vec2 from, Vec2 d, Vec2 c, float radius);
std::optional<SegmentHit> segment_shape(Vec2 from, Vec2 d, const Shape2D& s, Vec2 at);

}  // namespace eng
