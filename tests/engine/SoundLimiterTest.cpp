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
