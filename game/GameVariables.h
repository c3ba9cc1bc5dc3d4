// The one global holder of the current run: clock, currencies, difficulty,
// the hero's progress, per-run lists and flags, and the game's data tables.
// It lives for the whole program; only the two reset operations clear it.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Signal.h"
#include "game/RunHistory.h"
#include "game/catalogues/AzulItems.h"
#include "game/catalogues/Catalogue.h"
#include "game/catalogues/Items.h"
#include "game/catalogues/Mobs.h"
#include "game/catalogues/Mutations.h"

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

    // --- the run's seed and what its history keeps ------------------------------------------
    uint64_t runseed = 0;
    bool dailyrun = false;
    // The random source as the run's first stage must find it: the stage enters
    // at the end of a frame whose other objects may still draw from it.
    std::optional<eng::Random> runrandom;
    std::vector<RunSample> runtimeline;
    std::vector<long long> stagestarts;
    std::string causeofdeath;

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

    const std::vector<TileRow>* tile_table(int tilesetkey) const;

    // Items: stack counts, the profile's unlock marks and the order of first pick-up.
    Catalogue<ItemRecord> itemlist;
    const std::array<int, 3> tierbasecost{45, 90, 135};
    std::vector<std::string> itemorder;
    // Every item's unlock mark from the profile's "Items" section.
    void Set_Available_Items();

    // Azul relics; the slot is player1azulitem / player1azultier.
    Catalogue<AzulItemRecord> azulitemlist;
    void Set_Available_Azul_Items();

    // Mutations: the run's counts, the order their icons were first shown, the draw's tier weights.
    Catalogue<MutationRecord> mutationlist;
    std::vector<std::string> mutationorder;
    std::map<int, TierChance> mutationtierchance;

    // Mobs by key, the biome sets named by `tilesets`, elites and boss music.
    MobSet allmobs;
    Catalogue<MobSet> mobsets;
    Catalogue<EliteType> elitemobtypes;
    Catalogue<std::string> bossmusicpaths;

    // The catalogues' texts for the string table's current locale; run once the
    // stored language is applied (the constructor ran before it was).
    void Translate_Catalogues();

    // Unknown keys read 0 and are not written.
    int item_count(std::string_view key) const;
    void set_item_count(std::string_view key, int n);
    int mutation_count(std::string_view key) const;
    void set_mutation_count(std::string_view key, int n);
    // Unlocked items of a tier, in catalogue order: what a draw of that tier chooses from.
    std::vector<std::string> available_items(int tier) const;

    ItemRecord* item(std::string_view key) { return itemlist.find(key); }
    const ItemRecord* item(std::string_view key) const { return itemlist.find(key); }
    AzulItemRecord* azul_item(std::string_view key) { return azulitemlist.find(key); }
    const AzulItemRecord* azul_item(std::string_view key) const { return azulitemlist.find(key); }
    MutationRecord* mutation(std::string_view key) { return mutationlist.find(key); }
    const MutationRecord* mutation(std::string_view key) const { return mutationlist.find(key); }
    const MobRecord* mob(std::string_view key) const { return allmobs.find(key); }
    const MobSet* mob_set(std::string_view name) const { return mobsets.find(name); }
    const EliteType* elite_type(std::string_view key) const { return elitemobtypes.find(key); }
    const std::string* boss_music(std::string_view key) const { return bossmusicpaths.find(key); }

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
