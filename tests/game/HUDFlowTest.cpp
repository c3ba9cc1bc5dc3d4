// The ways through and out of a run as a player takes them: pause, death, the
// end-of-run screen, back to the menu or a restart, and what reaches the profile.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "game/RunHistory.h"
#include "game/RunHooks.h"
#include "game/StartScreen.h"
#include "game/characters/Character.h"
#include "game/ui/EndOfRunScreen.h"
#include "game/ui/HUD.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/RunGraphs.h"
#include "game/ui/Popups.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Plays a run through its exits the way a player would: input goes in, the stage advances by fixed
// frames, and the checks read the HUD, the scene tree and the saved profile. A test begins with
// start(), which builds a full stage in the fixture's own tree, then ends the run by death,
// victory, restart or leaving. The run's state, settings, audio and hooks are reached through
// global accessors, so values set there before the ending are what the end screen and the profile
// report. Leaving swaps the stage, so the old world pointer must not be followed once a frame has
// run after it.
class HUDFlow : public GameFixture {
protected:
    // The hero is chosen before the stage starts, because the stage places its player while it is
    // being built. A failed load only records an error here and returns null, so callers must
    // assert on the result before using it.
    WorldMaster* start() {
        game_variables().player1character = "wayfarer";
        auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // The press and the release each get a frame of their own, so that code looking for a fresh
    // press sees one, and a second tap of the same action counts as new.
    void tap(const char* action) {
        eng::input().action_press(action);
        tree.run_fixed_frame();
        eng::input().action_release(action);
        tree.run_fixed_frame();
    }
    // Feeds a raw key event instead of an action, so the test also covers the way from the
    // physical key to whatever it is bound to.
    void key(int code) {
        eng::input().feed(eng::InputEvent::key(code, true));
        tree.run_fixed_frame();
        eng::input().feed(eng::InputEvent::key(code, false));
        tree.run_fixed_frame();
    }
    Character* hero(WorldMaster* w) { return dynamic_cast<Character*>(w->player1.get()); }
    // What the file holds, not the in-memory mirror.
    int64_t on_disk(const char* section, const char* key) {
        // A second settings object on the same profile directory has to load its values itself, so
        // a value that was changed in memory but not written shows up as a mismatch.
        GameSettings fresh(profile_dir_);
        fresh.start();
        return fresh.get_int(section, key);
    }
    // The depths a part and everything in it draw at.
    static std::pair<int, int> depths(eng::Node* n) {
        // Returns the lowest and highest depth drawn. A hidden node ends the walk for its whole
        // branch, as its children are not shown either. If nothing is drawn the result stays at
        // {INT_MAX, INT_MIN}.
        eng::DrawList list;
        std::function<void(eng::Node*)> walk = [&](eng::Node* at) {
            if (!at->visible) return;
            at->_draw(list);
            for (auto& c : at->children()) walk(c.get());
        };
        walk(n);
        std::pair<int, int> out{INT_MAX, INT_MIN};
        for (auto& item : list.items) out = {std::min(out.first, item.z), std::max(out.second, item.z)};
        return out;
    }
    // Waits out the delay between the death and the end-of-run screen. The product is cut to whole
    // frames, so two more are added to get past the timeout: a 2.5 s wait at 60 steps a second
    // gives 150 + 2 = 152 frames.
    void die(WorldMaster* w) {
        hero(w)->Player_Death();
        frames(int(w->hud->DeathTimer->wait_time * tree.physics_rate()) + 2);
    }
    eng::SceneTree tree;
};

}  // namespace

