// A path as a polyline: its length and the point at a distance along it.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Curve2D {
public:
    Curve2D() = default;
    explicit Curve2D(std::vector<Vec2> points) { set_points(std::move(points)); }

    void add_point(Vec2 p);
    void set_points(std::vector<Vec2> points);
    void clear() { set_points({}); }
    const std::vector<Vec2>& points() const { return points_; }
    size_t point_count() const { return points_.size(); }

    float length() const { return along_.empty() ? 0 : along_.back(); }
    // The distance is clamped to [0, length]; an empty curve answers (0, 0).
    Vec2 point_at(float distance) const;

private:
    std::vector<Vec2> points_;
    std::vector<float> along_;  // distance from the start to each point
};

}  // namespace eng
