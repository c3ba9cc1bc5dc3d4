/*
 * Turns a sound's decibels and pitch spread into one call to the engine's audio. Sounds made in
 * the world also get their loudness and pan from the source's position and pass through a per-step
 * list in g_step, which drops repeats and any beyond the limit.
 */
#include "game/Sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"

namespace vethrim {

// Twenty decibels are a factor of ten: 0 dB gives 1, -20 dB gives 0.1.
float db_gain(float db) { return std::pow(10.0f, db / 20.0f); }

namespace {

// The world's sounds started in the current step of a tree.
struct StepSounds {
    const eng::SceneTree* tree = nullptr;
    uint64_t step = 0;
    std::vector<std::string> started;
};
StepSounds g_step;
}  // namespace

void play(const Sfx& sound) { play_sound(sound.path, sound.volume_db, sound.pitch_spread); }

void play_sound(const std::string& path, float volume_db, float pitch_spread) {
    auto& audio = eng::audio();
    audio.play_sound(path, eng::SoundKind::Other, {.volume = db_gain(volume_db), .pitch = audio.varied_pitch(pitch_spread)});
}

void play_at(const eng::Node& source, const Sfx& sound) {
    play_sound_at(source, sound.path, sound.volume_db, eng::audio().varied_pitch(sound.pitch_spread));
}

eng::Voice play_sound_at(const eng::Node& source, const std::string& path, float volume_db, float pitch,
                         eng::SoundKind kind, bool loop) {
    auto& audio = eng::audio();
    const eng::Vec2 where = source.global_position();
    const float heard = audio.heard_at(where);
    // Tested before the list, so a sound out of earshot takes no place from one that can be heard.
    if (heard <= 0) return {};
    const eng::SceneTree* tree = source.tree();
    const uint64_t step = tree ? tree->physics_frames() : 0;
    // A new physics step, or another tree, starts an empty list.
    if (tree != g_step.tree || step != g_step.step) g_step = {tree, step, {}};
    auto& started = g_step.started;
    if (int(started.size()) >= kWorldSoundsPerStep || std::find(started.begin(), started.end(), path) != started.end())
        return {};
    started.push_back(path);
    return audio.play_sound(path, kind, {db_gain(volume_db) * heard, pitch, audio.pan_at(where), loop});
}

}  // namespace vethrim
