/*
 * Builds the menu's pages once in the constructor and from then on only shows, hides and relabels
 * them. The choices made here end up in two places: the hero and the difficulty factor go into the
 * shared game variables, while the seed and the daily flag stay in the screen until Start_Game
 * hands them to start_run. Set_Run_Texts must follow each change of the seed, the daily flag or
 * the language, and Set_Character_Descriptions each change of the hero. The backdrop is drawn from
 * the clock alone and keeps no state.
 */
#include "game/StartScreen.h"

#include <charconv>
#include <ctime>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "engine/text/StringTable.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/RunHistory.h"
#include "game/GameVariables.h"
#include "game/ui/CreditsOverlay.h"
#include "game/ui/HeroIcons.h"
#include "game/ui/HowToPlay.h"
#include "game/ui/IntroOverlay.h"
#include "game/ui/Journal.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

// The order here is the order of the row, and heroes[i] belongs to entry i. The key is what the
// roster and the settings know a hero by, and it can differ from the title: "nomad" is shown as
// Hashashim.
const std::array<StartScreen::HeroButton, 6>& StartScreen::hero_buttons() {
    static const std::array<HeroButton, 6> b{{
        {"Wayfarer", "wayfarer", "Wayfarer"},
        {"Azulmancer", "azulmancer", "Azulmancer"},
        {"Marauder", "marauder", "Marauder"},
        {"BountyHunter", "bounty hunter", "Bounty Hunter"},
        {"Hashashim", "nomad", "Hashashim"},
        {"Pathfinder", "pathfinder", "Pathfinder"},
    }};
    return b;
}

StartScreen::StartScreen() : eng::Node("StartScreen") {
    // Menu comes first because both builders hang their page from it, and VersionText then needs
    // the MenuButtons page.
    Menu = make_child<ui::Widget>("Menu");
    build_main_menu();
    build_character_select();
    // On the main menu only: the other pages' frames reach into that corner.
    VersionText =
        MenuButtons->make_child<ui::Label>("VersionText", std::string("v") + VETHRIM_VERSION, Vec2{36, 1030}, 24);
    VersionText->color = ui::kTextDim;
    navigator = Menu->make_child<ui::FocusNavigator>();
    Settings = Menu->make_child<SettingsScreen>();
    JournalPage = Menu->make_child<Journal>();
    navigator->leads_back = [this] { return !MenuButtons->visible || Settings->visible || JournalPage->visible; };
    JournalPage->closed.connect(this, [this] { Back_Journal(); });
    MusicTimer = make_child<eng::Timer>("MusicTimer", 20.0, true);
    MusicTimer->pause_mode = eng::PauseMode::Process;  // the credits pause the screen, not its music
    MusicTimer->timeout.connect(this, [this] { Start_Music(); });
    // Start_Music turns looping off, so the end of the piece is reported here and the timer leaves
    // a pause of 20 seconds before the next play. The signal carries the name of the player that
    // finished, and others are ignored.
    eng::audio().music_finished.connect(this, [this](const std::string& player) {
        if (player != kMenuMusicPlayer) return;
        eng::audio().stop_music(kMenuMusicPlayer);
        MusicTimer->start();
    });
}

