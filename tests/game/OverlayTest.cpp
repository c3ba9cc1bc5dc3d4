// The intro, the credits and the how-to-play page over the start screen: each
// pauses the menu, closes as it should and gives the menu back.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/StartScreen.h"
#include "game/ui/CreditsOverlay.h"
#include "game/ui/HowToPlay.h"
#include "game/ui/IntroOverlay.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Opens the start screen in a scene tree and drives its overlays with pressed actions, fed key
// events and passing frames. Each test finds the overlay as a child of the stage, checks that the
// tree is paused, closes it by input or by waiting, and then checks the pause, music or focus left
// behind. The start screen's intro switch is static and the audio is shared, so tear-down resets
// both before the next test.
class OverlayTest : public GameFixture {
protected:
    void TearDown() override {
        StartScreen::intro_at_startup = false;
        eng::audio().stop_music(StartScreen::kMenuMusicPlayer);
        GameFixture::TearDown();
    }
    // The tree owns the stage. Opening again replaces it, so take the new pointer and drop those
    // into the old screen.
    StartScreen* open() {
        tree.change_stage(std::make_unique<StartScreen>());
        tree.run_fixed_frame();
        return dynamic_cast<StartScreen*>(tree.current_stage());
    }
    // Press and release each get a frame of their own, so two taps in a row arrive as two separate
    // presses.
    void tap(const char* action) {
        eng::input().action_press(action);
        tree.run_fixed_frame();
        eng::input().action_release(action);
        tree.run_fixed_frame();
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) tree.run_fixed_frame();
    }
    bool music() const { return eng::audio().music_playing(StartScreen::kMenuMusicPlayer); }
    eng::SceneTree tree;
};

}  // namespace

TEST_F(OverlayTest, TheIntroNeedsTwoInputsToSkipAndStartsTheMusicOnlyThen) {
    StartScreen::intro_at_startup = true;
    StartScreen* s = open();
    auto* intro = s->find_child_of_type<IntroOverlay>();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(tree.paused());
    EXPECT_FALSE(music());

    // The first input does not skip; it leads to the prompt, which is still hidden right after the
    // tap.
    tap("ui_accept");
    EXPECT_TRUE(s->find_child_of_type<IntroOverlay>());
    EXPECT_FALSE(intro->Skip->visible);
    tap("ui_accept");  // the prompt is not up yet: still nothing skips
    EXPECT_TRUE(s->find_child_of_type<IntroOverlay>());
    EXPECT_FALSE(s->on_character_select());
    // 1.1 s is 66 frames, enough for the prompt to appear. From then on one more input skips.
    run(1.1);
    ASSERT_TRUE(intro->Skip->visible);
    EXPECT_FALSE(music());

    tap("ui_accept");
    EXPECT_FALSE(s->find_child_of_type<IntroOverlay>());
    EXPECT_FALSE(tree.paused());
    EXPECT_TRUE(music());
    // The press that skipped does not also press Play.
    EXPECT_FALSE(s->on_character_select());
    tap("ui_accept");
    EXPECT_TRUE(s->on_character_select());

    // Back from a run: no intro, the music at once.
    eng::audio().stop_music(StartScreen::kMenuMusicPlayer);
    // intro_at_startup is still true here, so the switch alone does not bring the intro back. The
    // next test also sets startup to true again before it expects a second intro.
    s = open();
    EXPECT_FALSE(s->find_child_of_type<IntroOverlay>());
    EXPECT_FALSE(tree.paused());
    EXPECT_TRUE(music());
}

TEST_F(OverlayTest, TheIntroEndsByItselfAndAKeyAfterThePromptSkipsAsWell) {
    StartScreen::intro_at_startup = true;
    StartScreen* s = open();
    // The extra 0.2 s, 12 frames, keeps the check clear of the exact frame on which the intro
    // ends.
    run(IntroOverlay::kLength + 0.2);
    EXPECT_FALSE(s->find_child_of_type<IntroOverlay>());
    EXPECT_FALSE(tree.paused());
    EXPECT_TRUE(music());

    // A keyboard key outside the menu actions counts too.
    game_variables().startup = true;
    s = open();
    auto* intro = s->find_child_of_type<IntroOverlay>();
    ASSERT_TRUE(intro);
    // Press and release arrive with no frame between them and still count as the first input.
    eng::input().feed(eng::InputEvent::key('Z', true));
    eng::input().feed(eng::InputEvent::key('Z', false));
    run(1.1);
    ASSERT_TRUE(intro->Skip->visible);
    eng::input().feed(eng::InputEvent::key('Z', true));
    tree.run_fixed_frame();
    EXPECT_FALSE(s->find_child_of_type<IntroOverlay>());
}

TEST_F(OverlayTest, CreditsRollUpSkipOnTheSecondInputAndCloseByThemselves) {
    StartScreen* s = open();
    s->CreditsButton->press();
    tree.run_fixed_frame();
    auto* c = s->find_child_of_type<CreditsOverlay>();
    ASSERT_TRUE(c);
    EXPECT_TRUE(tree.paused());
    float y0 = c->Credits->position.y;
    // At 60 frames a second, kScrollSpeed / 30 is two frames of scrolling, the allowance for what
    // has already moved by the time the position is read.
    EXPECT_GE(y0, 1080.0f - CreditsOverlay::kScrollSpeed / 30);  // starts out of sight below
    run(2);
    EXPECT_NEAR(y0 - c->Credits->position.y, 2 * CreditsOverlay::kScrollSpeed, 3);

    tap("ui_accept");
    EXPECT_TRUE(s->find_child_of_type<CreditsOverlay>());
    run(1.1);
    tap("ui_accept");
    EXPECT_FALSE(s->find_child_of_type<CreditsOverlay>());
    EXPECT_FALSE(tree.paused());
    // Focus goes to Play, not back to the credits button that opened the overlay.
    EXPECT_EQ(s->navigator->focused(), s->PlayButton);

    // Opened a second time to let it run out without input. The pointer c belonged to the first
    // overlay and must not be used from here on.
    s->CreditsButton->press();
    tree.run_fixed_frame();
    ASSERT_TRUE(s->find_child_of_type<CreditsOverlay>());
    run(CreditsOverlay::kLength + 0.2);
    EXPECT_FALSE(s->find_child_of_type<CreditsOverlay>());
    EXPECT_FALSE(tree.paused());
}

TEST_F(OverlayTest, HowToPlayTakesTheFocusAndHandsItToTheWayfarer) {
    StartScreen* s = open();
    tap("ui_accept");  // Play
    ASSERT_TRUE(s->on_character_select());
    s->navigator->grab_focus(s->HowToPlayButton);
    tap("ui_accept");
    auto* page = s->find_child_of_type<HowToPlay>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(tree.paused());
    // The page has its own navigator, separate from the menu's. That is why the menu can keep its
    // focus on the How to Play button while input goes to the page.
    EXPECT_EQ(page->navigator->focused(), page->Button);
    // The menu under it does not move while it shows.
    tap("ui_left");
    EXPECT_EQ(s->navigator->focused(), s->HowToPlayButton);

    tap("ui_accept");
    EXPECT_FALSE(s->find_child_of_type<HowToPlay>());
    EXPECT_FALSE(tree.paused());
    // Closing moves the menu's focus on to the wayfarer, and the closing press leaves the screen
    // on character select.
    EXPECT_EQ(s->navigator->focused(), s->hero_button("wayfarer"));
    EXPECT_TRUE(s->on_character_select());
}
