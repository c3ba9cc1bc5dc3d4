// The real program, run as a player or a bug report would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "app/Screenshots.h"
#include "support/GameFixture.h"

namespace {

// The status stays -1 when the program could not be started or did not end by exiting, so it can
// never pass for one of the expected codes 0, 1 and 2.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the program through the shell and waits for its end. The arguments are pasted in as they
// are, so the caller quotes what needs quoting, and '' reaches the program as an empty argument.
// env holds NAME=value words put before the command, which set variables for that run alone.
Outcome run_program(const std::string& args, const std::string& env = "") {
    // Windowed runs too must work on a machine with no screen and no sound card.
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + std::string(VETHRIM_BINARY) + " " + args +
                      " 2>&1";
    Outcome r;
    // Errors are sent into the same pipe, so output holds both streams and a test can look for a
    // message without knowing which one it went to.
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // Comes after the pipe has been read to its end; waiting first could block for good, with the
    // program stuck on a full pipe.
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// A file that is missing gives an empty text, which then fails in the JSON parser or in the
// comparison that uses it.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives each test a folder of its own and removes it afterwards. Runs within one test share the
// profile inside it, so what the first run saves is there for the second; several tests below
// count on that.
class Program : public ::testing::Test {
protected:
    void SetUp() override { dir_ = vethrim::testing::temp_folder("program"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string profile() const { return "--profile-dir " + (dir_ / "profile").string(); }
    std::filesystem::path dir_;
};

}  // namespace

// The two runs differ in their dump file and in what they find in the profile: the first creates
// the config and the second reads it back. Equal dumps therefore also show that settings survive
// being saved and loaded.
TEST_F(Program, SameSeedGivesTheSameDump) {
    auto a = dir_ / "a.json", b = dir_ / "b.json";
    Outcome first = run_program("--headless --seed 1 --frames 600 --dump " + a.string() + " " + profile());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("NEW FILE"), std::string::npos);
    Outcome second = run_program("--headless --seed 1 --frames 600 --dump " + b.string() + " " + profile());
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("EXISTING FILE"), std::string::npos);
    // With exceptions turned off, bad text gives a discarded value, which the assertion below
    // reports as a plain failure.
    auto j = nlohmann::json::parse(slurp(a), nullptr, false);
    auto k = nlohmann::json::parse(slurp(b), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    for (const char* key : {"GameVariables", "GameSettings", "stage"}) EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["stage"]["tilearray"].size(), 4u);
    // Each run counts its game; all else is the same.
    for (auto* d : {&j, &k})
        for (const char* section : {"LifetimeRecords", "wayfarer"}) (*d)["GameSettings"][section].erase("games");
    EXPECT_EQ(j, k);
}

TEST_F(Program, ACommandLineRunCountsItsGameAndOpensOnTheCharacterSelectsDifficulty) {
    // With no flag the factor is 0.8, apart from both hard and easy, so a flag that was ignored
    // would show.
    const std::pair<const char*, double> cases[] = {{"", 0.8}, {"--difficulty hard", 1.0}, {"--difficulty easy", 0.5}};
    int games = 0;
    for (auto& [args, factor] : cases) {
        SCOPED_TRACE(args);
        auto dump = dir_ / "run.json";
        Outcome r = run_program("--headless --seed 2 --frames 2 --dump " + dump.string() + " " + args + " " + profile());
        ASSERT_EQ(r.status, 0) << r.output;
        auto j = nlohmann::json::parse(slurp(dump));
        EXPECT_DOUBLE_EQ(j["GameVariables"]["basedifficulty"].get<double>(), factor);
        // The cases share one profile, so the saved counter has to go 1, 2, 3 over the three runs.
        ++games;
        EXPECT_EQ(j["GameSettings"]["LifetimeRecords"]["games"], games);
        EXPECT_EQ(j["GameSettings"]["wayfarer"]["games"], games);
        // The newline in the searched text ends the number, so a count of 1 cannot be matched by
        // one that merely begins with 1.
        EXPECT_NE(slurp(dir_ / "profile" / "vethrimconfig.cfg").find("games = " + std::to_string(games) + "\n"),
                  std::string::npos)
            << "written as the run starts";
    }
}

TEST_F(Program, AWindowOpensOnTheStartScreenAndItsMenusLeadIntoARun) {
    auto idle = dir_ / "idle.json";
    // Neither --headless nor a stage is given, so the program stops at its start screen, which the
    // dump shows as a null stage.
    Outcome r = run_program("--frames 3 --dump " + idle.string() + " " + profile());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(nlohmann::json::parse(slurp(idle))["stage"].is_null());

    // Past the intro (a press brings up its skip prompt, one after it skips),
    // then Play, choose the Wayfarer, down to Back, across to Start, press it.
    auto menus = dir_ / "menus.txt";
    std::ofstream(menus) << "2 ui_accept press\n3 ui_accept release\n100 ui_accept press\n101 ui_accept release\n"
                            "104 ui_accept press\n105 ui_accept release\n107 ui_accept press\n108 ui_accept release\n"
                            "110 ui_down press\n111 ui_down release\n113 ui_down press\n114 ui_down release\n"
                            "116 ui_right press\n117 ui_right release\n119 ui_accept press\n120 ui_accept release\n";
    auto run = dir_ / "run.json";
    // The last key is let go at frame 120, which leaves a dozen frames for the stage to open
    // before the dump is written.
    r = run_program("--seed 5 --frames 132 --input " + menus.string() + " --dump " + run.string() + " " + profile());
    ASSERT_EQ(r.status, 0) << r.output;
    auto j = nlohmann::json::parse(slurp(run));
    ASSERT_FALSE(j["stage"].is_null());
    EXPECT_EQ(j["stage"]["tilearray"].size(), 4u);
    EXPECT_EQ(j["GameVariables"]["player1character"], "wayfarer");
    // The idle run above used the same profile, so a count of 1 also shows that sitting on the
    // start screen is not counted as a game.
    EXPECT_EQ(j["GameSettings"]["LifetimeRecords"]["games"], 1);
}

TEST_F(Program, BadCommandLinesExitWithStatusTwo) {
    std::ofstream(dir_ / "nan.txt") << "5 Move_Right press nan\n";
    // resize_file needs a file that exists, so an empty one is made first. It is then stretched to
    // 17 MiB, 17 * 1,048,576 = 17,825,792 bytes, without writing them out.
    std::ofstream(dir_ / "huge.txt");
    std::filesystem::resize_file(dir_ / "huge.txt", 17u << 20);
    const std::string nan = (dir_ / "nan.txt").string(), huge = (dir_ / "huge.txt").string();
    // Pairs the arguments with a word the message must contain, so a run refused for the wrong
    // reason still fails. The seed 18446744073709551616 is 2 to the 64th, one more than an
    // unsigned 64-bit number can hold, and must be refused rather than wrapped round to 0.
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "bogus"},
        {"--frames -3", "frames"},
        {"--difficulty impossible", "difficulty"},
        {"--headless --frames 1 --hero nobody", "nobody"},
        {"--headless --frames 1 --stage WORLD/Nowhere/Stage", "Nowhere"},
        {"--headless --frames 1 --stage ../../etc/passwd", "passwd"},
        {"--headless --frames 1 --seed -1", "--seed"},
        {"--headless --frames 1 --seed ''", "--seed"},
        {"--headless --frames 1 --seed 18446744073709551616", "--seed"},
        {"--headless --frames 1 --stage ''", "--stage: must not be empty"},
        {"--headless --frames 1 --hero ''", "--hero: must not be empty"},
        {"--headless --frames 1 --profile-dir ''", "--profile-dir: must not be empty"},
        {"--headless --frames 1 --input /dev/zero", "not a regular file"},
        {"--headless --frames 1 --input " + huge, "MiB"},
        {"--headless --frames 1 --input " + nan, "strength"},
    };
    for (auto& [args, mention] : cases) {
        // The profile folder is added last, so the cases that pass an empty --profile-dir give
        // that option twice, and the empty one must be refused all the same.
        Outcome r = run_program(args + " " + profile());
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find(mention), std::string::npos) << args << "\n" << r.output;
    }
    // A replay brings its own profile, so it takes no profile folder.
    for (const std::string& path : {std::string("/dev/zero"), huge}) {
        // /dev/zero never comes to an end, so it has to be turned down before it is read through,
        // or this run would not return.
        Outcome r = run_program("--headless --replay " + path);
        EXPECT_EQ(r.status, 2) << path << "\n" << r.output;
        EXPECT_NE(r.output.find(path), std::string::npos) << r.output;
    }
}