void StartScreen::build_main_menu() {
    MenuButtons = Menu->make_child<ui::Widget>("MenuButtons");
    auto* title = MenuButtons->make_child<ui::Label>("Title", "VETHRIM", Vec2{0, 190}, 150, Vec2{1920, 0});
    title->align = eng::Align::Center;
    title->color = ui::kGold;
    auto* tag = MenuButtons->make_child<ui::Label>("Tagline", "The Azul fell. The world did not stay still.",
                                                   Vec2{0, 380}, 32, Vec2{1920, 0});
    tag->align = eng::Align::Center;
    tag->color = ui::kTextDim;
    MenuButtons->make_child<ui::Panel>("Backing", Vec2{700, 450}, Vec2{520, 530});
    // Rows are 84 apart and buttons 70 high, which leaves gaps of 14. Row 5 spans 892 to 962,
    // inside the backing panel that ends at 980; a seventh row would not fit.
    auto menu_button = [&](const char* name, const std::string& caption, int row) {
        return MenuButtons->make_child<ui::Button>(name, caption, Vec2{740, 472 + 84 * float(row)}, Vec2{440, 70}, 38);
    };
    PlayButton = menu_button("PlayButton", "Play", 0);
    SettingsButton = menu_button("SettingsButton", "Settings", 1);
    JournalButton = menu_button("JournalButton", "Journal", 2);
    CreditsButton = menu_button("CreditsButton", "Credits", 3);
    // Made without a caption: Set_Run_Texts writes it, since it depends on the language and on
    // whether today's run is done.
    DailyButton = menu_button("DailyButton", "", 4);
    QuitButton = menu_button("QuitButton", "Quit", 5);
    DailyButton->pressed.connect(this, [this] { Daily(); });
    JournalButton->pressed.connect(this, [this] { _on_JournalButton_pressed(); });
    CreditsButton->pressed.connect(this, [this] { _on_CreditsButton_pressed(); });
    B_Set_ENGLISH = MenuButtons->make_child<ui::Button>("B_Set_ENGLISH", "English", Vec2{1500, 990}, Vec2{180, 56}, 26);
    B_Set_RUSSIAn = MenuButtons->make_child<ui::Button>("B_Set_RUSSIAn", "Русский", Vec2{1700, 990}, Vec2{180, 56}, 26);
    PlayButton->pressed.connect(this, [this] { Play(); });
    SettingsButton->pressed.connect(this, [this] { _on_SettingsButton_pressed(); });
    QuitButton->pressed.connect(this, [this] { Quit(); });
    B_Set_ENGLISH->pressed.connect(this, [this] { Set_Language("en"); });
    B_Set_RUSSIAn->pressed.connect(this, [this] { Set_Language("ru"); });
}

