/*
 * Connects the run's events to what the player sees and hears. World signals and the one-second
 * run clock refresh cached texts and gauges, which _draw then paints, while _process moves the
 * fades, hides the idle pointer and reads the menu keys. Death and victory each wait on a timer
 * before they meet in End_of_Run_Screen. Menu, Restart and Quit share the leaving flag and write
 * the run through Finish_Run before its variables are cleared or the game ends.
 */
#include "game/ui/HUD.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/Window.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/RunHistory.h"
#include "game/RunHooks.h"
#include "game/StartScreen.h"
#include "game/characters/Character.h"
#include "game/characters/RunQueries.h"
#include "game/characters/SoundNode.h"
#include "game/ui/EndOfRunScreen.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/PlayerPanelMutations.h"
#include "game/ui/Popups.h"
#include "game/ui/RunRecords.h"
#include "game/ui/WorldWidgets.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Theme.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

HUD::HUD() : eng::Node("HUD") {
    // The HUD has to keep running in a paused tree, because it reads the key that ends the pause.
    // Timers that belong to the run opt out one by one below.
    pause_mode = eng::PauseMode::Process;
    GlobalTimer = make_child<eng::Timer>("GlobalTimer", 1.0, false);
    // The run clock is game time: a paused game does not age the world.
    GlobalTimer->pause_mode = eng::PauseMode::Stop;
    GlobalTimer->timeout.connect(this, [this] { _on_GlobalTimer_timeout(); });
    PlayerLevelUp = make_child<SoundNode>("PlayerLevelUp", "AUDIO/PlayerLevelUp", eng::SoundKind::LevelUp);
    EnemyLevelUp = make_child<SoundNode>("EnemyLevelUp", "AUDIO/EnemyLevelUp", eng::SoundKind::LevelUp);
    DeathMusic = make_child<SoundNode>("DeathMusic", "AUDIO/DeathMusic", eng::SoundKind::Menu);
    VictoryMusic = make_child<SoundNode>("VictoryMusic", "AUDIO/VictoryMusic", eng::SoundKind::Menu);
    // A pause holds the dying and the white wash where they are.
    DeathTimer = make_child<eng::Timer>("DeathTimer", 3.0, true);
    DeathTimer->pause_mode = eng::PauseMode::Stop;
    DeathTimer->timeout.connect(this, [this] { _on_DeathTimer_timeout(); });
    VictoryTimer = make_child<eng::Timer>("VictoryTimer", 4.0, true);
    VictoryTimer->pause_mode = eng::PauseMode::Stop;
    VictoryTimer->timeout.connect(this, [this] { _on_VictoryTimer_timeout(); });
    // The hero's panel and the mutation row; the panel must stand before the hero is made.
    PlayerUI = make_child<PlayerPanel>();
    MutationIcons = make_child<MutationRow>();
    FPSTimer = make_child<eng::Timer>("FPSTimer", 0.5, false);
    FPSTimer->physics = false;  // the frames shown, not the fixed steps
    // Divides the frames by the time they really took, not by the nominal half second: 30 frames
    // in 0.5 seconds show as 60. The guard avoids dividing by zero when no frame has been counted.
    FPSTimer->timeout.connect(this, [this] {
        if (fpsseconds_ > 0) fpstext = std::to_string(int(std::lround(fpsframes_ / fpsseconds_)));
        fpsframes_ = 0;
        fpsseconds_ = 0;
    });
    build_popups();
    build_menus();
    // Only a real move of the pointer brings it back; a click or a wheel turn does not.
    lastmouse = eng::input().mouse_position();
    eng::input().events.connect(this, [this](const eng::InputEvent& ev) {
        if (ev.type != eng::InputType::MouseMotion) return;
        if (ev.position.x == lastmouse.x && ev.position.y == lastmouse.y) return;
        lastmouse = ev.position;
        Mouse_Hide_Toggle(false);
    });
}

