// The one global holder of the current run: clock, currencies, difficulty,
// the hero's progress, per-run lists and flags, and the game's data tables.
// It lives for the whole program; only the two reset operations clear it.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"

namespace vethrim {

class PlayerPanel;

// A row of a biome's tile table: asset, interior flag, draw weight.
struct TileRow {
    std::string asset;
    bool interior = false;
    int weight = 0;
};

// A row of the loot table.
struct LootRow {
    std::string asset;
    int cost = 0;
    int perstage = 0;  // 0: no limit
    int placed = 0;    // working field of one stage's placement
    int weight = 0;
    int runningweight = 0;  // working field of one draw
};

// A hero of the roster.
struct HeroRecord {
    std::string prefab;
    std::array<std::string, 6> sprites;  // basic, skill 1-3, select icon, locked icon
    std::string description;             // translation keys
    std::array<std::string, 2> basicattack, skill1, skill2, skill3;
    std::string unlock;
};

struct Difficulty {
    double factor;
    std::string label;
};

struct GameVariables {
    GameVariables();

    // --- run clock and progress ----------------------------------------------
    int runtimeseconds = 0;
    int runtimeminutes = 0;
    int stage = 0;
    int nextstageindex = 0;
    // One tick of the world timer: +1 second, carrying into the minutes. Raises
    // `update_difficulty` once per new minute.
    void Tick_Clock();
    eng::Signal<> update_difficulty;

    // --- currencies -------------------------------------------------------------
    int money = 0;
    int azulstone = 0;
    int stabilizationcount = 0;

    // --- difficulty and mutation pressure ------------------------------------------
    double basedifficulty = 1.0;
    double difficulty = 1.0;
    double intensity = 0;
    int mutationactivation = 0;
    const std::vector<int> intensitytiers{25, 50, 75, 100};
    const double intensitystep = 0.2;
    const std::map<std::string, Difficulty> difficultydictionary{
        {"easy", {0.5, "EASY"}}, {"normal", {0.8, "NORMAL"}}, {"hard", {1.0, "HARD"}}};

    // --- hero progress -------------------------------------------------------------
    int playerexperience = 0;
    int playerlevel = 1;
    const int baselevelthreshold = 300;
    int levelthreshold = 300;
    int previouslevelthreshold = 0;

    // --- hero, Azul item and panel -----------------------------------------------------
    std::string player1character = "wayfarer";
    std::optional<std::string> player1azulitem;
    int player1azultier = 1;
    PlayerPanel* player1UI = nullptr;  // set by the panel of the current stage, cleared when it goes

    // --- per-run lists -----------------------------------------------------------------
    std::vector<std::string> unlockeditems, unlockedazulitems, unlockedcharacters;
    std::map<std::string, long long> statistics;

    // --- flags ----------------------------------------------------------------------------
    bool devmode = false;
    bool disablespawns = false;
    bool disableprops = false;
    bool chestdisable = false;
    bool manualitempickup = false;
    bool startup = true;

    // --- catalogues ---------------------------------------------------------------------
    std::map<std::string, HeroRecord> playercharacters;
    std::vector<std::vector<std::string>> stageindex;
    std::string collectorsstage = "WORLD/Collectors-Caverns/Collectors-Caverns";
    std::string bloodhillsstage = "WORLD/BloodHills/WorldMasterBloodHills";
    std::map<std::string, std::vector<TileRow>> tiletables;  // by table name
    struct Biome {
        std::string tiletable;
        std::string mobset;
    };
    std::map<int, Biome> tilesets;
    std::vector<std::pair<std::string, LootRow>> lootdictionary;  // in draw order
    std::map<std::string, std::vector<std::string>> mobsets;      // filled by the mob catalogue

    const std::vector<TileRow>* tile_table(int tilesetkey) const;

    // --- resets -----------------------------------------------------------------------
    void Clear_Items();
    void Clear_World_Variables();

    nlohmann::json to_json() const;
};

// The process's run state.
GameVariables& game_variables();
// Tests start from program-start values.
void reset_game_variables();

}  // namespace vethrim
