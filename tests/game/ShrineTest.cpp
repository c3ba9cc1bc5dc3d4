// Shrines on the flat prop stage: the Unknown God's draw table, each of its
// gifts given once, and the Red Lady's offering.
#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/characters/RunQueries.h"
#include "game/ChestTestStage.h"
#include "game/world/props/Shrine.h"

using namespace vethrim;
using vethrim::testing::ChestStage;

namespace {

using Shrines = ChestStage;

// Sums the counts of the mutationlist entries of one tier, so a test can compare the total before
// and after a gift without knowing which mutation was drawn. Two entries of tier 0 with counts 2
// and 1 give 3; a tier with no entry gives 0.
int mutations_of_tier(int tier) {
    int n = 0;
    for (auto& [key, r] : game_variables().mutationlist)
        if (r.tier == tier) n += r.count;
    return n;
}

}  // namespace

TEST(ShrineDraw, RunningTotalsFixEachOutcome) {
    // Each outcome has two rows, its first and its last roll, so a boundary moved either way
    // fails. The widths they fix are 25, 15, 5, 30, 35, 10, 5 and 5.
    struct Case {
        int r;
        const char* outcome;
    } cases[] = {{0, "commonmutation"}, {24, "commonmutation"}, {25, "uncommonmutation"}, {39, "uncommonmutation"},
                 {40, "raremutation"},  {44, "raremutation"},   {45, "common"},           {74, "common"},
                 {75, "uncommon"},      {109, "uncommon"},      {110, "rare"},            {119, "rare"},
                 {120, "azul"},         {124, "azul"},          {125, "azulstone"},       {129, "azulstone"}};
    // One more than the last roll in the table: rolls run from 0 to 129.
    EXPECT_EQ(Shrine::total_weight(), 130);
    for (auto& c : cases) EXPECT_EQ(Shrine::outcome_for(c.r), c.outcome) << "r = " << c.r;
}

TEST_F(Shrines, PromptsAndTheDrawnItemMatchTheKind) {
    auto* god = place<Shrine>("WORLD/PROPS/ShrineToTheUnknownGod", 600);
    auto* lady = place<Shrine>("WORLD/PROPS/ShrineToTheRedLady", 900);
    ASSERT_TRUE(god && lady);
    EXPECT_EQ(god->Label->text, "Press \"E\" to pray to an Unknown God");
    EXPECT_EQ(lady->Label->text, "Press \"E\" to offer to the red lady");
    EXPECT_NE(god->ControllerLabel->text.find("[/img] TO PRAY TO AN UNKNOWN GOD}"), std::string::npos);
    EXPECT_NE(lady->ControllerLabel->text.find("[/img] TO OFFER TO THE RED LADY}"), std::string::npos);
    // Only the god's shrine draws an outcome; the lady's type stays empty.
    EXPECT_TRUE(lady->type.empty());
    // Item outcomes carry an unlocked item of their tier from the start.
    for (int seed = 1; seed <= 40; ++seed) {
        // A fixed seed makes each draw repeatable, so a failure comes back on the next run.
        eng::rng().set_seed(uint64_t(seed));
        god->Draw_Outcome();
        const auto& gv = game_variables();
        if (god->type == "common" || god->type == "uncommon" || god->type == "rare") {
            int tier = god->type == "common" ? 0 : god->type == "uncommon" ? 1 : 2;
            auto avail = gv.available_items(tier);
            EXPECT_NE(std::find(avail.begin(), avail.end(), god->itemkey), avail.end()) << god->itemkey;
        } else if (god->type == "azul") {
            ASSERT_TRUE(gv.azul_item(god->itemkey));
            EXPECT_TRUE(gv.azul_item(god->itemkey)->unlocked);
        } else {
            // Mutations and azulstones name no item. The same shrine is drawn again for each seed,
            // so this also catches a key left over from an earlier item draw.
            EXPECT_TRUE(god->itemkey.empty());
        }
    }
}

