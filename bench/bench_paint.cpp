// Painting a busy 1920x1080 frame through SDL's software renderer: 300
// sprites, 50 texts, 20 lights and 4 backdrop layers, once with stand-ins and
// once with the generated pictures (the Plains backdrop's five layers among
// them). Target: 8 ms median.
// The sprites are a fight's mix: pick-ups, shots, mobs and hero-sized bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "FrameCheck.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/Nodes2D.h"
#include "platform/Platform.h"

namespace {

eng::DrawList busy_frame() {
    using eng::Color;
    eng::DrawList dl;
    dl.camera.enabled = true;
    dl.camera.position = {960, 540};
    dl.tint = Color(1, 0.95f, 0.9f);
    const char* styles[] = {"sky", "clouds", "mountains", "hills"};
    for (int i = 0; i < 4; ++i) {
        eng::BackgroundLayer l;
        l.style = styles[i];
        l.scroll = 0.1f * i;
        l.y = i == 0 ? 0 : 200.0f + 100 * i;
        l.height = i == 0 ? 1080 : 500;
        l.seed = i;
        l.color = Color(0.4f + 0.1f * i, 0.6f, 0.8f - 0.1f * i, i == 1 ? 0.9f : 1);
        dl.background.push_back(l);
    }
    for (int i = 0; i < 300; ++i) {
        eng::SpriteCmd s;
        s.path = "BENCH/sprite" + std::to_string(i % 24);
        s.shape = static_cast<eng::PlaceholderShape>(i % 13);
        s.base_color = Color(0.3f + (i % 7) * 0.1f, 0.5f, 0.9f - (i % 5) * 0.1f);
        s.outline = i % 2 ? Color(0.1f, 0.1f, 0.1f) : Color(0, 0, 0, 0);
        const eng::Vec2 sizes[] = {{24, 24}, {32, 16}, {48, 48}, {56, 96}, {64, 64}};
        s.size = sizes[i % 5];
        s.pos = {40.0f + (i * 97) % 1840, 60.0f + (i * 53) % 960};
        s.flip_h = i % 3 == 0;
        dl.add(s, i % 5);
    }
    for (int i = 0; i < 50; ++i) {
        eng::TextCmd t;
        t.text = i % 2 ? "Damage " + std::to_string(i * 17) : "Урон " + std::to_string(i * 13);
        t.pos = {30.0f + (i * 211) % 1800, 40.0f + (i * 71) % 1000};
        t.size = 20.0f + (i % 3) * 4;
        t.shadow = Color(0, 0, 0, 0.6f);
        dl.add(t, 20, i % 2 ? eng::Space::World : eng::Space::Screen);
    }
    for (int i = 0; i < 20; ++i) {
        eng::LightCmd l;
        l.pos = {100.0f + (i * 131) % 1720, 100.0f + (i * 89) % 880};
        l.radius = 120;
        l.color = Color(1, 0.8f, 0.5f, 0.7f);
        dl.add(l, 10);
    }
    return dl;
}

// The same frame drawn with the generated pictures: frames of the hero's, the
// mobs' and a boss's sheets, the pictures of shots, chests and pick-ups, and
// the Plains backdrop.
eng::DrawList busy_frame_with_art() {
    eng::DrawList dl = busy_frame();
    struct Picture {
        std::string path;
        eng::Vec2 size;  // of a single picture; a sheet's layout gives its own
        int hframes = 1, vframes = 1;
    };
    std::vector<Picture> pictures = {
        {"SPRITES/CHARACTERS/WAYFARER/Wayfarer.png", {}},        {"SPRITES/CHARACTERS/MOBS/Crawler.png", {}},
        {"SPRITES/CHARACTERS/MOBS/BeastmanAlpha.png", {}},       {"SPRITES/CHARACTERS/MOBS/BileHornet.png", {}},
        {"SPRITES/CHARACTERS/Players/Arrow.png", {6, 28}},       {"SPRITES/WORLD/PROPS/CommonChest.png", {64, 48}},
        {"SPRITES/UI/Items/shuriken.png", {48, 48}},             {"SPRITES/CHARACTERS/MOBS/Giant.png", {}},
    };
    eng::assets().set_root(VETHRIM_ASSET_DIR);
    for (auto& p : pictures) {
        const nlohmann::json* layout = eng::assets().prefab(p.path.substr(0, p.path.size() - 4));
        if (!layout) continue;
        const auto& sprite = (*layout)["sprite"];
        p.size = {sprite["size"][0].get<float>(), sprite["size"][1].get<float>()};
        p.hframes = sprite["hframes"].get<int>();
        p.vframes = sprite["vframes"].get<int>();
    }
    eng::BackgroundNode backdrop;
    if (const nlohmann::json* layers = eng::assets().prefab("WORLD/Plains/PlainsBackground")) {
        backdrop.configure(*layers);
        dl.background = backdrop.layers;
    }
    int n = 0;
    for (auto& item : dl.items) {
        auto* s = std::get_if<eng::SpriteCmd>(&item.cmd);
        if (!s) continue;
        // A boss fight at its busiest: the boss, the hero and a shadow, sixty mobs, and
        // the rest shots, chests and pick-ups.
        const Picture& p = pictures[n == 0 ? 7 : n < 3 ? 0 : n < 63 ? 1 + n % 3 : 4 + n % 3];
        s->path = p.path;
        s->hframes = p.hframes;
        s->vframes = p.vframes;
        s->frame = n % (p.hframes * p.vframes);
        s->size = p.size;
        ++n;
    }
    return dl;
}

std::unique_ptr<plat::Platform> offscreen_platform(const std::string& asset_dir) {
    eng::set_log_quiet(true);
    plat::PlatformOptions o;
    o.headless = true;
    o.audio = false;
    o.asset_dir = asset_dir;
    return plat::Platform::create(o);
}

void paint_repeatedly(benchmark::State& state, eng::DrawList dl, const std::string& asset_dir) {
    auto platform = offscreen_platform(asset_dir);
    platform->paint(dl);  // caches warm, as after the first frame of a stage
    for (auto _ : state) {
        platform->paint(dl);
        dl.time += 1.0 / 60;
    }
}

void BM_PaintBusyFrameWithArt(benchmark::State& state) { paint_repeatedly(state, busy_frame_with_art(), VETHRIM_ASSET_DIR); }
BENCHMARK(BM_PaintBusyFrameWithArt)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PaintBusyFrame(benchmark::State& state) { paint_repeatedly(state, busy_frame(), ""); }
BENCHMARK(BM_PaintBusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frame the check looks at: the art frame painted a second time, caches warm.
int check_frame(const FrameCheck& check) {
    auto platform = offscreen_platform(VETHRIM_ASSET_DIR);
    const eng::DrawList dl = busy_frame_with_art();
    platform->paint(dl);
    platform->paint(dl);
    return check.finish(*platform);
}

}  // namespace

int main(int argc, char** argv) { return benchmarks_or_frame_check(argc, argv, check_frame); }
