// The start screen as a player meets it: the character select, locked and not
// yet playable heroes, the difficulty, and starting a run.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/text/StringTable.h"
#include "engine/core/Random.h"
#include "game/Game.h"
#include "game/RunHistory.h"
#include "game/StartScreen.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Drives the start screen through a scene tree with simulated input and checks both its widgets
// and the game state behind it. Choices made on the screen land in game_variables(), and a
// successful Start_Game leaves a stage change pending, which the following frame turns into a
// WorldMaster. Tests either send real input through the tree or call the screen's methods
// directly, the latter to get past a disabled button. What a run must leave in the profile is
// checked by reading the file again, not by asking the settings in memory.
class StartScreenTest : public GameFixture {
protected:
    // The new stage takes its place when a frame runs, so one frame passes before current_stage is
    // read. The tree owns the screen; the result is null if another kind of stage is current, so
    // the tests assert it before use.
    StartScreen* open() {
        tree.change_stage(std::make_unique<StartScreen>());
        tree.run_fixed_frame();
        return dynamic_cast<StartScreen*>(tree.current_stage());
    }
    // Press and release get a frame each, so the screen sees the action go down and come up, and
    // two taps in a row count as two presses.
    void tap(const char* action) {
        eng::input().action_press(action);
        tree.run_fixed_frame();
        eng::input().action_release(action);
        tree.run_fixed_frame();
    }
    // A second GameSettings over the same profile directory loads the saved file, so a value that
    // was set but not written would not be found.
    int64_t on_disk(const char* section, const char* key) {
        GameSettings fresh(profile_dir_);
        fresh.start();
        return fresh.get_int(section, key);
    }
    eng::SceneTree tree;
};

}  // namespace

TEST_F(StartScreenTest, CharacterSelectStartsEmptyAndLockedHeroesShowTheirHint) {
    // A hero left from before, so that the check after Play shows that entering the character
    // select clears the choice.
    game_variables().player1character = "wayfarer";
    StartScreen* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->navigator->focused(), s->PlayButton);
    tap("ui_accept");
    ASSERT_TRUE(s->on_character_select());
    EXPECT_EQ(game_variables().player1character, "");
    EXPECT_EQ(s->CharacterName->text, "Choose a Character...");
    EXPECT_TRUE(s->StartGame->disabled);
    // Five locked portraits and the Wayfarer's.
    for (size_t i = 0; i < s->heroes.size(); ++i)
        EXPECT_EQ(s->heroes[i]->icon->path, game_variables().playercharacters.at(StartScreen::hero_buttons()[i].key).sprites[i == 0 ? 4 : 5]);

    // The focus moving along the row chooses: right onto the Azulmancer.
    tap("ui_right");
    EXPECT_EQ(game_variables().player1character, "azulmancer");
    // A locked hero can be chosen and its key is stored, but the name gives way to LOCKED, the
    // description to the unlock hint, and the start button stays disabled.
    EXPECT_EQ(s->CharacterName->text, "LOCKED");
    EXPECT_EQ(s->CharacterDescription->text, eng::strings().tr("LANG_AZULMANCERUNLOCK"));
    EXPECT_TRUE(s->SkillTexts[0]->text.empty());
    EXPECT_TRUE(s->StartGame->disabled);
    // Called past the disabled button: Start_Game makes its own check, so a locked hero starts no
    // stage and counts no game.
    EXPECT_FALSE(s->Start_Game());
    EXPECT_FALSE(tree.stage_change_pending());
    EXPECT_EQ(on_disk("LifetimeRecords", "games"), 0);

    // The Hashashim is stored as "nomad" but reads as the Hashashim.
    game_settings().unlock("Characters", "nomad");
    // The screen was already open when the hero was unlocked, and choosing him still shows the
    // real name instead of LOCKED.
    s->hero_button("nomad")->press();
    EXPECT_EQ(game_variables().player1character, "nomad");
    EXPECT_EQ(s->CharacterName->text, "Hashashim");
}

TEST_F(StartScreenTest, AnUnlockedHeroWithoutAPrefabCannotStart) {
    // Whichever heroes the content holds, one whose prefab is missing stays unplayable.
    game_variables().playercharacters.at("pathfinder").prefab = "CHARACTERS/Players/NoSuchHeroPrefab";
    // Unlocking takes the lock away as a reason, which leaves the missing prefab as what stops the
    // start.
    game_settings().unlock("Characters", "pathfinder");
    StartScreen* s = open();
    ASSERT_TRUE(s);
    s->Play();
    s->hero_button("pathfinder")->press();
    tree.run_fixed_frame();
    EXPECT_EQ(s->CharacterName->text, "Pathfinder");
    // Name and skills read as for a playable hero; the Unavailable note and the disabled button
    // make the difference.
    EXPECT_FALSE(s->SkillTexts[0]->text.empty());
    EXPECT_FALSE(s->Unavailable->text.empty());
    EXPECT_TRUE(s->StartGame->disabled);
    EXPECT_FALSE(s->Start_Game());
    EXPECT_FALSE(tree.stage_change_pending());
    s->hero_button("wayfarer")->press();
    EXPECT_TRUE(s->Unavailable->text.empty());
}

