// The unlock props the tiles carry, found and used the way a player does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/LaunchPad.h"
#include "game/world/props/UnlockProp.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// The world and hero pointers lead into the stage started on `tree`. Each seed that plains_with
// tries replaces that tree, so a pointer kept from an earlier try must not be used.
class UnlockByPlaying : public GameFixture {
protected:
    std::unique_ptr<eng::SceneTree> tree;
    WorldMaster* world = nullptr;
    Character* hero = nullptr;

    // A Plains stage that drew the given tile; the tile itself.
    WorldTile* plains_with(const std::string& tile) {
        game_variables().disablespawns = true;
        // Which tiles a stage gets depends on the random draw, so seeds are tried in order until
        // one brings the wanted tile. The fixed order makes every run settle on the same seed, and
        // nullptr means that none of the 60 did.
        for (int seed = 1; seed <= 60; ++seed) {
            eng::rng().set_seed(uint64_t(seed));
            tree = std::make_unique<eng::SceneTree>();
            reset_game_variables();
            // Set after the reset and before the stage starts, so that the start sees it whatever
            // the reset did to the flag.
            game_variables().disablespawns = true;
            world = dynamic_cast<WorldMaster*>(start_stage(*tree, "WORLD/Plains/WorldMasterPlains"));
            if (!world) return nullptr;
            hero = dynamic_cast<Character*>(world->player1.get());
            for (auto& t : world->tilearray)
                if (t && t->asset == "WORLD/Plains/PreBuilts/" + tile) return t.get();
        }
        return nullptr;
    }
    // The key is down for exactly `frames` fixed frames. No frame runs after the release, so a
    // caller that needs the release to be noticed must run one itself.
    void hold(const std::string& action, int frames) {
        eng::input().action_press(action);
        for (int i = 0; i < frames; ++i) tree->run_fixed_frame();
        eng::input().action_release(action);
    }
};

}  // namespace

TEST_F(UnlockByPlaying, TheMarauderWaitsOnTheLedgeThePadThrowsTheHeroUpTo) {
    game_settings().apply_bindings(eng::input());
    ASSERT_FALSE(game_settings().character_unlocked("marauder"));
    WorldTile* tile = plains_with("PlainsSet2");
    ASSERT_TRUE(tile) << "no seed drew PlainsSet2";
    ASSERT_TRUE(hero);
    LaunchPad* pad = tile->find_child_of_type<LaunchPad>();
    UnlockProp* prop = tile->find_child_of_type<UnlockProp>();
    ASSERT_TRUE(pad && prop);
    EXPECT_EQ(prop->itemkey, "marauder");
    // y grows downward, so a smaller y is higher: the prop must hang more than 200 units above the
    // pad.
    EXPECT_LT(prop->global_position().y, pad->global_position().y - 200) << "out of a plain jump's reach";

    // Walk onto the pad from its left, let it throw the hero, land on the ledge.
    hero->set_global_position(pad->global_position() + eng::Vec2{-160, -2});
    // The hero is put 2 units above the pad's height, and these frames let him settle before he
    // walks.
    for (int i = 0; i < 20; ++i) tree->run_fixed_frame();
    eng::input().action_press("Move_Right");
    // Being more than 40 units above the pad is the sign that it has thrown him. The key is let go
    // right then, so that he does not steer on past the ledge; 90 frames is the limit if the throw
    // never comes.
    for (int i = 0; i < 90 && hero->global_position().y > pad->global_position().y - 40; ++i) tree->run_fixed_frame();
    eng::input().action_release("Move_Right");
    for (int i = 0; i < 150; ++i) tree->run_fixed_frame();
    ASSERT_TRUE(hero->is_on_floor());
    ASSERT_NEAR(hero->global_position().y, prop->global_position().y, 2) << "the hero is not on the ledge";
    // Step up to the prop, as a player would, and use it.
    for (int i = 0; i < 60 && std::fabs(hero->global_position().x - prop->global_position().x) > 24; ++i)
        hold(hero->global_position().x < prop->global_position().x ? "Move_Right" : "Move_Left", 1);
    for (int i = 0; i < 5; ++i) tree->run_fixed_frame();
    hold("Interact", 2);
    tree->run_fixed_frame();
    EXPECT_TRUE(game_settings().character_unlocked("marauder"));
    // Comparing the whole list also proves that nothing else was unlocked and that the hero was
    // entered only once.
    EXPECT_EQ(game_variables().unlockedcharacters, std::vector<std::string>{"marauder"});
}

// Every unlock prop and launch pad of every tile is built from its Tiled object.
TEST_F(UnlockByPlaying, TilesCarryTheUnlockPropsForTheMarauderLampRootAndBloodletter) {
    // A set, because the same prop may stand on several tiles and only its presence matters;
    // `pads` counts every pad found.
    std::set<std::string> keys;
    int pads = 0;
    const auto& gv = game_variables();
    for (auto& [key, biome] : gv.tilesets)
        for (auto& row : gv.tiletables.at(biome.tiletable)) {
            std::string why;
            auto map = eng::assets().load_map(row.asset, &why);
            ASSERT_TRUE(map) << why;
            auto tile = WorldTile::from_map(*map, why);
            ASSERT_TRUE(tile) << why;
            // Only the tile's direct children are looked at, so a prop nested deeper would not be
            // found here.
            for (auto& c : tile->children()) {
                if (auto* u = dynamic_cast<UnlockProp*>(c.get())) keys.insert(u->type + ":" + u->itemkey);
                if (dynamic_cast<LaunchPad*>(c.get())) ++pads;
            }
        }
    EXPECT_TRUE(keys.count("character:marauder"));
    EXPECT_TRUE(keys.count("item:lamp_root"));
    EXPECT_TRUE(keys.count("item:bloodletter"));
    EXPECT_GE(pads, 3);
}
