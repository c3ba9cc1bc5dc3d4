// The Collector's displays on a real stage with the real hero: prices by tier
// and stage, the purse checked before a sale, one sale per display, the rising
// prices, the Azulstone orb, the trader's swap, the boss event's disable, and
// the Collector's choice of line and its speech bubble.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ChestTestStage.h"
#include "game/GameVariables.h"
#include "game/ui/PlayerPanel.h"
#include "game/world/props/Collector.h"
#include "game/world/props/CollectorsDisplay.h"

using namespace vethrim;

namespace {

// Puts displays, traders, orbs and the Collector on the flat stage, walks the hero up to them and
// presses the button, then checks purse, held items, labels and drops. Money, stage, difficulty
// and held items live in the shared game variables, so a test that depends on a price sets its
// inputs before it makes the display. A visit goes through hero_to and press, which step the tree
// so that the prop can notice first the hero and then the button. The tier draw and the choice of
// lines are checked by direct calls, without a prop.
class Collectors : public vethrim::testing::ChestStage {
protected:
    void SetUp() override {
        ChestStage::SetUp();
        // The Azul pool comes on top of the ordinary one from the base set-up, and before a test
        // makes a display, because a tier 3 offer must be an item that azul_item knows.
        game_variables().Set_Available_Azul_Items();
    }
    // A display of a fixed tier (none for an orb), made as the stage makes it.
    CollectorsDisplay* display(const std::string& asset, int tier, float x, bool growing = false) {
        auto node = eng::assets().instance(asset);
        // The raw pointer stays good after the move below, since the world then owns the node.
        // ASSERT cannot be used in a function that returns a value, so a wrong asset gives null
        // and the callers assert on the result.
        auto* d = dynamic_cast<CollectorsDisplay*>(node.get());
        EXPECT_TRUE(d) << asset;
        if (!d) return nullptr;
        // Tier and growth are set before add_child, so they are in place by the time the display
        // enters the stage and settles its offer and price.
        d->manualcontrol = true;
        d->manualtier = tier;
        d->growingcost = growing;
        world->add_child(std::move(node));
        d->set_global_position({x, kFloor});
        step();
        return d;
    }
    // Writes the count straight into the game variables instead of picking the item up. A key
    // joins the order list once, so holding it again changes just the count, while a key that a
    // trade removed is appended anew. The signal comes last, when count and list already agree.
    void hold(const std::string& key, int count) {
        auto& gv = game_variables();
        gv.set_item_count(key, count);
        if (std::find(gv.itemorder.begin(), gv.itemorder.end(), key) == gv.itemorder.end()) gv.itemorder.push_back(key);
        world->Update_Player_Level.emit();
    }
    // Looks at the order list and not at the count, because a trade has to keep both in step: an
    // item that falls to 0 must leave the list too.
    bool holds(const std::string& key) const {
        const auto& o = game_variables().itemorder;
        return std::find(o.begin(), o.end(), key) != o.end();
    }
};

}  // namespace

TEST_F(Collectors, TierDrawFollowsTheTable) {
    // The rolls sit on the edges of the bands: 1 to 64 gives tier 0, 65 to 97 tier 1, 98 tier 2,
    // 99 and 100 tier 3. For a trader 99 and 100 give tier 0 instead.
    struct Case {
        int r, standard, trader;
    } cases[] = {{1, 0, 0}, {64, 0, 0}, {65, 1, 1}, {97, 1, 1}, {98, 2, 2}, {99, 3, 0}, {100, 3, 0}};
    for (auto& c : cases) {
        EXPECT_EQ(CollectorsDisplay::tier_for(c.r, false), c.standard) << c.r;
        EXPECT_EQ(CollectorsDisplay::tier_for(c.r, true), c.trader) << c.r;
    }
}

