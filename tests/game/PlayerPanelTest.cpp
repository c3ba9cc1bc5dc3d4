// The player panel: health, experience and level, the item row and its
// popups, skill cooldowns and charges, buffs, the HUD's mutation row, and what
// happens when the hero or the panel goes first. Standalone panels check the
// rules; a real stage checks that the hero's and the director's events arrive.
#include <gtest/gtest.h>

#include "engine/io/Assets.h"
#include "engine/text/StringTable.h"
#include "game/DevGrants.h"
#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/ui/HUD.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/PlayerPanelMutations.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/WorldItem.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Holds one emission of the panel's itemdescription event. Tests keep them in arrival order, so
// they can count popups as well as read them.
struct Popup {
    std::string title, text;
};

// The shipped texts in both locales, for the tests that read them; the table is
// left empty again for the other suites.
struct ShippedStrings {
    ShippedStrings() {
        // Loading selects no locale, so a test reads whichever one is current until it calls
        // set_locale itself.
        for (const char* l : {"en", "ru"})
            eng::strings().load_locale(l, std::string(VETHRIM_ASSET_DIR) + "/strings/" + l + ".po");
    }
    // Puts "en" back as well as emptying the table, because LevelTextAndExperienceRange switches
    // to "ru" and does not switch back.
    ~ShippedStrings() {
        eng::strings().clear();
        eng::strings().set_locale("en");
    }
};

// A panel on its own in a tree: the rules without a stage.
class Panel : public vethrim::testing::GameFixture {
protected:
    // Declared before the tree, so the strings are loaded before any node exists and are cleared
    // only after the tree and its nodes have been destroyed.
    ShippedStrings texts;
    eng::SceneTree tree;
    // Points into the tree, which owns the panel. It stays null until make_panel runs, so tests
    // can prepare the game variables first.
    PlayerPanel* panel = nullptr;
    std::vector<Popup> popups;

    // The listener is attached after add_child, so popups holds what the panel emits from that
    // point on.
    void make_panel() {
        panel = static_cast<PlayerPanel*>(tree.root()->add_child(std::make_unique<PlayerPanel>()));
        panel->itemdescription.connect([this](const std::string& t, const std::string& d) { popups.push_back({t, d}); });
    }
    // Mimics a pick-up without a world item. Update_Item_List is given only the key, so the new
    // count has to be in the game variables before the call.
    void pick_up(const std::string& key) {
        auto& gv = game_variables();
        gv.set_item_count(key, gv.item_count(key) + 1);
        panel->Update_Item_List(key);
    }
    // Keeps three states apart: "(none)" for no icon, "(hidden)" for an icon whose stack label is
    // switched off, and otherwise the label itself. A visible but empty label therefore comes back
    // as "", which the trade test relies on.
    std::string stack_of(const std::string& key) const {
        ItemIcon* icon = panel->item_icon(key);
        return icon ? (icon->labelvisible ? icon->label : "(hidden)") : "(none)";
    }
    // Advances the tree by whole fixed frames rather than by wall-clock time. The tests here
    // reckon 60 frames to a second.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
};

// A real Plains stage with the Wayfarer.
class PanelOnStage : public vethrim::testing::GameFixture {
protected:
    ShippedStrings texts;
    eng::SceneTree tree;
    // These four point at nodes the stage owns. Once a test frees the hero or the panel, the
    // matching pointers dangle and must not be followed, so anything needed later is copied out
    // beforehand.
    WorldMaster* world = nullptr;
    PlayerPanel* panel = nullptr;
    Character* hero = nullptr;
    PlayerController* controller = nullptr;

    // Grants such as "whetstone:2" are applied before the stage is started, so the hero and the
    // panel begin with them already counted. The function returns void because the ASSERT_ macros
    // need that.
    void start(const std::vector<std::string>& grants = {}) {
        std::string error;
        ASSERT_TRUE(apply_grants(grants, error)) << error;
        world = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
        ASSERT_NE(world, nullptr);
        panel = world->hud->PlayerUI;
        ASSERT_NE(panel, nullptr);
        hero = dynamic_cast<Character*>(world->player1.get());
        ASSERT_NE(hero, nullptr);
        controller = hero->find_child_of_type<PlayerController>();
        ASSERT_NE(controller, nullptr);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
};

}  // namespace

