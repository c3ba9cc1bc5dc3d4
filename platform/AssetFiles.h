// Finds the file of an asset path under the asset folder, trying extensions,
// refusing paths that would leave the folder.
#pragma once
#include <string>
#include <vector>

namespace plat {

// What the game tries after an asset path ("" = the path as written).
inline const std::vector<std::string> kPictureExtensions = {"", ".png"};
inline const std::vector<std::string> kSoundExtensions = {"", ".ogg", ".wav"};
inline const std::vector<std::string> kMusicExtensions = {"", ".ogg"};  // streamed: OGG Vorbis only

// The full file path, or "" when none of path+ext exists as a regular file.
std::string find_asset_file(const std::string& asset_dir, const std::string& asset_path,
                            const std::vector<std::string>& extensions);

}  // namespace plat
