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
    bool touch = false;  // touch controls shown, the mouse acting as one finger
    std::optional<uint64_t> seed;
    std::optional<long long> frames;
    std::string profile_dir;
    std::string input_file;
    std::string record_file;  // write the run's recording here at exit
    std::string replay_file;  // play this recording back
    std::string dump_file;
    std::string screenshot_file;
    std::string stage;       // stage asset to start
    std::string hero;        // hero key
    std::string difficulty;  // easy, normal, hard
    std::vector<std::string> spawn;  // prefabs placed beside the hero ("DUMMY" for the training dummy)
    std::vector<std::string> grant;  // developer grants, "key" or "key:count"
    std::optional<std::string> check_assets;  // kinds to check ("" for all), then exit
    bool autoplay = false;           // the built-in player drives the hero
    int autoplay_stages = 0;         // with autoplay: end after leaving this many stages (0: play the run out)
    bool devmode = false;            // developer: the hero cannot die
    bool verbose = false;            // every repeat of a warning, and the details behind it
};

// Exit status to use now (0 for --help/--version, 2 for bad usage), or nothing to run.
std::optional<int> parse_options(int argc, char** argv, Options& out);

}  // namespace vethrim
