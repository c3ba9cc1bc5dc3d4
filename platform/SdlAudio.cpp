/*
 * Plays sounds and music through SDL_mixer on one device, with the lowest channels set aside for
 * music. Sounds come from files or are synthesized, are cached once made, and get a voice id that
 * later calls check against the channel. Music is a looping silent chunk whose buffers an effect
 * fills from a MusicStream, so the mixer's volume and fades apply to it too. update has to run
 * regularly to notice the end of music that does not loop. Without a device, play and volume calls
 * still reach the AudioServer base but make no sound.
 */
#include "platform/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "platform/AssetFiles.h"
#include "platform/SoundSynth.h"

namespace plat {

namespace {
constexpr int kRate = 44100;

int mix_volume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
// The mixer calls this on its audio thread with the finished mix. Four bytes make one stereo
// frame, so 4096 bytes are 1024 frames.
void limit_mix(void* limiter, Uint8* stream, int bytes) {
    static_cast<eng::PeakLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 4, 2);
}
// The mixer calls this on a music channel's share of each buffer, before its volume and fades.
void stream_music(int, void* buffer, int bytes, void* stream) {
    static_cast<MusicStream*>(stream)->fill(static_cast<uint8_t*>(buffer), bytes);
}
// Steps of 0.05 let near pitches share one cached sound: 1.02 becomes 1.0 and 1.03 becomes 1.05.
float quantize_pitch(float p) { return std::clamp(std::round(p * 20) / 20, 0.25f, 4.0f); }

// Stereo 16-bit samples played `pitch` times faster.
std::vector<int16_t> repitch(const int16_t* data, size_t frames, float pitch) {
    // At pitch 2, 1000 frames become 500. With no input frames the loop does not run, so frames -
    // 1 is never taken from zero.
    size_t out_frames = static_cast<size_t>(frames / pitch);
    std::vector<int16_t> out(out_frames * 2);
    for (size_t i = 0; i < out_frames; ++i) {
        float src = i * pitch;
        // Blends two neighbouring frames: at pitch 1.5 output frame 1 reads position 1.5, halfway
        // between frames 1 and 2. At the end b stays on the last frame.
        size_t a = std::min(static_cast<size_t>(src), frames - 1), b = std::min(a + 1, frames - 1);
        float t = src - a;
        for (int c = 0; c < 2; ++c)
            out[2 * i + c] = static_cast<int16_t>(data[2 * a + c] + (data[2 * b + c] - data[2 * a + c]) * t);
    }
    return out;
}
}  // namespace

