// The built-in player: its routes follow what the hero's body can really do,
// and, with the hero kept alive, it plays a few stages from their start to
// the next stage by the same input actions a player presses.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/physics/TerrainNode.h"
#include "game/GameVariables.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Navigator.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// A floor with a rise of `rise` cells at column 12, under open sky.
std::unique_ptr<eng::Node> step_stage(int rise) {
    auto set = std::make_shared<eng::TileSet>();
    eng::TileInfo rock;
    rock.collision = eng::TileCollision::Solid;
    set->tiles = {rock};
    eng::TerrainGrid g(30, 20, 32, set);
    for (int x = 0; x < 30; ++x)
        for (int y = (x < 12 ? 16 : 16 - rise); y < 20; ++y) g.set_tile(x, y, 1);
    auto root = std::make_unique<eng::Node>("Stage");
    root->make_child<eng::TerrainNode>("Terrain", std::move(g));
    return root;
}

const HeroMotion kHero{{-22, -92, 44, 92}, 360, 650, 1200, 1.0 / 60};

}  // namespace

TEST(Navigator, RoutesOnlyOverWhatAJumpClears) {
    // The apex of a jump is 650² / (2 × 1200) = 176 px: five cells are in reach, six are not.
    for (auto [rise, reachable] : {std::pair{5, true}, std::pair{6, false}}) {
        SCOPED_TRACE(rise);
        eng::SceneTree tree;
        tree.change_stage(step_stage(rise));
        tree.run_fixed_frame();
        Navigator nav;
        nav.reset(&tree.physics(), kHero);
        auto from = nav.place_at({100, 16 * 32});
        ASSERT_TRUE(from);
        eng::Vec2 top{25 * 32, float(16 - rise) * 32};
        auto route = nav.route(*from, top, 16);
        EXPECT_EQ(route.exact, reachable);
        if (!reachable) continue;
        bool jumped = false;
        for (auto& s : route.steps) jumped = jumped || (s.move && s.move->jump);
        EXPECT_TRUE(jumped) << "a rise is climbed by a jump";
        // The way back down is found as well.
        auto down = nav.route({25, 16 - rise}, {100, 16 * 32}, 16);
        EXPECT_TRUE(down.exact);
    }
}

TEST(Navigator, TakesALaunchPadUpWhatNoJumpClears) {
    // Ten cells are twice a jump's height; a pad three cells short of the rise
    // throws the hero 1000² / (2 × 1200) = 416 px up.
    const Navigator::Pad pad{{8 * 32 + 16 - 48, 16 * 32 - 40, 96, 40}, 1000};
    for (bool withpad : {true, false}) {
        SCOPED_TRACE(withpad);
        eng::SceneTree tree;
        tree.change_stage(step_stage(10));
        tree.run_fixed_frame();
        Navigator nav;
        nav.reset(&tree.physics(), kHero, withpad ? std::vector{pad} : std::vector<Navigator::Pad>{});
        auto from = nav.place_at({100, 16 * 32});
        ASSERT_TRUE(from);
        auto route = nav.route(*from, {25 * 32, 6 * 32}, 16);
        EXPECT_EQ(route.exact, withpad);
        if (!withpad) continue;
        // Nobody stands on the pad: the way walks onto it as a move and lands on top.
        EXPECT_FALSE(nav.stand_x({8, 16}));
        const Place onpad{8, 16};
        bool thrown = false;
        for (auto& s : route.steps) {
            EXPECT_FALSE(s.from == onpad || s.to == onpad);
            thrown = thrown || (s.move && s.from.fy == 16 && s.to.fy == 6);
        }
        EXPECT_TRUE(thrown) << "one move leads from the floor onto the rise";
    }
}

class AutoPlay : public GameFixture {};

TEST_F(AutoPlay, PlaysStagesThroughToTheNextOne) {
    struct Case {
        const char* stage;
        const char* hero;
        uint64_t seed;
    } cases[] = {
        {"WORLD/Plains/WorldMasterPlains", "marauder", 1},
        {"WORLD/Snowy-Peaks/WorldMasterSnowyPeaks", "wayfarer", 2},
        // A shooter's boss fight, and a reward on a ledge reached by a jump.
        {"WORLD/Woods/WorldMasterWoods", "bounty hunter", 3},
        {"WORLD/Collectors-Caverns/Collectors-Caverns", "pathfinder", 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stage);
        reset_game_variables();
        game_variables().Set_Available_Items();
        game_variables().player1character = c.hero;
        game_variables().devmode = true;
        eng::rng().set_seed(c.seed);
        eng::SceneTree tree;
        std::ostringstream log;
        tree.root()->add_child(std::make_unique<AutoPlayer>(log, 1));
        ASSERT_TRUE(start_stage(tree, c.stage));
        for (int frame = 0; frame < 10 * 60 * 60 && !tree.quit_requested(); ++frame) tree.run_fixed_frame();
        std::string text = log.str();
        EXPECT_TRUE(tree.quit_requested()) << text;
        EXPECT_NE(text.find(" portal "), std::string::npos) << text;
        EXPECT_NE(text.find(" done"), std::string::npos) << "the next stage was entered:\n" << text;
        EXPECT_EQ(text.find("left-stage"), std::string::npos) << text;
    }
}
