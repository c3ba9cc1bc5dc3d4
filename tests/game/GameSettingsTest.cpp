/*
 * Checks how the settings store starts, saves, resets and unlocks with a real file, and how the
 * profile and screenshot folders are chosen. The store tests put a file into a temporary folder
 * with write() or a first start(), change values through the store, and then look at the result
 * with on_disk() or another start(). Since both read the file again, a change that stayed in
 * memory is caught. The console text of a start is kept as well, because it tells whether the file
 * was taken as new or existing. The folder rules are tested without a fixture, with the
 * environment passed in as arguments.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "game/GameSettings.h"
#include "game/ProfilePaths.h"

namespace fs = std::filesystem;
using eng::ConfigPair;
using eng::ConfigValue;
using vethrim::GameSettings;

namespace {

// Creates a new temporary folder for each test and removes it afterwards, so no test ever finds
// another's profile.
class Profile : public ::testing::Test {
protected:
    fs::path dir;
    std::string out, err;  // console of the last start

    void SetUp() override {
        // Several checks compare the printed text, which a silenced log would leave empty.
        eng::set_log_quiet(false);
        std::string t = (fs::temp_directory_path() / "vethrim-profile-XXXXXX").string();
        dir = ::mkdtemp(t.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / GameSettings::FileName; }
    // An ASSERT inside a helper ends only the helper: the test is marked as failed but goes on
    // running.
    void write(const std::string& text) { ASSERT_TRUE(eng::write_file_atomic(file(), text)); }
    // Parses the file anew at each call. get() on the result returns a pointer, so a test that
    // dereferences it directly counts on the key being there.
    eng::ConfigFile on_disk() const {
        std::string text;
        eng::read_file(file(), text);
        return eng::ConfigFile::parse(text);
    }
    // Each call builds a new store on the same folder, so a second one knows only what the first
    // has written.
    std::unique_ptr<GameSettings> start() {
        auto s = std::make_unique<GameSettings>(dir);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        s->start();
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return s;
    }
};

// Records, unlocks and bindings away from their defaults, and audio and
// graphics too, with Initial "load" spliced in.
std::string played_profile(const std::string& initial) {
    // The given text comes first and brings its own section header. If it is empty, the file has
    // no Initial section at all.
    return initial +
           "[Audio]\naudiomaster = 0.2\n"
           "[Graphics]\nfpscap = 144\n"
           "[Keybinds]\nJump = 32\n"
           "[Records]\ntotalkills = 50\n"
           "[Items]\npowderhorn = true\n";
}

}  // namespace

TEST_F(Profile, FirstStartWritesEveryKeyAndTheSecondFindsIt) {
    auto first = start();
    EXPECT_EQ(out, "NEW FILE\n");
    EXPECT_EQ(first->start_kind(), GameSettings::StartKind::NewFile);
    auto disk = on_disk();
    EXPECT_EQ(*disk.get("Initial", "load"), ConfigValue(true));
    size_t keys = 0;
    for (auto& s : first->table()) {
        for (auto& e : s.entries) {
            ++keys;
            const ConfigValue* v = disk.get(s.name, e.key);
            ASSERT_TRUE(v) << s.name << "/" << e.key;
            // The start itself sets "load" to true to mark the file, so this section is not
            // compared with its defaults.
            if (s.name != "Initial") {
                EXPECT_EQ(*v, e.def) << s.name << "/" << e.key;
            }
        }
    }
    // The loop shows that no key is missing; equal counts show that the file holds nothing beyond
    // the table either.
    EXPECT_EQ(disk.entry_count(), keys);

    auto second = start();
    EXPECT_EQ(out, "EXISTING FILE\n");
    EXPECT_EQ(second->to_json(), first->to_json());
    EXPECT_TRUE(err.empty()) << err;
}

TEST_F(Profile, AFileNotMarkedLoadedResetsOnlyAudioAndGraphics) {
    // Two ways of not being marked: the flag is false, or the whole section is absent. Both must
    // have the same effect.
    for (std::string initial : {"[Initial]\nload = false\n", ""}) {
        SCOPED_TRACE(initial);
        write(played_profile(initial));
        auto s = start();
        EXPECT_EQ(out, "NEW FILE\n");
        // Audio goes from 0.2 back to 0.5 and the frame cap from 144 back to 60, while the binding
        // 32, the 50 kills and the unlocked item stay.
        EXPECT_EQ(s->get_real("Audio", "audiomaster"), 0.5);
        EXPECT_EQ(s->fps_cap(), 60);
        EXPECT_EQ(s->get_int("Keybinds", "Jump"), 32);
        EXPECT_EQ(s->get_int("Records", "totalkills"), 50);
        EXPECT_TRUE(s->item_unlocked("powderhorn"));
        // The start marks the file as loaded, so the next one will treat it as existing and won't
        // reset these sections again.
        EXPECT_TRUE(s->get_bool("Initial", "load"));
        EXPECT_EQ(*on_disk().get("Records", "totalkills"), ConfigValue(50));
    }
}

TEST_F(Profile, AFileWithoutKeybindsGetsTheDefaultsWrittenIn) {
    write("[Initial]\nload = true\n[Audio]\naudiosfx = 0.25\n");
    auto s = start();
    EXPECT_EQ(out, "EXISTING FILE\n");
    auto disk = on_disk();
    // The file had no Keybinds section, so these values can only be defaults that the start filled
    // in and wrote. The volume of 0.25 that was there must not change.
    EXPECT_EQ(*disk.get("Keybinds", "Skill2"), ConfigValue(eng::key::Shift));
    EXPECT_EQ(*disk.get("Keybinds", "Interact"), ConfigValue('E'));
    EXPECT_EQ(*disk.get("Audio", "audiosfx"), ConfigValue(0.25));
}

TEST_F(Profile, UnknownKeysAndSectionsAreWrittenBackUnchanged) {
    write("[Initial]\nload = true\n[Graphics]\nlegacy_gamma = 2.2\n[Mods]\nshape = Vector2(1, 2)\n");
    auto s = start();
    EXPECT_TRUE(err.empty()) << err;  // not damage: nothing is lost
    // Any unlock makes the store write the file, which is where unknown entries could get lost.
    s->unlock("Items", "powderhorn");
    auto disk = on_disk();
    EXPECT_EQ(*disk.get("Graphics", "legacy_gamma"), ConfigValue(2.2));
    // The store has no type of its own for this value, so it is carried as raw text and compared
    // as such.
    EXPECT_EQ(*disk.get("Mods", "shape"), ConfigValue::raw("Vector2(1, 2)"));
}

TEST_F(Profile, EveryValueTypeReadsBackTheSame) {
    struct Case {
        const char* section;
        const char* key;
        ConfigValue value;
    };
    const Case cases[] = {
        {"Graphics", "vsync", false},
        {"Records", "totaldamage", int64_t{9007199254740993}},  // beyond a double's exact range
        {"Audio", "audiomusic", 0.1},
        {"Graphics", "imagescale", 0.75},
        {"Langs", "lang_use", "ru"},
        {"HUD_Android", "skill0_pos", ConfigPair{-12.5, 40.25}},
        {"Graphics", "resolution", ConfigPair{1280, 720}},
        {"Keybinds", "Jump", eng::key::Shift},
        {"nomad", "kills", 12},
    };
    {
        // This store is gone at the end of the block, so the values read below can come only from
        // the file.
        auto s = start();
        for (auto& c : cases) s->Save_Value(c.section, c.key, c.value);
        ASSERT_TRUE(s->Save_Config());
    }
    auto s = start();
    // Comparing whole ConfigValue objects checks the type along with the value, so an integer that
    // came back as a real would be noticed.
    for (auto& c : cases) EXPECT_EQ(s->current(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST_F(Profile, TheProfileResetKeepsLanguageVolumesAndBindings) {
    auto s = start();
    s->Save_Value("Langs", "lang_use", "ru");
    s->Save_Value("Audio", "audiomaster", 0.9);
    s->Save_Value("Keybinds", "Jump", 32);
    s->Save_Value("Controllerbuttons", "Jump", 3);
    s->Save_Value("Records", "totalkills", 400);
    s->Save_Value("bounty hunter", "wins", 2);
    // Opens everything first, so that the checks below can see the reset lock items again.
    s->Unlock_All_Items();

    s->Restore_Default_Profile();
    EXPECT_EQ(s->get_string("Langs", "lang_use"), "ru");
    EXPECT_EQ(s->get_real("Audio", "audiomaster"), 0.9);
    EXPECT_EQ(s->get_int("Keybinds", "Jump"), 32);
    EXPECT_EQ(s->get_int("Controllerbuttons", "Jump"), 3);
    EXPECT_EQ(s->get_int("Records", "totalkills"), 0);
    EXPECT_EQ(s->get_int("bounty hunter", "wins"), 0);
    // Among the heroes, only the wayfarer is open in a new profile.
    for (auto& h : GameSettings::hero_keys()) EXPECT_EQ(s->character_unlocked(h), h == "wayfarer") << h;
    EXPECT_FALSE(s->item_unlocked("canopic_jar"));
    // This item is unlocked by default. The reset has to restore defaults, not simply clear every
    // flag.
    EXPECT_TRUE(s->item_unlocked("whetstone"));
    EXPECT_FALSE(s->azul_item_unlocked("Soul_Catcher"));
    // And it is on the disk.
    auto again = start();
    // Comparing the full dumps shows that the reset wrote itself out, with no Save_Config() call
    // in the test.
    EXPECT_EQ(again->to_json(), s->to_json());
}

TEST_F(Profile, EachRestoreTouchesOnlyItsSections) {
    struct Case {
        const char* name;
        // A pointer to the restore method, so that one loop can run all three.
        void (GameSettings::*op)();
        std::vector<const char*> reset;  // of the sections changed below
    };
    const Case cases[] = {
        {"Restore_Default", &GameSettings::Restore_Default, {"Audio", "Graphics"}},
        {"Restore_Controls", &GameSettings::Restore_Controls, {"Keybinds", "Controllerbuttons"}},
        {"Restore_HUD_Android", &GameSettings::Restore_HUD_Android, {"HUD_Android"}},
    };
    const std::pair<const char*, const char*> changed[] = {{"Audio", "audiosfx"}, {"Graphics", "vsync"},
                                                           {"Keybinds", "Skill1"}, {"Controllerbuttons", "Skill1"},
                                                           {"HUD_Android", "skill3_pos"}, {"Records", "stages"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by the three cases, so this start finds the file of the case
        // before. That does no harm, because all six values are set again below.
        auto s = start();
        s->Save_Value("Audio", "audiosfx", 0.0);
        s->Save_Value("Graphics", "vsync", false);
        s->Save_Value("Keybinds", "Skill1", 'Z');
        s->Save_Value("Controllerbuttons", "Skill1", 9);
        s->Save_Value("HUD_Android", "skill3_pos", ConfigPair{1, 2});
        // No case lists the Records section, so this value must survive every one of the restores.
        s->Save_Value("Records", "stages", 8);
        (s.get()->*c.op)();
        auto disk = on_disk();
        for (auto [section, key] : changed) {
            bool reset = std::find_if(c.reset.begin(), c.reset.end(),
                                      [&](const char* r) { return std::string(r) == section; }) != c.reset.end();
            // Works in both directions: a listed section has to be back at its default, and any
            // other must still differ from it.
            EXPECT_EQ(s->current(section, key) == s->default_value(section, key), reset) << section;
            // The restore also writes, so memory and file agree for the untouched sections as
            // well.
            EXPECT_EQ(*disk.get(section, key), s->current(section, key)) << section;
        }
    }
}

TEST_F(Profile, OutOfRangeWritesAreRefusedAndTheLastGoodValueStays) {
    auto s = start();
    ::testing::internal::CaptureStderr();
    // A refused value leaves the old one in place: the volume stays at 0.5, and the language stays
    // "en" when it is given a number.
    s->Save_Value("Audio", "audiomaster", 7.0);
    s->Save_Value("Langs", "lang_use", 3);
    s->Save_Value("Graphics", "fpscap", 90.0);  // a whole real is a fine frame cap
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s->get_real("Audio", "audiomaster"), 0.5);
    EXPECT_EQ(s->get_string("Langs", "lang_use"), "en");
    // The real 90.0 is stored as the integer 90, so the entry keeps its own type.
    EXPECT_EQ(s->current("Graphics", "fpscap"), ConfigValue(90));
}

TEST_F(Profile, UnlockSetsTheFlagOnceCountsWhenAskedAndWrites) {
    auto s = start();
    EXPECT_TRUE(s->unlock("Items", "canopic_jar", true));
    // False means that nothing changed, here because the item is already open. The counter must
    // not move in that case.
    EXPECT_FALSE(s->unlock("Items", "canopic_jar", true));
    EXPECT_TRUE(s->unlock("Characters", "nomad"));
    EXPECT_FALSE(s->unlock("Items", "no_such_item", true));
    EXPECT_FALSE(s->unlock("Records", "totalkills", true));  // not a flag
    // Of the five calls only the first both opens something and asks to be counted. The hero was
    // opened without the counting argument, and the other three changed nothing.
    EXPECT_EQ(s->get_int("LifetimeRecords", "unlocks"), 1);
    auto disk = on_disk();
    EXPECT_EQ(*disk.get("Items", "canopic_jar"), ConfigValue(true));
    EXPECT_EQ(*disk.get("Characters", "nomad"), ConfigValue(true));
    EXPECT_EQ(*disk.get("LifetimeRecords", "unlocks"), ConfigValue(1));
}

TEST_F(Profile, TheDefaultUnlocksMatchTheCatalogues) {
    auto s = start();
    // Adds up the flags as 0 or 1, giving the number of listed keys that are open in a new
    // profile.
    auto count = [&](const char* section, const std::vector<std::string>& keys) {
        int on = 0;
        for (auto& k : keys) on += s->get_bool(section, k);
        return on;
    };
    // The totals are fixed on purpose: 26 of 49 items and 5 of 9 azul items are open at first.
    // Adding an item or changing a default means updating these numbers.
    EXPECT_EQ(GameSettings::item_keys().size(), 49u);
    EXPECT_EQ(count("Items", GameSettings::item_keys()), 26);
    EXPECT_EQ(GameSettings::azul_item_keys().size(), 9u);
    EXPECT_EQ(count("AzulItems", GameSettings::azul_item_keys()), 5);
}

namespace {
// Counts the calls and then passes them on to the base class, which keeps the state that
// settings() reports to the test.
struct FakeWindow : eng::WindowControl {
    int fullscreen_calls = 0;
    void set_fullscreen(bool on) override {
        ++fullscreen_calls;
        WindowControl::set_fullscreen(on);
    }
};
}  // namespace

TEST_F(Profile, TheFullscreenActionTwiceReturnsToAWindowAndWritesTwice) {
    FakeWindow window;
    // The global now points at a local object, so it has to be cleared before the test ends.
    eng::set_window(&window);
    auto s = start();
    eng::Input input;
    auto key = [](int code, bool pressed) {
        eng::InputEvent ev;
        ev.code = code;
        ev.pressed = pressed;
        return ev;
    };
    // F11 is reached by counting on from F1, which relies on the function keys having consecutive
    // codes.
    const int f11 = eng::key::F1 + 10;
    std::vector<bool> on_disk_after;
    for (int i = 0; i < 2; ++i) {
        input.feed(key(f11, true));
        EXPECT_TRUE(s->on_unhandled_input(key(f11, true), input));
        // The key is released between the rounds, so that the second press counts as a new one.
        input.feed(key(f11, false));
        // Read from the file after each press, because the toggle has to save at once and not only
        // at exit.
        on_disk_after.push_back(*on_disk().get("Graphics", "fullscreen")->as_bool());
        EXPECT_EQ(window.settings().fullscreen, on_disk_after.back());
    }
    eng::set_window(nullptr);
    EXPECT_EQ(on_disk_after, (std::vector<bool>{true, false}));
    EXPECT_EQ(window.fullscreen_calls, 2);
    EXPECT_FALSE(s->get_bool("Graphics", "fullscreen"));
    // Other keys are not the toggle.
    input.feed(key('W', true));
    // An unhandled key returns false, which leaves the event free for others.
    EXPECT_FALSE(s->on_unhandled_input(key('W', true), input));
}

TEST_F(Profile, BindingsAndWindowSettingsComeFromTheProfile) {
    // Only a few keys are given. The others, such as fullscreen, have to come from the defaults.
    write("[Initial]\nload = true\n[Keybinds]\nJump = 32\n[Controllerbuttons]\nJump = 3\n"
          "[Graphics]\nborderless = true\nresolution = (1280, 720)\nfpscap = 144\nimagescale = 2.0\nstretchmode = 0\n");
    auto s = start();
    eng::Input input;
    s->apply_bindings(input);
    auto jump = input.bindings("Jump");
    // The profile's key and button replace the default bindings of Jump, so exactly these two
    // remain.
    EXPECT_EQ(jump, (std::vector<eng::Binding>{{eng::InputType::Key, 32, 0}, {eng::InputType::JoyButton, 3, 0}}));
    // Stick and pad of the move actions are not the profile's and stay.
    EXPECT_EQ(input.bindings("Move_Left").size(), 3u);

    auto w = s->window_settings();
    EXPECT_TRUE(w.borderless);
    EXPECT_FALSE(w.fullscreen);
    EXPECT_EQ(w.width, 1280);
    EXPECT_EQ(w.height, 720);
    EXPECT_EQ(w.fps_cap, 144);
    EXPECT_EQ(w.image_scale, 2.0f);
    EXPECT_EQ(w.stretch_mode, 0);
}

// The dump is grouped by section and then by key, with the values as plain JSON: a pair becomes an
// array of two numbers, and a key binding its bare code.
TEST_F(Profile, TheStateDumpIsSectionKeyValue) {
    auto s = start();
    auto j = s->to_json();
    EXPECT_EQ(j["Graphics"]["resolution"], nlohmann::json({1920, 1080}));
    EXPECT_EQ(j["Langs"]["lang_use"], "en");
    EXPECT_EQ(j["Audio"]["audiosfx"], 1.0);
    // The same binding that an earlier test compares with eng::key::Shift, here seen as a number.
    EXPECT_EQ(j["Keybinds"]["Skill2"], 16777237);
    EXPECT_EQ(j["bounty hunter"]["games"], 0);
    EXPECT_EQ(j["Items"].size(), 49u);
}

TEST_F(Profile, TheProgramsProfileIsOneInstanceThatCanBeReopened) {
    ::testing::internal::CaptureStdout();
    GameSettings& a = vethrim::open_game_settings(dir);
    // Both functions must give the same object, not two stores that would write over each other's
    // file.
    EXPECT_EQ(&vethrim::game_settings(), &a);
    a.Save_Value("Records", "stages", 4);
    a.Save_Config();
    // Closing drops the instance, so the reference a is not used any more and the value 4 has to
    // come back from the file.
    vethrim::close_game_settings();
    EXPECT_EQ(vethrim::open_game_settings(dir).get_int("Records", "stages"), 4);
    ::testing::internal::GetCapturedStdout();
    // The instance is global, so it is closed here to keep it from reaching the next test.
    vethrim::close_game_settings();
}

TEST(ProfilePaths, FollowTheXdgRules) {
    EXPECT_EQ(vethrim::profile_dir_from("/data", "/home/p"), fs::path("/data/vethrim"));
    EXPECT_EQ(vethrim::profile_dir_from("", "/home/p"), fs::path("/home/p/.local/share/vethrim"));
    // The XDG rules accept absolute paths only, so a relative one is treated as if it were not
    // set.
    EXPECT_EQ(vethrim::profile_dir_from("relative", "/home/p"), fs::path("/home/p/.local/share/vethrim"));
    // With neither variable there is nothing to build on, and the result is a folder relative to
    // the working directory.
    EXPECT_EQ(vethrim::profile_dir_from(nullptr, nullptr), fs::path("vethrim"));
}

TEST(ProfilePaths, ScreenshotsGoToThePicturesFolder) {
    // A sample of the desktop's folder list with a comment and a foreign entry, both to be
    // skipped. $HOME in the pictures entry is replaced by the home argument.
    const std::string dirs = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The sources are tried in order: the variable, the list, then Pictures under home. Relative
    // paths are passed over in both places, so "relative" with "shots" ends at
    // /home/p/Pictures/Vethrim. Without a home only the bare folder name is left.
    struct Case {
        const char* variable;
        std::string user_dirs;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"/pics", dirs, "/home/p", "/pics/Vethrim"},                  // the variable first
        {nullptr, dirs, "/home/p", "/home/p/Bilder/Vethrim"},         // then the desktop's own list
        {"", "XDG_PICTURES_DIR=\"/srv/shots\"\n", "/home/p", "/srv/shots/Vethrim"},
        {nullptr, "", "/home/p", "/home/p/Pictures/Vethrim"},          // else ~/Pictures
        {"relative", "XDG_PICTURES_DIR=\"shots\"\n", "/home/p", "/home/p/Pictures/Vethrim"},
        {nullptr, "", nullptr, "Vethrim"},
    };
    for (auto& c : cases)
        EXPECT_EQ(vethrim::screenshot_dir_from(c.variable, c.user_dirs, c.home), c.expected) << c.user_dirs;
}

TEST_F(Profile, AByteOrderMarkIsReadPastAndTheSettingsStay) {
    // The three bytes in front are the UTF-8 byte order mark. If they were read as part of the
    // first header, the load flag would be missed and the volume reset from 0.2 to 0.5.
    write("\xEF\xBB\xBF" + played_profile("[Initial]\nload = true\n"));
    auto s = start();
    EXPECT_EQ(out, "EXISTING FILE\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(s->get_real("Audio", "audiomaster"), 0.2);
    EXPECT_EQ(s->fps_cap(), 144);
    EXPECT_FALSE(fs::exists(file().string() + ".bad")) << "nothing in it was damaged";
}

TEST_F(Profile, ALifetimeRecordAtTheLimitStaysThere) {
    const int64_t top = std::numeric_limits<int64_t>::max();
    // One below the largest 64-bit integer, so the first addition lands exactly on the limit and
    // the second would go past it.
    write("[Initial]\nload = true\n[LifetimeRecords]\ngames = " + std::to_string(top - 1) + "\n");
    auto s = start();
    s->add_value("LifetimeRecords", "games", 1);
    EXPECT_EQ(s->get_int("LifetimeRecords", "games"), top);
    // Signed overflow is undefined in C++, so the sum has to be held at the limit and not wrapped
    // to a negative record.
    s->add_value("LifetimeRecords", "games", 5);
    EXPECT_EQ(s->get_int("LifetimeRecords", "games"), top);
    s->Save_Config();
    // Such a number doesn't fit a double exactly, so it has to be written and read back as an
    // integer throughout.
    EXPECT_EQ(*on_disk().get("LifetimeRecords", "games"), ConfigValue(top));
}
