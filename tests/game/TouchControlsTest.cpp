// The touch controls on a real stage: the joystick's dead and clamp zones,
// moving and attacking with two fingers, the lock that latches the attack
// buttons, dragging clear of the joystick, the layout kept in the profile, the
// touch pause, and the controls giving way to keys and pads.
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/ui/HUD.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/TouchControls.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using eng::Vec2;

namespace {

// Feeds finger, key, pad and mouse events into the shared input and checks which actions the touch
// controls hold, on a real stage. Events take effect as they are fed, so an action can be checked
// at once; frames are run where the game itself has to act on it. start has to come before
// anything that uses world or touch, which are null until then. The joystick's zones are tested on
// their own, without a stage.
class Touch : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    TouchControls* touch = nullptr;

    // The stage owns what world and touch point at, so both must be fetched again once a restart
    // has replaced it.
    void start() {
        world = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
        ASSERT_NE(world, nullptr);
        ASSERT_NE(world->hud, nullptr);
        touch = world->hud->Touch;
        ASSERT_NE(touch, nullptr);
    }
    // The input is shared between tests, so a latched button or a finger left down would carry
    // over into the next one.
    void TearDown() override {
        eng::input().set_touch_in_use(false);
        eng::input().release_all();
        GameFixture::TearDown();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // The number tells fingers apart: drags and the release must use the one that went down.
    static void down(int finger, Vec2 at) { eng::input().feed(eng::InputEvent::touch(finger, true, at)); }
    static void drag(int finger, Vec2 at) { eng::input().feed(eng::InputEvent::touch_drag(finger, at)); }
    static void up(int finger, Vec2 at = {}) { eng::input().feed(eng::InputEvent::touch(finger, false, at)); }
    // A tap lasts at least one step, as a finger's does.
    void tap(Vec2 at) {
        // Finger 9 is used by no other touch here, so a tap can come while other fingers are down.
        down(9, at);
        step();
        up(9, at);
        step();
    }
    // Read afresh on each call, so it follows a button that has been moved. Button 0 is
    // Basic_Attack, 1 is Skill1, 3 is Skill3 and 4 is Jump.
    Vec2 centre(int button) const { return touch->button_rect(button).center(); }
    static bool held(const char* action) { return eng::input().is_pressed(action); }
};

}  // namespace

TEST(VirtualJoystick, DeadZoneAndClampZone) {
    // The output grows from 0 at 10 units to 1 at 75, with the sign of the side: (42.5 - 10) / 65
    // = 0.5.
    struct Case {
        float dx, dy, x;
    } cases[] = {
        {8, 0, 0},             // inside the dead zone
        {10, 0, 0},            // its edge
        {42.5f, 0, 0.5f},      // half way through the live band
        {75, 0, 1},            // the clamp zone
        {300, 0, 1},           // far beyond it
        {-75, 0, -1},
        {0, 60, 0},            // straight down: no walking
    };
    for (auto& c : cases) {
        VirtualJoystick j;
        j.update(j.base + Vec2{c.dx, c.dy});
        EXPECT_NEAR(j.output.x, c.x, 1e-5) << c.dx << "," << c.dy;
        EXPECT_LE(std::hypot(j.output.x, j.output.y), 1.0f + 1e-5f);
        EXPECT_FLOAT_EQ(j.tip.y, j.base.y) << "the tip follows horizontally only";
    }
}

