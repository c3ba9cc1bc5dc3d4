// The pause menu over a frozen stage: Resume, the three ways out of a run, and
// a small settings submenu (volumes, window, mute, frame counter).
#pragma once
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/CheckBox.h"
#include "game/ui/widgets/Slider.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

namespace ui {
class FocusNavigator;
}

class PauseMenu : public ui::Widget {
public:
    PauseMenu();
    ui::Button *Resume = nullptr, *Menu = nullptr, *Restart = nullptr, *Quit = nullptr, *Settings = nullptr;
    ui::Widget* ButtonColumn = nullptr;

    // --- settings submenu ---------------------------------------------------------------
    ui::Widget* SettingsMenu = nullptr;
    ui::Slider *MasterVolume = nullptr, *MusicVolume = nullptr, *EffectsVolume = nullptr;
    ui::CheckBox *Fullscreen = nullptr, *Borderless = nullptr, *Mute = nullptr, *FPSCounter = nullptr;
    ui::Button* SettingsBack = nullptr;
    void Open_Settings();
    // Closes the submenu and writes the profile.
    void Settings_Back();
    bool settings_open() const;
    void Init_Settings_Menu();

    void _ready() override;
    void _process(double dt) override;

private:
    ui::FocusNavigator* navigator() const;
    void show_column();
    bool was_paused_ = false;
};

}  // namespace vethrim
