/*
 * Turns a sound kind into samples in three steps: a list of swept tones and an optional noise
 * burst is picked, their times and frequencies are scaled by the pitch, and one loop adds them up
 * frame by frame. Each tone carries a running phase from frame to frame, so the frames have to be
 * computed in order. The noise starts from a fixed seed, so the same arguments give the same
 * samples.
 */
#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr float kTau = 6.2831853f;

// Softens the first and last milliseconds so the sound does not click.
float edges(float t, float length) {
    // Rises over the first 4 ms and falls over the last 8 ms, the lowest of the three winning: 2
    // ms into a long tone gives 0.5.
    return std::min({1.0f, t / 0.004f, (length - t) / 0.008f});
}

struct Tone {
    float start, length, freq, freq_end, level;
    bool square = false;
};

float tone_sample(const Tone& n, float t, float& phase, float dt) {
    if (t < n.start || t >= n.start + n.length) return 0;
    float u = (t - n.start) / n.length;
    float f = n.freq + (n.freq_end - n.freq) * u;
    // The phase is summed step by step because the frequency slides; taking the sine of f * t
    // instead would distort the sweep.
    phase += kTau * f * dt;
    float wave = n.square ? (std::sin(phase) >= 0 ? 0.6f : -0.6f) : std::sin(phase);
    return wave * n.level * std::exp(-3.0f * u) * edges(t - n.start, n.length);
}
}  // namespace

std::vector<int16_t> synthesize(eng::SoundKind kind, int rate, float pitch) {
    using eng::SoundKind;
    if (kind == SoundKind::Other || rate <= 0) return {};
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    std::vector<Tone> tones;
    float noise_level = 0, noise_length = 0;
    switch (kind) {
        case SoundKind::Hit:
            tones = {{0, 0.14f, 180, 55, 0.8f}};
            noise_level = 0.45f;
            noise_length = 0.09f;
            break;
        case SoundKind::Jump: tones = {{0, 0.16f, 280, 720, 0.35f, true}}; break;
        case SoundKind::Pickup: tones = {{0, 0.07f, 988, 988, 0.45f}, {0.06f, 0.12f, 1319, 1319, 0.45f}}; break;
        case SoundKind::LevelUp:
            tones = {{0, 0.12f, 523, 523, 0.4f, true},
                     {0.09f, 0.12f, 659, 659, 0.4f, true},
                     {0.18f, 0.12f, 784, 784, 0.4f, true},
                     {0.27f, 0.3f, 1047, 1047, 0.45f, true}};
            break;
        case SoundKind::Menu: tones = {{0, 0.05f, 660, 700, 0.3f}}; break;
        case SoundKind::Shot:
            // A powder crack over a low boom.
            tones = {{0, 0.22f, 110, 38, 0.7f}};
            noise_level = 0.9f;
            noise_length = 0.16f;
            break;
        case SoundKind::Other: break;
    }
    float length = noise_length;
    for (auto& t : tones) length = std::max(length, t.start + t.length);
    // Pitch changes speed and frequency together: at pitch 2 the 0.14 s hit starting at 180 Hz
    // becomes 0.07 s starting at 360 Hz.
    length /= pitch;
    for (auto& t : tones) {
        t.start /= pitch;
        t.length /= pitch;
        t.freq *= pitch;
        t.freq_end *= pitch;
    }
    noise_length /= pitch;

    // The extra frame keeps the result from being empty at very low rates.
    const int frames = static_cast<int>(length * rate) + 1;
    const float dt = 1.0f / rate;
    std::vector<float> phases(tones.size(), 0);
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    uint32_t seed = 0x9e3779b9u;
    float lowpass = 0;
    for (int i = 0; i < frames; ++i) {
        float t = i * dt, s = 0;
        for (size_t k = 0; k < tones.size(); ++k) s += tone_sample(tones[k], t, phases[k], dt);
        if (t < noise_length) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits of the seed become a value from -1 to just below 1.
            float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            lowpass += (white - lowpass) * 0.35f;  // a duller crack reads as impact, not hiss
            s += lowpass * noise_level * std::exp(-40.0f * t) * edges(t, noise_length);
        }
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 26000));
        out[2 * i] = out[2 * i + 1] = v;
    }
    return out;
}

}  // namespace plat
