#include "app/App.h"

#include <algorithm>
#include <ctime>
#include <chrono>
#include <filesystem>
#include <map>
#include <fstream>
#include <iostream>
#include <random>

#include "app/AssetReport.h"
#include "app/DemoScene.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/Screenshots.h"
#include "app/StepClock.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/text/StringTable.h"
#include "game/DevGrants.h"
#include "game/RunHistory.h"
#include "game/RunHooks.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/ProfilePaths.h"
#include "game/StartScreen.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/HUD.h"
#include "game/world/WorldMaster.h"
#include "platform/Platform.h"

namespace vethrim {

namespace {

bool write_dump(const std::string& path, eng::SceneTree& tree) {
    std::ofstream out(path);
    if (!out) {
        std::cerr << "vethrim: cannot write the dump to " << path << "\n";
        return false;
    }
    out << dump_state(tree).dump(2) << "\n";
    return bool(out);
}

void load_strings(const std::filesystem::path& root, const std::string& locale) {
    for (const char* l : {"en", "ru"}) eng::strings().load_locale(l, (root / "strings" / (std::string(l) + ".po")).string());
    eng::strings().set_locale(locale);
}

using UnlockSections = std::vector<std::pair<const char*, const std::vector<std::string>*>>;

UnlockSections unlock_sections() {
    return {{"Characters", &GameSettings::hero_keys()},
            {"Items", &GameSettings::item_keys()},
            {"AzulItems", &GameSettings::azul_item_keys()}};
}

std::map<std::string, std::vector<std::string>> profile_unlocks(const GameSettings& settings) {
    std::map<std::string, std::vector<std::string>> out;
    for (auto& [section, keys] : unlock_sections()) {
        auto& list = out[section];
        for (auto& k : *keys)
            if (settings.get_bool(section, k)) list.push_back(k);
    }
    return out;
}

// A replay plays in a scratch profile holding the recorded unlocks, so the
// player's own profile neither shapes it nor takes its records.
void set_unlocks(GameSettings& settings, const std::map<std::string, std::vector<std::string>>& unlocks) {
    for (auto& [section, keys] : unlock_sections()) {
        auto found = unlocks.find(section);
        for (auto& k : *keys) {
            bool on = found != unlocks.end() &&
                      std::find(found->second.begin(), found->second.end(), k) != found->second.end();
            settings.Save_Value(section, k, on);
        }
    }
    settings.Save_Config();
}

// Removed once everything that could still write to it (the stage tree) is gone.
struct ScratchProfile {
    std::filesystem::path dir;
    void make() {
        remove();
        dir = std::filesystem::temp_directory_path() / ("vethrim-replay-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(dir);
    }
    bool empty() const { return dir.empty(); }
    void remove() {
        std::error_code ignore;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignore);
        dir.clear();
    }
    ~ScratchProfile() { remove(); }
};

// Cuts a connection to a global signal when the scope ends.
struct Disconnect {
    eng::Connection c;
    ~Disconnect() { c.disconnect(); }
};

// A replay in a window says so, with its speed, at the top of the picture.
void paint(eng::SceneTree& tree, plat::Platform& platform, const Screenshots* notes = nullptr,
           const std::string& overlay = "") {
    eng::DrawList list;
    list.time = tree.physics_time();
    tree.draw(list);
    if (!overlay.empty()) {
        eng::TextCmd t;
        t.text = overlay;
        t.pos = {960, 56};
        t.size = 30;
        t.align = eng::Align::Center;
        t.color = {1.0f, 0.80f, 0.34f, 1.0f};
        t.outline = {0, 0, 0, 0.9f};
        list.add(t, 10000, eng::Space::Screen);
    }
    if (notes) notes->draw(list, platform.now());
    platform.paint(list);
}

// A frame for the player: the screenshot key keeps it, without the note of an earlier one.
void paint_for_player(eng::SceneTree& tree, plat::Platform& platform, Screenshots& shots, const eng::Input& keys,
                      const std::string& overlay) {
    bool shoot = shots.wanted(keys);
    paint(tree, platform, shoot ? nullptr : &shots, overlay);
    if (shoot) shots.take(platform, platform.now());
}

// The profile settings a recording carries: those that change what the
// same input does (the step rate, the bindings, the touch buttons' places).
constexpr const char* kPlaySections[] = {"Graphics", "Keybinds", "Controllerbuttons", "HUD_Android"};

std::vector<Recording::Setting> play_settings(const GameSettings& settings) {
    std::vector<Recording::Setting> out;
    for (const auto& section : settings.table())
        if (std::find(std::begin(kPlaySections), std::end(kPlaySections), section.name) != std::end(kPlaySections))
            for (const auto& e : section.entries) out.push_back({section.name, e.key, e.current.to_text()});
    return out;
}

void set_play_settings(GameSettings& settings, const std::vector<Recording::Setting>& list) {
    for (auto& s : list)
        if (auto v = eng::ConfigValue::parse(s.value)) settings.Save_Value(s.section, s.key, *v);
    settings.Save_Config();
}

const char* difficulty_name(double factor) {
    for (auto& [name, d] : game_variables().difficultydictionary)
        if (d.factor == factor) return name.c_str();
    return StartScreen::kFirstDifficulty;
}

// Writes down a run from the moment its first stage enters: the input the
// actions got, by the run's step, and what the run started from.
class RunRecorder {
public:
    explicit RunRecorder(eng::SceneTree& tree) : tree_(tree) {}