TEST_F(Collectors, PriceByKindTierStageAndDifficulty) {
    // Money prices are base x difficulty x (1 + 0.25 for each stage after the first), with bases
    // 45, 90 and 135. Tier 1 at stage 3 and difficulty 1.2 is 90 x 1.2 x 1.5 = 162; at stage 2 it
    // is 90 x 1.25 = 112.5, cut to 112. Fractions are dropped, yet a product a hair below a whole
    // number must still count as whole. Azulstone prices do not follow stage or difficulty.
    struct Case {
        const char* asset;
        int tier;
        int stagetype, stage;
        double difficulty;
        int cost;
        std::string text;
    } cases[] = {
        {"WORLD/PROPS/CollectorsDisplay", 1, 0, 3, 1.2, 162, "162"},  // 161.999... in doubles
        {"WORLD/PROPS/CollectorsDisplay", 0, 1, 1, 1.0, 45, "45"},
        {"WORLD/PROPS/CollectorsDisplay", 1, 1, 2, 1.0, 112, "112"},
        {"WORLD/PROPS/CollectorsDisplay", 2, 1, 4, 1.5, 2, "2 AZULSTONE"},
        {"WORLD/PROPS/CollectorsDisplay", 3, 1, 4, 1.5, 1, "1 AZULSTONE"},
        // Outside the Collector's stage an Azul item costs the rare item price in money.
        {"WORLD/PROPS/CollectorsDisplay", 3, 0, 1, 1.0, 135, "135"},
        {"WORLD/PROPS/CollectorsDisplay", 2, 0, 2, 1.0, 168, "168"},
        {"WORLD/PROPS/AzulOrbPlinth", 0, 1, 2, 1.0, 168, "168"},
        {"WORLD/PROPS/ItemTrader", 1, 1, 5, 2.0, 0, ""},
    };
    auto& gv = game_variables();
    float x = 600;
    for (auto& c : cases) {
        // Stage type, stage and difficulty must be set before the display is made, as its price
        // comes from them. Earlier displays stay where they are, well away from the hero at x =
        // 100.
        world->stagetype = c.stagetype;
        gv.stage = c.stage;
        gv.difficulty = c.difficulty;
        auto* d = display(c.asset, c.tier, x += 10);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->cost, c.cost) << c.asset << " tier " << c.tier << " stage " << c.stage;
        EXPECT_EQ(d->Price->text, c.text) << c.asset << " tier " << c.tier;
        // Holds both ways: an orb has no item key, and the other displays, the trader with its
        // cost of 0 included, must have one.
        EXPECT_EQ(d->itemkey.empty(), d->orb()) << c.asset;
    }
    auto node = eng::assets().instance("WORLD/PROPS/CollectorsDisplay");
    auto* free = dynamic_cast<CollectorsDisplay*>(node.get());
    ASSERT_TRUE(free);
    // Stage 5 and difficulty 2.0 of the last case still apply here, so the cost of 0 comes from
    // this flag and not from a low price.
    free->testmode = true;
    world->add_child(std::move(node));
    step();
    EXPECT_EQ(free->cost, 0);
}

TEST_F(Collectors, TooLittleMoneyRefusesThenOneSaleDropsTheItem) {
    auto& gv = game_variables();
    gv.stage = 1;
    // 10 is short of the tier 0 price, which is 45 at stage 1.
    gv.money = 10;
    auto* d = display("WORLD/PROPS/CollectorsDisplay", 0, 600);
    ASSERT_TRUE(d);
    hero_to(600);
    EXPECT_EQ(d->Label->text, "NOT ENOUGH \nAZUL DUST");
    EXPECT_TRUE(d->Label->visible && d->Price->visible);
    press("Interact");
    EXPECT_EQ(gv.money, 10);
    EXPECT_FALSE(d->open);
    EXPECT_TRUE(world_items().empty());

    gv.money = 100;
    // The hero has to leave and come back, so that the display meets him again with the fuller
    // purse.
    hero_to(100);
    EXPECT_FALSE(d->Label->visible || d->Price->visible);
    hero_to(600);
    EXPECT_EQ(d->Label->text, "PRESS \"E\" TO PURCHASE");
    press("Interact");
    // 100 - 45 = 55.
    EXPECT_EQ(gv.money, 55);
    EXPECT_TRUE(d->open);
    EXPECT_FALSE(d->Item->visible || d->Label->visible || d->Price->visible);
    auto items = world_items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->itemkey, d->itemkey);
    EXPECT_FALSE(items[0]->azul);
    // The item is free to move in the frames since the sale, hence the wide tolerance around the
    // drop height.
    EXPECT_NEAR(items[0]->global_position().y, kFloor - CollectorsDisplay::kDropHeight, 20);

    // Sold once: walking back and pressing again takes nothing more.
    hero_to(100);
    hero_to(600);
    press("Interact");
    EXPECT_EQ(gv.money, 55);
    // At most one and not exactly one, because the hero walks through the drop and may have picked
    // it up.
    EXPECT_LE(world_items().size(), 1u);
}

TEST_F(Collectors, AnAzulItemOnTheCollectorsStageCostsOneAzulstone) {
    auto& gv = game_variables();
    // Plenty of money and no Azulstone: the one must not stand in for the other.
    gv.money = 1000;
    gv.azulstone = 0;
    auto* d = display("WORLD/PROPS/CollectorsDisplay", 3, 600);
    ASSERT_TRUE(d);
    hero_to(600);
    EXPECT_EQ(d->Label->text, "NOT ENOUGH \nAZULSTONES");
    press("Interact");
    EXPECT_FALSE(d->open);

    gv.azulstone = 3;
    hero_to(100);
    hero_to(600);
    press("Interact");
    EXPECT_EQ(gv.azulstone, 2);
    EXPECT_EQ(gv.money, 1000);
    auto items = world_items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0]->azul);
    // The display's tier 3 does not carry over to the drop, which lies there as tier 1 with its
    // azul flag set.
    EXPECT_EQ(items[0]->itemtier, 1);
    EXPECT_EQ(items[0]->itemkey, d->itemkey);
    EXPECT_TRUE(gv.azul_item(d->itemkey));
}

