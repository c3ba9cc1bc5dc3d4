// The crowd that general-purpose 2D engines are measured on, exactly: 500
// walkers over a 240 x 34 tile map, each optionally carrying four circle areas
// that all watch each other. BM_Walkers/0 is terrain and bodies alone;
// BM_Walkers/4 adds 2000 moving areas and their enter and exit reports.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/core/SceneTree.h"
#include "engine/physics/Area.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/TerrainNode.h"

using namespace eng;

namespace {

// The map is 240 x 34 tiles of 32 pixels, so 7680 x 1088 pixels, and the floor's top edge lies at
// 33 * 32 = 1056.
constexpr int kMapW = 240, kMapH = 34;
constexpr float kTile = 32;
constexpr int kFloorRow = kMapH - 1;  // the bottom border is the floor

TerrainGrid make_map(std::mt19937& rng) {
    auto set = std::make_shared<TileSet>();
    set->tiles.resize(2);
    set->tiles[0].collision = TileCollision::Solid;
    set->tiles[1].collision = TileCollision::OneWay;
    TerrainGrid g(kMapW, kMapH, kTile, set);
    // Tile numbers are one-based: 1 is tiles[0], the solid one, and 2 is tiles[1], the one-way
    // one.
    for (int x = 0; x < kMapW; ++x) g.set_tile(x, 0, 1), g.set_tile(x, kFloorRow, 1);
    for (int y = 0; y < kMapH; ++y) g.set_tile(0, y, 1), g.set_tile(kMapW - 1, y, 1);
    std::uniform_int_distribution<int> len(4, 10), row(6, 30);
    for (int i = 0; i < 60; ++i) {
        int n = len(rng), y = row(rng);
        // The upper bound keeps a platform inside the border: with n = 10, x is at most 229 and
        // its last tile lands in column 238, next to the right wall.
        int x = std::uniform_int_distribution<int>(1, kMapW - 1 - n)(rng);
        for (int k = 0; k < n; ++k) g.set_tile(x + k, y, i % 2 ? 2 : 1);  // half of them one-way
    }
    std::uniform_int_distribution<int> wall_x(1, kMapW - 2);
    for (int i = 0; i < 20; ++i) {
        int x = wall_x(rng);
        for (int y = kFloorRow - 4; y < kFloorRow; ++y) g.set_tile(x, y, 1);
    }
    return g;
}

// Steering uses the contacts and the velocity left by the previous move_and_slide, so a bump turns
// the walker round one step later. A jump at 400 against gravity of 1200 rises about 67 pixels, so
// a four-tile wall (128 pixels) turns back a walker that jumps from the floor.
struct Walker : KinematicBody {
    Vec2 velocity;
    float dir = 1;
    std::mt19937* rng = nullptr;
    void _physics_process(double dt) override {
        velocity.y += 1200 * static_cast<float>(dt);
        if (is_on_wall()) dir = wall_normal_x();
        velocity.x = dir * 200;
        if (is_on_floor() && std::uniform_real_distribution<float>(0, 1)(*rng) < 0.02f) velocity.y = -400;
        velocity = move_and_slide(velocity);
    }
};

// Walkers keep a pointer to rng and the area callbacks capture this, so a Crowd must stay at one
// address while its tree runs. The fixed seed and the single generator shared by map, placement
// and jumps make the random draws repeatable.
struct Crowd {
    SceneTree tree;
    std::mt19937 rng{20261230};
    size_t reports = 0;
    std::vector<Area*> areas;

    explicit Crowd(int areas_each) {
        tree.root()->make_child<TerrainNode>("Map", make_map(rng));
        std::uniform_real_distribution<float> x(2 * kTile, (kMapW - 2) * kTile);
        const float offsets[4] = {-15, -5, 5, 15};
        for (int i = 0; i < 500; ++i) {
            auto* w = tree.root()->make_child<Walker>();
            w->shape = {-12, -48, 24, 48};
            w->position = {x(rng), kFloorRow * kTile};
            w->dir = i % 2 ? 1.f : -1.f;
            w->rng = &rng;
            for (int k = 0; k < areas_each; ++k) {
                auto* a = w->make_child<Area>("Aura");
                // A walker's own circles are at most 30 pixels apart with a radius of 40, so they
                // overlap each other all the time, on top of any overlap with neighbours.
                a->add_circle({offsets[k], -24}, 40);
                a->collision_layer = a->collision_mask = 2;
                a->area_entered.connect(a, [this](Area*) { ++reports; });
                a->area_exited.connect(a, [this](Area*) { ++reports; });
                areas.push_back(a);
            }
        }
        for (int i = 0; i < 60; ++i) tree.run_fixed_frame();  // settle on the floor
    }
    // Out of line, so that callgrind can count one step alone (--toggle-collect='*Crowd::step*').
    [[gnu::noinline]] void step() { tree.run_fixed_frame(); }
};

void BM_Walkers(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // Reports from the settling frames are subtracted, so the counter covers measured steps only.
    const size_t before = crowd.reports;
    for (auto _ : state) crowd.step();
    state.counters["reports_per_step"] =
        benchmark::Counter(static_cast<double>(crowd.reports - before) / static_cast<double>(state.iterations()));
    size_t pairs = 0;
    // This is a snapshot after the last step, and two areas that list each other add two to the
    // sum.
    for (Area* a : crowd.areas) pairs += a->overlapping_areas().size();
    state.counters["overlapping_pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_Walkers)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
