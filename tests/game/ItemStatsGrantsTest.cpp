// Developer grants of items and mutations by key, and what they do once a stage is built.
#include <gtest/gtest.h>

#include "game/DevGrants.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {
// Feeds lists of grants, written as a key with an optional count after a colon, to apply_grants
// and reads the result from the shared game variables. A list is taken as a whole or refused with
// an error text. Accepted counts have their effect when a stage is started afterwards, where the
// new hero's statistics and the unlocks they earn are read.
class ItemStatsGrants : public GameFixture {};
}  // namespace

TEST_F(ItemStatsGrants, BadGrantsAreNamedAndChangeNothing) {
    auto& gv = game_variables();
    struct Case {
        const char* grant;
        // Only a part of the message is compared, so its other wording may change.
        const char* says;
    } cases[] = {
        {"whetstone_of_doom", "unknown item or mutation \"whetstone_of_doom\""},
        {"whetstone:", "bad count \"\""},
        {"whetstone:two", "bad count \"two\""},
        {"whetstone:-1", "bad count \"-1\""},
        {"whetstone:3x", "bad count \"3x\""},
        {"hasten:100000", "bad count \"100000\""},
        {"knife_of_prometheus", "unknown item or mutation"},
    };
    for (auto& k : cases) {
        std::string error;
        // The good grant stands first on purpose: if grants were applied one at a time, the
        // amulets would already be counted when the bad one is met.
        EXPECT_FALSE(apply_grants({"iron_amulet:2", k.grant}, error)) << k.grant;
        EXPECT_NE(error.find(k.says), std::string::npos) << error;
        EXPECT_EQ(gv.item_count("iron_amulet"), 0) << k.grant;
        EXPECT_TRUE(gv.itemorder.empty());
    }
}

TEST_F(ItemStatsGrants, GrantsSetCountsAndOrders) {
    auto& gv = game_variables();
    std::string error;
    ASSERT_TRUE(apply_grants({"lamp_root:5", "whetstone", "stoneskin:3", "whetstone:4", "hasten", "hasten:0"}, error))
        << error;
    EXPECT_EQ(gv.item_count("lamp_root"), 5);
    EXPECT_EQ(gv.item_count("whetstone"), 4);  // the last grant of a key wins
    // Whetstone was granted twice but is listed once, in the place of its first grant.
    EXPECT_EQ(gv.itemorder, (std::vector<std::string>{"lamp_root", "whetstone"}));
    EXPECT_EQ(gv.mutation_count("stoneskin"), 3);
    EXPECT_EQ(gv.mutation_count("hasten"), 0);
    // A final count of 0 takes hasten out of the order as well, so the list holds only mutations
    // still owned.
    EXPECT_EQ(gv.mutationorder, (std::vector<std::string>{"stoneskin"}));
    // An empty list counts as success.
    EXPECT_TRUE(apply_grants({}, error));
}

TEST_F(ItemStatsGrants, GrantedItemsShapeTheHeroOfTheNextStage) {
    std::string error;
    // Must come before start_stage, since the stage's hero is built from these counts.
    ASSERT_TRUE(apply_grants({"whetstone:3", "lucky_rabbits_foot:10", "lamp_root:5"}, error)) << error;
    eng::SceneTree tree;
    auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
    ASSERT_NE(w, nullptr);
    tree.run_fixed_frame();
    auto* hero = dynamic_cast<Character*>(w->player1.get());
    ASSERT_NE(hero, nullptr);
    // Three whetstones add 10 each.
    EXPECT_DOUBLE_EQ(hero->critchance, hero->basecritchance + 30);
    // Ten feet give 100 × 10 / (10 + 10) = 50.
    EXPECT_DOUBLE_EQ(hero->dodgechance, 50);
    // Five lamp roots raise the light by a quarter each: 1 + 5 × 0.25 = 2.25.
    EXPECT_DOUBLE_EQ(hero->effects->lightsize, 125 * 2.25);
    auto& unlocked = game_variables().unlockeditems;
    // Holding five lamp roots also earns this unlock, which shows that grants go through the usual
    // unlock checks.
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "flame_lash"), unlocked.end());
}
