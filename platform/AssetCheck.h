// Whether a named picture or sound file is there and can be read, as the
// game would look for it.
#pragma once
#include <string>

namespace plat {

enum class FileKind { Picture, Sound };

// "" when the file is there and readable; otherwise what is wrong, in a few words.
std::string asset_problem(const std::string& asset_dir, const std::string& asset_path, FileKind kind);

}  // namespace plat