// Both menus lead to the same three exits. DeathMenu must exist before any frame or signal handler
// runs, since end_of_run_shown reads it without a null check.
void HUD::build_menus() {
    pausemenu = make_child<PauseMenu>();
    pausemenu->visible = false;
    pausemenu->Resume->pressed.connect(this, [this] { Pause_Game(false); });
    pausemenu->Menu->pressed.connect(this, [this] { Menu(); });
    pausemenu->Restart->pressed.connect(this, [this] { Restart(); });
    pausemenu->Quit->pressed.connect(this, [this] { Quit(); });
    DeathMenu = make_child<EndOfRunScreen>();
    DeathMenu->visible = false;
    DeathMenu->Menu->pressed.connect(this, [this] { Menu(); });
    DeathMenu->Restart->pressed.connect(this, [this] { Restart(); });
    DeathMenu->Quit->pressed.connect(this, [this] { Quit(); });
    navigator = make_child<ui::FocusNavigator>();
}

void HUD::Listen_To(WorldMaster& w) {
    w.Update_Money_UI.connect(this, [this] { Update_Money(); });
    w.Start_World_Timer.connect(this, [this] { Start_World_Timer(); });
    w.Update_Stage_UI.connect(this, [this] { Update_Stage_HUD(); });
    w.Update_Level_UI.connect(this, [this] { Update_Level(); });
    w.Display_Stage_Title.connect(this, [this](const std::string& t, const std::string& s) { Show_Stage_Title(t, s); });
    w.Display_Mutation_Type.connect(this, [this](const std::string& t, const std::string& s) { Show_Stage_Title(t, s); });
    // Add_Mutation also handles a mutation whose count has fallen to zero, so the sound plays for
    // a removal as well as a gain.
    w.Add_Mutation_Icon.connect(this, [this](const std::string& k) {
        Add_Mutation(k);
        Play_Mutation_Audio(k);
    });
    w.Play_Player_Level_Audio.connect(this, [this] { Play_Character_Level_Up_Audio(); });
    w.Update_Boss_Bar.connect(this, [this] { Update_Boss_Bar(); });
    w.Show_Boss_Bar.connect(this, [this](const std::string& t, const std::string& s) { Initialize_Boss_Bar(t, s); });
    w.Hide_Boss_Bar.connect(this, [this] { Hide_Boss_Bar(); });
    w.Fade_In_Stage.connect(this, [this] { Fade_In(); });
    w.Fade_Out_Stage.connect(this, [this] { Fade_Out(); });
    w.Start_Victory.connect(this, [this] { Victory_Start(); });
    w.Pad_Lost.connect(this, [this] { Pause_For_Lost_Pad(); });
    // Subscribed as the hero dies, so the death menu comes after the hero's own reactions.
    w.Hero_Death.connect(this, [this](Character& hero) {
        // The flag's value is not used. Show_Death_Menu has its own guard against repeats.
        hero.disableplayer.connect(this, [this](bool d) { Show_Death_Menu(d); });
    });
}

// Null when the parent is not a WorldMaster. Callers test for that, so the clock, texts and menus
// work without a world.
WorldMaster* HUD::director() const { return dynamic_cast<WorldMaster*>(parent()); }

void HUD::_ready() {
    Update_Stage_HUD();
    Check_HUD_Visibility();
    Check_Fps_Counter();
    if (WorldMaster* w = director()) update_difficulty.connect(w, [w] { w->Update_Difficulty_Modifier(); });
    Update_Money();
}

// --- world timer ---------------------------------------------------------------------------

void HUD::Start_World_Timer() { GlobalTimer->start(); }

// Seconds are raised here but carried into minutes by Update_Stage_HUD, so the sample and the
// intensity step can run while the count stands at 60. The refresh comes last in order to show the
// new intensity.
void HUD::_on_GlobalTimer_timeout() {
    game_variables().runtimeseconds += 1;
    if (run_seconds() % kSampleSeconds == 0) Sample_Run();
    if (WorldMaster* w = director()) w->Update_Intensity(RewardRules::world_intensity_step());
    Update_Stage_HUD();
}