TEST_F(Touch, OneFingerWalksWhileAnotherAttacks) {
    start();
    auto* hero = dynamic_cast<Character*>(world->player1.get());
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(touch->shown()) << "no finger yet";
    Vec2 stick{300, 800};
    down(0, stick);
    EXPECT_TRUE(touch->shown());
    EXPECT_EQ(touch->Virt_joy.base.x, stick.x) << "the base comes under the finger";
    // 8 units lie inside the dead zone and press nothing; the 120 that follow lie beyond the clamp
    // at 75 and give full strength.
    drag(0, stick + Vec2{8, 0});
    EXPECT_FALSE(held("Move_Right"));
    drag(0, stick + Vec2{120, 0});
    EXPECT_FLOAT_EQ(eng::input().strength("Move_Right"), 1.0f);
    float x0 = hero->global_position().x;
    step(30);
    EXPECT_GT(hero->global_position().x, x0 + 20) << "walking with the stick held";
    auto* controller = hero->find_child_of_type<PlayerController>();
    ASSERT_NE(controller, nullptr);
    down(1, centre(0));
    EXPECT_TRUE(held("Basic_Attack"));
    step();
    EXPECT_TRUE(controller->skilllock) << "the attack started with the stick still held";
    EXPECT_TRUE(held("Move_Right"));
    // Crossing to the other side lets Move_Right go as Move_Left is pressed, at a strength of (40
    // - 10) / 65.
    drag(0, stick + Vec2{-40, 0});
    EXPECT_FALSE(held("Move_Right"));
    EXPECT_TRUE(held("Move_Left"));
    EXPECT_NEAR(eng::input().strength("Move_Left"), 30.0f / 65.0f, 1e-4);
    step();
    // Released without a position: the finger's number decides what is let go.
    up(0);
    up(1);
    EXPECT_FALSE(held("Move_Left"));
    EXPECT_FALSE(held("Basic_Attack"));
    EXPECT_FALSE(touch->Virt_joy.pressed());
    EXPECT_EQ(touch->Virt_joy.base.x, stick.x) << "the base stays where it was placed";
}

TEST_F(Touch, LockLatchesTheAttackButtonsButNotJump) {
    start();
    tap(touch->TB_Lock.center());
    ASSERT_TRUE(world->hud->PlayerUI->do_lock);
    tap(centre(1));
    EXPECT_TRUE(held("Skill1")) << "latched after the finger left";
    tap(centre(1));
    EXPECT_FALSE(held("Skill1"));
    // Held down by hand, because a tap would lift the finger before the press could be checked.
    down(2, centre(4));
    step();
    EXPECT_TRUE(held("Jump"));
    up(2);
    step();
    EXPECT_FALSE(held("Jump")) << "jump acts only while touched";
    // A latched action outlives the lock until its button is next let go.
    tap(centre(3));
    tap(touch->TB_Lock.center());
    EXPECT_TRUE(held("Skill3"));
    tap(centre(3));
    EXPECT_FALSE(held("Skill3"));
}

TEST_F(Touch, DraggedButtonsStopAtTheJoystickAndTheLayoutIsKept) {
    start();
    Vec2 from = centre(2);
    down(3, from);
    // An x of 5 lies within the joystick, so the button's left side stops at the joystick's right
    // edge, while its height still follows the finger up by 100.
    drag(3, {5, from.y - 100});
    up(3);
    EXPECT_FLOAT_EQ(touch->button_rect(2).left(), touch->Virt_joy.right_edge());
    EXPECT_FLOAT_EQ(touch->button_rect(2).top(), from.y - 100 - touch->buttons[2].size.y / 2);
    // The whole block follows a finger on the experience bar, and stays clear too.
    Vec2 bar = world->hud->PlayerUI->ExperienceBar->rect().center();
    Vec2 block = touch->block;
    down(4, bar);
    drag(4, bar + Vec2{-30, -20});
    up(4);
    // Just the height is compared exactly, since the move to the left may be cut short to keep the
    // buttons clear of the joystick.
    EXPECT_EQ(touch->block.y, block.y - 20);
    EXPECT_GE(touch->button_rect(2).left(), touch->Virt_joy.right_edge());
    Vec2 moved = touch->buttons[2].offset;

    // The layout has to be saved before the restart, which builds new controls from the stored
    // places.
    tap(touch->B_save_pos_skills.center());
    world->hud->Restart();
    step(2);
    world = dynamic_cast<WorldMaster*>(tree.current_stage());
    ASSERT_NE(world, nullptr);
    touch = world->hud->Touch;
    EXPECT_FLOAT_EQ(touch->buttons[2].offset.x, moved.x) << "the saved place comes back on the next run";
    EXPECT_FLOAT_EQ(touch->buttons[2].offset.y, moved.y);
    // The file holds it as well, for the next start of the program.
    GameSettings reread(profile_dir_);
    reread.start();
    EXPECT_FLOAT_EQ(float(reread.get_pair("HUD_Android", "skill2_pos").x), moved.x);

    tap(touch->B_hud_android_restor.center());
    // Offsets in order of button number; the -164 of entry 2 is also the value expected in the
    // file below.
    const float defaults[6][2] = {{-28, -150}, {4, -252}, {-164, -252}, {-32, -252}, {72, -98}, {172, -98}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(touch->buttons[size_t(i)].offset.x, defaults[i][0]) << i;
        EXPECT_FLOAT_EQ(touch->buttons[size_t(i)].offset.y, defaults[i][1]) << i;
    }
    // Another fresh reader is needed, as the earlier one loaded the file before the layout was
    // restored.
    GameSettings after(profile_dir_);
    after.start();
    EXPECT_FLOAT_EQ(float(after.get_pair("HUD_Android", "skill2_pos").x), -164) << "restoring writes the file";
}

