// A recorded run: what it started from and its input events by step, so that
// `--replay` plays it back exactly. The file is text: a header of "KEY VALUE"
// lines, the events in the scripted-input format, and a checksum line that
// tells a damaged or cut-short file from a whole one.
#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/Input.h"

namespace vethrim {

struct Recording {
    std::string version;  // the game's version that recorded it
    uint64_t seed = 0;
    std::string hero, difficulty, stage;
    long long frames = 0;  // steps the run lasted
    // Profile section (Characters, Items, AzulItems) -> the keys unlocked there
    // (a key may hold spaces, so each has its own line).
    std::map<std::string, std::vector<std::string>> unlocks;
    // Profile settings that shape play (frame cap, bindings, touch buttons):
    // section, key and the value in the profile's own syntax.
    struct Setting {
        std::string section, key, value;
        bool operator==(const Setting&) const = default;
    };
    std::vector<Setting> settings;
    // Actions pressed by a script, and the devices' events as the window gave
    // them, by the step of the run before which they came.
    std::vector<ScriptedEvent> events;
    // A pad plugged in or pulled out is one too: its device number in `code`,
    // the style of a plugged-in pad in `value`.
    struct DeviceEvent {
        enum class Kind : uint8_t { Input, PadConnected, PadRemoved };
        long long frame = 0;
        eng::InputEvent event;
        Kind kind = Kind::Input;
    };
    std::vector<DeviceEvent> devices;
    std::map<int, eng::PadStyle> pads;  // plugged in as the run began
};

// Plays a recording's input into the input actions, step by step of the run.
class RecordingPlayer {
public:
    explicit RecordingPlayer(const Recording& r) : recording_(&r), script_(r.events) {}
    void play_until(long long frame, eng::Input& input);
    // The pads the run began with, plugged into `input`.
    void plug_pads(eng::Input& input) const;

private:
    const Recording* recording_;
    InputScript script_;
    size_t next_device_ = 0;
};

std::string format_recording(const Recording& r);
// False with the reason in `error` for a damaged file or one of another version.
bool parse_recording(const std::string& text, const std::string& version, Recording& out, std::string& error);
bool load_recording(const std::string& path, const std::string& version, Recording& out, std::string& error);
bool save_recording(const std::string& path, const Recording& r, std::string& error);

// How many recordings the profile's folder keeps: the newest.
inline constexpr size_t kKeptRecordings = 20;
// Saves the run as "run-<UTC time>-<seed>.rec" in `folder` and removes the
// oldest beyond kKeptRecordings; answers the new file's path, empty on failure.
std::filesystem::path keep_recording(const std::filesystem::path& folder, const Recording& r, std::time_t when,
                                     std::string& error);

}  // namespace vethrim
