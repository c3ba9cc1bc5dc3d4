// World items: the tier a drop's rarity draws, the draw among available items,
// the fall, the pickup delay, taking an item on touch with its counts, records
// and statistics, and the Azul item that waits for Interact and swaps.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/ChestTestStage.h"

using namespace vethrim;
using vethrim::testing::ChestStage;

namespace {

using WorldItems = ChestStage;

}  // namespace

// The cases sit on both sides of each limit in a draw from 1 to 100. At rarity 0, draws up to 75
// give tier 0, 76 to 99 tier 1 and 100 tier 2; at rarity 1, draws up to 90 give tier 1 and the
// rest tier 2.
TEST(WorldItemDraw, RarityGivesTheTierOfTheDraw) {
    struct Case {
        int rarity, d, tier;
    } cases[] = {{0, 1, 0},  {0, 75, 0}, {0, 76, 1}, {0, 99, 1}, {0, 100, 2}, {1, 1, 1},
                 {1, 90, 1}, {1, 91, 2}, {1, 100, 2}, {2, 1, 2},  {2, 100, 2}};
    for (auto c : cases) EXPECT_EQ(item_tier_for(c.rarity, c.d), c.tier) << c.rarity << " " << c.d;
}

TEST_F(WorldItems, DrawsOnlyAvailableItemsOfTheTierAndAzulItemsAboveRarityTwo) {
    auto& gv = game_variables();
    // Leaves a single tier 2 item unlocked, so the random draw has only one right answer. Other
    // tiers keep their state.
    for (auto& [key, r] : gv.itemlist)
        if (r.tier == 2) r.unlocked = key == "wurmskull";
    // Repeated because a single draw could hit the right item by chance.
    for (int i = 0; i < 20; ++i) {
        WorldItem item;
        item.Item_Tier_Randomization(2);
        EXPECT_EQ(item.itemkey, "wurmskull");
        EXPECT_EQ(item.itemtier, 2);
        EXPECT_FALSE(item.azul);
        EXPECT_EQ(item.Sprite->frame, gv.item("wurmskull")->frame);
    }
    for (int rarity : {3, 4}) {
        WorldItem item;
        item.Item_Tier_Randomization(rarity);
        EXPECT_TRUE(item.azul);
        // Azul tiers lie one below the rarity: 3 gives tier 2 and 4 gives tier 3.
        EXPECT_EQ(item.itemtier, rarity - 1);
        ASSERT_TRUE(gv.azul_item(item.itemkey)) << item.itemkey;
        EXPECT_EQ(item.Sprite->frame, gv.azul_item(item.itemkey)->frame);
    }
}

TEST_F(WorldItems, FallsAndRestsOnTheFloor) {
    auto* item = place<WorldItem>("WORLD/WorldItem", 1200, kFloor - 48);
    ASSERT_TRUE(item);
    // Some steps may already have slowed the item when it is read. Ten steps of 1% take 50 down to
    // about 45.2, hence the lower limit of 45.
    EXPECT_GE(std::abs(item->velocity.x), 45);  // 50 to 100, less 1% a step
    EXPECT_LE(std::abs(item->velocity.x), 100);
    seconds(2);
    EXPECT_TRUE(item->is_on_floor());
    EXPECT_NEAR(item->global_position().y, kFloor, 0.5);
    EXPECT_LT(std::abs(item->global_position().x - 1200), 150);
    float rest = item->global_position().x;
    seconds(1);
    // Compared exactly: an item at rest must not creep at all.
    EXPECT_EQ(item->global_position().x, rest);
}