void StartScreen::build_character_select() {
    CharacterSelect = Menu->make_child<ui::Widget>("CharacterSelect");
    // Six buttons of 200 with five gaps of 24 take 1320, so x0 is 300 and the row ends at 1620.
    // The rest of the page keeps to these two edges. The heading gets 860 and ends at 1160, 40
    // short of the seed field at 1200.
    const float w = 200, gap = 24, x0 = (1920 - 6 * w - 5 * gap) / 2;
    // Over the left of the hero row, clear of the seed field on its right.
    CharacterSelectHeading =
        CharacterSelect->make_child<ui::Label>("Heading", "Choose your hero", Vec2{x0, 50}, 54, Vec2{1920 - 2 * x0 - 460, 0});
    CharacterSelectHeading->color = ui::kGold;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroButton& h = hero_buttons()[i];
        auto* b = CharacterSelect->make_child<ui::Button>(h.button, h.title, Vec2{x0 + i * (w + gap), 140}, Vec2{w, 240}, 28);
        std::string key = h.key;
        b->pressed.connect(this, [this, key] { Choose_Character(key); });
        // Moving along the row chooses as it goes.
        b->focus_entered.connect(this, [this, b] {
            // A hero already chosen is not pressed again when the focus comes back to it. Play
            // depends on this test, see there.
            if (!b->toggled) b->press();
        });
        heroes[i] = b;
    }

    CharacterSelect->make_child<ui::Panel>("DescriptionPanel", Vec2{x0, 410}, Vec2{1920 - 2 * x0, 450});
    CharacterName = CharacterSelect->make_child<ui::Label>("CharacterName", "", Vec2{x0 + 36, 428}, 50);
    CharacterName->color = ui::kGold;
    // Every text has its own box inside the pane and shrinks to stay in it.
    const float pane = 1920 - 2 * x0;
    CharacterDescription = CharacterSelect->make_child<ui::Label>("CharacterDescription", "", Vec2{x0 + 36, 494}, 26,
                                                                  Vec2{pane - 72, 96});
    CharacterDescription->wrap = true;
    // The pane is 1320 wide, so each of the two columns is 604: they start at 336 and 980, and the
    // second ends at 1584, 36 inside the pane. The rows start at 598 and 726, and the lower texts
    // end at 846, above the pane's edge at 860.
    const float column = (pane - 72 - 40) / 2;
    for (size_t i = 0; i < 4; ++i) {
        float x = x0 + 36 + float(i % 2) * (column + 40), y = 598 + float(i / 2) * 128;
        SkillIcons[i] = CharacterSelect->make_child<ui::Picture>("SkillIcon" + std::to_string(i + 1), Vec2{x, y + 8},
                                                                 Vec2{72, 72});
        SkillTexts[i] = CharacterSelect->make_child<ui::Label>("SkillText" + std::to_string(i + 1), "",
                                                               Vec2{x + 88, y}, 22, Vec2{column - 88, 120});
        SkillTexts[i]->wrap = true;
        SkillTexts[i]->smallest = 0.5f;
    }

    Easy = CharacterSelect->make_child<ui::Button>("Easy", "EASY", Vec2{x0, 890}, Vec2{180, 64}, 28);
    Normal = CharacterSelect->make_child<ui::Button>("Normal", "NORMAL", Vec2{x0 + 200, 890}, Vec2{180, 64}, 28);
    Hard = CharacterSelect->make_child<ui::Button>("Hard", "HARD", Vec2{x0 + 400, 890}, Vec2{180, 64}, 28);
    Easy->pressed.connect(this, [this] { Choose_Difficulty("easy"); });
    Normal->pressed.connect(this, [this] { Choose_Difficulty("normal"); });
    Hard->pressed.connect(this, [this] { Choose_Difficulty("hard"); });
    DifficultyText = CharacterSelect->make_child<ui::Label>("DifficultyText", "", Vec2{x0 + 610, 904}, 32);
    Unavailable = CharacterSelect->make_child<ui::Label>("Unavailable", "", Vec2{x0 + 36, 432}, 24,
                                                         Vec2{pane - 72, 0});
    Unavailable->align = eng::Align::Right;
    Unavailable->color = ui::kGold;
    CharacterSelectBack =
        CharacterSelect->make_child<ui::Button>("CharacterSelectBack", "Back", Vec2{x0, 980}, Vec2{260, 72}, 34);
    StartGame = CharacterSelect->make_child<ui::Button>("StartGame", "Start", Vec2{1920 - x0 - 320, 980},
                                                        Vec2{320, 72}, 38);
    HowToPlayButton = CharacterSelect->make_child<ui::Button>("HowToPlay", "How to play", Vec2{1920 - x0 - 320, 890},
                                                              Vec2{320, 64}, 28);
    HowToPlayButton->pressed.connect(this, [this] { _on_HowToPlay_pressed(); });
    CharacterSelectBack->pressed.connect(this, [this] { Back(); });
    StartGame->pressed.connect(this, [this] { Start_Game(); });
    // Up in the heading's row, clear of the row of Back and Start.
    SeedField = CharacterSelect->make_child<ui::Button>("SeedField", "", Vec2{1920 - x0 - 420, 52}, Vec2{420, 64}, 28);
    // Pressing the field empties it: the next run's seed is drawn at random again.
    SeedField->pressed.connect(this, [this] {
        if (dailymode) return;
        seedtext.clear();
        Set_Run_Texts();
    });
    // Connected for the life of the screen, whichever page is shown; Type_Seed itself decides
    // whether a key is meant for the field.
    eng::input().events.connect(this, [this](const eng::InputEvent& ev) { Type_Seed(ev); });
}

std::string StartScreen::today() { return utc_day_text(std::time(nullptr)); }

// Start_Game stores the day. Nothing has to be reset at midnight UTC: the stored text simply stops
// matching today's.
bool StartScreen::daily_done() const { return game_settings().get_string("Daily", "lastday") == today(); }

