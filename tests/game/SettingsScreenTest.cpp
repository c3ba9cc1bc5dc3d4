// The settings page and the pause menu's settings as a player uses them: keys
// and gamepad buttons rebound through the popup and kept across a restart,
// refused values, resets behind the confirmation, and what reaches the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "game/StartScreen.h"
#include "game/ui/HUD.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Opens the real start screen or a stage, works the settings with actions, keys, buttons and the
// mouse, and compares four places: the widgets, the live profile, the engine's input, window and
// audio state, and the file on disk. A change reaches the first three at once and the file when
// the page is left, so many checks read both sides of that step. The engine state is shared by the
// whole process, so the fixture puts the bindings, window and volumes back after each test. The
// fixture owns the tree, and widget pointers last only as long as it does.
class SettingsScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::input().install_default_actions();
    }
    void TearDown() override {
        eng::input().install_default_actions();
        eng::window().apply(eng::WindowSettings{});
        for (const char* bus : {"Master", "Music", "SFX"}) {
            eng::audio().set_bus_volume(bus, 1);
            eng::audio().set_bus_mute(bus, false);
        }
        GameFixture::TearDown();
    }
    // Replaces any tree from before, so pointers into the earlier one are dead afterwards. A frame
    // runs before the stage is asked for, and the result is null if it is not a StartScreen.
    StartScreen* open_start_screen() {
        tree = std::make_unique<eng::SceneTree>();
        tree->change_stage(std::make_unique<StartScreen>());
        tree->run_fixed_frame();
        return dynamic_cast<StartScreen*>(tree->current_stage());
    }
    // Takes the player's way in, by focusing the button and accepting. It returns null if the page
    // did not become visible, so callers check the result before using it.
    SettingsScreen* open_settings() {
        StartScreen* s = open_start_screen();
        if (!s) return nullptr;
        s->navigator->grab_focus(s->SettingsButton);
        tap("ui_accept");
        return s->Settings->visible ? s->Settings : nullptr;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) tree->run_fixed_frame();
    }
    // Press and release each get a frame of their own so that both are seen. This sets the action
    // directly and sends no device event, so a popup opened this way has no key or button release
    // to ignore.
    void tap(const char* action) {
        eng::input().action_press(action);
        frames();
        eng::input().action_release(action);
        frames();
    }
    // A real device press and release, as the popup hears them.
    void key(int code) {
        eng::input().feed(eng::InputEvent::key(code, true));
        frames();
        eng::input().feed(eng::InputEvent::key(code, false));
        frames();
    }
    void pad(int button) {
        eng::input().feed(eng::InputEvent::button(button, true));
        frames();
        eng::input().feed(eng::InputEvent::button(button, false));
        frames();
    }
    // A missing slot comes back as a touch binding with code -1, which matches none of the
    // expected bindings. The test then fails on a comparison instead of reading past the end of
    // the list.
    static eng::Binding slot(const std::string& action, size_t i) {
        auto b = eng::input().bindings(action);
        return i < b.size() ? b[i] : eng::Binding{eng::InputType::Touch, -1, 0};
    }
    // Loads the profile folder into a separate object, so the answer comes from the file and not
    // from changes still held in memory.
    int64_t on_disk(const char* section, const char* key) {
        GameSettings fresh(profile_dir_);
        fresh.start();
        return fresh.get_int(section, key);
    }
    bool bool_on_disk(const char* section, const char* key) {
        GameSettings fresh(profile_dir_);
        fresh.start();
        return fresh.get_bool(section, key);
    }
    double real_on_disk(const char* section, const char* key) {
        GameSettings fresh(profile_dir_);
        fresh.start();
        return fresh.get_real(section, key);
    }
    std::unique_ptr<eng::SceneTree> tree;
};

constexpr int F = 'F';

}  // namespace

