// A player's gamecontrollerdb.txt teaches SDL pads it does not know; a missing
// or useless file changes nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/ControllerMappings.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kGuid = "03000000f00d0000beef000000000000";

// Runs each test with SDL's controller subsystem up and a scratch folder named after the process
// id, so two runs at once do not write over each other's mapping file.
class ControllerMappings : public ::testing::Test {
protected:
    void SetUp() override {
        eng::set_log_quiet(true);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        dir_ = fs::temp_directory_path() / ("vethrim_pads_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        eng::set_log_quiet(false);
    }
    std::string write(const std::string& text) {
        auto path = (dir_ / "gamecontrollerdb.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string mapping_of(const char* guid) {
        // SDL hands back a string the caller must free, or null for a pad it has no mapping for.
        // Null turns into an empty text here, and SDL_free accepts it.
        char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        std::string s = m ? m : "";
        SDL_free(m);
        return s;
    }
    fs::path dir_;
};

TEST_F(ControllerMappings, TheFileTeachesSdlAPadAndSkipsWhatIsNotForThisSystem) {
    std::string path = write(std::string("# community mappings\n") +
                             "not a mapping at all\n"
                             "03000000aaaa0000bbbb000000000000,Windows Only Pad,a:b0,b:b1,platform:Windows,\n" +
                             kGuid + ",Vethrim Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n");
    // Four lines go in and one counts: the comment, the malformed line and the pad meant for
    // Windows are passed over. The count holds on Linux, the platform the last line names.
    EXPECT_EQ(plat::load_controller_mappings(path), 1);
    std::string m = mapping_of(kGuid);
    EXPECT_NE(m.find("Vethrim Test Pad"), std::string::npos) << m;
    EXPECT_NE(m.find("a:b0"), std::string::npos) << m;
    // The skipped pad must also be unknown to SDL itself, not just left out of the count.
    EXPECT_EQ(mapping_of("03000000aaaa0000bbbb000000000000"), "");
}

// Tries an empty path, a path with no file behind it and a file whose lines hold no mapping. Each
// must give a count of zero.
TEST_F(ControllerMappings, AMissingOrUselessFileAddsNothing) {
    EXPECT_EQ(plat::load_controller_mappings(""), 0);
    EXPECT_EQ(plat::load_controller_mappings((dir_ / "absent.txt").string()), 0);
    EXPECT_EQ(plat::load_controller_mappings(write("garbage\n\n,,,\n")), 0);
}

}  // namespace
