// Sound: the buses and players keep their state, files play when present,
// kinds without files get made-up sounds, music streams from its OGG file,
// and with no audio device the game stays silent with one warning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "platform/MusicStream.h"
#include "platform/Platform.h"
#include "platform/SdlAudio.h"
#include "platform/SoundSynth.h"

namespace {

// A tiny mono 16-bit WAV file, the simplest file SDL_mixer reads.
void write_wav(const std::filesystem::path& p, int frames) {
    std::ofstream f(p, std::ios::binary);
    // Numbers are written as they lie in memory, which matches WAV on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    // The size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus 2 per
    // sample, so 2000 frames give 4036.
    u32(36 + frames * 2);
    f << "WAVEfmt ";
    // Chunk size, PCM, one channel, sample rate, bytes per second (22050 * 2), bytes per frame,
    // bits per sample.
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    f << "data";
    u32(frames * 2);
    // A sawtooth that climbs from 0 to 49 * 400 = 19600 and starts over every 50 samples, 441
    // times a second; the peak fits 16 bits.
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 50) * 400));
}

// The shortest OGG of the game's own (44100 Hz stereo).
const std::string kShortMusic = std::string(VETHRIM_ASSET_DIR) + "/AUDIO/VictoryMusic.ogg";
// The stream tests use this length to read up to and past the end, so it must be changed together
// with the file.
constexpr double kShortMusicSeconds = 8.3;

// Sets a variable for the length of a scope, then puts the old value back. had_ tells an unset
// variable from an empty one, and the old value is copied because setenv may invalidate what
// getenv returned. The name is not copied and must outlive the object.
struct EnvVar {
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~EnvVar() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(Audio, InertServerRemembersBusesAndPlayers) {
    eng::AudioServer a;
    a.set_bus_volume("Music", 0.25f);
    a.set_bus_volume("Nope", 0.1f);
    a.set_bus_volume("SFX", 3);
    a.set_bus_mute("Master", true);
    EXPECT_FLOAT_EQ(a.bus_volume("Music"), 0.25f);
    EXPECT_FLOAT_EQ(a.bus_volume("SFX"), 1.0f) << "volumes stay within 0..1";
    // A volume set on an unknown bus creates nothing, and reading it gives 0.
    EXPECT_FLOAT_EQ(a.bus_volume("Nope"), 0.0f);
    EXPECT_FLOAT_EQ(a.effective_volume("Music"), 0.0f) << "master mute silences every bus";
    a.set_bus_mute("Master", false);
    a.set_bus_volume("Master", 0.5f);
    // Bus and master multiply: 0.25 * 0.5 = 0.125. Muting left both volumes as they were.
    EXPECT_FLOAT_EQ(a.effective_volume("Music"), 0.125f);

    a.play_music("Stage", "MUSIC/Plains", 1);
    EXPECT_TRUE(a.music_playing("Stage"));
    EXPECT_EQ(a.music_path("Stage"), "MUSIC/Plains");
    a.stop_music("Stage", 0.5f);
    // The player counts as stopped as soon as the fade is asked for, not when it is over.
    EXPECT_FALSE(a.music_playing("Stage"));
    a.stop_music("Nobody");
    EXPECT_FALSE(a.music_playing("Nobody"));
}

TEST(Audio, SynthesisedSoundsDifferByKindAndPitch) {
    using eng::SoundKind;
    // This kind has no made-up sound, so a missing file of it stays silent.
    EXPECT_TRUE(plat::synthesize(SoundKind::Other, 44100).empty());
    size_t last = 0;
    for (SoundKind k : {SoundKind::Hit, SoundKind::Jump, SoundKind::Pickup, SoundKind::LevelUp, SoundKind::Menu}) {
        auto s = plat::synthesize(k, 44100);
        ASSERT_FALSE(s.empty());
        // The samples are interleaved stereo, so a second at 44100 Hz holds 88200 of them.
        EXPECT_LT(s.size(), 44100u * 2) << "a short sound, under a second";
        EXPECT_NE(s.size(), last);
        last = s.size();
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000) << "audible";
        EXPECT_LT(std::abs(s.front()) + std::abs(s.back()), 2000) << "no click at the ends";
    }
    auto normal = plat::synthesize(SoundKind::Jump, 44100), high = plat::synthesize(SoundKind::Jump, 44100, 2);
    // Double the pitch plays in half the time, within 0.48 to 0.52 of the normal length.
    EXPECT_NEAR(static_cast<double>(high.size()) / normal.size(), 0.5, 0.02);
}