TEST_F(SettingsScreenTest, AReboundKeyIsSavedOnBackAndBoundAgainAfterARestart) {
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent()->parent(), tree->current_stage());
    ui::KeybindButton* skill2 = page->keybind_button("Skill2", "key");
    ASSERT_TRUE(skill2);
    EXPECT_EQ(skill2->text, "Shift");

    // Opened with Enter: its release must not bind Enter.
    StartScreen* s = dynamic_cast<StartScreen*>(tree->current_stage());
    s->navigator->grab_focus(skill2);
    key(eng::key::Enter);
    ASSERT_TRUE(page->keybindpopup->active());
    EXPECT_TRUE(tree->paused());
    // Enter has been pressed and let go by now. The popup is still waiting and the old key still
    // bound.
    EXPECT_EQ(slot("Skill2", 0).code, eng::key::Shift);
    key(F);
    EXPECT_FALSE(page->keybindpopup->visible);
    EXPECT_FALSE(tree->paused());
    EXPECT_EQ(skill2->text, "F");
    // The key stays first and the gamepad button second.
    EXPECT_EQ(slot("Skill2", 0), (eng::Binding{eng::InputType::Key, F, 0}));
    EXPECT_EQ(slot("Skill2", 1), (eng::Binding{eng::InputType::JoyButton, eng::pad::L1, 0}));
    // Not in the file until the page is left.
    EXPECT_EQ(on_disk("Keybinds", "Skill2"), eng::key::Shift);
    EXPECT_TRUE(page->visible);

    // A key another action holds is taken as it is: both actions answer to it.
    s->navigator->grab_focus(page->keybind_button("Jump", "key"));
    // Q already belongs to Skill1. Binding it to Jump neither takes it away there nor is refused.
    tap("ui_accept");
    key('Q');
    EXPECT_EQ(slot("Jump", 0).code, 'Q');
    EXPECT_EQ(slot("Skill1", 0).code, 'Q');

    // Escape closes without a change, and does not leave the page with it.
    s->navigator->grab_focus(skill2);
    tap("ui_accept");
    key(eng::key::Escape);
    EXPECT_FALSE(page->keybindpopup->visible);
    EXPECT_TRUE(page->visible);
    EXPECT_EQ(slot("Skill2", 0).code, F);
    // A gamepad's Start gets out of a key popup too; other buttons do nothing there.
    tap("ui_accept");
    pad(eng::pad::R1);
    // A gamepad button cannot fill a key slot, so R1 leaves the popup waiting.
    EXPECT_TRUE(page->keybindpopup->active());
    pad(eng::pad::Start);
    EXPECT_FALSE(page->keybindpopup->active());
    EXPECT_EQ(slot("Skill2", 0).code, F);
    EXPECT_EQ(slot("Skill2", 1).code, eng::pad::L1);

    // Leaving the page is what writes the new keys. The checks that follow read the file.
    tap("ui_back");
    EXPECT_FALSE(page->visible);
    EXPECT_EQ(s->navigator->focused(), s->PlayButton);
    // 70 is the character code of F.
    EXPECT_EQ(on_disk("Keybinds", "Skill2"), 70);
    EXPECT_EQ(on_disk("Keybinds", "Jump"), 'Q');

    // The next program: a fresh input map and profile; the start screen binds F again.
    close_game_settings();
    open_game_settings(profile_dir_);
    // The order matters: the default bindings go in first and the saved ones are laid over them.
    // The other way round, the defaults would replace F.
    eng::input().install_default_actions();
    game_settings().apply_bindings(eng::input());
    tree.reset();
    ASSERT_TRUE(open_start_screen());
    EXPECT_EQ(slot("Skill2", 0), (eng::Binding{eng::InputType::Key, F, 0}));
    EXPECT_EQ(slot("Skill2", 1).type, eng::InputType::JoyButton);
    // Actions with several gamepad inputs keep them all behind the key.
    EXPECT_EQ(slot("Move_Left", 0).code, 'A');
    EXPECT_EQ(eng::input().bindings("Move_Left").size(), 3u);
}

TEST_F(SettingsScreenTest, TheScreenshotKeyIsReboundAndKeptLikeTheOthers) {
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    ui::KeybindButton* shot = page->keybind_button("Screenshot", "key");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->text, "F12");
    EXPECT_EQ(page->keybind_button("Screenshot", "controller"), nullptr) << "a key only";
    // Pressed from code, so no key is held when the popup opens and the first key that arrives is
    // the one bound.
    shot->press();
    key('P');
    EXPECT_EQ(slot("Screenshot", 0), (eng::Binding{eng::InputType::Key, 'P', 0}));
    tap("ui_back");
    EXPECT_EQ(on_disk("Keybinds", "Screenshot"), 'P');
    // This builds a new start screen and page, so the earlier page and its shot button must not be
    // used after it.
    page = open_settings();
    ASSERT_TRUE(page);
    // The button only opens the confirmation. The bindings change when that is confirmed.
    page->ResetKeybinds->press();
    page->resetconfirmation->Confirm();
    EXPECT_EQ(slot("Screenshot", 0).code, eng::key::F1 + 11) << "Default Controls brings F12 back";
}