void StartScreen::Daily() {
    if (daily_done()) return;
    // Play clears dailymode, so the flag is set after it, and the texts are written once more to
    // show the day's title and seed.
    Play();
    dailymode = true;
    Set_Run_Texts();
}

void StartScreen::Type_Seed(const eng::InputEvent& ev) {
    // Keys count only while the field has the focus and can be seen, which also leaves them out in
    // photo mode, where Menu is hidden. The seed of the daily run is fixed by the date and takes
    // no typing.
    if (dailymode || !SeedField->focused || !CharacterSelect->is_visible_in_tree() || ev.type != eng::InputType::Key ||
        !ev.pressed)
        return;
    if (ev.code >= '0' && ev.code <= '9') {
        // A lone zero is replaced, so the text never gains leading zeros: "0" and then 7 gives
        // "7".
        std::string longer = seedtext == "0" ? std::string(1, char(ev.code)) : seedtext + char(ev.code);
        // A seed is a 64-bit number: a digit that would pass the largest one is not taken.
        uint64_t value = 0;
        // After 1844674407370955161 a 5 is taken, as it makes the largest value, and a 6 is
        // refused as out of range. Start_Game relies on this when it converts the text without a
        // check.
        auto [end, ec] = std::from_chars(longer.data(), longer.data() + longer.size(), value);
        if (ec == std::errc() && end == longer.data() + longer.size()) seedtext = longer;
    } else if (ev.code == eng::key::Backspace && !seedtext.empty()) {
        seedtext.pop_back();
    } else {
        return;
    }
    Set_Run_Texts();
}

// Brings all that depends on the day, the daily flag, the typed seed and the language up to date
// at once. It only reads them, so it can be called at any time.
void StartScreen::Set_Run_Texts() {
    auto& s = eng::strings();
    DailyButton->text = s.tr(daily_done() ? "LANG_DAILY_DONE" : "LANG_DAILY_BUTTON");
    DailyButton->disabled = daily_done();
    CharacterSelectHeading->text = dailymode ? s.tr("LANG_DAILY_TITLE") : "Choose your hero";
    // The day's seed is shown without touching seedtext, so a seed typed earlier is there again
    // once the daily run is left.
    std::string seed = dailymode ? std::to_string(daily_seed(today())) : seedtext.empty() ? s.tr("LANG_SEED_RANDOM") : seedtext;
    SeedField->text = s.tr("LANG_SEED_FIELD") + ": " + seed;
    SeedField->disabled = dailymode;
}

// Answers null for a key that is not in the row.
ui::Button* StartScreen::hero_button(const std::string& key) const {
    for (size_t i = 0; i < heroes.size(); ++i)
        if (key == hero_buttons()[i].key) return heroes[i];
    return nullptr;
}

void StartScreen::_ready() {
    auto& gv = game_variables();
    Set_Language(game_settings().get_string("Langs", "lang_use"));
    // startup is cleared below and lives in the game variables, so only the first screen can show
    // the intro. With the intro up, the music waits for its signal.
    if (gv.startup && intro_at_startup) {
        auto* intro = make_child<IntroOverlay>();
        intro->startmusic.connect(this, [this] { Start_Music(); });
    } else {
        Start_Music();
    }
    gv.startup = false;
    eng::rng().randomize();
    MenuButtons->visible = true;
    CharacterSelect->visible = false;
    JournalPage->visible = false;
    navigator->grab_focus(PlayButton);
    // The factor in the game variables outlives the screen, so it is set back here to match the
    // button shown as chosen.
    Choose_Difficulty(kFirstDifficulty);
    Set_Hero_Icons();
    gv.disablespawns = false;
    gv.disableprops = false;
    Set_Run_Texts();
    // Done last, because the lines above show the main menu and hide the journal. The flag is
    // static and is cleared first, so the next start screen opens on the menu again.
    if (open_runs_tab) {
        open_runs_tab = false;
        _on_JournalButton_pressed();
        JournalPage->Show_Runs();
    }
}

// --- main menu ---------------------------------------------------------------------------------

