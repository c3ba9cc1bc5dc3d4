/*
 * Reads the current run's counters from the game variables and either lists them beside the stored
 * bests or merges them into the profile. End_Of_Run_Lines only reads, so it has to run before
 * Set_Records, after which the bests already include this run. Set_Records adds to running totals
 * each time it is called, so a second call for the same run would count that run twice.
 */
#include "game/ui/RunRecords.h"

#include <tuple>

#include "game/GameSettings.h"
#include "game/GameVariables.h"

namespace vethrim {

namespace {

// A counter missing from the statistics reads as 0, so its line still appears.
long long stat(const char* key) {
    const auto& s = game_variables().statistics;
    auto it = s.find(key);
    return it == s.end() ? 0 : it->second;
}

// Minutes are not folded into hours: 3725 seconds reads 62:05.
std::string clock_text(long long seconds) {
    long long s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string best_text(long long v) { return "   (" + std::to_string(v) + ")"; }

}  // namespace

long long run_seconds() {
    const auto& gv = game_variables();
    return gv.runtimeminutes * 60LL + gv.runtimeseconds;
}

// Adds up stack counts, not entries: stacks of 3 and 2 give 5. Any negative tier takes in all
// tiers.
long long run_items(int tier) {
    long long n = 0;
    for (auto& [_, r] : game_variables().itemlist)
        if (tier < 0 || r.tier == tier) n += r.count;
    return n;
}

long long run_mutations(int tier) {
    long long n = 0;
    for (auto& [_, r] : game_variables().mutationlist)
        if (tier < 0 || r.tier == tier) n += r.count;
    return n;
}

std::vector<RecordLine> End_Of_Run_Lines(const std::string& timetext) {
    const auto& p = game_settings();
    auto best = [&](const char* key) { return p.get_int("Records", key); };
    std::vector<RecordLine> lines;
    lines.push_back({"Time survived", timetext, "(" + clock_text(best("timesurvived")) + ")"});
    const std::pair<const char*, const char*> stats[] = {
        {"Kills", "totalkills"},
        {"Damage dealt", "totaldamage"},
        {"Highest hit dealt", "highestdamage"},
        {"Damage taken", "totaldamagereceived"},
        {"Highest hit taken", "highestdamagereceived"},
        {"Damage over time dealt", "totaldebuffdamage"},
        {"Damage over time taken", "debuffdamagereceived"},
    };
    // The statistics keys and the Records keys are the same words.
    for (auto& [label, key] : stats) lines.push_back({label, std::to_string(stat(key)), best_text(best(key))});
    lines.push_back({"Items", std::to_string(run_items()), best_text(best("totalitems"))});
    lines.push_back({"Mutations", std::to_string(run_mutations()), best_text(best("totalmutations"))});
    return lines;
}

void Set_Records() {
    auto& p = game_settings();
    const std::string hero = game_variables().player1character;
    // A hero name outside playercharacters adds to the lifetime totals only.
    const bool ownsection = game_variables().playercharacters.count(hero) != 0;
    auto add = [&](const char* key, long long v) {
        p.add_value("LifetimeRecords", key, v);
        if (ownsection) p.add_value(hero, key, v);
    };
    auto keep_best = [&](const char* key, long long v) {
        if (v > p.get_int("Records", key)) p.Save_Value("Records", key, v);
    };
    // Each row holds the statistics key, the key of the running total and the key of the best. The
    // highest hits have no total, as adding up the peaks of several runs would mean nothing.
    const std::tuple<const char*, const char*, const char*> stats[] = {
        {"totalkills", "kills", "totalkills"},
        {"totaldamage", "damage", "totaldamage"},
        {"highestdamage", nullptr, "highestdamage"},
        {"totaldamagereceived", "damagereceived", "totaldamagereceived"},
        {"highestdamagereceived", nullptr, "highestdamagereceived"},
        {"totaldebuffdamage", "dot", "totaldebuffdamage"},
        {"debuffdamagereceived", "dotreceived", "debuffdamagereceived"},
    };
    for (auto& [key, total, record] : stats) {
        long long v = stat(key);
        if (total) add(total, v);
        keep_best(record, v);
    }
    // Run time is both summed and kept as a best, but it comes from the clock and not the
    // statistics, so it stands outside the table.
    add("time", run_seconds());
    keep_best("timesurvived", run_seconds());
    keep_best("stages", game_variables().stage);
    keep_best("totalitems", run_items());
    // Tiers 0, 1 and 2 are common, uncommon and rare, for items and mutations alike.
    keep_best("totalcommonitems", run_items(0));
    keep_best("totaluncommonitems", run_items(1));
    keep_best("totalrareitems", run_items(2));
    keep_best("totalmutations", run_mutations());
    keep_best("totalcommonmutations", run_mutations(0));
    keep_best("totaluncommonmutations", run_mutations(1));
    keep_best("totalraremutations", run_mutations(2));
    // Saved once, after every total and best is in place.
    p.Save_Config();
}

void Count_Game() {
    auto& p = game_settings();
    p.add_value("LifetimeRecords", "games", 1);
    const std::string& hero = game_variables().player1character;
    // The same membership test as in Set_Records, so a hero's games and totals are kept for the
    // same heroes.
    if (game_variables().playercharacters.count(hero)) p.add_value(hero, "games", 1);
}

}  // namespace vethrim
