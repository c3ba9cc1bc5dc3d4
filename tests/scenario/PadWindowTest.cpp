// Gamepads opened through SDL itself: virtual pads attached to SDL's joystick
// layer while a real window runs, pressed and pulled out as a player would.
// They walk, jump and cast, drive the menus, rebind a button, and their own
// buttons show in the prompts. These need an X display (the test command runs
// them under a virtual X server) and skip themselves elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/StartScreen.h"
#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"
#include "game/ui/HUD.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/SettingsScreenPopups.h"
#include "game/ui/widgets/KeybindButton.h"
#include "game/world/props/Chest.h"
#include "support/WindowFixture.h"

using namespace vethrim;

namespace {

struct PadKind {
    const char* name;
    Uint16 vendor, product;
};
constexpr PadKind kXbox{"Virtual Xbox One pad", 0x045e, 0x02ea};
constexpr PadKind kPlayStation{"Virtual DualShock 4", 0x054c, 0x09cc};
constexpr PadKind kSwitch{"Virtual Switch Pro pad", 0x057e, 0x2009};
constexpr PadKind kUnknown{"Virtual unknown pad", 0x1234, 0x0001};
// A trigger's axis let go and pulled all the way.
constexpr Sint16 kLetGo = -32768, kPulled = 32767;

// Keeps a handle to each pad still plugged in: plug_in adds to the list, pull_out takes away, and
// the teardown pulls out what is left, so a test may end with pads attached.
class PadWindow : public vethrim::testing::WindowFixture {
protected:
    // pull_out erases the handle it is given, which is what ends the loop. The pads go before the
    // base teardown, while the window and the game can still take the news.
    void TearDown() override {
        while (!pads_.empty()) pull_out(pads_.back());
        if (platform) pump();  // the game hears they are gone
        WindowFixture::TearDown();
    }
    // Plugs a pad in; the game hears of it at the next frame.
    SDL_Joystick* plug_in(const PadKind& kind) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.vendor_id = kind.vendor;
        d.product_id = kind.product;
        d.name = kind.name;
        // A negative index means SDL refused the pad. The checks here are EXPECTs because a fatal
        // assertion cannot be used in a function that returns a value; a null return tells the
        // caller instead, which has to check it.
        int index = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        EXPECT_NE(j, nullptr) << SDL_GetError();
        if (!j) return nullptr;
        pads_.push_back(j);
        // A virtual axis rests at its middle, which a trigger reads as half pulled.
        for (auto trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) tilt(j, trigger, kLetGo);
        return j;
    }
    void pull_out(SDL_Joystick* j) {
        // The instance id has to be read before the handle is closed. It also finds the device
        // again afterwards, since device indices shift as pads come and go while instance ids stay
        // the same.
        SDL_JoystickID id = SDL_JoystickInstanceID(j);
        SDL_JoystickClose(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        // The handle is closed by now, but erasing compares the pointer's value and never follows
        // it.
        std::erase(pads_, j);
    }
    // Buttons and axes change at SDL's next joystick update, as a real pad's do.
    static void set(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0), 0) << SDL_GetError();
    }
    static void tilt(SDL_Joystick* j, SDL_GameControllerAxis a, Sint16 v) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(j, a, v), 0) << SDL_GetError();
    }
    // Holds the button for three frames and lets it go for three more, so the press and the
    // release reach the game as separate events. Six frames have passed on return, and callers
    // check the result at once.
    void press(SDL_Joystick* j, SDL_GameControllerButton b) {
        set(j, b, true);
        frames(3);
        set(j, b, false);
        frames(3);
    }
    // Null without a stage, and also when player one is not a Character, so tests assert on it
    // before use.
    Character* hero() const { return world() ? dynamic_cast<Character*>(world()->player1.get()) : nullptr; }
    // Slot 1 is the one that shows the key of Skill1. Without a panel the hint is empty, so a
    // comparison fails cleanly instead of following a null pointer.
    std::string skill_hint(size_t slot) const {
        PlayerPanel* panel = game_variables().player1UI;
        return panel ? panel->slots[slot]->keyhint : "";
    }

    std::vector<SDL_Joystick*> pads_;
};