void StartScreen::Play() {
    dailymode = false;
    Set_Run_Texts();
    game_variables().player1character = "";
    MenuButtons->visible = false;
    JournalPage->visible = false;
    CharacterSelect->visible = true;
    Set_Hero_Icons();
    // Must come before the focus moves. It clears the toggles left from an earlier visit; with the
    // wayfarer still toggled, taking the focus would not press the button and no hero would be
    // chosen.
    Set_Character_Descriptions();
    navigator->grab_focus(hero_button("wayfarer"));
}

void StartScreen::Back() {
    // Only the daily flag and the hero are dropped. The typed seed and the difficulty stay for the
    // next visit to the page.
    dailymode = false;
    Set_Run_Texts();
    CharacterSelect->visible = false;
    JournalPage->visible = false;
    MenuButtons->visible = true;
    game_variables().player1character = "";
    navigator->grab_focus(PlayButton);
}

void StartScreen::_on_SettingsButton_pressed() { Settings->Open(); }

void StartScreen::_on_JournalButton_pressed() {
    CharacterSelect->visible = false;
    MenuButtons->visible = false;
    Settings->visible = false;
    JournalPage->Open();
}

void StartScreen::Back_Journal() {
    JournalPage->visible = false;
    CharacterSelect->visible = false;
    Settings->visible = false;
    MenuButtons->visible = true;
    navigator->grab_focus(PlayButton);
}

void StartScreen::_on_CreditsButton_pressed() {
    // One overlay at a time: a second press while one is up does nothing.
    if (!overlay()) make_child<CreditsOverlay>();
}

void StartScreen::_on_HowToPlay_pressed() {
    if (overlay()) return;
    auto* page = make_child<HowToPlay>();
    page->refocus.connect(this, [this] { Refocus(); });
}

ui::Widget* StartScreen::overlay() const {
    // A closed overlay stays a child until its deletion is carried out. It is passed over here, so
    // it does not keep the next one from opening.
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{find_child_of_type<IntroOverlay>(),
                                                            find_child_of_type<CreditsOverlay>(),
                                                            find_child_of_type<HowToPlay>()})
        if (w && !w->is_queued_for_deletion()) return w;
    return nullptr;
}

void StartScreen::Start_Music() {
    music_started = true;
    // Stops a pause that is still running, or its end would start the piece again from the
    // beginning.
    MusicTimer->stop();
    // A looping piece would not finish, and the pause between plays hangs on music_finished.
    eng::audio().set_music_loop(kMenuMusicPlayer, false);
    eng::audio().play_music(kMenuMusicPlayer, kMenuMusic);
}

// The audio belongs to the engine and not to this screen, so the menu's music has to be stopped by
// hand when the screen goes.
void StartScreen::_exit_tree() { eng::audio().stop_music(kMenuMusicPlayer); }

void StartScreen::Quit() {
    if (tree()) tree()->quit();
}

void StartScreen::Set_Language(const std::string& locale) {
    auto& settings = game_settings();
    // _ready passes the stored language back in, and this test spares the settings a write each
    // time the screen opens.
    if (settings.get_string("Langs", "lang_use") != locale) settings.Save_Value("Langs", "lang_use", locale);
    // The locale is switched first, since the catalogues and the texts below are looked up in it.
    // Hero texts are renewed only while their page is shown; Play renews them on entering it.
    eng::strings().set_locale(locale);
    game_variables().Translate_Catalogues();
    Set_Run_Texts();
    if (CharacterSelect->visible) Set_Character_Descriptions();
}

void StartScreen::Refocus() { navigator->grab_focus(hero_button("wayfarer")); }

// --- character select ----------------------------------------------------------------------------

void StartScreen::Choose_Character(const std::string& key) {
    // A locked hero can be chosen too: its page then tells how to unlock it, and can_start keeps
    // the run from starting.
    game_variables().player1character = key;
    Set_Character_Descriptions();
}

