/*
 * Defines the command line with CLI11, which writes the parsed values straight into the caller's
 * Options, and turns the outcome into an exit status or a go-ahead. Validators attached to the
 * options check single values, and combinations that contradict each other are ruled out once the
 * options are defined. An empty result means the program should run on; with a status, the help,
 * the version or the error has already been printed.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

namespace vethrim {

namespace {

// An empty value is a slip (an unset shell variable), never a wish for the default.
const CLI::Validator NotEmpty([](std::string& v) { return v.empty() ? std::string("must not be empty") : std::string(); },
                              "");

// Digits only: strtoull would quietly turn "-1" into the largest seed.
const CLI::Validator SeedNumber(
    [](std::string& v) {
        uint64_t seed = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
        // Both tests matter: "12a" converts without an error but stops at the 'a', while a number
        // beyond 64 bits is read to its end but reported as out of range.
        bool ok = ec == std::errc() && end == v.data() + v.size();
        // A CLI11 validator answers with the complaint, so an empty string means the value is
        // accepted.
        return ok ? std::string() : "must be a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not \"" + v + "\"";
    },
    "");

}  // namespace

std::optional<int> parse_options(int argc, char** argv, Options& o) {
    CLI::App app{"Vethrim - a side-scrolling action roguelike", "vethrim"};
    app.set_version_flag("--version", std::string("vethrim ") + VETHRIM_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window or sound, one fixed step per frame, at full speed");
    app.add_flag("--touch", o.touch,
                 "Show the touch controls from the start; the left mouse button acts as one finger");
    app.add_flag("--demo", o.demo, "Open the painter's demonstration scene instead of a run");
    // The target is an optional that is left alone when the option is absent, so the caller can
    // tell a missing seed from seed 0.
    app.add_option("--seed", o.seed, "Seed of the random source (the same seed replays the same run)")
        ->check(SeedNumber);
    app.add_option("--frames", o.frames, "Exit after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--profile-dir", o.profile_dir, "Folder of the profile (default: the per-user data folder)")
        ->check(NotEmpty);
    app.add_option("--input", o.input_file, "Scripted input: lines of 'FRAME ACTION press|release [STRENGTH]'")
        ->check(NotEmpty)
        ->check(CLI::ExistingFile);
    auto* record = app.add_option("--record", o.record_file,
                                  "Record the run (seed, version, hero, difficulty, unlocks, input by step) to this file")
                       ->check(NotEmpty);
    auto* replay = app.add_option("--replay", o.replay_file,
                                  "Play a recording back exactly: headless to verify, or in a window (Space pauses, 1, 2 and 4 set the speed)")
                       ->check(CLI::ExistingFile);
    app.add_option("--dump", o.dump_file, "Write the game's state as JSON to this file at exit")->check(NotEmpty);
    app.add_option("--screenshot", o.screenshot_file, "Write the last painted frame as a PNG at exit")->check(NotEmpty);
    app.add_option("--stage", o.stage, "Stage asset to start, e.g. WORLD/Woods/WorldMasterWoods")->check(NotEmpty);
    app.add_option("--hero", o.hero, "Hero to play: wayfarer, azulmancer, marauder, \"bounty hunter\", nomad, pathfinder")
        ->check(NotEmpty);
    // The match is exact, so "Easy" is refused.
    app.add_option("--difficulty", o.difficulty, "Difficulty: easy, normal or hard")
        ->check(CLI::IsMember({"easy", "normal", "hard"}));
    // Bound to a vector, so repeated uses add up: --spawn A --spawn B gives both, in that order.
    app.add_option("--spawn", o.spawn, "Place a prefab beside the hero (DUMMY: the training dummy); repeatable")
        ->check(NotEmpty);
    app.add_option("--grant", o.grant,
                   "Developer: grant an item or mutation (KEY or KEY:COUNT), an Azul relic (KEY:TIER) "
                   "or make --spawn mobs elite (elite:TYPE); repeatable")
        ->check(NotEmpty);
    // The value is optional, so it goes into a plain string first and o.check_assets is set after
    // parsing.
    std::string check_kinds;
    auto* check = app.add_option("--check-assets", check_kinds,
                                 "List every named picture and sound file that is missing or unreadable, "
                                 "then exit (1 if there is any); optionally only KINDS: pictures, sounds")
                      ->expected(0, 1)
                      ->type_name("[KINDS]");
    app.add_flag("--autoplay", o.autoplay,
                 "The built-in player plays the run to its end (headless or in a window); one log line per milestone");
    app.add_option("--autoplay-stages", o.autoplay_stages,
                   "With --autoplay: take every portal and end once this many stages have been left")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--devmode", o.devmode, "Developer: the hero's health never drops below 1");
    app.add_flag("--verbose", o.verbose,
                 "Say more: details of what was loaded and of each fault, and every repeat of a warning "
                 "(without it each is said once)");
    // A replay takes its seed, hero, difficulty, stage and input from the recording;
    // what a recording cannot hold (the built-in player, developer help) is not recorded.
    for (const char* name : {"--seed", "--input", "--stage", "--hero", "--difficulty", "--spawn", "--grant",
                             "--autoplay", "--devmode", "--profile-dir", "--record", "--demo"})
        replay->excludes(name);
    // excludes looks an option up by name and throws if it is not defined yet, so both loops must
    // follow the definitions. --seed, --hero, --difficulty, --stage and --input stay allowed with
    // --record, since a recording has room for what they set.
    for (const char* name : {"--spawn", "--grant", "--autoplay", "--devmode", "--demo"}) record->excludes(name);
    try {
        app.parse(argc, argv);
        // count() tells the option given without a value (check_assets becomes an empty string)
        // from the option not given (it stays unset).
        if (check->count()) o.check_assets = check_kinds;
    } catch (const CLI::CallForHelp&) {
        // In CLI11 the help and version requests are ParseErrors too, so their handlers must stand
        // before the general one, or they would end as bad usage with status 2.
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

}  // namespace vethrim
