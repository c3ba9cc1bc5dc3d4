// The layers stay in their order: game logic (the catalogues, characters,
// carriers and the world) never reaches a screen, the engine never reaches the
// game, and neither sees SDL. Includes are followed through every header of
// the source tree, so a header in between does not hide a crossing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string path;
    bool system = false;  // <...> rather than "..."
};

std::vector<Include> includes_of(const fs::path& file) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    while (std::getline(in, text))
        if (std::regex_search(text, m, line)) out.push_back({m[2].str(), m[1].str() == "<"});
    return out;
}

bool under(const std::string& path, const std::vector<std::string>& folders) {
    for (auto& f : folders)
        if (path.rfind(f, 0) == 0) return true;
    return false;
}

// A forbidden crossing: which file of a layer reaches what, through which chain.
struct Crossing {
    std::string chain;
};

class IncludeGraph {
public:
    explicit IncludeGraph(fs::path root) : root_(std::move(root)) {}

    // Every include a file reaches, with the chain that leads there.
    std::map<std::string, std::string> reached(const std::string& file) const {
        std::map<std::string, std::string> seen;
        walk(file, file, seen);
        return seen;
    }

    std::vector<std::string> sources(const std::vector<std::string>& folders) const {
        std::vector<std::string> out;
        for (auto& f : folders) {
            if (!fs::exists(root_ / f)) continue;
            for (auto& e : fs::recursive_directory_iterator(root_ / f)) {
                auto ext = e.path().extension();
                if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                    out.push_back(fs::relative(e.path(), root_).generic_string());
            }
        }
        return out;
    }

    std::vector<Crossing> crossings(const std::vector<std::string>& from, const std::vector<std::string>& forbidden,
                                    bool system) const {
        std::vector<Crossing> out;
        for (auto& file : sources(from))
            for (auto& [inc, chain] : reached(file))
                if ((inc.front() == '<') == system && under(inc.substr(1), forbidden)) out.push_back({chain});
        return out;
    }

private:
    // Keys are repository paths for the files found, else the include as
    // written, marked '<' or '"'; the chain names each hop as written.
    void walk(const std::string& file, const std::string& chain, std::map<std::string, std::string>& seen) const {
        auto cached = parsed_.find(file);
        if (cached == parsed_.end()) cached = parsed_.emplace(file, includes_of(root_ / file)).first;
        for (auto& inc : cached->second) {
            std::string found;
            if (!inc.system) {
                fs::path local = (fs::path(file).parent_path() / inc.path).lexically_normal();
                if (fs::exists(root_ / inc.path)) found = inc.path;
                else if (fs::exists(root_ / local)) found = local.generic_string();
            }
            std::string key = (inc.system ? "<" : "\"") + (found.empty() ? inc.path : found);
            if (seen.count(key)) continue;
            std::string next = chain + " -> " + inc.path;
            seen[key] = next;
            if (!found.empty()) walk(found, next, seen);
        }
    }
    fs::path root_;
    mutable std::map<std::string, std::vector<Include>> parsed_;  // each file is read once
};

std::string listing(const std::vector<Crossing>& found) {
    std::string s;
    for (auto& c : found) s += "  " + c.chain + "\n";
    return s;
}

const std::vector<std::string> kGameLogic = {"game/world/", "game/characters/", "game/carriers/", "game/catalogues/"};

}  // namespace

TEST(Layering, NoLayerReachesAboveItself) {
    IncludeGraph graph(VETHRIM_SOURCE_DIR);
    ASSERT_GT(graph.sources(kGameLogic).size(), 50u) << "the source tree was not found at " << VETHRIM_SOURCE_DIR;
    struct Rule {
        const char* what;
        std::vector<std::string> from, forbidden;
        bool system;
    } rules[] = {
        {"game logic includes a screen", kGameLogic, {"game/ui/"}, false},
        {"the engine includes the game", {"engine/"}, {"game/"}, false},
        {"the game or the engine includes SDL", {"game/", "engine/"}, {"SDL"}, true},
    };
    for (auto& r : rules) {
        auto found = graph.crossings(r.from, r.forbidden, r.system);
        EXPECT_TRUE(found.empty()) << r.what << ":\n" << listing(found);
    }
}

// The walk must see a crossing that hides behind a header of another layer.
TEST(Layering, FindsACrossingThroughAnotherHeader) {
    fs::path root = fs::temp_directory_path() / ("vethrim-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    for (auto d : {"game/world", "game/ui", "game/shared"}) fs::create_directories(root / d);
    std::ofstream(root / "game/world/Director.cpp") << "#include \"game/shared/Glue.h\"\n#include <vector>\n";
    std::ofstream(root / "game/shared/Glue.h") << "#pragma once\n  #  include \"../ui/Screen.h\"\n";
    std::ofstream(root / "game/ui/Screen.h") << "#pragma once\n";
    std::ofstream(root / "game/world/Clean.cpp") << "#include \"game/shared/Other.h\"\n";
    std::ofstream(root / "game/shared/Other.h") << "#pragma once\n";

    IncludeGraph graph(root);
    auto found = graph.crossings(kGameLogic, {"game/ui/"}, false);
    ASSERT_EQ(found.size(), 1u) << listing(found);
    EXPECT_EQ(found[0].chain, "game/world/Director.cpp -> game/shared/Glue.h -> ../ui/Screen.h");
    fs::remove_all(root);
}