TEST_F(Program, ScriptedInputIsCheckedAndDrivesTheHero) {
    auto bad = dir_ / "bad.txt";
    std::ofstream(bad) << "10 Jump press\n12 Jump sideways\n";
    // The run would end after 5 frames and the bad line is meant for frame 12, so the refusal
    // shows that the whole script is checked before play, not as its frames come up.
    Outcome r = run_program("--headless --frames 5 --input " + bad.string() + " " + profile());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;

    auto walk = dir_ / "walk.txt";
    std::ofstream(walk) << "# walk right for a second\n60 Move_Right press\n120 Move_Right release\n";
    auto still = dir_ / "still.json", moved = dir_ / "moved.json";
    // Both runs share the seed, the stage and the length, so the script is the one thing that can
    // move the hero differently. Comparing the two end positions cancels out whatever he does
    // without input.
    std::string common = "--headless --seed 4 --frames 200 --stage WORLD/Plains/WorldMasterPlains " + profile();
    ASSERT_EQ(run_program(common + " --dump " + still.string()).status, 0);
    ASSERT_EQ(run_program(common + " --input " + walk.string() + " --dump " + moved.string()).status, 0);
    // The first entry of the characters is taken as the hero, and the first number of its position
    // as x.
    auto x = [](const std::filesystem::path& p) {
        return nlohmann::json::parse(slurp(p))["stage"]["characters"][0]["position"][0].get<double>();
    };
    EXPECT_GT(x(moved) - x(still), 100.0);
}

