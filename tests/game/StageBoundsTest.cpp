#include <gtest/gtest.h>

#include "engine/physics/KinematicBody.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

class StageBoundsTest : public GameFixture {
protected:
    // The terrain's extent, from the tiles themselves.
    static eng::Rect2 extent(const WorldMaster& w) {
        eng::Rect2 all;
        bool any = false;
        auto take = [&](const eng::Node& n) {
            auto* t = dynamic_cast<eng::TerrainNode*>(n.find_child("Terrain"));
            if (!t) return;
            t->sync_origin();
            all = any ? all.merged(t->grid.bounds()) : t->grid.bounds();
            any = true;
        };
        take(w);
        for (auto& h : w.tilearray)
            if (h) take(*h);
        return all;
    }
    static bool on_a_path(const WorldMaster& w, eng::Vec2 p) {
        for (auto& n : w.spawnnodes)
            for (float d = 0; n && d <= n->curve.length(); d += 1)
                if (n->global_point_at(d).distance_to(p) < 1.5f) return true;
        return false;
    }
};

}  // namespace

// Over the top of an end wall, by any means: a leap, a dash or a teleport.
TEST_F(StageBoundsTest, NoBodyPassesTheEndWallsAtAnyHeight) {
    for (const char* stage : {"WORLD/Plains/WorldMasterPlains", "WORLD/Snowy-Peaks/WorldMasterSnowyPeaks",
                              "WORLD/Collectors-Caverns/Collectors-Caverns"}) {
        eng::SceneTree tree;
        auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, stage));
        ASSERT_NE(w, nullptr);
        auto* hero = dynamic_cast<Character*>(w->player1.get());
        ASSERT_NE(hero, nullptr);
        eng::Rect2 all = extent(*w);
        struct Case {
            float x, y, vx;
        };
        for (Case c : {Case{all.left() + 40, all.top() - 600, -900}, Case{all.right() - 40, all.top() - 600, 900},
                       Case{all.left() - 300, all.top() - 200, 0}, Case{all.right() + 300, all.top() + 100, 0}}) {
            hero->set_global_position({c.x, c.y});
            hero->velocity = {c.vx, -300};
            hero->knockbackinput = c.vx;
            for (int i = 0; i < 240; ++i) {
                tree.run_fixed_frame();
                eng::Rect2 box = hero->global_shape();
                ASSERT_GE(box.left(), all.left() - 0.5f) << stage << " frame " << i;
                ASSERT_LE(box.right(), all.right() + 0.5f) << stage << " frame " << i;
            }
            EXPECT_TRUE(hero->is_on_floor()) << stage << " from x " << c.x;
            EXPECT_LT(hero->global_position().y, all.bottom()) << stage;
        }
    }
}

// A hole in the content or a shove through the floor must not lose a body.
TEST_F(StageBoundsTest, WhatGetsBelowTheStageIsPutBackOnTheNearestGround) {
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Woods/WorldMasterWoods"));
    ASSERT_NE(w, nullptr);
    auto* hero = dynamic_cast<Character*>(w->player1.get());
    ASSERT_NE(hero, nullptr);
    eng::Rect2 all = extent(*w);
    float x = all.left() + all.size.x * 0.6f;
    hero->set_global_position({x, all.bottom() + 400});
    hero->velocity = {0, 2000};
    tree.run_fixed_frame();
    EXPECT_TRUE(on_a_path(*w, hero->global_position())) << hero->global_position().x << ", "
                                                        << hero->global_position().y;
    EXPECT_NEAR(hero->global_position().x, x, 1200);
    EXPECT_EQ(hero->velocity, eng::Vec2(0, 0));
    for (int i = 0; i < 60; ++i) tree.run_fixed_frame();
    EXPECT_TRUE(hero->is_on_floor());
    EXPECT_GT(hero->health, 0);

    // A mob goes back too; a stray body with no ground of its own is let go.
    auto mob = eng::assets().instance("CHARACTERS/Mobs/Crawler/Crawler");
    ASSERT_TRUE(mob);
    auto* crawler = static_cast<eng::KinematicBody*>(w->add_child(std::move(mob)));
    crawler->set_global_position({x, all.bottom() + 5000});
    auto* stray = w->make_child<eng::KinematicBody>("Stray");
    stray->set_global_position({x, all.bottom() + 100});
    eng::Handle<eng::Node> gone(stray);
    tree.run_fixed_frame();
    tree.run_fixed_frame();
    EXPECT_LT(crawler->global_position().y, all.bottom());
    EXPECT_FALSE(gone);
}

// The Cathedral's left wall reaches the top of the tiles: whoever stands on it, or a flier
// hovering over them, comes back down where the fight is.
TEST_F(StageBoundsTest, NothingStaysAboveTheTopOfTheStage) {
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/CathedralofAzul/WorldMasterCathedralofAzul"));
    ASSERT_NE(w, nullptr);
    auto* hero = dynamic_cast<Character*>(w->player1.get());
    ASSERT_NE(hero, nullptr);
    eng::Rect2 all = extent(*w);
    auto mob = eng::assets().instance("CHARACTERS/Mobs/Beholder/Constructor");
    ASSERT_TRUE(mob);
    auto* flier = static_cast<Character*>(w->add_child(std::move(mob)));
    // The hero standing on top of the outer wall is brought down at once.
    const eng::Vec2 wall_top{all.left() + 20, all.top()};
    hero->set_global_position(wall_top);
    hero->velocity = {};
    tree.run_fixed_frame();
    EXPECT_TRUE(on_a_path(*w, hero->global_position()))
        << "the hero is at " << hero->global_position().x << ", " << hero->global_position().y;
    // A flier up there is left a moment to come down by itself, then brought down.
    const eng::Vec2 over{all.left() + 217, all.top() - 202};
    flier->set_global_position(over);
    flier->velocity = {};
    tree.run_fixed_frame();
    EXPECT_LT((flier->global_position() - over).length(), 40.0f) << "a flier a moment over the tiles is not moved";
    int steps = 1;
    for (; steps < WorldMaster::kFlierStepsAbove + 5 && flier->global_position().y < all.top(); ++steps) {
        flier->set_global_position(over);  // held up there, as over a roof
        flier->velocity = {};
        tree.run_fixed_frame();
    }
    EXPECT_TRUE(on_a_path(*w, flier->global_position())) << "the flier stayed above the stage";
    EXPECT_GE(steps, WorldMaster::kFlierStepsAbove - 1);
}
