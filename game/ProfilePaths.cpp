#include "game/ProfilePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace vethrim {

std::filesystem::path profile_dir_from(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && *xdg_data_home) {
        std::filesystem::path xdg(xdg_data_home);
        if (xdg.is_absolute()) return xdg / "vethrim";
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vethrim";
    return std::filesystem::path("vethrim");  // no home at all: beside the working folder
}

std::filesystem::path default_profile_dir() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Services and some sandboxes run without HOME; the password database still knows.
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    return profile_dir_from(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace vethrim
