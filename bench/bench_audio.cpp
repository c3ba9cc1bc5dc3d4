// The memory music takes: every track of the game (the menu, each stage's loop,
// each boss) played in turn on one player through the mixer, as a long run
// does. Streamed, a track holds only its decoder; decoded whole, as before,
// the tracks would hold `decoded_MB` between them. Target: the resident set
// grows by at most 10 MB over all the tracks.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/SdlAudio.h"

namespace fs = std::filesystem;

namespace {

double resident_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

std::vector<std::string> music_tracks() {
    std::vector<std::string> out;
    for (auto& f : fs::directory_iterator(fs::path(VETHRIM_ASSET_DIR) / "AUDIO/MUSIC"))
        if (f.path().extension() == ".ogg") out.push_back("AUDIO/MUSIC/" + f.path().filename().string());
    return out;
}

double decoded_mb(const std::vector<std::string>& tracks) {
    double bytes = 0;
    for (auto& t : tracks) {
        OggVorbis_File vf;
        if (ov_fopen((std::string(VETHRIM_ASSET_DIR) + "/" + t).c_str(), &vf) != 0) continue;
        bytes += double(ov_pcm_total(&vf, -1)) * 4;  // 16-bit stereo
        ov_clear(&vf);
    }
    return bytes / (1024 * 1024);
}

void BM_EveryTrackInTurn(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::set_log_quiet(true);
    const auto tracks = music_tracks();
    plat::SdlAudio audio(VETHRIM_ASSET_DIR);
    if (!audio.has_device()) state.SkipWithError("no audio device");
    double growth = 0;
    for (auto _ : state) {
        const double before = resident_mb();
        for (auto& t : tracks) {
            audio.play_music("WorldMusic", t);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the mixer reads some of it
            audio.update();
        }
        audio.stop_music("WorldMusic");
        growth = std::max(growth, resident_mb() - before);
    }
    state.counters["tracks"] = double(tracks.size());
    state.counters["rss_growth_MB"] = growth;
    state.counters["decoded_MB"] = decoded_mb(tracks);
}
BENCHMARK(BM_EveryTrackInTurn)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
