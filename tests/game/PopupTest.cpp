// The HUD's passing messages and the widgets over the mobs, as a player sees
// them come and go: the stage title, queued item popups and unlock slide-ins,
// the boss bar over living bosses, mob health bars, and the hit numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Window.h"
#include "game/characters/Character.h"
#include "game/characters/HitNumber.h"
#include "game/characters/RunQueries.h"
#include "game/characters/mobs/MobController.h"
#include "game/effects/LightFlicker.h"
#include "game/ui/HUD.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/Popups.h"
#include "game/ui/WorldWidgets.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

class Popups : public GameFixture {
protected:
    // The character is chosen before the stage starts, because the stage creates the hero. A
    // failed cast is reported and null returned, so callers check the result before going on.
    WorldMaster* start() {
        game_variables().player1character = "wayfarer";
        auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Adding 0.5 rounds to the nearest frame. A product such as 2.9 times the rate may land just
    // under a whole number, and plain truncation would then lose a frame.
    void seconds(double s) {
        int n = int(s * tree.physics_rate() + 0.5);
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    Character* spawn(WorldMaster* w, const char* asset) {
        auto node = eng::assets().instance(asset);
        auto* c = dynamic_cast<Character*>(node.get());
        EXPECT_NE(c, nullptr) << asset;
        if (!c) return nullptr;
        // Places the mob 300 to the right of the hero and 40 above. Subtracting the world's global
        // position turns that into the local position a child needs, and it is set before the node
        // enters the world.
        c->position = w->player1->global_position() + eng::Vec2{300, -40} - w->global_position();
        w->add_child(std::move(node));
        return c;
    }
    eng::SceneTree tree;
};

}  // namespace

// The second title arrives two seconds into the first. Had the timer not restarted, the banner
// would be gone when it is checked 3.9 seconds later. At 4.1 seconds it is fading, and at 5.1 it
// is hidden.
TEST_F(Popups, TheStageTitleShowsFourSecondsFadesOneAndAMutationRestartsIt) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    StageName& banner = *w->hud->StageNameBanner;
    ASSERT_TRUE(banner.visible);  // the stage's own title, shown on start
    seconds(2);
    w->hud->Show_Stage_Title("unstable", "Unstable Intensity");
    EXPECT_EQ(banner.StageTitle->text, "UNSTABLE");
    EXPECT_EQ(banner.StageSubTitle->text, "Unstable Intensity");
    seconds(1);
    EXPECT_FLOAT_EQ(banner.opacity, 1.0f);
    seconds(2.9);
    EXPECT_TRUE(banner.visible) << "a full four seconds from the mutation";
    seconds(0.2);
    EXPECT_LT(banner.opacity, 1.0f);  // fading out
    seconds(1);
    EXPECT_FALSE(banner.visible);
}

TEST_F(Popups, ItemPopupsQueueAndShowInPickupOrderEachForTwoAndAHalfSeconds) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    HUD& hud = *w->hud;
    ItemPopup& p = *hud.ItemPopupBox;
    // The player panel's pick-up event reaches the popup.
    hud.PlayerUI->itemdescription.emit("First", "one");
    hud.Show_Item_Popup("Second", "two");
    hud.Show_Item_Popup("Third", "three");
    // "First" went straight on show, so only the other two wait in the queue.
    ASSERT_EQ(hud.itemqueue.size(), 2u);
    std::vector<std::string> seen;
    double shown = 0;
    std::string last;
    // Three popups of 2.5 seconds need 7.5, so 12 seconds leave room for the gaps between them and
    // for the sequence to end.
    for (int i = 0; i < 12 * tree.physics_rate(); ++i) {
        tree.run_fixed_frame();
        // Frames in the gaps are skipped, so they neither add titles nor lengthen the time
        // measured for "Second".
        if (!hud.itemtextvisible) continue;
        if (p.ItemTitle->text != last) seen.push_back(last = p.ItemTitle->text);
        if (last == "Second") shown += 1.0 / tree.physics_rate();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_NEAR(shown, 2.5, 0.05);
    EXPECT_FALSE(hud.itemtextrunning);
    EXPECT_FALSE(p.visible);
    // A pick-up after the sequence ended starts a fresh one at once.
    hud.Show_Item_Popup("Fourth", "four");
    EXPECT_TRUE(hud.itemtextvisible);
    EXPECT_TRUE(hud.itemqueue.empty());
}

