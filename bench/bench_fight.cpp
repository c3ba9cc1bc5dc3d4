// The most crowded fight of a run, in the game itself: hard difficulty on the
// sixth stage forty minutes in, the spawn director at its caps, the altar's
// boss event with its bosses fighting, the hero holding 20 of every item that
// strikes on a hit (lightning, falling stars, shurikens, spirits, lashes) and
// attacking without pause, bleeding, burning and poisoned mobs, hit numbers
// and an item popup over the stage.
// BM_FightStep: one fixed step of the game's update. Target: at most 1.0 ms.
// BM_FightFrame: that fight painted at 1920 x 1080 by the software renderer
// (the scene's draw list and the paint). Target: at most 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

#include "FrameCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "engine/render/DrawList.h"
#include "game/DevGrants.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/ui/HUD.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/BossAltar.h"
#include "platform/Platform.h"

using namespace vethrim;

namespace {

class Fight {
public:
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    Character* hero = nullptr;

    Fight() {
        eng::set_log_quiet(true);
        eng::assets().set_root(VETHRIM_ASSET_DIR);
        profile_ = std::filesystem::temp_directory_path() / ("vethrim-bench-fight-" + std::to_string(::getpid()));
        std::filesystem::create_directories(profile_);
        reset_game_variables();
        open_game_settings(profile_);
        game_settings().apply_bindings(eng::input());
        eng::input().release_all();
        auto& gv = game_variables();
        gv.Set_Available_Items();
        gv.Set_Available_Azul_Items();
        register_game_classes();
        eng::rng().set_seed(20261230);
        std::string error;
        if (!apply_grants({"crackling_lodestone:20", "star_in_a_bottle:20", "shuriken:20", "haunted_lantern:20",
                           "flame_lash:20"},
                          error))
            throw std::runtime_error(error);
        gv.basedifficulty = gv.difficultydictionary.at("hard").factor;
        gv.stage = 6;
        gv.runtimeminutes = 40;
        gv.devmode = true;
        if (!load_stage(tree, "WORLD/Crater/WorldMasterCrater", error)) throw std::runtime_error(error);
        tree.run_fixed_frame();
        world = dynamic_cast<WorldMaster*>(tree.current_stage());
        hero = world ? dynamic_cast<Character*>(world->player1.get()) : nullptr;
        auto* altar = world ? dynamic_cast<BossAltar*>(world->bossaltar.get()) : nullptr;
        if (!hero || !altar) throw std::runtime_error("the Crater stage has no hero or no boss altar");

        // The hero walks up to the altar, starts the event and holds the attack from then on.
        hero->set_global_position(altar->global_position());
        steps(3);
        press("Interact");
        steps(int(altar->StartEvent->wait_time * 60) + 10);
        if (!world->bossevent) throw std::runtime_error("the boss event did not start");
        eng::input().action_press("Basic_Attack");
        for (int i = 0; i < 600; ++i) {  // the director fills the stage, the bosses close in
            step();
        }
    }
    ~Fight() {
        eng::input().release_all();
        close_game_settings();
        std::filesystem::remove_all(profile_);
    }

    // One fixed step of the fight, kept at its busiest: skills in turn, every mob
    // afflicted, the bosses (and the hero, through the developer mode) never falling.
    // Out of line, so that callgrind can count one step alone (--toggle-collect='*Fight::step*').
    [[gnu::noinline]] void step() {
        const char* skills[] = {"Skill1", "Skill2", "Skill3"};
        if (frame_ % 40 == 0) eng::input().action_press(skills[(frame_ / 40) % 3]);
        if (frame_ % 40 == 2) eng::input().action_release(skills[(frame_ / 40) % 3]);
        if (frame_ % 30 == 0) afflict_mobs();
        if (frame_ % 20 == 0) fill_to_cap();
        if (frame_ % 240 == 0 && world->hud) world->hud->Show_Item_Popup("Shuriken", "Thrown at whatever you strike");
        for (auto& h : world->activeboss)
            if (Character* b = h.get()) b->health = b->maxhealth;
        ++frame_;
        tree.run_fixed_frame();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }

    size_t mobs() const {
        size_t n = 0;
        for (auto& m : world->activemobs) n += m.mob ? 1 : 0;
        return n;
    }
    size_t bosses() const {
        size_t n = 0;
        for (auto& b : world->activeboss) n += b ? 1 : 0;
        return n;
    }

private:
    void press(const char* action) {
        eng::input().action_press(action);
        steps(1);
        eng::input().action_release(action);
        steps(1);
    }
    // The director's next group comes as soon as the stage holds fewer than its cap.
    void fill_to_cap() {
        if (int(mobs()) >= world->activemobhardcap) return;
        world->spawncredits = std::max(world->spawncredits, 400);
        world->Update_Available_Spawns();
        world->Select_Mob();
    }
    void afflict_mobs() {
        for (auto& m : world->activemobs)
            if (Character* c = m.mob.get(); c && c->health > 0) {
                c->Apply_Bleed(2);
                c->Apply_Poison(2);
                c->Apply_Burn(c->maxhealth * 0.05, 1);
            }
    }
    std::filesystem::path profile_;
    long frame_ = 0;
};

size_t count_nodes(const eng::Node* n) {
    size_t total = 1;
    for (auto& c : n->children()) total += count_nodes(c.get());
    return total;
}

void count_crowd(benchmark::State& state, Fight& fight) {
    state.counters["mobs"] = static_cast<double>(fight.mobs());
    state.counters["bosses"] = static_cast<double>(fight.bosses());
    state.counters["nodes"] = static_cast<double>(count_nodes(fight.tree.root()));
}

void BM_FightStep(benchmark::State& state) {
    Fight fight;
    for (auto _ : state) fight.step();
    count_crowd(state, fight);
}
BENCHMARK(BM_FightStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

std::unique_ptr<plat::Platform> offscreen_platform() {
    plat::PlatformOptions o;
    o.headless = true;
    o.audio = false;
    o.asset_dir = VETHRIM_ASSET_DIR;
    return plat::Platform::create(o);
}

void paint(Fight& fight, plat::Platform& platform) {
    eng::DrawList list;
    list.time = fight.tree.physics_time();
    fight.tree.draw(list);
    platform.paint(list);
}

void BM_FightFrame(benchmark::State& state) {
    Fight fight;
    auto platform = offscreen_platform();
    paint(fight, *platform);  // pictures and texts cached, as after the first frame of a stage
    for (auto _ : state) {
        state.PauseTiming();
        fight.step();
        state.ResumeTiming();
        paint(fight, *platform);
    }
    count_crowd(state, fight);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frame the check looks at: the ninth painted one, caches warm.
int check_frame(const FrameCheck& check) {
    Fight fight;
    auto platform = offscreen_platform();
    paint(fight, *platform);
    for (int i = 0; i < 8; ++i) {
        fight.step();
        paint(fight, *platform);
    }
    return check.finish(*platform);
}

}  // namespace

int main(int argc, char** argv) { return benchmarks_or_frame_check(argc, argv, check_frame); }