TEST_F(SettingsScreenTest, TheKeyChosenInThePopupIsNoCommandUntilLetGo) {
    // F12 chosen for Jump must not also take a screenshot; Escape cancelling likewise stays the popup's.
    for (int chosen : {eng::key::F1 + 11, eng::key::Escape}) {
        SettingsScreen* page = open_settings();
        ASSERT_TRUE(page);
        EXPECT_FALSE(eng::input().capturing_keys());
        page->keybind_button("Jump", "key")->press();
        EXPECT_TRUE(eng::input().capturing_keys());
        // Only the press is sent. The popup closes on it, but the capture has to outlast the popup
        // until the release, or the key still held could act as a command.
        eng::input().feed(eng::InputEvent::key(chosen, true));
        frames(3);
        EXPECT_FALSE(page->keybindpopup->active());
        EXPECT_TRUE(eng::input().capturing_keys()) << chosen << " is still held";
        eng::input().feed(eng::InputEvent::key(chosen, false));
        frames();
        EXPECT_FALSE(eng::input().capturing_keys()) << chosen;
    }
    // A popup taken away while it waits gives the keys back.
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    page->keybind_button("Jump", "key")->press();
    // Destroys the popup in the middle of waiting. The input object outlives the tree, so a
    // capture left on would keep keys from working in whatever opens next.
    tree.reset();
    EXPECT_FALSE(eng::input().capturing_keys());
}

TEST_F(SettingsScreenTest, GamepadBindingIgnoresTheOpeningButtonAndStartOrEscapeCancel) {
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    StartScreen* s = dynamic_cast<StartScreen*>(tree->current_stage());
    ui::KeybindButton* jump = page->keybind_button("Jump", "controller");
    ui::KeybindButton* interact = page->keybind_button("Interact", "controller");
    ASSERT_TRUE(jump && interact);
    EXPECT_EQ(interact->text, "Face Button Left");
    // Moving has several gamepad inputs, and the page offers no controller button for it.
    EXPECT_EQ(page->keybind_button("Move_Left", "controller"), nullptr);

    // Bind Jump to R1 first, then back to the bottom face button.
    s->navigator->grab_focus(jump);
    tap("ui_accept");
    // Opened by an action rather than a button, so the first press already binds. Slot 1 is the
    // gamepad binding and slot 0 the key.
    pad(eng::pad::R1);
    EXPECT_EQ(slot("Jump", 1).code, eng::pad::R1);
    // Opened with the bottom face button: its release is ignored, the next press binds it.
    s->navigator->grab_focus(jump);
    // Focus is on Jump's button, so this press opens the popup and its release arrives while the
    // popup is waiting. Binding on that release would end the popup here.
    pad(eng::pad::A);
    ASSERT_TRUE(page->keybindpopup->active());
    EXPECT_TRUE(page->keybindpopup->active());
    pad(eng::pad::A);
    EXPECT_FALSE(page->keybindpopup->active());
    EXPECT_EQ(slot("Jump", 1).code, eng::pad::A);
    // Changing the gamepad slot must leave the key in slot 0 as it was.
    EXPECT_EQ(slot("Jump", 0).code, 'W');

    // -1 stands for the Escape key, which is sent through the keyboard helper. Any other value is
    // a gamepad button.
    for (int cancel : {-1, eng::pad::Start}) {
        s->navigator->grab_focus(interact);
        tap("ui_accept");
        ASSERT_TRUE(page->keybindpopup->active());
        if (cancel < 0)
            key(eng::key::Escape);
        else
            pad(cancel);
        EXPECT_FALSE(page->keybindpopup->active()) << cancel;
        EXPECT_EQ(slot("Interact", 1).code, eng::pad::X) << cancel;
        EXPECT_TRUE(page->visible);
    }
}

