/*
 * Keeps a running distance beside each point, so point_at can find a segment by binary search.
 */
#include "engine/physics/Curve2D.h"

#include <algorithm>

namespace eng {

void Curve2D::add_point(Vec2 p) {
    // Must come before the point is added: back() is still the previous point.
    along_.push_back(points_.empty() ? 0 : along_.back() + points_.back().distance_to(p));
    points_.push_back(p);
}

void Curve2D::set_points(std::vector<Vec2> points) {
    points_.clear();
    along_.clear();
    for (Vec2 p : points) add_point(p);
}

Vec2 Curve2D::point_at(float distance) const {
    if (points_.empty()) return {};
    if (!(distance > 0)) return points_.front();  // also NaN
    if (distance >= length()) return points_.back();
    // The first point past the distance ends the segment it lies on.
    size_t i = static_cast<size_t>(std::upper_bound(along_.begin(), along_.end(), distance) - along_.begin());
    // Points (0, 0), (3, 4), (3, 10) lie at 0, 5, 11; distance 8 gives i = 2, t = 0.5 and (3, 7).
    float seg = along_[i] - along_[i - 1];
    float t = seg > 0 ? (distance - along_[i - 1]) / seg : 0;
    return points_[i - 1].lerp(points_[i], t);
}

}  // namespace eng
