// A recorded run: what it started from and its input events by step, so that
// `--replay` plays it back exactly. The file is text: a header of "KEY VALUE"
// lines, the events in the scripted-input format, and a checksum line that
// tells a damaged or cut-short file from a whole one.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace vethrim {

struct Recording {
    std::string version;  // the game's version that recorded it
    uint64_t seed = 0;
    std::string hero, difficulty, stage;
    long long frames = 0;  // steps the run lasted
    // Profile section (Characters, Items, AzulItems) -> the keys unlocked there
    // (a key may hold spaces, so each has its own line).
    std::map<std::string, std::vector<std::string>> unlocks;
    std::vector<ScriptedEvent> events;
};

std::string format_recording(const Recording& r);
// False with the reason in `error` for a damaged file or one of another version.
bool parse_recording(const std::string& text, const std::string& version, Recording& out, std::string& error);
bool load_recording(const std::string& path, const std::string& version, Recording& out, std::string& error);
bool save_recording(const std::string& path, const Recording& r, std::string& error);

}  // namespace vethrim