TEST_F(Popups, UnlocksFromAnywhereSlideInOneAfterTheOther) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    HUD& hud = *w->hud;
    UnlockMenu& u = *hud.UnlockSlide;
    // A precondition: the item has to be locked still, or the call below would unlock nothing.
    ASSERT_TRUE(item_locked("bottomless_quiver"));
    Unlock_Item("bottomless_quiver");
    Unlock_Character("marauder");
    tree.run_fixed_frame();
    ASSERT_TRUE(u.visible);
    EXPECT_EQ(u.ItemName->text, game_variables().item("bottomless_quiver")->name);
    EXPECT_EQ(u.ItemUnlockDesc->text, game_variables().item("bottomless_quiver")->unlockhint);
    // The quiver's entry left the queue when its slide began. The waiting entry keeps its kind
    // next to its key, since items and characters are shown from different data.
    ASSERT_EQ(hud.unlockqueue.size(), 1u);
    EXPECT_EQ(hud.unlockqueue[0], std::make_pair(std::string("marauder"), std::string("character")));
    // The checks fall at 0.6 seconds, when the slide has arrived, at 4.2, when it is moving out to
    // the left, and at 4.7, when the second unlock has taken over. By 9.3 seconds both are done.
    seconds(0.6);
    EXPECT_FLOAT_EQ(u.position.x, 0.0f);  // slid in
    seconds(3.6);
    EXPECT_LT(u.position.x, 0.0f);  // four seconds on, sliding out
    seconds(0.5);
    EXPECT_EQ(u.ItemName->text, "MARAUDER");
    EXPECT_FALSE(u.ItemUnlockDesc->text.empty());
    EXPECT_TRUE(hud.unlockqueue.empty());
    seconds(4.6);
    EXPECT_FALSE(u.visible);
}

// The bar adds up the bosses in activeboss, so two with 1000 each read "2000/2000", and wounding
// one to 400 reads "1400/2000".
TEST_F(Popups, TheBossBarFollowsBothBossesAndHidesWhenTheLastFalls) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    HUD& hud = *w->hud;
    BossBox& bar = *hud.BossBar;
    EXPECT_FALSE(bar.shown());
    // Two bosses of one kind: one prefab, one name.
    Character* a = spawn(w, "CHARACTERS/Mobs/Treeman/FallenKeeper");
    Character* b = spawn(w, "CHARACTERS/Mobs/Treeman/FallenKeeper");
    ASSERT_TRUE(a && b);
    tree.run_fixed_frame();
    for (Character* c : {a, b}) {
        c->maxhealth = 1000;
        c->health = 1000;
        w->activeboss.emplace_back(c);
    }
    hud.Update_Boss_Bar();
    hud.Initialize_Boss_Bar("fallen keeper", "");
    EXPECT_TRUE(bar.shown());
    EXPECT_EQ(bar.BossTitle->text, "FALLEN KEEPER");
    EXPECT_EQ(bar.BossHealth->text, "2000/2000");

    b->health = 400;
    hud.Update_Boss_Bar();
    EXPECT_EQ(bar.BossHealth->text, "1400/2000");
    // One falls and leaves the list, then is freed: the maximum keeps it, the value does not.
    a->health = 0;
    // The first entry is a, which was added first. It leaves the list before its node is freed,
    // the same order as in a real fall.
    w->activeboss.erase(w->activeboss.begin());
    a->queue_free();
    tree.run_fixed_frame();
    hud.Update_Boss_Bar();
    EXPECT_DOUBLE_EQ(bar.ProgressBar->max_value, 2000);
    EXPECT_DOUBLE_EQ(bar.ProgressBar->value, 400);
    EXPECT_EQ(bar.BossHealth->text, "400/2000");

    // The last one falls: the director hides the bar and a new event starts afresh.
    b->health = -5;
    w->activeboss.clear();
    hud.Update_Boss_Bar();
    EXPECT_EQ(bar.BossHealth->text, "0/0");
    // Hiding also empties currentbosses, so the maximum kept for fallen bosses cannot carry over
    // into the next event.
    w->Hide_Boss_Bar.emit();
    EXPECT_FALSE(bar.shown());
    EXPECT_TRUE(hud.currentbosses.empty());
}

