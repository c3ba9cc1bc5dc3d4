// Ray casts: the nearest of terrain, areas and bodies, exceptions, immediate
// updates, normals, and rays that start on or inside tiles.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Area.h"
#include "engine/physics/RayCast.h"

using namespace eng;
using namespace physics_test;

namespace {

// Solid wall in column 10 (x 320..352) of the three top rows, floor at y 160,
// one-way shelf at y 96 in columns 0..4, ceiling row 0 of columns 15..19.
const std::vector<std::string> kRoom = {
    "..........#....#####", "..........#.........", "..........#.........",
    "=====...............", "....................", "####################",
};

// `to` is relative to the ray's own position: a ray at (250, 100) with (0, 100) ends at (250,
// 200).
RayCast* add_ray(Node* parent, Vec2 at, Vec2 to) {
    auto* r = parent->make_child<RayCast>("Ray", to);
    r->position = at;
    return r;
}

TEST(RayCast, TheNearestThingStopsItAndExceptionsSeeThrough) {
    SceneTree tree;
    TerrainNode* terrain = add_terrain(tree.root(), kRoom);
    auto* front = tree.root()->make_child<Area>("Front");
    front->add_rect({0, 0, 20, 20});
    front->position = {200, 40};
    // The box begins 16 px left of the position, so the ray meets it at x 384, behind the area at
    // 200 and the wall at 320.
    Mover* behind = add_mover(tree.root(), {400, 64});
    RayCast* ray = add_ray(tree.root(), {50, 48}, {500, 0});
    ray->collide_with_areas = true;
    tree.run_fixed_frame();

    struct Step {
        const Node* except;
        const Node* collider;
        Vec2 point;
    };
    const Step steps[] = {{nullptr, front, {200, 48}}, {front, terrain, {320, 48}}, {terrain, behind, {384, 48}}};
    for (const auto& s : steps) {
        // Exceptions add up from step to step: in the third one both the area and the terrain are
        // seen through, which leaves the body.
        if (s.except) ray->add_exception(s.except);
        ray->force_raycast_update();
        ASSERT_TRUE(ray->is_colliding());
        EXPECT_EQ(ray->collider(), s.collider);
        EXPECT_EQ(ray->collision_point(), s.point);
        EXPECT_EQ(ray->collision_normal(), Vec2(-1, 0));
    }
    ray->remove_exception(terrain);
    ray->force_raycast_update();
    EXPECT_EQ(ray->collider(), terrain);
    ray->clear_exceptions();
    // With the exceptions cleared the area would again be the nearest, so a hit on the terrain
    // shows that this flag keeps it out.
    ray->collide_with_areas = false;  // areas are not hit unless asked
    ray->force_raycast_update();
    EXPECT_EQ(ray->collider(), terrain);
    ray->collide_with_terrain = false;
    ray->collision_mask = 2;  // the body is on layer 1
    ray->force_raycast_update();
    EXPECT_FALSE(ray->is_colliding());
}

// Ends are points in the world, unlike cast_to. When `hit` is false, point and normal are not
// looked at.
struct TerrainRay {
    const char* name;
    Vec2 from, to;
    bool hit;
    Vec2 point, normal;
};

TEST(RayCast, TerrainPointsAndNormals) {
    // A ray that starts on a surface hits it at once, but one that starts inside a tile ignores
    // that tile. From (330, 10) in the wall's top tile, the hit is therefore the next tile's top
    // at y 32.
    const TerrainRay cases[] = {
        {"down onto the floor", {250, 100}, {250, 300}, true, {250, 160}, {0, -1}},
        {"through the one-way shelf", {50, 40}, {50, 300}, true, {50, 160}, {0, -1}},
        {"up into the ceiling", {500, 150}, {500, -100}, true, {500, 32}, {0, 1}},
        {"left into the wall", {600, 50}, {0, 50}, true, {352, 50}, {1, 0}},
        {"from the floor's surface down", {250, 160}, {250, 170}, true, {250, 160}, {0, -1}},
        {"from inside the floor, out of the grid", {250, 170}, {250, 400}, false, {}, {}},
        {"from inside the wall to the next tile", {330, 10}, {330, 100}, true, {330, 32}, {0, -1}},
        {"from outside the grid", {-100, 50}, {600, 50}, true, {320, 50}, {-1, 0}},
        {"short of the wall", {100, 50}, {300, 50}, false, {}, {}},
    };
    SceneTree tree;
    // Moved into place after creation: the walls are where the node is.
    add_terrain(tree.root(), {"..", ".."}, {0, 0});
    TerrainNode* room = add_terrain(tree.root(), kRoom);
    room->position = {0, 0};
    // A second block to the left of the room, lower by 3 px.
    add_terrain(tree.root(), {"#"}, {-64, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = tree.physics().intersect_ray(c.from, c.to, 1, RayTerrain);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!hit) continue;
        EXPECT_EQ(hit->collider, room);
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-3);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-3);
        EXPECT_EQ(hit->normal, c.normal);
    }
    // The small block covers x -64 to -32 and y 3 to 35, so a ray at y 20 meets its left side,
    // while one at y 1 passes over it.
    auto left_block = tree.physics().intersect_ray({-100, 20}, {0, 20}, 1, RayTerrain);
    ASSERT_TRUE(left_block);
    EXPECT_EQ(left_block->point, Vec2(-64, 20));
    EXPECT_FALSE(tree.physics().intersect_ray({-100, 1}, {0, 1}, 1, RayTerrain));  // above the lower block
}

