// A fresh run state, the real content, a profile in a temporary folder and a
// quiet console, for tests that build stages.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"

namespace vethrim::testing {

inline std::filesystem::path temp_folder(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vethrim-test-" + tag + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(&tag) & 0xffff));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::set_log_quiet(true);
        eng::assets().set_root(VETHRIM_ASSET_DIR);
        reset_game_variables();
        profile_dir_ = temp_folder("profile");
        close_game_settings();
        open_game_settings(profile_dir_);
        eng::input().release_all();
        register_game_classes();
        eng::rng().set_seed(1);
    }
    void TearDown() override {
        close_game_settings();
        std::filesystem::remove_all(profile_dir_);
        eng::set_log_quiet(false);
    }
    // Loads a stage and runs the frame that builds it.
    eng::Node* start_stage(eng::SceneTree& tree, const std::string& asset) {
        std::string error;
        EXPECT_TRUE(load_stage(tree, asset, error)) << error;
        tree.run_fixed_frame();
        return tree.current_stage();
    }
    std::filesystem::path profile_dir_;
};

}  // namespace vethrim::testing
