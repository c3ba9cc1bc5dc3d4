// The journal as a player pages through it: the grids in catalogue order with
// their lock state, the description pane, the records and the way back.
#include <gtest/gtest.h>

#include <fstream>

#include "game/RunHistory.h"
#include "game/RunHooks.h"
#include "game/StartScreen.h"
#include "game/ui/RunGraphs.h"
#include "engine/input/Input.h"
#include "game/ui/Journal.h"
#include "game/ui/widgets/ControllerScroll.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Drives the real start screen in a tree of its own: open() enters the journal by its button, the
// tests press buttons or tap actions, and then read labels, grids and charts back from the page.
// What the page shows comes from the catalogues, the profile and the run history file, so a test
// writes those before open(), or leaves with Back and enters again to see a change. Settings and
// run hooks are reached through global functions, not through the page. The screen and its journal
// belong to the tree, so their pointers hold only while that stage stands.
class JournalTest : public GameFixture {
protected:
    // The first frame brings the new stage in, so that current_stage() can find it; the second
    // lets the opened page settle before a test looks.
    Journal* open() {
        tree.change_stage(std::make_unique<StartScreen>());
        tree.run_fixed_frame();
        screen = dynamic_cast<StartScreen*>(tree.current_stage());
        screen->JournalButton->press();
        tree.run_fixed_frame();
        return screen->JournalPage;
    }
    // Press and release get a frame each, so a following tap counts as a new press.
    void tap(const char* action) {
        eng::input().action_press(action);
        tree.run_fixed_frame();
        eng::input().action_release(action);
        tree.run_fixed_frame();
    }
    // A silhouette is the item's own sprite with its colour multiplied to nothing; alpha is not
    // looked at.
    static bool black(const JournalButton* b) {
        const auto& m = b->Item->sprite->modulate;
        return m.r == 0 && m.g == 0 && m.b == 0;
    }
    eng::SceneTree tree;
    StartScreen* screen = nullptr;
};

}  // namespace

TEST_F(JournalTest, GridsFollowTheCataloguesByTierAndAFreshProfileShowsSilhouettes) {
    Journal* j = open();
    ASSERT_TRUE(j->visible);
    EXPECT_FALSE(screen->MenuButtons->visible);
    EXPECT_EQ(screen->navigator->focused(), j->firstitem);

    const auto& gv = game_variables();
    std::vector<std::string> items, mutations;
    // Rebuilds the expected order: tier 0, 1, then 2, in catalogue order within a tier, with the
    // Azul items after the rest. A record of another tier would be left out here and show up as a
    // difference in size.
    for (int tier = 0; tier <= 2; ++tier) {
        for (auto& [k, r] : gv.itemlist)
            if (r.tier == tier) items.push_back(k);
        for (auto& [k, r] : gv.mutationlist)
            if (r.tier == tier) mutations.push_back(k);
    }
    for (auto& [k, r] : gv.azulitemlist) items.push_back(k);
    ASSERT_EQ(j->itembuttons.size(), items.size());
    ASSERT_EQ(j->mutationbuttons.size(), mutations.size());
    int lockeditems = 0, lockedazul = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const JournalButton* b = j->itembuttons[i];
        EXPECT_EQ(b->itemkey, items[i]) << i;
        EXPECT_EQ(black(b), !b->available()) << b->itemkey;
        // The item grid holds both kinds, so what is not an Item counts as Azul.
        if (black(b)) (b->kind == JournalButton::Kind::Item ? lockeditems : lockedazul)++;
    }
    // These counts belong to the catalogues and a fresh profile; they change when an entry is
    // added that starts locked, or when one becomes free from the start.
    EXPECT_EQ(lockeditems, 23);
    EXPECT_EQ(lockedazul, 4);
    for (size_t i = 0; i < mutations.size(); ++i) {
        EXPECT_EQ(j->mutationbuttons[i]->itemkey, mutations[i]);
        EXPECT_FALSE(black(j->mutationbuttons[i]));
    }
    // Seven to a row.
    EXPECT_EQ(j->itembuttons[7]->position.x, j->itembuttons[0]->position.x);
    EXPECT_GT(j->itembuttons[7]->position.y, j->itembuttons[6]->position.y);
}

