// Every picture and sound file the game names, gathered from its prefabs,
// maps and tile sets and from its catalogues, so that one check can tell
// which of them are missing or unreadable.
#pragma once
#include <string>
#include <vector>

namespace vethrim {

enum class AssetKind { Picture, Sound };

struct NamedAsset {
    std::string path;   // asset path as the game asks for it
    AssetKind kind;
    bool operator<(const NamedAsset& o) const { return path < o.path; }
};

// Sorted, each path once.
std::vector<NamedAsset> named_assets();

}  // namespace vethrim