TEST_F(Shrines, EachGiftIsGivenOnceOnTheFirstInteract) {
    auto& gv = game_variables();
    std::string azulkey;
    // Leaves the last key of the list in azulkey; which azul item it is does not matter here.
    for (auto& [key, r] : gv.azulitemlist) azulkey = key;
    std::string itemkey = gv.available_items(1).front();
    struct Case {
        const char* type;
        std::string key;
    } cases[] = {{"commonmutation", ""}, {"raremutation", ""}, {"azulstone", ""}, {"uncommon", itemkey}, {"azul", azulkey}};
    // The step is added before placing, so the shrines stand at 600, 900, 1200 and so on, each new
    // and unopened.
    float x = 300;
    for (auto& c : cases) {
        auto* s = place<Shrine>("WORLD/PROPS/ShrineToTheUnknownGod", x += 300);
        ASSERT_TRUE(s);
        // Replaces whatever the shrine drew by itself, so the case and not the generator decides
        // the gift. It has to happen before the first press.
        s->type = c.type;
        s->itemkey = c.key;
        int icons = 0;
        // The handler holds a reference to icons, which lives for one pass of the loop, so it is
        // disconnected before the pass ends.
        auto counted = world->Add_Mutation_Icon.connect([&](const std::string&) { ++icons; });
        // Gifts from earlier cases stay in the game variables and the world, so each case measures
        // against totals taken just before its own presses.
        int common = mutations_of_tier(0), rare = mutations_of_tier(2), stones = gv.azulstone;
        size_t items = world_items().size();
        hero_to(x);
        EXPECT_TRUE(s->NameLabel->visible && s->Label->visible) << c.type;
        // Three presses, while the checks below allow a single gift: a shrine that stayed usable
        // would add 3.
        for (int i = 0; i < 3; ++i) press("Interact");
        EXPECT_TRUE(s->open);
        EXPECT_FALSE(s->Label->visible || s->NameLabel->visible || s->glow->enabled || s->Accent->emitting);
        std::string t = c.type;
        // The comparison counts as 0 or 1, so the total must grow by one for this type and stay
        // put for the others.
        EXPECT_EQ(mutations_of_tier(0), common + (t == "commonmutation")) << t;
        EXPECT_EQ(mutations_of_tier(2), rare + (t == "raremutation")) << t;
        EXPECT_EQ(icons, t.find("mutation") != std::string::npos ? 1 : 0) << t;
        EXPECT_EQ(gv.azulstone, stones + (t == "azulstone")) << t;
        auto now = world_items();
        // Stops the test on a mismatch, because the newest item is read from the back of the list
        // below.
        ASSERT_EQ(now.size(), items + (c.key.empty() ? 0 : 1)) << t;
        if (!c.key.empty()) {
            WorldItem* w = now.back();
            EXPECT_EQ(w->itemkey, c.key);
            EXPECT_EQ(w->azul, t == "azul");
            if (t == "azul") {
                EXPECT_EQ(w->itemtier, 1);
            }
        }
        counted.disconnect();
        hero_to(100);
    }
}

TEST_F(Shrines, TheRedLadyHalvesHealthRedirectsThePortalAndUnlocksTheMask) {
    // The order matters: the first pass needs the mask still locked, and its offering leaves it
    // unlocked.
    for (bool unlockedbefore : {false, true}) {
        if (unlockedbefore) Unlock_Item("priestess_mask");
        world->redladystage = false;
        auto* lady = place<Shrine>("WORLD/PROPS/ShrineToTheRedLady", unlockedbefore ? 1200 : 600);
        ASSERT_TRUE(lady);
        // Clears the debuff left by the previous pass and recomputes the stats, so that full is
        // the undiminished health that the half is measured from.
        hero->redladydebuff = 0;
        hero->Update_Stats();
        double full = hero->maxhealth;
        // Read after the unlock above, so only an unlock made by the offering itself can change
        // the count.
        auto unlocks = game_settings().get_int("LifetimeRecords", "unlocks");
        hero_to(lady->global_position().x);
        EXPECT_TRUE(lady->selectedcharacter.get() == hero);
        press("Interact");
        EXPECT_DOUBLE_EQ(hero->maxhealth, full * 0.5) << unlockedbefore;
        EXPECT_TRUE(world->redladystage);
        EXPECT_FALSE(item_locked("priestess_mask"));
        EXPECT_EQ(game_settings().get_int("LifetimeRecords", "unlocks"), unlocks + (unlockedbefore ? 0 : 1));
        EXPECT_TRUE(lady->glow->enabled && lady->Accent->emitting);
        press("Interact");
        // A second halving would leave a quarter: from 100 the health must stay at 50, not fall to
        // 25.
        EXPECT_DOUBLE_EQ(hero->maxhealth, full * 0.5) << "offered twice";
        hero_to(100);
    }
}

TEST_F(Shrines, ABossEventDisablesThemForGood) {
    auto* god = place<Shrine>("WORLD/PROPS/ShrineToTheUnknownGod", 600);
    auto* lady = place<Shrine>("WORLD/PROPS/ShrineToTheRedLady", 900);
    ASSERT_TRUE(god && lady);
    // A fixed gift with a plain counter, so a prayer that still worked would show in azulstone.
    god->type = "azulstone";
    // Both are switched off before the hero comes near, so neither prompt has been shown yet when
    // it happens.
    god->Boss_Altar_Toggle(true);
    lady->Boss_Altar_Toggle(true);
    EXPECT_FALSE(god->glow->enabled || god->Accent->emitting);
    int stones = game_variables().azulstone;
    hero_to(600);
    press("Interact");
    hero_to(900);
    press("Interact");
    EXPECT_FALSE(god->open || lady->open || world->redladystage);
    EXPECT_EQ(game_variables().azulstone, stones);
    EXPECT_FALSE(god->Label->visible || lady->Label->visible);
}