TEST_F(Program, EveryBiomeStageStarts) {
    for (const char* stage : {"WORLD/Plains/WorldMasterPlains", "WORLD/Woods/WorldMasterWoods",
                              "WORLD/Snowy-Peaks/WorldMasterSnowyPeaks", "WORLD/Desert-Wastes/WorldMasterDesertWastes",
                              "WORLD/CherryBlossom/WorldMasterCherryBlossom", "WORLD/Crater/WorldMasterCrater",
                              "WORLD/CathedralofAzul/WorldMasterCathedralofAzul", "WORLD/BloodHills/WorldMasterBloodHills",
                              "WORLD/Collectors-Caverns/Collectors-Caverns"}) {
        auto dump = dir_ / "stage.json";
        // Ninety frames give the hero time to land, which the check for the floor below relies on.
        Outcome r = run_program(std::string("--headless --seed 2 --frames 90 --stage ") + stage + " --dump " + dump.string() + " " +
                    profile());
        ASSERT_EQ(r.status, 0) << stage << "\n" << r.output;
        auto j = nlohmann::json::parse(slurp(dump));
        // A stage can start and still have noted faults, so exit status 0 is not enough by itself.
        EXPECT_TRUE(j["stage"]["faults"].empty()) << stage;
        EXPECT_TRUE(j["stage"]["characters"][0]["on_floor"].get<bool>()) << stage;
    }
}

TEST_F(Program, CheckAssetsNamesEveryMissingOrUnreadableFileOfTheKindsAsked) {
    auto assets = dir_ / "assets";
    std::filesystem::create_directories(assets / "SPRITES");
    // The two descriptions and the files beside them make up four cases: a picture that is
    // missing, one that is there but unreadable, and the same pair for sounds. Sounds are named
    // without an extension, so AUDIO/Hum stands for Hum.ogg.
    std::ofstream(assets / "Thing.json") << R"({"class": "Character", "sprite": {"texture": "SPRITES/Thing.png"},
                                              "sounds": {"Step": "AUDIO/Step", "Hum": "AUDIO/Hum"}})";
    std::ofstream(assets / "Broken.json") << R"({"class": "Character", "sprite": {"texture": "SPRITES/Broken.png"}})";
    std::ofstream(assets / "SPRITES" / "Broken.png") << "not a picture";
    std::filesystem::create_directories(assets / "AUDIO");
    // It begins with the marker of a real Ogg file, so a check of the first bytes alone would let
    // it through.
    std::ofstream(assets / "AUDIO" / "Hum.ogg") << "OggS, and then no Vorbis at all";
    // Set in the test's own process and inherited by the programs it starts. It is cleared again
    // before the checks, so that later tests get the usual assets.
    setenv("VETHRIM_ASSETS", assets.c_str(), 1);
    Outcome pictures = run_program("--check-assets=pictures");
    Outcome sounds = run_program("--check-assets=sounds");
    Outcome everything = run_program("--check-assets");
    Outcome unknown = run_program("--check-assets=colours");
    unsetenv("VETHRIM_ASSETS");

    // Status 1 means that the check ran and found faults; 2, as for the unknown kind below, means
    // that the command line was not understood.
    EXPECT_EQ(pictures.status, 1) << pictures.output;
    EXPECT_NE(pictures.output.find("picture SPRITES/Thing.png: missing"), std::string::npos) << pictures.output;
    EXPECT_NE(pictures.output.find("picture SPRITES/Broken.png: unreadable"), std::string::npos) << pictures.output;
    EXPECT_EQ(pictures.output.find("AUDIO/Step"), std::string::npos) << "sounds were not asked for";
    EXPECT_EQ(sounds.status, 1);
    EXPECT_NE(sounds.output.find("sound   AUDIO/Step: missing"), std::string::npos) << sounds.output;
    EXPECT_NE(sounds.output.find("sound   AUDIO/Hum: not a readable OGG Vorbis file"), std::string::npos)
        << sounds.output;
    EXPECT_EQ(sounds.output.find("SPRITES/"), std::string::npos);
    EXPECT_NE(everything.output.find("AUDIO/Step"), std::string::npos);
    EXPECT_NE(everything.output.find("SPRITES/Thing.png"), std::string::npos);
    EXPECT_EQ(unknown.status, 2) << unknown.output;
}