// The globe and the text treat fractions differently: with 50.7 of 99.9 the globe keeps 50.7,
// while the text cuts both numbers to "50/99". Health is held between 0 and the maximum first, so
// 150 of 120 fills to 120 and -5 reads as 0. With a maximum of 0 the result is "0/0", whatever the
// health.
TEST_F(Panel, HealthGlobeClampsAndTruncates) {
    make_panel();
    struct Case {
        double maxhealth, health, fill;
        const char* text;
    } cases[] = {
        {120, 87, 87, "87/120"}, {120, 150, 120, "120/120"}, {120, -5, 0, "0/120"}, {99.9, 50.7, 50.7, "50/99"},
        {0, 10, 0, "0/0"},
    };
    // One panel serves all the cases, so each update must also replace the range and fill left by
    // the case before it.
    for (auto& c : cases) {
        panel->Update_Status_HUD(c.maxhealth, c.health);
        EXPECT_DOUBLE_EQ(panel->HealthGlobe->value, c.fill) << c.text;
        EXPECT_DOUBLE_EQ(panel->HealthGlobe->max_value, std::max(0.0, c.maxhealth)) << c.text;
        EXPECT_EQ(panel->HealthNumber->text, c.text);
    }
}

// The bar measures progress within the current level and not the total. With thresholds 60 and 170
// and 100 experience, its range is 170 - 60 = 110 and its value 100 - 60 = 40. Levels below ten
// are padded to two digits.
TEST_F(Panel, LevelTextAndExperienceRange) {
    make_panel();
    auto& gv = game_variables();
    gv.previouslevelthreshold = 60;
    gv.levelthreshold = 170;
    gv.playerexperience = 100;
    // The first element names std::pair so that the type of the list can be deduced; the braced
    // elements after it are converted to that type.
    for (auto [level, text] : {std::pair{1, "LEVEL: 01"}, {9, "LEVEL: 09"}, {10, "LEVEL: 10"}, {12, "LEVEL: 12"}}) {
        gv.playerlevel = level;
        panel->Update_Experience_Bar();
        EXPECT_EQ(panel->ExperienceLabel->text, text);
    }
    EXPECT_DOUBLE_EQ(panel->ExperienceBar->max_value, 110);
    EXPECT_DOUBLE_EQ(panel->ExperienceBar->value, 40);

    // Text already on the panel is checked again only after another update, which looks the label
    // up in the new locale. The level is still 12 from the last round of the loop.
    ASSERT_TRUE(eng::strings().set_locale("ru"));
    panel->Update_Experience_Bar();
    EXPECT_EQ(panel->ExperienceLabel->text, "УРОВЕНЬ: 12");
}

// Icons are kept per key and popups per pick-up: two whetstones and one lamp_root give two icons
// but three popups. The row follows the order of first pick-up, so the second whetstone only
// raises a stack.
TEST_F(Panel, PickUpsStackAndEachShowsItsPopup) {
    make_panel();
    pick_up("whetstone");
    EXPECT_EQ(panel->item_keys(), std::vector<std::string>{"whetstone"});
    EXPECT_EQ(stack_of("whetstone"), "(hidden)") << "a first stack has no stack text";
    pick_up("whetstone");
    EXPECT_EQ(stack_of("whetstone"), "x2");
    pick_up("lamp_root");
    EXPECT_EQ(panel->item_keys(), (std::vector<std::string>{"whetstone", "lamp_root"}));
    ASSERT_EQ(popups.size(), 3u);
    // Expected texts come from the item record, so rewording an item does not break this test.
    const ItemRecord* whetstone = game_variables().item("whetstone");
    EXPECT_EQ(popups[0].title, whetstone->name);
    EXPECT_EQ(popups[0].text, whetstone->shorttext);
    EXPECT_EQ(popups[1].title, whetstone->name);
    // Hover text: name and effects, upper-cased.
    EXPECT_EQ(panel->item_icon("whetstone")->Tooltip, upper_text(whetstone->name) + "\n" + upper_text(whetstone->description));
}

