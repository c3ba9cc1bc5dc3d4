// Building a stage: four tiles created and placed, paths and markers collected,
// hero placed. Target: at most 20 ms (median).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Assets.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"

// state.range(0): 1 reads every map from disk again (a cold start), 0 uses the parsed maps.
static void BM_BuildStage(benchmark::State& state) {
    eng::set_log_quiet(true);
    eng::assets().set_root(VETHRIM_ASSET_DIR);
    auto dir = std::filesystem::temp_directory_path() / ("vethrim-bench-world-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    vethrim::open_game_settings(dir);
    vethrim::register_game_classes();
    eng::rng().set_seed(3);
    for (auto _ : state) {
        if (state.range(0)) eng::assets().clear_cache();
        vethrim::reset_game_variables();
        eng::SceneTree tree;
        std::string error;
        vethrim::load_stage(tree, "WORLD/Plains/WorldMasterPlains", error);
        tree.end_frame();  // the stage is built when it enters the tree
        benchmark::DoNotOptimize(tree.current_stage());
    }
    vethrim::close_game_settings();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildStage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
