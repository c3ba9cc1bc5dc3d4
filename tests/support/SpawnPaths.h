// A straight spawn path along a floor, added to a director's spawn paths as a
// stage's tiles add theirs.
#pragma once
#include "game/world/WorldMaster.h"
#include "game/world/WorldTile.h"

namespace vethrim::testing {

inline WorldNode* add_path(WorldMaster& w, eng::Vec2 origin, float length) {
    auto* n = w.make_child<WorldNode>();
    n->position = origin;
    n->curve.add_point({0, 0});
    n->curve.add_point({length, 0});
    w.spawnnodes.emplace_back(n);
    return n;
}

}  // namespace vethrim::testing
