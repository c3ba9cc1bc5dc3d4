// The command line of the program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vethrim {

struct Options {
    bool headless = false;
    bool demo = false;
    std::optional<uint64_t> seed;
    std::optional<long long> frames;
    std::string profile_dir;
    std::string input_file;
    std::string dump_file;
    std::string screenshot_file;
    std::string stage;       // stage asset to start
    std::string hero;        // hero key
    std::string difficulty;  // easy, normal, hard
    std::vector<std::string> spawn;  // prefabs placed beside the hero ("DUMMY" for the training dummy)
    std::vector<std::string> grant;  // developer grants, "key" or "key:count"
};

// Exit status to use now (0 for --help/--version, 2 for bad usage), or nothing to run.
std::optional<int> parse_options(int argc, char** argv, Options& out);

// One line of a scripted input file: "FRAME ACTION press|release [STRENGTH]".
struct ScriptedEvent {
    long long frame = 0;
    std::string action;
    bool press = true;
    float strength = 1;
};
// Reads the whole file; on a bad line answers false with the line named in `error`.
bool load_input_script(const std::string& path, std::vector<ScriptedEvent>& out, std::string& error);
bool parse_input_script(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error);

}  // namespace vethrim
