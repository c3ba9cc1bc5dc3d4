#include "app/App.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>

#include "app/AssetReport.h"
#include "app/DemoScene.h"
#include "app/InputScript.h"
#include "app/Options.h"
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

void paint(eng::SceneTree& tree, plat::Platform& platform) {
    eng::DrawList list;
    list.time = tree.physics_time();
    tree.draw(list);
    platform.paint(list);
}

}  // namespace

int run_app(int argc, char** argv) {
    Options o;
    if (auto status = parse_options(argc, argv, o)) return *status;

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
    auto& settings = open_game_settings(o.profile_dir);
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
    // The menus are for a player at a window. Headless runs (tests, benchmarks,
    // bug reports) and a named stage, hero, difficulty or prefab go straight to a run.
    const bool run_now = o.headless || o.autoplay || !o.stage.empty() || !o.hero.empty() || !o.difficulty.empty() ||
                         !o.spawn.empty();
    game_variables().devmode = game_variables().devmode || o.devmode;
    if (o.demo) {
        tree.change_stage(make_demo_scene());
    } else if (!run_now) {
        StartScreen::intro_at_startup = true;
        tree.change_stage(std::make_unique<StartScreen>());
    } else {
        // Without a difficulty the run takes the one the character select opens on.
        RunOptions run{o.stage, o.hero, o.difficulty.empty() ? StartScreen::kFirstDifficulty : o.difficulty, o.spawn};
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
        platform = plat::Platform::create(po);
    }
    // The profile's volumes hold from the first frame, whether or not the menus open.
    settings_apply::Update_Sound_Volume();
    settings_apply::Set_Mute();
    eng::input().events.connect([&settings](const eng::InputEvent& ev) {
        settings.on_unhandled_input(ev, eng::input());
    });

    long long frame = 0;
    double last = platform ? platform->now() : 0;
    while (!o.frames || frame < *o.frames) {
        script.play_until(frame, eng::input());
        if (o.headless) {
            tree.run_fixed_frame();
        } else {
            if (!platform->pump_events(eng::input())) {
                // Closing the window in a run is leaving it by Quit: its records count.
                if (auto* w = dynamic_cast<WorldMaster*>(tree.current_stage()); w && w->hud) w->hud->Quit();
                break;
            }
            double now = platform->now();
            tree.run_frame(now - last);
            last = now;
            paint(tree, *platform);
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
    return code;
}

}  // namespace vethrim