TEST_F(Program, ARecordedRunReplaysToTheSameDumpAndBadRecordingsAreRefused) {
    auto input = dir_ / "input.txt", rec = dir_ / "run.rec", a = dir_ / "a.json", b = dir_ / "b.json";
    // Chosen to try what a recording must keep: overlapping keys, a half-strength press, and keys
    // still held when the run stops. The press at 400 lies past the 300 frames and must be left
    // out.
    std::ofstream(input) << "20 Move_Right press\n90 Jump press\n96 Jump release\n140 Move_Right release\n"
                            "150 Move_Left press 0.5\n200 Basic_Attack press\n204 Basic_Attack release\n"
                            "400 Jump press\n";
    Outcome recorded = run_program("--headless --seed 5 --hero nomad --frames 300 --input " + input.string() +
                                   " --record " + rec.string() + " --dump " + a.string() + " " + profile());
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    std::string text = slurp(rec);
    EXPECT_NE(text.find("\nframes 300\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("400 Jump"), std::string::npos) << "an event after the run's end";

    // Seed, hero, length and input are not given again, so all of them have to come from the
    // recording.
    Outcome replayed = run_program("--headless --replay " + rec.string() + " --dump " + b.string());
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    // The dumps are compared as text, so a difference in the last digit of one number is enough to
    // fail.
    EXPECT_EQ(slurp(a), slurp(b));

    vethrim::Recording foreign;
    std::string error;
    // Reading the recording back and writing it out under another version gives a file that is
    // well formed, so the version is the one thing left to refuse it for.
    ASSERT_TRUE(vethrim::parse_recording(text, VETHRIM_VERSION, foreign, error)) << error;
    foreign.version = "0.0.0-elsewhere";
    auto cut = dir_ / "cut.rec", other = dir_ / "other.rec";
    // Losing the last ten characters leaves the start of the file whole, so the damage can be
    // noticed only by what is missing at its end.
    std::ofstream(cut) << text.substr(0, text.size() - 10);
    std::ofstream(other) << vethrim::format_recording(foreign);
    for (auto& [file, why] : {std::pair{cut, "damaged"}, std::pair{other, "version 0.0.0-elsewhere"}}) {
        Outcome r = run_program("--headless --replay " + file.string());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(why), std::string::npos) << r.output;
    }
}

TEST_F(Program, AStageWhoseContentIsBrokenDoesNotStart) {
    auto root = dir_ / "assets";
    // Works on a copy of the game's assets, since the cases below overwrite and delete files in
    // it.
    std::filesystem::copy(VETHRIM_ASSET_DIR, root, std::filesystem::copy_options::recursive);
    const std::string plains = "WORLD/Plains/", interior = plains + "PreBuilts/PlainsSet";
    // These are always damaged together, so that the stage has no whole one left to build from.
    const std::vector<std::string> interiors = {interior + "1.tmj", interior + "2.tmj", interior + "3.tmj", interior + "4.tmj"};
    // Makes a function that changes the first place where the text is found. If the text is not
    // there, the whole file becomes a short note instead, so a case whose target has moved does
    // not quietly run with undamaged content.
    auto replace = [](std::string from, std::string to) {
        return [=](std::string text) {
            auto at = text.find(from);
            return at == std::string::npos ? "(" + from + " not found)" : text.replace(at, from.size(), to);
        };
    };
    // One way of breaking the content: the damage is done to all the listed files, and the output
    // has to contain all the mentions.
    struct Case {
        std::vector<std::string> files;
        std::function<std::string(std::string)> damage;  // "" deletes the file
        std::vector<std::string> mentions;
    };
    // A mention that starts with a slash is the path of the field within its file: /layers/0/name
    // is the name of the first layer. The cases run from a value of the wrong type and a number
    // far too large to files that are garbage, deleted or cut in half.
    const Case cases[] = {
        {{plains + "WorldMasterPlains.tmj"}, replace("\"name\": \"Terrain\"", "\"name\": 5"),
         {"WorldMasterPlains.tmj", "/layers/0/name"}},
        {{plains + "WorldMasterPlains.tmj"}, replace("\"value\": 3", "\"value\": 2147483647"), {"tilesize"}},
        {{plains + "Terrain.tsj"}, replace("\"tilewidth\": 32", "\"tilewidth\": \"32\""), {"Terrain.tsj", "/tilewidth"}},
        {{plains + "Terrain.tsj"}, [](std::string) { return std::string("\x89PNG garbage"); }, {"Terrain.tsj", "cannot be built"}},
        {interiors, [](std::string) { return std::string(); }, {"PlainsSet", "cannot be built"}},
        {interiors, [](std::string t) { return t.substr(0, t.size() / 2); }, {"PlainsSet", "not valid JSON"}},
        {{plains + "PlainsBackground.json"}, replace("\"drift\": 5", "\"drift\": \"5\""), {"PlainsBackground", "drift"}},
        {{"CHARACTERS/Players/WayfarerMain.json"}, replace("\"shape\": \"capsule\",", "\"shape\": \"capsule\", \"hframes\": \"four\","),
         {"WayfarerMain", "/sprite/hframes"}},
    };
    for (const Case& c : cases) {
        // The originals are held in memory so that the next case starts from whole content again,
        // including files this one deleted.
        std::map<std::string, std::string> originals;
        for (auto& f : c.files) {
            originals[f] = slurp(root / f);
            std::string damaged = c.damage(originals[f]);
            if (damaged.empty())
                std::filesystem::remove(root / f);
            else
                std::ofstream(root / f, std::ios::binary) << damaged;
        }
        Outcome r = run_program("--headless --seed 1 --frames 30 --stage WORLD/Plains/WorldMasterPlains " + profile(),
                                "VETHRIM_ASSETS=" + root.string());
        // Status 1, not 2: the command line is fine and the content is at fault. This is an EXPECT
        // so that a failure still reaches the line that puts the files back.
        EXPECT_EQ(r.status, 1) << c.files.front() << "\n" << r.output;
        for (auto& m : c.mentions) EXPECT_NE(r.output.find(m), std::string::npos) << m << "\n" << r.output;
        for (auto& [f, text] : originals) std::ofstream(root / f, std::ios::binary) << text;
    }
}

TEST_F(Program, TheScreenshotKeySavesThePictureInThePicturesFolder) {
    auto script = dir_ / "shots.txt";
    // The two presses are ten frames apart, so the second picture follows close on the first and
    // must still get a name of its own.
    std::ofstream(script) << "20 Screenshot press\n21 Screenshot release\n30 Screenshot press\n31 Screenshot release\n";
    auto pictures = dir_ / "pictures";
    Outcome r = run_program("--seed 1 --hero wayfarer --frames 40 --input " + script.string() + " " + profile(),
                            "XDG_PICTURES_DIR=" + pictures.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::filesystem::path> shots;
    // Iterating over a folder that does not exist would throw; with this test the list stays
    // empty, and the assertion below can show what the program said.
    if (std::filesystem::is_directory(pictures / "Vethrim"))
        for (auto& e : std::filesystem::directory_iterator(pictures / "Vethrim")) shots.push_back(e.path());
    ASSERT_EQ(shots.size(), 2u) << "one picture a press, never one over another\n" << r.output;
    for (auto& shot : shots) {
        EXPECT_EQ(shot.extension(), ".png");
        // A PNG file starts with one byte that is not text and then the letters PNG, hence the
        // skip of one.
        EXPECT_EQ(slurp(shot).substr(1, 3), "PNG");
        EXPECT_NE(r.output.find("screenshot saved to " + shot.string()), std::string::npos) << r.output;
    }

    // Somewhere it cannot be written: the player is told, and the game goes on.
    std::ofstream(dir_ / "blocked") << "a file where the folder would be";
    // The blocked path is a plain file, so no Vethrim folder can be made beneath it. The status
    // must still be 0.
    r = run_program("--seed 1 --hero wayfarer --frames 40 --input " + script.string() + " " + profile(),
                    "XDG_PICTURES_DIR=" + (dir_ / "blocked").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("cannot save a screenshot in " + (dir_ / "blocked" / "Vethrim").string()), std::string::npos)
        << r.output;
}

TEST(Screenshots, TheKeyPressedWhileKeysAreCapturedTakesNoneUntilPressedAgain) {
    vethrim::Screenshots shots(std::filesystem::temp_directory_path());
    eng::Input in;
    in.add_action("Screenshot");
    // Asks first and ends the steps after, so the question falls while the press is still new. The
    // two calls end the fixed step and the frame step.
    auto frame = [&] {
        bool taken = shots.wanted(in);
        in.step_finished(true);
        in.step_finished(false);
        return taken;
    };
    // The press is made during capture and held past its end. Simply asking whether the key is
    // down would take a picture on the second frame; the press has to be spent, and it takes a
    // release and a new press to get one.
    in.set_capturing_keys(true);
    in.action_press("Screenshot");
    EXPECT_FALSE(frame()) << "the press chose a binding";
    in.set_capturing_keys(false);
    EXPECT_FALSE(frame()) << "still the same press";
    in.action_release("Screenshot");
    EXPECT_FALSE(frame());
    in.action_press("Screenshot");
    EXPECT_TRUE(frame());
}

TEST(Screenshots, AQuickTapBetweenTwoFramesTakesOneAndAHeldKeyOnlyOne) {
    vethrim::Screenshots shots(std::filesystem::temp_directory_path());
    eng::Input in;
    in.add_action("Screenshot");
    uint64_t n = 0;
    // As the program runs a frame: its steps, each a fixed step and a frame step, then the painting.
    auto frame = [&](int steps = 1) {
        // Here the question comes after the steps have ended, unlike in the test above. With two
        // steps, the tap is already a step old when wanted is asked, so a look at what was just
        // pressed would miss it.
        for (int i = 0; i < steps; ++i) {
            ++n;
            in.set_clock(n, n, true);
            in.step_finished(true);
            in.set_clock(n, n, false);
            in.step_finished(false);
        }
        return shots.wanted(in);
    };
    // Press and release both come before the first step, so the key is never down when a step
    // runs. The second, empty frame shows that a tap is used up by the picture it takes.
    for (int steps : {1, 2}) {
        in.action_press("Screenshot");
        in.action_release("Screenshot");
        EXPECT_TRUE(frame(steps)) << "pressed and let go before a frame of " << steps << " steps";
        EXPECT_FALSE(frame());
    }
    in.action_press("Screenshot");
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame()) << "still held";
    in.action_release("Screenshot");
    EXPECT_FALSE(frame());
}

TEST_F(Program, AFaultyFieldIsSaidOnceNamingItsFileAndFieldAndVerboseSaysEveryRepeat) {
    auto root = dir_ / "assets";
    std::filesystem::copy(VETHRIM_ASSET_DIR, root, std::filesystem::copy_options::recursive);
    auto dummy = root / "CHARACTERS" / "TrainingDummy.json";
    std::string text = slurp(dummy);
    // Replacing zero characters inserts: the misspelt field is put in front of the real one, which
    // stays, so the file is still valid and the dummy keeps its health.
    text.replace(text.find("\"basehealth\""), 0, "\"basehelth\": 10, ");
    std::ofstream(dummy, std::ios::binary) << text;
    // Three dummies are made from the same file, which gives the one warning three occasions to
    // appear.
    const std::string run = "--headless --seed 1 --frames 5 --stage WORLD/Plains/WorldMasterPlains --spawn DUMMY "
                            "--spawn DUMMY --spawn DUMMY " + profile();
    // Counts how often a text occurs, moving the search on by one character after each find.
    auto count = [](const std::string& out, const std::string& what) {
        size_t n = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    };
    const std::string warning = "warning: " + dummy.string() + ": unknown field \"basehelth\"";
    Outcome r = run_program(run, "VETHRIM_ASSETS=" + root.string());
    // An unknown field is worth a warning but does not stop the run, unlike the broken content in
    // the test above.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count(r.output, warning), 1u) << r.output;
    r = run_program(run + " --verbose", "VETHRIM_ASSETS=" + root.string());
    EXPECT_EQ(count(r.output, warning), 3u) << r.output;
}
