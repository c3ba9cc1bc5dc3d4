// Sound as the game sees it: the buses "Master", "Music" and "SFX" with linear
// volume and mute, one-shot sounds and named music players. The platform
// installs the real server; a headless run keeps this inert default, which
// only remembers what it was told so tests can read it back.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace eng {

// What a sound is for; it picks the sound the platform makes up when the asset has no file.
enum class SoundKind { Hit, Jump, Pickup, LevelUp, Menu, Shot, Other };

class AudioServer {
public:
    struct Bus {
        float volume = 1;
        bool mute = false;
    };
    struct MusicPlayer {
        std::string path;
        float volume = 1;
        bool playing = false;
        bool loop = true;
    };

    AudioServer();
    virtual ~AudioServer() = default;

    // --- buses -------------------------------------------------------------
    static bool is_bus(const std::string& bus);
    // Unknown bus names are ignored.
    virtual void set_bus_volume(const std::string& bus, float linear);
    virtual void set_bus_mute(const std::string& bus, bool mute);
    float bus_volume(const std::string& bus) const;
    bool bus_mute(const std::string& bus) const;
    // Loudness that reaches the speakers for a bus: its volume times the
    // master's, 0 when either is muted.
    float effective_volume(const std::string& bus) const;

    // --- sounds --------------------------------------------------------------
    virtual void play_sound(const std::string& asset_path, SoundKind kind, float volume = 1, float pitch = 1);
    int sounds_played() const { return sounds_played_; }

    // --- music players, by name ------------------------------------------------
    virtual void play_music(const std::string& player, const std::string& path, float fade_in_seconds = 0);
    virtual void stop_music(const std::string& player, float fade_out_seconds = 0);
    virtual void set_music_volume(const std::string& player, float volume);
    bool music_playing(const std::string& player) const;
    std::string music_path(const std::string& player) const;
    float music_volume(const std::string& player) const;
    // A player that does not loop plays its music once; the server reports the end.
    void set_music_loop(const std::string& player, bool loop) { players_[player].loop = loop; }
    bool music_loops(const std::string& player) const;
    // The music of a player that does not loop ran out (the platform calls it).
    void music_ended(const std::string& player);
    Signal<const std::string&> music_finished;

protected:
    std::map<std::string, Bus> buses_;
    std::map<std::string, MusicPlayer> players_;
    int sounds_played_ = 0;
};

// The process's audio server; `set_audio` swaps in the platform's (not owned).
AudioServer& audio();
void set_audio(AudioServer* a);

}  // namespace eng
