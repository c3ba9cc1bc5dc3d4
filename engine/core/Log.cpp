/*
 * Prints console lines through C stdio and remembers the warnings and errors already said in one
 * process-wide set. Info lines skip that set and are flushed at once. Quiet mode stops the
 * printing but not the remembering, so a text first raised while quiet stays unsaid later unless
 * verbose is on.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace eng {

namespace {
bool g_quiet = false, g_verbose = false;
std::set<std::string>& seen() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

void set_log_quiet(bool quiet) { g_quiet = quiet; }
void set_log_verbose(bool verbose) { g_verbose = verbose; }
bool log_verbose() { return g_verbose; }

namespace {
// The first time a text is said, or every time with --verbose.
bool first_time(const std::string& key) { return seen().insert(key).second || g_verbose; }
}  // namespace

void log_info(const std::string& msg) {
    if (g_quiet) return;
    std::fprintf(stdout, "%s\n", msg.c_str());
    std::fflush(stdout);
}

void log_debug(const std::string& msg) {
    if (g_verbose) log_info(msg);
}

void log_warn(const std::string& msg) {
    if (first_time("warning:" + msg) && !g_quiet) std::fprintf(stderr, "warning: %s\n", msg.c_str());
}

void log_error(const std::string& msg) {
    if (first_time("error:" + msg) && !g_quiet) std::fprintf(stderr, "error: %s\n", msg.c_str());
}

void log_warn_once(const std::string& key, const std::string& msg) {
    // Two filters apply here: a fresh key still prints nothing if log_warn has already said the
    // same text.
    if (first_time(key)) log_warn(msg);
}

}  // namespace eng
