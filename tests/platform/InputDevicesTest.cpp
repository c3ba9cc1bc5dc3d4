// Device events reach the input actions: gamepads (buttons, sticks, triggers,
// unplugging), keys on any layout, mouse and touch in base-picture coordinates.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "platform/InputTranslator.h"
#include "platform/KeyMap.h"
#include "platform/Platform.h"

namespace {

// SDL's own id for the pad. It is not an index: the game is expected to see this pad as device 0.
constexpr SDL_JoystickID kPad = 7;

SDL_Event pad_button(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kPad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
// The value must lie in SDL's axis range, -32768 to 32767, because it is cut to 16 bits.
SDL_Event pad_axis(int axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kPad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}
SDL_Event key(SDL_Keycode sym, SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    return e;
}

// Joins the two halves under test: the translator turns SDL events into the game's own, and Input
// turns those into named actions. No real pad is needed, as the events are built by hand.
struct Devices : ::testing::Test {
    // One event, then a frame: a fixed step and a per-frame update see it.
    void feed(const SDL_Event& e) {
        // One SDL event can become several input events, or none at all, so the whole result is
        // fed in.
        for (auto& ev : devices.translate(e)) input.feed(ev);
        input.step_finished(true);
        input.step_finished(false);
    }
    plat::InputTranslator devices;
    eng::Input input;
};

TEST_F(Devices, GamepadButtonsSticksAndTriggersDriveActions) {
    feed(pad_button(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(input.is_pressed("Jump"));
    feed(pad_button(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(input.is_pressed("Jump"));

    feed(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_FLOAT_EQ(input.strength("Move_Right"), 1.0f);
    // The stick jumps from one end to the other without resting in the middle, so this one event
    // has to release the right action as well as press the left one.
    feed(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    EXPECT_FALSE(input.is_pressed("Move_Right"));
    EXPECT_FLOAT_EQ(input.strength("Move_Left"), 1.0f);
    // Half of the stick's travel must give more than 0.3 but less than half the strength, so
    // strength is not simply the raw value divided by its range.
    feed(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -16384));
    EXPECT_GT(input.strength("Move_Left"), 0.3f);
    EXPECT_LT(input.strength("Move_Left"), 0.5f);

    // The right trigger is an axis to SDL and button 7 ("Skill1") to the game.
    feed(pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    EXPECT_TRUE(input.is_pressed("Skill1"));
    feed(pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));  // between the marks: still held
    EXPECT_TRUE(input.is_pressed("Skill1"));
    // At 12000, about 37 percent of the range, the trigger still counted as held. It has to come
    // back further than that before the button lets go, which keeps a shaky finger from pressing
    // it again and again.
    feed(pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    EXPECT_FALSE(input.is_pressed("Skill1"));
}

// Looks at the translated events themselves, without Input, so a wrong number shows up here rather
// than as a wrong action.
TEST_F(Devices, ButtonsMapToTheProfileNumbering) {
    const std::pair<int, int> table[] = {
        {SDL_CONTROLLER_BUTTON_A, eng::pad::A},           {SDL_CONTROLLER_BUTTON_B, eng::pad::B},
        {SDL_CONTROLLER_BUTTON_X, eng::pad::X},           {SDL_CONTROLLER_BUTTON_Y, eng::pad::Y},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, eng::pad::L1}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, eng::pad::R1},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, eng::pad::L3},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, eng::pad::R3},
        {SDL_CONTROLLER_BUTTON_BACK, eng::pad::Select},   {SDL_CONTROLLER_BUTTON_START, eng::pad::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, eng::pad::DpadUp}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, eng::pad::DpadRight},
    };
    for (auto [sdl, ours] : table) {
        auto evs = devices.translate(pad_button(sdl, true));
        // Must stop the test on failure, because the lines below read evs[0].
        ASSERT_EQ(evs.size(), 1u) << sdl;
        EXPECT_EQ(evs[0].type, eng::InputType::JoyButton);
        EXPECT_EQ(evs[0].code, ours) << sdl;
        EXPECT_EQ(evs[0].device, 0) << "the first pad is device 0";
        // Lets the button go again so that no press carries over to the next pair.
        devices.translate(pad_button(sdl, false));
    }
}

// A pad pulled out sends no releases of its own. The translator has to make them up for both the
// button and the stick from the one removal event, or the player would keep running.
TEST_F(Devices, UnpluggingLetsGoOfEverythingThePadHeld) {
    feed(pad_button(SDL_CONTROLLER_BUTTON_A, true));
    feed(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = kPad;
    feed(gone);
    EXPECT_FALSE(input.is_pressed("Jump"));
    EXPECT_FALSE(input.is_pressed("Move_Right"));
}

// The table covers letters, both Shift keys folded into one code, function keys counted on from
// F1, a keypad digit taken as the plain digit, and an unknown key giving 0.
TEST_F(Devices, KeysUseTheRuntimeNumberingOnAnyLayout) {
    const struct {
        SDL_Keycode sym;
        SDL_Scancode sc;
        int code;
    } table[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, eng::key::Shift},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, eng::key::Shift},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, eng::key::Space},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, eng::key::Escape},
        {SDLK_F11, SDL_SCANCODE_F11, eng::key::F1 + 10},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, '5'},
        {0x444, SDL_SCANCODE_A, 'A'},  // Cyrillic "ф" sits where A is
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (auto& k : table) EXPECT_EQ(plat::map_sdl_key(k.sym, k.sc), k.code) << k.sym;