// --- status texts ----------------------------------------------------------------------------

static std::string plain_number(double v) {
    // Stream formatting drops trailing zeros, so 1.5 prints as "1.5", where std::to_string would
    // give "1.500000".
    std::ostringstream s;
    s << v;
    return s.str();
}

// More than a refresh, since it also carries 60 seconds into a minute. Extra calls from the stage
// signal do no harm: the carry resets the seconds, so the same minute is not counted twice.
void HUD::Update_Stage_HUD() {
    auto& gv = game_variables();
    intensitygauge = gv.intensity;
    activationgauge = gv.mutationactivation;
    intensitytext = std::to_string(int(std::trunc(gv.intensity)));
    if (gv.runtimeseconds >= 60) {
        gv.runtimeseconds = 0;
        gv.runtimeminutes += 1;
        // Goes out before difficultytext is read below, so a modifier changed by the handler shows
        // in this same refresh.
        update_difficulty.emit();
    }
    // Seconds under ten get a leading zero: 3 minutes and 7 seconds read "3:07".
    timetext = std::to_string(gv.runtimeminutes) + ":" + (gv.runtimeseconds < 10 ? "0" : "") +
               std::to_string(gv.runtimeseconds);
    if (WorldMaster* w = director()) difficultytext = plain_number(w->difficultymodifier);
}

void HUD::Update_Money() {
    const auto& gv = game_variables();
    moneytext = std::to_string(gv.money);
    orbstext = std::to_string(gv.azulstone);
}

void HUD::Update_Level() {
    stagenumber = game_variables().stage;
    leveltext = "STAGE: " + std::to_string(stagenumber);
}

void HUD::Check_Fps_Counter() {
    if (game_settings().get_bool("Graphics", "fpscounter")) {
        // A timer already running is left alone, so checking the setting again does not restart
        // its half second. In the other branch, clearing the text is what takes the counter off
        // the screen.
        if (FPSTimer->is_stopped()) FPSTimer->start();
    } else {
        FPSTimer->stop();
        fpstext.clear();
    }
}

void HUD::Check_HUD_Visibility() {
    // This method only hides. With the setting off it returns and leaves the current visibility as
    // it is. GenUI also covers the frame counter, which therefore goes with the rest.
    if (!game_settings().get_bool("Graphics", "hidehud")) return;
    PlayerUI->visible = false;
    MutationIcons->visible = false;
    BossBar->visible = false;
    GenUI = false;
    MoneyBox = false;
}

// --- mutations, sounds ---------------------------------------------------------------------------

void HUD::Add_Mutation(const std::string& key) {
    // Brings the order list in line with the mutation's count. A new key goes to the end, a
    // further stack keeps its place without a duplicate, and a count of zero takes the key out.
    auto& gv = game_variables();
    auto& order = gv.mutationorder;
    auto at = std::find(order.begin(), order.end(), key);
    if (gv.mutation_count(key) > 0) {
        if (at == order.end()) order.push_back(key);
    } else if (at != order.end()) {
        order.erase(at);
    }
}

void HUD::Play_Mutation_Audio(const std::string&) { EnemyLevelUp->play(); }
void HUD::Play_Character_Level_Up_Audio() { PlayerLevelUp->play(); }

// --- fades ---------------------------------------------------------------------------------------

void HUD::Fade(double from, double to, double seconds) {
    // Starts a linear ramp that _process advances, replacing any ramp still running. The level is
    // set at once so the next draw already shows the start value. Callers choose the colour
    // beforehand, since it is not touched here.
    fadefrom = from;
    fadeto = to;
    fadeseconds = seconds;
    fadeelapsed = 0;
    fade = from;
}