// A panel created when items are already held, as on entering a new stage, builds its row from
// itemorder. The order used here is not alphabetical, so a row sorted by key would fail.
TEST_F(Panel, RebuildKeepsTheOrderAndShowsNoPopup) {
    const std::vector<std::string> order{"lamp_root", "whetstone", "bottomless_quiver", "liquid_courage", "canopic_jar"};
    auto& gv = game_variables();
    // Each item gets its position plus one as its count, which makes the labels tell the icons
    // apart: lamp_root has 1 and hides its label, canopic_jar has 5 and shows "x5".
    for (size_t i = 0; i < order.size(); ++i) gv.set_item_count(order[i], int(i) + 1);
    gv.itemorder = order;
    make_panel();
    EXPECT_EQ(panel->item_keys(), order);
    EXPECT_EQ(stack_of("lamp_root"), "(hidden)");
    EXPECT_EQ(stack_of("canopic_jar"), "x5");
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(panel->itemrebuild);
}

// As with a pick-up, the count is changed first and the panel told afterwards. A count still above
// zero keeps the icon; a count of zero drops it.
TEST_F(Panel, TradesTakeStacksAwayWithoutPopups) {
    make_panel();
    auto& gv = game_variables();
    pick_up("whetstone");
    pick_up("whetstone");
    pick_up("lamp_root");
    popups.clear();
    gv.set_item_count("whetstone", 1);
    panel->Remove_Item("whetstone");
    // Falling from two stacks to one empties the label but leaves it visible, unlike a first
    // pick-up, whose label is hidden.
    EXPECT_EQ(stack_of("whetstone"), "");
    gv.set_item_count("lamp_root", 0);
    panel->Remove_Item("lamp_root");
    // The key leaves the list at once, before the icon's node is freed. The same check after the
    // frame shows that freeing the node does not disturb the row.
    EXPECT_EQ(panel->item_keys(), std::vector<std::string>{"whetstone"});
    EXPECT_TRUE(popups.empty());
    step();  // the removed icon is freed at the end of the frame
    EXPECT_EQ(panel->item_keys(), std::vector<std::string>{"whetstone"});
}

