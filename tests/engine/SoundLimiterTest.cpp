// One sound made by many things at once: the limiter lets a few voices of it
// through and spaces their starts, and never holds back another sound.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"

namespace {

TEST(SoundLimiter, CapsVoicesAndSpacesStartsPerSound) {
    struct Case {
        const char* what;
        const char* sound;
        double now;
        int sounding;
        bool admitted;
    };
    // Run in order against one limiter of 3 voices and a 0.05 s gap.
    const Case cases[] = {
        {"the first start", "Hit", 0.0, 0, true},
        {"the same step again", "Hit", 0.0, 1, false},
        {"another sound in that step", "Jump", 0.0, 0, true},
        {"just inside the gap", "Hit", 0.049, 1, false},
        {"after the gap", "Hit", 0.05, 1, true},
        {"all voices busy", "Hit", 1.0, 3, false},
        {"a voice free again", "Hit", 1.0, 2, true},
    };
    eng::SoundLimiter limiter(3, 0.05);
    for (const Case& c : cases) EXPECT_EQ(limiter.admit(c.sound, c.now, c.sounding), c.admitted) << c.what;
}

TEST(SoundLimiter, AHundredHitsInOneStepMakeOneSound) {
    eng::SoundLimiter limiter;
    int started = 0;
    for (int i = 0; i < 100; ++i) started += limiter.admit("AUDIO/Hit", 2.0, started);
    EXPECT_EQ(started, 1);
}

TEST(SoundLimiter, VariedPitchStaysInItsSpreadAndLeavesTheRunsRandomAlone) {
    eng::AudioServer a;
    const eng::Random before = eng::rng();
    EXPECT_EQ(a.varied_pitch(0), 1.0f);
    float low = 2, high = 0;
    for (int i = 0; i < 200; ++i) {
        float p = a.varied_pitch(0.1f);
        low = std::min(low, p), high = std::max(high, p);
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    EXPECT_LT(low, 0.95f) << "it does vary";
    EXPECT_GT(high, 1.05f);
    eng::Random expected = before;
    EXPECT_EQ(eng::rng().randi(), expected.randi()) << "the run's own draws are untouched";
}

}  // namespace

namespace {

// The final mix, made 12 dB down and brought back up: quiet passages come
// through exactly, a pile-up never reaches full scale, both channels keep
// their balance while held down, and the gain comes back after the peak.
TEST(PeakLimiter, BringsTheMixUpWithoutClipping) {
    eng::PeakLimiter limiter(4.0f, 0.89f, 0.08, 44100);
    const int ceiling = int(0.89f * 32768) + 1;
    std::vector<int16_t> quiet(2 * 4410, 0);
    for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = int16_t(i % 2 ? -1000 : 1000);
    limiter.process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_EQ(quiet[0], 4000);
    EXPECT_EQ(quiet[1], -4000);

    // Left at half scale (twice full scale once made up), right a quarter of it.
    std::vector<int16_t> loud(2 * 4410);
    for (size_t f = 0; f < loud.size() / 2; ++f) {
        const int16_t v = int16_t(f % 2 ? 16000 : -16000);
        loud[2 * f] = v, loud[2 * f + 1] = int16_t(v / 4);
    }
    limiter.process(loud.data(), loud.size() / 2, 2);
    for (size_t f = 0; f < loud.size() / 2; ++f) {
        ASSERT_LE(std::abs(int(loud[2 * f])), ceiling) << "frame " << f;
        EXPECT_NEAR(loud[2 * f] / 4.0, loud[2 * f + 1], 1.0) << "the balance holds";
    }
    EXPECT_LT(limiter.reduction(), 0.5f);

    std::vector<int16_t> after(2 * 22050, 1000);  // half a second of quiet
    limiter.process(after.data(), after.size() / 2, 2);
    EXPECT_NEAR(after.back(), 4000, 40) << "the gain has come back";
}

}  // namespace
