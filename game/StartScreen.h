// The first screen of the program and the one every run returns to: the main
// menu, the character select built from the roster, the difficulty, and the
// start of a run.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Timer.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Picture.h"

namespace vethrim {

class SettingsScreen;
class Journal;

class StartScreen : public eng::Node {
public:
    StartScreen();

    // A hero button's name and the hero key it chooses, in the row's order.
    struct HeroButton {
        const char* button;
        const char* key;
        const char* title;
    };
    static const std::array<HeroButton, 6>& hero_buttons();

    // --- pages and controls --------------------------------------------------------------
    ui::Widget* Menu = nullptr;             // everything photo mode hides
    ui::Widget* MenuButtons = nullptr;      // the main menu page
    ui::Widget* CharacterSelect = nullptr;  // the character select page
    SettingsScreen* Settings = nullptr;     // the settings page
    ui::Button* SettingsButton = nullptr;
    Journal* JournalPage = nullptr;         // the journal page
    ui::Button *JournalButton = nullptr, *CreditsButton = nullptr, *HowToPlayButton = nullptr;
    ui::Button *PlayButton = nullptr, *QuitButton = nullptr, *B_Set_ENGLISH = nullptr, *B_Set_RUSSIAn = nullptr;
    ui::Button* DailyButton = nullptr;  // today's run
    ui::Button* SeedField = nullptr;    // the run's seed, typed with the digit keys while it has the focus
    ui::Label* CharacterSelectHeading = nullptr;
    std::array<ui::Button*, 6> heroes{};    // in hero_buttons() order
    ui::Button *Easy = nullptr, *Normal = nullptr, *Hard = nullptr;
    ui::Button *StartGame = nullptr, *CharacterSelectBack = nullptr;
    ui::Label *CharacterName = nullptr, *CharacterDescription = nullptr, *DifficultyText = nullptr;
    ui::Label* VersionText = nullptr;
    ui::Label* Unavailable = nullptr;  // an unlocked hero that cannot be played yet
    std::array<ui::Label*, 4> SkillTexts{};
    std::array<ui::Picture*, 4> SkillIcons{};
    ui::FocusNavigator* navigator = nullptr;
    ui::Button* hero_button(const std::string& key) const;

    // --- operations --------------------------------------------------------------------------
    void Play();
    void Back();
    // Today's run: the character select with the day's seed, once a UTC day.
    void Daily();
    bool daily_done() const;
    static std::string today();
    bool dailymode = false;
    std::string seedtext;  // digits typed into the seed field; empty: a random seed
    void Type_Seed(const eng::InputEvent& ev);
    void Set_Run_Texts();
    void _on_SettingsButton_pressed();
    void _on_JournalButton_pressed();
    void _on_CreditsButton_pressed();
    void _on_HowToPlay_pressed();
    void Back_Journal();
    // The menu music; the intro starts it when it ends or is skipped.
    void Start_Music();
    bool music_started = false;
    // The difficulty the character select opens on.
    static constexpr const char* kFirstDifficulty = "normal";
    // The pause between two plays of the menu music.
    eng::Timer* MusicTimer = nullptr;
    static constexpr const char* kMenuMusicPlayer = "MenuMusic";
    static constexpr const char* kMenuMusic = "AUDIO/MUSIC/Vethrim - Main Menu.ogg";
    // The intro belongs to the program's first start screen; only the program
    // itself turns it on, so screens built elsewhere open straight on the menu.
    static inline bool intro_at_startup = false;
    // After watching a recording from the journal, the journal's Runs tab opens again.
    static inline bool open_runs_tab = false;
    // The overlay shown now over the screen (intro, credits or how to play), if any.
    ui::Widget* overlay() const;
    void Choose_Character(const std::string& key);
    void Set_Character_Descriptions();
    void Set_Hero_Icons();
    void Choose_Difficulty(const std::string& key);
    // Counts the game, writes the profile and loads the first stage; false (and
    // nothing counted) while the chosen hero cannot start.
    bool Start_Game();
    void Set_Language(const std::string& locale);
    void Refocus();
    void Quit();
    bool can_start() const;
    // The hero is in the roster and its prefab exists: a run can be built for it.
    static bool playable(const std::string& key);
    bool on_character_select() const { return CharacterSelect->visible; }

    // Photo mode: the whole menu hidden for a clear view of the background.
    void Toggle_Photo_Mode();

    std::string difficultykey = kFirstDifficulty;

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
    void _exit_tree() override;

private:
    void build_main_menu();
    void build_character_select();
};

}  // namespace vethrim
