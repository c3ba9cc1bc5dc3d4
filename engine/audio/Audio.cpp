/*
 * Keeps the bus, music and listener state the game sets, and computes from it how loud and where a
 * sound should be heard. The base server makes no sound: it records requests and serves as the
 * fallback whenever no other server is installed. Two separate helpers guard the output, one
 * refusing starts of a sound that is repeated too densely, the other holding down peaks in mixed
 * samples.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
AudioServer g_inert;
AudioServer* g_current = &g_inert;
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

bool SoundLimiter::admit(const std::string& sound, double now, int sounding) {
    if (sounding >= max_voices_) return false;
    auto [it, first] = last_start_.try_emplace(sound, now);
    if (!first && now - it->second < min_gap_) return false;
    it->second = now;
    return true;
}

// recover_ is the share of the remaining gap closed per frame. With 0.08 s at 44100 Hz, about 63%
// is recovered after 3528 frames.
PeakLimiter::PeakLimiter(float makeup, float ceiling, double release, int rate)
    : makeup_(makeup), ceiling_(ceiling), recover_(float(1 - std::exp(-1.0 / (release * rate)))) {}

void PeakLimiter::process(int16_t* samples, size_t frames, int channels) {
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * channels;
        // One peak is taken across all channels and one gain applied to them, which keeps the
        // balance between left and right.
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c] / 32768.0f));
        const float loud = peak * makeup_;
        // With makeup 2, ceiling 0.89 and a peak of 0.8, loud is 1.6 and wanted about 0.556, which
        // brings the peak to 0.89.
        const float wanted = loud > ceiling_ ? ceiling_ / loud : 1.0f;
        reduction_ = wanted < reduction_ ? wanted : reduction_ + (wanted - reduction_) * recover_;
        const float g = makeup_ * reduction_;
        for (int c = 0; c < channels; ++c)
            frame[c] = static_cast<int16_t>(std::clamp(std::lround(frame[c] * g), -32767L, 32767L));
    }
}

AudioServer& audio() { return *g_current; }
// Null puts the inert server back, so audio() has an object to return.
void set_audio(AudioServer* a) { g_current = a ? a : &g_inert; }

AudioServer::AudioServer() {
    buses_["Master"];
    buses_["Music"];
    buses_["SFX"];
}

bool AudioServer::is_bus(const std::string& bus) { return bus == "Master" || bus == "Music" || bus == "SFX"; }

void AudioServer::set_bus_volume(const std::string& bus, float linear) {
    if (is_bus(bus)) buses_[bus].volume = clamp01(linear);
}

void AudioServer::set_bus_mute(const std::string& bus, bool mute) {
    if (is_bus(bus)) buses_[bus].mute = mute;
}

float AudioServer::bus_volume(const std::string& bus) const {
    auto it = buses_.find(bus);
    return it == buses_.end() ? 0.0f : it->second.volume;
}

bool AudioServer::bus_mute(const std::string& bus) const {
    auto it = buses_.find(bus);
    return it != buses_.end() && it->second.mute;
}

float AudioServer::effective_volume(const std::string& bus) const {
    if (!is_bus(bus) || bus_mute("Master") || bus_mute(bus)) return 0;
    float v = bus_volume("Master");
    // Master is not multiplied by itself. With Master at 0.5 and SFX at 0.4, SFX comes out at 0.2.
    return bus == "Master" ? v : v * bus_volume(bus);
}

StereoGains stereo_gains(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.4 gives a far side of 0.6 / 1.4, about 0.43, against 1 on the near side: a 70/30
    // split.
    const float far = (1 - std::abs(pan)) / (1 + std::abs(pan));
    return pan < 0 ? StereoGains{1, far} : StereoGains{far, 1};
}

Voice AudioServer::play_sound(const std::string&, SoundKind, const SoundPlay&) {
    // Counts the request and hands out a fresh, non-empty handle, although nothing is heard.
    ++sounds_played_;
    return {++voices_started_};
}

float AudioServer::varied_pitch(float spread) {
    if (spread <= 0) return 1;
    return 1 + std::uniform_real_distribution<float>(-spread, spread)(pitch_random_);
}

void AudioServer::set_listener(Vec2 centre, Vec2 half_view) {
    has_listener_ = true;
    listener_centre_ = centre;
    listener_half_ = half_view;
}

float AudioServer::heard_at(Vec2 where) const {
    if (!has_listener_) return 1;
    Vec2 d = where - listener_centre_;
    // Distance counts only beyond the view's edges. With a half width of 960, a sound 1200 to the
    // right is 240 outside, so fade is 0.5 and the squared result 0.25.
    Vec2 outside{std::max(0.0f, std::abs(d.x) - listener_half_.x), std::max(0.0f, std::abs(d.y) - listener_half_.y)};
    float fade = 1 - outside.length() / kHearingMargin;
    return fade <= 0 ? 0.0f : fade * fade;
}

float AudioServer::pan_at(Vec2 where) const {
    // A zero half width would otherwise be a divisor below.
    if (!has_listener_ || listener_half_.x <= 0) return 0;
    return std::clamp((where.x - listener_centre_.x) / listener_half_.x, -1.0f, 1.0f) * kEdgePan;
}

void AudioServer::play_music(const std::string& player, const std::string& path, float) {
    // Creates the player on first use; a volume or loop setting made earlier is kept.
    auto& p = players_[player];
    p.path = path;
    p.playing = true;
}

void AudioServer::stop_music(const std::string& player, float) {
    auto it = players_.find(player);
    if (it != players_.end()) it->second.playing = false;
}

void AudioServer::set_music_volume(const std::string& player, float volume) {
    players_[player].volume = clamp01(volume);
}

bool AudioServer::music_playing(const std::string& player) const {
    auto it = players_.find(player);
    return it != players_.end() && it->second.playing;
}

std::string AudioServer::music_path(const std::string& player) const {
    auto it = players_.find(player);
    return it == players_.end() ? std::string() : it->second.path;
}

float AudioServer::music_volume(const std::string& player) const {
    auto it = players_.find(player);
    // An unknown player reports the same defaults a new one would have: full volume here, looping
    // in music_loops.
    return it == players_.end() ? 1.0f : it->second.volume;
}

bool AudioServer::music_loops(const std::string& player) const {
    auto it = players_.find(player);
    return it == players_.end() || it->second.loop;
}

void AudioServer::music_ended(const std::string& player) {
    auto it = players_.find(player);
    // An end reported after stop_music emits nothing. The flag is cleared before the signal, so a
    // handler may start the next piece on the same player.
    if (it == players_.end() || !it->second.playing) return;
    it->second.playing = false;
    music_finished.emit(player);
}

}  // namespace eng