TEST_F(StartScreenTest, StartingCountsOneGameWritesTheFileAndKeepsTheDifficulty) {
    StartScreen* s = open();
    ASSERT_TRUE(s);
    s->Play();
    // The difficulty is chosen, then the page is left and entered again: Back drops the hero,
    // while the difficulty survives.
    s->Hard->press();
    s->Back();
    EXPECT_EQ(game_variables().player1character, "");
    s->Play();
    EXPECT_EQ(s->DifficultyText->text, "Difficulty: HARD");
    s->hero_button("wayfarer")->press();
    tree.run_fixed_frame();
    EXPECT_FALSE(s->StartGame->disabled);
    // Along the bottom row from Back, past the difficulty buttons above it, to Start.
    s->navigator->grab_focus(s->CharacterSelectBack);
    eng::input().action_press("ui_right");
    tree.run_fixed_frame();
    eng::input().action_release("ui_right");
    ASSERT_EQ(s->navigator->focused(), s->StartGame);
    // Not a tap, because its frames would go on to build the new stage, and the checks below need
    // the moment between the press and the swap.
    eng::input().action_press("ui_accept");
    tree.process_step(0);  // pressed, the stage not yet built
    eng::input().action_release("ui_accept");
    ASSERT_TRUE(tree.stage_change_pending());
    EXPECT_FALSE(s->Start_Game());  // a second press before the stage is built starts nothing
    // Both counters stand at 1 in spite of the second Start_Game, and they are in the file before
    // the stage is built.
    EXPECT_EQ(on_disk("LifetimeRecords", "games"), 1);
    EXPECT_EQ(on_disk("wayfarer", "games"), 1);
    tree.run_fixed_frame();
    ASSERT_NE(dynamic_cast<WorldMaster*>(tree.current_stage()), nullptr);
    // The Hard chosen before the page was left reaches the run as a base difficulty of 1.0.
    EXPECT_DOUBLE_EQ(game_variables().basedifficulty, 1.0);
    EXPECT_EQ(game_variables().stage, 1);
}

TEST_F(StartScreenTest, BackLeavesTheCharacterSelectAndPhotoModeHidesTheMenu) {
    // Takes the place of the audio server and counts plays of the back sound. It lives on this
    // test's stack, so set_audio(nullptr) has to come before the test ends.
    struct Ears : eng::AudioServer {
        int backs = 0;
        eng::Voice play_sound(const std::string& path, eng::SoundKind, const eng::SoundPlay&) override {
            backs += path == "AUDIO/MenuBack";
            return {};
        }
    } ears;
    StartScreen* s = open();
    ASSERT_TRUE(s);
    tree.run_fixed_frame();
    eng::set_audio(&ears);
    tap("ui_back");
    EXPECT_EQ(ears.backs, 0) << "Escape on the first page leads nowhere, so it is silent";
    s->Play();
    s->hero_button("wayfarer")->press();
    tree.run_fixed_frame();
    tap("ui_back");
    eng::set_audio(nullptr);
    EXPECT_EQ(ears.backs, 1);
    // Back closes the page, drops the hero and returns the focus to Play, so keys and pads can go
    // on from there.
    EXPECT_FALSE(s->on_character_select());
    EXPECT_EQ(game_variables().player1character, "");
    EXPECT_EQ(s->navigator->focused(), s->PlayButton);
    tap("Photo_Mode");
    EXPECT_FALSE(s->Menu->visible);
    tap("Photo_Mode");
    EXPECT_TRUE(s->Menu->visible);
}

TEST_F(StartScreenTest, AClickPressesTheButtonUnderThePointer) {
    StartScreen* s = open();
    ASSERT_TRUE(s);
    // Fed as a raw event at the centre of the button, so this covers finding the button under the
    // pointer, which press() skips.
    eng::InputEvent click;
    click.type = eng::InputType::MouseButton;
    click.code = eng::mouse::Left;
    click.pressed = true;
    click.position = s->PlayButton->rect().center();
    eng::input().feed(click);
    tree.run_fixed_frame();
    EXPECT_TRUE(s->on_character_select());
    // The same press is fed again at a new place with no release between, and it still counts as a
    // click.
    click.position = s->hero_button("pathfinder")->rect().center();
    eng::input().feed(click);
    tree.run_fixed_frame();
    EXPECT_EQ(game_variables().player1character, "pathfinder");
    EXPECT_EQ(s->CharacterName->text, "LOCKED");
}

TEST_F(StartScreenTest, QuickKeyTapsEachMoveTheMenuFocus) {
    StartScreen* s = open();
    ASSERT_TRUE(s);
    // Three taps of Down, each let go before the next frame, two of them inside one frame.
    for (int frame = 0; frame < 2; ++frame) {
        for (int k = 0; k < (frame == 0 ? 2 : 1); ++k) {
            eng::input().feed(eng::InputEvent::key(eng::key::Down, true));
            eng::input().feed(eng::InputEvent::key(eng::key::Down, false));
        }
        tree.run_fixed_frame();
    }
    // Further frames leave room for taps that are acted on later than the frame they arrived in.
    // Three steps down from Play end on Credits; a lost tap would leave the focus short of it.
    for (int i = 0; i < 6; ++i) tree.run_fixed_frame();
    EXPECT_EQ(s->navigator->focused(), s->CreditsButton);
}

