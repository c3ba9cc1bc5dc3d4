// Paths: the length and the point at a distance, clamped to the ends.
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/physics/PathNode.h"

using namespace eng;

namespace {

TEST(PathCurve, PointAtDistance) {
    // An L: 100 px right, a repeated point, then 50 px down.
    Curve2D c({{0, 0}, {100, 0}, {100, 0}, {100, 50}});
    EXPECT_FLOAT_EQ(c.length(), 150);
    const std::pair<float, Vec2> cases[] = {
        {-10, {0, 0}}, {0, {0, 0}}, {25, {25, 0}}, {100, {100, 0}}, {125, {100, 25}}, {150, {100, 50}}, {999, {100, 50}},
    };
    for (auto [d, p] : cases) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(c.point_at(d).x, p.x, 1e-4);
        EXPECT_NEAR(c.point_at(d).y, p.y, 1e-4);
    }
    EXPECT_EQ(Curve2D().point_at(5), Vec2());
    EXPECT_EQ(Curve2D({{3, 4}}).point_at(5), Vec2(3, 4));
    EXPECT_FLOAT_EQ(Curve2D({{3, 4}}).length(), 0);
}

TEST(PathCurve, NodeGivesPointsInTheWorld) {
    SceneTree tree;
    auto* holder = tree.root()->make_child<Node>("Holder");
    holder->position = {1000, 0};
    auto* path = holder->make_child<PathNode>("Path", Curve2D({{0, 0}, {0, 200}}));
    path->position = {0, 300};
    path->curve.add_point({100, 200});
    EXPECT_FLOAT_EQ(path->length(), 300);
    EXPECT_EQ(path->global_point_at(250), Vec2(1050, 500));
}

}  // namespace