TEST_F(Collectors, ASaleRaisesTheGrowingPricesOfTheUnsoldCommonAndUncommonDisplays) {
    auto& gv = game_variables();
    gv.stage = 1;
    gv.money = 1000;
    // The displays stand 300 apart, so the hero is at one of them at a time. Two are there to stay
    // put: fixed has growth turned off, and rare has it on but is priced in Azulstone.
    auto* bought = display("WORLD/PROPS/CollectorsDisplay", 0, 600, true);
    auto* other = display("WORLD/PROPS/CollectorsDisplay", 1, 900, true);
    auto* fixed = display("WORLD/PROPS/CollectorsDisplay", 1, 1200, false);
    auto* rare = display("WORLD/PROPS/CollectorsDisplay", 2, 1500, true);
    auto* orb = display("WORLD/PROPS/AzulOrbPlinth", 0, 1800, true);
    ASSERT_TRUE(bought && other && fixed && rare && orb);
    hero_to(600);
    press("Interact");
    ASSERT_TRUE(bought->open);
    EXPECT_EQ(bought->cost, 45);
    // One sale multiplies a growing money price by 1.2: 90 becomes 108 here, and the orb's 135
    // becomes 162.
    EXPECT_EQ(other->cost, 108);
    EXPECT_EQ(other->Price->text, "108");
    EXPECT_EQ(fixed->cost, 90);
    EXPECT_EQ(rare->cost, 2);
    EXPECT_EQ(orb->cost, 162);

    // The orb's own sale raises the others again, but not itself.
    hero_to(1800);
    press("Interact");
    EXPECT_TRUE(orb->open);
    EXPECT_EQ(gv.azulstone, 1);
    // The orb is paid at its raised price, which leaves 793.
    EXPECT_EQ(gv.money, 1000 - 45 - 162);
    EXPECT_EQ(orb->cost, 162);
    // The raises compound: 90 x 1.2 x 1.2 = 129.6, cut to 129. The display sold first is open and
    // keeps its 45.
    EXPECT_EQ(other->cost, 129);
    EXPECT_EQ(bought->cost, 45);
}

TEST_F(Collectors, ATradeSwapsExactlyOneHeldItemOfTheTier) {
    auto& gv = game_variables();
    auto* d = display("WORLD/PROPS/ItemTrader", 1, 600);
    ASSERT_TRUE(d);
    ASSERT_EQ(gv.item(d->itemkey)->tier, 1);
    auto tier1 = gv.available_items(1);
    // The offer is not known beforehand, so the item to give away is chosen here as a tier 1 item
    // that differs from it. This needs at least two items in that tier.
    std::string other = tier1[0] == d->itemkey ? tier1[1] : tier1[0];

    // Holding only the offer itself (and a common item) leaves nothing to trade.
    hold(d->itemkey, 1);
    hold("whetstone", 2);
    hero_to(600);
    EXPECT_EQ(d->Label->text, "NO AVAILABLE ITEMS");
    press("Interact");
    EXPECT_TRUE(world_items().empty());

    hold(other, 1);
    ASSERT_TRUE(gv.player1UI && gv.player1UI->item_icon(other));
    hero_to(100);
    hero_to(600);
    EXPECT_EQ(d->Label->text, "PRESS \"E\" TO TRADE");
    press("Interact");
    // The item given away must leave the count, the order list and the panel together, or one of
    // them would still show something the hero no longer has. The offer's own count stays 1,
    // because the new copy lies on the stage and is not yet held.
    EXPECT_EQ(gv.item_count(other), 0);
    EXPECT_FALSE(holds(other));
    EXPECT_EQ(gv.player1UI->item_icon(other), nullptr);
    EXPECT_EQ(gv.item_count(d->itemkey), 1);
    EXPECT_EQ(gv.item_count("whetstone"), 2);
    auto items = world_items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->itemkey, d->itemkey);
    EXPECT_TRUE(d->open);
    EXPECT_FALSE(d->Label->visible);

    // After the pause the display looks again: the offer alone is left.
    seconds(1.1);
    // 1.1 seconds are 66 frames. The display opens for business again while the hero still stands
    // there, without a new approach.
    EXPECT_FALSE(d->open);
    EXPECT_TRUE(d->Label->visible);
    EXPECT_EQ(d->Label->text, "NO AVAILABLE ITEMS");

    // A stack of two loses one and keeps its place; the trader serves again.
    hold(other, 2);
    hero_to(100);
    hero_to(600);
    press("Interact");
    EXPECT_EQ(gv.item_count(other), 1);
    EXPECT_TRUE(holds(other));
    seconds(1.1);
    // One copy of the other item is left, so there is still something to trade after the pause.
    EXPECT_EQ(d->Label->text, "PRESS \"E\" TO TRADE");
}

