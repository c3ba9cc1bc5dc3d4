/*
 * Builds the run state behind game_variables() and fills its data tables at construction. The
 * constructor writes out heroes, stages, tile tables and loot by hand, takes items, mutations and
 * mobs from their make functions, then has the catalogue texts looked up. Tilesets refer to tile
 * tables by name, so the strings on both sides must agree. During a run the counts change in
 * place; Clear_Items and Clear_World_Variables each undo a different part of that, so a fresh run
 * needs both. to_json gives a snapshot of part of the state.
 */
#include "game/GameVariables.h"

#include <algorithm>
#include <memory>

#include "game/GameSettings.h"

namespace vethrim {

namespace {
// The static is built on first use, so no other global has to be initialised before it. Handing
// out the pointer itself, not the object, lets reset_game_variables swap in a new one.
std::unique_ptr<GameVariables>& variables_holder() {
    static std::unique_ptr<GameVariables> g = std::make_unique<GameVariables>();
    return g;
}

// A biome's tile table: left edge, right edge, then the interior tiles in order.
std::vector<TileRow> make_tile_table(const std::string& folder, const std::string& left, const std::string& right,
                                const std::vector<std::pair<std::string, int>>& interior) {
    // Rows 0 and 1 are the two edges, with weight 0 and interior false; the interior pieces follow
    // in the order given.
    std::vector<TileRow> rows{{folder + left, false, 0}, {folder + right, false, 0}};
    for (auto& [name, weight] : interior) rows.push_back({folder + name, true, weight});
    return rows;
}

// Numbers start at 1, so numbered("PlainsSet", 4) gives PlainsSet1 to PlainsSet4, each with weight
// 10. A count of 0 gives an empty list.
std::vector<std::pair<std::string, int>> numbered(const std::string& stem, int count, int weight = 10) {
    std::vector<std::pair<std::string, int>> out;
    for (int i = 1; i <= count; ++i) out.emplace_back(stem + std::to_string(i), weight);
    return out;
}

HeroRecord hero(const std::string& prefab, const std::string& folder, const std::string& skill_stem,
                const std::string& icon, const std::string& locked_icon, const std::string& prefix,
                const std::string& basic_key, const std::string& skill_key, const std::string& unlock) {
    HeroRecord h;
    h.prefab = prefab;
    // The files count from 1 while the array counts from 0: slot 0 of the wayfarer is
    // "SPRITES/CHARACTERS/WAYFARER/Wayfarer-Skill_1.png", slot 3 ends in "_4.png".
    for (int i = 0; i < 4; ++i) h.sprites[size_t(i)] = folder + skill_stem + std::to_string(i + 1) + ".png";
    h.sprites[4] = "SPRITES/UI/Characters/" + icon;
    h.sprites[5] = "SPRITES/UI/Characters/" + locked_icon;
    h.description = "LANG_" + prefix + "DESCRIPTION";
    h.basicattack = {basic_key + "_1", basic_key + "_2"};
    // The skill number and the text number are both appended to one stem, so "LANG_WAYFARERSKILL"
    // becomes "LANG_WAYFARERSKILL1_1" and "LANG_WAYFARERSKILL1_2".
    h.skill1 = {skill_key + "1_1", skill_key + "1_2"};
    h.skill2 = {skill_key + "2_1", skill_key + "2_2"};
    h.skill3 = {skill_key + "3_1", skill_key + "3_2"};
    h.unlock = unlock;
    return h;
}
}  // namespace

GameVariables& game_variables() { return *variables_holder(); }
// The const members rule out assigning a fresh value over the old object, so the object is
// replaced. References and pointers taken from the earlier game_variables() dangle after this.
void reset_game_variables() { variables_holder() = std::make_unique<GameVariables>(); }

GameVariables::GameVariables() {
    // Listing the keys here at 0 means a snapshot shows them before anything is counted.
    // Clear_World_Variables zeroes the values and keeps the keys.
    statistics = {{"totaldamage", 0},      {"highestdamage", 0},     {"totaldamagereceived", 0},
                  {"highestdamagereceived", 0}, {"totaldebuffdamage", 0}, {"debuffdamagereceived", 0},
                  {"totalkills", 0}};

    // The starting hero, named by player1character's default, is the one with an empty unlock
    // text.
    playercharacters["wayfarer"] =
        hero("CHARACTERS/Players/WayfarerMain", "SPRITES/CHARACTERS/WAYFARER/", "Wayfarer-Skill_", "WayfarerIcon.png",
             "WayfarerIconLocked.png", "WAYFARER", "LANG_DUELING_STRIKES", "LANG_WAYFARERSKILL", "");
    playercharacters["azulmancer"] = hero(
        "CHARACTERS/Players/AzulmancerMain", "SPRITES/CHARACTERS/AZULMANCER/", "Azulmancer-Skill_", "AzulmancerIcon.png",
        "AzulmancerIconLocked.png", "AZULMANCER", "LANG_AZULMANCERBASICATTACK", "LANG_AZULMANCERSKILL",
        "LANG_AZULMANCERUNLOCK");
    playercharacters["marauder"] =
        hero("CHARACTERS/Players/MarauderMain", "SPRITES/CHARACTERS/MARAUDER/", "Marauder-Skill_", "MarauderIcon.png",
             "MaruaderIconLocked.png", "MARAUDER", "LANG_MARAUDERBASICATTACK", "LANG_MARAUDERSKILL",
             "LANG_MARAUDERUNLOCK");
    playercharacters["bounty hunter"] = hero(
        "CHARACTERS/Players/BountyHunterMain", "SPRITES/CHARACTERS/BOUNTYHUNTER/", "BountyHunter-Skill_",
        "BountyHunterIcon.png", "BountyHunterIconLocked.png", "BOUNTYHUNTER", "LANG_BOUNTYHUNTERBASICATTACK",
        "LANG_BOUNTYHUNTERSKILL", "LANG_BOUNTRYHUNTERUNLOCK");
    playercharacters["pathfinder"] = hero(
        "CHARACTERS/Players/PathfinderMain", "SPRITES/CHARACTERS/PATHFINDER/", "Pathfinder_Skill_",
        "PathfinderIcon.png", "PathfinderIconLocked.png", "PATHFINDER", "LANG_PATHFINDEBASICATTACK",
        "LANG_PATHFINDESKILL", "LANG_PATHFINDERUNLOCK");
    playercharacters["nomad"] =
        hero("CHARACTERS/Players/HashashimMain", "SPRITES/CHARACTERS/HASHASHIM/", "Hashashim_Skill_", "NomadIcon.png",
             "NomadIconLocked.png", "HASHASHIM", "LANG_HASHASHIMBASICATTACK", "LANG_HASHASHIMSKILL",
             "LANG_NOMADUNLOCK");

    // Positions here are not tileset numbers. Blood Hills has its own field, bloodhillsstage, so
    // Crater is index 5 in this list but key 6 in tilesets.
    stageindex = {{"WORLD/Plains/WorldMasterPlains"},
                  {"WORLD/Woods/WorldMasterWoods"},
                  {"WORLD/Snowy-Peaks/WorldMasterSnowyPeaks"},
                  {"WORLD/Desert-Wastes/WorldMasterDesertWastes"},
                  {"WORLD/CherryBlossom/WorldMasterCherryBlossom"},
                  {"WORLD/Crater/WorldMasterCrater"},
                  {"WORLD/CathedralofAzul/WorldMasterCathedralofAzul"}};

    // A named copy is needed because one weight differs from the default. Index 2 is the third
    // name, and the nine weights then sum to 85 instead of 90.
    auto desert = numbered("DesertWastesSet", 9);
    desert[2].second = 5;  // DesertWastesSet3 comes up half as often
    tiletables["plainstilesetpaths"] =
        make_tile_table("WORLD/Plains/PreBuilts/", "LeftPlainsEdge", "RightPlainsEdge", numbered("PlainsSet", 4));
    tiletables["woodstilesetpaths"] =
        make_tile_table("WORLD/Woods/PreBuilts/", "LeftWoodsEdge", "RightWoodsEdge", numbered("WoodsSet", 6));
    tiletables["snowypeakstilesetpaths"] = make_tile_table("WORLD/Snowy-Peaks/PreBuilts/", "LeftSnowyPeakEdge",
                                                      "RightSnowyPeakEdge", numbered("Snowy-PeakSet", 10));
    tiletables["desertwastestilesetpaths"] =
        make_tile_table("WORLD/Desert-Wastes/PreBuilts/", "LeftDesertWastesEdge", "RightDesertWastesEdge", desert);
    tiletables["cherryblossomtilesetpaths"] = make_tile_table("WORLD/CherryBlossom/PreBuilts/", "LeftCherryBlossomEdge",
                                                         "RightCherryBlossomEdge", numbered("CherryBlossomSet", 4));
    tiletables["bloodhillstilesetpaths"] = make_tile_table("WORLD/BloodHills/PreBuilts/", "LeftBloodHillsEdge",
                                                      "RightBloodHillsEdge", numbered("BloodHillsSet", 2));
    tiletables["cratertilesetpaths"] =
        make_tile_table("WORLD/Crater/PreBuilts/", "LeftCraterEdge", "RightCraterEdge", numbered("CraterSet", 8));
    tiletables["cathedralofazultilesetpaths"] =
        make_tile_table("WORLD/CathedralofAzul/PreBuilts/", "LeftCathedralofAzulEdge", "RightCathedralofAzulEdge",
                   numbered("CathedralofAzulSet", 8));

    // Each entry pairs a tile table name with a mob set name. The first must match a tiletables
    // key exactly, or tile_table returns null for that number.
    tilesets = {{0, {"plainstilesetpaths", "plainsmobs"}},
                {1, {"woodstilesetpaths", "swampmobs"}},
                {2, {"snowypeakstilesetpaths", "snowypeaksmobs"}},
                {3, {"desertwastestilesetpaths", "desertmobs"}},
                {4, {"cherryblossomtilesetpaths", "cherryblossommobs"}},
                {5, {"bloodhillstilesetpaths", "bloodhillsmobs"}},
                {6, {"cratertilesetpaths", "cratermobs"}},
                {7, {"cathedralofazultilesetpaths", "cathedralofazulmobs"}}};

    // The values are positional: asset, cost, limit per stage, placed, weight, running weight. The
    // combat shrine costs 10, is limited to 3 per stage and has weight 5. The two working fields
    // start at 0. The weights sum to 139, so changing one shifts the share of all the others.
    lootdictionary = {
        {"commonchest", {"WORLD/PROPS/CommonChest", 20, 0, 0, 40, 0}},
        {"uncommonchest", {"WORLD/PROPS/UncommonChest", 32, 0, 0, 2, 0}},
        {"collectordisplay", {"WORLD/PROPS/CollectorsDisplay", 15, 0, 0, 40, 0}},
        {"combatshrine", {"WORLD/PROPS/AzulLocus", 10, 3, 0, 5, 0}},
        {"azulstone", {"WORLD/PROPS/AzulOrbPlinth", 28, 3, 0, 8, 0}},
        {"stabilizer", {"WORLD/PROPS/StabilizingPool", 10, 1, 0, 2, 0}},
        {"upgradealtar", {"WORLD/PROPS/SacrificialAltar", 10, 1, 0, 2, 0}},
        {"calmingaltar", {"WORLD/PROPS/StabilizationTower", 10, 1, 0, 2, 0}},
        {"unknownshrine", {"WORLD/PROPS/ShrineToTheUnknownGod", 12, 0, 0, 7, 0}},
        {"redladyshrine", {"WORLD/PROPS/ShrineToTheRedLady", 25, 1, 0, 1, 0}},
        {"itemtrader", {"WORLD/PROPS/ItemTrader", 10, 0, 0, 10, 0}},
        {"dustpile", {"WORLD/PROPS/AzulDustPile", 5, 0, 0, 20, 0}},
    };

    itemlist = make_itemlist();
    azulitemlist = make_azulitemlist();
    mutationlist = make_mutationlist();
    mutationtierchance = make_mutationtierchance();
    allmobs = make_allmobs();
    // Takes allmobs as its source, so allmobs has to be filled on the line before.
    mobsets = make_mobsets(allmobs);
    elitemobtypes = make_elitemobtypes();
    bossmusicpaths = make_bossmusicpaths();
    // Comes after the item, Azul item and mutation lists are filled, since it walks their records;
    // run earlier it would find nothing to look up.
    Translate_Catalogues();
}

void GameVariables::Set_Available_Items() {
    const auto& profile = game_settings();
    // Overwrites the mark in both directions, so an item the profile does not hold as unlocked
    // goes back to locked. available_items reads these marks, so call this before drawing from it.
    for (auto& [key, record] : itemlist) record.unlocked = profile.item_unlocked(key);
}

void GameVariables::Set_Available_Azul_Items() {
    const auto& profile = game_settings();
    // Same rule as for the items, with the profile's separate answer for Azul items.
    for (auto& [key, record] : azulitemlist) record.unlocked = profile.azul_item_unlocked(key);
}

void GameVariables::Translate_Catalogues() {
    for (auto& [_, record] : itemlist) record.look_up_texts();
    for (auto& [_, record] : azulitemlist) record.look_up_texts();
    for (auto& [_, record] : mutationlist) record.look_up_texts();
}

// A known item with no copies also reads 0; use item() to tell it from an unknown key.
int GameVariables::item_count(std::string_view key) const {
    const ItemRecord* r = itemlist.find(key);
    return r ? r->count : 0;
}

void GameVariables::set_item_count(std::string_view key, int n) {
    // Negative counts are stored as 0, so taking 3 from a stack of 2 leaves 0. itemorder is not
    // touched here: an item whose key is missing from it is left out of the run's history entry,
    // whatever its count.
    if (ItemRecord* r = itemlist.find(key)) r->count = std::max(0, n);
}

int GameVariables::mutation_count(std::string_view key) const {
    const MutationRecord* r = mutationlist.find(key);
    return r ? r->count : 0;
}

void GameVariables::set_mutation_count(std::string_view key, int n) {
    // Clamped like the item counts, and mutationorder is likewise left to the caller.
    if (MutationRecord* r = mutationlist.find(key)) r->count = std::max(0, n);
}

// The list is built anew on each call and holds copies of the keys. It is empty when nothing of
// the tier is unlocked, so check that before picking an index.
std::vector<std::string> GameVariables::available_items(int tier) const {
    std::vector<std::string> out;
    for (auto& [key, record] : itemlist)
        if (record.tier == tier && record.unlocked) out.push_back(key);
    return out;
}

// Two lookups: number to table name, then name to rows. Key 3 leads to "desertwastestilesetpaths"
// and its eleven rows, two edges and nine interior pieces. Null means either step failed. The
// pointer refers into tiletables, so it must not outlive a reset_game_variables call.
const std::vector<TileRow>* GameVariables::tile_table(int tilesetkey) const {
    auto b = tilesets.find(tilesetkey);
    if (b == tilesets.end()) return nullptr;
    auto t = tiletables.find(b->second.tiletable);
    return t == tiletables.end() ? nullptr : &t->second;
}

void GameVariables::Clear_Items() {
    // Clears the stack counts and leaves the unlock marks, which come from the profile and not
    // from the run.
    for (auto& [_, record] : itemlist) record.count = 0;
    itemorder.clear();
    // The icon order goes here, but the mutation counts themselves are cleared in
    // Clear_World_Variables.
    mutationorder.clear();
    player1azulitem.reset();
    // With no Azul item held the tier is 0, which differs from the 1 a newly built state starts
    // with.
    player1azultier = 0;
    unlockeditems.clear();
    unlockedazulitems.clear();
    unlockedcharacters.clear();
}

// Leaves basedifficulty, runseed, the chosen hero and the flags such as devmode as they are, so
// those choices carry over to the next run.
void GameVariables::Clear_World_Variables() {
    runtimeseconds = runtimeminutes = stage = nextstageindex = 0;
    playerexperience = 0;
    playerlevel = 1;
    previouslevelthreshold = 0;
    // Level 1 again spans 0 to 300 experience, the same values a new object has.
    levelthreshold = baselevelthreshold;
    difficulty = 1.0;
    money = azulstone = stabilizationcount = 0;
    intensity = 0;
    mutationactivation = 0;
    for (auto& [_, v] : statistics) v = 0;
    for (auto& [_, record] : mutationlist) record.count = 0;
    // Set dailyrun and runrandom for a new run after this call, or they are lost.
    dailyrun = false;
    runrandom.reset();
    runtimeline.clear();
    stagestarts.clear();
    causeofdeath.clear();
}

nlohmann::json GameVariables::to_json() const {
    nlohmann::json j;
    j["runseed"] = runseed;
    j["runtimeseconds"] = runtimeseconds;
    j["runtimeminutes"] = runtimeminutes;
    j["stage"] = stage;
    j["nextstageindex"] = nextstageindex;
    j["money"] = money;
    j["azulstone"] = azulstone;
    j["stabilizationcount"] = stabilizationcount;
    j["basedifficulty"] = basedifficulty;
    j["difficulty"] = difficulty;
    j["intensity"] = intensity;
    j["mutationactivation"] = mutationactivation;
    j["playerexperience"] = playerexperience;
    j["playerlevel"] = playerlevel;
    j["levelthreshold"] = levelthreshold;
    j["previouslevelthreshold"] = previouslevelthreshold;
    j["player1character"] = player1character;
    // Both branches are wrapped as json so that the conditional has one type; no Azul item is
    // written as null.
    j["player1azulitem"] = player1azulitem ? nlohmann::json(*player1azulitem) : nlohmann::json(nullptr);
    j["player1azultier"] = player1azultier;
    j["unlockeditems"] = unlockeditems;
    j["unlockedazulitems"] = unlockedazulitems;
    j["unlockedcharacters"] = unlockedcharacters;
    j["statistics"] = statistics;
    // Starting from an object makes an empty inventory come out as {} and not null. Items with
    // count 0 are left out.
    nlohmann::json held = nlohmann::json::object();
    for (auto& [key, record] : itemlist)
        if (record.count > 0) held[key] = record.count;
    j["itemlist"] = held;
    j["itemorder"] = itemorder;
    nlohmann::json mutations = nlohmann::json::object();
    // Unlike the items, mutations are written even at count 0, so the snapshot lists the whole
    // catalogue.
    for (auto& [key, record] : mutationlist) mutations[key] = record.count;
    j["mutationlist"] = mutations;
    j["mutationorder"] = mutationorder;
    j["devmode"] = devmode;
    j["disablespawns"] = disablespawns;
    j["disableprops"] = disableprops;
    return j;
}

}  // namespace vethrim
