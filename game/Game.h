// Starting the game: prefab classes, starting a run on a stage, the state dump.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneTree.h"

namespace vethrim {

// Teaches the asset registry every prefab class of the game, and gives every
// new stage the screens of play (WorldMaster::Set_Stage_Screens replaces them).
void register_game_classes();

struct RunOptions {
    std::string stage;       // empty: row `nextstageindex` of the stage list
    std::string hero;        // empty: keep `player1character`
    std::string difficulty;  // empty: keep `basedifficulty`
    std::vector<std::string> spawn;  // prefabs placed beside the hero
    std::optional<uint64_t> seed = {};  // empty: drawn from the random source
    bool daily = false;              // today's run
};

// Checks the options, counts the game in the profile (and writes it) and loads
// the first stage (it is built at the end of the frame). The run's seed alone
// decides its stages, whatever came before it. Answers false with a
// message and the exit status to use.
bool start_run(eng::SceneTree& tree, const RunOptions& options, std::string& error, int& status);

// Loads a stage asset to replace the current stage at the end of the frame.
bool load_stage(eng::SceneTree& tree, const std::string& asset, std::string& error);

// The game's state with the system's names: GameVariables, GameSettings, stage.
nlohmann::json dump_state(eng::SceneTree& tree);

}  // namespace vethrim
