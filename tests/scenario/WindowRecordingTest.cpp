// A run played in a real window, its keys coming through SDL at whatever
// moments the machine gives them, is recorded and replayed headless to the
// same state.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "app/Recording.h"
#include "support/GameFixture.h"

namespace window_recording {

bool real_display() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && driver && std::string(driver) == "x11";
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int run_binary(const std::string& args) {
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(VETHRIM_BINARY) + " " + args;
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void push_key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

}  // namespace window_recording

TEST(WindowRecording, AWindowedRunReplaysHeadlessToTheSameDump) {
    if (!window_recording::real_display()) GTEST_SKIP() << "needs an X display and SDL_VIDEODRIVER=x11 (run under tools/with_xvfb.sh)";
    auto dir = vethrim::testing::temp_folder("window-recording");
    auto rec = dir / "run.rec", a = dir / "window.json", b = dir / "replay.json";

    // The keys come from another thread on the wall clock, so the steps they
    // land on are the machine's: only the recording knows them.
    std::atomic<bool> stop = false;
    std::thread player([&stop] {
        while (!stop && !SDL_WasInit(SDL_INIT_VIDEO)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::pair<SDL_Keycode, bool> keys[] = {{SDLK_d, true},     {SDLK_w, true},  {SDLK_w, false},
                                                     {SDLK_SPACE, true}, {SDLK_SPACE, false}, {SDLK_d, false},
                                                     {SDLK_a, true},     {SDLK_q, true},  {SDLK_q, false},
                                                     {SDLK_a, false},    {SDLK_d, true}};
        // The first keys come once the stage has had time to fade in; the
        // last is still held at the end, so a step's slip shows in the dump.
        int wait = 150;
        for (auto& [key, down] : keys) {
            for (int i = 0; i < wait && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            wait = 25;
            if (!stop) window_recording::push_key(key, down);
        }
    });
    std::vector<std::string> args = {"vethrim",           "--seed",   "5",  "--hero",        "nomad",
                                     "--frames",          "600",      "--record",           rec.string(),
                                     "--dump",            a.string(), "--profile-dir",      (dir / "profile").string()};
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    int status = vethrim::run_app(int(argv.size()), argv.data());
    stop = true;
    player.join();
    ASSERT_EQ(status, 0);

    vethrim::Recording r;
    std::string error;
    ASSERT_TRUE(vethrim::load_recording(rec.string(), VETHRIM_VERSION, r, error)) << error;
    EXPECT_GT(r.frames, 300);
    EXPECT_GE(r.devices.size(), 4u) << "the window's keys were recorded";
    ASSERT_EQ(window_recording::run_binary("--headless --replay " + rec.string() + " --dump " + b.string()), 0);
    auto window = window_recording::slurp(a), replayed = window_recording::slurp(b);
    ASSERT_FALSE(window.empty());
    auto differ = std::mismatch(window.begin(), window.end(), replayed.begin(), replayed.end()).first;
    EXPECT_TRUE(window == replayed) << "the dumps part at: " << std::string(differ, window.end()).substr(0, 200);
    if (!::testing::Test::HasFailure() && !std::getenv("KEEP")) std::filesystem::remove_all(dir);
}
