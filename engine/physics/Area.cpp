/*
 * Registers an area with the physics world while it is in the tree and answers overlap queries
 * from its stored lists. The queries share two getters, so an area that isn't detecting reads as
 * empty at once while its lists stay as they are.
 */
#include "engine/physics/Area.h"

#include <algorithm>

#include "engine/core/SceneTree.h"

namespace eng {

namespace {
// Shared empties, because the getters return references.
const std::vector<Area*> kNoAreas;
const std::vector<KinematicBody*> kNoBodies;
}  // namespace

const std::vector<Area*>& Area::overlapping_areas() const { return is_detecting() ? areas_ : kNoAreas; }

const std::vector<KinematicBody*>& Area::overlapping_bodies() const {
    return is_detecting() ? bodies_ : kNoBodies;
}

bool Area::overlaps_area(const Area* a) const {
    auto& l = overlapping_areas();
    return std::find(l.begin(), l.end(), a) != l.end();
}

bool Area::overlaps_body(const KinematicBody* b) const {
    auto& l = overlapping_bodies();
    return std::find(l.begin(), l.end(), b) != l.end();
}

Rect2 Area::global_bounds() const {
    if (shapes.empty()) return {global_position(), {0, 0}};
    Rect2 r = shapes.front().bounds();
    for (size_t i = 1; i < shapes.size(); ++i) r = r.merged(shapes[i].bounds());
    r.pos += global_position();
    return r;
}

void Area::_enter_tree() { tree()->physics().add_area(this); }

// The link may hold no world, and then there is nothing to leave.
void Area::_exit_tree() {
    if (link_.world) link_.world->remove_area(this);
}

}  // namespace eng