void StartScreen::Set_Hero_Icons() {
    for (size_t i = 0; i < heroes.size(); ++i) {
        const char* key = hero_buttons()[i].key;
        // Pictures 0 to 3 of a hero are its skills' icons, 4 its portrait when unlocked and 5 when
        // locked.
        heroes[i]->icon = hero_sprite(key, game_settings().character_unlocked(key) ? 4 : 5);
    }
}

// Has three outcomes: no known hero, a locked one with its unlock text, or an unlocked one with
// all its skills. Everything is cleared first because the first two return early and would leave
// the last hero's skills standing.
void StartScreen::Set_Character_Descriptions() {
    const auto& gv = game_variables();
    const std::string& key = gv.player1character;
    for (size_t i = 0; i < heroes.size(); ++i) heroes[i]->toggled = key == hero_buttons()[i].key;
    for (auto* t : SkillTexts) t->text.clear();
    for (auto* p : SkillIcons) p->sprite.reset();
    Unavailable->text.clear();
    auto rec = gv.playercharacters.find(key);
    if (rec == gv.playercharacters.end()) {
        CharacterName->text = "Choose a Character...";
        CharacterDescription->text.clear();
        return;
    }
    const HeroRecord& h = rec->second;
    // An empty key gives an empty text and is not looked up.
    auto tr = [](const std::string& k) { return k.empty() ? std::string() : eng::strings().tr(k); };
    if (!game_settings().character_unlocked(key)) {
        CharacterName->text = "LOCKED";
        CharacterDescription->text = tr(h.unlock);
        return;
    }
    CharacterName->text = hero_title(key);
    CharacterDescription->text = tr(h.description);
    const std::array<const std::array<std::string, 2>*, 4> skills{&h.basicattack, &h.skill1, &h.skill2, &h.skill3};
    for (size_t i = 0; i < 4; ++i) {
        // The first string of each pair becomes the heading line and the second the text under it.
        // The order of the array is also the number of the icon, the basic attack being 0.
        SkillTexts[i]->text = tr((*skills[i])[0]) + ":\n" + tr((*skills[i])[1]);
        SkillIcons[i]->sprite = hero_sprite(key, int(i));
    }
    if (!playable(key)) Unavailable->text = "This hero cannot be played yet.";
}

void StartScreen::Choose_Difficulty(const std::string& key) {
    auto& gv = game_variables();
    auto d = gv.difficultydictionary.find(key);
    // An unknown key leaves the difficulty, its text and the buttons as they were.
    if (d == gv.difficultydictionary.end()) return;
    difficultykey = key;
    gv.basedifficulty = d->second.factor;
    DifficultyText->text = "Difficulty: " + d->second.label;
    Easy->toggled = key == "easy";
    Normal->toggled = key == "normal";
    Hard->toggled = key == "hard";
}

// The roster may list a hero whose prefab file is absent; such a hero can be viewed but not
// started.
bool StartScreen::playable(const std::string& key) {
    const auto& roster = game_variables().playercharacters;
    auto rec = roster.find(key);
    return rec != roster.end() && eng::assets().exists(rec->second.prefab, {".json"});
}

bool StartScreen::can_start() const {
    const std::string& key = game_variables().player1character;
    return !key.empty() && game_settings().character_unlocked(key) && playable(key);
}

bool StartScreen::Start_Game() {
    // The stage changes only at the end of the frame, so a second press before then finds the
    // change pending and is refused instead of starting another run.
    if (!can_start() || !tree() || tree()->stage_change_pending()) return false;
    RunOptions run;
    if (dailymode) {
        // The attempt counts as it starts: leaving the run does not give another.
        run.seed = daily_seed(today());
        run.daily = true;
        game_settings().Save_Value("Daily", "lastday", today());
    } else if (!seedtext.empty()) {
        // std::stoull throws on empty or oversized text. The branch rules out the first and
        // Type_Seed the second. With no text, the seed keeps the default of RunOptions.
        run.seed = std::stoull(seedtext);
    }
    std::string error;
    int status = 0;
    if (!start_run(*tree(), run, error, status)) {
        eng::log_error("cannot start the run: " + error);
        return false;
    }
    return true;
}