void HUD::Fade_In() {
    fadecolor = {0, 0, 0, 1};
    Fade(1, 0, 1.0);
}

void HUD::Fade_Out() {
    fadecolor = {0, 0, 0, 1};
    Fade(0, 1, 0.75);
}

// Takes 3 of VictoryTimer's 4 seconds, so the screen stays fully white for about a second before
// the end screen comes up.
void HUD::Victory_Fade_1() {
    fadecolor = {1, 1, 1, 1};
    Fade(0, 1, 3.0);
}

// Sets no colour, so it clears whatever the last fade used; after a victory that is the white of
// Victory_Fade_1.
void HUD::Fade_In_Slow() { Fade(1, 0, 2.0); }

// --- pause ------------------------------------------------------------------------------------------

bool HUD::paused() const { return tree() && tree()->paused(); }

// Handles both directions, so the tree, the menu and the focus change together. Resuming drops the
// focus by passing null, and either way the pointer returns with a fresh countdown.
void HUD::Pause_Game(bool state) {
    if (tree()) tree()->set_paused(state);
    pausemenu->visible = state;
    navigator->grab_focus(state ? pausemenu->Resume : nullptr);
    Mouse_Hide_Toggle(false);
}

void HUD::Pause_For_Lost_Pad() {
    // Pausing again would bring back a menu hidden by photo mode, and over the end screen it would
    // open a second menu.
    if (leaving || paused() || end_of_run_shown()) return;
    Pause_Game(true);
}

// --- death and victory --------------------------------------------------------------------------------

void HUD::Show_Death_Menu(bool) {
    // The signal may come more than once. A running timer or a shown end screen means this death
    // is already being handled, and starting over would delay the screen.
    if (!DeathTimer->is_stopped() || end_of_run_shown()) return;
    runoutcome = "death";
    DeathTimer->start();
    // Stopping the run clock freezes the time, so the end screen and the records show the moment
    // of death and not the three seconds after it.
    GlobalTimer->stop();
    if (WorldMaster* w = director()) {
        w->Player_Death();
        if (w->bossevent)
            w->Stop_Boss_Music();
        else
            w->Stop_World_Music();
    }
    DeathMusic->play();
}

void HUD::_on_DeathTimer_timeout() {
    auto& p = game_settings();
    DeathMenu->EndGameLabel->text = "GAME OVER";
    // The loss is added before the test below, so the third one unlocks the hero itself: a stored
    // 2 becomes 3 and passes.
    p.add_value("LifetimeRecords", "losses", 1);
    const std::string& hero = game_variables().player1character;
    // Writes the hero's own tally only for a known character, so an unknown key does not get a
    // section in the settings.
    if (game_variables().playercharacters.count(hero)) p.add_value(hero, "losses", 1);
    if (p.get_int("LifetimeRecords", "losses") >= 3 && !p.character_unlocked("azulmancer"))
        Unlock_Character("azulmancer");
    // Comes after the unlock because this call gathers the run's unlocks for the grid.
    End_of_Run_Screen();
}

void HUD::Victory_Start() {
    // A repeated signal must not restart the music, the timer or the white fade.
    if (!VictoryTimer->is_stopped() || end_of_run_shown()) return;
    runoutcome = "victory";
    VictoryMusic->play();
    GlobalTimer->stop();
    VictoryTimer->start();
    Victory_Fade_1();
}

void HUD::_on_VictoryTimer_timeout() {
    auto& p = game_settings();
    p.add_value("LifetimeRecords", "wins", 1);
    const std::string& hero = game_variables().player1character;
    if (game_variables().playercharacters.count(hero)) p.add_value(hero, "wins", 1);
    DeathMenu->EndGameLabel->text = "VICTORY";
    // From here on _draw lays a dark blue backdrop over the stage behind the result.
    CreditsBackground = true;
    if (WorldMaster* w = director()) w->Victory_Screen();
    Fade_In_Slow();
    End_of_Run_Screen();
}