TEST_F(Collectors, TheBossEventDisablesADisplay) {
    auto& gv = game_variables();
    // Far more than a tier 0 display costs, so a press that takes nothing cannot be a refusal for
    // lack of money.
    gv.money = 1000;
    auto* d = display("WORLD/PROPS/CollectorsDisplay", 0, 600);
    ASSERT_TRUE(d);
    // Toggled before the hero comes near, because the approach that follows must not make the
    // display interactable again.
    d->Boss_Altar_Toggle(true);
    EXPECT_FALSE(d->Item->visible || d->glow->enabled);
    hero_to(600);
    EXPECT_FALSE(d->interactable || d->Label->visible || d->Price->visible);
    press("Interact");
    EXPECT_EQ(gv.money, 1000);
    EXPECT_TRUE(world_items().empty());
}

TEST_F(Collectors, TheCollectorsLines) {
    // Repeated 20 times because the intro may differ from call to call. The azulmancer must get
    // his own line each time, while the marauder gets one of the shared intros.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Collector::First_Line(1, "azulmancer"), Collector::hero_lines().at("azulmancer").front());
        auto intro = Collector::First_Line(1, "marauder");
        const auto& intros = Collector::intro_lines();
        EXPECT_NE(std::find(intros.begin(), intros.end(), intro), intros.end());
    }
    auto in = [](const std::vector<std::string>& list, const std::string& l) {
        return std::find(list.begin(), list.end(), l) != list.end();
    };
    // The draws mark the bands: 0 to 69 a base line, 70 to 89 a humorous one, 90 to 99 the hero's
    // own. Just membership is checked, since the base and humor lists hold several lines.
    struct Case {
        int r;
        std::string hero;
        const std::vector<std::string>* list;
    } cases[] = {
        {0, "wayfarer", &Collector::base_lines()},       {69, "wayfarer", &Collector::base_lines()},
        {70, "wayfarer", &Collector::humor_lines()},     {89, "wayfarer", &Collector::humor_lines()},
        {90, "wayfarer", &Collector::hero_lines().at("wayfarer")},
        {99, "bounty hunter", &Collector::hero_lines().at("bounty hunter")},
    };
    for (auto& c : cases) EXPECT_TRUE(in(*c.list, Collector::Line_For(c.r, c.hero))) << c.r << " " << c.hero;
    EXPECT_EQ(Collector::base_lines().size(), 6u);
    EXPECT_EQ(Collector::humor_lines().size(), 5u);
    EXPECT_EQ(Collector::intro_lines().size(), 4u);
    // A missing hero makes at() throw and fails the test. A list of exactly one line is also what
    // lets front() stand for the whole list in the other checks.
    for (const char* h : {"wayfarer", "azulmancer", "marauder", "bounty hunter", "pathfinder", "nomad"})
        EXPECT_EQ(Collector::hero_lines().at(h).size(), 1u) << h;
}

TEST_F(Collectors, TheCollectorSpeaksWhenTheHeroComesNear) {
    auto& gv = game_variables();
    gv.stage = 1;
    // Set before the hero comes near, so that the line spoken, and with it the time it takes to
    // type, is known below.
    gv.player1character = "azulmancer";
    auto* c = place<Collector>("WORLD/PROPS/Collector", 900);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->Dialog->visible);
    hero_to(900);
    EXPECT_TRUE(c->Dialog->active && c->Dialog->visible);
    // The cooldown must outlast the typing, holding and erasing that follow, because the last
    // check relies on it still running.
    EXPECT_FALSE(c->TextCooldown->is_stopped());
    const std::string& line = Collector::hero_lines().at("azulmancer").front();
    // One type step for each character, and 0.2 seconds to spare.
    seconds(DialogBox::kTypeStep * double(line.size()) + 0.2);
    EXPECT_EQ(c->Dialog->shown, line.size());
    EXPECT_EQ(c->Dialog->Text->text.find('\t'), std::string::npos);
    // Held, then erased and hidden.
    seconds(c->Dialog->Timer->wait_time + DialogBox::kEraseStep * double(line.size()) + 0.3);
    // The time waited is the hold read from the dialog's own timer, one erase step for each
    // character and 0.3 seconds to spare.
    EXPECT_FALSE(c->Dialog->active);
    EXPECT_FALSE(c->Dialog->visible);
    // Coming back while the cooldown runs says nothing new.
    hero_to(100);
    hero_to(900);
    EXPECT_FALSE(c->Dialog->visible);
}