SdlAudio::SdlAudio(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::log_warn_once("audio-device", std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts for us, so every chunk is 16-bit stereo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        eng::log_warn_once("audio-device", std::string("no audio device, the game runs silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    // Holds 2048 stereo frames of silence for the music channels to loop, which gives the mixer
    // buffers to run the stream effect on. The chunk only points at silence_, whose storage must
    // not move while the chunk is in use.
    silence_.assign(2 * 2048, 0);
    silent_chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()), Uint32(silence_.size() * 2));
    Mix_SetPostMix(limit_mix, &peak_limiter_);
    apply_volumes();
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    // These chunks borrow the samples in sounds_, so freeing them leaves the vectors to the map.
    for (auto& [_, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    for (auto& [_, c] : files_)
        if (c) Mix_FreeChunk(c);
    if (silent_chunk_) Mix_FreeChunk(silent_chunk_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::set_bus_volume(const std::string& bus, float linear) {
    AudioServer::set_bus_volume(bus, linear);
    apply_volumes();
}

void SdlAudio::set_bus_mute(const std::string& bus, bool mute) {
    AudioServer::set_bus_mute(bus, mute);
    apply_volumes();
}

// Master is applied by the mixer as a whole, so the channels carry only bus, own volume and
// headroom. Idle sound channels are skipped because place sets theirs at the next start.
void SdlAudio::apply_volumes() {
    if (!open_) return;
    Mix_MasterVolume(mix_volume(effective_volume("Master")));
    float music = bus_mute("Music") ? 0.0f : bus_volume("Music");
    for (auto& [player, ch] : channels_) Mix_Volume(ch, mix_volume(music * music_volume(player) * SdlAudio::kHeadroom));
    for (int ch = kMusicChannels; ch < kChannels; ++ch)
        if (Mix_Playing(ch)) Mix_Volume(ch, mix_volume(channel_volume_[ch] * sfx_gain() * kHeadroom));
}

float SdlAudio::sfx_gain() const { return bus_mute("SFX") ? 0.0f : bus_volume("SFX"); }

Mix_Chunk* SdlAudio::load_file(const std::string& path, const std::vector<std::string>& extensions) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string file = find_asset_file(asset_dir_, path, extensions);
    if (!file.empty()) {
        // The mixer does not close a stream it failed to read, so it is closed here.
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!chunk) eng::log_warn_once("sound:" + path, "cannot read sound '" + file + "': " + Mix_GetError());
    }
    // A failure is kept as null too, so a missing file is looked up only once.
    files_[path] = chunk;
    return chunk;
}

Mix_Chunk* SdlAudio::sound_for(const std::string& path, eng::SoundKind kind, float pitch) {
    pitch = quantize_pitch(pitch);
    Mix_Chunk* file = path.empty() ? nullptr : load_file(path, kSoundExtensions);
    if (file && pitch == 1.0f) return file;
    // The kind is part of the key because a path without a file gets a sound synthesized for that
    // kind.
    std::string key = path + "@" + std::to_string(static_cast<int>(kind)) + "@" + std::to_string(pitch);
    auto it = sounds_.find(key);
    if (it != sounds_.end()) return it->second.chunk;

    Sound s;
    if (file) {
        s.samples = repitch(reinterpret_cast<const int16_t*>(file->abuf), file->alen / 4, pitch);
    } else {
        if (!path.empty() && kind == eng::SoundKind::Other)
            eng::log_warn_once("sound:" + path, "no sound file for '" + path + "'");
        s.samples = synthesize(kind, kRate, pitch);
    }
    if (!s.samples.empty())
        s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()),
                                    static_cast<Uint32>(s.samples.size() * sizeof(int16_t)));
    Mix_Chunk* out = s.chunk;
    // Moving the vector keeps its buffer, so the pointer inside the chunk stays valid.
    sounds_[key] = std::move(s);
    return out;
}

int SdlAudio::voices_of(const std::string& path) const {
    int n = 0;
    // channel_sound_ keeps its name after a sound ends, so the channel must also be playing to
    // count.
    for (int ch = kMusicChannels; ch < kChannels; ++ch) n += channel_sound_[ch] == path && Mix_Playing(ch);
    return n;
}

eng::Voice SdlAudio::play_sound(const std::string& asset_path, eng::SoundKind kind, const eng::SoundPlay& how) {
    AudioServer::play_sound(asset_path, kind, how);
    if (!open_ || effective_volume("SFX") <= 0 || how.volume <= 0) return {};
    const std::string& name = asset_path.empty() ? std::to_string(static_cast<int>(kind)) : asset_path;
    if (!limiter_.admit(name, SDL_GetTicks64() / 1000.0, voices_of(name))) return {};
    Mix_Chunk* chunk = sound_for(asset_path, kind, how.pitch);
    if (!chunk) return {};
    int ch = kMusicChannels;
    while (ch < kChannels && Mix_Playing(ch)) ++ch;
    // All channels busy: the sound is dropped, which is what a crowded fight wants.
    if (ch == kChannels) return {};
    // A free channel has no effects left from its last sound; its loudness and
    // place are set before it starts, so no buffer is heard with the old ones.
    place(ch, how.volume, how.pan);
    if (Mix_PlayChannel(ch, chunk, how.loop ? -1 : 0) < 0) return {};
    channel_sound_[ch] = name;
    // The low kChannelBits bits hold the channel and the rest voices_started_; channel_of takes
    // the channel back out and compares the whole id.
    channel_voice_[ch] = (voices_started_ << kChannelBits) | uint64_t(ch);
    return {channel_voice_[ch]};
}

void SdlAudio::place(int ch, float volume, float pan) {
    channel_volume_[ch] = volume;
    Mix_Volume(ch, mix_volume(volume * sfx_gain() * kHeadroom));
    const eng::StereoGains g = eng::stereo_gains(pan);
    // Both at 255 takes the panning off the channel.
    Mix_SetPanning(ch, Uint8(std::lround(g.left * 255)), Uint8(std::lround(g.right * 255)));
}

int SdlAudio::channel_of(eng::Voice voice) const {
    const int ch = int(voice.id & ((1u << kChannelBits) - 1));
    // The range is checked before ch is used as an index. An id whose channel has stopped or now
    // carries another id gives -1.
    if (!open_ || !voice || ch < kMusicChannels || ch >= kChannels || channel_voice_[ch] != voice.id || !Mix_Playing(ch)) return -1;
    return ch;
}

bool SdlAudio::voice_playing(eng::Voice voice) const { return channel_of(voice) >= 0; }

void SdlAudio::set_voice(eng::Voice voice, float volume, float pan) {
    if (int ch = channel_of(voice); ch >= 0) place(ch, volume, pan);
}

void SdlAudio::hold_sounds(bool hold) {
    if (hold == sounds_held()) return;
    AudioServer::hold_sounds(hold);
    if (!open_) return;
    // Music channels are left running. A paused channel still counts as playing, so voices stay
    // valid while held.
    for (int ch = kMusicChannels; ch < kChannels; ++ch) hold ? Mix_Pause(ch) : Mix_Resume(ch);
}

void SdlAudio::stop_voice(eng::Voice voice) {
    if (int ch = channel_of(voice); ch >= 0) Mix_HaltChannel(ch);
}

int SdlAudio::music_channel(const std::string& player) {
    auto it = channels_.find(player);
    if (it != channels_.end()) return it->second;
    std::vector<bool> used(kMusicChannels, false);
    for (auto& [_, ch] : channels_) used[ch] = true;
    for (int ch = 0; ch < kMusicChannels; ++ch)
        if (!used[ch]) return channels_[player] = ch;
    // More players than channels: the one not playing gives its channel up.
    for (auto i = channels_.begin(); i != channels_.end(); ++i)
        if (!Mix_Playing(i->second)) {
            int ch = i->second;
            channels_.erase(i);
            return channels_[player] = ch;
        }
    return -1;
}

void SdlAudio::play_music(const std::string& player, const std::string& path, float fade_in_seconds) {
    // Asked before the base call records the new path; music that is already playing goes on
    // without a restart.
    bool same = music_playing(player) && music_path(player) == path;
    AudioServer::play_music(player, path, fade_in_seconds);
    if (!open_ || same || !silent_chunk_) return;
    std::string file = find_asset_file(asset_dir_, path, kMusicExtensions), error = "no such file";
    // Opened before the channel is touched, so a missing or unreadable file leaves the channel
    // playing what it had.
    auto stream = file.empty() ? nullptr : MusicStream::open(file, kRate, music_loops(player), error);
    if (!stream) {
        eng::log_warn_once("music:" + path, "cannot play music '" + path + "': " + error);
        return;
    }
    int ch = music_channel(player);
    if (ch < 0) return;
    // Halted, the channel no longer reads its old stream, which may go.
    Mix_HaltChannel(ch);
    // The effect holds a raw pointer to the old stream, which the next line frees.
    Mix_UnregisterAllEffects(ch);
    streams_[ch] = std::move(stream);
    int ms = static_cast<int>(std::max(0.0f, fade_in_seconds) * 1000);
    if (ms > 0) Mix_FadeInChannel(ch, silent_chunk_, -1, ms);
    else Mix_PlayChannel(ch, silent_chunk_, -1);
    // Until now the channel plays plain silence, so nothing of the stream is lost before the
    // effect is in place.
    Mix_RegisterEffect(ch, stream_music, nullptr, streams_[ch].get());
    // The silent chunk loops for ever, so the channel would not stop by itself; update looks for
    // the stream's end.
    if (!music_loops(player)) playing_once_[player] = ch;
    apply_volumes();
}

void SdlAudio::update() {
    for (auto it = playing_once_.begin(); it != playing_once_.end();) {
        const int ch = it->second;
        if (Mix_Playing(ch) && !(streams_[ch] && streams_[ch]->ended())) {
            ++it;
            continue;
        }
        Mix_HaltChannel(ch);
        // Copied because the erase destroys the key, and the entry is gone before music_ended is
        // told.
        std::string player = it->first;
        it = playing_once_.erase(it);
        music_ended(player);
    }
}

void SdlAudio::stop_music(const std::string& player, float fade_out_seconds) {
    AudioServer::stop_music(player, fade_out_seconds);
    // Forgotten here so that update does not report a deliberate stop as music that ended.
    playing_once_.erase(player);
    auto it = channels_.find(player);
    if (!open_ || it == channels_.end()) return;
    int ms = static_cast<int>(std::max(0.0f, fade_out_seconds) * 1000);
    if (ms > 0) Mix_FadeOutChannel(it->second, ms);
    else Mix_HaltChannel(it->second);
}

void SdlAudio::set_music_volume(const std::string& player, float volume) {
    AudioServer::set_music_volume(player, volume);
    apply_volumes();
}

}  // namespace plat
