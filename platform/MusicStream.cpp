/*
 * Decodes an OGG Vorbis file piece by piece into the caller's buffer. A stream is checked once
 * when opened; each fill then asks decode for frames until the buffer is full, rewinds a looping
 * file at its end and pads what is left with silence. Once ended_ is set nothing clears it, so
 * later fills are silent.
 */
#include "platform/MusicStream.h"

#include <SDL_endian.h>

#include <algorithm>
#include <cstring>

namespace plat {

std::unique_ptr<MusicStream> MusicStream::open(const std::string& file, int rate, bool loop, std::string& error) {
    std::unique_ptr<MusicStream> s(new MusicStream);
    if (ov_fopen(file.c_str(), &s->file_) != 0) {
        error = "not an OGG Vorbis file";
        return nullptr;
    }
    // Set before the format check, so that the early return below still closes the file through
    // the destructor.
    s->open_ = true;
    const vorbis_info* info = ov_info(&s->file_, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate != rate) {
        error = "music must have one or two channels at " + std::to_string(rate) + " Hz";
        return nullptr;
    }
    s->channels_ = info->channels;
    s->loop_ = loop;
    return s;
}

MusicStream::~MusicStream() {
    if (open_) ov_clear(&file_);
}

long MusicStream::decode(int16_t* out, long frames) {
    int section = 0;
    char* bytes = reinterpret_cast<char*>(out);
    for (;;) {
        long got = ov_read(&file_, bytes, int(frames * channels_ * 2), SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        // A hole is a gap in the data that reading can go on past; other errors become -1.
        if (got != OV_HOLE) return got < 0 ? -1 : got / (channels_ * 2);
    }
}

void MusicStream::fill(uint8_t* out, int bytes) {
    auto* samples = reinterpret_cast<int16_t*>(out);
    long frames = bytes / 4, done = 0;
    bool rewound = false;  // a file that gives nothing even from its start is at its end for good
    while (done < frames && !ended_) {
        // Mono is decoded into the second half of the space left, then spread.
        long room = frames - done;
        // With room for 100 mono frames they land at samples 100 to 199, and spreading from the
        // front does not overwrite one still unread.
        int16_t* at = samples + 2 * done + (channels_ == 1 ? room : 0);
        long got = decode(at, room);
        if (got > 0) {
            if (channels_ == 1)
                for (long i = 0; i < got; ++i) samples[2 * (done + i)] = samples[2 * (done + i) + 1] = at[i];
            done += got;
            rewound = false;
        } else if (got == 0 && loop_ && !rewound && ov_pcm_seek(&file_, 0) == 0) {
            rewound = true;
        } else {
            ended_ = true;
        }
    }
    std::memset(samples + 2 * done, 0, size_t(frames - done) * 4);
}

}  // namespace plat
