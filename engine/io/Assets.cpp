/*
 * Finds asset files below one root folder, parses them and builds nodes from prefabs. Asset paths
 * are relative to that root and usually lack an extension; resolve turns them into real files, and
 * the loaders parse and cache what they find. instance fetches a prefab through the cache, lays
 * the caller's fields over a copy and hands the result to build, which calls the factory
 * registered for its class. Failures come back as null or an empty optional, with a message in the
 * optional error string. set_root must come before loading, as it empties the caches.
 */
#include "engine/io/Assets.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/ContentJson.h"

namespace eng {

namespace fs = std::filesystem;

AssetRegistry& assets() {
    static AssetRegistry instance;
    return instance;
}

// A non-empty environment variable wins, then the nearest folder above the binary, then the path
// compiled in. For a binary in /usr/bin the walk tries /usr/bin and then /usr, where the share
// folder matches; the root directory itself is not tried.
fs::path default_asset_root(const char* argv0) {
    if (const char* env = std::getenv("VETHRIM_ASSETS"); env && *env) return env;
    std::error_code ec;
    // A program started through PATH or a desktop entry sees only its bare name
    // in argv[0]; the kernel knows where the binary really lies.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Used where /proc cannot be read. A bare name is then taken relative to the working
    // directory.
    if (ec && argv0) exe = fs::weakly_canonical(fs::path(argv0), ec);
    if (!exe.empty()) {
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            // Asking for WORLD inside keeps an unrelated folder called "assets" from being picked.
            if (fs::exists(dir / "assets" / "WORLD", ec)) return dir / "assets";
            if (fs::exists(dir / "share" / "vethrim" / "assets", ec)) return dir / "share" / "vethrim" / "assets";
        }
    }
    return VETHRIM_ASSET_DIR;
}

void AssetRegistry::set_root(const fs::path& root) {
    std::error_code ec;
    // resolve compares real paths with root_, so links in the root must be resolved here too, or
    // files below it would seem to lie outside. The caches are keyed by asset path alone and must
    // go when the root changes.
    root_ = fs::weakly_canonical(root, ec);
    if (ec) root_ = root;
    clear_cache();
}

// Pointers handed out by prefab dangle after this; tile sets still held through a shared_ptr live
// on.
void AssetRegistry::clear_cache() {
    tilesets_.clear();
    prefabs_.clear();
    maps_.clear();
}

// Looks only at the text of the path, not at the disk; links are left to resolve. Any ".." part is
// refused, even in "a/../b" which stays inside, but a name such as "a..b" passes.
bool AssetRegistry::is_safe(const std::string& asset_path) {
    if (asset_path.empty() || asset_path.size() > 1024) return false;
    if (asset_path.front() == '/' || asset_path.find('\\') != std::string::npos) return false;
    if (asset_path.find('\0') != std::string::npos) return false;
    fs::path p(asset_path);
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> AssetRegistry::resolve(const std::string& asset_path,
                                               const std::vector<std::string>& extensions) const {
    if (!is_safe(asset_path)) return std::nullopt;
    std::error_code ec;
    // The order of the extensions decides which file wins when several exist, and a candidate that
    // fails a check just gives way to the next.
    for (auto& ext : extensions) {
        fs::path candidate = root_ / (asset_path + ext);
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A link inside the folder must not lead out of it.
        fs::path real = fs::weakly_canonical(candidate, ec);
        if (ec) continue;
        // With the root /data/assets, a link that leads to /data/other/x gives "../other/x" and is
        // skipped.
        auto rel = real.lexically_relative(root_);
        if (rel.empty() || *rel.begin() == "..") continue;
        return real;
    }
    return std::nullopt;
}

// An empty file gives an empty string; only one that cannot be opened gives nullopt.
static std::optional<std::string> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads the disk on each call; prefab adds the caching. The ".json" file is preferred to one with
// exactly the given name.
std::optional<nlohmann::json> AssetRegistry::load_json(const std::string& asset_path, std::string* error) const {
    auto file = resolve(asset_path, {".json", ""});
    if (!file) {
        if (error) *error = asset_path + ": no such asset";
        return std::nullopt;
    }
    auto text = read_file(*file);
    if (!text) {
        if (error) *error = file->string() + ": cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto j = parse_content_json(*text, why);
    if (!j && error) *error = file->string() + ": " + why;
    return j;
}

void AssetRegistry::report_problems(const std::string& asset_path, const std::vector<std::string>& problems) const {
    if (problems.empty()) return;
    auto file = resolve(asset_path, {".json", ""});
    std::string where = file ? file->string() : asset_path;
    for (auto& p : problems) log_warn(where + ": " + p);
}

// "../Terrain.tsj" next to "WORLD/Plains/PreBuilts/X.tmj" is "WORLD/Plains/Terrain.tsj".
static std::string relative_asset(const std::string& from_asset, const std::string& ref) {
    // Folds the ".." parts away. If ref climbs above the asset root, a leading ".." remains, and
    // load_map refuses the path because of it.
    fs::path p = (fs::path(from_asset).parent_path() / ref).lexically_normal();
    return p.generic_string();
}

// Maps that name the same path share one TileSet. Failures are not cached, so a later call tries
// the file again.
std::shared_ptr<const TileSet> AssetRegistry::load_tileset(const std::string& asset_path, std::string* error) {
    if (auto it = tilesets_.find(asset_path); it != tilesets_.end()) return it->second;
    auto file = resolve(asset_path, {"", ".tsj"});
    std::optional<std::string> text = file ? read_file(*file) : std::nullopt;
    if (!text) {
        if (error) *error = asset_path + ": no such tile set";
        return nullptr;
    }
    std::string why;
    auto j = parse_content_json(*text, why);
    auto set = std::make_shared<TileSet>();
    // Whichever of the two parses failed has left its reason in why.
    if (!j || !parse_tiled_tileset(*j, *set, why)) {
        if (error) *error = file->string() + ": " + why;
        return nullptr;
    }
    set->path = asset_path;
    // The file names its image relative to itself; from here on it is relative to the asset root.
    if (!set->image.empty()) set->image = relative_asset(asset_path, set->image);
    tilesets_[asset_path] = set;
    return set;
}

// The caller gets a copy of the cached map, so changing it leaves the cache alone.
std::optional<TiledMap> AssetRegistry::load_map(const std::string& asset_path, std::string* error) {
    if (auto it = maps_.find(asset_path); it != maps_.end()) return it->second;
    auto file = resolve(asset_path, {".tmj", ""});
    std::optional<std::string> text = file ? read_file(*file) : std::nullopt;
    if (!text) {
        if (error) *error = asset_path + ": no such map";
        return std::nullopt;
    }
    std::string why;
    auto j = parse_content_json(*text, why);
    TiledMap map;
    if (!j || !parse_tiled_map(*j, map, why)) {
        if (error) *error = file->string() + ": " + why;
        return std::nullopt;
    }
    map.path = asset_path;
    std::string map_file = fs::path(asset_path + ".tmj").generic_string();
    for (auto& ref : map.tilesets) {
        std::string set_path = relative_asset(map_file, ref.source);
        std::string sub;
        // sub stays empty only when the path is refused, since load_tileset fills it on each
        // failure; the message below relies on that.
        ref.set = is_safe(set_path) ? load_tileset(set_path, &sub) : nullptr;
        if (!ref.set) {
            if (error)
                *error = file->string() + ": tile set " + ref.source +
                         (sub.empty() ? " is outside the asset folder" : " (" + sub + ")");
            return std::nullopt;
        }
    }
    // Stored only once all tile sets are loaded, so a map that failed halfway is never served from
    // the cache.
    maps_[asset_path] = map;
    return map;
}

std::vector<std::string> AssetRegistry::list_folder(const std::string& asset_folder) const {
    std::vector<std::string> out;
    std::string folder = asset_folder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && !is_safe(folder)) return out;
    std::error_code ec;
    fs::path dir = root_ / folder;
    if (!fs::is_directory(dir, ec)) return out;
    // The set sorts the names and merges files that differ only in extension: X.json and X.tmj
    // give one "X". Subfolders are listed as well.
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().stem().string());
    out.assign(names.begin(), names.end());
    return out;
}

