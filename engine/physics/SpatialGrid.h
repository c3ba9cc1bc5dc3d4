// Uniform grid over the boxes of one physics step, rebuilt from scratch every
// step (a counting sort into cells), so overlap queries stay cheap with
// thousands of areas and nothing has to track moving objects. Items are kept
// apart by layer value, so a query never walks layers its mask cannot meet.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class SpatialGrid {
public:
    // Items are identified by their index in `boxes`; boxes with no area,
    // non-finite coordinates or layer 0 are left out.
    void build(const std::vector<Rect2>& boxes, const std::vector<uint32_t>& layers);

    // Calls visit(id) once for every item on a layer of `mask` whose cells meet the box's cells.
    template <class F>
    void query(const Rect2& box, uint32_t mask, F&& visit) const {
        if (cells_x_ == 0 || !valid(box)) return;
        int x0, y0, x1, y1;
        cell_range(box, x0, y0, x1, y1);
        const size_t cells = static_cast<size_t>(cells_x_) * cells_y_;
        for (size_t g = 0; g < groups_.size(); ++g) {
            if (!(groups_[g] & mask)) continue;
            const uint32_t* starts = &starts_[g * cells];
            for (int cy = y0; cy <= y1; ++cy)
                for (int cx = x0; cx <= x1; ++cx) {
                    size_t c = static_cast<size_t>(cy) * cells_x_ + cx;
                    for (uint32_t k = starts[c], end = starts[c + 1]; k < end; ++k) {
                        const Entry& e = entries_[k];
                        // A pair is reported only in the first cell both share.
                        if ((e.layer & mask) && cx == std::max(x0, int(e.x0)) && cy == std::max(y0, int(e.y0)))
                            visit(e.id);
                    }
                }
        }
    }

private:
    struct Entry {
        uint32_t id, layer;
        uint16_t x0, y0;  // the item's first cell
    };
    static bool valid(const Rect2& r);
    void cell_range(const Rect2& r, int& x0, int& y0, int& x1, int& y1) const;

    float cell_ = 128;
    Vec2 origin_;
    int cells_x_ = 0, cells_y_ = 0;
    std::vector<int> ranges_;        // x0 y0 x1 y1 per item; empty (x1 < x0) for those left out
    std::vector<uint32_t> groups_;   // the layers of each group; the last may mix several
    std::vector<uint8_t> group_of_;  // per item
    std::vector<uint32_t> starts_;   // per group and cell, into entries_ (one extra at the end)
    std::vector<Entry> entries_;     // grouped by group, then cell
    std::vector<uint32_t> fill_;
};

}  // namespace eng
