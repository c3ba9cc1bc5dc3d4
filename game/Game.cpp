/*
 * Connects the parts of the game: registers its classes, starts runs and reports the state as
 * JSON. start_run checks the options, seeds the random generator and chooses a stage, then
 * load_stage builds a WorldMaster from the map and hands it to the scene tree. Settings of a run
 * travel through the shared game variables, which dump_state writes out beside the game settings
 * and the current stage.
 */
#include "game/Game.h"

#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "engine/physics/KinematicBody.h"
#include "game/GameSettings.h"
#include "game/RunHooks.h"
#include "engine/input/Input.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/MobClasses.h"
#include "engine/core/Log.h"
#include "game/GameVariables.h"
#include "game/ui/PlayScreens.h"
#include "game/ui/RunRecords.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/PropClasses.h"
#include "game/world/item_effects/ItemEffects.h"
#include "game/world/WorldMutationMaster.h"

namespace vethrim {

void register_game_classes() {
    register_character_classes();
    register_mob_classes();
    register_carrier_classes();
    register_prop_classes();
    register_item_effect_classes();
    register_world_mutation_classes();
    WorldMaster::Set_Stage_Screens(attach_play_screens);
}

RunHooks& run_hooks() {
    // One object for the whole process, created at the first call; a started hook must be set
    // before start_run to be told of that run.
    static RunHooks hooks;
    return hooks;
}

bool load_stage(eng::SceneTree& tree, const std::string& asset, std::string& error) {
    std::string why;
    auto map = eng::assets().load_map(asset, &why);
    if (!map) {
        error = why;
        return false;
    }
    // load_map's message is passed on as it is, while from_map's gets the asset name in front.
    // Either failure returns before change_stage, so the tree keeps the stage it had.
    auto stage = WorldMaster::from_map(*map, why);
    if (!stage) {
        error = asset + ": " + why;
        return false;
    }
    tree.change_stage(std::move(stage));
    return true;
}

bool start_run(eng::SceneTree& tree, const RunOptions& o, std::string& error, int& status) {
    auto& gv = game_variables();
    // The status is 2 while options are being checked, 1 once only loading the stage can fail, and
    // 0 when the run has started.
    status = 2;
    if (!o.hero.empty()) {
        if (!gv.playercharacters.count(o.hero)) {
            error = "unknown hero \"" + o.hero + "\" (wayfarer, azulmancer, marauder, bounty hunter, nomad, pathfinder)";
            return false;
        }
        gv.player1character = o.hero;
    }
    if (!o.difficulty.empty()) {
        auto d = gv.difficultydictionary.find(o.difficulty);
        if (d == gv.difficultydictionary.end()) {
            error = "unknown difficulty \"" + o.difficulty + "\" (easy, normal, hard)";
            return false;
        }
        gv.basedifficulty = d->second.factor;
    }
    // Without a given seed, two draws are joined into 64 bits: 1 as the upper half and 2 as the
    // lower give 4294967298.
    gv.runseed = o.seed ? *o.seed : (uint64_t(eng::rng().randi()) << 32) | eng::rng().randi();
    gv.dailyrun = o.daily;
    // Seeded before the stage is drawn, so that the draw below follows from the run's seed.
    eng::rng().set_seed(gv.runseed);
    std::string stage = o.stage;
    if (stage.empty()) {
        // The index wraps around the table: with 4 rows, index 5 takes row 1. One stage of that
        // row is then drawn.
        const auto& row = gv.stageindex.at(size_t(gv.nextstageindex) % gv.stageindex.size());
        stage = row[size_t(eng::rng().randi_range(0, int(row.size()) - 1))];
    } else if (!eng::assets().exists(stage, {".tmj"})) {
        error = "unknown stage \"" + stage + "\"";
        return false;
    }
    // "DUMMY" is let through by name, without a prefab file of its own.
    for (auto& p : o.spawn)
        if (p != "DUMMY" && !eng::assets().exists(p, {".json"})) {
            error = "unknown prefab \"" + p + "\" for --spawn";
            return false;
        }
    // Starting is what counts a game, wherever the run was started from.
    Count_Game();
    game_settings().Save_Config();
    // Refused options have returned by now and were not counted; a stage that fails to load has
    // been.
    status = 1;
    if (!load_stage(tree, stage, error)) return false;
    // The new stage is still pending here, so the spawn list is in place before it becomes the
    // current one.
    if (auto* w = dynamic_cast<WorldMaster*>(tree.pending_stage())) w->devspawns = o.spawn;
    // Taken after the stage is chosen and loaded, so any draws made for those come first.
    gv.runrandom = eng::rng();
    // What was held in the menus does not walk the hero: a run's input is its own.
    eng::input().release_all();
    // Gets the option as it was given, which is empty when the stage was drawn from the table.
    if (run_hooks().started) run_hooks().started(o.stage);
    status = 0;
    return true;
}

static nlohmann::json character_json(eng::Node* n) {
    nlohmann::json c;
    c["name"] = n->name();
    auto p = n->global_position();
    c["position"] = {p.x, p.y};
    if (auto* body = dynamic_cast<eng::KinematicBody*>(n)) c["on_floor"] = body->is_on_floor();
    return c;
}

nlohmann::json dump_state(eng::SceneTree& tree) {
    nlohmann::json j;
    j["GameVariables"] = game_variables().to_json();
    j["GameSettings"] = game_settings().to_json();
    // Looks at the current stage, not the pending one that start_run fills in.
    auto* world = dynamic_cast<WorldMaster*>(tree.current_stage());
    if (!world) {
        j["stage"] = nullptr;
        return j;
    }
    nlohmann::json s = world->to_json();
    nlohmann::json chars = nlohmann::json::array();
    for (auto& n : world->children())
        if (auto* c = dynamic_cast<Character*>(n.get())) chars.push_back(c->to_json());
    // Only direct children that are Characters are listed; when there are none, a hero of another
    // node type still gets a short record.
    if (chars.empty() && world->player1) chars.push_back(character_json(world->player1.get()));
    // Written after the world's own JSON, so this position replaces any "player1" already there.
    if (auto* hero = world->player1.get()) s["player1"] = {hero->global_position().x, hero->global_position().y};
    s["characters"] = chars;
    j["stage"] = s;
    return j;
}

}  // namespace vethrim
