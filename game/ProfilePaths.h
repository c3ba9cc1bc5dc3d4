// Where the player's files live: the profile in the per-user data folder,
// screenshots in the pictures folder.
#pragma once
#include <filesystem>
#include <string>

namespace vethrim {

// $XDG_DATA_HOME/vethrim, else ~/.local/share/vethrim.
std::filesystem::path default_profile_dir();
// The same rule from given variable values (null or empty means unset).
// XDG_DATA_HOME counts only when absolute, as the XDG rules ask.
std::filesystem::path profile_dir_from(const char* xdg_data_home, const char* home);

// $XDG_PICTURES_DIR/Vethrim (from the environment or, as the desktop keeps
// it, from $XDG_CONFIG_HOME/user-dirs.dirs), else ~/Pictures/Vethrim.
std::filesystem::path default_screenshot_dir();
// The same rule from given values: the variable and the text of user-dirs.dirs.
std::filesystem::path screenshot_dir_from(const char* xdg_pictures_dir, const std::string& user_dirs, const char* home);

}  // namespace vethrim
