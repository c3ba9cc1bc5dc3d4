// Reading and writing the full profile: the start-up read and write-back, a
// single write (as at every unlock and stage change) and the in-memory text
// round trip without the disk. Target: start-up at most 2 ms (median).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "game/GameSettings.h"

namespace fs = std::filesystem;

namespace {

// A folder holding a played profile, removed at the end.
struct ProfileFolder {
    fs::path path;
    ProfileFolder() {
        std::string t = (fs::temp_directory_path() / "vethrim-bench-XXXXXX").string();
        path = ::mkdtemp(t.data());
        eng::set_log_quiet(true);
        vethrim::GameSettings s(path);
        s.start();
        s.Unlock_All_Items();
        for (auto& k : vethrim::GameSettings::hero_keys()) s.add_value(k, "kills", 12345);
        s.Save_Config();
    }
    ~ProfileFolder() { fs::remove_all(path); }
};

void BM_ProfileStart(benchmark::State& state) {
    ProfileFolder folder;
    for (auto _ : state) {
        vethrim::GameSettings s(folder.path);
        s.start();  // read, check every key, write the whole file back
        benchmark::DoNotOptimize(s.get_int("nomad", "kills"));
    }
}
BENCHMARK(BM_ProfileStart)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProfileWrite(benchmark::State& state) {
    ProfileFolder folder;
    vethrim::GameSettings s(folder.path);
    s.start();
    for (auto _ : state) {
        s.add_value("LifetimeRecords", "stage", 1);
        benchmark::DoNotOptimize(s.Save_Config());
    }
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProfileTextRoundTrip(benchmark::State& state) {
    ProfileFolder folder;
    vethrim::GameSettings s(folder.path);
    s.start();
    const std::string text = s.image().to_text();
    for (auto _ : state) {
        auto file = eng::ConfigFile::parse(text);
        benchmark::DoNotOptimize(file.to_text());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProfileTextRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
