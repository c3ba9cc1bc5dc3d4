// Kinematic bodies against tile terrain: resting, sliding, corners, one-way
// tiles, fast bodies and terrain blocks placed side by side.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/render/DrawList.h"

using namespace eng;
using namespace physics_test;

namespace {

// Five empty rows of 32 px put the floor's top at y 160, and ten columns make the block 320 px
// wide.
const std::vector<std::string> kFlat = {
    "..........", "..........", "..........", "..........", "..........", "##########",  // top 160
};

// With neither gravity nor velocity, the floor must be found by a body that only touches it and
// doesn't move.
TEST(PhysicsBody, RestsOnTheFloorWithoutMoving) {
    SceneTree tree;
    add_terrain(tree.root(), kFlat);
    Mover* m = add_mover(tree.root(), {100, 160});
    for (int i = 0; i < 10; ++i) {
        tree.run_fixed_frame();
        EXPECT_TRUE(m->is_on_floor()) << "frame " << i;
        EXPECT_EQ(m->position, Vec2(100, 160));
    }
}

TEST(PhysicsBody, GravityIntoTheFloorHoldsItStill) {
    SceneTree tree;
    add_terrain(tree.root(), kFlat);
    Mover* m = add_mover(tree.root(), {100, 40}, {}, 980);
    // The feet fall 120 px. At 980 px/s² that takes about 30 steps, so 40 leave time to settle.
    run(tree, 40);  // lands
    for (int i = 0; i < 120; ++i) {
        tree.run_fixed_frame();
        ASSERT_TRUE(m->is_on_floor()) << "frame " << i;
        ASSERT_FLOAT_EQ(m->position.y, 160) << "frame " << i;
        // Gravity adds about 16 px/s before each move, and the move must take it all away again,
        // or the speed would build up while standing.
        ASSERT_EQ(m->velocity.y, 0);
    }
}

TEST(PhysicsBody, WalksOverTileSeamsAndAcrossTerrainBlocks) {
    SceneTree tree;
    const std::vector<std::string> strip = {"..........", "..........", "..........", "..........", "##########"};
    add_terrain(tree.root(), strip);
    // Starts at x 320, exactly where the first block's ten columns end, so the two floors form one
    // level surface.
    add_terrain(tree.root(), strip, {320, 0});
    Mover* m = add_mover(tree.root(), {40, 128}, {}, 980);
    m->think = [](Mover& self) { self.velocity.x = 300; };
    float last_x = m->position.x;
    for (int i = 0; i < 80; ++i) {
        tree.run_fixed_frame();
        ASSERT_TRUE(m->is_on_floor()) << "frame " << i;
        ASSERT_FALSE(m->is_on_wall()) << "frame " << i << " at x " << m->position.x;
        // 300 px/s is 5 px per step; a shorter step would mean that the body caught on a seam. In
        // 80 steps it goes from x 40 to 440, well past the join at 320.
        ASSERT_NEAR(m->position.x - last_x, 5, 1e-3);
        ASSERT_FLOAT_EQ(m->position.y, 128);
        last_x = m->position.x;
    }
    EXPECT_GT(m->position.x, 400);
}

TEST(PhysicsBody, BlockSetLowerIsAStepDownAndAWallBack) {
    SceneTree tree;
    const std::vector<std::string> strip = {"..........", "..........", "..........", "..........", "##########"};
    add_terrain(tree.root(), strip);
    // The 7 px offset puts this block's floor at 128 + 7 = 135.
    TerrainNode* lower = add_terrain(tree.root(), strip, {320, 7});
    Mover* m = add_mover(tree.root(), {280, 128}, {}, 980);
    m->think = [](Mover& self) { self.velocity.x = 300; };
    run(tree, 30);
    // The node's position, set after it was made, must have reached the grid, since collisions and
    // drawing depend on the origin.
    EXPECT_EQ(lower->grid.origin, Vec2(320, 7));
    EXPECT_FLOAT_EQ(m->position.y, 135);
    EXPECT_TRUE(m->is_on_floor());

    m->think = [](Mover& self) { self.velocity.x = -300; };
    run(tree, 60);
    // The higher block ends at x 320 and the body reaches 16 px to each side of its position, so
    // it stops at 336.
    EXPECT_FLOAT_EQ(m->position.x, 336);  // the higher block's side stops it
    EXPECT_TRUE(m->is_on_wall());
    // The normal points away from the wall, towards the body: 1 for a wall on its left, -1 for one
    // on its right.
    EXPECT_EQ(m->wall_normal_x(), 1);

    DrawList list;
    tree.draw(list);
    ASSERT_EQ(list.items.size(), 2u);
    // The draw command points at the node's own grid and not at a copy. The lower block was added
    // second, so it is the second item.
    EXPECT_EQ(std::get<TerrainCmd>(list.items[1].cmd).grid, &lower->grid);
}

TEST(PhysicsBody, SlidesDownAWallWhilePushingIntoIt) {
    SceneTree tree;
    // The wall fills column 5, x 160 to 192, so the body stops with its position at 160 - 16 =
    // 144. The floor's top is at 9 * 32 = 288.
    add_terrain(tree.root(), {".....#....", ".....#....", ".....#....", ".....#....", ".....#....",
                              ".....#....", ".....#....", ".....#....", ".....#....", "##########"});
    Mover* m = add_mover(tree.root(), {100, 100}, {}, 980);
    m->think = [](Mover& self) { self.velocity.x = 200; };
    float last_y = m->position.y;
    int frames_on_wall = 0;
    for (int i = 0; i < 60 && !m->is_on_floor(); ++i) {
        tree.run_fixed_frame();
        // The body first has 44 px to cross at about 3.3 px per step, and those frames say nothing
        // about sliding.
        if (!m->is_on_wall()) continue;
        ++frames_on_wall;
        EXPECT_FLOAT_EQ(m->position.x, 144);
        EXPECT_EQ(m->wall_normal_x(), -1);
        // `think` sets 200 again before each move, so a zero here is what the move gave back after
        // losing the part that pushes into the wall.
        EXPECT_EQ(m->velocity.x, 0);
        EXPECT_GT(m->position.y, last_y);  // the fall goes on along the wall
        last_y = m->position.y;
    }
    EXPECT_GT(frames_on_wall, 5);
    // One more step from rest in the corner: floor and wall must both be reported in the same
    // move.
    tree.run_fixed_frame();
    EXPECT_TRUE(m->is_on_floor());
    EXPECT_TRUE(m->is_on_wall());  // wedged in the corner, pushing both ways
    EXPECT_EQ(m->position, Vec2(144, 288));
}

// A single block at x 160..192, y 160..192; the body's box is 32 x 32 with its feet at the origin.
struct CornerCase {
    const char* name;
    Vec2 start, velocity;
    // Whether such a contact was seen in at least one of the steps, not whether it holds at the
    // end.
    bool floor, wall;
    float end_y;  // NaN: only the contacts matter
};

// At 5 px per step, 16 steps cover 80 px, enough to reach the block in each case. From x 146 the
// body's right side is at 162, 2 px over the block; from 144 it is at 160 and only touches the
// side, which must not count as a wall. From (134, 150) the right side and the feet reach the
// corner (160, 160) together after two steps, and that counts as floor.
TEST(PhysicsBody, BlockCorners) {
    const float any = NAN;
    const CornerCase cases[] = {
        {"falling 2 px over the edge lands", {146, 100}, {0, 300}, true, false, 160},
        {"falling just beside it passes", {144, 100}, {0, 300}, false, false, any},
        {"walking 2 px too low meets its side", {120, 162}, {300, 0}, false, true, 162},
        {"walking level with its top passes over", {120, 160}, {300, 0}, true, false, 160},
        {"reaching the corner exactly lands", {134, 150}, {300, 300}, true, false, any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTree tree;
        add_terrain(tree.root(), {"..........", "..........", "..........", "..........", "..........",
                                  ".....#....", "..........", "..........", "..........", ".........."});
        Mover* m = add_mover(tree.root(), c.start, c.velocity);
        // Restores the full velocity before each move, because a contact takes away the blocked
        // part.
        m->think = [v = c.velocity](Mover& self) { self.velocity = v; };
        bool floor = false, wall = false;
        for (int i = 0; i < 16; ++i) {
            tree.run_fixed_frame();
            floor |= m->is_on_floor();
            wall |= m->is_on_wall();
        }
        EXPECT_EQ(floor, c.floor);
        EXPECT_EQ(wall, c.wall);
        // NaN compares unequal to everything, itself included, so an end that doesn't matter has
        // to be skipped.
        if (!std::isnan(c.end_y)) {
            EXPECT_FLOAT_EQ(m->position.y, c.end_y);
        }
    }
}

TEST(PhysicsBody, CeilingStopsTheJumpAndFloorContactEndsOnTakeOff) {
    SceneTree tree;
    add_terrain(tree.root(), {"##########", "..........", "..........", "..........", "..........", "##########"});
    Mover* m = add_mover(tree.root(), {100, 160}, {0, -900}, 980);
    // Gravity leaves about -884 px/s, so the first step lifts the body almost 15 px and the floor
    // contact must be gone at once.
    tree.run_fixed_frame();
    EXPECT_FALSE(m->is_on_floor());
    bool ceiling = false;
    for (int i = 0; i < 10 && !ceiling; ++i) {
        tree.run_fixed_frame();
        ceiling = m->is_on_ceiling();
    }
    ASSERT_TRUE(ceiling);
    EXPECT_FLOAT_EQ(m->position.y, 64);  // head against the ceiling's underside at 32
    // The upward speed is lost on contact, so the body starts to fall at the next step instead of
    // hanging under the ceiling.
    EXPECT_EQ(m->velocity.y, 0);
}

// Thin walls, floors and ceilings of a single tile against bodies at 3000 px/s.
struct FastCase {
    const char* name;
    std::vector<std::string> rows;
    // A NaN in end.x leaves the sideways position unchecked.
    Vec2 start, velocity, end;
    bool floor, wall, ceiling;
};

// At 3000 px/s a step is 50 px, more than the 32 px of a tile, so a check of the end position
// alone could miss the tile. The ends follow from the tile edges: the wall in column 10 spans x
// 320 to 352, which gives 304 from the left and 368 from the right. Row 15 has its top at 480, and
// row 2 its underside at 96, which puts the feet at 128.
TEST(PhysicsBody, FastBodiesDoNotTunnel) {
    std::vector<std::string> tall(20, "...");
    // Changes a copy, so `tall` stays empty for the next case.
    auto with_row = [&](int row) {
        auto r = tall;
        r[row] = "###";
        return r;
    };
    std::vector<std::string> wide = {"....................", "..........#........."};
    std::vector<std::string> ground(20, "....................");
    ground[15] = "####################";
    const FastCase cases[] = {
        {"right into a wall", wide, {100, 64}, {3000, 0}, {304, 64}, false, true, false},
        {"left into a wall", wide, {600, 64}, {-3000, 0}, {368, 64}, false, true, false},
        {"down onto a floor", with_row(15), {48, 40}, {0, 3000}, {48, 480}, true, false, false},
        {"up into a ceiling", with_row(2), {48, 600}, {0, -3000}, {48, 128}, false, false, true},
        {"diagonally onto a floor", ground, {48, 40}, {2500, 2500}, {NAN, 480}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTree tree;
        add_terrain(tree.root(), c.rows);
        Mover* m = add_mover(tree.root(), c.start, c.velocity);
        m->think = [v = c.velocity](Mover& self) { self.velocity = v; };
        run(tree, 12);
        if (!std::isnan(c.end.x)) {
            EXPECT_FLOAT_EQ(m->position.x, c.end.x);
        }
        EXPECT_FLOAT_EQ(m->position.y, c.end.y);
        EXPECT_EQ(m->is_on_floor(), c.floor);
        EXPECT_EQ(m->is_on_wall(), c.wall);
        EXPECT_EQ(m->is_on_ceiling(), c.ceiling);
    }
}

const std::vector<std::string> kOneWay = {
    "..........", "..........", "..........", "..........", "..........",
    "==========",  // top 160
    "..........", "..........", "..........",
    "##########",  // top 288
};

TEST(PhysicsBody, OneWayTilesHoldFromAboveOnly) {
    {
        SCOPED_TRACE("jumping up through it, then landing on it");
        SceneTree tree;
        add_terrain(tree.root(), kOneWay);
        // A jump at 700 px/s rises about 700² / (2 * 980) = 250 px, which carries the feet from
        // 288 far above the one-way top at 160.
        Mover* m = add_mover(tree.root(), {100, 288}, {0, -700}, 980);
        float highest = m->position.y;
        for (int i = 0; i < 120; ++i) {
            tree.run_fixed_frame();
            highest = std::min(highest, m->position.y);
        }
        // Proves that the body really passed through; without this, one that never got above the
        // tiles would go unnoticed.
        EXPECT_LT(highest, 140);
        EXPECT_FLOAT_EQ(m->position.y, 160);
        EXPECT_TRUE(m->is_on_floor());
    }
    {
        SCOPED_TRACE("falling onto it, then resting without velocity");
        SceneTree tree;
        add_terrain(tree.root(), kOneWay);
        Mover* m = add_mover(tree.root(), {100, 60}, {}, 980);
        run(tree, 60);
        EXPECT_FLOAT_EQ(m->position.y, 160);
        // Contact with a one-way tile must also be found when nothing presses the body down onto
        // it.
        m->gravity = 0;
        m->velocity = {};
        run(tree, 3);
        EXPECT_TRUE(m->is_on_floor());
    }
    {
        SCOPED_TRACE("walking through it from the side");
        SceneTree tree;
        add_terrain(tree.root(), kOneWay);
        // The box covers y 143 to 175 and so overlaps the one-way row from the start. It must
        // still go its full 40 * 5 = 200 px.
        Mover* m = add_mover(tree.root(), {20, 175});
        m->think = [](Mover& self) { self.velocity = {300, 0}; };
        run(tree, 40);
        EXPECT_FLOAT_EQ(m->position.x, 220);
        EXPECT_FALSE(m->is_on_wall());
    }
    {
        SCOPED_TRACE("dropping through on request");
        SceneTree tree;
        add_terrain(tree.root(), kOneWay);
        Mover* m = add_mover(tree.root(), {100, 160}, {}, 980);
        run(tree, 5);
        EXPECT_TRUE(m->is_on_floor());
        m->drop_through_oneway = true;
        run(tree, 60);
        // The request stays on during the fall, yet the solid floor at 288 still holds.
        EXPECT_FLOAT_EQ(m->position.y, 288);
    }
}

TEST(PhysicsBody, TestMoveAndTerrainLookups) {
    SceneTree tree;
    add_terrain(tree.root(), kOneWay);
    add_terrain(tree.root(), {"#", "#"}, {400, 100});  // a pillar block further right
    Mover* m = add_mover(tree.root(), {100, 288});
    tree.run_fixed_frame();
    // test_move only asks whether the motion would hit something, and the position must stay as it
    // was. Moving sideways along the floor the body stands on is not a hit.
    EXPECT_TRUE(m->test_move({0, 4}));
    EXPECT_FALSE(m->test_move({0, -40}));
    EXPECT_FALSE(m->test_move({50, 0}));
    EXPECT_EQ(m->position, Vec2(100, 288));

    PhysicsWorld& w = tree.physics();
    EXPECT_EQ(w.floor_below({100, 0}, 1000), 160.f);   // one-way tops count
    EXPECT_EQ(w.floor_below({100, 160}, 1000), 160.f);  // a top level with the point
    EXPECT_EQ(w.floor_below({100, 170}, 1000), 288.f);
    // The search ends at y 100, short of the first top at 160.
    EXPECT_EQ(w.floor_below({100, 0}, 100), std::nullopt);
    EXPECT_EQ(w.floor_below({410, 0}, 1000), 100.f);    // the nearer of two blocks
    EXPECT_EQ(w.floor_below({-10, 0}, 1000), std::nullopt);
    EXPECT_TRUE(w.is_solid_at({5, 300}));
    EXPECT_FALSE(w.is_solid_at({5, 170}));  // one-way is not solid
    EXPECT_TRUE(w.is_solid_at({410, 150}));
}

TEST(PhysicsBody, IgnoresTerrainWhenAskedAndWhenLeavingTheTree) {
    SceneTree tree;
    TerrainNode* t = add_terrain(tree.root(), kFlat);
    Mover* m = add_mover(tree.root(), {100, 150}, {0, 600});
    m->collide_terrain = false;
    run(tree, 2);
    // Two steps of 10 px take the feet from 150 to 170, past the floor's top at 160.
    EXPECT_FLOAT_EQ(m->position.y, 170);

    m->collide_terrain = true;
    m->position = {100, 100};
    // The velocity is still 600, as nothing has stopped the body, so 8 steps would take it from
    // 100 to 180 if the terrain's shapes left together with the node.
    tree.root()->remove_child(t);  // the terrain is gone: the body falls freely
    run(tree, 8);
    EXPECT_GT(m->position.y, 160);
    EXPECT_FALSE(m->is_on_floor());
}

}  // namespace