// --- every frame -----------------------------------------------------------------------------------

void StartScreen::Toggle_Photo_Mode() { Menu->visible = !Menu->visible; }

void StartScreen::_process(double) {
    // Asked anew each frame, so code that changes the hero need not update the button.
    StartGame->disabled = !can_start();
    auto& in = eng::input();
    if (in.is_just_pressed("Photo_Mode")) Toggle_Photo_Mode();
    // Does nothing in photo mode, where the player would not see the page change.
    if (in.is_just_pressed("ui_back") && CharacterSelect->visible && Menu->visible) Back();
}

void StartScreen::_draw(eng::DrawList& out) {
    using namespace eng;
    // The menu's backdrop: a night sky over the fallen Azul, its motes drifting up.
    const float t = float(out.time);
    // 27 bands of 40 fill the height of 1080. Each is 41 high and overlaps the next by one, so no
    // seam shows, and k runs from 0 at the top to 1 at the bottom.
    for (int i = 0; i < 27; ++i) {
        float k = float(i) / 26.0f;
        Color c = Color(0.03f, 0.03f, 0.09f).lerp(Color(0.10f, 0.07f, 0.20f), k);
        out.add(RectCmd{Rect2{0, float(i) * 40, 1920, 41}, c}, -10, Space::Screen);
    }
    // Runs between 0 and 1 about every 7.9 seconds, which moves the outer glow's opacity between
    // 0.06 and 0.09.
    float pulse = 0.5f + 0.5f * std::sin(t * 0.8f);
    out.add(CircleCmd{{960, 300}, 420, Color(0.25f, 0.45f, 1.0f, 0.06f + 0.03f * pulse)}, -9, Space::Screen);
    out.add(CircleCmd{{960, 300}, 240, Color(0.35f, 0.6f, 1.0f, 0.07f + 0.04f * pulse)}, -9, Space::Screen);
    for (int i = 0; i < 70; ++i) {
        // The column is scrambled from the index alone, so a mote keeps it from frame to frame
        // without being stored.
        float seed = float(i) * 12.9898f;
        float x = std::fmod(std::fabs(std::sin(seed) * 43758.5453f), 1.0f) * 1920;
        float speed = 18 + std::fmod(float(i) * 7.3f, 30.0f);
        // Each mote climbs from 1100 to -60 at 18 to 48 a second and then wraps round. Both ends
        // lie off the screen by more than the largest radius, 4, so the jump is not seen.
        float y = 1100 - std::fmod(t * speed + float(i) * 97.0f, 1160.0f);
        float sway = std::sin(t * 0.6f + float(i)) * 14;
        float a = 0.25f + 0.35f * std::fabs(std::sin(t + float(i)));
        out.add(CircleCmd{{x + sway, y}, 2.0f + float(i % 3), Color(0.45f, 0.7f, 1.0f, a)}, -8, Space::Screen);
    }
    // The horizon: two ridges of dark hills.
    for (int i = 0; i < 48; ++i) {
        float x = float(i) * 40;
        // The sines keep the back ridge between 55 and 185 high and the front one between 25 and
        // 115, so neither ever sinks below the screen's lower edge. The columns are 41 wide on
        // steps of 40, again to hide seams.
        float h1 = 120 + 40 * std::sin(x * 0.004f) + 25 * std::sin(x * 0.011f + 1.3f);
        float h2 = 70 + 30 * std::sin(x * 0.006f + 2.0f) + 15 * std::sin(x * 0.017f);
        out.add(RectCmd{Rect2{x, 1080 - h1, 41, h1}, Color(0.06f, 0.05f, 0.12f)}, -7, Space::Screen);
        out.add(RectCmd{Rect2{x, 1080 - h2, 41, h2}, Color(0.03f, 0.025f, 0.06f)}, -6, Space::Screen);
    }
}

}  // namespace vethrim
