#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace eng {

namespace {
bool g_quiet = false;
std::set<std::string>& seen() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

void set_log_quiet(bool quiet) { g_quiet = quiet; }

void log_info(const std::string& msg) {
    if (g_quiet) return;
    std::fprintf(stdout, "%s\n", msg.c_str());
    std::fflush(stdout);
}

void log_warn(const std::string& msg) {
    if (!g_quiet) std::fprintf(stderr, "warning: %s\n", msg.c_str());
}

void log_error(const std::string& msg) {
    if (!g_quiet) std::fprintf(stderr, "error: %s\n", msg.c_str());
}

void log_warn_once(const std::string& key, const std::string& msg) {
    if (seen().insert(key).second) log_warn(msg);
}

}  // namespace eng