TEST_F(SettingsScreenTest, ValuesOutOfRangeAreRefusedAndChangeNothing) {
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    auto& p = game_settings();
    const auto before = p.window_settings();
    // Covers zero, letters, a missing side, a third number, a size that is too large and an empty
    // text.
    for (const char* bad : {"0x0", "axb", "1920x", "x1080", "1920x1080x2", "99999x99999", ""})
        EXPECT_FALSE(page->Set_Resolution(bad)) << bad;
    // The cap takes whole numbers only, so 60.5 is refused as well as the values out of range.
    for (const char* bad : {"0", "-30", "5000", "60.5", "sixty"}) EXPECT_FALSE(page->Set_Frame_Cap(bad)) << bad;
    // Comparisons with nan are false, so a check that only asks whether a value is too small or
    // too large would let it through.
    for (const char* bad : {"0", "-1", "100", "nan", "big"}) EXPECT_FALSE(page->Set_Image_Scale(bad)) << bad;
    EXPECT_EQ(p.get_pair("Graphics", "resolution"), (eng::ConfigPair{1920, 1080}));
    EXPECT_EQ(p.fps_cap(), 60);
    EXPECT_EQ(p.get_real("Graphics", "imagescale"), 1.0);
    // The window itself is checked too, since a refused value must not reach it while the profile
    // stays unchanged.
    EXPECT_EQ(eng::window().settings().width, before.width);

    // A slider stops at its ends.
    page->MasterVolume->set_value(3.5, true);
    EXPECT_EQ(p.get_real("Audio", "audiomaster"), 1.0);
    page->MasterVolume->set_value(-2, true);
    EXPECT_EQ(p.get_real("Audio", "audiomaster"), 0.0);
    EXPECT_FLOAT_EQ(eng::audio().bus_volume("Master"), 0.0f);

    // Good ones apply at once.
    EXPECT_TRUE(page->Set_Resolution("1280x720"));
    EXPECT_EQ(eng::window().settings().width, 1280);
    EXPECT_TRUE(page->Set_Frame_Cap("144"));
    // The frame cap also sets the rate of the fixed frames, so frames() covers less time per step
    // from here on.
    EXPECT_EQ(tree->physics_rate(), 144);
}

TEST_F(SettingsScreenTest, BackWithoutAChangeLeavesTheFileAloneAndWithOneWritesIt) {
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    const auto file = game_settings().file();
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Dating the file a day back makes any write visible as a newer time, without waiting for the
    // clock to move on.
    std::filesystem::last_write_time(file, old);
    // Apply without a change must not write either, so it is tried before leaving.
    page->Apply();
    tap("ui_back");
    EXPECT_FALSE(page->visible);
    EXPECT_EQ(std::filesystem::last_write_time(file), old);

    StartScreen* s = dynamic_cast<StartScreen*>(tree->current_stage());
    s->navigator->grab_focus(s->SettingsButton);
    tap("ui_accept");
    // The page was only hidden and belongs to the same stage, so the earlier pointer still holds.
    ASSERT_TRUE(page->visible);
    EXPECT_EQ(s->navigator->focused(), page->SettingsApply);
    tap("ui_left");
    EXPECT_EQ(s->navigator->focused(), page->RestoreProfile);
    // The master volume takes left and right itself instead of passing the focus on.
    s->navigator->grab_focus(page->MasterVolume);
    tap("ui_left");
    EXPECT_EQ(s->navigator->focused(), page->MasterVolume);
    // One press moves the slider by 0.05, here from 0.5 down to 0.45, and the sound follows at
    // once.
    EXPECT_DOUBLE_EQ(game_settings().get_real("Audio", "audiomaster"), 0.45);
    EXPECT_FLOAT_EQ(eng::audio().bus_volume("Master"), 0.45f);
    page->SettingsBack->press();
    // The same way out as before, but now with a change to save, so the file's time has to move.
    EXPECT_NE(std::filesystem::last_write_time(file), old);
    EXPECT_DOUBLE_EQ(real_on_disk("Audio", "audiomaster"), 0.45);
}