TEST(RayCast, RefreshesEachStepWhileEnabledAndAtOnceOnRequest) {
    SceneTree tree;
    add_terrain(tree.root(), kRoom);
    // Reaches from y 100 to 200, through the floor at 160; the shorter cast below ends at 120.
    RayCast* ray = add_ray(tree.root(), {250, 100}, {0, 100});
    EXPECT_FALSE(ray->is_colliding());  // nothing before a step
    tree.run_fixed_frame();
    EXPECT_TRUE(ray->is_colliding());

    ray->cast_to = {0, 20};  // now short of the floor
    ray->force_raycast_update();
    EXPECT_FALSE(ray->is_colliding());  // without waiting for a step

    ray->enabled = false;
    ray->cast_to = {0, 100};
    tree.run_fixed_frame();
    // The frame ran with a cast that would hit, so a false answer shows that the earlier result
    // was kept.
    EXPECT_FALSE(ray->is_colliding());  // disabled rays are not refreshed
    ray->force_raycast_update();
    EXPECT_TRUE(ray->is_colliding());
}

TEST(RayCast, ParentAndFreedCollidersAreNotReported) {
    SceneTree tree;
    Mover* holder = add_mover(tree.root(), {100, 100});
    // In the world the ray starts at (50, 84), left of the holder's box, which begins at x 84.
    // Only the exclusion of the parent lets it reach the target.
    RayCast* ray = add_ray(holder, {-50, -16}, {100, 0});  // passes through its holder
    Mover* target = add_mover(tree.root(), {200, 100});
    ray->cast_to = {200, 0};
    ray->force_raycast_update();
    EXPECT_EQ(ray->collider(), target);
    ray->exclude_parent = false;
    ray->force_raycast_update();
    EXPECT_EQ(ray->collider(), holder);
    EXPECT_EQ(ray->collision_point(), Vec2(84, 84));

    // An exception hides the holder even though exclude_parent is now off.
    ray->add_exception(holder);
    ray->force_raycast_update();
    ASSERT_EQ(ray->collider(), target);
    tree.root()->remove_child(target);
    // No new cast is made after the removal, so the stored result itself must stop naming a node
    // that has left the tree.
    EXPECT_EQ(ray->collider(), nullptr);
    EXPECT_FALSE(ray->is_colliding());
}

TEST(RayCast, WorldRayMeetsCirclesAndHonoursExceptions) {
    SceneTree tree;
    auto* round = tree.root()->make_child<Area>("Round");
    round->add_circle({0, 0}, 10);
    round->position = {100, 0};
    auto* box = tree.root()->make_child<Area>("Box");
    box->add_rect({0, -5, 10, 10});
    box->position = {150, 0};
    const Node* except[] = {round};
    PhysicsWorld& w = tree.physics();
    // No frame has run yet, so the query has to use the areas' present positions. The circle
    // begins at x 100 - 10 = 90, and 90 of 200 px gives the fraction 0.45.
    auto hit = w.intersect_ray({0, 0}, {200, 0}, 1, RayAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, round);
    EXPECT_NEAR(hit->point.x, 90, 1e-3);
    EXPECT_NEAR(hit->fraction, 0.45f, 1e-5);
    hit = w.intersect_ray({0, 0}, {200, 0}, 1, RayAll, except);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    // The circle is still excepted, so with the box disabled nothing is left on the ray's way.
    box->set_disabled(true);
    EXPECT_FALSE(w.intersect_ray({0, 0}, {200, 0}, 1, RayAll, except));
}

}  // namespace
