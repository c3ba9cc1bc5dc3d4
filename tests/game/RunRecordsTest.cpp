// What a finished run writes into the profile and what the end-of-run screen
// lists beside it.
#include <gtest/gtest.h>

#include "game/ui/RunRecords.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

using RunRecords = GameFixture;

// Ends runs with known statistics and checks the bests and lifetime totals written to the profile,
// and the lines the end screen shows. End_Of_Run_Lines reads the stored bests, so it has to be
// called before Set_Records replaces them.
TEST_F(RunRecords, BestsAreKeptOnlyWhenStrictlyBeatenAndTotalsAlwaysAdd) {
    struct Case {
        int64_t stored, run, best_after;
    } cases[] = {{10, 11, 11}, {10, 10, 10}, {10, 3, 10}};
    auto& p = game_settings();
    auto& gv = game_variables();
    gv.player1character = "nomad";
    int64_t lifetime = 0;
    for (auto& c : cases) {
        // Only the best is put back for each case. The lifetime total runs on through 11, 21 and
        // 24.
        p.Save_Value("Records", "totalkills", c.stored);
        gv.statistics["totalkills"] = c.run;
        Set_Records();
        lifetime += c.run;
        // A second settings object on the same folder reads what reached the disk, not what the
        // live profile holds in memory.
        GameSettings disk(profile_dir_);
        disk.start();
        EXPECT_EQ(disk.get_int("Records", "totalkills"), c.best_after) << c.run;
        EXPECT_EQ(disk.get_int("LifetimeRecords", "kills"), lifetime);
        EXPECT_EQ(disk.get_int("nomad", "kills"), lifetime);  // the Hashashim's own section
    }
}

TEST_F(RunRecords, TheScreenShowsTheEarlierBestEvenWhenThisRunBeatsIt) {
    auto& p = game_settings();
    auto& gv = game_variables();
    p.Save_Value("Records", "timesurvived", int64_t(65));
    p.Save_Value("Records", "highestdamage", int64_t(40));
    // 2 minutes and 5 seconds are stored as 125 seconds, and the earlier best of 65 is shown as
    // 1:05.
    gv.runtimeminutes = 2;
    gv.runtimeseconds = 5;
    gv.statistics["highestdamage"] = 90;
    gv.itemlist.begin()->second.count = 3;
    auto lines = End_Of_Run_Lines("2:05");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].current, "2:05");
    EXPECT_EQ(lines[0].best, "(1:05)");
    EXPECT_EQ(lines[3].current, "90");
    EXPECT_EQ(lines[3].best, "   (40)");
    EXPECT_EQ(lines[8].current, "3");
    Set_Records();
    EXPECT_EQ(p.get_int("Records", "timesurvived"), 125);
    EXPECT_EQ(p.get_int("Records", "highestdamage"), 90);
    EXPECT_EQ(p.get_int("LifetimeRecords", "time"), 125);
    EXPECT_EQ(p.get_int("Records", "totalitems"), 3);
}
