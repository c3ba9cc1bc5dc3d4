// Memory over a long run: 50 stage changes through the stages' own portal step
// (Change_Stage), each stage played for five seconds with the hero attacking and
// painted at 1920 x 1080 now and then, as a window would. Peak resident memory
// is read after the first stage and at the end. Target: it grows by less than 5 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "engine/render/DrawList.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/world/WorldMaster.h"
#include "platform/Platform.h"

using namespace vethrim;

namespace {

// The process's peak resident set so far, in megabytes (VmHWM).
double peak_resident_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_FiftyStageChanges(benchmark::State& state) {
    eng::set_log_quiet(true);
    eng::assets().set_root(VETHRIM_ASSET_DIR);
    auto profile = std::filesystem::temp_directory_path() / ("vethrim-bench-stages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(profile);
    plat::PlatformOptions o;
    o.headless = true;
    o.audio = false;
    o.asset_dir = VETHRIM_ASSET_DIR;
    auto platform = plat::Platform::create(o);
    double after_first = 0, after_second = 0, at_end = 0;
    // The pixels the painter holds at the end of the first stage, and the most it held at the end of any later one.
    double held_first = 0, held_most = 0;
    auto held_mb = [&] { return platform->picture_memory().total() / 1048576.0; };
    int changes = 0;
    for (auto _ : state) {
        reset_game_variables();
        open_game_settings(profile);
        game_settings().apply_bindings(eng::input());
        game_variables().Set_Available_Items();
        game_variables().Set_Available_Azul_Items();
        register_game_classes();
        eng::rng().set_seed(50);
        game_variables().devmode = true;
        eng::SceneTree tree;
        std::string error;
        int status = 0;
        if (!start_run(tree, {"", "wayfarer", "hard", {}}, error, status)) {
            state.SkipWithError(error.c_str());
            break;
        }
        eng::input().action_press("Basic_Attack");
        auto play_stage = [&] {
            for (int frame = 0; frame < 300; ++frame) {
                tree.run_fixed_frame();
                if (state.range(0) && frame % 30 == 0) {
                    eng::DrawList list;
                    list.time = tree.physics_time();
                    tree.draw(list);
                    platform->paint(list);
                }
            }
        };
        play_stage();
        after_first = peak_resident_mb();
        held_first = held_mb();
        for (changes = 0; changes < 50; ++changes) {
            auto* world = dynamic_cast<WorldMaster*>(tree.current_stage());
            if (!world) break;
            world->Change_Stage();
            tree.run_fixed_frame();  // the next stage is built at the end of the frame
            if (tree.current_stage() == world) break;
            play_stage();
            if (changes == 0) after_second = peak_resident_mb();
            held_most = std::max(held_most, held_mb());
        }
        at_end = peak_resident_mb();
        eng::input().release_all();
        close_game_settings();
    }
    std::filesystem::remove_all(profile);
    state.counters["stage_changes"] = changes;
    state.counters["peak_MB_after_stage_1"] = after_first;
    state.counters["peak_MB_at_end"] = at_end;
    state.counters["growth_MB"] = at_end - after_first;
    // The second stage can simply be larger than the first; growth after it is what accumulates.
    state.counters["growth_after_stage_2_MB"] = at_end - after_second;
    state.counters["pictures_MB_stage_1"] = held_first;
    state.counters["pictures_MB_most"] = held_most;
}
// state.range(0): 1 paints now and then, 0 never paints (run first: the peak is the process's).
BENCHMARK(BM_FiftyStageChanges)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