TEST_F(HUDFlow, PauseStopsTheWorldButTheMenuStillAnswers) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    frames(60);
    HUD* hud = w->hud;
    auto& gv = game_variables();
    tap("Pause");
    ASSERT_TRUE(tree.paused());
    EXPECT_TRUE(hud->pausemenu->visible);
    EXPECT_EQ(hud->navigator->focused(), hud->pausemenu->Resume);
    int seconds = gv.runtimeseconds;
    eng::Vec2 at = w->player1->global_position();
    // Movement is held for three seconds of frames, long enough for both the run clock and the
    // hero to change if the pause let either of them through.
    eng::input().action_press("Move_Right");
    frames(3 * tree.physics_rate());
    eng::input().action_release("Move_Right");
    EXPECT_EQ(gv.runtimeseconds, seconds);
    EXPECT_EQ(w->player1->global_position(), at);

    // Photo mode hides the menu and keeps the game paused.
    tap("Photo_Mode");
    EXPECT_FALSE(hud->pausemenu->visible);
    EXPECT_TRUE(tree.paused());
    tap("Photo_Mode");
    // The menu keeps its keyboard while the world is frozen: down, then back up to Resume.
    tap("ui_down");
    EXPECT_EQ(hud->navigator->focused(), hud->pausemenu->Menu);
    tap("ui_up");
    // Accept acts on the focused button, so the game resumes only if the step up really came back
    // to Resume.
    tap("ui_accept");
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(hud->pausemenu->visible);
    frames(2 * tree.physics_rate());
    // runtimeseconds counts within the current minute, so this comparison relies on the whole test
    // staying well short of 60 seconds of play.
    EXPECT_GT(gv.runtimeseconds, seconds);
}

TEST_F(HUDFlow, EscapeInThePauseSettingsGoesBackToTheButtonColumn) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    PauseMenu* menu = w->hud->pausemenu;
    key(eng::key::Escape);
    ASSERT_TRUE(tree.paused());
    menu->Settings->press();
    ASSERT_TRUE(menu->SettingsMenu->visible);
    key(eng::key::Escape);
    EXPECT_TRUE(tree.paused());
    EXPECT_TRUE(menu->visible);
    EXPECT_FALSE(menu->SettingsMenu->visible);
    EXPECT_TRUE(menu->ButtonColumn->visible);
    EXPECT_EQ(w->hud->navigator->focused(), menu->Resume);
    // From the button column Escape resumes.
    key(eng::key::Escape);
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(menu->visible);
}

TEST_F(HUDFlow, DeathFadesOutTheMusicThatPlays) {
    // Both cases run in one test, so each pass ends by leaving for the menu and running a frame,
    // which gives the next start() a clean change of stage.
    for (bool bossfight : {false, true}) {
        WorldMaster* w = start();
        ASSERT_TRUE(w);
        auto& audio = eng::audio();
        const char* player = bossfight ? "BossMusic" : "WorldMusic";
        const char* other = bossfight ? "WorldMusic" : "BossMusic";
        if (bossfight) audio.stop_music(other);  // the altar has faded the stage's music out
        // The other player is put at full volume too, so a fade applied to the wrong one would
        // show as a drop below 1.
        audio.set_music_volume(other, 1.0f);
        audio.play_music(player, "AUDIO/MUSIC/Vethrim - Gravelord.ogg");
        audio.set_music_volume(player, 1.0f);
        w->bossevent = bossfight;
        hero(w)->Player_Death();
        frames(tree.physics_rate());
        EXPECT_LT(audio.music_volume(player), 0.6f) << player;  // halfway down its two-second fade
        EXPECT_FLOAT_EQ(audio.music_volume(other), 1.0f) << other;
        // Four seconds have now passed since the death, well beyond the fade, so the music must
        // have stopped and not merely gone quiet.
        frames(3 * tree.physics_rate());
        EXPECT_FALSE(audio.music_playing(player)) << player;
        w->hud->Menu();
        frames(1);
    }
}

TEST_F(HUDFlow, DeathCountsOneLossAndTheRecordsReachTheFileOnce) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    auto& gv = game_variables();
    gv.statistics["totalkills"] = 7;
    gv.statistics["totaldamage"] = 900;
    die(w);
    HUD* hud = w->hud;
    ASSERT_TRUE(hud->end_of_run_shown());
    EXPECT_EQ(hud->DeathMenu->EndGameLabel->text, "GAME OVER");
    EXPECT_EQ(hud->navigator->focused(), hud->DeathMenu->Menu);
    EXPECT_TRUE(hud->GlobalTimer->is_stopped());
    EXPECT_EQ(hud->DeathMenu->lines[1].current, "7");
    // The best value in brackets is the record from before this run, 0 on a new profile, not the 7
    // just reached.
    EXPECT_EQ(hud->DeathMenu->lines[1].best, "   (0)");

    // Every way out, and "Pause" too, within the frame the stage goes: the run is written once.
    hud->DeathMenu->Menu->press();
    // The first exit wins. The later calls come before the stage has changed and must do nothing:
    // Quit may not request an end to the program, and a repeated write would turn 7 kills into 14
    // and one loss into two.
    hud->Menu();
    hud->Quit();
    eng::input().action_press("Pause");
    tree.run_fixed_frame();
    eng::input().action_release("Pause");
    EXPECT_NE(dynamic_cast<StartScreen*>(tree.current_stage()), nullptr);
    EXPECT_FALSE(tree.quit_requested());
    EXPECT_EQ(on_disk("LifetimeRecords", "kills"), 7);
    EXPECT_EQ(on_disk("wayfarer", "kills"), 7);
    EXPECT_EQ(on_disk("Records", "totalkills"), 7);
    EXPECT_EQ(on_disk("LifetimeRecords", "losses"), 1);
    EXPECT_EQ(on_disk("wayfarer", "losses"), 1);
    EXPECT_EQ(on_disk("LifetimeRecords", "wins"), 0);
    // Back at the menu the run state is clean and the difficulty normal again.
    EXPECT_EQ(gv.statistics["totalkills"], 0);
    EXPECT_DOUBLE_EQ(gv.basedifficulty, 0.8);
}