TEST_F(SettingsScreenTest, WindowChecksExcludeEachOtherAndTheScaleWarnsAwayFromOne) {
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    auto& p = game_settings();
    page->FullscreenButton->press();
    EXPECT_TRUE(eng::window().settings().fullscreen);
    // In fullscreen the resolution list is locked. Choosing borderless turns fullscreen off and
    // frees it again.
    EXPECT_TRUE(page->Resolution->disabled);
    page->BorderlessButton->press();
    EXPECT_FALSE(p.get_bool("Graphics", "fullscreen"));
    EXPECT_FALSE(page->FullscreenButton->checked());
    EXPECT_TRUE(eng::window().settings().borderless);
    EXPECT_FALSE(eng::window().settings().fullscreen);
    EXPECT_FALSE(page->Resolution->disabled);

    struct Case {
        const char* entry;
        bool warning;
    };
    // 1 comes between two other scales, so the warning is seen to appear, go away and come back.
    for (Case c : {Case{"2", true}, Case{"1", false}, Case{"1.5", true}}) {
        page->ImageScale->select(page->ImageScale->find(c.entry), true);
        EXPECT_EQ(page->ScaleWarning->visible, c.warning) << c.entry;
        EXPECT_EQ(eng::window().settings().image_scale, float(*SettingsScreen::parse_number(c.entry)));
    }
    // The lists run in ascending order of their values.
    EXPECT_EQ(page->FPSLimit->entries.front(), "30");
    EXPECT_EQ(page->FPSLimit->entries.back(), "240");
    EXPECT_EQ(page->Resolution->entries.front(), "1280x720");
    EXPECT_EQ(*page->Resolution->selected_text(), "1920x1080");
    page->StretchMode->select(page->StretchMode->find("DISABLED"), true);
    // DISABLED is stored as 0, and a list entry is looked up by its text to get the index that
    // select needs.
    EXPECT_EQ(p.get_int("Graphics", "stretchmode"), 0);
}

TEST_F(SettingsScreenTest, ResetsWaitForTheConfirmationAndReturnToThePage) {
    // Unlocked before the page opens, so that the reset has something to take away and Cancel has
    // something to keep.
    game_settings().unlock("Characters", "marauder");
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    StartScreen* s = dynamic_cast<StartScreen*>(tree->current_stage());
    ResetConfirmation* popup = page->resetconfirmation;

    // Cancel (here by "ui_back") changes nothing. The press that opens it does not also cancel it.
    s->navigator->grab_focus(page->RestoreProfile);
    tap("ui_accept");
    EXPECT_TRUE(popup->visible);
    EXPECT_TRUE(tree->paused());
    // One popup serves both resets. The title shows which of them it is about to carry out.
    EXPECT_EQ(popup->Title->text, "Reset unlock progress?");
    // Cancel holds the focus at first, so accepting twice in a row does not erase the progress.
    // Confirm has to be reached with a move to the left.
    EXPECT_EQ(popup->navigator->focused(), popup->CancelButton);
    tap("ui_back");
    EXPECT_FALSE(popup->visible);
    EXPECT_FALSE(tree->paused());
    EXPECT_TRUE(page->visible);
    EXPECT_TRUE(game_settings().character_unlocked("marauder"));

    // Confirm: every hero but the Wayfarer locked, back on the page.
    page->RestoreProfile->press();
    // The popup was opened from code this time, so a frame is run before it gets any input.
    frames();
    tap("ui_left");
    EXPECT_EQ(popup->navigator->focused(), popup->ConfirmButton);
    tap("ui_accept");
    EXPECT_FALSE(popup->visible);
    EXPECT_TRUE(page->visible);
    EXPECT_EQ(s->navigator->focused(), page->SettingsApply);
    EXPECT_FALSE(game_settings().character_unlocked("marauder"));
    // The confirmed reset is in the file at once. This one does not wait for the page to be left.
    EXPECT_FALSE(bool_on_disk("Characters", "marauder"));
    // The hero button behind the page has to change as well. For a locked hero it shows the sprite
    // at index 5.
    EXPECT_EQ(s->hero_button("marauder")->icon->path,
              game_variables().playercharacters.at("marauder").sprites[5]);

    // The controls reset puts a rebound key back.
    Set_Action_Input("Skill3", 0, eng::Binding{eng::InputType::Key, 'Z', 0});
    page->Save_Controls();
    page->ResetKeybinds->press();
    EXPECT_EQ(popup->Title->text, "Reset controls to default?");
    popup->Confirm();
    EXPECT_EQ(slot("Skill3", 0).code, 'R');
    EXPECT_EQ(page->keybind_button("Skill3", "key")->text, "R");
    EXPECT_EQ(on_disk("Keybinds", "Skill3"), 'R');
}

