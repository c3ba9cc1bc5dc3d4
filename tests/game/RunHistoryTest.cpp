// The history of finished runs: a line per run, read back whole, and a
// damaged line costs only itself.
#include <gtest/gtest.h>

#include <fstream>

#include "game/RunHistory.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Writes finished runs to a file as one JSON line each, reads them back beside damaged lines, and
// checks the stage lengths and daily seed worked out from a run or a date. The sample run supplies
// the values that the first two tests compare against. Its seed is the largest unsigned 64-bit
// number, so passing it through a signed or floating type on the way to the file and back would
// show.
RunEntry sample_run() {
    RunEntry e;
    e.date = "2026-12-30T13:45:07Z";
    e.seed = 18446744073709551615ull;
    e.daily = true;
    e.hero = "bounty hunter";
    e.difficulty = "hard";
    e.outcome = "death";
    e.time = 400;
    e.stage = 3;
    e.kills = 120;
    e.damagedealt = 45000;
    e.damagetaken = 900;
    e.items = {{"whetstone", 3}, {"wind_blade", 1}};
    e.azulitem = "Brass_Crown";
    e.mutations = {{"hasten", 2}};
    e.cause = "Vulture";
    e.recording = "/profile/recordings/run-1.rec";
    e.timeline = {{5, 100, 10, 3}, {10, 80, 400, 12}};
    e.stagestarts = {0, 150, 320};
    return e;
}

}  // namespace

TEST(RunHistory, ALineReadsBackToTheSameRunAndDamagedLinesAreSkipped) {
    auto dir = vethrim::testing::temp_folder("runs");
    auto file = runs_file(dir);
    std::string error;
    RunEntry e = sample_run();
    ASSERT_TRUE(append_run(file, e, error)) << error;
    // Serialised once so that half of the line can stand for a write that was cut off.
    std::string good = run_entry_json(e).dump();
    nlohmann::json wrong_type = run_entry_json(e);
    // Three lines that are valid JSON but no valid run: a word in place of a number, a timeline
    // point with two of its four values, and a missing seed.
    wrong_type["kills"] = "many";
    nlohmann::json short_point = run_entry_json(e);
    short_point["timeline"] = {{5, 100}};
    nlohmann::json no_seed = run_entry_json(e);
    no_seed.erase("seed");
    {
        // Append mode keeps the good run already in the file, and the second good run goes in
        // after the damage. Finding both shows that reading goes on past a bad line.
        std::ofstream out(file, std::ios::app);
        for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("not json"), std::string("[1, 2]"),
                                       wrong_type.dump(), short_point.dump(), no_seed.dump()})
            out << bad << "\n";
        out << "\n";  // a blank line is no entry and no damage
    }
    e.outcome = "victory";
    ASSERT_TRUE(append_run(file, e, error)) << error;

    size_t skipped = 0;
    auto runs = read_runs(file, &skipped);
    EXPECT_EQ(skipped, 6u);
    ASSERT_EQ(runs.size(), 2u);
    const RunEntry& r = runs[0];
    EXPECT_EQ(r.seed, sample_run().seed);
    EXPECT_TRUE(r.daily);
    EXPECT_EQ(r.hero, "bounty hunter");
    EXPECT_EQ(r.items, sample_run().items);
    EXPECT_EQ(r.mutations, sample_run().mutations);
    EXPECT_EQ(r.cause, "Vulture");
    EXPECT_EQ(r.timeline, sample_run().timeline);
    EXPECT_EQ(runs[1].outcome, "victory");
    EXPECT_TRUE(read_runs(dir / "missing.jsonl").empty());
    std::filesystem::remove_all(dir);
}

TEST(RunHistory, StagesLastUntilTheNextOneOrTheRunsEnd) {
    RunEntry e = sample_run();
    // Starts at 0, 150 and 320 with the run ending at 400 give 150 - 0, 320 - 150 and 400 - 320.
    EXPECT_EQ(stage_durations(e), (std::vector<long long>{150, 170, 80}));
    e.stagestarts.clear();
    EXPECT_TRUE(stage_durations(e).empty());
}

TEST(RunHistory, TheDailySeedIsTheDaysForEveryone) {
    EXPECT_EQ(daily_seed("2026-12-30"), daily_seed("2026-12-30"));
    EXPECT_NE(daily_seed("2026-12-30"), daily_seed("2026-12-31"));
    EXPECT_EQ(utc_day_text(0), "1970-01-01");
    // 86399 is the last second of the first day counted from 1970, so the date must not have moved
    // on yet.
    EXPECT_EQ(utc_date_text(86399), "1970-01-01T23:59:59Z");
}