TEST_F(StartScreenTest, TheMenuMusicRestsBetweenPlays) {
    StartScreen* s = open();
    ASSERT_TRUE(s);
    auto& audio = eng::audio();
    ASSERT_TRUE(audio.music_playing(StartScreen::kMenuMusicPlayer));
    EXPECT_FALSE(audio.music_loops(StartScreen::kMenuMusicPlayer));
    // The end of the track is reported by hand, so the test need not play it out. That end sets
    // MusicTimer running, and the timer brings the music back.
    audio.music_ended(StartScreen::kMenuMusicPlayer);
    EXPECT_FALSE(audio.music_playing(StartScreen::kMenuMusicPlayer));
    EXPECT_FALSE(s->MusicTimer->is_stopped());
    // Seconds become frames through the physics rate: a wait of 10 s at 60 steps a second would
    // give 600, silent after 598 frames and playing by 602. The two frames on either side absorb
    // rounding.
    const int rest = int(s->MusicTimer->wait_time * tree.physics_rate());
    for (int i = 0; i < rest - 2; ++i) tree.run_fixed_frame();
    EXPECT_FALSE(audio.music_playing(StartScreen::kMenuMusicPlayer));
    for (int i = 0; i < 4; ++i) tree.run_fixed_frame();
    EXPECT_TRUE(audio.music_playing(StartScreen::kMenuMusicPlayer));
}

TEST_F(StartScreenTest, TheDailyRunTakesTheDaysSeedOnceAndATypedSeedStartsItsOwnRun) {
    StartScreen* s = open();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->DailyButton->disabled);
    s->DailyButton->press();
    ASSERT_TRUE(s->on_character_select());
    EXPECT_NE(s->SeedField->text.find(std::to_string(daily_seed(StartScreen::today()))), std::string::npos);
    s->hero_button("wayfarer")->press();
    ASSERT_TRUE(s->Start_Game());
    EXPECT_EQ(game_variables().runseed, daily_seed(StartScreen::today()));
    EXPECT_TRUE(game_variables().dailyrun);
    tree.run_fixed_frame();
    GameSettings fresh(profile_dir_);
    fresh.start();
    EXPECT_EQ(fresh.get_string("Daily", "lastday"), StartScreen::today()) << "the attempt is written as it starts";

    game_variables().Clear_World_Variables();
    s = open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->DailyButton->disabled) << "one attempt a day";
    // Called past the disabled button, Daily refuses too.
    s->Daily();
    EXPECT_FALSE(s->on_character_select());

    // Digits typed into the focused seed field; a Backspace takes the last back,
    // and a digit past the largest seed is not taken.
    s->Play();
    s->navigator->grab_focus(s->SeedField);
    // The events act as they are fed, without a frame: 1, 2, 3, 9 make 1239, and Backspace leaves
    // 123.
    for (int code : {int('1'), int('2'), int('3'), int('9'), eng::key::Backspace}) {
        eng::input().feed(eng::InputEvent::key(code, true));
        eng::input().feed(eng::InputEvent::key(code, false));
    }
    EXPECT_EQ(s->seedtext, "123");
    // The largest unsigned 64-bit value, so one more digit could not be held in a seed.
    s->seedtext = "18446744073709551615";
    eng::input().feed(eng::InputEvent::key('0', true));
    EXPECT_EQ(s->seedtext, "18446744073709551615");
    s->seedtext = "123";
    s->hero_button("wayfarer")->press();
    ASSERT_TRUE(s->Start_Game());
    EXPECT_EQ(game_variables().runseed, 123u);
    EXPECT_FALSE(game_variables().dailyrun);
}

TEST_F(StartScreenTest, ASeedBuildsTheSameStagesWhateverTheProfileHasUnlocked) {
    std::vector<nlohmann::json> stages;
    for (bool everything : {false, true}) {
        if (everything) game_settings().Unlock_All_Items();
        game_variables().Set_Available_Items();
        game_variables().Clear_Items();
        game_variables().Clear_World_Variables();
        eng::rng().set_seed(everything ? 99 : 7);  // whatever came before the run
        std::string error;
        int status = 0;
        RunOptions run;
        run.hero = "wayfarer";
        // A fixed day gives both passes the same seed, whatever day the test runs on.
        run.seed = daily_seed("2026-12-30");
        ASSERT_TRUE(start_run(tree, run, error, status)) << error;
        tree.run_fixed_frame();
        auto* w = dynamic_cast<WorldMaster*>(tree.current_stage());
        ASSERT_TRUE(w);
        nlohmann::json j = w->to_json();
        // Stage asset, tiles and loot props must match between the passes; the rest of the world's
        // state is not compared.
        stages.push_back({j["stageasset"], j["tilearray"], j["loot"]["props"]});
    }
    EXPECT_EQ(stages[0], stages[1]);
}