TEST_F(SettingsScreenTest, PauseMenuSettingsChangeVolumeAndWindowAndSaveOnBack) {
    // The hero is chosen before the stage is started.
    game_variables().player1character = "wayfarer";
    tree = std::make_unique<eng::SceneTree>();
    auto* w = dynamic_cast<WorldMaster*>(start_stage(*tree, "WORLD/Plains/WorldMasterPlains"));
    ASSERT_TRUE(w && w->hud);
    HUD* hud = w->hud;
    PauseMenu* menu = hud->pausemenu;
    tap("Pause");
    ASSERT_TRUE(tree->paused());
    hud->navigator->grab_focus(menu->Settings);
    tap("ui_accept");
    EXPECT_TRUE(menu->SettingsMenu->visible);
    EXPECT_FALSE(menu->ButtonColumn->visible);
    // Opening the submenu moves the focus to its first slider, so the next ui_right changes the
    // volume without any navigation.
    EXPECT_EQ(hud->navigator->focused(), menu->MasterVolume);
    tap("ui_right");
    EXPECT_DOUBLE_EQ(game_settings().get_real("Audio", "audiomaster"), 0.55);
    menu->Fullscreen->press();
    // Pressing both in turn must leave only the last one on, as on the settings page.
    menu->Borderless->press();
    EXPECT_FALSE(menu->Fullscreen->checked());
    EXPECT_FALSE(game_settings().get_bool("Graphics", "fullscreen"));
    EXPECT_TRUE(eng::window().settings().borderless);
    // The live value is already 0.55 while the file still holds 0.5. Only ui_back writes it.
    EXPECT_DOUBLE_EQ(real_on_disk("Audio", "audiomaster"), 0.5);

    // In the submenu ui_back goes one level up to the button column. It saves but does not end the
    // pause.
    tap("ui_back");
    EXPECT_TRUE(tree->paused());
    EXPECT_TRUE(menu->ButtonColumn->visible);
    EXPECT_EQ(hud->navigator->focused(), menu->Resume);
    EXPECT_DOUBLE_EQ(real_on_disk("Audio", "audiomaster"), 0.55);
    EXPECT_TRUE(bool_on_disk("Graphics", "borderless"));

    // The next pause opens on the button column even if the last one ended in the submenu.
    menu->Open_Settings();
    // Pause closes the whole menu from inside the submenu, so the submenu is still the last thing
    // shown when the game is paused again.
    tap("Pause");
    EXPECT_FALSE(tree->paused());
    tap("Pause");
    EXPECT_TRUE(menu->ButtonColumn->visible);
    EXPECT_FALSE(menu->SettingsMenu->visible);
}

TEST_F(SettingsScreenTest, ASliderFollowsThePointerOnlyWhileTheButtonIsHeld) {
    SettingsScreen* page = open_settings();
    ASSERT_TRUE(page);
    ui::Slider* master = page->MasterVolume;
    const eng::Rect2 bar = master->bar();
    // Feeds one left-button or motion event straight into the input. For a motion, pressed is
    // passed as whether the button is held during the move.
    auto mouse = [](eng::InputType type, bool pressed, float x, float y) {
        eng::InputEvent e;
        e.type = type;
        e.code = eng::mouse::Left;
        e.pressed = pressed;
        e.position = {x, y};
        eng::input().feed(e);
    };
    // The events use the middle of the bar's height, so they land on the slider and only x decides
    // the value.
    const float y = bar.center().y;
    // A drag: pressed in one frame, moved, let go in a later one.
    mouse(eng::InputType::MouseButton, true, bar.left(), y);
    frames();
    // Three quarters of the way along the bar gives a value of 0.75.
    mouse(eng::InputType::MouseMotion, true, bar.left() + bar.size.x * 0.75f, y);
    frames();
    EXPECT_NEAR(master->value(), 0.75, 0.01);
    mouse(eng::InputType::MouseButton, false, bar.left() + bar.size.x * 0.75f, y);
    // The release and a further move to the right end arrive in the same frame. If the move still
    // counted as dragging, the value would be 1.
    mouse(eng::InputType::MouseMotion, false, bar.right(), y);
    frames();
    EXPECT_NEAR(master->value(), 0.75, 0.01);
    // A quick click, pressed and let go inside one frame, leaves nothing dragging.
    mouse(eng::InputType::MouseButton, true, bar.left() + bar.size.x * 0.25f, y);
    // Both events are in before the slider gets a frame, so the button is already up when it
    // looks. The click must still set 0.25.
    mouse(eng::InputType::MouseButton, false, bar.left() + bar.size.x * 0.25f, y);
    frames();
    EXPECT_NEAR(master->value(), 0.25, 0.01);
    // A move without the button after the click. A drag left running by mistake would take the
    // value to 1.
    mouse(eng::InputType::MouseMotion, false, bar.right(), y);
    frames();
    EXPECT_NEAR(master->value(), 0.25, 0.01);
}
