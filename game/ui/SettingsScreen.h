// The settings page of the start screen: audio, video and gameplay options and
// the key and gamepad button of every rebindable action. Every change applies
// at once and is stored in the profile; Apply, Back and "ui_back" write the file.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "game/ui/SettingsScreenPopups.h"
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/CheckBox.h"
#include "game/ui/widgets/KeybindButton.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/OptionList.h"
#include "game/ui/widgets/Slider.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class StartScreen;

// What the settings page and the pause menu's settings share: the profile's
// audio and window values applied to the sound buses and the window.
namespace settings_apply {
void Update_Sound_Volume();
void Set_Mute();
void Set_Window();
// Fullscreen and borderless exclude each other: turning one on turns the other off.
void Set_Fullscreen(bool on);
void Set_Borderless(bool on);
// Writes the profile file unless it already holds exactly what is in memory.
bool Write_Profile();
}  // namespace settings_apply

class SettingsScreen : public ui::Widget {
public:
    SettingsScreen();

    // --- controls, by their names ---------------------------------------------------------
    ui::Slider *MasterVolume = nullptr, *MusicVolume = nullptr, *SFXVolume = nullptr;
    ui::OptionList *Resolution = nullptr, *FPSLimit = nullptr, *ImageScale = nullptr, *StretchMode = nullptr;
    ui::CheckBox *FullscreenButton = nullptr, *BorderlessButton = nullptr, *VsyncButton = nullptr,
                 *MuteButton = nullptr, *FPSCounterButton = nullptr, *ScreenShakeButton = nullptr,
                 *DamageNumbersButton = nullptr, *HideHUDButton = nullptr, *RecordRunsButton = nullptr;
    ui::Label* ScaleWarning = nullptr;
    ui::Button *SettingsApply = nullptr, *SettingsBack = nullptr, *RestoreDefaults = nullptr,
               *RestoreProfile = nullptr, *ResetKeybinds = nullptr;
    std::vector<ui::KeybindButton*> SettingsKeybinds;
    ui::KeybindButton* keybind_button(const std::string& action, const std::string& type) const;
    KeyBindPopUp* keybindpopup = nullptr;
    ResetConfirmation* resetconfirmation = nullptr;

    // Every binding button refreshes its text on it.
    eng::Signal<> setinputs;

    // --- page --------------------------------------------------------------------------------
    void Open();
    void Apply();
    void Back();
    bool popup_open() const;

    // --- bindings ------------------------------------------------------------------------------
    // The profile's key and gamepad button of every action into the input map.
    static void Init_Controls();
    // The input map's bindings into the profile (not yet written).
    static void Save_Controls();
    void Set_Controls();
    void Display_Keybind_Popup(const std::string& action, const std::string& type);

    // "graphics", "profile" or "controls", after the confirmation.
    void Restore_Settings(const std::string& type);

    // --- audio and video ---------------------------------------------------------------------
    void Set_Audio_Sliders();
    void Set_Graphics();
    void Init_Lists();
    // A "WIDTHxHEIGHT" entry: stored and applied; false (and nothing changed) when it does not parse or is refused.
    bool Set_Resolution(const std::string& entry);
    bool Set_Frame_Cap(const std::string& entry);
    bool Set_Image_Scale(const std::string& entry);
    void Set_Max_Framerate();
    void Set_Video_Scale();

    static std::optional<eng::Vec2> parse_resolution(const std::string& entry);
    static std::optional<double> parse_number(const std::string& entry);

    void _ready() override;
    void _process(double dt) override;

private:
    StartScreen* host() const;
    void build_audio_and_gameplay(float x);
    void build_video(float x);
    void build_controls(float x);
    void store_check(ui::CheckBox* box, const char* section, const char* key);
    void select_stored_entries();
};

}  // namespace vethrim
