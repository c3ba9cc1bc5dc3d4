// Where the profile lives: the per-user data folder of the platform.
#pragma once
#include <filesystem>

namespace vethrim {

// $XDG_DATA_HOME/vethrim, else ~/.local/share/vethrim.
std::filesystem::path default_profile_dir();
// The same rule from given variable values (null or empty means unset).
// XDG_DATA_HOME counts only when absolute, as the XDG rules ask.
std::filesystem::path profile_dir_from(const char* xdg_data_home, const char* home);

}  // namespace vethrim