// The menu's visibility doubles as the state flag. Hiding DeathMenu for another reason would let
// death, victory, pausing and pointer hiding act as if the run were still going.
bool HUD::end_of_run_shown() const { return DeathMenu->visible; }

void HUD::End_of_Run_Screen() {
    Mouse_Hide_Toggle(false);
    // The bests are read before this run's records are written: the earlier runs' bests.
    DeathMenu->Fill(End_Of_Run_Lines(timetext), EndOfRunScreen::run_unlocks());
    // Adds the final moment to the timeline before the entry is built, so the graph reaches the
    // end of the run.
    Sample_Run();
    DeathMenu->Show_Run(current_run_entry(runoutcome, ""));
    // Item popups would print under the screen's edge: the run is over, they go.
    itemqueue.clear();
    itemtextrunning = itemtextvisible = false;
    ItemPopupBox->ItemTitleTimer->stop();
    ItemPopupBox->visible = false;
    pausemenu->visible = false;
    DeathMenu->visible = true;
    // Gives the focus to a button, so the screen can be used without a pointer.
    navigator->grab_focus(DeathMenu->Menu);
}

// --- leaving the run ------------------------------------------------------------------------------------

void HUD::Menu() {
    // The exit may be asked for again before the stage changes. Without the flag the run would be
    // recorded twice.
    if (leaving || !tree()) return;
    leaving = true;
    // The tree outlives this stage, so a pause left on would carry over into the next one.
    tree()->set_paused(false);
    // Has to come before the clearing below, because the sample, the records and the run entry are
    // read from those variables.
    Finish_Run();
    game_variables().Clear_Items();
    game_variables().Clear_World_Variables();
    tree()->change_stage(std::make_unique<StartScreen>());
}

void HUD::Restart() {
    if (leaving || !tree()) return;
    leaving = true;
    tree()->set_paused(false);
    Finish_Run();
    auto& gv = game_variables();
    gv.Clear_Items();
    gv.Clear_World_Variables();
    std::string error;
    int status = 0;
    // The hero and the difficulty carry over: the run options leave them alone.
    if (!start_run(*tree(), RunOptions{}, error, status)) {
        // The old run has already been cleared at this point, so a failed start goes to the start
        // screen instead of back to the game.
        eng::log_error("cannot restart the run: " + error);
        tree()->change_stage(std::make_unique<StartScreen>());
    }
}

void HUD::Quit() {
    if (leaving || !tree()) return;
    leaving = true;
    Finish_Run();
    tree()->quit();
}

void HUD::Sample_Run() {
    auto& gv = game_variables();
    // Stays 0 without a world or a living hero object, and health below zero is also stored as 0.
    long long health = 0;
    if (WorldMaster* w = director())
        if (auto* hero = dynamic_cast<Character*>(w->player1.get())) health = std::lround(std::max(0.0, hero->health));
    auto damage = gv.statistics.find("totaldamage");
    RunSample s{run_seconds(), health, damage == gv.statistics.end() ? 0 : damage->second, gv.money};
    // Keeps one sample per second, the latest. If the clock, the end screen and Finish_Run all
    // sample at second 90, the timeline still holds a single entry for 90.
    if (!gv.runtimeline.empty() && gv.runtimeline.back().second == s.second) gv.runtimeline.pop_back();
    gv.runtimeline.push_back(s);
}

// The closing sample comes first so that the stored entry includes it. The recording hook is
// optional and leaves an empty name when unset. A failed write is logged and does not stop the
// player from leaving.
void HUD::Finish_Run() {
    Sample_Run();
    Set_Records();
    std::string recording = run_hooks().finished ? run_hooks().finished() : "";
    std::string error;
    if (!append_run(runs_file(game_settings().folder()), current_run_entry(runoutcome, recording), error))
        eng::log_error(error);
}

