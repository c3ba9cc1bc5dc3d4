// Sound as the game sees it: the buses "Master", "Music" and "SFX" with linear
// volume and mute, one-shot sounds and named music players. The platform
// installs the real server; a headless run keeps this inert default, which
// only remembers what it was told so tests can read it back.
#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace eng {

// What a sound is for; it picks the sound the platform makes up when the asset has no file.
enum class SoundKind { Hit, Jump, Pickup, LevelUp, Menu, Shot, Other };

// How a sound is played: its loudness (linear), its pitch, its place between
// the speakers (-1 left, 0 centred, 1 right) and whether it repeats until stopped.
struct SoundPlay {
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
};

// A started sound, to change or stop while it plays. It names that one play
// only: once the sound has ended, its handle touches nothing, whatever plays
// on its channel next. The empty handle names no sound.
struct Voice {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Voice&) const = default;
};

// The loudness of the left and right speaker for a pan: the far side is
// turned down, the near side stays whole, so a sound never gets louder by
// moving and a centred one is untouched.
struct StereoGains {
    float left = 1, right = 1;
};
StereoGains stereo_gains(float pan);

// Keeps one sound from stacking into noise when many things make it at once
// (a crowd hit in one step): at most `max_voices` of it sound together, and
// none starts within `min_gap` seconds of the last start of the same sound.
class SoundLimiter {
public:
    explicit SoundLimiter(int max_voices = 3, double min_gap = 0.05) : max_voices_(max_voices), min_gap_(min_gap) {}
    // Whether `sound` may start at `now` (seconds) with `sounding` voices of it
    // still playing; an admitted start is remembered.
    bool admit(const std::string& sound, double now, int sounding);

private:
    int max_voices_;
    double min_gap_;
    std::unordered_map<std::string, double> last_start_;
};

// Keeps the final mix under full scale without clipping. The mix is made with
// headroom; this brings it back up by `makeup` and, where that would pass
// `ceiling`, turns the gain down at once and lets it recover over `release`
// seconds, so a pile-up of blows gets quieter for a moment instead of cracking.
class PeakLimiter {
public:
    explicit PeakLimiter(float makeup, float ceiling = 0.89f, double release = 0.08, int rate = 44100);
    // Interleaved 16-bit samples, in place.
    void process(int16_t* samples, size_t frames, int channels);
    // The gain it turns the mix down by now (1: not at all).
    float reduction() const { return reduction_; }

private:
    float makeup_, ceiling_, recover_;
    float reduction_ = 1;
};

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
    // The handle of the started sound; empty when nothing started (no device,
    // silence, too many voices).
    virtual Voice play_sound(const std::string& asset_path, SoundKind kind, const SoundPlay& how = {});
    int sounds_played() const { return sounds_played_; }
    // A playing sound's new loudness and place; a sound that has ended is left alone.
    virtual void set_voice(Voice, float /*volume*/, float /*pan*/) {}
    virtual void stop_voice(Voice) {}
    virtual bool voice_playing(Voice) const { return false; }
    // While the game is paused the world's sounds hold where they are (a
    // burning field's loop among them) and go on when it goes on; sounds
    // started meanwhile (the menu's) play as usual.
    virtual void hold_sounds(bool hold) { sounds_held_ = hold; }
    bool sounds_held() const { return sounds_held_; }
    // A pitch around 1 that varies by up to ±spread, so a sound heard often
    // never sounds mechanical. Its random source is the sound's own: drawing
    // it changes nothing in the run.
    float varied_pitch(float spread);

    // --- where the player listens from ------------------------------------------
    // The view the player sees: its centre and half its size in world pixels.
    void set_listener(Vec2 centre, Vec2 half_view);
    void clear_listener() { has_listener_ = false; }
    // How loud a sound made at `where` reaches the player: fully within the
    // view, fading to nothing `kHearingMargin` beyond its edges; fully
    // everywhere when nobody listens from a place (menus, tests).
    float heard_at(Vec2 where) const;
    static constexpr float kHearingMargin = 480;
    // Where between the speakers a sound made at `where` is placed: by how far
    // it stands left or right of the view's centre, up to `kEdgePan` at the
    // view's edge and beyond (about 70/30); centred when nobody listens from a place.
    float pan_at(Vec2 where) const;
    static constexpr float kEdgePan = 0.4f;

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
    uint64_t voices_started_ = 0;
    bool sounds_held_ = false;
    std::minstd_rand pitch_random_{20240101};
    bool has_listener_ = false;
    Vec2 listener_centre_, listener_half_;
};

// The process's audio server; `set_audio` swaps in the platform's (not owned).
AudioServer& audio();
void set_audio(AudioServer* a);

}  // namespace eng
