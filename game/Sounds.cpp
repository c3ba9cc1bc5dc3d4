#include "game/Sounds.h"

#include <cmath>

#include "engine/audio/Audio.h"

namespace vethrim {

void play(const Sfx& sound) { play_sound(sound.path, sound.volume_db, sound.pitch_spread); }

void play_sound(const std::string& path, float volume_db, float pitch_spread) {
    auto& audio = eng::audio();
    audio.play_sound(path, eng::SoundKind::Other, std::pow(10.0f, volume_db / 20.0f), audio.varied_pitch(pitch_spread));
}

}  // namespace vethrim
