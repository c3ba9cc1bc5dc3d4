// 100 mobs (walkers, climbers and fliers from their prefabs) chasing a hero who
// runs back and forth over ledges and walls: the cost of one fixed step of the
// whole stage. Target: at most 0.5 ms (median).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Assets.h"
#include "engine/physics/TerrainNode.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/MobClasses.h"
#include "game/characters/mobs/MobController.h"

namespace {

using vethrim::Character;

// Runs the hero back and forth so that the crowd keeps chasing, turning and climbing.
struct Runner : eng::Node {
    Character* hero = nullptr;
    uint64_t frame = 0;
    void _physics_process(double) override {
        ++frame;
        // The heading flips every 240 steps: steps 1 to 239 run right, 240 to 479 left, then right
        // again.
        hero->inputvector.x = (frame / 240) % 2 ? -1.f : 1.f;
        if (frame % 100 == 0) hero->Jump();
        hero->health = hero->maxhealth;  // the crowd never wins
    }
};

void BM_MobStep(benchmark::State& state) {
    eng::set_log_quiet(true);
    eng::rng().set_seed(5);
    eng::SceneTree tree;
    auto set = std::make_shared<eng::TileSet>();
    set->tiles.resize(1);
    set->tiles[0].collision = eng::TileCollision::Solid;
    const int width = 160, height = 24;
    eng::TerrainGrid grid(width, height, 32, set);
    for (int x = 0; x < width; ++x) {
        grid.set_tile(x, height - 1, 1);
        grid.set_tile(x, height - 2, 1);
        // Columns 3 to 7 of every 30 get a tile on row 18, which leaves three empty rows above the
        // ground on row 22.
        if (x % 30 < 8 && x % 30 > 2) grid.set_tile(x, height - 6, 1);  // platforms to climb and drop from
        if (x % 37 == 0)
            for (int y = height - 5; y < height - 2; ++y) grid.set_tile(x, y, 1);  // three-tile rises
        // Full-height columns close both ends, so the hero and the walkers cannot run off the
        // ground.
        if (x == 0 || x == width - 1)
            for (int y = 0; y < height; ++y) grid.set_tile(x, y, 1);
    }
    tree.root()->make_child<eng::TerrainNode>("Terrain", std::move(grid));
    // The top edge of the upper ground row: 22 * 32 = 704.
    const float floor = (height - 2) * 32.f;

    auto hero = std::make_unique<Character>();
    hero->faction = 0;
    hero->basehealth = 1e9;
    hero->basemovementspeed = 260;
    hero->position = {2560, floor};
    auto* runner = tree.root()->make_child<Runner>();
    // Runner uses this pointer without a check, so it must be set before the first step runs. The
    // tree owns the hero from here on.
    runner->hero = static_cast<Character*>(tree.root()->add_child(std::move(hero)));

    const char* kinds[] = {
        "CHARACTERS/Mobs/Crawler/Crawler",  "CHARACTERS/Mobs/Beastman/BeastmanRunt", "CHARACTERS/Mobs/Crawler/QuillBeast",
        "CHARACTERS/Mobs/Wraith/Wraith",    "CHARACTERS/Mobs/Yeti/Yeti",            "CHARACTERS/Mobs/Beastman/BeastmanAlpha",
        "CHARACTERS/Mobs/Vulture",          "CHARACTERS/Mobs/Hornet/BileHornet",    "CHARACTERS/Mobs/Hornet/Scornet",
        "CHARACTERS/Mobs/Beholder/Beholder",
    };
    std::vector<Character*> crowd;
    for (int i = 0; i < 100; ++i) {
        auto node = eng::assets().instance(kinds[i % 10]);
        auto* c = dynamic_cast<Character*>(node.get());
        // A prefab that does not yield a Character is skipped, so the mobs counter can end below
        // 100.
        if (!c) continue;
        // The crowd spans x = 1700 to 3383, on both sides of the hero at 2560. Fliers start 200
        // above the floor, at y = 504.
        c->position = {float(1700 + i * 17), c->airbornemovement ? floor - 200 : floor};
        tree.root()->add_child(std::move(node));
        crowd.push_back(c);
    }
    for (int i = 0; i < 300; ++i) tree.run_fixed_frame();  // past the spawn animations, every mob chasing
    for (auto _ : state) tree.run_fixed_frame();
    // Counts the mobs that hold a target after the last step; a low count means the timings did
    // not cover a full chase.
    int chasing = 0;
    for (Character* c : crowd)
        if (auto* ai = vethrim::mob_controller(*c); ai && ai->target) ++chasing;
    state.counters["mobs"] = double(crowd.size());
    state.counters["chasing"] = chasing;
}

}  // namespace

BENCHMARK(BM_MobStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prefabs need the asset root and the registered classes, so both are set up before the benchmarks
// run. The profile folder carries the process id, so parallel runs do not share one.
int main(int argc, char** argv) {
    auto dir = std::filesystem::temp_directory_path() / ("vethrim-bench-mobs-" + std::to_string(::getpid()));
    vethrim::open_game_settings(dir);
    eng::assets().set_root(VETHRIM_ASSET_DIR);
    vethrim::register_game_classes();
    vethrim::register_mob_classes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vethrim::close_game_settings();
    std::filesystem::remove_all(dir);
    return 0;
}