TEST_F(PadWindow, APadPluggedInMidRunWalksJumpsAndCastsAtOnce) {
    open(1280, 720);
    start_stage(tree, "WORLD/Plains/WorldMasterPlains");
    Character* h = hero();
    ASSERT_NE(h, nullptr);
    // The hero may start in the air. The wait is capped at 90 frames so that a hero who never
    // lands fails the next line rather than hanging the test.
    for (int i = 0; i < 90 && !h->on_floor(); ++i) frames(1);
    ASSERT_TRUE(h->on_floor());

    SDL_Joystick* pad = plug_in(kXbox);
    ASSERT_NE(pad, nullptr);
    frames(1);
    EXPECT_EQ(eng::input().pads_connected(), 1) << "opened as it came";

    const float x0 = h->global_position().x;
    tilt(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(40);
    EXPECT_TRUE(held("Move_Right"));
    EXPECT_GT(h->global_position().x, x0 + 40) << "the stick walks";
    // A stick rests at 0, the middle of its axis, unlike a trigger, which rests at the bottom of
    // its range.
    tilt(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    frames(2);
    EXPECT_FALSE(held("Move_Right"));
    EXPECT_TRUE(world()->controller) << "the prompts show the pad now";
    EXPECT_EQ(skill_hint(1), "RT") << "the skill bar names the Xbox trigger";

    // The walk has to die out first, or the height taken next would not be that of a hero at rest.
    frames(30);  // standing still
    const float y0 = h->global_position().y;
    set(pad, SDL_CONTROLLER_BUTTON_A, true);
    float top = y0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // Height grows downwards, so the top of the jump is the smallest y. It is tracked on each
        // frame because the hero may be falling again by the twentieth.
        top = std::min(top, h->global_position().y);
    }
    set(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_LT(top, y0 - 20) << "the bottom face button jumps";

    // Lets the jump finish, so the cast is tried from the ground.
    for (int i = 0; i < 120 && !h->on_floor(); ++i) frames(1);
    auto* controller = h->find_child_of_type<PlayerController>();
    ASSERT_NE(controller, nullptr);
    const int uses = controller->skill1uses;
    tilt(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kPulled);
    frames(2);
    EXPECT_TRUE(held("Skill1"));
    // The trigger stays pulled for two frames, yet exactly one use may go: a held trigger is one
    // cast.
    EXPECT_EQ(controller->skill1uses, uses - 1) << "the right trigger casts skill 1";
    tilt(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kLetGo);
    frames(2);
    EXPECT_FALSE(held("Skill1"));
}

TEST_F(PadWindow, PromptsShowThePadsOwnButtonsAndChangeWithThePad) {
    open(1280, 720);
    start_stage(tree, "WORLD/Plains/WorldMasterPlains");
    auto* prop = world()->find_child_of_type<Chest>(true);
    ASSERT_NE(prop, nullptr) << "a stage with a chest";
    struct Case {
        PadKind kind;
        const char* picture;  // of the Interact button, the left face button
        const char* skill1;
    } cases[] = {
        {kPlayStation, "ControllerInputs/PlayStation/FaceButtonLeft.png", "R2"},
        {kSwitch, "ControllerInputs/Nintendo/FaceButtonLeft.png", "ZR"},
        {kXbox, "ControllerInputs/Xbox/FaceButtonLeft.png", "RT"},
        {kUnknown, "ControllerInputs/FaceButtonLeft.png", "R2"},
    };
    // One stage serves all four pads, so a style left over from the pad before would show. The
    // unknown pad comes right after the Xbox one and must fall back to the picture outside the
    // makers' folders and to the hint R2.
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        SDL_Joystick* pad = plug_in(c.kind);
        ASSERT_NE(pad, nullptr);
        frames(1);
        // Plugging a pad in does not yet make it the one in use, so a button is pressed to turn
        // the prompts to it.
        press(pad, SDL_CONTROLLER_BUTTON_B);
        EXPECT_TRUE(prop->controller);
        EXPECT_NE(prop->ControllerLabel->text.find(std::string("SPRITES/UI/") + c.picture), std::string::npos)
            << prop->ControllerLabel->text;
        EXPECT_EQ(skill_hint(1), c.skill1);
        pull_out(pad);
        frames(1);
        // Pulling out the pad in use pauses the run, and the next case needs it running again.
        if (tree.paused()) world()->hud->Pause_Game(false);
    }
}

TEST_F(PadWindow, PullingOutThePadInUsePausesAndAnotherPadResumes) {
    open(1280, 720);
    start_stage(tree, "WORLD/Plains/WorldMasterPlains");
    SDL_Joystick* idle = plug_in(kSwitch);
    SDL_Joystick* pad = plug_in(kXbox);
    ASSERT_TRUE(idle && pad);
    frames(1);
    // This tilt makes the Xbox pad the one in use; the Switch pad is never touched. The stick
    // stays pushed through both removals below.
    tilt(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(5);
    ASSERT_TRUE(held("Move_Right"));

    pull_out(idle);
    frames(2);
    EXPECT_FALSE(tree.paused()) << "a pad nobody holds goes quietly";

    // The stick is not centred first, so no movement back to the middle tells the game to stop
    // walking. It has to let go of the action because the pad is gone.
    pull_out(pad);
    frames(2);
    EXPECT_TRUE(tree.paused()) << "the pad in the player's hands is gone";
    EXPECT_TRUE(world()->hud->pausemenu->visible);
    EXPECT_FALSE(held("Move_Right")) << "the stick it held lets go";
    EXPECT_FALSE(world()->controller) << "the prompts go back to the keyboard";

    SDL_Joystick* other = plug_in(kPlayStation);
    ASSERT_NE(other, nullptr);
    frames(2);
    // Nothing on the new pad has been pressed yet: the style follows it from the moment it is
    // plugged in.
    EXPECT_EQ(eng::input().pad_style(), eng::PadStyle::PlayStation);
    press(other, SDL_CONTROLLER_BUTTON_A);  // Resume has the focus
    EXPECT_FALSE(tree.paused()) << "the new pad resumes the run";
}

TEST_F(PadWindow, AButtonIsReboundOnTheSettingsPageWithThePadAndJumpsInTheRun) {
    open(1280, 720);
    tree.change_stage(std::make_unique<StartScreen>());
    frames(2);
    auto* start = dynamic_cast<StartScreen*>(tree.current_stage());
    ASSERT_NE(start, nullptr);
    SDL_Joystick* pad = plug_in(kXbox);
    ASSERT_NE(pad, nullptr);
    frames(1);

    // From the menu to the settings page and onto the Jump button's box, all on the pad.
    start->navigator->grab_focus(start->SettingsButton);
    press(pad, SDL_CONTROLLER_BUTTON_A);
    SettingsScreen* page = start->Settings;
    ASSERT_TRUE(page->visible);
    ui::KeybindButton* jump = page->keybind_button("Jump", "controller");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->text, "A") << "the page names the Xbox buttons";
    start->navigator->grab_focus(jump);
    press(pad, SDL_CONTROLLER_BUTTON_A);
    // press has also let A go by now, so the popup must still be waiting: the A that opened it may
    // not be taken as the new binding.
    ASSERT_TRUE(page->keybindpopup->active());
    press(pad, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(page->keybindpopup->active());
    EXPECT_EQ(jump->text, "Y");
    press(pad, SDL_CONTROLLER_BUTTON_B);  // back, which saves
    EXPECT_FALSE(page->visible);
    // Compares the stored number, not the text on the box, so it shows that the choice reached the
    // settings and did not just change the page.
    EXPECT_EQ(game_settings().get_int("Controllerbuttons", "Jump"), eng::pad::Y);

    // The pad stays plugged in across the change of stage, and the new binding has to hold there
    // too.
    start_stage(tree, "WORLD/Plains/WorldMasterPlains");
    Character* h = hero();
    ASSERT_NE(h, nullptr);
    frames(90);  // landed and standing
    const float y0 = h->global_position().y;
    set(pad, SDL_CONTROLLER_BUTTON_Y, true);
    float top = y0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        top = std::min(top, h->global_position().y);
    }
    set(pad, SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_LT(top, y0 - 20) << "the top face button jumps now";
}

TEST_F(PadWindow, AMappingFileInTheProfileFolderIsReadBesidesSdlsOwn) {
    // A pad SDL has never heard of, given a mapping by the player's file.
    const std::string guid = "03000000de1a00000b1a000000000000";
    // Written before the window opens, so that it is in place when the mappings are read. SDL
    // skips a line whose platform field names another system, so this one counts on Linux alone.
    std::ofstream(profile_dir_ / "gamecontrollerdb.txt")
        << "# for the test\n" << guid << ",Player's odd pad,a:b1,b:b0,x:b3,y:b2,platform:Linux,\n";
    open(1280, 720);
    // Looked up by GUID, so no pad has to be attached. SDL hands back a string that the caller
    // must free with SDL_free.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
    ASSERT_NE(mapping, nullptr) << "the file's mapping was taken";
    EXPECT_NE(std::string(mapping).find("Player's odd pad"), std::string::npos);
    SDL_free(mapping);
}

}  // namespace
