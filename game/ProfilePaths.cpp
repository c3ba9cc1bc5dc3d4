/*
 * Works out the profile and screenshot folders from environment variables, the home folder and the
 * desktop's user-dirs text. The default_ functions gather those inputs from the system, while the
 * _from functions decide on the values passed in. The folders themselves are not created here.
 */
#include "game/ProfilePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vethrim {

std::filesystem::path profile_dir_from(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && *xdg_data_home) {
        std::filesystem::path xdg(xdg_data_home);
        // A relative value would change with the working folder, so it is passed over for the home
        // folder.
        if (xdg.is_absolute()) return xdg / "vethrim";
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vethrim";
    return std::filesystem::path("vethrim");  // no home at all: beside the working folder
}

namespace {

const char* home_dir() {
    const char* home = std::getenv("HOME");
    // The result can still be null or empty when both sources fail, so callers test for both.
    if (!home || !*home) {
        // Services and some sandboxes run without HOME; the password database still knows.
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    return home;
}

// XDG_PICTURES_DIR="$HOME/Pictures" as xdg-user-dirs writes it; empty when the line is not there.
std::string pictures_line(const std::string& user_dirs, const char* home) {
    std::istringstream lines(user_dirs);
    const std::string name = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(lines, line);) {
        // Searching at position 0 alone makes this a prefix test, which skips commented-out lines.
        if (line.rfind(name, 0) != 0) continue;
        std::string value = line.substr(name.size());
        // The size check comes first because front() and back() need a non-empty string.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Five is the length of "$HOME": with home "/home/u", "$HOME/Pictures" becomes
        // "/home/u/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = std::string(home ? home : "") + value.substr(5);
        return value;
    }
    return {};
}

}  // namespace

std::filesystem::path default_profile_dir() { return profile_dir_from(std::getenv("XDG_DATA_HOME"), home_dir()); }

std::filesystem::path screenshot_dir_from(const char* xdg_pictures_dir, const std::string& user_dirs, const char* home) {
    // A set variable wins, and the file's text is then not consulted.
    std::filesystem::path pictures = xdg_pictures_dir && *xdg_pictures_dir ? xdg_pictures_dir : pictures_line(user_dirs, home);
    if (pictures.is_absolute()) return pictures / "Vethrim";
    if (home && *home) return std::filesystem::path(home) / "Pictures" / "Vethrim";
    return std::filesystem::path("Vethrim");
}

std::filesystem::path default_screenshot_dir() {
    const char* home = home_dir();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path config_dir = config && *config ? std::filesystem::path(config)
                                       : std::filesystem::path(home ? home : "") / ".config";
    std::ifstream in(config_dir / "user-dirs.dirs");
    std::stringstream text;
    // An unreadable file leaves the text empty, which leads to the Pictures folder under home.
    if (in) text << in.rdbuf();
    return screenshot_dir_from(std::getenv("XDG_PICTURES_DIR"), text.str(), home);
}

}  // namespace vethrim