// While running, the slot shows the whole seconds left plus one, so 4.48 reads "5" and 0.5 reads
// "1". Only the text set at the start is the plain whole part, "4" for 4.5. That is why the
// recorded sequence begins with "5" although the first text was "4".
TEST_F(Panel, CooldownCountsDownWholeSecondsThenEmpties) {
    make_panel();
    panel->Update_Cooldowns(0, 4.5, 8, 12);
    EXPECT_DOUBLE_EQ(panel->Skill_1->UseBar->max_value, 4.5);
    panel->Skill_Cooldown_Start(false, true, false, false);
    EXPECT_EQ(panel->Skill_1->Time->text, "4") << "the whole part of the maximum at the start";
    EXPECT_DOUBLE_EQ(panel->Skill_1->UseBar->value, 4.5);
    std::vector<std::string> shown;
    // Five seconds of frames cover the 4.5 second cooldown with half a second to spare, so the
    // final empty text is recorded too.
    for (int i = 0; i < 60 * 5; ++i) {
        step();
        const std::string& t = panel->Skill_1->Time->text;
        // Only changes are stored, so many frames with the same number become one entry.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", ""}));
    EXPECT_DOUBLE_EQ(panel->Skill_1->UseBar->value, 0);
    EXPECT_TRUE(panel->Skill_2->Time->text.empty()) << "only the flagged slot started";
}

TEST_F(Panel, OnlyTheFirstFlagStartsAndResetClearsAll) {
    make_panel();
    panel->Update_Cooldowns(0, 2, 3, 4);
    panel->Update_Cooldowns(0, 2, 3, 4);
    EXPECT_DOUBLE_EQ(panel->BasicAttack->UseBar->max_value, 1) << "a 0 basic-attack cooldown leaves the slot alone";
    // Both Skill_2 and Skill_3 are flagged, and only the earlier one may start.
    panel->Skill_Cooldown_Start(false, false, true, true);
    EXPECT_TRUE(panel->Skill_2->running());
    EXPECT_FALSE(panel->Skill_3->running());
    // Starts the remaining slot by itself, so two slots are running when the reset comes. Ten
    // frames are far less than their 3 and 4 seconds, so neither can have run out on its own.
    panel->Skill_Cooldown_Start(false, false, false, true);
    step(10);
    panel->Reset_Cooldowns();
    for (SkillSlot* s : panel->slots) {
        EXPECT_FALSE(s->running()) << s->name();
        EXPECT_TRUE(s->Time->text.empty()) << s->name();
        EXPECT_DOUBLE_EQ(s->UseBar->value, 0) << s->name();
    }
}

// A count of one is normally left blank, since a skill with a single charge needs no number.
// Skill_1 is the exception: while it recharges, a last remaining charge is shown as "1". Zero is
// blank in either state.
TEST_F(Panel, ChargesShowAboveOneAndSkillOnesLastChargeWhileRecharging) {
    make_panel();
    panel->Update_Cooldowns(0, 3, 3, 3);
    struct Case {
        bool recharging;
        int uses;
        const char* skill1;
    } cases[] = {{false, 3, "3"}, {false, 1, ""}, {true, 1, "1"}, {true, 0, ""}, {true, 2, "2"}, {false, 0, ""}};
    for (auto& c : cases) {
        // Ends the recharge of the previous case. The new one is started before the charges are
        // reported, so the slot is already running when its count arrives.
        panel->Reset_Cooldowns();
        if (c.recharging) panel->Skill_Cooldown_Start(false, true, false, false);
        panel->Update_Skill_Uses(1, c.uses, 1, 2);
        EXPECT_EQ(panel->Skill_1->Uses->text, c.skill1) << c.uses << (c.recharging ? " recharging" : "");
        EXPECT_EQ(panel->BasicAttack->Uses->text, "");
        EXPECT_EQ(panel->Skill_2->Uses->text, "");
        EXPECT_EQ(panel->Skill_3->Uses->text, "2");
    }
}

// A stack of 0 removes a buff, 1 shows the icon without text, and larger stacks show "x" and the
// number. Repeating a key updates its icon, so bleed and burning make two children after three
// calls.
TEST_F(Panel, BuffRowOneIconPerKey) {
    make_panel();
    panel->Buff_Handler("bleed", 0);
    EXPECT_TRUE(panel->buffs.empty()) << "removing a buff that is not shown does nothing";
    panel->Buff_Handler("bleed", 1);
    ASSERT_NE(panel->buff_icon("bleed"), nullptr);
    EXPECT_EQ(panel->buff_icon("bleed")->Label, "");
    panel->Buff_Handler("bleed", 3);
    panel->Buff_Handler("burning", 2);
    EXPECT_EQ(panel->buff_icon("bleed")->Label, "x3");
    EXPECT_EQ(panel->buffs.at("bleed").stack, 3);
    EXPECT_EQ(panel->Buffs->children().size(), 2u);
    panel->Buff_Handler("bleed", 0);
    EXPECT_EQ(panel->buff_icon("bleed"), nullptr);
    // The lookup forgets the buff immediately, but its node is only counted as gone after a frame
    // has run.
    step();
    ASSERT_EQ(panel->Buffs->children().size(), 1u);
    EXPECT_EQ(panel->Buffs->children()[0]->position, eng::Vec2(0, 0)) << "the row closes up";
    // This icon is in no tree. With enabletext off, a stack of 4 leaves the label empty, where it
    // would otherwise be "x4".
    BuffIcon quiet("freeze");
    quiet.enabletext = false;
    quiet.Set_Stack(4);
    EXPECT_EQ(quiet.Label, "");
}

// Add_Mutation reads the count set just before it, so the same call adds, restacks or removes: 1
// makes an icon with a hidden label, 3 changes it to "x3", and 0 takes the icon and its place in
// mutationorder away.
TEST_F(Panel, MutationRowAddsStacksRemovesAndRegenerates) {
    auto& gv = game_variables();
    auto* row = static_cast<MutationRow*>(tree.root()->add_child(std::make_unique<MutationRow>()));
    gv.set_mutation_count("hasten", 1);
    row->Add_Mutation("hasten");
    gv.set_mutation_count("unstable", 2);
    row->Add_Mutation("unstable");
    ASSERT_NE(row->icon("hasten"), nullptr);
    EXPECT_FALSE(row->icon("hasten")->labelvisible);
    EXPECT_EQ(row->icon("unstable")->Label, "x2");
    gv.set_mutation_count("hasten", 3);
    row->Add_Mutation("hasten");
    EXPECT_EQ(row->icon("hasten")->Label, "x3");
    EXPECT_EQ(gv.mutationorder, (std::vector<std::string>{"hasten", "unstable"}));

    gv.set_mutation_count("hasten", 0);
    row->Add_Mutation("hasten");
    EXPECT_EQ(row->icon("hasten"), nullptr);
    EXPECT_EQ(gv.mutationorder, std::vector<std::string>{"unstable"});
    // A mutation cleared before it ever had an icon stays out of the order.
    row->Add_Mutation("mitosis");
    EXPECT_EQ(gv.mutationorder, std::vector<std::string>{"unstable"});
    step();
    ASSERT_EQ(row->children().size(), 1u);

    // The next stage's row comes back in the same order.
    gv.set_mutation_count("hasten", 1);
    gv.mutationorder = {"hasten", "unstable"};
    // The game variables outlive a tree, so a row in a second tree fills itself from mutationorder
    // on being added, without any Add_Mutation call.
    eng::SceneTree next;
    auto* again = static_cast<MutationRow*>(next.root()->add_child(std::make_unique<MutationRow>()));
    ASSERT_EQ(again->mutationicons.size(), 2u);
    EXPECT_EQ(again->mutationicons[0]->mutationkey, "hasten");
    EXPECT_EQ(again->mutationicons[1]->mutationkey, "unstable");
    EXPECT_LT(again->mutationicons[0]->position.x, again->mutationicons[1]->position.x);
}

TEST(PanelText, UpperCaseCoversBothLocales) {
    EXPECT_EQ(upper_text("Whetstone +10% dmg"), "WHETSTONE +10% DMG");
    // Cyrillic letters take two bytes in UTF-8, so converting byte by byte would not work. The
    // letter ё is included because it lies outside the contiguous а to я range in Unicode.
    EXPECT_EQ(upper_text("Точильный камень, ёж"), "ТОЧИЛЬНЫЙ КАМЕНЬ, ЁЖ");
}

// --- on a stage --------------------------------------------------------------------------------------

TEST_F(PanelOnStage, FollowsTheHerosHealthAndTheDirectorsExperience) {
    start();
    EXPECT_EQ(game_variables().player1UI, panel);
    // The hero starts at full health, so both halves of the text are the maximum. Emitting
    // statusbar afterwards feeds the panel directly and leaves the hero's own health untouched.
    EXPECT_EQ(panel->HealthNumber->text, std::to_string(int(hero->maxhealth)) + "/" + std::to_string(int(hero->maxhealth)));
    hero->statusbar.emit(hero->maxhealth, 37.8);
    EXPECT_EQ(panel->HealthNumber->text, "37/" + std::to_string(int(hero->maxhealth)));

    EXPECT_EQ(panel->ExperienceLabel->text, "LEVEL: 01");
    // The first 10 stay below the threshold of 15. The next 10 make 20 in total, which gives level
    // 2 with a bar running from 15 to 60, so it stands at 5 of 45.
    world->Update_Player_Experience(10);
    EXPECT_DOUBLE_EQ(panel->ExperienceBar->value, 10);
    world->Update_Player_Experience(10);  // past the first threshold of 15
    EXPECT_EQ(panel->ExperienceLabel->text, "LEVEL: 02");
    EXPECT_DOUBLE_EQ(panel->ExperienceBar->max_value, 60 - 15);
    EXPECT_DOUBLE_EQ(panel->ExperienceBar->value, 20 - 15);
}

// Expected ranges are read from the controller's timers, so the test holds for whatever cooldown
// lengths the hero has.
TEST_F(PanelOnStage, ShowsTheHerosChargesAndCooldowns) {
    start({"bottomless_quiver:2", "whetstone:2"});
    EXPECT_EQ(panel->item_keys(), (std::vector<std::string>{"bottomless_quiver", "whetstone"}));
    EXPECT_DOUBLE_EQ(panel->Skill_1->UseBar->max_value, controller->Skill1CooldownTimer->wait_time);
    EXPECT_DOUBLE_EQ(panel->Skill_3->UseBar->max_value, controller->Skill3CooldownTimer->wait_time);
    // The hero starts the stage with full charges, and they stay full.
    step(int(60 * 2 * controller->Skill1CooldownTimer->wait_time) + 10);
    ASSERT_EQ(controller->skill1uses, 3);
    EXPECT_EQ(panel->Skill_1->Uses->text, "3");
    EXPECT_FALSE(panel->Skill_1->running());

    // The key is held for a single frame, so exactly one charge is spent.
    eng::input().action_press("Skill1");
    step();
    eng::input().action_release("Skill1");
    EXPECT_EQ(controller->skill1uses, 2);
    EXPECT_EQ(panel->Skill_1->Uses->text, "2");
    EXPECT_TRUE(panel->Skill_1->running());
    // The text set at the start is the plain whole part of the maximum. One more frame brings the
    // running form, whole seconds left plus one.
    step();
    EXPECT_EQ(panel->Skill_1->Time->text, std::to_string(int(controller->Skill1CooldownTimer->time_left()) + 1));

    controller->Reset_Cooldowns();
    EXPECT_FALSE(panel->Skill_1->running());
    EXPECT_EQ(panel->Skill_1->Uses->text, "3");
}

TEST_F(PanelOnStage, WorldItemPickUpReachesTheRow) {
    start();
    std::vector<Popup> popups;
    panel->itemdescription.connect([&](const std::string& t, const std::string& d) { popups.push_back({t, d}); });
    // Builds a drop the way the stage does, from its item asset. The key is set before the node
    // enters the world, and item stays usable after the move because only ownership passes to the
    // world.
    auto drop = [&](const std::string& key) {
        auto node = eng::assets().instance(world->worlditempath);
        auto* item = dynamic_cast<WorldItem*>(node.get());
        EXPECT_NE(item, nullptr);
        item->Set_Item(key);
        world->add_child(std::move(node));
        item->Pickup();
    };
    drop("whetstone");
    drop("whetstone");
    EXPECT_EQ(panel->item_keys(), std::vector<std::string>{"whetstone"});
    EXPECT_EQ(panel->item_icon("whetstone")->label, "x2");
    EXPECT_EQ(popups.size(), 2u) << "one popup per pick-up";

    // A trade the director announces takes the stack away again.
    game_variables().set_item_count("whetstone", 0);
    // The event carries no key, so the panel has to compare its row with the stored counts by
    // itself and drop what is no longer held.
    world->Update_Player_Level.emit();
    EXPECT_TRUE(panel->item_keys().empty());
    EXPECT_EQ(popups.size(), 2u);

    // A relic the panel has not shown yet earns one popup, the third in all. Raising its tier from
    // 3 to 4 changes only the label.
    game_variables().player1azulitem = "Brass_Crown";
    game_variables().player1azultier = 3;
    world->Update_Player_Level.emit();
    EXPECT_TRUE(panel->AzulItem->visible);
    EXPECT_EQ(panel->AzulTierLabel->text, "x3");
    EXPECT_EQ(popups.size(), 3u);
    world->Upgrade_Azul_Item();
    EXPECT_EQ(panel->AzulTierLabel->text, "x4");
    EXPECT_EQ(popups.size(), 3u) << "an upgrade is no new relic";
}

TEST_F(PanelOnStage, SurvivesTheHeroBeingFreed) {
    start();
    controller->Update_Cooldowns(1);
    eng::input().action_press("Skill3");
    step();
    eng::input().action_release("Skill3");
    ASSERT_TRUE(panel->Skill_3->running());
    // Copied now because the controller is a child of the hero and goes with it.
    double cooldown = controller->Skill3CooldownTimer->wait_time;
    hero->queue_free();
    // queue_free takes effect during the frame, after which the world's handle to the hero tests
    // false.
    step();
    ASSERT_FALSE(world->player1);
    // The display runs out on its own, and nothing of the hero is touched.
    step(int(60 * cooldown) + 60);
    EXPECT_FALSE(panel->Skill_3->running());
    EXPECT_TRUE(panel->Skill_3->Time->text.empty());
    panel->Buff_Handler("bleed", 2);
    world->Update_Player_Experience(5);
    step();
}

TEST_F(PanelOnStage, HeroOutlivesItsPanel) {
    start();
    world->hud->PlayerUI->queue_free();
    // From here the fixture's panel pointer dangles, so the rest of the test goes through the
    // hero, the controller and the game variables only.
    step();
    EXPECT_EQ(game_variables().player1UI, nullptr);
    // The hero goes on reporting to nobody.
    hero->statusbar.emit(100, 50);
    hero->buffUI.emit("bleed", 1);
    controller->Reset_Cooldowns();
    eng::input().action_press("Skill1");
    step(30);
    eng::input().action_release("Skill1");
    // A hero made while no panel stands still works.
    auto again = eng::assets().instance("CHARACTERS/Players/WayfarerMain");
    ASSERT_NE(again, nullptr);
    world->add_child(std::move(again));
    step(5);
}
