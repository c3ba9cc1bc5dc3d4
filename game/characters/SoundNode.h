// A sound source of a character, effect or prop: an asset path, a pitch and a
// volume in decibels, played through the process's audio server. A positional
// one is heard by where it is (a shot far off screen is not) and from the side
// it stands on; a placed one (a prop the hero uses) only from its side. While
// its latest play sounds, that sound follows the node's volume and place, so a
// fade or a moving source is heard as it happens.
#pragma once
#include <algorithm>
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
    ~SoundNode() override {
        if (held || loop) stop();
    }
    std::string stream;
    eng::SoundKind kind;
    float pitch_scale = 1;
    float volume_db = 0;  // what the code sets as it plays
    float level_db = 0;   // the sound's own level in its asset, on top
    bool positional = false;
    bool placed = false;
    bool loop = false;  // repeats until stopped, and stops when the node goes
    bool held = false;  // belongs to its owner: stops when the node goes (a beam, a fading field)
    int plays = 0;

    void play() {
        ++plays;
        if (loop) stop();  // one loop at a time
        const float db = volume_db + level_db;
        if (positional) voice_ = play_sound_at(*this, stream, db, pitch_scale, kind, loop);
        else voice_ = eng::audio().play_sound(stream, kind, {db_gain(db), pitch_scale, pan(), loop});
        sent_ = {db_gain(db) * heard(), pan()};
    }
    // Glides `volume_db` to `db` over `seconds`, step by step; the playing sound follows.
    void fade_to(float db, double seconds) { fade_ = {volume_db, db, 0, seconds}; }
    void stop() {
        if (voice_) eng::audio().stop_voice(voice_);
        voice_ = {};
    }
    bool playing() const { return voice_ && eng::audio().voice_playing(voice_); }

    // The playing sound takes the volume and place the node has now.
    void _physics_process(double dt) override {
        if (fade_.active()) {
            fade_.elapsed = std::min(fade_.duration, fade_.elapsed + dt);
            volume_db = fade_.from + (fade_.to - fade_.from) * float(fade_.duration > 0 ? fade_.elapsed / fade_.duration : 1);
        }
        if (!voice_) return;
        if (!eng::audio().voice_playing(voice_)) {
            voice_ = {};
            return;
        }
        const Sent now{db_gain(volume_db + level_db) * heard(), pan()};
        if (std::abs(now.volume - sent_.volume) < 1e-3f && std::abs(now.pan - sent_.pan) < 1e-3f) return;
        sent_ = now;
        eng::audio().set_voice(voice_, now.volume, now.pan);
    }

private:
    struct Sent {
        float volume = 0, pan = 0;
    };
    float heard() const { return positional ? eng::audio().heard_at(global_position()) : 1.0f; }
    float pan() const { return positional || placed ? eng::audio().pan_at(global_position()) : 0.0f; }
    struct Fade {
        float from = 0, to = 0;
        double elapsed = 0, duration = -1;
        bool active() const { return elapsed < duration; }
    };
    eng::Voice voice_;
    Sent sent_;
    Fade fade_;
};

}  // namespace vethrim