// --- mouse pointer --------------------------------------------------------------------------------------

void HUD::Mouse_Hide_Toggle(bool hidden) {
    // Showing the pointer refills the countdown, so each real movement gives it the full time
    // again before _process hides it.
    pointerhidden = hidden;
    eng::window().set_pointer_visible(!hidden);
    if (!hidden) mousehidetimeout = basemousehidetimeout;
}

// The menus after the run want the pointer back.
void HUD::_exit_tree() { eng::window().set_pointer_visible(true); }

// --- every frame, also while paused ------------------------------------------------------------------------

void HUD::_process(double dt) {
    ++fpsframes_;
    fpsseconds_ += dt;
    watch_unlocks();
    if (WorldMaster* w = director()) Attach_Mob_Health_Bars(*w);
    if (fadeseconds > 0) {
        // Capping the elapsed time makes the last step land exactly on fadeto, even after a long
        // frame.
        fadeelapsed = std::min(fadeseconds, fadeelapsed + dt);
        fade = fadefrom + (fadeto - fadefrom) * (fadeelapsed / fadeseconds);
        // Ends the ramp but keeps the level reached, so a stage faded to black stays black until
        // the next fade.
        if (fadeelapsed >= fadeseconds) fadeseconds = 0;
    }
    // The countdown stands still while a menu is open, so the pointer does not vanish over the
    // buttons.
    if (!paused() && !end_of_run_shown() && !pointerhidden) {
        if (mousehidetimeout > 0) mousehidetimeout -= dt;
        if (mousehidetimeout <= 0) Mouse_Hide_Toggle(true);
    }
    // Once the run is being left, fades and counters go on but keys are ignored.
    if (leaving) return;
    auto& in = eng::input();
    // Escape is both "Pause" and "ui_back": inside the settings it only steps back.
    if (paused() && pausemenu->settings_open() && in.is_just_pressed("ui_back")) {
        pausemenu->Settings_Back();
        // Without this return the same key press would reach the Pause branch and close the whole
        // menu.
        return;
    }
    if (in.is_just_pressed("Pause")) {
        if (end_of_run_shown())
            Menu();
        else
            Pause_Game(!paused());
        return;
    }
    // Hides or shows the menu alone; the game stays paused, which leaves a clear view of the
    // frozen scene.
    if (in.is_just_pressed("Photo_Mode") && paused()) pausemenu->visible = !pausemenu->visible;
}

namespace {

// A small picture, an optional caption and a number.
void icon_value(eng::DrawList& out, eng::Vec2 at, eng::PlaceholderShape shape, eng::Color tint, const std::string& value,
                float size, eng::Color textcolor, const std::string& caption = {}) {
    eng::SpriteCmd s;
    s.shape = shape;
    s.base_color = tint;
    s.outline = {0.03f, 0.03f, 0.06f, 0.9f};
    // Centres the picture in a square about as high as the text. At size 30 it is 27 wide and
    // spans 1.5 to 28.5, and the text starts at 37.5.
    s.pos = at + eng::Vec2{size * 0.5f, size * 0.55f};
    s.size = {size * 0.9f, size * 0.9f};
    out.add(s, 100, eng::Space::Screen);
    eng::TextCmd t;
    t.pos = at + eng::Vec2{size * 1.25f, 0};
    t.size = size;
    t.shadow = ui::kShadow;
    if (!caption.empty()) {
        t.text = caption;
        t.color = ui::kTextDim;
        out.add(t, 100, eng::Space::Screen);
        // Measures the caption so the number follows it at a gap of 0.4 of the text size, whatever
        // the caption's length.
        t.pos.x += eng::text_metrics().measure(caption, size).x + size * 0.4f;
    }
    t.text = value;
    t.color = textcolor;
    out.add(t, 100, eng::Space::Screen);
}

}  // namespace