TEST_F(HUDFlow, RestartFromThePauseMenuBeginsAFreshRunWithTheSameHeroAndDifficulty) {
    auto& gv = game_variables();
    // Set to something other than the 0.8 that a return to the menu restores, so the check at the
    // end can tell a kept difficulty from a reset one.
    gv.basedifficulty = 1.0;
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    frames(2 * tree.physics_rate());
    gv.money = 120;
    // Any catalogue item will do. Money, items and kills are filled in so that the new run has
    // something to clear.
    gv.itemlist.begin()->second.count = 2;
    gv.itemorder.push_back(gv.itemlist.begin()->first);
    gv.statistics["totalkills"] = 4;
    w->hud->Pause_Game(true);
    w->hud->pausemenu->Restart->press();
    // A second press in the same frame must not start another restart or count the run twice,
    // which is why exactly one game is expected on disk.
    w->hud->pausemenu->Restart->press();
    tree.run_fixed_frame();  // the new stage is built
    auto* next = dynamic_cast<WorldMaster*>(tree.current_stage());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, w);
    EXPECT_FALSE(tree.paused());
    EXPECT_EQ(gv.stage, 1);  // the first generated stage of the new run
    EXPECT_EQ(gv.runtimeminutes * 60 + gv.runtimeseconds, 0);
    EXPECT_EQ(gv.money, 0);
    EXPECT_TRUE(gv.itemorder.empty());
    EXPECT_EQ(gv.player1character, "wayfarer");
    EXPECT_DOUBLE_EQ(gv.basedifficulty, 1.0);
    EXPECT_NE(hero(next), nullptr);
    // Left from the pause menu: the run's kills count, a game is added, no loss.
    EXPECT_EQ(on_disk("LifetimeRecords", "kills"), 4);
    EXPECT_EQ(on_disk("LifetimeRecords", "games"), 1);
    EXPECT_EQ(on_disk("wayfarer", "games"), 1);
    EXPECT_EQ(on_disk("LifetimeRecords", "losses"), 0);
}

TEST_F(HUDFlow, TheThirdDeathUnlocksTheAzulmancerAndTheScreenShowsIt) {
    // Two earlier losses are stored first, so the single death below is the third: 2 + 1 = 3.
    game_settings().Save_Value("LifetimeRecords", "losses", int64_t(2));
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    die(w);
    ASSERT_TRUE(w->hud->end_of_run_shown());
    EXPECT_TRUE(game_settings().character_unlocked("azulmancer"));
    auto& unlocks = w->hud->DeathMenu->unlocks;
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].kind, EndOfRunScreen::Unlock::Character);
    EXPECT_EQ(unlocks[0].key, "azulmancer");
    // The hero's slide-in plays over the end-of-run screen, not hidden under it.
    ASSERT_TRUE(w->hud->UnlockSlide->visible);
    // The lowest depth of the slide must exceed the highest depth of the menu, so that no piece of
    // the menu can cover any part of it.
    EXPECT_GT(depths(w->hud->UnlockSlide).first, depths(w->hud->DeathMenu).second);
    // "Pause" on the end-of-run screen leaves for the start screen.
    tap("Pause");
    EXPECT_NE(dynamic_cast<StartScreen*>(tree.current_stage()), nullptr);
    EXPECT_EQ(on_disk("LifetimeRecords", "losses"), 3);
}