TEST(Audio, WithoutADeviceTheGameRunsSilentWithOneWarning) {
    eng::set_log_quiet(false);
    // Must be set before the platform is created, as that is when the audio driver gets chosen.
    EnvVar no_device("SDL_AUDIODRIVER", "no_such_driver");
    ::testing::internal::CaptureStderr();
    {
        plat::PlatformOptions o;
        o.headless = true;
        o.window.width = 64;
        o.window.height = 36;
        auto p = plat::Platform::create(o);
        EXPECT_FALSE(p->has_audio_device());
        for (int i = 0; i < 20; ++i) eng::audio().play_sound("SFX/missing", eng::SoundKind::Hit);
        eng::audio().play_music("Stage", "MUSIC/missing", 1);
        eng::audio().set_bus_volume("Music", 0.3f);
        EXPECT_TRUE(eng::audio().music_playing("Stage"));
        // Sounds are counted even though none can be heard.
        EXPECT_EQ(eng::audio().sounds_played(), 20);
        // A second platform and one more sound must not bring a second warning, since the count
        // below covers the whole captured text.
        auto again = plat::Platform::create(o);
        eng::audio().play_sound("SFX/missing", eng::SoundKind::Jump);
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    eng::set_log_quiet(true);
    size_t warnings = 0;
    // Moves on by one character after a match, so that repeated warnings are counted one by one.
    for (size_t at = err.find("audio device"); at != std::string::npos; at = err.find("audio device", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 1u) << err;
}

TEST(Audio, DeviceServerPlaysFilesMadeUpSoundsAndMusic) {
    eng::set_log_quiet(true);
    // The process id keeps test runs that go on side by side out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("vethrim_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "SFX");
    write_wav(dir / "SFX/ping.wav", 2000);
    std::filesystem::copy_file(kShortMusic, dir / "SFX/song.ogg");
    std::ofstream(dir / "SFX/broken.ogg") << "noise";
    {
        // The inner scope closes the audio before the folder with its files is removed.
        plat::SdlAudio a(dir.string());
        ASSERT_TRUE(a.has_device()) << "the tests run with the dummy audio driver";
        a.play_sound("SFX/ping", eng::SoundKind::Other);
        a.play_sound("SFX/ping", eng::SoundKind::Other, {.volume = 0.5f, .pitch = 1.5f});
        a.play_sound("SFX/none", eng::SoundKind::LevelUp);
        a.play_sound("SFX/broken", eng::SoundKind::Hit);
        a.play_sound("", eng::SoundKind::Menu);
        for (int i = 0; i < 100; ++i) a.play_sound("SFX/ping", eng::SoundKind::Other);  // more than the channels
        // Five single calls and the hundred of the loop. The missing file, the broken one, the
        // empty path and the sounds beyond the free channels are counted as well.
        EXPECT_EQ(a.sounds_played(), 105);
        a.play_music("Stage", "SFX/song", 0.2f);
        a.play_music("Boss", "SFX/song");
        a.set_music_volume("Stage", 0.4f);
        EXPECT_FLOAT_EQ(a.music_volume("Stage"), 0.4f);
        a.set_bus_mute("Master", true);
        a.stop_music("Stage", 0.1f);
        a.play_music("Stage", "SFX/song");  // a fading channel takes a new stream
        a.stop_music("Boss");
        a.update();
        EXPECT_TRUE(a.music_playing("Stage"));
        a.play_music("Menu", "MUSIC/none");  // no file: remembered, silent
        a.play_music("Broken", "SFX/broken");
        EXPECT_TRUE(a.music_playing("Menu"));
    }
    std::filesystem::remove_all(dir);
}

// A handle names one play: once its sound has ended, it no longer reaches the
// sound that took its channel next.
TEST(Audio, AHandleOfAnEndedSoundLeavesTheNextOnItsChannelAlone) {
    eng::set_log_quiet(true);
    auto dir = std::filesystem::temp_directory_path() / ("vethrim_voices_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "SFX");
    write_wav(dir / "SFX/hum.wav", 22050);
    {
        plat::SdlAudio a(dir.string());
        ASSERT_TRUE(a.has_device());
        const eng::Voice first = a.play_sound("SFX/hum", eng::SoundKind::Other, {.loop = true});
        const int channel = a.channel_of(first);
        ASSERT_GE(channel, 0);
        a.set_voice(first, 0.5f, -0.4f);
        // The mixer's maximum is 128, so a voice at half volume is expected at 0.5 * 128 / 4 = 16.
        // With the bus at 0.5 too, the next check expects 8.
        EXPECT_EQ(Mix_Volume(channel, -1), int(std::lround(0.5f * MIX_MAX_VOLUME / 4))) << "the playing sound follows";
        // The settings' SFX slider and mute reach the sounds already playing.
        a.set_bus_volume("SFX", 0.5f);
        EXPECT_EQ(Mix_Volume(channel, -1), int(std::lround(0.25f * MIX_MAX_VOLUME / 4)));
        a.set_bus_mute("SFX", true);
        EXPECT_EQ(Mix_Volume(channel, -1), 0);
        a.set_bus_mute("SFX", false);
        a.set_bus_volume("SFX", 1);
        // Back at 16: the voice's own volume of 0.5 outlived both the mute and the slider.
        EXPECT_EQ(Mix_Volume(channel, -1), int(std::lround(0.5f * MIX_MAX_VOLUME / 4)));
        a.stop_voice(first);
        EXPECT_FALSE(a.voice_playing(first));

        const eng::Voice next = a.play_sound("SFX/other", eng::SoundKind::Jump, {.volume = 1, .loop = true});
        ASSERT_EQ(a.channel_of(next), channel) << "the freed channel is taken again";
        EXPECT_NE(next, first);
        // Kept to show that the calls through the old handle change nothing on the channel it once
        // had.
        const int volume = Mix_Volume(channel, -1);
        a.set_voice(first, 0.1f, 1);
        a.stop_voice(first);
        EXPECT_EQ(Mix_Volume(channel, -1), volume);
        EXPECT_TRUE(a.voice_playing(next));
        EXPECT_EQ(a.channel_of(first), -1);

        // The pause holds what plays and lets the menu's sounds through.
        a.hold_sounds(true);
        EXPECT_TRUE(Mix_Paused(channel));
        const eng::Voice menu = a.play_sound("SFX/tick", eng::SoundKind::Menu);
        ASSERT_GE(a.channel_of(menu), 0);
        EXPECT_FALSE(Mix_Paused(a.channel_of(menu)));
        a.hold_sounds(false);
        EXPECT_FALSE(Mix_Paused(channel));
        EXPECT_TRUE(a.voice_playing(next));
        a.stop_voice(next);
        EXPECT_FALSE(a.voice_playing(next));
    }
    std::filesystem::remove_all(dir);
}

// Music streams: decoded a buffer at a time, looping or ending with silence.
class Stream : public ::testing::Test {
protected:
    // Seconds of stereo 16-bit samples from `s`, and how many of them are not silent.
    static size_t heard(plat::MusicStream& s, double seconds) {
        // Two samples per frame, so one second takes 88200 entries.
        std::vector<int16_t> buf(size_t(seconds * 44100) * 2);
        // The mixer asks for small buffers; an odd size shows no seam either.
        const size_t piece = 2 * 1021;
        size_t loud = 0;
        for (size_t at = 0; at < buf.size(); at += piece) {
            size_t n = std::min(piece, buf.size() - at);
            s.fill(reinterpret_cast<uint8_t*>(buf.data() + at), int(n * 2));
        }
        for (int16_t v : buf) loud += std::abs(int(v)) > 64;
        return loud;
    }
};

TEST_F(Stream, PlaysOnceToSilenceOrLoopsForGood) {
    std::string error;
    auto once = plat::MusicStream::open(kShortMusic, 44100, false, error);
    ASSERT_TRUE(once) << error;
    EXPECT_GT(heard(*once, 2), 44100u) << "music, not silence";
    EXPECT_FALSE(once->ended());
    // With the 2 s read before, this goes well past the end of the file, and the samples are
    // thrown away.
    heard(*once, kShortMusicSeconds);
    EXPECT_TRUE(once->ended());
    EXPECT_EQ(heard(*once, 1), 0u) << "silence after the end";

    auto looping = plat::MusicStream::open(kShortMusic, 44100, true, error);
    ASSERT_TRUE(looping) << error;
    heard(*looping, kShortMusicSeconds - 0.5);
    // About half a second of the file is left here, at most 44100 samples, so a higher count needs
    // music from after the loop's start.
    EXPECT_GT(heard(*looping, 2), 44100u) << "the loop goes round without a gap";
    EXPECT_FALSE(looping->ended());
}

TEST_F(Stream, RefusesWhatItCannotPlayWithAReason) {
    auto dir = std::filesystem::temp_directory_path() / ("vethrim_stream_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Begins with the mark of an OGG page, so the contents have to be examined for the refusal,
    // not just the first bytes.
    std::ofstream(dir / "noise.ogg") << "OggS and then nothing";
    write_wav(dir / "tone.wav", 2000);
    struct Case {
        std::string file;
        int rate;
        const char* reason;
    };
    const Case cases[] = {
        {(dir / "noise.ogg").string(), 44100, "not an OGG Vorbis file"},
        {(dir / "tone.wav").string(), 44100, "not an OGG Vorbis file"},
        {(dir / "none.ogg").string(), 44100, "not an OGG Vorbis file"},
        {kShortMusic, 22050, "22050 Hz"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the one before can't satisfy the search. The
        // last case is a good file at a rate that differs from its own, which is refused instead
        // of converted.
        std::string error;
        EXPECT_EQ(plat::MusicStream::open(c.file, c.rate, true, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
