/*
 * Sorts boxes into a uniform grid, with the entries of one layer group and cell side by side in a
 * single array. The build fits the grid to the boxes, gives each box a group by its layer value,
 * then counts, sums and fills. Boxes with layer 0 or an invalid rectangle take no part but keep
 * their index.
 */
#include "engine/physics/SpatialGrid.h"

#include <limits>

namespace eng {

namespace {
constexpr float kBaseCell = 128;
constexpr size_t kMaxCells = 1 << 16;  // past this the cells grow instead (and fit 16 bits a side)
constexpr size_t kMaxGroups = 8;       // further layer values share the last group
}  // namespace

bool SpatialGrid::valid(const Rect2& r) {
    return std::isfinite(r.pos.x) && std::isfinite(r.pos.y) && std::isfinite(r.size.x) &&
           std::isfinite(r.size.y) && r.size.x > 0 && r.size.y > 0;
}

void SpatialGrid::cell_range(const Rect2& r, int& x0, int& y0, int& x1, int& y1) const {
    auto to_cell = [&](float v, float o, int count) {
        // Clamped as a float before the cast, so positions beyond the grid land in its border
        // cells. Both ends of the range are inclusive: with cells of 128 from origin 0, a box over
        // 100 to 300 covers cells 0 to 2.
        float c = std::floor((v - o) / cell_);
        return static_cast<int>(clampf(c, 0, static_cast<float>(count - 1)));
    };
    x0 = to_cell(r.left(), origin_.x, cells_x_);
    x1 = to_cell(r.right(), origin_.x, cells_x_);
    y0 = to_cell(r.top(), origin_.y, cells_y_);
    y1 = to_cell(r.bottom(), origin_.y, cells_y_);
}

// Both vectors are read by the same index, so layers needs an entry for each box.
void SpatialGrid::build(const std::vector<Rect2>& boxes, const std::vector<uint32_t>& layers) {
    const size_t n = boxes.size();
    cells_x_ = cells_y_ = 0;
    auto included = [&](size_t i) { return layers[i] != 0 && valid(boxes[i]); };
    float lx = std::numeric_limits<float>::max(), ly = lx, hx = std::numeric_limits<float>::lowest(), hy = hx;
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (!included(i)) continue;
        any = true;
        lx = std::min(lx, boxes[i].left());
        ly = std::min(ly, boxes[i].top());
        hx = std::max(hx, boxes[i].right());
        hy = std::max(hy, boxes[i].bottom());
    }
    // Zero cell counts alone mark the grid as empty here; the other arrays still hold the previous
    // build.
    if (!any) return;
    origin_ = {lx, ly};
    cell_ = kBaseCell;
    double span_x = static_cast<double>(hx) - lx, span_y = static_cast<double>(hy) - ly;
    auto count = [&](double span) { return static_cast<size_t>(span / cell_) + 1; };
    while (count(span_x) * count(span_y) > kMaxCells) cell_ *= 2;
    cells_x_ = static_cast<int>(count(span_x));
    cells_y_ = static_cast<int>(count(span_y));

    groups_.clear();
    group_of_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!included(i)) continue;
        // The first eight distinct layer values each get a group. A ninth stops at index 7 and is
        // merged into that group's mask, so a match there must still be checked against the
        // entry's own layer.
        size_t g = 0;
        while (g < groups_.size() && groups_[g] != layers[i] && g + 1 < kMaxGroups) ++g;
        if (g == groups_.size()) groups_.push_back(layers[i]);
        else if (groups_[g] != layers[i]) groups_[g] |= layers[i];  // the mixed last group
        group_of_[i] = static_cast<uint8_t>(g);
    }

    const size_t cells = static_cast<size_t>(cells_x_) * cells_y_;
    ranges_.assign(4 * n, 0);
    // Counts go one slot late, so after summing, starts_[c] is where slot c begins and starts_[c +
    // 1] where it ends: counts 2, 0, 3 become 0, 2, 2, 5.
    starts_.assign(groups_.size() * cells + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        int* r = &ranges_[4 * i];
        if (!included(i)) {
            r[2] = -1;  // covers no cell
            continue;
        }
        cell_range(boxes[i], r[0], r[1], r[2], r[3]);
        const size_t base = group_of_[i] * cells;
        for (int cy = r[1]; cy <= r[3]; ++cy)
            for (int cx = r[0]; cx <= r[2]; ++cx) ++starts_[base + static_cast<size_t>(cy) * cells_x_ + cx + 1];
    }
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    entries_.resize(starts_.back());
    // Write positions, copied so that starts_ stays intact while they advance. Boxes are placed by
    // rising index, so each cell's entries are in that order too.
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        const int* r = &ranges_[4 * i];
        const size_t base = group_of_[i] * cells;
        Entry e{static_cast<uint32_t>(i), layers[i], static_cast<uint16_t>(r[0]), static_cast<uint16_t>(r[1])};
        for (int cy = r[1]; cy <= r[3]; ++cy)
            for (int cx = r[0]; cx <= r[2]; ++cx)
                entries_[fill_[base + static_cast<size_t>(cy) * cells_x_ + cx]++] = e;
    }
}

}  // namespace eng
