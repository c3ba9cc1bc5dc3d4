// Music decoded as it plays, a few kilobytes at a time, instead of whole into
// memory: an OGG Vorbis file read through libvorbisfile into 16-bit stereo at
// the mixer's rate. The mixer's audio thread calls `fill`; everything else is
// for the main thread while the stream is not playing.
#pragma once
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class MusicStream {
public:
    // The stream of `file`, or null with `error` set when it is no OGG Vorbis
    // file of one or two channels at `rate` samples per second.
    static std::unique_ptr<MusicStream> open(const std::string& file, int rate, bool loop, std::string& error);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Writes `bytes` of interleaved stereo samples; past the end of music that
    // does not loop (or a damaged stretch) it writes silence.
    void fill(uint8_t* out, int bytes);
    // The music ran out (it does not loop) or could not be read on.
    bool ended() const { return ended_.load(); }

private:
    MusicStream() = default;
    // Decoded frames into `out`, at most `frames`; 0 at the end.
    long decode(int16_t* out, long frames);

    OggVorbis_File file_{};
    bool open_ = false;
    bool loop_ = true;
    int channels_ = 2;
    std::atomic<bool> ended_{false};
};

}  // namespace plat
