// A painting benchmark's frame as a picture, so a faster paint can be shown
// to look the same: `--frame-out=FILE` writes the benchmark's frame as a PNG,
// `--frame-ref=FILE` compares it with one written before (and `--frame-diff=FILE`
// writes where they differ, brighter the more), instead of timing anything.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Platform.h"

class FrameCheck {
public:
    // Takes its own options out of the command line.
    FrameCheck(int& argc, char** argv) {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const std::string_view a = argv[i];
            if (!take(a, "--frame-out=", out_) && !take(a, "--frame-ref=", ref_) && !take(a, "--frame-diff=", diff_))
                argv[kept++] = argv[i];
        }
        argc = kept;
    }
    bool wanted() const { return !out_.empty() || !ref_.empty(); }

    // Writes and compares the frame the platform painted last; the exit status.
    int finish(plat::Platform& platform) const {
        plat::FrameImage f = platform.capture();
        if (f.pixels.empty()) return fail("no frame was painted");
        for (auto& p : f.pixels) p |= 0xff000000u;
        if (!out_.empty() && !write(f, out_)) return fail("cannot write " + out_);
        return ref_.empty() ? 0 : compare(f);
    }

private:
    static bool take(std::string_view arg, std::string_view name, std::string& to) {
        if (arg.substr(0, name.size()) != name) return false;
        to = arg.substr(name.size());
        return true;
    }
    static int fail(const std::string& why) {
        std::fprintf(stderr, "frame check: %s\n", why.c_str());
        return 2;
    }
    static bool write(plat::FrameImage& f, const std::string& path) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(f.pixels.data(), f.width, f.height, 32, f.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }
    int compare(const plat::FrameImage& f) const {
        SDL_Surface* raw = IMG_Load(ref_.c_str());
        SDL_Surface* ref = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(raw);
        if (!ref) return fail("cannot read " + ref_);
        if (ref->w != f.width || ref->h != f.height) {
            SDL_FreeSurface(ref);
            return fail("the reference is another size");
        }
        plat::FrameImage d{f.width, f.height, std::vector<uint32_t>(f.pixels.size(), 0xff000000u)};
        long differ = 0, visibly = 0;
        int worst = 0, x0 = f.width, y0 = f.height, x1 = -1, y1 = -1;
        for (int y = 0; y < f.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ref->pixels) + y * ref->pitch);
            for (int x = 0; x < f.width; ++x) {
                const uint32_t a = f.pixels[static_cast<size_t>(y) * f.width + x], b = row[x];
                int most = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
                if (!most) continue;
                ++differ;
                visibly += most > 8;
                worst = std::max(worst, most);
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                const uint32_t v = static_cast<uint32_t>(std::min(255, 64 + most * 4));
                d.pixels[static_cast<size_t>(y) * f.width + x] = 0xff000000u | (v << 16) | (v << 8) | v;
            }
        }
        SDL_FreeSurface(ref);
        std::printf("frame check: %ld pixels differ, %ld by more than 8 of 255, at most by %d", differ, visibly, worst);
        if (differ) std::printf(", within x %d-%d, y %d-%d", x0, x1, y0, y1);
        std::printf("\n");
        if (!diff_.empty() && !write(d, diff_)) return fail("cannot write " + diff_);
        return 0;
    }

    std::string out_, ref_, diff_;
};

// A painting benchmark's main: with a frame option, `check_frame` paints the
// frame and checks it; otherwise the benchmarks run.
template <class CheckFrame>
int benchmarks_or_frame_check(int argc, char** argv, CheckFrame check_frame) {
    FrameCheck check(argc, argv);
    if (check.wanted()) return check_frame(check);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
