/*
 * Turns a text script into timed input events and feeds them to the input actions.
 * load_input_script gets the text through read_bounded_file and hands it to parse_input_script,
 * which checks it line by line and sorts the events by frame. InputScript::play_until then walks
 * the sorted list with a cursor that only moves forward, so its frames must not go back.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace vethrim {

bool parse_input_script(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string frame, action, what, extra;
        if (!(ls >> frame)) continue;  // blank or comment
        ScriptedEvent ev;
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        try {
            size_t used = 0;
            // stoll stops at the first character it cannot use, so `used` catches a tail: "12x"
            // gives 12 with 2 of 3 characters used and is refused.
            ev.frame = std::stoll(frame, &used);
            if (used != frame.size() || ev.frame < 0) return bad("the frame must be a whole number >= 0");
        } catch (...) {
            return bad("the frame must be a whole number >= 0");
        }
        if (!(ls >> action >> what)) return bad("expected 'FRAME ACTION press|release [STRENGTH]'");
        if (what != "press" && what != "release") return bad("expected press or release, got '" + what + "'");
        ev.action = action;
        ev.press = what == "press";
        if (ls >> extra) {
            try {
                size_t used = 0;
                ev.strength = std::stof(extra, &used);
                // The range is tested in the negative so that NaN, which stof accepts and which
                // fails both comparisons, is refused too.
                if (used != extra.size() || !(ev.strength >= 0 && ev.strength <= 1))
                    return bad("the strength must be a number from 0 to 1");
            } catch (...) {
                return bad("the strength must be a number from 0 to 1");
            }
            if (ls >> extra) return bad("unexpected text after the strength");
        }
        out.push_back(ev);
    }
    // Stable, so events of one frame keep their order in the file: a press followed by a release
    // on frame 5 is not swapped.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return true;
}

bool read_bounded_file(const std::string& path, std::string& text, std::string& error) {
    // A device or a pipe could be read for ever: only a file of known size will do.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": not a regular file";
        return false;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxInputScriptBytes) {
        error = path + ": larger than the " + std::to_string(kMaxInputScriptBytes >> 20) + " MiB a script may have";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // `ec` still holds a failed file_size, whose result is then no real length, so this test must
    // come before the buffer is sized.
    if (ec || !in) {
        error = path + ": cannot be read";
        return false;
    }
    text.assign(size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // If fewer bytes came than the size promised, the padding zeros are cut off.
    text.resize(size_t(in.gcount()));
    return true;
}

bool load_input_script(const std::string& path, std::vector<ScriptedEvent>& out, std::string& error) {
    std::string text;
    if (!read_bounded_file(path, text, error)) return false;
    if (!parse_input_script(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void InputScript::play_until(long long frame, eng::Input& input,
                             const std::function<void(const ScriptedEvent&)>& played) {
    // With events at 3, 5 and 9, a call for 6 plays 3 and 5 and leaves the cursor on 9.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const auto& ev = events_[next_++];
        if (played) played(ev);
        if (ev.press)
            input.action_press(ev.action, ev.strength);
        else
            input.action_release(ev.action);
    }
}

}  // namespace vethrim
