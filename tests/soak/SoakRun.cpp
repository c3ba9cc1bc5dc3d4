// One random-input run of the real program: a hero, a stage, a difficulty, a
// script of presses, grants and spawns, all drawn from a seed. It passes when
// the program exits cleanly, no sanitizer spoke, and the hero is still inside
// the stage at the end. tools/soak.sh runs hundreds of these side by side.
//
//   vethrim_soak --hero KEY --seed N [--frames N] [--binary PATH] [--keep DIR]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameVariables.h"

namespace fs = std::filesystem;

namespace {

// Draws a random plan from a seed, runs the program on it as a child process and judges the
// result. plan_run makes the arguments and the input script; main writes the script to a folder of
// its own, builds a shell command and hands it to run, whose output and status go to judge
// together with the dump the program left. An empty verdict removes the folder, and any other
// keeps it with all that is needed to repeat the run. The exit status is 0 for a pass, 1 for a
// failed run and 2 for bad arguments.
struct Plan {
    std::vector<std::string> args;
    std::string script;
};

// Within single quotes the shell expands nothing, but a single quote cannot stand there. Each one
// closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'. Hero keys
// with spaces depend on this.
std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The list must not be empty, as size() - 1 would wrap around. The result refers into the list, so
// with a temporary list it has to be copied within the same expression, as plan_run does.
template <class T>
const T& pick(std::mt19937_64& rng, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

int roll(std::mt19937_64& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// One generator feeds every draw in turn, so adding, removing or moving a draw changes the rest of
// the plan for the same seed. A failure noted by its seed can then no longer be repeated from the
// seed alone.
Plan plan_run(const std::string& hero, uint64_t seed, long long frames) {
    auto& gv = vethrim::game_variables();
    std::mt19937_64 rng(seed);
    Plan p;
    std::vector<std::string> stages;
    for (auto& row : gv.stageindex) stages.insert(stages.end(), row.begin(), row.end());
    stages.push_back(gv.collectorsstage);
    p.args = {"--headless", "--seed", std::to_string(seed), "--frames", std::to_string(frames), "--hero", hero,
              "--stage", pick(rng, stages), "--difficulty", pick(rng, std::vector<std::string>{"easy", "normal", "hard"})};

    auto items = gv.itemlist.keys(), relics = gv.azulitemlist.keys(), mutations = gv.mutationlist.keys();
    // Up to six grants of one to four each, written as KEY:3. The draws are independent, so a key
    // can come up more than once.
    for (int i = roll(rng, 0, 6); i > 0; --i) p.args.insert(p.args.end(), {"--grant", pick(rng, items) + ":" + std::to_string(roll(rng, 1, 4))});
    if (roll(rng, 0, 1)) p.args.insert(p.args.end(), {"--grant", pick(rng, relics) + ":" + std::to_string(roll(rng, 1, 3))});
    for (int i = roll(rng, 0, 2); i > 0; --i) p.args.insert(p.args.end(), {"--grant", pick(rng, mutations)});
    // DUMMY comes first, so there is something to pick even if the content lists no mobs.
    std::vector<std::string> mobs{"DUMMY"};
    for (auto& [key, mob] : gv.allmobs) mobs.push_back(mob.asset);
    for (int i = roll(rng, 0, 3); i > 0; --i) p.args.insert(p.args.end(), {"--spawn", pick(rng, mobs)});
    // One run in four gets an elite grant.
    if (roll(rng, 0, 3) == 0)
        p.args.insert(p.args.end(), {"--grant", "elite:" + pick(rng, gv.elitemobtypes.keys())});
    // Half the heroes cannot die, so that those runs see the whole of the stage's waves.
    if (roll(rng, 0, 1)) p.args.push_back("--devmode");

    // Held keys overlap as a player's do: each action pressed for a while, then let go.
    const std::vector<std::string> actions{"Move_Left", "Move_Right", "Jump", "Basic_Attack",
                                           "Skill1",    "Skill2",     "Skill3", "Interact"};
    std::ostringstream script;
    // Presses start 1 to 25 frames apart but last 1 to 90, which makes them overlap. A press at 10
    // may be released at 95 while the next starts at 20, so the lines are not in frame order, and
    // a release can fall after the last frame.
    for (long long f = roll(rng, 0, 30); f < frames; f += roll(rng, 1, 25)) {
        const std::string& a = pick(rng, actions);
        script << f << " " << a << " press";
        // About a third of the moves get a partial strength from 0.01 to 1; a draw of 37 is
        // written as 0.37.
        if (a.rfind("Move_", 0) == 0 && roll(rng, 0, 2) == 0) script << " " << roll(rng, 1, 100) / 100.0;
        script << "\n" << f + roll(rng, 1, 90) << " " << a << " release\n";
    }
    p.script = script.str();
    return p;
}

struct Outcome {
    int status = -1;
    std::string output;
};

// Error output is merged into the pipe because judge looks for sanitizer reports in the text. If
// the pipe cannot be opened, the status stays -1, which judge counts as a failure.
Outcome run(const std::string& command) {
    Outcome r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    // Read to the end before closing: a child with much to say would otherwise block on a full
    // pipe or be cut off.
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
    int raw = pclose(pipe);
    // Death by a signal becomes 128 plus its number, the shell's own convention, so a segmentation
    // fault gives 139 whether the shell or the program is what ended.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return r;
}

// What is wrong with a finished run, or "".
std::string judge(const Outcome& r, const fs::path& dump) {
    // Looked for before the status, since a sanitizer can report and let the program go on to exit
    // with 0, and the report says more than a status does.
    for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer"})
        if (r.output.find(report) != std::string::npos) return std::string("sanitizer report (") + report + ")";
    if (r.status != 0) return "exit status " + std::to_string(r.status);
    std::ifstream in(dump);
    // With exceptions off, a missing, empty or cut-off dump comes back as discarded and is
    // reported like any other fault.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return "no readable dump";
    const auto& stage = j["stage"];
    if (!stage.is_object() || !stage["player1"].is_array()) return "no stage or no hero at the end";
    double x = stage["player1"][0].get<double>(), y = stage["player1"][1].get<double>();
    const auto& b = stage["bounds"];
    // y grows downwards, so the bottom is the upper limit of y. The edges count as inside, and the
    // top is not tested: a hero high above the stage passes.
    if (!(x >= b["left"].get<double>() && x <= b["right"].get<double>() && y <= b["bottom"].get<double>())) {
        std::ostringstream why;
        why << "the hero is outside the stage at (" << x << ", " << y << "), bounds " << b.dump();
        return why.str();
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    std::string hero, binary = VETHRIM_BINARY, keep;
    uint64_t seed = 1;
    long long frames = 1800;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--hero") hero = v;
        else if (k == "--seed") seed = std::stoull(v);
        else if (k == "--frames") frames = std::stoll(v);
        else if (k == "--binary") binary = v;
        else if (k == "--keep") keep = v;
        else {
            std::cerr << "usage: vethrim_soak --hero KEY --seed N [--frames N] [--binary PATH] [--keep DIR]\n";
            return 2;
        }
    }
    if (!vethrim::game_variables().playercharacters.count(hero)) {
        std::cerr << "vethrim_soak: unknown hero \"" << hero << "\"\n";
        return 2;
    }
    Plan plan = plan_run(hero, seed, frames);
    std::string tag = hero + "-" + std::to_string(seed);
    for (auto& c : tag)
        if (c == ' ') c = '_';
    // The process id keeps apart runs of the same hero and seed that go on at the same time.
    fs::path dir = fs::temp_directory_path() / ("vethrim-soak-" + tag + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // program starts.
    std::ofstream(dir / "input.txt") << plan.script;
    // The two assignments stay unquoted, because the shell would take a quoted one for the
    // command's name.
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + shell_quoted(binary);
    for (auto& a : plan.args) command += " " + shell_quoted(a);
    command += " --input " + shell_quoted((dir / "input.txt").string()) + " --dump " + shell_quoted((dir / "dump.json").string()) +
               " --profile-dir " + shell_quoted((dir / "profile").string());

    auto start = std::chrono::steady_clock::now();
    Outcome r = run(command);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string fault = judge(r, dir / "dump.json");
    // Written before the verdict is acted on, so that a kept folder has the command and output
    // beside the script and dump.
    std::ofstream(dir / "command.txt") << command << "\n";
    std::ofstream(dir / "output.txt") << r.output;
    if (fault.empty()) {
        std::printf("ok %s seed %llu: %lld frames in %.1f s\n", hero.c_str(), (unsigned long long)seed, frames, seconds);
        fs::remove_all(dir);
        return 0;
    }
    fs::path kept = dir;
    if (!keep.empty()) {
        // The kept name has no process id, so a new failure of the same hero and seed replaces the
        // old one. The folder is copied and then removed, as a rename cannot cross file systems.
        kept = fs::path(keep) / tag;
        fs::create_directories(kept.parent_path());
        fs::remove_all(kept);
        fs::copy(dir, kept, fs::copy_options::recursive);
        fs::remove_all(dir);
    }
    std::printf("FAIL %s seed %llu: %s (command, input, output and dump in %s)\n", hero.c_str(),
                (unsigned long long)seed, fault.c_str(), kept.string().c_str());
    return 1;
}
