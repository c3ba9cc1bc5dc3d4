// Recordings: a run recorded and replayed ends in the same state, and a file
// that is damaged or from another version is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/Recording.h"
#include "support/GameFixture.h"

namespace {

// Checks that a recording's text form loses nothing, that a profile folder keeps a bounded number
// of recordings, and that altered text or another version is refused. The tests share one sample
// value, which goes through format_recording and back through parse_recording, or to
// keep_recording. The refusal cases start from that good text and break one thing at a time. Some
// get a fresh checksum from resealed, so that the checks behind the checksum are reached.
vethrim::Recording sample() {
    vethrim::Recording r;
    r.version = "1.2.3";
    // The largest 64-bit value: a reader going through a signed or floating type would lose it.
    r.seed = 18446744073709551615ull;
    r.hero = "bounty hunter";
    r.difficulty = "hard";
    r.frames = 300;
    r.unlocks = {{"Characters", {"wayfarer", "bounty hunter"}}, {"Items", {}}};
    r.events = {{5, "Jump", true, 1}, {9, "Move_Right", true, 0.25f}, {12, "Jump", false, 1}};
    r.settings = {{"Graphics", "fpscap", "144"}, {"HUD_Android", "skill0_pos", "(-28, -150)"}};
    eng::InputEvent click;
    click.type = eng::InputType::MouseButton;
    click.code = 1;
    click.pressed = true;
    click.position = {960.5f, 540.25f};
    eng::InputEvent pad;
    pad.code = 2;
    // The frames run 3, 3, 7, 9: two events may share a frame but none goes back, an order the
    // refusal test breaks on purpose.
    r.devices = {{3, eng::InputEvent::key('D', true)},
                 {3, click},
                 {7, eng::InputEvent::axis(0, -0.75f)},
                 {9, pad, vethrim::Recording::DeviceEvent::Kind::PadRemoved}};
    r.pads = {{2, eng::PadStyle::PlayStation}};
    return r;
}

// The text with a change, its checksum made to match again: damage the checksum cannot see.
std::string resealed(const std::string& text, const std::string& from, const std::string& to) {
    vethrim::Recording r;
    // The sum covers all that stands before the last "end ". The searched text must occur there,
    // since replacing at npos throws std::out_of_range.
    std::string body = text.substr(0, text.rfind("end "));
    body.replace(body.find(from), from.size(), to);
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
    return body + "end " + sum + "\n";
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
    EXPECT_EQ(back.settings, r.settings);
    ASSERT_EQ(back.devices.size(), 4u);
    EXPECT_EQ(back.devices[3].kind, vethrim::Recording::DeviceEvent::Kind::PadRemoved);
    EXPECT_EQ(back.devices[3].event.code, 2);
    EXPECT_EQ(back.pads, r.pads);
    EXPECT_EQ(back.devices[0].event.code, 'D');
    EXPECT_EQ(back.devices[1].event.type, eng::InputType::MouseButton);
    EXPECT_FLOAT_EQ(back.devices[1].event.position.y, 540.25f);
    EXPECT_EQ(back.devices[2].frame, 7);
    EXPECT_FLOAT_EQ(back.devices[2].event.value, -0.75f);
}

TEST(Recording, TheProfileKeepsOnlyTheNewestRuns) {
    auto dir = vethrim::testing::temp_folder("kept");
    std::string error;
    // Each run gets its own second, so the names differ although the seed is the same, and the
    // first three are the oldest.
    for (int i = 0; i < int(vethrim::kKeptRecordings) + 3; ++i)
        ASSERT_FALSE(vethrim::keep_recording(dir, sample(), std::time_t(1000000 + i), error).empty()) << error;
    std::ofstream(dir / "notes.txt") << "not a recording\n";
    size_t recordings = 0;
    for (auto& f : std::filesystem::directory_iterator(dir)) recordings += f.path().extension() == ".rec";
    EXPECT_EQ(recordings, vethrim::kKeptRecordings);
    // 1000000 seconds after the epoch is 11 days and 13:46:40, hence the stamp of 12 January for
    // the run with i = 0.
    EXPECT_FALSE(std::filesystem::exists(dir / ("run-19700112T134640Z-" + std::to_string(sample().seed) + ".rec")))
        << "the oldest went";
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
    std::filesystem::remove_all(dir);
}

TEST(Recording, RefusesDamagedAndForeignFiles) {
    const std::string good = vethrim::format_recording(sample());
    std::string flipped = good;
    flipped[good.find("Move_Right")] = 'N';
    // The first five fail on missing or unmatched content. The resealed three have an unknown
    // device word, a frame 2 that follows frame 3, and a pad style of 9 where the sample has 2.
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.size() / 2), "damaged"},
        {good.substr(0, good.rfind("end ")), "damaged"},
        {flipped, "damaged"},
        {"", "damaged"},
        {"vethrim-recording 1\nend 0\n", "damaged"},
        {resealed(good, "3 device key", "3 device wheel"), "damaged"},
        {resealed(good, "7 device pad-axis", "2 device pad-axis"), "damaged"},
        {resealed(good, "pad 2 2", "pad 2 9"), "damaged"},
    };
    for (auto& [text, why] : cases) {
        vethrim::Recording out;
        std::string error;
        EXPECT_FALSE(vethrim::parse_recording(text, "1.2.3", out, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    vethrim::Recording out;
    std::string error;
    // The text is intact here, so the refusal comes from the version alone, and the message must
    // name the one that made the recording.
    EXPECT_FALSE(vethrim::parse_recording(good, "1.2.4", out, error));
    EXPECT_NE(error.find("version 1.2.3"), std::string::npos) << error;
}
