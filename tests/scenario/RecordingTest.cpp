// Recordings: a run recorded and replayed ends in the same state, and a file
// that is damaged or from another version is refused.
#include <gtest/gtest.h>

#include "app/Recording.h"

namespace {

vethrim::Recording sample() {
    vethrim::Recording r;
    r.version = "1.2.3";
    r.seed = 18446744073709551615ull;
    r.hero = "bounty hunter";
    r.difficulty = "hard";
    r.frames = 300;
    r.unlocks = {{"Characters", {"wayfarer", "bounty hunter"}}, {"Items", {}}};
    r.events = {{5, "Jump", true, 1}, {9, "Move_Right", true, 0.25f}, {12, "Jump", false, 1}};
    return r;
}

}  // namespace

TEST(Recording, RoundTripsEverythingItHolds) {
    vethrim::Recording back;
    std::string error;
    ASSERT_TRUE(vethrim::parse_recording(vethrim::format_recording(sample()), "1.2.3", back, error)) << error;
    auto r = sample();
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.hero, r.hero);
    EXPECT_EQ(back.difficulty, r.difficulty);
    EXPECT_EQ(back.stage, "");
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.unlocks, r.unlocks);
    ASSERT_EQ(back.events.size(), 3u);
    EXPECT_EQ(back.events[1].action, "Move_Right");
    EXPECT_FLOAT_EQ(back.events[1].strength, 0.25f);
    EXPECT_FALSE(back.events[2].press);
}

TEST(Recording, RefusesDamagedAndForeignFiles) {
    const std::string good = vethrim::format_recording(sample());
    std::string flipped = good;
    flipped[good.find("Move_Right")] = 'N';
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.size() / 2), "damaged"},
        {good.substr(0, good.rfind("end ")), "damaged"},
        {flipped, "damaged"},
        {"", "damaged"},
        {"vethrim-recording 1\nend 0\n", "damaged"},
    };
    for (auto& [text, why] : cases) {
        vethrim::Recording out;
        std::string error;
        EXPECT_FALSE(vethrim::parse_recording(text, "1.2.3", out, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    vethrim::Recording out;
    std::string error;
    EXPECT_FALSE(vethrim::parse_recording(good, "1.2.4", out, error));
    EXPECT_NE(error.find("version 1.2.3"), std::string::npos) << error;
}
