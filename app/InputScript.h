// Scripted input: a file of "FRAME ACTION press|release [STRENGTH]" lines
// ('#' starts a comment), played into the input actions frame by frame.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Input;
}

namespace vethrim {

// One line of a scripted input file: "FRAME ACTION press|release [STRENGTH]".
struct ScriptedEvent {
    long long frame = 0;
    std::string action;
    bool press = true;
    float strength = 1;
};
// Hours of scripted play fit in far less; anything bigger is not a script.
inline constexpr size_t kMaxInputScriptBytes = size_t(16) << 20;
// Reads a whole regular file of at most kMaxInputScriptBytes (a device or a pipe is refused).
bool read_bounded_file(const std::string& path, std::string& text, std::string& error);
// Reads the whole file (a regular file of at most kMaxInputScriptBytes); on a bad line answers false with the line named in `error`.
bool load_input_script(const std::string& path, std::vector<ScriptedEvent>& out, std::string& error);
bool parse_input_script(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error);

// Plays a script: before frame N's fixed step, every event of frame N or earlier.
class InputScript {
public:
    InputScript() = default;
    explicit InputScript(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}
    // `played` hears each event as it goes in.
    void play_until(long long frame, eng::Input& input, const std::function<void(const ScriptedEvent&)>& played = {});
    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;
    size_t next_ = 0;
};

}  // namespace vethrim