// The pointer leads into the cache, so it must not be kept across clear_cache or set_root.
const nlohmann::json* AssetRegistry::prefab(const std::string& asset_path, std::string* error) {
    if (auto it = prefabs_.find(asset_path); it != prefabs_.end()) return &it->second;
    auto j = load_json(asset_path, error);
    if (!j) return nullptr;
    if (!j->is_object() || !j->contains("class") || !(*j)["class"].is_string()) {
        if (error) *error = asset_path + ": a prefab needs a \"class\"";
        return nullptr;
    }
    return &(prefabs_[asset_path] = std::move(*j));
}

std::unique_ptr<Node> AssetRegistry::instance(const std::string& asset_path, std::string* error) {
    return instance(asset_path, nlohmann::json::object(), error);
}

std::unique_ptr<Node> AssetRegistry::instance(const std::string& asset_path, const nlohmann::json& fields,
                                              std::string* error) {
    std::string why;
    const nlohmann::json* cached = prefab(asset_path, &why);
    if (!cached) {
        log_warn_once("prefab:" + asset_path, why);
        if (error) *error = why;
        return nullptr;
    }
    const nlohmann::json* data = cached;
    nlohmann::json changed;
    if (fields.is_object() && !fields.empty()) {
        // Works on a copy, so the overrides do not leak into later instances. Each key replaces
        // the whole value: {"a": 1, "b": 2} with {"a": 5} gives {"a": 5, "b": 2}, and nested
        // objects are not merged.
        changed = *cached;
        if (!changed.contains("fields") || !changed["fields"].is_object()) changed["fields"] = nlohmann::json::object();
        for (auto& [k, v] : fields.items()) changed["fields"][k] = v;
        data = &changed;
    }
    return build(asset_path, *data, error);
}

std::unique_ptr<Node> AssetRegistry::build(const std::string& asset_path, const nlohmann::json& data, std::string* error) {
    std::string why;
    // A missing or non-string class becomes an empty name and goes through the same factory
    // lookup.
    auto cls = data.is_object() && data.contains("class") && data["class"].is_string() ? data["class"].get<std::string>() : "";
    auto it = factories_.find(cls);
    if (it == factories_.end()) {
        why = asset_path + ": unknown class \"" + cls + "\"";
        log_warn_once("prefab:" + asset_path, why);
        if (error) *error = why;
        return nullptr;
    }
    try {
        auto node = it->second(asset_path, data);
        // A factory may refuse by returning null; that sets the error but, unlike an exception,
        // logs nothing here.
        if (!node && error) *error = asset_path + ": could not be built";
        return node;
    } catch (const std::exception& e) {
        why = asset_path + ": " + describe_content_error(e);
        log_warn_once("prefab:" + asset_path, why);
        if (error) *error = why;
        return nullptr;
    }
}

}  // namespace eng
