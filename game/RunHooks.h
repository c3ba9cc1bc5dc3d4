// What the program around the game does when runs begin and end: it records
// their input and plays recordings back. The game only calls these; each may
// be left unset (tests, tools).
#pragma once
#include <functional>
#include <string>

namespace vethrim {

struct RunHooks {
    // A run was started on `stage` (empty: the stage list's choice); its first
    // stage enters at the end of this frame.
    std::function<void(const std::string& stage)> started;
    // The run is being left (Menu, Restart, Quit): answers the path of its
    // saved recording, or "" when none was kept.
    std::function<std::string()> finished;
    // The player asked to watch a recording: false with the reason when it cannot be played.
    std::function<bool(const std::string& path, std::string& error)> replay;
};

RunHooks& run_hooks();

}  // namespace vethrim