// Paints from the cached values on a 1920 by 1080 layout. Frames go to layer 99, texts to 100, the
// gauge fills to 101 and 102, and the fade to 200, so it covers the HUD's own texts.
void HUD::_draw(eng::DrawList& out) {
    using namespace eng;
    if (MoneyBox) {
        // Azul dust, the money; Azulstones, the orbs.
        Rect2 box{28, 24, 300, 92};
        out.add(ui::frame(ui::kFrameHud, box, Color(0.03f, 0.035f, 0.06f, 0.55f), ui::kPanelEdge.with_alpha(0.35f), 2, 2), 99,
                Space::Screen);
        icon_value(out, {44, 34}, PlaceholderShape::Circle, Color(0.55f, 0.85f, 1.0f), moneytext, 30,
                   Color(0.75f, 0.92f, 1.0f));
        icon_value(out, {44, 74}, PlaceholderShape::Diamond, Color(0.2f, 0.5f, 1.0f), orbstext, 26,
                   Color(0.6f, 0.75f, 1.0f));
    }
    if (GenUI) {
        // The run clock, the stage, then the difficulty and the intensity over its gauge.
        TextCmd t;
        t.text = timetext;
        t.pos = {1880, 22};
        t.size = 40;
        t.align = Align::Right;
        t.color = ui::kText;
        t.shadow = ui::kShadow;
        out.add(t, 100, Space::Screen);
        if (!leveltext.empty()) {
            // The same command is reused, so alignment and shadow carry over from the clock, and
            // so do they to the frame counter further down.
            t.text = leveltext;
            t.pos = {1880 - 150, 32};
            t.size = 28;
            t.color = ui::kGold;
            out.add(t, 100, Space::Screen);
        }
        // Each number says what it is: the mobs' difficulty, then the intensity over its gauge.
        float y = 130;
        icon_value(out, {40, y}, PlaceholderShape::Star, Color(1.0f, 0.55f, 0.3f), difficultytext, 22, ui::kText,
                   "Difficulty");
        icon_value(out, {40, y + 30}, PlaceholderShape::Bolt, Color(0.75f, 0.45f, 1.0f), intensitytext, 22, ui::kText,
                   "Intensity");
        y += 30;
        Rect2 gauge{40, y + 34, 288, 12};
        // A dark plate 2 pixels larger on each side, which leaves a rim around the fill.
        out.add(RectCmd{Rect2{gauge.pos - Vec2{2, 2}, gauge.size + Vec2{4, 4}}, Color(0, 0, 0, 0.6f)}, 100, Space::Screen);
        // The fill is clamped to the gauge: an intensity of 25 gives 72 of the 288 pixels, and
        // anything above 100 stays full while the number beside it goes on rising.
        out.add(RectCmd{Rect2{gauge.pos, {float(gauge.size.x * std::clamp(intensitygauge, 0.0, 100.0) / 100.0), 12}},
                        Color(0.7f, 0.3f, 0.9f)},
                101, Space::Screen);
        // The activation gauge counts toward the next mutation check (0 to 60).
        out.add(RectCmd{Rect2{gauge.left(), gauge.bottom() - 4,
                              float(gauge.size.x * std::clamp(activationgauge, 0, 60) / 60.0), 4},
                        Color(1, 0.85f, 0.3f)},
                102, Space::Screen);
        if (!fpstext.empty()) {
            t.text = fpstext + " FPS";
            t.pos = {1880, 1050};
            t.size = 20;
            t.color = ui::kTextDim;
            out.add(t, 100, Space::Screen);
        }
    }
    if (CreditsBackground) out.add(RectCmd{Rect2{0, 0, 1920, 1080}, Color(0.05f, 0.07f, 0.16f, 0.9f)}, 250, Space::Screen);
    if (fade > 0) out.add(RectCmd{Rect2{0, 0, 1920, 1080}, fadecolor.with_alpha(float(fade))}, 200, Space::Screen);
}

}  // namespace vethrim
