// 300 characters walking, jumping and being knocked back on tile terrain:
// the cost of one fixed step of the whole stage. Target: at most 0.5 ms (median).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/TerrainNode.h"
#include "game/GameSettings.h"
#include "game/characters/Character.h"

namespace {

using vethrim::Character;

// Drives the crowd the way controllers would: a walk that turns, jumps and knocks.
struct Crowd : eng::Node {
    std::vector<Character*> members;
    uint64_t frame = 0;
    void _physics_process(double) override {
        ++frame;
        for (size_t i = 0; i < members.size(); ++i) {
            Character* c = members[i];
            uint64_t t = frame + i * 7;
            c->inputvector.x = (t / 90) % 2 ? 1.f : -1.f;
            if (t % 75 == 0) c->Jump();
            if (t % 120 == 0) c->knockbackinput += (i % 2 ? 400 : -400);
        }
    }
};

void BM_CharacterStep(benchmark::State& state) {
    eng::set_log_quiet(true);
    eng::rng().set_seed(11);
    eng::SceneTree tree;
    auto set = std::make_shared<eng::TileSet>();
    set->tiles.resize(1);
    set->tiles[0].collision = eng::TileCollision::Solid;
    const int width = 700, height = 24;
    eng::TerrainGrid grid(width, height, 32, set);
    for (int x = 0; x < width; ++x) {
        grid.set_tile(x, height - 1, 1);
        grid.set_tile(x, height - 2, 1);
        if (x % 40 < 6) grid.set_tile(x, height - 5, 1);  // ledges to fall from and land on
        if (x % 97 == 0)
            for (int y = height - 8; y < height - 2; ++y) grid.set_tile(x, y, 1);  // walls
    }
    tree.root()->make_child<eng::TerrainNode>("Terrain", std::move(grid));
    auto* crowd = tree.root()->make_child<Crowd>();
    for (int i = 0; i < 300; ++i) {
        auto c = std::make_unique<Character>();
        c->faction = 1 + i % 2;
        c->position = {float(64 + i * 72), float((height - 2) * 32 - 4)};
        crowd->members.push_back(static_cast<Character*>(tree.root()->add_child(std::move(c))));
    }
    for (int i = 0; i < 30; ++i) tree.run_fixed_frame();
    for (auto _ : state) tree.run_fixed_frame();
    state.counters["characters"] = double(crowd->members.size());
}

}  // namespace

BENCHMARK(BM_CharacterStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Hit numbers and unlocks read the profile; keep it out of the user's folder.
    auto dir = std::filesystem::temp_directory_path() / ("vethrim-bench-characters-" + std::to_string(::getpid()));
    vethrim::open_game_settings(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vethrim::close_game_settings();
    std::filesystem::remove_all(dir);
    return 0;
}
