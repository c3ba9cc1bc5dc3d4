/*
 * Empties the frame's commands and backdrop, and orders the commands for painting.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace eng {

void DrawList::clear() {
    items.clear();
    background.clear();
}

// The pointers lead into `items`, so adding or clearing commands invalidates them.
std::vector<const DrawItem*> DrawList::sorted() const {
    std::vector<const DrawItem*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(&i);
    std::stable_sort(out.begin(), out.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->space != b->space) return a->space < b->space;
        return a->z < b->z;
    });
    return out;
}

}  // namespace eng
