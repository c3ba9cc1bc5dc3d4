#include "platform/AssetCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "platform/AssetFiles.h"

namespace plat {

namespace {
// The mixer's decoders need an open audio device; the file's own signature says
// well enough whether it is a sound the mixer reads. An OGG file is opened as
// the music streams open it, so a broken one is found here too.
std::string sound_problem(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return "cannot be opened";
    char head[4] = {};
    size_t n = SDL_RWread(rw, head, 1, 4);
    SDL_RWclose(rw);
    if (n == 4 && std::memcmp(head, "OggS", 4) == 0) {
        OggVorbis_File vf;
        if (ov_fopen(file.c_str(), &vf) != 0) return "not a readable OGG Vorbis file";
        ov_clear(&vf);
        return "";
    }
    if (n == 4 && (std::memcmp(head, "RIFF", 4) == 0 ||
                   std::memcmp(head, "fLaC", 4) == 0 || std::memcmp(head, "ID3", 3) == 0))
        return "";
    return "not an OGG, WAV, FLAC or MP3 file";
}
}  // namespace

std::string asset_problem(const std::string& asset_dir, const std::string& asset_path, FileKind kind) {
    std::string file = find_asset_file(asset_dir, asset_path,
                                       kind == FileKind::Picture ? kPictureExtensions : kSoundExtensions);
    if (file.empty()) return "missing";
    if (kind == FileKind::Sound) return sound_problem(file);
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return std::string("unreadable: ") + IMG_GetError();
    bool empty = s->w <= 0 || s->h <= 0;
    SDL_FreeSurface(s);
    return empty ? "unreadable: no pixels" : "";
}

}  // namespace plat
