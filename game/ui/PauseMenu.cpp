/*
 * Builds the pause overlay: a dimmed backdrop with a panel that shows either the button column or
 * the settings submenu. The constructor creates every widget and connects the settings controls,
 * whose handlers store a value and apply it at once; _ready then loads the stored values into
 * them. Changes are written to the profile when the submenu is left, through Back or by a resume.
 * _process watches the tree's pause state and returns to the button column whenever it flips.
 */
#include "game/ui/PauseMenu.h"

#include "engine/core/SceneTree.h"
#include "game/GameSettings.h"
#include "game/ui/HUD.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

PauseMenu::PauseMenu() : ui::Widget("PauseMenu", {}, {1920, 1080}) {
    auto* dim = make_child<ui::Panel>("Dim", Vec2{0, 0}, Vec2{1920, 1080});
    dim->color = {0, 0, 0, 0.5f};
    dim->edge.a = 0;
    dim->picture.clear();
    // Its foot stays above the player panel, whose level line would show cut in half below it.
    constexpr float top = 160;
    make_child<ui::Panel>("Backing", Vec2{680, top}, Vec2{560, 700});
    auto* title = make_child<ui::Label>("Title", "PAUSED", Vec2{680, top + 20}, 60, Vec2{560, 0});
    title->align = eng::Align::Center;
    title->color = ui::kGold;

    ButtonColumn = make_child<ui::Widget>("ButtonColumn");
    // Names and slots are paired by index, so both lists must keep the same order and length.
    // Buttons stand 100 apart: the first at y 280, the fifth at 680, ending at 756 inside the
    // backing, whose foot is at 860.
    const char* names[] = {"Resume", "Menu", "Restart", "Quit", "Settings"};
    ui::Button** slots[] = {&Resume, &Menu, &Restart, &Quit, &Settings};
    for (int i = 0; i < 5; ++i)
        *slots[i] = ButtonColumn->make_child<ui::Button>(names[i], names[i], Vec2{790, top + 120 + 100.0f * i},
                                                         Vec2{340, 76}, 36);
    Settings->pressed.connect(this, [this] { Open_Settings(); });

    SettingsMenu = make_child<ui::Widget>("SettingsMenu");
    SettingsMenu->visible = false;
    // Running height shared by both helpers below, which capture it by reference and advance it 66
    // per row. Seven rows take it from 270 to 732, so Back spans 742 to 812; each further row
    // moves Back down by 66 towards the backing's foot at 860.
    float y = top + 110;
    const Vec2 row{500, 56};
    auto slider = [&](const char* name, const char* caption, const char* key) {
        auto* s = SettingsMenu->make_child<ui::Slider>(name, caption, Vec2{710, y}, row);
        std::string k = key;
        // The key is captured as a copy, so the handler owns its string after the constructor has
        // returned.
        s->value_changed.connect(this, [k](double v) {
            game_settings().Save_Value("Audio", k, v);
            settings_apply::Update_Sound_Volume();
        });
        y += 66;
        return s;
    };
    MasterVolume = slider("MasterVolume", "Master", "audiomaster");
    MusicVolume = slider("MusicVolume", "Music", "audiomusic");
    EffectsVolume = slider("EffectsVolume", "Effects", "audiosfx");
    auto check = [&](const char* name, const char* caption) {
        auto* c = SettingsMenu->make_child<ui::CheckBox>(name, caption, Vec2{710, y}, row);
        y += 66;
        return c;
    };
    Fullscreen = check("Fullscreen", "Fullscreen");
    Borderless = check("Borderless", "Borderless");
    Mute = check("Mute", "Mute");
    FPSCounter = check("FPSCounter", "Frame counter");
    Fullscreen->toggled_to.connect(this, [this](bool on) {
        settings_apply::Set_Fullscreen(on);
        // Only switching on clears the other box; switching one mode off leaves the other as it
        // was.
        if (on) Borderless->set_checked(false);
    });
    Borderless->toggled_to.connect(this, [this](bool on) {
        settings_apply::Set_Borderless(on);
        if (on) Fullscreen->set_checked(false);
    });
    Mute->toggled_to.connect(this, [](bool on) {
        game_settings().Save_Value("Audio", "audiomute", on);
        settings_apply::Set_Mute();
    });
    FPSCounter->toggled_to.connect(this, [this](bool on) {
        game_settings().Save_Value("Graphics", "fpscounter", on);
        if (auto* hud = dynamic_cast<HUD*>(parent())) hud->Check_Fps_Counter();
    });
    SettingsBack = SettingsMenu->make_child<ui::Button>("Back", "Back", Vec2{790, y + 10}, Vec2{340, 70}, 34);
    SettingsBack->pressed.connect(this, [this] { Settings_Back(); });
}

// Searches the menu's siblings and returns the first navigator found, or null without a parent or
// a match, so callers must test the result.
ui::FocusNavigator* PauseMenu::navigator() const {
    if (!parent()) return nullptr;
    for (auto& c : parent()->children())
        if (auto* n = dynamic_cast<ui::FocusNavigator*>(c.get())) return n;
    return nullptr;
}

void PauseMenu::Init_Settings_Menu() {
    const auto& p = game_settings();
    Fullscreen->set_checked(p.get_bool("Graphics", "fullscreen"));
    Borderless->set_checked(p.get_bool("Graphics", "borderless"));
    FPSCounter->set_checked(p.get_bool("Graphics", "fpscounter"));
    Mute->set_checked(p.get_bool("Audio", "audiomute"));
    MasterVolume->set_value(p.get_real("Audio", "audiomaster"));
    MusicVolume->set_value(p.get_real("Audio", "audiomusic"));
    EffectsVolume->set_value(p.get_real("Audio", "audiosfx"));
}

void PauseMenu::_ready() { Init_Settings_Menu(); }

void PauseMenu::Open_Settings() {
    ButtonColumn->visible = false;
    SettingsMenu->visible = true;
    if (auto* n = navigator()) n->grab_focus(MasterVolume);
}

void PauseMenu::show_column() {
    SettingsMenu->visible = false;
    ButtonColumn->visible = true;
}

void PauseMenu::Settings_Back() {
    show_column();
    if (auto* n = navigator()) n->grab_focus(Resume);
    settings_apply::Write_Profile();
}

void PauseMenu::_process(double) {
    const auto& p = game_settings();
    // The "Fullscreen" action works during a run too; the boxes follow it.
    Fullscreen->set_checked(p.get_bool("Graphics", "fullscreen"));
    Borderless->set_checked(p.get_bool("Graphics", "borderless"));
    bool paused = tree() && tree()->paused();
    if (paused != was_paused_) {
        // Every pause opens on the button column; a resume straight from the
        // submenu still saves what was changed there.
        if (!paused && SettingsMenu->visible) settings_apply::Write_Profile();
        show_column();
        was_paused_ = paused;
    }
}

// The submenu's own flag stays true after a direct resume until _process next runs, so visibility
// through the tree is asked instead.
bool PauseMenu::settings_open() const { return SettingsMenu->is_visible_in_tree(); }

}  // namespace vethrim
