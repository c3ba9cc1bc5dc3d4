#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vethrim {

std::optional<int> parse_options(int argc, char** argv, Options& o) {
    CLI::App app{"Vethrim - a side-scrolling action roguelike", "vethrim"};
    app.set_version_flag("--version", std::string("vethrim ") + VETHRIM_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window or sound, one fixed step per frame, at full speed");
    app.add_flag("--demo", o.demo, "Open the painter's demonstration scene instead of a run");
    app.add_option("--seed", o.seed, "Seed of the random source (the same seed replays the same run)");
    app.add_option("--frames", o.frames, "Exit after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--profile-dir", o.profile_dir, "Folder of the profile (default: the per-user data folder)");
    app.add_option("--input", o.input_file, "Scripted input: lines of 'FRAME ACTION press|release [STRENGTH]'")
        ->check(CLI::ExistingFile);
    app.add_option("--dump", o.dump_file, "Write the game's state as JSON to this file at exit");
    app.add_option("--screenshot", o.screenshot_file, "Write the last painted frame as a PNG at exit");
    app.add_option("--stage", o.stage, "Stage asset to start, e.g. WORLD/Woods/WorldMasterWoods");
    app.add_option("--hero", o.hero, "Hero to play: wayfarer, azulmancer, marauder, \"bounty hunter\", nomad, pathfinder");
    app.add_option("--difficulty", o.difficulty, "Difficulty: easy, normal or hard")
        ->check(CLI::IsMember({"easy", "normal", "hard"}));
    app.add_option("--spawn", o.spawn, "Place a prefab beside the hero (DUMMY: the training dummy); repeatable");
    app.add_option("--grant", o.grant, "Developer: grant an item or mutation, KEY or KEY:COUNT; repeatable");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string msg = e.what();
        std::cerr << "vethrim: " << msg << "\n" << "Try 'vethrim --help' for more information.\n";
        return 2;
    }
    return std::nullopt;
}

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
                if (used != extra.size() || ev.strength < 0 || ev.strength > 1)
                    return bad("the strength must be a number from 0 to 1");
            } catch (...) {
                return bad("the strength must be a number from 0 to 1");
            }
            if (ls >> extra) return bad("unexpected text after the strength");
        }
        out.push_back(ev);
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return true;
}

bool load_input_script(const std::string& path, std::vector<ScriptedEvent>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!parse_input_script(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace vethrim
