// A sound source of a character or effect: an asset path, a pitch and a
// volume in decibels, played through the process's audio server. A positional
// one is heard by where it is (a shot far off screen is not).
#pragma once
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Node.h"
#include "game/Sounds.h"

namespace vethrim {

class SoundNode : public eng::Node {
public:
    explicit SoundNode(std::string name, std::string path = "", eng::SoundKind kind = eng::SoundKind::Other)
        : eng::Node(std::move(name)), stream(std::move(path)), kind(kind) {}
    std::string stream;
    eng::SoundKind kind;
    float pitch_scale = 1;
    float volume_db = 0;  // what the code sets as it plays
    float level_db = 0;   // the sound's own level in its asset, on top
    bool positional = false;
    int plays = 0;
    void play() {
        ++plays;
        const float db = volume_db + level_db;
        if (positional) play_sound_at(*this, stream, db, pitch_scale, kind);
        else eng::audio().play_sound(stream, kind, std::pow(10.0f, db / 20.0f), pitch_scale);
    }
};

}  // namespace vethrim