    void arm(Recording header) {
        recording_ = std::move(header);
        armed_ = true;
        active_ = false;
    }
    void disarm() { armed_ = active_ = false; }
    // The stage entered at the end of the step now finished: that step is the run's first.
    void stage_entered() {
        if (!armed_ || active_) return;
        active_ = true;
        start_ = static_cast<long long>(tree_.physics_frames()) - 1;
    }
    bool recording() const { return armed_; }
    void action(const ScriptedEvent& ev) {
        if (!armed_) return;
        ScriptedEvent e = ev;
        e.frame = now();
        recording_.events.push_back(e);
    }
    void device(const eng::InputEvent& ev) {
        if (armed_) recording_.devices.push_back({now(), ev, Recording::DeviceEvent::Kind::Input});
    }
    void pad(int device, bool connected) {
        if (!armed_) return;
        eng::InputEvent e;
        e.code = device;
        e.value = float(eng::input().pad_style());  // a pad just plugged in gives the style
        using Kind = Recording::DeviceEvent::Kind;
        recording_.devices.push_back({now(), e, connected ? Kind::PadConnected : Kind::PadRemoved});
    }
    // The run so far, as long as it has lasted.
    Recording finish() {
        recording_.frames = active_ ? now() : 0;
        armed_ = active_ = false;
        return std::move(recording_);
    }

private:
    long long now() const { return active_ ? static_cast<long long>(tree_.physics_frames()) - start_ : 0; }
    eng::SceneTree& tree_;
    Recording recording_;
    bool armed_ = false, active_ = false;
    long long start_ = 0;
};

// A recording being played: its input goes in step by step until it has run its length.
struct Replay {
    Recording recording;
    std::unique_ptr<RecordingPlayer> player;
    long long start = 0;  // the step its run began at
    bool paused = false;
    int speed = 1;
    bool back_to_menu = false;  // started from the journal: the start screen follows
    bool stop = false;          // the viewer left it
    void begin(Recording r, long long at) {
        recording = std::move(r);
        player = std::make_unique<RecordingPlayer>(recording);
        player->plug_pads(eng::input());
        start = at;
        paused = stop = false;
        speed = 1;
    }
    bool done(const eng::SceneTree& tree) const {
        return stop || static_cast<long long>(tree.physics_frames()) - start >= recording.frames;
    }
    std::string overlay() const {
        std::string text = eng::strings().tr("LANG_REPLAY") + "  x" + std::to_string(speed);
        if (paused) text += "  " + eng::strings().tr("LANG_REPLAY_PAUSED");
        return text + "\n" + eng::strings().tr("LANG_REPLAY_KEYS");
    }
};

// The profile's unlocks and language into the catalogues and the input map.
void enter_profile(GameSettings& settings) {
    settings.apply_bindings(eng::input());
    eng::strings().set_locale(settings.get_string("Langs", "lang_use"));
    game_variables().Set_Available_Items();
    game_variables().Set_Available_Azul_Items();
    game_variables().Translate_Catalogues();
}

// The run's state back to before any run, the current stage gone at once.
void clear_run(eng::SceneTree& tree) {
    tree.change_stage(std::make_unique<eng::Node>("Between"));
    tree.end_frame();
    tree.set_paused(false);
    game_variables().Clear_Items();
    game_variables().Clear_World_Variables();
    eng::input().release_all();
}

}  // namespace

int run_app(int argc, char** argv) {
    Options o;
    if (auto status = parse_options(argc, argv, o)) return *status;
    eng::set_log_verbose(o.verbose);

    Replay replay;
    ScratchProfile scratch;
    if (!o.replay_file.empty()) {
        Recording r;
        std::string error;
        if (!load_recording(o.replay_file, VETHRIM_VERSION, r, error)) {
            std::cerr << "vethrim: " << error << "\n";
            return 2;
        }
        for (auto& ev : r.events)
            if (!eng::input().has_action(ev.action)) {
                std::cerr << "vethrim: " << o.replay_file << ": the recording is damaged (unknown action \"" << ev.action
                          << "\")\n";
                return 2;
            }
        o.seed = r.seed;
        o.hero = r.hero;
        o.difficulty = r.difficulty;
        o.stage = r.stage;
        if (o.frames) r.frames = std::min(r.frames, *o.frames);  // stopped early when asked
        replay.recording = std::move(r);
        scratch.make();
        o.profile_dir = scratch.dir.string();
    }

    InputScript script;
    if (!o.input_file.empty()) {
        std::vector<ScriptedEvent> events;
        std::string error;
        if (!load_input_script(o.input_file, events, error)) {
            std::cerr << "vethrim: " << error << "\n";
            return 2;
        }
        for (auto& ev : events)
            if (!eng::input().has_action(ev.action)) {
                std::cerr << "vethrim: " << o.input_file << ": unknown action \"" << ev.action << "\"\n";
                return 2;
            }
        script = InputScript(std::move(events));
    }

    eng::assets().set_root(eng::default_asset_root(argc > 0 ? argv[0] : nullptr));
    if (o.check_assets) return report_assets(eng::assets().root().string(), *o.check_assets, std::cout, std::cerr);
    eng::rng().set_seed(o.seed ? *o.seed : std::random_device{}());
    auto* settings = &open_game_settings(o.profile_dir);
    if (!scratch.empty()) {
        set_unlocks(*settings, replay.recording.unlocks);
        set_play_settings(*settings, replay.recording.settings);
    }
    load_strings(eng::assets().root(), settings->get_string("Langs", "lang_use"));
    enter_profile(*settings);
    register_game_classes();
    if (std::string error; !apply_grants(o.grant, error)) {
        std::cerr << "vethrim: " << error << "\n";
        return 2;
    }

    eng::SceneTree tree;
    eng::input().set_touch_in_use(o.touch);

    // Every run is recorded from its first stage unless something outside its
    // input shapes it (a replay, the built-in player, developer help).
    RunRecorder recorder(tree);
    const bool recordable = o.replay_file.empty() && !o.autoplay && !o.devmode && o.grant.empty() && o.spawn.empty();
    Disconnect fed{eng::input().fed.connect([&recorder](const eng::InputEvent& ev) { recorder.device(ev); })};
    Disconnect pads{eng::input().pad_connection.connect([&recorder](int device, bool on) { recorder.pad(device, on); })};
    tree.stage_changed.connect([&recorder] { recorder.stage_entered(); });
    // Watching a recording from the journal: it is checked now and starts between frames.
    std::optional<Recording> requested;
    run_hooks().started = [&](const std::string& stage) {
        recorder.disarm();
        auto& gv = game_variables();
        bool keep = !o.record_file.empty() || game_settings().get_bool("Gameplay", "recordruns");
        if (!recordable || requested || gv.devmode || !keep) return;
        recorder.arm(Recording{VETHRIM_VERSION, gv.runseed, gv.player1character, difficulty_name(gv.basedifficulty),
                               stage, 0, profile_unlocks(game_settings()), play_settings(game_settings()), {}, {},
                               eng::input().pads()});
    };
    run_hooks().finished = [&]() -> std::string {
        if (!recorder.recording()) return "";
        Recording r = recorder.finish();
        std::string error, kept;
        if (!o.record_file.empty() && !save_recording(o.record_file, r, error)) std::cerr << "vethrim: " << error << "\n";
        if (game_settings().get_bool("Gameplay", "recordruns")) {
            kept = keep_recording(game_settings().folder() / "recordings", r, std::time(nullptr), error).string();
            if (kept.empty()) std::cerr << "vethrim: " << error << "\n";
        }
        return kept.empty() ? o.record_file : kept;
    };
    run_hooks().replay = [&](const std::string& path, std::string& error) {
        Recording r;
        if (!load_recording(path, VETHRIM_VERSION, r, error)) return false;
        requested = std::move(r);
        return true;
    };
    struct Unhook {
        ~Unhook() { run_hooks() = {}; }
    } unhook;

    // The menus are for a player at a window. Headless runs (tests, benchmarks,
    // bug reports) and a named stage, hero, difficulty or prefab go straight to a run.
    const bool run_now = o.headless || !o.replay_file.empty() || o.autoplay || !o.stage.empty() || !o.hero.empty() ||
                         !o.difficulty.empty() || !o.spawn.empty();
    game_variables().devmode = game_variables().devmode || o.devmode;
    if (o.demo) {
        tree.change_stage(make_demo_scene());
    } else if (!run_now) {
        StartScreen::intro_at_startup = true;
        tree.change_stage(std::make_unique<StartScreen>());
    } else {
        // Without a difficulty the run takes the one the character select opens on.
        if (o.difficulty.empty()) o.difficulty = StartScreen::kFirstDifficulty;
        RunOptions run{o.stage, o.hero, o.difficulty, o.spawn, o.seed};
        if (!o.hero.empty() && game_variables().playercharacters.count(o.hero) && !StartScreen::playable(o.hero))
            std::cerr << "vethrim: the hero \"" << o.hero << "\" cannot be played yet; a stand-in takes its place\n";
        std::string error;
        int status = 0;
        if (!start_run(tree, run, error, status)) {
            std::cerr << "vethrim: " << error << "\n";
            return status;
        }
        if (!o.replay_file.empty()) replay.begin(std::move(replay.recording), 0);
    }

    // The built-in player sits beside the stage, so it outlives every stage change.
    eng::Handle<AutoPlayer> autoplayer;
    if (o.autoplay && !o.demo)
        autoplayer = eng::Handle<AutoPlayer>(
            static_cast<AutoPlayer*>(tree.root()->add_child(std::make_unique<AutoPlayer>(std::cout, o.autoplay_stages))));

    // A headless run paints only once, at the end, and only for a screenshot.
    std::unique_ptr<plat::Platform> platform;
    if (!o.headless || !o.screenshot_file.empty()) {
        plat::PlatformOptions po;
        po.headless = o.headless;
        po.window = settings->window_settings();
        po.asset_dir = eng::assets().root().string();
        po.audio = !o.headless;
        po.controller_mappings = (settings->folder() / "gamecontrollerdb.txt").string();
        po.mouse_as_finger = o.touch;
        platform = plat::Platform::create(po);
    }
    // The profile's volumes hold from the first frame, whether or not the menus open.
    settings_apply::Update_Sound_Volume();
    settings_apply::Set_Mute();
    eng::input().events.connect([](const eng::InputEvent& ev) {
        game_settings().on_unhandled_input(ev, eng::input());
    });

    // A replay in a window takes no input from it but its own keys: Space
    // pauses, 1, 2 and 4 set the speed, Escape leaves; the screenshot key works too.
    eng::Input viewer;
    viewer.events.connect([&replay](const eng::InputEvent& ev) {
        if (ev.type != eng::InputType::Key || !ev.pressed || ev.echo) return;
        if (ev.code == eng::key::Space) replay.paused = !replay.paused;
        if (ev.code == '1' || ev.code == '2' || ev.code == '4') replay.speed = ev.code - '0';
        if (ev.code == eng::key::Escape) replay.stop = true;
    });

    // A script plays by the frame: a headless frame is one step, a window's
    // frame as many as its time holds. The recording notes the step it lands on.
    auto play_script = [&](long long frame) {
        script.play_until(frame, eng::input(), [&recorder](const ScriptedEvent& ev) { recorder.action(ev); });
    };
    auto step = [&] {
        const long long frame = static_cast<long long>(tree.physics_frames());
        if (replay.player) replay.player->play_until(frame - replay.start, eng::input());
        tree.run_fixed_frame();
    };
    // From the journal: the player's profile steps aside for the recording's own.
    auto start_requested_replay = [&] {
        clear_run(tree);
        recorder.disarm();
        scratch.make();
        settings = &open_game_settings(scratch.dir);
        set_unlocks(*settings, requested->unlocks);
        set_play_settings(*settings, requested->settings);
        enter_profile(*settings);
        RunOptions run{requested->stage, requested->hero, requested->difficulty, {}, requested->seed};
        std::string error;
        int status = 0;
        if (!start_run(tree, run, error, status)) {
            eng::log_error("cannot replay the run: " + error);
            requested.reset();
            return false;
        }
        replay.begin(std::move(*requested), static_cast<long long>(tree.physics_frames()));
        replay.back_to_menu = true;
        requested.reset();
        return true;
    };
    auto back_from_replay = [&] {
        clear_run(tree);
        replay.player.reset();
        replay.back_to_menu = false;
        settings = &open_game_settings(o.profile_dir);
        scratch.remove();
        enter_profile(*settings);
        StartScreen::open_runs_tab = true;
        tree.change_stage(std::make_unique<StartScreen>());
    };

    Screenshots shots(default_screenshot_dir());
    double last = platform ? platform->now() : 0;
    StepClock clock;
    long long frames = 0;
    // A replay ends when its recording does; anything else after --frames frames.
    auto out_of_frames = [&] { return o.replay_file.empty() && o.frames && frames >= *o.frames; };
    while (!out_of_frames()) {
        if (o.headless) {
            if (replay.player && replay.done(tree)) break;
            play_script(frames);
            step();
        } else {
            const bool watching = replay.player != nullptr;
            if (!platform->pump_events(watching ? viewer : eng::input())) {
                // Closing the window in a run is leaving it by Quit: its records count.
                if (auto* w = dynamic_cast<WorldMaster*>(tree.current_stage()); w && w->hud && !watching) w->hud->Quit();
                break;
            }
            play_script(frames);
            double now = platform->now();
            // Lockstep: every fixed step has its frame update at the step's own
            // length, so a window plays exactly as a headless run of the same input.
            const int rate = watching ? (replay.paused ? 0 : replay.speed) : 1;
            const int due = clock.due(now - last, tree.physics_dt(), rate, platform->paced_by_display());
            last = now;
            for (int steps = 0; steps < due && !(watching && replay.done(tree)) && !tree.quit_requested(); ++steps)
                step();
            // A replay held with Space holds its sounds as the pause menu does.
            eng::audio().hold_sounds(tree.paused() || (watching && replay.paused));
            if (watching && replay.done(tree)) {
                if (!replay.back_to_menu) break;
                back_from_replay();
                clock.reset();
            }
            paint_for_player(tree, *platform, shots, watching ? viewer : eng::input(),
                             replay.player ? replay.overlay() : "");
            viewer.step_finished(true);
            viewer.step_finished(false);
            platform->wait_for_next_frame(tree.physics_rate());
            if (requested && !start_requested_replay()) requested.reset();
        }
        ++frames;
        if (tree.quit_requested()) break;
    }

    if (AutoPlayer* bot = autoplayer.get()) bot->Report_End();
    int code = tree.quit_requested() ? tree.quit_code() : 0;
    if (!o.screenshot_file.empty()) {
        if (o.headless) paint(tree, *platform);
        if (!platform->save_screenshot(o.screenshot_file)) {
            std::cerr << "vethrim: cannot write the screenshot to " << o.screenshot_file << "\n";
            code = 1;
        }
    }
    if (!o.dump_file.empty() && !write_dump(o.dump_file, tree)) code = 1;
    // A run still going when the program ends is recorded as far as it went.
    if (!o.record_file.empty() && recorder.recording()) {
        if (std::string error; !save_recording(o.record_file, recorder.finish(), error)) {
            std::cerr << "vethrim: " << error << "\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace vethrim