    // The same Cyrillic key once more, through the whole chain: it has to move the player left as
    // the A key does.
    feed(key(0x444, SDL_SCANCODE_A, true));
    EXPECT_TRUE(input.is_pressed("Move_Left"));
    feed(key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true));
    EXPECT_TRUE(input.is_pressed("Skill2"));
    SDL_Event repeat = key(SDLK_d, SDL_SCANCODE_D, true);
    // A held key repeats. The repeat is passed on marked as an echo, not dropped, so the receiver
    // can tell it from a fresh press.
    repeat.key.repeat = 1;
    auto evs = devices.translate(repeat);
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_TRUE(evs[0].echo);
}

TEST_F(Devices, MouseAndTouchArriveInBasePictureCoordinates) {
    eng::WindowSettings s;
    devices.set_viewport(plat::compute_viewport(960, 720, s));  // bars of 90 px above and below
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 480;
    // The window point (480, 360) lies 270 pixels below the top of the picture, which is shown at
    // half size: 480 * 2 = 960 and 270 * 2 = 540.
    click.button.y = 90 + 270;
    auto evs = devices.translate(click);
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].code, eng::mouse::Right);
    EXPECT_FLOAT_EQ(evs[0].position.x, 960);
    EXPECT_FLOAT_EQ(evs[0].position.y, 540);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 12345;
    // SDL gives touches as fractions of the window. Here that is 0.25 * 960 = 240 and 0.5 * 720 =
    // 360; without the 90 pixel bar and doubled, this becomes (480, 540).
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    evs = devices.translate(finger);
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].type, eng::InputType::Touch);
    EXPECT_EQ(evs[0].code, 0) << "fingers are numbered from 0";
    EXPECT_TRUE(evs[0].pressed);
    EXPECT_FLOAT_EQ(evs[0].position.x, 480);
    EXPECT_FLOAT_EQ(evs[0].position.y, 540);
    finger.type = SDL_FINGERMOTION;
    // Reading with at() makes an empty result throw and fail the test instead of reading past the
    // end.
    EXPECT_EQ(devices.translate(finger).at(0).type, eng::InputType::TouchDrag);
    finger.type = SDL_FINGERUP;
    EXPECT_FALSE(devices.translate(finger).at(0).pressed);
    // The finger's number was given up when it lifted, so a late motion with the same id has
    // nothing to belong to.
    finger.type = SDL_FINGERMOTION;
    EXPECT_TRUE(devices.translate(finger).empty()) << "a lifted finger drags nothing";
}

// Goes through SDL's real event queue rather than calling the translator. The platform is created
// before events are pushed, and it runs without a window or sound.
TEST(PlatformEvents, PushedSdlEventsReachTheActionsAndClosingEndsTheLoop) {
    eng::set_log_quiet(true);
    plat::PlatformOptions o;
    o.headless = true;
    o.audio = false;
    o.window.width = 320;
    o.window.height = 180;
    auto p = plat::Platform::create(o);
    eng::Input input;
    SDL_Event e = pad_button(SDL_CONTROLLER_BUTTON_X, true);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // SDL_PushEvent copies the event into the queue, so the same variable can be filled again at
    // once.
    e = pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    SDL_PushEvent(&e);
    // A single pump must take in both waiting events. The stick at 30000 of 32767 is about 0.92,
    // which leaves room above the 0.8 asked for below.
    EXPECT_TRUE(p->pump_events(input));
    EXPECT_TRUE(input.is_pressed("Interact"));
    EXPECT_GT(input.strength("Move_Right"), 0.8f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(p->pump_events(input));
    // The queue no longer holds a quit event, so the platform has to remember that it was closed.
    EXPECT_FALSE(p->pump_events(input)) << "stays closed";
}

TEST(DisplayNames, KeysAndPadButtonsHaveReadableNames) {
    EXPECT_EQ(plat::key_display_name('A'), "A");
    EXPECT_EQ(plat::key_display_name(eng::key::Shift), "Shift");
    EXPECT_EQ(plat::key_display_name(eng::key::Space), "Space");
    EXPECT_EQ(plat::key_display_name(eng::key::F1 + 11), "F12");
    EXPECT_EQ(plat::key_display_name(eng::key::PageUp), "Page Up");
    // A code with no key behind it gives an empty name.
    EXPECT_EQ(plat::key_display_name(0), "");
}

// Pads of one family share a style, while virtual and unknown pads fall back to the generic one.
TEST(DisplayNames, EachKindOfPadShowsItsOwnButtons) {
    const std::pair<SDL_GameControllerType, eng::PadStyle> table[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, eng::PadStyle::Xbox},
        {SDL_CONTROLLER_TYPE_XBOXONE, eng::PadStyle::Xbox},
        {SDL_CONTROLLER_TYPE_PS4, eng::PadStyle::PlayStation},
        {SDL_CONTROLLER_TYPE_PS5, eng::PadStyle::PlayStation},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, eng::PadStyle::Nintendo},
        {SDL_CONTROLLER_TYPE_VIRTUAL, eng::PadStyle::Generic},
        {SDL_CONTROLLER_TYPE_UNKNOWN, eng::PadStyle::Generic},
    };
    for (auto [type, style] : table) EXPECT_EQ(plat::pad_style_of(type), style) << type;
}

}  // namespace
