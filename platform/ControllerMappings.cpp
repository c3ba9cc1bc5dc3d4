/*
 * Loads extra pad mappings from an optional file through SDL and logs what came of it.
 */
#include "platform/ControllerMappings.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace plat {

int load_controller_mappings(const std::string& path) {
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be looked up counts as absent,
    // without a log line.
    if (path.empty() || !std::filesystem::exists(path, ec)) return 0;
    int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0) {
        eng::log_warn(path + ": cannot read the pad mappings: " + SDL_GetError());
        return -1;
    }
    if (added == 0)
        eng::log_warn(path + ": no pad mapping for this system in the file (lines of GUID,name,mapping,platform:Linux)");
    else
        eng::log_debug(path + ": " + std::to_string(added) + " pad mappings");
    return added;
}

}  // namespace plat