// The bar is visible while the mob is hurt or has a buff. The test drives each cause alone, first
// a buff at full health and then half health without buffs, and finally checks that death
// overrides both.
TEST_F(Popups, AMobBarShowsWhileHurtOrAffectedAndGoesWithItsMob) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    Character* mob = spawn(w, "CHARACTERS/Mobs/Crawler/Crawler");
    ASSERT_TRUE(mob);
    tree.run_fixed_frame();
    auto* controller = mob->find_child_of_type<MobController>();
    ASSERT_NE(controller, nullptr);
    auto* bar = dynamic_cast<MobHealthBar*>(controller->HealthBar.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->visible) << "an unhurt mob without buffs shows no bar";

    // Fed through the mob's own events, as the controller wires them.
    mob->buffUI.emit("burning", 3);
    EXPECT_TRUE(bar->visible);
    ASSERT_NE(bar->buff_icon("burning"), nullptr);
    EXPECT_EQ(bar->buff_icon("burning")->Label, "x3");
    mob->buffUI.emit("burning", 0);
    // The bar is checked after a frame, once the end of the buff has been taken in.
    tree.run_fixed_frame();
    EXPECT_FALSE(bar->visible) << "the last debuff ended at full health";
    mob->statusbar.emit(mob->maxhealth, mob->maxhealth / 2);
    EXPECT_TRUE(bar->visible);

    // Death hides it for good, whatever comes after.
    mob->disableAI.emit(true);
    mob->buffUI.emit("bleed", 2);
    EXPECT_FALSE(bar->visible);
    // A handle tests false once its node is freed, which the raw bar pointer could not tell. It
    // shows here that the bar goes when its mob does.
    eng::Handle<eng::Node> held(bar);
    mob->queue_free();
    tree.run_fixed_frame();
    EXPECT_FALSE(held);
    // Bosses have the HUD's bar instead.
    Character* boss = spawn(w, "CHARACTERS/Mobs/Treeman/FallenKeeper");
    ASSERT_TRUE(boss);
    // Set before the mob's first frame, so the controller already finds a boss when it would set
    // up a bar.
    boss->boss = true;
    tree.run_fixed_frame();
    if (auto* c = boss->find_child_of_type<MobController>()) {
        EXPECT_FALSE(c->HealthBar);
    }
}

// Only the two critical kinds are enlarged, to 1.1 and 1.2; the others differ by colour alone.
TEST_F(Popups, HitNumbersTakeTheirKindsColourRiseSlowerFadeAndFreeThemselves) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    struct Case {
        HitFlag flag;
        eng::Color color;
        float scale;
    } cases[] = {
        {HitFlag::None, {1, 1, 1}, 1.0f},           {HitFlag::Crit, {1, 1, 0}, 1.1f},
        {HitFlag::DoubleCrit, {0.5f, 0, 1}, 1.2f},   {HitFlag::Bleed, {1, 0, 0}, 1.0f},
        {HitFlag::Burn, {1, 0.5f, 0}, 1.0f},         {HitFlag::Freeze, {0.6f, 0.8f, 0.8f}, 1.0f},
        {HitFlag::Poison, {0, 1, 0}, 1.0f},          {HitFlag::Heal, eng::Color::from_hex("#80ff80"), 1.0f},
    };
    game_settings().Save_Value("Graphics", "damagenumber", true);
    for (auto& c : cases) {
        HitNumber* n = Show_Hit_Number(w->player1.get(), {500, 300}, "12", c.flag);
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(n->shown()) << "hidden until its creator has set it up";
        // The number frees itself later in the loop, so the handle and not n must be asked whether
        // it still exists.
        eng::Handle<eng::Node> h(static_cast<eng::Node*>(n));
        tree.run_fixed_frame();
        ASSERT_TRUE(n->shown());
        EXPECT_EQ(n->color(), c.color);
        EXPECT_FLOAT_EQ(n->scale(), c.scale);
        // Smaller y is higher on the screen. The position has to fall while ydrift shrinks as
        // well, which means the number rises ever more slowly.
        float y0 = n->global_position().y;
        double rise0 = n->ydrift;
        seconds(0.5);
        EXPECT_LT(n->global_position().y, y0);
        EXPECT_LT(n->ydrift, rise0);
        seconds(n->lifetime + HitNumber::kFadeSeconds + 0.1);
        EXPECT_FALSE(h) << "gone after its hold and its fade";
    }
    // With the setting off no node is made at all, so callers of Show_Hit_Number must expect null.
    game_settings().Save_Value("Graphics", "damagenumber", false);
    EXPECT_EQ(Show_Hit_Number(w->player1.get(), {500, 300}, "12", HitFlag::Crit), nullptr);
}