TEST_F(JournalTest, ChoosingAnEntryFillsThePaneAndOnlyOneStaysHeld) {
    Journal* j = open();
    // Gives the first button of that kind and lock state, or null, which the assertion below
    // catches before a record is read through it.
    auto find = [&](bool available, JournalButton::Kind kind) -> JournalButton* {
        for (auto* b : kind == JournalButton::Kind::Mutation ? j->mutationbuttons : j->itembuttons)
            if (b->kind == kind && b->available() == available) return b;
        return nullptr;
    };
    const auto& gv = game_variables();
    JournalButton* item = find(true, JournalButton::Kind::Item);
    JournalButton* locked = find(false, JournalButton::Kind::Item);
    JournalButton* azul = find(true, JournalButton::Kind::AzulItem);
    JournalButton* lockedazul = find(false, JournalButton::Kind::AzulItem);
    JournalButton* mutation = j->mutationbuttons.at(3);
    ASSERT_TRUE(item && locked && azul && lockedazul);
    const ItemRecord& ir = *gv.item(item->itemkey);
    const ItemRecord& lr = *gv.item(locked->itemkey);
    const AzulItemRecord& ar = *gv.azul_item(azul->itemkey);
    const AzulItemRecord& lar = *gv.azul_item(lockedazul->itemkey);
    const MutationRecord& mr = *gv.mutation(mutation->itemkey);
    // A locked entry gives its unlock hint in place of the description and hides name and lore. A
    // mutation has its key as title.
    struct Case {
        JournalButton* b;
        std::string title, effects, lore;
    } cases[] = {
        {item, ir.name, ir.description, ir.lore},
        {locked, "Locked Item", lr.unlockhint, "???"},
        {azul, ar.name, ar.description, ar.lore},
        {lockedazul, "Locked Azul Item", lar.unlockhint, "???"},
        {mutation, mutation->itemkey, mr.description, mr.lore},
    };
    for (auto& c : cases) {
        // The mutations have their own grid, which must be showing first. The case stands last, so
        // the item cases run before the switch.
        if (c.b == mutation) j->Show_Mutations();
        c.b->press();
        EXPECT_EQ(j->Title->text, c.title);
        EXPECT_EQ(j->Effects->text, c.effects) << c.title;
        EXPECT_EQ(j->Lore->text, c.lore) << c.title;
        // An empty catalogue text would match an empty label and prove nothing.
        EXPECT_FALSE(c.effects.empty()) << c.title;
        EXPECT_EQ(j->journalbuttongroup.toggled(), c.b);
    }
    // Counted over both grids, since choosing a mutation must also release the item held before
    // it.
    int held = 0;
    for (auto* b : j->itembuttons) held += b->toggled;
    for (auto* b : j->mutationbuttons) held += b->toggled;
    EXPECT_EQ(held, 1);

    // Keys move across the grid and choose as they go; back leaves for the menu.
    j->Show_Items();
    tap("ui_right");
    EXPECT_EQ(screen->navigator->focused(), j->itembuttons[1]);
    EXPECT_EQ(j->journalbuttongroup.toggled(), j->itembuttons[1]);
    tap("ui_back");
    EXPECT_FALSE(j->visible);
    EXPECT_TRUE(screen->MenuButtons->visible);
    EXPECT_EQ(screen->navigator->focused(), screen->PlayButton);
}

TEST_F(JournalTest, UnlocksAndAProfileResetShowOnThePage) {
    Journal* j = open();
    JournalButton* b = nullptr;
    // Runs on to the end, so this is the last locked item.
    for (auto* x : j->itembuttons)
        if (!x->available() && x->kind == JournalButton::Kind::Item) b = x;
    ASSERT_TRUE(b);
    game_settings().unlock("Items", b->itemkey, true);
    // Leaving and entering again refreshes the page; the same button is read afterwards, so it
    // must be updated in place.
    j->Back();
    screen->JournalButton->press();
    EXPECT_FALSE(black(b));
    b->press();
    EXPECT_EQ(j->Title->text, game_variables().item(b->itemkey)->name);

    // The reset from the settings page: black again without leaving.
    game_settings().Restore_Default_Profile();
    j->resetjournal.emit();
    EXPECT_TRUE(black(b));
}

