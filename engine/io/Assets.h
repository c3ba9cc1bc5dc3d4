// The asset registry: finds content under the asset folder by asset path
// ("WORLD/Plains/PreBuilts/PlainsSet1"), loads JSON prefabs, Tiled maps and
// tile sets, lists folders and creates prefab instances by their class.
// Asset paths can never reach outside the asset folder.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/io/TiledMap.h"
#include "engine/physics/Terrain.h"

namespace eng {

class AssetRegistry {
public:
    using Factory = std::function<std::unique_ptr<Node>(const std::string& path, const nlohmann::json& data)>;

    void set_root(const std::filesystem::path& root);
    const std::filesystem::path& root() const { return root_; }

    // The file of an asset path, trying each extension in turn ("" = as written).
    // Nothing when the path is unsafe (absolute, "..", outside the root) or missing.
    std::optional<std::filesystem::path> resolve(const std::string& asset_path,
                                                 const std::vector<std::string>& extensions = {""}) const;
    bool exists(const std::string& asset_path, const std::vector<std::string>& extensions = {""}) const {
        return resolve(asset_path, extensions).has_value();
    }
    static bool is_safe(const std::string& asset_path);

    // JSON of "<path>.json" (or the path as written). On failure: nothing, and
    // `error` says which file and what is wrong.
    std::optional<nlohmann::json> load_json(const std::string& asset_path, std::string* error = nullptr) const;
    // A warning for each fault found in a prefab, naming its file and the field.
    void report_problems(const std::string& asset_path, const std::vector<std::string>& problems) const;
    // Tiled map "<path>.tmj" with its tile sets.
    std::optional<TiledMap> load_map(const std::string& asset_path, std::string* error = nullptr);
    std::shared_ptr<const TileSet> load_tileset(const std::string& asset_path, std::string* error = nullptr);

    // Entry names (without extension) of an asset folder, sorted.
    std::vector<std::string> list_folder(const std::string& asset_folder) const;

    // Prefabs: a JSON object with "class"; the class's factory builds the node.
    void register_class(const std::string& cls, Factory f) { factories_[cls] = std::move(f); }
    bool has_class(const std::string& cls) const { return factories_.count(cls) != 0; }
    // A new instance, or null with one message naming the path and the fault.
    std::unique_ptr<Node> instance(const std::string& asset_path, std::string* error = nullptr);
    // The same, with some of the prefab's "fields" set otherwise (a placed object's own settings).
    std::unique_ptr<Node> instance(const std::string& asset_path, const nlohmann::json& fields,
                                   std::string* error = nullptr);
    // A new instance of prefab data read from `asset_path`, or null with the fault.
    std::unique_ptr<Node> build(const std::string& asset_path, const nlohmann::json& data, std::string* error = nullptr);
    // Prefab data, cached.
    const nlohmann::json* prefab(const std::string& asset_path, std::string* error = nullptr);

    void clear_cache();

private:
    std::filesystem::path root_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::shared_ptr<const TileSet>> tilesets_;
    std::map<std::string, nlohmann::json> prefabs_;
    std::map<std::string, TiledMap> maps_;
};

// The process's registry.
AssetRegistry& assets();

// The asset folder: $VETHRIM_ASSETS, else "assets" beside or above the program, else the source tree's.
std::filesystem::path default_asset_root(const char* argv0);

}  // namespace eng