TEST_F(HUDFlow, VictoryCountsAWinAndUnlocksTheBountyHunter) {
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    HUD* hud = w->hud;
    hud->Victory_Start();
    // Victory may be triggered more than once; the repeat must not add a second win.
    hud->Victory_Start();
    frames(int(hud->VictoryTimer->wait_time * tree.physics_rate()) + 2);
    ASSERT_TRUE(hud->end_of_run_shown());
    // The hero stands frozen behind the screen, and the world's mutations stop.
    Character* h = hero(w);
    eng::Vec2 at = h->global_position();
    eng::input().action_press("Move_Right");
    frames(30);
    eng::input().action_release("Move_Right");
    EXPECT_FLOAT_EQ(h->global_position().x, at.x);
    ASSERT_TRUE(w->mutationmaster);
    EXPECT_FALSE(w->mutationmaster->processing);
    EXPECT_GT(depths(hud->UnlockSlide).first, depths(hud->DeathMenu).second) << "the Bounty Hunter's slide-in shows";
    EXPECT_EQ(hud->DeathMenu->EndGameLabel->text, "VICTORY");
    // The win is already counted when the screen appears, before any button is pressed. The same
    // count is read from disk after Quit.
    EXPECT_EQ(game_settings().get_int("LifetimeRecords", "wins"), 1);
    EXPECT_EQ(game_settings().get_int("wayfarer", "wins"), 1);
    EXPECT_TRUE(game_settings().character_unlocked("bounty hunter"));
    hud->DeathMenu->Quit->press();
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_EQ(on_disk("LifetimeRecords", "wins"), 1);
}

TEST_F(HUDFlow, EveryWayOutAddsOneHistoryLineAndTheEndScreenShowsTheRunsSeedAndGraph) {
    // Stands in for a recorder: the path it returns must turn up as the recording of the finished
    // run.
    run_hooks().finished = [] { return std::string("/kept/run.rec"); };
    WorldMaster* w = start();
    ASSERT_TRUE(w);
    auto& gv = game_variables();
    // Overwritten after the stage has started, so the label and the history line can be checked
    // against a known number.
    gv.runseed = 4242;
    w->hud->Start_World_Timer();
    // Six seconds take the run past its first timeline sample at second 5. Damage and money change
    // only afterwards, so finding 900 and 30 in the last points shows that a closing sample is
    // taken when the run ends.
    frames(6 * tree.physics_rate());
    gv.statistics["totaldamage"] = 900;
    gv.money = 30;
    // Damage far beyond the hero's health, with a named source that the history must give as the
    // cause of death.
    hero(w)->Debuff_Damage(1e6, "bleed");
    frames(1);
    die(w);
    HUD* hud = w->hud;
    ASSERT_TRUE(hud->end_of_run_shown());
    EXPECT_NE(hud->DeathMenu->SeedLabel->text.find("4242"), std::string::npos);
    ASSERT_EQ(hud->DeathMenu->RunChart->lines.size(), 3u);
    EXPECT_GE(hud->DeathMenu->RunChart->lines[1].points.size(), 2u);
    EXPECT_FLOAT_EQ(hud->DeathMenu->RunChart->lines[1].points.back().y, 900);
    hud->Menu();
    frames(1);

    // A second run, left from the pause menu before it ended.
    w = start();
    ASSERT_TRUE(w);
    w->hud->Quit();
    // The hooks are global, so they are cleared to keep the fake path out of later tests. This
    // waits until Quit has ended the second run.
    run_hooks() = {};

    auto runs = read_runs(runs_file(profile_dir_));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].outcome, "death");
    EXPECT_EQ(runs[0].cause, "bleed");
    EXPECT_EQ(runs[0].seed, 4242u);
    EXPECT_EQ(runs[0].recording, "/kept/run.rec");
    EXPECT_EQ(runs[0].hero, "wayfarer");
    EXPECT_EQ(runs[0].damagedealt, 900);
    ASSERT_FALSE(runs[0].timeline.empty());
    EXPECT_EQ(runs[0].timeline.front().second, 5);
    EXPECT_EQ(runs[0].timeline.back().money, 30);
    // Only one stage was entered, at second 0 of the run.
    EXPECT_EQ(runs[0].stagestarts, (std::vector<long long>{0}));
    EXPECT_EQ(runs[1].outcome, "left");
    // A run left before its end has no cause of death, so the field stays empty.
    EXPECT_EQ(runs[1].cause, "");
}
