#include "app/App.h"

#include <algorithm>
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
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/text/StringTable.h"
#include "game/DevGrants.h"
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
        dir = std::filesystem::temp_directory_path() / ("vethrim-replay-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(dir);
    }
    bool empty() const { return dir.empty(); }
    ~ScratchProfile() {
        std::error_code ignore;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignore);
    }
};

void paint(eng::SceneTree& tree, plat::Platform& platform, const Screenshots* notes = nullptr) {
    eng::DrawList list;
    list.time = tree.physics_time();
    tree.draw(list);
    if (notes) notes->draw(list, platform.now());
    platform.paint(list);
}

// A frame for the player: the screenshot key keeps it, without the note of an earlier one.
void paint_for_player(eng::SceneTree& tree, plat::Platform& platform, Screenshots& shots,
                      const eng::Input& keys = eng::input()) {
    bool shoot = shots.wanted(keys);
    paint(tree, platform, shoot ? nullptr : &shots);
    if (shoot) shots.take(platform, platform.now());
}

}  // namespace

int run_app(int argc, char** argv) {
    Options o;
    if (auto status = parse_options(argc, argv, o)) return *status;
    eng::set_log_verbose(o.verbose);

    Recording replay;
    ScratchProfile scratch;
    if (!o.replay_file.empty()) {
        std::string error;
        if (!load_recording(o.replay_file, VETHRIM_VERSION, replay, error)) {
            std::cerr << "vethrim: " << error << "\n";
            return 2;
        }
        for (auto& ev : replay.events)
            if (!eng::input().has_action(ev.action)) {
                std::cerr << "vethrim: " << o.replay_file << ": the recording is damaged (unknown action \"" << ev.action
                          << "\")\n";
                return 2;
            }
        o.seed = replay.seed;
        o.hero = replay.hero;
        o.difficulty = replay.difficulty;
        o.stage = replay.stage;
        if (!o.frames) o.frames = replay.frames;
        scratch.make();
        o.profile_dir = scratch.dir.string();
    }
    if (!o.record_file.empty() && !o.headless) {
        std::cerr << "vethrim: --record records headless runs only for now; add --headless\n";
        return 2;
    }

    InputScript script(replay.events);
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
    const uint64_t seed = o.seed ? *o.seed : std::random_device{}();
    eng::rng().set_seed(seed);
    auto& settings = open_game_settings(o.profile_dir);
    if (!scratch.empty()) set_unlocks(settings, replay.unlocks);
    Recording record{VETHRIM_VERSION, seed, o.hero, o.difficulty, o.stage, 0, profile_unlocks(settings), {}};
    settings.apply_bindings(eng::input());
    load_strings(eng::assets().root(), settings.get_string("Langs", "lang_use"));
    game_variables().Set_Available_Items();
    game_variables().Set_Available_Azul_Items();
    game_variables().Translate_Catalogues();
    register_game_classes();
    if (std::string error; !apply_grants(o.grant, error)) {
        std::cerr << "vethrim: " << error << "\n";
        return 2;
    }

    eng::SceneTree tree;
    eng::input().set_touch_in_use(o.touch);
    // The menus are for a player at a window. Headless runs (tests, benchmarks,
    // bug reports) and a named stage, hero, difficulty or prefab go straight to a run.
    const bool run_now = o.headless || !o.replay_file.empty() || o.autoplay || !o.stage.empty() || !o.hero.empty() || !o.difficulty.empty() ||
                         !o.spawn.empty();
    game_variables().devmode = game_variables().devmode || o.devmode;
    if (o.demo) {
        tree.change_stage(make_demo_scene());
    } else if (!run_now) {
        StartScreen::intro_at_startup = true;
        tree.change_stage(std::make_unique<StartScreen>());
    } else {
        // Without a difficulty the run takes the one the character select opens on.
        if (o.difficulty.empty()) o.difficulty = record.difficulty = StartScreen::kFirstDifficulty;
        RunOptions run{o.stage, o.hero, o.difficulty, o.spawn};
        if (!o.hero.empty() && game_variables().playercharacters.count(o.hero) && !StartScreen::playable(o.hero))
            std::cerr << "vethrim: the hero \"" << o.hero << "\" cannot be played yet; a stand-in takes its place\n";
        std::string error;
        int status = 0;
        if (!start_run(tree, run, error, status)) {
            std::cerr << "vethrim: " << error << "\n";
            return status;
        }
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
        po.window = settings.window_settings();
        po.asset_dir = eng::assets().root().string();
        po.audio = !o.headless;
        po.controller_mappings = (settings.folder() / "gamecontrollerdb.txt").string();
        po.mouse_as_finger = o.touch;
        platform = plat::Platform::create(po);
    }
    // The profile's volumes hold from the first frame, whether or not the menus open.
    settings_apply::Update_Sound_Volume();
    settings_apply::Set_Mute();
    eng::input().events.connect([&settings](const eng::InputEvent& ev) {
        settings.on_unhandled_input(ev, eng::input());
    });

    Screenshots shots(default_screenshot_dir());
    long long frame = 0;
    double last = platform ? platform->now() : 0;
    eng::Input ignored;  // a replay in a window takes no input from it but the screenshot key
    while (!o.frames || frame < *o.frames) {
        script.play_until(frame, eng::input());
        if (o.headless) {
            tree.run_fixed_frame();
        } else if (!o.replay_file.empty()) {
            if (!platform->pump_events(ignored)) break;
            tree.run_fixed_frame();
            paint_for_player(tree, *platform, shots, ignored);
            ignored.step_finished(true);
            ignored.step_finished(false);
            platform->wait_for_next_frame(tree.physics_rate());
        } else {
            if (!platform->pump_events(eng::input())) {
                // Closing the window in a run is leaving it by Quit: its records count.
                if (auto* w = dynamic_cast<WorldMaster*>(tree.current_stage()); w && w->hud) w->hud->Quit();
                break;
            }
            double now = platform->now();
            tree.run_frame(now - last);
            last = now;
            paint_for_player(tree, *platform, shots);
            platform->wait_for_next_frame(tree.physics_rate());
        }
        ++frame;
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
    if (!o.record_file.empty()) {
        record.frames = frame;
        for (auto& ev : script.events())
            if (ev.frame < frame) record.events.push_back(ev);
        if (std::string error; !save_recording(o.record_file, record, error)) {
            std::cerr << "vethrim: " << error << "\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace vethrim
