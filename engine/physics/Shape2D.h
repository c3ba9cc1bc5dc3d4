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

// Shapes placed at `pa` and `pb` overlap (touching edges do not count).
bool shapes_overlap(const Shape2D& a, Vec2 pa, const Shape2D& b, Vec2 pb);
bool rect_overlaps_circle(const Rect2& r, Vec2 c, float radius);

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