TEST_F(Popups, MouseMotionShowsThePointerAgainAndTheHUDNoLongerRepeatsThePanel) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    HUD& hud = *w->hud;
    // The two waits put one check 0.2 seconds before the timeout and the other 0.2 seconds after
    // it.
    seconds(hud.basemousehidetimeout - 0.2);
    EXPECT_TRUE(eng::window().pointer_visible());
    seconds(0.4);
    EXPECT_TRUE(hud.pointerhidden);
    EXPECT_FALSE(eng::window().pointer_visible()) << "the window hides the pointer itself";
    eng::InputEvent click;
    click.type = eng::InputType::MouseButton;
    click.code = eng::mouse::Left;
    // The click is given the current mouse position so that it carries no movement; the motion
    // event below is moved 5 to the right.
    click.position = eng::input().mouse_position();
    eng::input().feed(click);
    EXPECT_TRUE(hud.pointerhidden) << "a click in place is no motion";
    eng::InputEvent move;
    move.type = eng::InputType::MouseMotion;
    move.position = eng::input().mouse_position() + eng::Vec2{5, 0};
    eng::input().feed(move);
    EXPECT_FALSE(hud.pointerhidden);
    EXPECT_TRUE(eng::window().pointer_visible());
    // Motion also restores the full waiting time, so the pointer does not vanish again straight
    // away.
    EXPECT_DOUBLE_EQ(hud.mousehidetimeout, hud.basemousehidetimeout);

    // The panel shows the level and the mutation row the mutations: the HUD's own texts repeat neither.
    auto& gv = game_variables();
    gv.playerlevel = 7;
    const std::string key = gv.mutationlist.begin()->first;
    gv.set_mutation_count(key, 2);
    w->Add_Mutation_Icon.emit(key);
    eng::DrawList list;
    tree.draw(list);
    const MutationRecord* m = gv.mutation(key);
    for (auto& item : list.items) {
        auto* t = std::get_if<eng::TextCmd>(&item.cmd);
        // Only text in screen space counts, since labels in the world are not part of the HUD. The
        // panel writes levels like "LEVEL: 07", which does not contain "Level 7", so its own text
        // cannot trip the check.
        if (!t || item.space != eng::Space::Screen) continue;
        EXPECT_EQ(t->text.find("Level 7"), std::string::npos) << t->text;
        EXPECT_NE(t->text, m->name + " x2");
    }
}

TEST_F(Popups, FlickeringLightsWalkASmoothNoiseWithinTheirRange) {
    // Uses a tree of its own, because this test loads the Collector's stage directly instead of
    // starting the Plains.
    eng::SceneTree t;
    std::string error;
    ASSERT_TRUE(load_stage(t, "WORLD/Collectors-Caverns/Collectors-Caverns", error)) << error;
    t.run_fixed_frame();
    LightFlicker* light = t.current_stage()->find_child_of_type<LightFlicker>();
    ASSERT_NE(light, nullptr) << "the Collector's stage is lit by flickering lights";
    double start = light->noiseposition;
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 99999999 + 1.0);
    // The extremes start well outside the light's range, so the first sample replaces both.
    float lowest = 10, highest = -10, last = light->energy, biggest_step = 0;
    for (int i = 0; i < 600; ++i) {
        t.run_fixed_frame();
        lowest = std::min(lowest, light->energy);
        highest = std::max(highest, light->energy);
        biggest_step = std::max(biggest_step, std::fabs(light->energy - last));
        last = light->energy;
    }
    // The position moves by exactly one step per frame. Together the checks below ask for a spread
    // above 0.1 over the 600 frames with no single change reaching 0.1, which rules out both a
    // steady light and a jumpy one.
    EXPECT_NEAR(light->noiseposition, start + 600 * LightFlicker::kStep, 1e-6);
    EXPECT_GE(lowest, 0.25f);
    EXPECT_LE(highest, 1.25f);
    EXPECT_GT(highest - lowest, 0.1f) << "it flickers";
    EXPECT_LT(biggest_step, 0.1f) << "smoothly";
    // Past the end of the noise it starts over.
    light->noiseposition = LightFlicker::kWrap;
    t.run_fixed_frame();
    EXPECT_DOUBLE_EQ(light->noiseposition, 0);
}
