// A game on a real window of a virtual X server: the platform opened as a
// player's would be, SDL's own event queue pumped into the input actions
// frame by frame. Skips itself where there is no X display.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/world/WorldMaster.h"
#include "platform/Platform.h"
#include "support/GameFixture.h"

namespace vethrim::testing {

inline bool real_display() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && driver && std::string(driver) == "x11";
}

class WindowFixture : public GameFixture {
protected:
    void SetUp() override {
        if (!real_display()) GTEST_SKIP() << "needs an X display and SDL_VIDEODRIVER=x11 (run under tools/with_xvfb.sh)";
        GameFixture::SetUp();
        started_ = true;
    }
    void TearDown() override {
        if (!started_) return;
        platform.reset();
        eng::input().set_touch_in_use(false);
        eng::input().release_all();
        GameFixture::TearDown();
    }
    void open(int w, int h, int stretch = 1, int scale = 1, bool mouse_finger = false) {
        platform.reset();
        plat::PlatformOptions o;
        o.audio = false;
        o.window.width = w;
        o.window.height = h;
        o.window.stretch_mode = stretch;
        o.window.image_scale = float(scale);
        o.mouse_as_finger = mouse_finger;
        o.asset_dir = VETHRIM_ASSET_DIR;
        o.controller_mappings = (profile_dir_ / "gamecontrollerdb.txt").string();
        // A loaded machine's virtual X server now and then refuses one window
        // among many in a row; a player's would be tried again as well.
        for (int attempt = 0; attempt < 5 && (!platform || platform->offscreen()); ++attempt) {
            if (attempt) SDL_Delay(400);
            platform.reset();
            platform = plat::Platform::create(o);
        }
        ASSERT_FALSE(platform->offscreen()) << "no window was opened";
        pump();
    }
    void pump() { ASSERT_TRUE(platform->pump_events(eng::input())); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pump();
            tree.run_fixed_frame();
        }
    }
    WorldMaster* world() const { return dynamic_cast<WorldMaster*>(tree.current_stage()); }
    static bool held(const char* a) { return eng::input().is_pressed(a); }

    std::unique_ptr<plat::Platform> platform;
    eng::SceneTree tree;
    bool started_ = false;
};

}  // namespace vethrim::testing
