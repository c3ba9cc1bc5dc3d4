/*
 * Turns the run state into a history entry, stores entries as lines of JSON and reads them back.
 * current_run_entry copies what it needs from game_variables(), append_run adds it to the file,
 * and read_runs passes each non-blank line to parse_run_entry. The key names in the writer and the
 * parser must stay in step. The date helpers also supply the day text that daily_seed hashes.
 */
#include "game/RunHistory.h"

#include <fstream>

#include "game/GameVariables.h"
#include "game/ui/RunRecords.h"

namespace vethrim {

nlohmann::json run_entry_json(const RunEntry& e) {
    nlohmann::json j;
    j["date"] = e.date;
    j["seed"] = e.seed;
    j["daily"] = e.daily;
    j["hero"] = e.hero;
    j["difficulty"] = e.difficulty;
    j["outcome"] = e.outcome;
    j["time"] = e.time;
    j["stage"] = e.stage;
    j["kills"] = e.kills;
    j["damagedealt"] = e.damagedealt;
    j["damagetaken"] = e.damagetaken;
    j["items"] = e.items;
    j["azulitem"] = e.azulitem;
    j["mutations"] = e.mutations;
    j["cause"] = e.cause;
    j["recording"] = e.recording;
    nlohmann::json t = nlohmann::json::array();
    // Each sample is a bare array in the order second, health, damage, money, so [60, 80, 1500,
    // 40] is the state at second 60. The parser relies on that order.
    for (auto& s : e.timeline) t.push_back({s.second, s.health, s.damage, s.money});
    j["timeline"] = t;
    j["stagestarts"] = e.stagestarts;
    return j;
}

bool parse_run_entry(const std::string& line, RunEntry& out) {
    // With exceptions turned off, broken JSON gives a discarded value, which the object check
    // below rejects.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    try {
        // Filled apart from out, so a line that fails halfway leaves the caller's entry untouched.
        RunEntry e;
        e.date = j.at("date").get<std::string>();
        e.seed = j.at("seed").get<uint64_t>();
        // The one optional key: a line without it counts as a normal run. The others go through
        // at(), which throws when the key is absent.
        e.daily = j.value("daily", false);
        e.hero = j.at("hero").get<std::string>();
        e.difficulty = j.at("difficulty").get<std::string>();
        e.outcome = j.at("outcome").get<std::string>();
        e.time = j.at("time").get<long long>();
        e.stage = j.at("stage").get<int>();
        e.kills = j.at("kills").get<long long>();
        e.damagedealt = j.at("damagedealt").get<long long>();
        e.damagetaken = j.at("damagetaken").get<long long>();
        e.items = j.at("items").get<std::map<std::string, int>>();
        e.azulitem = j.at("azulitem").get<std::string>();
        e.mutations = j.at("mutations").get<std::map<std::string, int>>();
        e.cause = j.at("cause").get<std::string>();
        e.recording = j.at("recording").get<std::string>();
        for (auto& s : j.at("timeline")) {
            auto v = s.get<std::vector<long long>>();
            if (v.size() != 4) return false;
            e.timeline.push_back({v[0], v[1], v[2], v[3]});
        }
        e.stagestarts = j.at("stagestarts").get<std::vector<long long>>();
        out = std::move(e);
        return true;
    } catch (const nlohmann::json::exception&) {
        // A missing key and a value of the wrong type both end up here, so one bad field rejects
        // the whole line.
        return false;
    }
}

