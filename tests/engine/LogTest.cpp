// A fault met every frame is said once; --verbose says every repeat and the details.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"

namespace {

// Returns everything printed to stdout followed by everything printed to stderr, whatever order
// the writes came in, so expected texts list stdout lines first.
std::string said(const std::function<void()>& what) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    what();
    std::string out = testing::internal::GetCapturedStdout();
    return out + testing::internal::GetCapturedStderr();
}

TEST(Log, EachWarningAndErrorIsSaidOnceUnlessVerbose) {
    eng::set_log_quiet(false);
    // Verbose is off here, so 100 rounds of two messages leave one line for each, and the debug
    // detail leaves none.
    std::string once = said([] {
        for (int frame = 0; frame < 100; ++frame) {
            eng::log_warn("log test: the same fault every frame");
            eng::log_error("log test: the same error every frame");
        }
        eng::log_warn("log test: another fault");
        eng::log_debug("log test: a detail");
    });
    EXPECT_EQ(once,
              "warning: log test: the same fault every frame\n"
              "error: log test: the same error every frame\n"
              "warning: log test: another fault\n");

    eng::set_log_verbose(true);
    // The first message was already said in the capture above, so it can show up again only
    // because verbose lifts the limit; the keyed pair likewise prints twice.
    std::string verbose = said([] {
        eng::log_warn("log test: the same fault every frame");
        eng::log_warn_once("log test key", "log test: keyed");
        eng::log_warn_once("log test key", "log test: keyed");
        eng::log_debug("log test: a detail");
    });
    eng::set_log_verbose(false);
    // The detail is logged last yet comes first, because debug output goes to stdout and warnings
    // go to stderr.
    EXPECT_EQ(verbose,
              "log test: a detail\n"
              "warning: log test: the same fault every frame\n"
              "warning: log test: keyed\nwarning: log test: keyed\n");
}

TEST(Log, APrefabFaultNamesItsFileAndField) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    auto root = std::filesystem::temp_directory_path() / ("vethrim-log-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "MOBS");
    std::ofstream(root / "MOBS" / "Slime.json") << "{\"class\": \"Character\"}";
    eng::AssetRegistry assets;
    assets.set_root(root);
    eng::set_log_quiet(false);
    std::string out = said([&] {
        // The same problem is reported three times, and one line must come out, naming the file by
        // its full path under the root.
        for (int i = 0; i < 3; ++i) assets.report_problems("MOBS/Slime", {"unknown field \"speeed\""});
    });
    EXPECT_EQ(out, "warning: " + (root / "MOBS" / "Slime.json").string() + ": unknown field \"speeed\"\n");
    std::filesystem::remove_all(root);
}

}  // namespace