TEST_F(JournalTest, RecordsShowTheProfileAndTheChosenHero) {
    auto& p = game_settings();
    p.Save_Value("Records", "totalkills", 412);
    p.Save_Value("Records", "timesurvived", 59);
    p.Save_Value("LifetimeRecords", "time", 3600);
    p.Save_Value("LifetimeRecords", "games", 7);
    p.Save_Value("wayfarer", "kills", 90);
    p.Save_Value("wayfarer", "time", 3725);
    p.Save_Value("marauder", "kills", 5);  // shown even while the hero is locked
    Journal* j = open();
    j->RecordsTab->press();
    EXPECT_TRUE(j->RecordsPage->visible);
    EXPECT_FALSE(j->ItemGrid->visible);
    // The same key can stand in several places: "time" is both a lifetime and a hero record. The
    // two flags tell them apart: neither for Records, global for LifetimeRecords, character for
    // the hero shown.
    auto text = [&](const std::string& key, bool global, bool character) {
        for (auto* t : j->recordtexts)
            if (t->recordkey == key && t->global == global && t->character == character) return t->text;
        return std::string("(missing)");
    };
    EXPECT_EQ(text("totalkills", false, false), "412");
    EXPECT_EQ(text("timesurvived", false, false), "00:59");
    EXPECT_EQ(text("time", true, false), "1:00:00");
    EXPECT_EQ(text("games", true, false), "7");
    EXPECT_EQ(j->CharacterLabel->text, "Wayfarer");
    EXPECT_EQ(text("kills", false, true), "90");
    EXPECT_EQ(text("time", false, true), "1:02:05");

    JournalCharacterButton* marauder = nullptr;
    for (auto* b : j->characterbuttons)
        if (b->characterkey == "marauder") marauder = b;
    ASSERT_TRUE(marauder);
    // The portraits stand as on the character select and carry the names a player reads.
    ASSERT_EQ(j->characterbuttons.size(), StartScreen::hero_buttons().size());
    for (size_t i = 0; i < j->characterbuttons.size(); ++i) {
        EXPECT_EQ(j->characterbuttons[i]->characterkey, StartScreen::hero_buttons()[i].key);
        EXPECT_EQ(j->characterbuttons[i]->text, StartScreen::hero_buttons()[i].title);
    }
    // Focus alone changes the hero shown, without a press. The name stays hidden while locked but
    // the saved kills show, and a record that was never saved reads 0.
    screen->navigator->grab_focus(marauder, true);
    EXPECT_EQ(j->CharacterLabel->text, "locked");
    EXPECT_EQ(text("kills", false, true), "5");
    EXPECT_EQ(text("games", false, true), "0");

    // Counts changed by a run show when the page opens again.
    p.Save_Value("Records", "totalkills", 500);
    // The page was open while the count changed, so it has to be entered again.
    j->Back();
    screen->JournalButton->press();
    EXPECT_EQ(text("totalkills", false, false), "500");
}

TEST(JournalTime, MinutesAndSecondsThenHours) {
    // The cases sit on both sides of the turn to hours: 3599 s is 59:59, 3600 s is 1:00:00. Hours
    // carry no leading zero, and 3725 = 3600 + 2 * 60 + 5 gives 1:02:05.
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {61, "01:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"},
        {36000 + 61, "10:01:01"},
    };
    for (auto& [s, text] : cases) EXPECT_EQ(journal_time_text(s), text) << s;
}

TEST_F(JournalTest, ALongDescriptionScrollsWithTheRightStickAndStartsAtTheTopAgain) {
    Journal* j = open();
    ui::ControllerScroll* page = j->DescriptionScroll;
    std::string lore;
    for (int i = 0; i < 60; ++i) lore += "The Azul fell and the stones remember every one of its travellers. ";
    j->Lore->text = lore;
    // The text was set behind the page's back, so it is laid out by hand; the scroll range comes
    // from that.
    j->Layout_Description();
    // Ten frames at five pixels go 50 down, so with more than 100 to go the bottom cannot cut the
    // measured distance short.
    ASSERT_GT(page->max_scroll(), 100);
    // Three quarters of a push is half strength: five pixels a frame, down and back up; the top is a stop.
    eng::input().feed(eng::InputEvent::axis(eng::pad::AxisRightY, 0.75f));
    for (int i = 0; i < 10; ++i) tree.run_fixed_frame();
    EXPECT_NEAR(page->scroll, 10 * ui::ControllerScroll::kSpeed * eng::input().strength("Scroll_Down"), 0.01);
    EXPECT_LT(j->Lore->global_position().y, page->rect().top() + j->Lore->position.y);
    EXPECT_EQ(j->Lore->clip.pos.y, page->rect().top()) << "only the page's area shows";
    eng::input().feed(eng::InputEvent::axis(eng::pad::AxisRightY, -1.0f));
    // Forty frames at full strength would go much further than the 50 pixels back, so the page
    // must stop at 0.
    for (int i = 0; i < 40; ++i) tree.run_fixed_frame();
    EXPECT_FLOAT_EQ(page->scroll, 0);
    eng::input().feed(eng::InputEvent::axis(eng::pad::AxisRightY, 1.0f));
    for (int i = 0; i < 5; ++i) tree.run_fixed_frame();
    // The stick is let go first, or it would still be pushing the page when the pane hides.
    eng::input().feed(eng::InputEvent::axis(eng::pad::AxisRightY, 0));
    EXPECT_GT(page->scroll, 0);
    j->Show_Records();  // the description pane hides
    tree.run_fixed_frame();
    EXPECT_FLOAT_EQ(page->scroll, 0);
}