TEST_F(WorldItems, TouchTakesAnItemOnlyAfterItsDelayAndTheHeroGetsIt) {
    auto& gv = game_variables();
    auto& settings = game_settings();
    // Noted before the pickup, as the base for the factor of 1.15 checked below.
    double jump = hero->jumpspeed;
    int levelups = 0;
    world->Update_Player_Level.connect([&] { ++levelups; });
    auto* item = place<WorldItem>("WORLD/WorldItem", hero->global_position().x, kFloor);
    ASSERT_TRUE(item);
    // Stops the random sideways throw, so the item stays on the hero and only the delay can hold
    // the pickup back.
    item->velocity = {};
    item->Set_Item("monks_sash");
    seconds(0.4);
    EXPECT_EQ(gv.item_count("monks_sash"), 0) << "taken before the pickup delay ended";
    // 0.4 + 0.3 = 0.7 seconds in all, so the delay must end between the two checks.
    seconds(0.3);
    EXPECT_EQ(gv.item_count("monks_sash"), 1);
    EXPECT_TRUE(world_items().empty());
    EXPECT_EQ(levelups, 1);
    EXPECT_DOUBLE_EQ(hero->jumpspeed, jump * 1.15) << "the hero's statistics did not follow the item";
    EXPECT_EQ(gv.itemorder, std::vector<std::string>{"monks_sash"});
    EXPECT_EQ(settings.get_int("LifetimeRecords", "commonitems"), 1);
    EXPECT_EQ(settings.get_int("LifetimeRecords", "items"), 1);
    EXPECT_EQ(settings.get_int(gv.player1character, "items"), 1);

    // A second one of a higher tier stacks and counts in its own record.
    auto* rare = place<WorldItem>("WORLD/WorldItem", hero->global_position().x, kFloor);
    rare->velocity = {};
    rare->Set_Item("wurmskull");
    seconds(0.7);
    EXPECT_EQ(gv.item_count("wurmskull"), 1);
    EXPECT_EQ(settings.get_int("LifetimeRecords", "rareitems"), 1);
    // The overall record counts both pickups, while the common and rare records each count one.
    EXPECT_EQ(settings.get_int("LifetimeRecords", "items"), 2);
}

TEST_F(WorldItems, AnAzulItemWaitsForInteractAndSwapsWithTheHeldOne) {
    auto& gv = game_variables();
    ASSERT_GE(gv.azulitemlist.size(), 2u);
    const std::string held = gv.azulitemlist.at(0).first, found = gv.azulitemlist.at(1).first;
    gv.player1azulitem = held;
    // The held relic has tier 1 and the found one tier 3, so the checks can tell whether the tier
    // moved along with the key.
    gv.player1azultier = 1;
    auto* item = place<WorldItem>("WORLD/WorldItem", hero->global_position().x, kFloor);
    ASSERT_TRUE(item);
    item->velocity = {};
    item->azul = true;
    item->itemkey = found;
    item->itemtier = 3;
    // Called after the key is set, so that the picture belongs to the chosen relic and not to an
    // earlier one.
    item->Set_Azul_Sprite();
    seconds(0.7);
    EXPECT_TRUE(item->selected);
    EXPECT_EQ(item->AzulLabel->text, "Press \"E\" to equip " + gv.azul_item(found)->name + " tier 3");
    EXPECT_EQ(gv.player1azulitem, held) << "an Azul item is taken on touch";

    press("Interact");
    EXPECT_EQ(gv.player1azulitem, found);
    EXPECT_EQ(gv.player1azultier, 3);
    ASSERT_EQ(world_items().size(), 1u) << "the old relic should stay on the ground";
    // The swap reuses the same world item: it now carries the old relic's key, tier and frame,
    // which is why `item` can still be read here.
    EXPECT_EQ(item->itemkey, held);
    EXPECT_EQ(item->itemtier, 1);
    EXPECT_EQ(item->Sprite->frame, gv.azul_item(held)->frame);
    // It is deselected although the hero still stands on it, so another press does not swap
    // straight back.
    EXPECT_FALSE(item->selected);
    EXPECT_TRUE(item->AzulLabel->text.empty());
    EXPECT_EQ(game_settings().get_int("LifetimeRecords", "azulitems"), 1);
    EXPECT_EQ(game_settings().get_int("LifetimeRecords", "items"), 1);

    // Stepping out and back selects it again; with no relic held it goes.
    hero_to(hero->global_position().x + 400);
    // The item is selected by the hero's arrival, so he has to leave its range and come back.
    hero_to(item->global_position().x);
    EXPECT_TRUE(item->selected);
    // With no relic held there is nothing to leave behind, so this pickup removes the item from
    // the world.
    gv.player1azulitem.reset();
    press("Interact");
    EXPECT_EQ(gv.player1azulitem, held);
    EXPECT_TRUE(world_items().empty());

    // The taken relic left the item box, so the next one is offered in turn.
    auto* next = place<WorldItem>("WORLD/WorldItem", hero->global_position().x, kFloor);
    next->velocity = {};
    next->azul = true;
    next->itemkey = found;
    seconds(0.7);
    EXPECT_TRUE(next->selected);
}
