// Finds the file of an asset path under the asset folder, trying extensions,
// refusing paths that would leave the folder.
#pragma once
#include <string>
#include <vector>

namespace plat {

// The full file path, or "" when none of path+ext exists as a regular file.
std::string find_asset_file(const std::string& asset_dir, const std::string& asset_path,
                            const std::vector<std::string>& extensions);

}  // namespace plat
