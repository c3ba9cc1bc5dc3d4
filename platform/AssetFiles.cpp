/*
 * Turns an asset path into a file on disk, taking the first listed extension that fits, so the
 * order of the list is the order of preference.
 */
#include "platform/AssetFiles.h"

#include <filesystem>
#include <system_error>

namespace plat {

namespace {
// Only a whole ".." part is refused: "a/../b" fails, "a..b" passes. The colon test also stops
// drive letters.
bool is_safe(const std::string& p) {
    if (p.empty() || p[0] == '/' || p[0] == '\\' || p.find(':') != std::string::npos) return false;
    for (auto& part : std::filesystem::path(p))
        if (part == "..") return false;
    return true;
}
}  // namespace

std::string find_asset_file(const std::string& asset_dir, const std::string& asset_path,
                            const std::vector<std::string>& extensions) {
    std::string rel = asset_path;
    // Paths copied from editor projects may carry a "res://" prefix meaning the asset folder.
    if (rel.rfind("res://", 0) == 0) rel = rel.substr(6);
    if (asset_dir.empty() || !is_safe(rel)) return {};
    std::filesystem::path base = std::filesystem::path(asset_dir) / rel;
    for (auto& ext : extensions) {
        std::filesystem::path candidate = base;
        candidate += ext;
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace plat
