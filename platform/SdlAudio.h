// The game's audio server on SDL2_mixer: sounds from ogg/wav files under the
// asset folder or made up per kind, named music players on channels of their
// own (so two can cross-fade), each streaming its OGG file as it plays, bus
// volumes applied as they change. Without an audio device it stays silent
// after one warning and only keeps the state.
#pragma once
#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "platform/MusicStream.h"

namespace plat {

class SdlAudio : public eng::AudioServer {
public:
    explicit SdlAudio(std::string asset_dir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool has_device() const { return open_; }

    void set_bus_volume(const std::string& bus, float linear) override;
    void set_bus_mute(const std::string& bus, bool mute) override;
    eng::Voice play_sound(const std::string& asset_path, eng::SoundKind kind, const eng::SoundPlay& how = {}) override;
    void set_voice(eng::Voice voice, float volume, float pan) override;
    void stop_voice(eng::Voice voice) override;
    bool voice_playing(eng::Voice voice) const override;
    void hold_sounds(bool hold) override;
    // The effect channel a sound plays on, -1 once it has ended.
    int channel_of(eng::Voice voice) const;
    void play_music(const std::string& player, const std::string& path, float fade_in_seconds = 0) override;
    void stop_music(const std::string& player, float fade_out_seconds = 0) override;
    void set_music_volume(const std::string& player, float volume) override;
    // Once a frame: reports the players whose single play has run out.
    void update();

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> samples;  // owned data of made-up or re-pitched sounds
    };
    Mix_Chunk* sound_for(const std::string& path, eng::SoundKind kind, float pitch);
    Mix_Chunk* load_file(const std::string& path, const std::vector<std::string>& extensions);
    int music_channel(const std::string& player);
    static constexpr int kMusicChannels = 4;
    static constexpr int kChannels = 32;
    int voices_of(const std::string& path) const;
    void apply_volumes();
    float sfx_gain() const;
    void place(int channel, float volume, float pan);

    std::string asset_dir_;
    bool open_ = false;
    std::map<std::string, Sound> sounds_;      // by path or kind, and pitch
    std::map<std::string, Mix_Chunk*> files_;  // loaded files by asset path; null when missing
    std::map<std::string, int> channels_;      // music player -> reserved channel
    std::map<std::string, int> playing_once_;  // players playing their music once, by channel
    // A music channel plays this silence on a loop and its stream writes over it.
    std::vector<int16_t> silence_;
    Mix_Chunk* silent_chunk_ = nullptr;
    std::array<std::unique_ptr<MusicStream>, kMusicChannels> streams_;
    std::array<std::string, kChannels> channel_sound_;  // the sound each effect channel last started
    // A voice's id is its channel in the low bits over a count of starts, so a
    // handle finds its channel at once and knows whether it still plays there.
    static constexpr int kChannelBits = 6;
    static_assert(kChannels <= 1 << kChannelBits);
    std::array<uint64_t, kChannels> channel_voice_{};
    // The loudness each effect channel's sound asked for, before the SFX bus,
    // so that a change of the bus reaches the sounds already playing.
    std::array<float, kChannels> channel_volume_{};
    eng::SoundLimiter limiter_;
    // Every voice is mixed 12 dB down, so that the mixer's sum of a busy fight
    // never saturates; the limiter brings the whole back up and catches the peaks.
    static constexpr float kHeadroom = 0.25f;
    eng::PeakLimiter peak_limiter_{1 / kHeadroom};
};

}  // namespace plat
