/*
 * Finds where a segment enters a rectangle or a circle, as a fraction of d and an outward normal.
 * A shape is first moved by its node's position, then handed to the test for its kind. A start
 * exactly on the edge is not inside: it hits at fraction 0 when heading inward.
 */
#include "engine/physics/Shape2D.h"

#include <limits>

namespace eng {

namespace {

Rect2 moved(const Rect2& r, Vec2 by) { return {r.pos + by, r.size}; }

}  // namespace

std::optional<SegmentHit> segment_rect(Vec2 from, Vec2 d, const Rect2& r) {
    if (r.size.x <= 0 || r.size.y <= 0) return std::nullopt;
    bool inside = from.x > r.left() && from.x < r.right() && from.y > r.top() && from.y < r.bottom();
    if (inside) return std::nullopt;
    float t_enter = -std::numeric_limits<float>::infinity(), t_exit = std::numeric_limits<float>::infinity();
    Vec2 normal;
    const float lo[2] = {r.left(), r.top()}, hi[2] = {r.right(), r.bottom()};
    const float o[2] = {from.x, from.y}, dir[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        // The span of t between the two faces of this axis; the segment is in the box while both
        // spans overlap. From (0,5) with d (10,0), a box over x 4 to 8 and y 0 to 10 gives 0.4 to
        // 0.8: entry at 0.4, normal (-1,0).
        float t1 = (lo[axis] - o[axis]) / dir[axis], t2 = (hi[axis] - o[axis]) / dir[axis];
        float sign = -1;  // entering through the low face: the normal points to -axis
        if (t1 > t2) { std::swap(t1, t2); sign = 1; }
        if (t1 > t_enter) {
            t_enter = t1;
            normal = axis == 0 ? Vec2{sign, 0} : Vec2{0, sign};
        }
        t_exit = std::min(t_exit, t2);
    }
    // A zero d leaves t_enter at minus infinity and so misses.
    if (t_enter > t_exit || t_enter < 0 || t_enter > 1) return std::nullopt;
    return SegmentHit{t_enter, normal};
}

std::optional<SegmentHit> segment_circle(Vec2 from, Vec2 d, Vec2 c, float radius) {
    Vec2 m = from - c;
    float cc = m.length_squared() - radius * radius;
    if (cc < 0) return std::nullopt;  // starts inside
    float a = d.length_squared();
    if (a == 0) return std::nullopt;
    float b = m.dot(d);
    float disc = b * b - a * cc;
    if (disc < 0) return std::nullopt;
    // The smaller root is the entry. From (0,0) with d (10,0), centre (5,0), radius 2: b = -50, cc
    // = 21, disc = 400, t = (50 - 20) / 100 = 0.3.
    float t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    Vec2 p = from + d * t;
    return SegmentHit{t, (p - c).normalized()};
}

std::optional<SegmentHit> segment_shape(Vec2 from, Vec2 d, const Shape2D& s, Vec2 at) {
    if (s.kind == Shape2D::Kind::Rect) return segment_rect(from, d, moved(s.rect, at));
    return segment_circle(from, d, s.center + at, s.radius);
}

}  // namespace eng