TEST_F(Touch, PauseByTouchAndGiveWayToKeysAndPads) {
    start();
    down(0, {300, 800});
    drag(0, {400, 800});
    ASSERT_TRUE(held("Move_Right"));
    eng::input().feed(eng::InputEvent::key(eng::key::F1 + 11, true));  // the screenshot key
    eng::input().feed(eng::InputEvent::key(eng::key::F1 + 11, false));
    step();
    EXPECT_TRUE(touch->shown()) << "a screenshot is not the keyboard taking over";
    // Any ordinary key would serve here: it hides the controls and lets go of what the finger
    // held, although finger 0 is still down.
    eng::input().feed(eng::InputEvent::key('Z', true));
    step();
    EXPECT_FALSE(touch->shown());
    EXPECT_FALSE(held("Move_Right")) << "nothing stays held by a finger once keys took over";
    up(0);

    // The key has hidden the controls, yet a tap on the pause button's place works at once.
    tap(touch->TSB_Pause.center());
    EXPECT_TRUE(tree.paused());
    EXPECT_TRUE(world->hud->pausemenu->visible);
    // Fingers on the paused stage do not reach the hero.
    down(1, centre(0));
    EXPECT_FALSE(held("Basic_Attack"));
    up(1);
    world->hud->Pause_Game(false);

    // The pad hides the controls without a frame passing, and the next finger down brings them
    // back.
    eng::input().feed(eng::InputEvent::button(eng::pad::A, true));
    EXPECT_FALSE(touch->shown());
    eng::input().feed(eng::InputEvent::button(eng::pad::A, false));
    down(2, {300, 800});
    EXPECT_TRUE(touch->shown());
    up(2);
}

TEST_F(Touch, TheMouseNeverPressesATouchButton) {
    start();
    // Brings the controls up without a finger, so that the click meets a visible button and the
    // check that they stay shown means something.
    eng::input().set_touch_in_use(true);
    eng::InputEvent click;
    click.type = eng::InputType::MouseButton;
    click.code = eng::mouse::Left;
    click.pressed = true;
    click.position = centre(0);
    eng::input().feed(click);
    EXPECT_FALSE(held("Basic_Attack"));
    EXPECT_TRUE(touch->shown()) << "the mouse does not hide them either";
    click.pressed = false;
    eng::input().feed(click);
}

TEST_F(Touch, SavedPlacesOffTheScreenStayReachable) {
    // Saved before the stage starts, because the controls take their places from the profile when
    // they are built.
    game_settings().Save_Value("HUD_Android", "skill0_pos", eng::ConfigPair{90000, -90000});
    start();
    eng::Rect2 r = touch->button_rect(0);
    // The stored offsets point far to the right and far above, so the right and top edges are the
    // ones to check; the screen is 1920 wide.
    EXPECT_LE(r.left() + r.size.x, 1920);
    EXPECT_GE(r.top(), 0);
}
