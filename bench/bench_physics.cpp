// One physics step of a busy stage: 500 bodies walking, jumping and sliding over
// a 240 x 34 tile terrain in six blocks, and 2000 overlap areas (hurt boxes
// riding the bodies, flying shots, and still pick-ups and triggers).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/core/SceneTree.h"
#include "engine/physics/Area.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/TerrainNode.h"

using namespace eng;

namespace {

// Six blocks of 40 tiles at 32 pixels make a stage 7680 wide.
constexpr int kBlockW = 40, kBlockH = 34, kBlocks = 6;
constexpr float kCell = 32, kStageW = kBlockW * kBlocks * kCell;

// make_block passes an index into this set plus one: 1 is solid, 2 is one-way.
std::shared_ptr<const TileSet> tiles() {
    auto set = std::make_shared<TileSet>();
    set->tiles.resize(2);
    set->tiles[0].collision = TileCollision::Solid;
    set->tiles[1].collision = TileCollision::OneWay;
    return set;
}

// Ground four tiles deep, walls at both ends, a few steps, solid and one-way platforms.
TerrainGrid make_block(int index, std::mt19937& rng, const std::shared_ptr<const TileSet>& set) {
    TerrainGrid g(kBlockW, kBlockH, kCell, set);
    for (int y = 30; y < kBlockH; ++y)
        for (int x = 0; x < kBlockW; ++x) g.set_tile(x, y, 1);
    if (index == 0)
        for (int y = 0; y < 30; ++y) g.set_tile(0, y, 1);
    if (index == kBlocks - 1)
        for (int y = 0; y < 30; ++y) g.set_tile(kBlockW - 1, y, 1);
    // The ranges keep what is drawn inside the block: a platform starts at column 30 at most and
    // is up to 8 long, so it ends by column 37 of 39. Rows stop at 26, above the ground that
    // starts at row 30.
    std::uniform_int_distribution<int> col(2, kBlockW - 10), row(8, 26), len(3, 8), height(1, 3);
    for (int i = 0; i < 3; ++i) {  // low walls on the ground
        int x = col(rng), h = height(rng);
        for (int y = 30 - h; y < 30; ++y) g.set_tile(x, y, 1);
    }
    for (int i = 0; i < 10; ++i) {  // platforms, every other one one-way
        int x = col(rng), y = row(rng), n = len(rng);
        for (int k = 0; k < n; ++k) g.set_tile(x + k, y, i % 2 ? 2 : 1);
    }
    return g;
}

// Walks until a wall turns it round, jumps now and then, sometimes drops through.
struct Walker : KinematicBody {
    Vec2 velocity;
    float dir = 1;
    uint32_t seed = 1;
    // A linear congruential generator that wraps at 32 bits. Each walker has its own, so its draws
    // do not depend on the order in which the walkers are stepped.
    uint32_t next() { return seed = seed * 1664525u + 1013904223u; }
    void _physics_process(double dt) override {
        velocity.y = std::min(velocity.y + 1500 * static_cast<float>(dt), 1500.f);
        // The normal points away from the wall, so taking it as the direction sends the walker
        // back.
        if (is_on_wall()) dir = wall_normal_x();
        velocity.x = dir * 250;
        // The high half is used because the low bits of such a generator repeat after short
        // cycles.
        uint32_t r = next() >> 16;
        if (is_on_floor() && r % 50 == 0) velocity.y = -900;
        // About one draw in 97 starts a drop, and the flag then holds while the walker is in the
        // air. If the next step still finds it on a floor, the flag clears unless drawn again.
        drop_through_oneway = r % 97 == 0 || (drop_through_oneway && !is_on_floor());
        velocity = move_and_slide(velocity);
    }
};

// A shot flying straight, wrapping round the stage.
struct Shot : Area {
    using Area::Area;
    Vec2 velocity;
    void _physics_process(double dt) override {
        position += velocity * static_cast<float>(dt);
        // One correction is enough, as a shot covers at most 600 * dt in a step.
        if (position.x < 0) position.x += kStageW;
        if (position.x > kStageW) position.x -= kStageW;
        if (position.y < 0 || position.y > 1000) velocity.y = -velocity.y;
    }
};

struct Stage {
    SceneTree tree;
    size_t events = 0;

    Stage() {
        // The fixed seed and order of draws repeat the same stage on each run of a build; an extra
        // draw shifts everything placed after it.
        std::mt19937 rng(1234);
        auto set = tiles();
        const float offsets[kBlocks] = {0, 0, 12, 12, 5, 0};  // blocks set a few pixels apart
        for (int b = 0; b < kBlocks; ++b) {
            auto* t = tree.root()->make_child<TerrainNode>("Tile", make_block(b, rng, set));
            t->position = {b * kBlockW * kCell, offsets[b]};
        }
        std::uniform_real_distribution<float> x(64, kStageW - 64), y(100, 900), unit(-1, 1);
        for (int i = 0; i < 500; ++i) {
            auto* w = tree.root()->make_child<Walker>();
            w->shape = {-16, -64, 32, 64};
            w->position = {x(rng), 200};
            w->dir = i % 2 ? 1.f : -1.f;
            w->seed = static_cast<uint32_t>(i) * 7919u + 1;
            auto* hurt = w->make_child<Area>("HurtBox");  // moves with its body
            hurt->add_rect({-16, -64, 32, 64});
            hurt->collision_layer = 2;
            hurt->collision_mask = 8;
            watch(hurt);
        }
        for (int i = 0; i < 500; ++i) {
            auto* s = tree.root()->make_child<Shot>("Shot");
            s->add_circle({0, 0}, 12);
            s->position = {x(rng), y(rng)};
            s->velocity = {unit(rng) * 600, unit(rng) * 100};
            s->collision_layer = 4;
            // Shots look only for layer 2, the hurt boxes. None of the masks set here includes 4,
            // so no area looks for shots.
            s->collision_mask = 2;
            watch(s);
        }
        for (int i = 0; i < 1000; ++i) {
            // Every tenth area is a large trigger, which makes 900 pick-ups and 100 triggers.
            auto* a = tree.root()->make_child<Area>(i % 10 ? "Pickup" : "Trigger");
            if (i % 10)
                a->add_rect({-20, -20, 40, 40});
            else
                a->add_rect({-200, -150, 400, 300});
            a->position = {x(rng), y(rng)};
            a->collision_layer = 8;
            a->collision_mask = 1 | 2;
            watch(a);
        }
        for (int i = 0; i < 60; ++i) tree.run_fixed_frame();  // let everyone land
    }

    // The handlers capture this, so a Stage must not be copied or moved once built.
    void watch(Area* a) {
        a->area_entered.connect(a, [this](Area*) { ++events; });
        a->area_exited.connect(a, [this](Area*) { ++events; });
        a->body_entered.connect(a, [this](KinematicBody*) { ++events; });
        a->body_exited.connect(a, [this](KinematicBody*) { ++events; });
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Stage stage;
    // Reports from the settling steps are left out, so the counter gives the mean over the timed
    // steps alone.
    size_t events_before = stage.events;
    for (auto _ : state) stage.tree.run_fixed_frame();
    state.counters["reports_per_step"] = benchmark::Counter(
        static_cast<double>(stage.events - events_before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