// Call it before the run state is cleared; afterwards the counts, timeline and stage starts are
// gone.
RunEntry current_run_entry(const std::string& outcome, const std::string& recording) {
    const auto& gv = game_variables();
    auto stat = [&](const char* key) {
        auto it = gv.statistics.find(key);
        return it == gv.statistics.end() ? 0LL : it->second;
    };
    RunEntry e;
    e.date = utc_date_text(std::time(nullptr));
    e.seed = gv.runseed;
    e.daily = gv.dailyrun;
    e.hero = gv.player1character;
    // Finds the name by exact comparison, so basedifficulty has to be one of the table's factors:
    // 0.8 gives "normal". Another value leaves the name empty.
    for (auto& [name, d] : gv.difficultydictionary)
        if (d.factor == gv.basedifficulty) e.difficulty = name;
    e.outcome = outcome;
    e.time = run_seconds();
    e.stage = gv.stage;
    e.kills = stat("totalkills");
    e.damagedealt = stat("totaldamage");
    e.damagetaken = stat("totaldamagereceived");
    // itemorder can name items that are no longer held, so the count is checked. The entry's map
    // sorts by key, and the pick-up order is not kept.
    for (auto& key : gv.itemorder)
        if (int n = gv.item_count(key); n > 0) e.items[key] = n;
    e.azulitem = gv.player1azulitem.value_or("");
    for (auto& key : gv.mutationorder)
        if (const MutationRecord* m = gv.mutation(key); m && m->count > 0) e.mutations[key] = m->count;
    // Text left in causeofdeath is dropped for other outcomes.
    e.cause = outcome == "death" ? gv.causeofdeath : "";
    e.recording = recording;
    e.timeline = gv.runtimeline;
    e.stagestarts = gv.stagestarts;
    return e;
}

std::vector<long long> stage_durations(const RunEntry& e) {
    std::vector<long long> out;
    for (size_t i = 0; i < e.stagestarts.size(); ++i) {
        // Starts 0, 180 and 400 with an end at 550 give 180, 220 and 150 seconds.
        long long end = i + 1 < e.stagestarts.size() ? e.stagestarts[i + 1] : e.time;
        // A start later than the end counts as 0 seconds, not as a negative time.
        out.push_back(std::max(0LL, end - e.stagestarts[i]));
    }
    return out;
}

std::filesystem::path runs_file(const std::filesystem::path& profile_folder) { return profile_folder / "runs.jsonl"; }

bool append_run(const std::filesystem::path& file, const RunEntry& e, std::string& error) {
    std::error_code ignore;
    // The error is ignored because opening the file below fails if the folder is not there.
    std::filesystem::create_directories(file.parent_path(), ignore);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // dump() without an indent writes one line and escapes line breaks inside strings, which keeps
    // one entry to a line.
    if (out) out << run_entry_json(e).dump() << "\n";
    if (!out) {
        error = "cannot add the run to " + file.string();
        return false;
    }
    return true;
}

std::vector<RunEntry> read_runs(const std::filesystem::path& file, size_t* skipped) {
    std::vector<RunEntry> out;
    // Set to zero first, so the count covers this read alone. A missing file gives an empty list
    // and a count of 0.
    if (skipped) *skipped = 0;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines, also those with a carriage return, are not counted as damaged.
        if (line.empty() || line == "\r") continue;
        RunEntry e;
        if (parse_run_entry(line, e))
            out.push_back(std::move(e));
        else if (skipped)
            ++*skipped;
    }
    return out;
}

static std::string utc_text(std::time_t when, const char* format) {
    std::tm tm{};
    gmtime_r(&when, &tm);
    char buf[32];
    // strftime returns the length written, or 0 if the text does not fit, which gives an empty
    // string. The longer format needs 20 characters.
    return std::string(buf, std::strftime(buf, sizeof buf, format, &tm));
}

std::string utc_date_text(std::time_t when) { return utc_text(when, "%Y-%m-%dT%H:%M:%SZ"); }
std::string utc_day_text(std::time_t when) { return utc_text(when, "%Y-%m-%d"); }

uint64_t daily_seed(const std::string& utc_day) {
    // FNV-1a of the day's text: stable on every machine and every build.
    uint64_t h = 1469598103934665603ull;
    // Expects the day alone, as utc_day_text gives it; a time of day in the text would change the
    // seed. Unsigned bytes and wrapping 64-bit arithmetic keep the result equal across platforms.
    // Changing the prefix changes the seed of each day.
    for (unsigned char c : "vethrim daily " + utc_day) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace vethrim
