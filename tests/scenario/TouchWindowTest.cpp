// Fingers on a real window: SDL finger events pushed into SDL's own queue,
// several at once, reach the touch controls at every window size, stretch
// mode and image scale; the menus answer them; the mouse can stand in for a
// finger. These need an X display (the test command runs them under a virtual X server)
// and skip themselves elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/StartScreen.h"
#include "game/characters/Character.h"
#include "game/ui/HUD.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/TouchControls.h"
#include "game/world/WorldMaster.h"
#include "platform/Platform.h"
#include "game/world/props/Portal.h"
#include "support/WindowFixture.h"

using namespace vethrim;
using eng::Vec2;

namespace {

// Plays the game through SDL events on a real window and checks the input actions, menus and
// stages that result. Helpers turn a point of the picture into a window event and push it; nothing
// reacts until frames() pumps the queue and runs a step, so each check follows a call to it. A
// test calls open() before sending events, because the conversion reads the viewport of the
// platform opened there. The stage tree belongs to the fixture and outlives a reopened window.
class TouchWindow : public vethrim::testing::WindowFixture {
protected:
    // A finger event at a point of the 1920x1080 picture, in the window's
    // normalised coordinates as a touch screen reports them.
    void finger(Uint32 type, SDL_FingerID id, Vec2 at) {
        // Two conversions: picture to window pixels, then a division by the window size. A point
        // that lands on pixel (640, 360) of a 1280x720 window is sent as (0.5, 0.5).
        const plat::Viewport& v = platform->viewport();
        Vec2 w = v.to_window(at);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = w.x / float(v.window_w);
        e.tfinger.y = w.y / float(v.window_h);
        e.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A finger's tap lasts a few frames.
    void tap(Vec2 at) {
        // Id 50 keeps a tap apart from fingers 1 and 2, which the tests hold down themselves.
        finger(SDL_FINGERDOWN, 50, at);
        frames(3);
        finger(SDL_FINGERUP, 50, at);
        frames(2);
    }
    // Null until a world with a HUD is the current stage, so it is looked up again after each
    // stage change instead of being kept.
    TouchControls* touch() const { return world() && world()->hud ? world()->hud->Touch : nullptr; }
};

}  // namespace

TEST_F(TouchWindow, TwoFingersWalkAndAttackAtEveryWindowShape) {
    // 1000x800 is the one shape that differs from the picture's 16:9; the others vary the stretch
    // mode and the image scale.
    struct Case {
        int w, h, stretch, scale;
    } cases[] = {{1280, 720, 1, 1}, {1000, 800, 1, 1}, {1600, 900, 0, 1}, {1280, 720, 1, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " stretch " + std::to_string(c.stretch) +
                     " scale " + std::to_string(c.scale));
        open(c.w, c.h, c.stretch, c.scale);
        start_stage(tree, "WORLD/Plains/WorldMasterPlains");
        ASSERT_NE(touch(), nullptr);
        Vec2 stick{300, 800}, attack = touch()->button_rect(0).center();
        // All three events are queued before a single frame, so one pump has to sort two fingers
        // and a motion by their ids.
        finger(SDL_FINGERDOWN, 1, stick);
        finger(SDL_FINGERDOWN, 2, attack);
        finger(SDL_FINGERMOTION, 1, stick + Vec2{100, 0});
        frames(1);
        EXPECT_TRUE(touch()->shown());
        // A drag of 100 picture units must already give full strength; the tolerance leaves room
        // for rounding on the way through window coordinates.
        EXPECT_NEAR(eng::input().strength("Move_Right"), 1.0f, 0.02f);
        EXPECT_TRUE(held("Basic_Attack"));
        finger(SDL_FINGERUP, 2, attack);
        frames(1);
        EXPECT_TRUE(held("Move_Right")) << "the other finger still walks";
        EXPECT_FALSE(held("Basic_Attack"));
        // The finger is lifted at the stick's centre, not where it was dragged to: the release has
        // to go by the finger's id.
        finger(SDL_FINGERUP, 1, stick);
        frames(1);
        EXPECT_FALSE(held("Move_Right"));
    }
}

TEST_F(TouchWindow, MenusAnswerFingersFromTheStartScreenToARun) {
    open(1280, 720);
    tree.change_stage(std::make_unique<StartScreen>());
    // The new stage needs frames to be put in place and built before it can be fetched and its
    // buttons have rectangles to aim at.
    frames(2);
    auto* start = dynamic_cast<StartScreen*>(tree.current_stage());
    ASSERT_NE(start, nullptr);
    tap(start->PlayButton->rect().center());
    ASSERT_TRUE(start->CharacterSelect->is_visible_in_tree());
    tap(start->hero_button("wayfarer")->rect().center());
    tap(start->Normal->rect().center());
    tap(start->StartGame->rect().center());
    frames(3);
    ASSERT_NE(world(), nullptr) << "the run began by touch";

    tap(touch()->TSB_Pause.center());
    ASSERT_TRUE(tree.paused());
    // Frames go on running while the tree is paused, which is what lets the menu receive this tap.
    tap(world()->hud->pausemenu->Resume->rect().center());
    EXPECT_FALSE(tree.paused()) << "the pause menu's Resume by touch";
}

TEST_F(TouchWindow, AStageIsPlayedToItsPortalByTouch) {
    open(1280, 720);
    start_stage(tree, "WORLD/Collectors-Caverns/Collectors-Caverns");
    ASSERT_NE(world(), nullptr);
    auto* hero = dynamic_cast<Character*>(world()->player1.get());
    ASSERT_NE(hero, nullptr);
    // A copy, since the world it is read from is replaced when the portal works.
    std::string first = world()->stageasset;
    auto* portal = world()->find_child_of_type<Portal>();
    ASSERT_NE(portal, nullptr);
    // Walk right with the stick, jumping now and then, until the portal shows its prompt.
    Vec2 stick{300, 800};
    finger(SDL_FINGERDOWN, 1, stick);
    finger(SDL_FINGERMOTION, 1, stick + Vec2{120, 0});
    int frame = 0;
    // Bounded at 1800 frames, so a hero who gets stuck fails the test instead of hanging it.
    // Finger 2 goes down at frames 0, 90, 180 and so on, and up 20 frames later.
    for (; frame < 60 * 30 && !portal->interactable; ++frame) {
        if (frame % 90 == 0) finger(SDL_FINGERDOWN, 2, touch()->button_rect(4).center());
        if (frame % 90 == 20) finger(SDL_FINGERUP, 2, touch()->button_rect(4).center());
        frames(1);
    }
    ASSERT_TRUE(portal->interactable) << "the hero never reached the portal; it stands at " << hero->global_position().x;
    finger(SDL_FINGERUP, 1, stick + Vec2{120, 0});
    // The loop can end in the middle of a jump press, say at frame 100, so finger 2 is lifted here
    // whether or not it is still down.
    finger(SDL_FINGERUP, 2, touch()->button_rect(4).center());
    tap(touch()->button_rect(5).center());
    // The world may be absent for a moment during the change, so it is tested before its asset is
    // read; absence also ends the wait.
    for (frame = 0; frame < 60 * 5 && world() && world()->stageasset == first; ++frame) frames(1);
    ASSERT_NE(world(), nullptr);
    EXPECT_NE(world()->stageasset, first) << "the portal did not take the hero on";
}

TEST_F(TouchWindow, TheMouseStandsInForOneFingerWhenAsked) {
    // The same click is sent twice: it must press the attack button only when the mouse stands in
    // for a finger.
    for (bool as_finger : {false, true}) {
        SCOPED_TRACE(as_finger ? "--touch" : "plain mouse");
        open(1280, 720, 1, 1, as_finger);
        eng::input().set_touch_in_use(as_finger);
        start_stage(tree, "WORLD/Plains/WorldMasterPlains");
        Vec2 w = platform->viewport().to_window(touch()->button_rect(0).center());
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        // Mouse events carry whole window pixels, unlike finger events, so there is no division by
        // the window size.
        e.button.x = int(w.x);
        e.button.y = int(w.y);
        SDL_PushEvent(&e);
        frames(1);
        EXPECT_EQ(held("Basic_Attack"), as_finger);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        frames(1);
        EXPECT_FALSE(held("Basic_Attack"));
    }
}