TEST_F(JournalTest, TheRunsTabListsTheHistoryNewestFirstAndWatchesARunWhoseRecordingIsKept) {
    auto file = runs_file(profile_dir_);
    auto kept = profile_dir_ / "kept.rec";
    std::ofstream(kept) << "a recording\n";
    std::string error;
    // Seeds run from 100 to 111 and times from 60 to 71 s. Even entries are the Wayfarer's, among
    // them the one victory, and the last alone has a recording that exists on disk.
    for (int i = 0; i < 12; ++i) {
        RunEntry e;
        // The seconds wrap after ten, so the newest entry carries an earlier date than the tenth.
        // The order expected below is therefore that of the file, not of the dates.
        e.date = "2026-12-30T10:00:0" + std::to_string(i % 10) + "Z";
        e.seed = uint64_t(100 + i);
        e.hero = i % 2 ? "nomad" : "wayfarer";
        e.outcome = i == 4 ? "victory" : "death";
        e.time = 60 + i;
        e.timeline = {{5, 100, 20, 3}, {10, 60, 80, 9}};
        e.stagestarts = {0, 40};
        e.recording = i == 11 ? kept.string() : (profile_dir_ / "gone.rec").string();
        ASSERT_TRUE(append_run(file, e, error)) << error;
    }
    // A line broken off in the middle must be skipped and counted without costing the twelve good
    // ones.
    std::ofstream(file, std::ios::app) << "{\"seed\": \n";

    std::string watched;
    // Stands in for the real replay and notes the path it was asked for. It holds a reference to a
    // local, so the hooks are cleared at the end of the test.
    run_hooks().replay = [&watched](const std::string& path, std::string&) {
        watched = path;
        return true;
    };
    Journal* j = open();
    j->RunsTab->press();
    tree.run_fixed_frame();
    ASSERT_TRUE(j->RunsPage->is_visible_in_tree());
    EXPECT_FALSE(j->ItemGrid->visible);
    ASSERT_EQ(j->runs.size(), 12u);
    EXPECT_EQ(j->skippedruns, 1u);
    EXPECT_NE(j->RunsMessage->text.find("1"), std::string::npos) << "the damaged line is told of";
    EXPECT_EQ(j->runs[0].seed, 111u) << "newest first";
    EXPECT_EQ(screen->navigator->focused(), j->runbuttons[0]);
    EXPECT_NE(j->RunDetails->text.find("111"), std::string::npos);
    EXPECT_EQ(j->RunChart->lines[0].points.size(), 2u);
    EXPECT_EQ(j->StageChart->groups.size(), 2u);
    // The newest run lasted 60 + 11 = 71 s and its second stage began at 40 s, which leaves 31 s
    // for that stage.
    EXPECT_FLOAT_EQ(float(j->StageChart->groups[1].values[0]), 71 - 40);
    // Wins and losses per hero: the Wayfarer's six runs, one of them won.
    ASSERT_EQ(j->HeroChart->groups.size(), 6u);
    EXPECT_EQ(j->HeroChart->groups[0].values, (std::vector<double>{1, 5}));

    EXPECT_FALSE(j->WatchRun->disabled);
    j->WatchRun->press();
    EXPECT_EQ(watched, kept.string());
    // Pressing the chosen entry watches it too, unless that same press chose it (a click).
    watched.clear();
    j->runbuttons[0]->press();
    EXPECT_EQ(watched, kept.string());
    watched.clear();
    j->runbuttons[1]->press();
    tree.run_fixed_frame();
    // A click gives focus and presses within one frame: the focus chooses the entry, so the press
    // must not start it as well. The frame before keeps this apart from the earlier press.
    j->runbuttons[0]->focus_entered.emit();
    j->runbuttons[0]->press();
    EXPECT_TRUE(watched.empty());

    // An entry whose recording is gone cannot be watched; the second page holds the oldest.
    j->runbuttons[1]->press();
    EXPECT_TRUE(j->WatchRun->disabled);
    EXPECT_FALSE(j->NewerRuns->visible);
    ASSERT_TRUE(j->OlderRuns->visible);
    j->OlderRuns->press();
    // Ten entries fill a page, so the second holds the remaining two. Its second button stands for
    // index 11 of the list, which is the first run written, seed 100.
    EXPECT_TRUE(j->runbuttons[1]->visible);
    EXPECT_FALSE(j->runbuttons[2]->visible);
    j->runbuttons[1]->press();
    EXPECT_EQ(j->runs[j->selectedrun].seed, 100u);
    run_hooks() = {};
}
