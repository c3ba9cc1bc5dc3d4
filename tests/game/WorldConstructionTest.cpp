/*
 * Builds stages from the map assets and checks what stands in them: the drawn tiles and their
 * joints, the spawn paths, the hero's start, and how a stage reacts to settings, input and broken
 * files. A typical test starts a stage on its own scene tree, casts the result to WorldMaster and
 * reads that object after some fixed frames; others fill a bare WorldMaster and call its steps
 * directly. Run variables, settings, input and the random generator are shared, so whatever a test
 * needs from them is set before the stage starts. The last two tests use no stage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/physics/KinematicBody.h"
#include "support/GameFixture.h"
#include "game/DevGrants.h"
#include "game/characters/Character.h"
#include "game/characters/RunQueries.h"
#include "game/ui/HUD.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/ItemEffects.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Adds nothing to GameFixture; it gives these tests a suite name of their own.
class WorldConstruction : public GameFixture {};

// Whether a world point stands on walkable ground of the stage's terrain: a
// solid or one-way cell just below, and room above.
bool on_walkable_ground(const WorldMaster& w, eng::Vec2 p) {
    // The first tile whose grid holds the point decides the answer. Empty handles and tiles
    // without terrain are passed over, and a point outside every grid counts as not walkable.
    for (auto& h : w.tilearray) {
        if (!h) continue;
        auto* t = dynamic_cast<eng::TerrainNode*>(h->find_child("Terrain"));
        if (!t) continue;
        const auto& g = t->grid;
        eng::Vec2 local = p - g.origin;
        // floor is needed for points left of the grid: with cells of 32, a local x of -5 gives
        // column -1, which is outside, whereas plain truncation would give column 0.
        int cx = int(std::floor(local.x / g.cell()));
        // The extra unit finds the ground cell even if the point lies on its top edge or a
        // fraction above it. With cells of 32 and ground starting at 96, a local y of 95.5 gives
        // 96.5 / 32, row 3, and not the empty row 2.
        int below = int(std::floor((local.y + 1) / g.cell()));
        if (!g.inside(cx, below)) continue;
        if (g.collision(cx, below) == eng::TileCollision::None) return false;
        // The cell above must be entirely free; a one-way cell there counts as blocked too.
        return g.collision(cx, below - 1) == eng::TileCollision::None;
    }
    return false;
}

}  // namespace

TEST_F(WorldConstruction, PlainsStageHasFourTilesWithInteriorTilesFromItsTable) {
    std::map<std::string, int> seen;
    for (int seed = 1; seed <= 12; ++seed) {
        eng::rng().set_seed(uint64_t(seed));
        eng::SceneTree tree;
        auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->tilearray.size(), 4u);
        EXPECT_EQ(w->tilearray.front()->asset, "WORLD/Plains/PreBuilts/LeftPlainsEdge");
        EXPECT_EQ(w->tilearray.back()->asset, "WORLD/Plains/PreBuilts/RightPlainsEdge");
        // The first and last tiles are the fixed edges, so only these two places are drawn from
        // the table.
        for (int i : {1, 2}) {
            std::string a = w->tilearray[size_t(i)]->asset;
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix.
            EXPECT_EQ(a.rfind("WORLD/Plains/PreBuilts/PlainsSet", 0), 0u) << a;
            seen[a]++;
        }
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(w->faults.empty()) << w->faults.front();
    }
    // Twelve stages give 24 draws. Fewer than three different tiles among them would mean that the
    // draw hardly varies.
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(WorldConstruction, WeightedDrawFollowsTableOrder) {
    // Desert Wastes: Set3 weighs 5 of 85, the others 10.
    WorldMaster w;
    w.Append_Tilesets(3);
    ASSERT_EQ(w.standardtiles.size(), 9u);
    // Eight tiles of weight 10 and one of weight 5 add up to 85.
    EXPECT_EQ(w.tilesetweight, 85);
    // A tile's drawstart is the sum of the weights before it: 10 + 10 = 20 for Set3, then 20 + 5 =
    // 25 for the next one.
    EXPECT_EQ(w.standardtiles[2].drawstart, 20);
    EXPECT_EQ(w.standardtiles[3].drawstart, 25);

    // Draws 20 to 24 pick Set3.
    for (int r : {19, 20, 24, 25})
        EXPECT_EQ(w.Interior_Tile_For(r)->asset == "WORLD/Desert-Wastes/PreBuilts/DesertWastesSet3", r == 20 || r == 24);

    // Over many seeds, whole stages: Set3 comes up about half as often.
    std::map<std::string, int> counts;
    for (int seed = 1; seed <= 150; ++seed) {
        eng::rng().set_seed(uint64_t(seed));
        eng::SceneTree tree;
        auto* stage = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Desert-Wastes/WorldMasterDesertWastes"));
        ASSERT_NE(stage, nullptr);
        // Skips the edge tiles at both ends. Writing i + 1 < size() avoids the wrap to a huge
        // number that size() - 1 would give on an empty list.
        for (size_t i = 1; i + 1 < stage->tilearray.size(); ++i) counts[stage->tilearray[i]->asset]++;
    }
    double set3 = counts["WORLD/Desert-Wastes/PreBuilts/DesertWastesSet3"];
    double others = 0;
    for (auto& [asset, n] : counts)
        if (asset.find("Set3") == std::string::npos) others += n;
    // The average count of the eight other tiles stands for weight 10, so weight 5 should give a
    // ratio near 0.5. The seeds are fixed, so the result does not vary from run to run.
    EXPECT_NEAR(set3 / (others / 8), 0.5, 0.2);
}

TEST_F(WorldConstruction, EachTileStartsAtThePreviousRightEdgeAndTheHeroLandsOnAPath) {
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Woods/WorldMasterWoods"));
    ASSERT_NE(w, nullptr);
    ASSERT_GE(w->tilearray.size(), 4u);
    EXPECT_EQ(w->tilearray[0]->position, eng::Vec2(0, 0));
    // The left edge and the first interior tile both stand at the origin, so the chain of right
    // edges starts only at index 2.
    EXPECT_EQ(w->tilearray[1]->position, eng::Vec2(0, 0));
    for (size_t i = 2; i < w->tilearray.size(); ++i)
        EXPECT_EQ(w->tilearray[i]->position, w->tilearray[i - 1]->rightedge) << i;

    ASSERT_TRUE(w->playerspawnnode);
    auto* hero = dynamic_cast<eng::KinematicBody*>(w->player1.get());
    ASSERT_NE(hero, nullptr);
    // One second for the hero to fall from his spawn point and come to rest.
    for (int i = 0; i < 60; ++i) tree.run_fixed_frame();
    EXPECT_TRUE(hero->is_on_floor());
    EXPECT_TRUE(on_walkable_ground(*w, hero->global_position()));
    EXPECT_EQ(w->PlayerCamera->offset, eng::Vec2(0, -150));
    EXPECT_EQ(game_variables().stage, 1);
    EXPECT_EQ(game_variables().nextstageindex, 1);
}

TEST_F(WorldConstruction, ItemSpiritsStartBesideTheHeroAtEveryStageStart) {
    std::string error;
    // A grant is a key with an optional count after the colon. Two Wurmskulls and one Soul Catcher
    // make the three spirits expected below.
    ASSERT_TRUE(apply_grants({"wurmskull:2", "Soul_Catcher"}, error)) << error;
    // Both stages run on the same grants, so the second shows that the spirits are made anew when
    // the stage changes.
    for (const char* stage : {"WORLD/Woods/WorldMasterWoods", "WORLD/Plains/WorldMasterPlains"}) {
        SCOPED_TRACE(stage);
        eng::SceneTree tree;
        auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, stage));
        ASSERT_NE(w, nullptr);
        tree.run_fixed_frame();  // the first frame that draws them
        auto* hero = dynamic_cast<Character*>(w->player1.get());
        ASSERT_NE(hero, nullptr);
        // Guards the test itself: with a hero near the origin, spirits wrongly left at (0, 0)
        // would pass the distance check as well.
        ASSERT_GT(hero->global_position().distance_to(eng::Vec2{}), 200) << "a start away from the origin";
        int spirits = 0;
        for (auto& c : w->children())
            if (auto* s = dynamic_cast<Spirit*>(c.get())) {
                ++spirits;
                eng::Vec2 home = hero->global_position() + hero->bufflocation;
                EXPECT_LT(s->global_position().distance_to(home), 6 * hero->buffsize);
            }
        EXPECT_EQ(spirits, 3) << "two Wurmskull spirits and the Soul Catcher's";
    }
}

TEST_F(WorldConstruction, EveryInteriorTileLoadsWithSpawnPathsOnWalkableGround) {
    const auto& gv = game_variables();
    int tiles = 0;
    for (auto& [key, biome] : gv.tilesets) {
        const auto& table = gv.tiletables.at(biome.tiletable);
        for (auto& row : table) {
            std::string why;
            auto map = eng::assets().load_map(row.asset, &why);
            ASSERT_TRUE(map) << why;
            auto tile = WorldTile::from_map(*map, why);
            ASSERT_TRUE(tile) << row.asset << ": " << why;
            // Edge tiles only have to load. The path checks and the final count concern interior
            // tiles.
            if (!row.interior) continue;
            ++tiles;
            // Place it alone in a stage to check its paths against its terrain.
            WorldMaster w;
            WorldTile* t = static_cast<WorldTile*>(w.add_child(std::move(tile)));
            // add_child has taken ownership, but on_walkable_ground searches tilearray, so the
            // tile must be entered there as well.
            w.tilearray.emplace_back(t);
            // No frame runs in this test, so the grid's origin is brought up to date by hand; the
            // walkable check measures from it.
            if (auto* terrain = dynamic_cast<eng::TerrainNode*>(t->find_child("Terrain"))) terrain->sync_origin();
            // Fills the spawnnodes of the world that the tile was added to, so it has to come
            // after add_child.
            t->Generate_Node_Areas();
            ASSERT_FALSE(w.spawnnodes.empty()) << row.asset;
            for (auto& n : w.spawnnodes) {
                // Samples each path every 16 units from its start, which is fine enough to land in
                // every cell of a 32-unit grid along a level path.
                for (float d = 0; d <= n->curve.length(); d += 16)
                    ASSERT_TRUE(on_walkable_ground(w, n->global_point_at(d)))
                        << row.asset << " path at distance " << d;
            }
        }
    }
    // An exact count, so that a table row lost or added by mistake is noticed. It has to be
    // changed together with the tables.
    EXPECT_EQ(tiles, 51);
}

TEST_F(WorldConstruction, BrokenTilesAreReportedAndTheStageDoesNotStart) {
    auto root = vethrim::testing::temp_folder("broken");
    // The test damages map files, so it works on a copy of the whole asset folder.
    std::filesystem::copy(VETHRIM_ASSET_DIR, root, std::filesystem::copy_options::recursive);
    eng::assets().set_root(root);
    auto dir = root / "WORLD/Plains/PreBuilts";
    for (int i = 1; i <= 4; ++i) {
        // Odd numbers get text that is not JSON at all, even ones valid JSON that lacks nearly
        // everything a map needs, so both kinds of failure are covered. The temporary stream
        // closes at the end of the statement, so the file is complete before the stage reads it.
        std::ofstream(dir / ("PlainsSet" + std::to_string(i) + ".tmj")) << (i % 2 ? "{ not json" : "{\"width\": 2}");
    }
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->faults.empty());
    // The fault must name the tile, so that whoever reads it knows which file to look at.
    EXPECT_NE(w->faults.front().find("PlainsSet"), std::string::npos);
    EXPECT_FALSE(w->player1);  // a stage with gaps in its floor is never played
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_EQ(tree.quit_code(), 1);
    std::filesystem::remove_all(root);
}

TEST_F(WorldConstruction, ScreenShakeRestoresTheOffsetAndObeysTheSetting) {
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
    ASSERT_NE(w, nullptr);
    w->Screen_Shake(1.0, true);
    // The shake moves the camera within the call itself; no frame has run yet.
    EXPECT_NE(w->PlayerCamera->offset, eng::Vec2(0, -150));
    // Eight frames must be enough for the shake to end and the resting offset to return.
    for (int i = 0; i < 8; ++i) tree.run_fixed_frame();
    EXPECT_EQ(w->PlayerCamera->offset, eng::Vec2(0, -150));
    w->screenshake = false;
    // With the setting off, the same call must leave the camera where it is.
    w->Screen_Shake(1.0, true);
    EXPECT_EQ(w->PlayerCamera->offset, eng::Vec2(0, -150));
}

TEST_F(WorldConstruction, StickBeyondHalfSwitchesToGamepadMode) {
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
    ASSERT_NE(w, nullptr);
    std::vector<bool> switches;
    w->Switch_Control_Display.connect(w, [&](bool pad) { switches.push_back(pad); });
    // 0.4 lies below the threshold and must not switch; 0.6 lies above it.
    eng::input().feed(eng::InputEvent::axis(eng::pad::AxisLeftX, 0.4f));
    EXPECT_FALSE(w->controller);
    eng::input().feed(eng::InputEvent::axis(eng::pad::AxisLeftX, 0.6f));
    EXPECT_TRUE(w->controller);
    eng::input().feed(eng::InputEvent::key('A', true));
    eng::input().feed(eng::InputEvent::key('A', false));
    // Two entries for four events: neither the weak stick movement nor the key's release raises
    // the signal.
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST_F(WorldConstruction, StageThreeUnlocksTheQuiverOnceAndWritesTheProfile) {
    auto& gv = game_variables();
    gv.Set_Available_Items();
    ASSERT_FALSE(game_settings().item_unlocked("bottomless_quiver"));
    // Starting a stage raises the number by one, so the next start is the third stage.
    gv.stage = 2;
    {
        // The tree goes out of scope before the checks, which read only what outlives a stage: the
        // run variables and the settings.
        eng::SceneTree tree;
        start_stage(tree, "WORLD/Plains/WorldMasterPlains");
    }
    EXPECT_EQ(gv.stage, 3);
    EXPECT_EQ(gv.unlockeditems, std::vector<std::string>{"bottomless_quiver"});
    EXPECT_TRUE(gv.item("bottomless_quiver")->unlocked);
    EXPECT_EQ(game_settings().get_int("LifetimeRecords", "unlocks"), 1);
    // Written at once: a fresh read of the file has it.
    GameSettings reread(profile_dir_);
    eng::set_log_quiet(true);
    // This second settings object reads the profile folder itself, so it can know the unlock only
    // if that was saved to disk.
    reread.start();
    EXPECT_TRUE(reread.item_unlocked("bottomless_quiver"));
    // A second time changes nothing.
    Unlock_Item("bottomless_quiver");
    EXPECT_EQ(gv.unlockeditems.size(), 1u);
    EXPECT_EQ(game_settings().get_int("LifetimeRecords", "unlocks"), 1);
}

TEST_F(WorldConstruction, ThirtyLifetimeStagesUnlockTheHashashim) {
    game_settings().Save_Value("LifetimeRecords", "stage", int64_t(30));
    eng::SceneTree tree;
    start_stage(tree, "WORLD/Collectors-Caverns/Collectors-Caverns");
    EXPECT_TRUE(game_settings().character_unlocked("nomad"));
    EXPECT_EQ(game_variables().unlockedcharacters, std::vector<std::string>{"nomad"});
}

TEST(RunClock, FiftyNineSecondsAndOneTickIsOneMinute) {
    reset_game_variables();
    auto& gv = game_variables();
    HUD hud;
    int raised = 0;
    hud.update_difficulty.connect([&] { ++raised; });
    // The timer's handler is called by hand: 59 + 1 = 60 seconds roll over to minute 1, second 0,
    // and that step raises the difficulty signal once.
    gv.runtimeseconds = 59;
    hud._on_GlobalTimer_timeout();
    EXPECT_EQ(gv.runtimeminutes, 1);
    EXPECT_EQ(gv.runtimeseconds, 0);
    EXPECT_EQ(raised, 1);
}

TEST(RunState, ResetsClearTheRunButKeepHeroAndDifficulty) {
    reset_game_variables();
    auto& gv = game_variables();
    gv.stage = 3;
    gv.nextstageindex = 3;
    gv.money = 50;
    gv.player1character = "marauder";
    gv.basedifficulty = 1.0;
    gv.player1azulitem = "Brass_Crown";
    gv.statistics["totalkills"] = 9;
    // The two resets are checked as a pair; the test does not say which of them clears which
    // value.
    gv.Clear_Items();
    gv.Clear_World_Variables();
    EXPECT_EQ(gv.stage, 0);
    EXPECT_EQ(gv.nextstageindex, 0);
    EXPECT_EQ(gv.money, 0);
    // The level threshold goes back to its starting value of 300, not to zero.
    EXPECT_EQ(gv.levelthreshold, 300);
    EXPECT_EQ(gv.player1azultier, 0);
    EXPECT_FALSE(gv.player1azulitem);
    // operator[] creates a missing entry as 0, so this holds whether the reset zeroes the
    // statistic or removes it.
    EXPECT_EQ(gv.statistics["totalkills"], 0);
    EXPECT_EQ(gv.player1character, "marauder");
    EXPECT_EQ(gv.basedifficulty, 1.0);
}
