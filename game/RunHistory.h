// The history of finished runs: one JSON line per run in "runs.jsonl" of the
// profile folder, with what the Runs tab of the journal lists and draws.
#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vethrim {

// The hero's health, the damage dealt so far and the money, at a second of the run.
struct RunSample {
    long long second = 0;
    long long health = 0;
    long long damage = 0;
    long long money = 0;
    bool operator==(const RunSample&) const = default;
};

struct RunEntry {
    std::string date;  // UTC, "2026-12-30T13:45:07Z"
    uint64_t seed = 0;
    bool daily = false;
    std::string hero, difficulty;
    std::string outcome;  // "victory", "death" or "left"
    long long time = 0;   // seconds
    int stage = 0;
    long long kills = 0, damagedealt = 0, damagetaken = 0;
    std::map<std::string, int> items;
    std::string azulitem;
    std::map<std::string, int> mutations;
    std::string cause;      // what dealt the killing blow, "" when the hero lived
    std::string recording;  // path of the run's recording, "" when none was kept
    std::vector<RunSample> timeline;
    std::vector<long long> stagestarts;  // second of the run each stage began at
};

nlohmann::json run_entry_json(const RunEntry& e);
// False for a line that is not a run entry.
bool parse_run_entry(const std::string& line, RunEntry& out);

// The run now ending, from the run state.
RunEntry current_run_entry(const std::string& outcome, const std::string& recording);
// Seconds each stage lasted, the last one until the run's end.
std::vector<long long> stage_durations(const RunEntry& e);

std::filesystem::path runs_file(const std::filesystem::path& profile_folder);
bool append_run(const std::filesystem::path& file, const RunEntry& e, std::string& error);
// Every entry in file order; a damaged line is skipped (and counted), never the file.
std::vector<RunEntry> read_runs(const std::filesystem::path& file, size_t* skipped = nullptr);

// "2026-12-30T13:45:07Z" and "2026-12-30" of a moment.
std::string utc_date_text(std::time_t when);
std::string utc_day_text(std::time_t when);
// Today's run: the same seed for every player on the same UTC day.
uint64_t daily_seed(const std::string& utc_day);

}  // namespace vethrim
