// A profile is never lost: damaged files, interrupted writes, folders that
// cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "game/GameSettings.h"

namespace fs = std::filesystem;
using eng::ConfigValue;
using vethrim::GameSettings;

namespace {

// Every test works in its own new temporary folder, so damaged files and backups from one test
// can't reach another.
class DamagedProfile : public ::testing::Test {
protected:
    fs::path dir;
    // Console text of the last start(); each call overwrites both.
    std::string out, err;

    void SetUp() override {
        // The tests read the store's messages from the captured output, so the log must not be
        // silenced.
        eng::set_log_quiet(false);
        std::string t = (fs::temp_directory_path() / "vethrim-damage-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own writable buffer.
        dir = ::mkdtemp(t.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / GameSettings::FileName; }
    // A file that can't be read gives an empty text here, since the result of read_file is not
    // looked at.
    std::string file_text() const {
        std::string text;
        eng::read_file(file(), text);
        return text;
    }
    // An empty path stands for the fixture's folder. Only start() itself runs under capture, so
    // out and err hold nothing but its messages.
    std::unique_ptr<GameSettings> start(const fs::path& folder = {}) {
        auto s = std::make_unique<GameSettings>(folder.empty() ? dir : folder);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        s->start();
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return s;
    }
    // A played profile: what must survive.
    std::string played() {
        // The unlocks come last: unlock() writes the profile, so the returned text also holds the
        // three values saved before it.
        auto s = start();
        s->Save_Value("Records", "totalkills", 77);
        s->Save_Value("Langs", "lang_use", "ru");
        s->Save_Value("Audio", "audiomusic", 0.25);
        s->unlock("Items", "powderhorn");
        s->unlock("Characters", "marauder");
        return file_text();
    }
    void expect_played_survived(const GameSettings& s) {
        EXPECT_EQ(s.get_int("Records", "totalkills"), 77);
        EXPECT_EQ(s.get_string("Langs", "lang_use"), "ru");
        EXPECT_EQ(s.get_real("Audio", "audiomusic"), 0.25);
        EXPECT_TRUE(s.item_unlocked("powderhorn"));
        EXPECT_TRUE(s.character_unlocked("marauder"));
    }
};

// The search goes on one character after each match, so overlapping matches would be counted
// separately.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Changes the first match only. If the pattern is missing, the test fails with its name, so a case
// can't pass on undamaged text. EXPECT is used because ASSERT can't return from a function that
// gives back a value.
std::string replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

// Each case damages one entry of a good profile. The start must name the damage once, fall back
// for that entry alone, keep the rest, store the original bytes as a backup and write a clean
// file.
TEST_F(DamagedProfile, KeepsWhatItCanReadAndACopyOfTheOriginal) {
    const std::string good = played();
    struct Case {
        const char* name;
        std::string text;
        const char* section;  // the entry that was damaged
        const char* key;
        std::optional<ConfigValue> expect = std::nullopt;  // its value after the start; default if none
    };
    // Texts with a zero byte are given an explicit length, because the string constructor would
    // otherwise stop at that byte. The truncated case keeps four characters from the last "=
    // false", so the line ends in "= fa".
    const Case cases[] = {
        {"garbage bytes", replace(good, "[Graphics]\n", "[Graphics]\n" + std::string("\x7f\x00\xff\xfe\x01", 5) + "\n"),
         "Graphics", "vsync"},
        {"nul bytes in a value", replace(good, "vsync = true", std::string("vsync = tr\0ue", 13)), "Graphics", "vsync"},
        {"truncated last line", good.substr(0, good.rfind("= false") + 4), "AzulItems", "Soulstone_of_Alerik"},
        {"cut-off header", replace(good, "[Graphics]", "[Graphics"), "Graphics", "vsync"},
        {"wrong type", replace(good, "fpscap = 60", "fpscap = \"fast\""), "Graphics", "fpscap"},
        {"volume of 7", replace(good, "audiomaster = 0.5", "audiomaster = 7.0"), "Audio", "audiomaster"},
        {"negative resolution", replace(good, "(1920, 1080)", "(-1920, 1080)"), "Graphics", "resolution"},
        {"unknown language", replace(good, "\"ru\"", "\"de\""), "Langs", "lang_use"},
        {"key code out of range", replace(good, "Jump = 87", "Jump = -5"), "Keybinds", "Jump"},
        // Still this program's file: not reset as a new one.
        {"garbage in the load line", replace(good, "load = true", "load = t\x01"), "Initial", "load", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder keeps the backup of the previous case out of this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(eng::write_file_atomic(file(), c.text));
        auto s = start();
        EXPECT_EQ(out, "EXISTING FILE\n");
        EXPECT_EQ(count(err, "damaged"), 1u) << err;
        // The language case damages "ru", one of the values this helper checks, so it has to be
        // left out.
        if (std::string(c.section) != "Langs") expect_played_survived(*s);
        // Every case falls back to the entry's default except the load line, which names its own
        // value.
        const ConfigValue expect = c.expect.value_or(s->default_value(c.section, c.key));
        EXPECT_EQ(s->current(c.section, c.key), expect);

        ASSERT_TRUE(s->backup_file());
        std::string copy;
        eng::read_file(*s->backup_file(), copy);
        // Compared byte for byte with the damaged text, so the backup must be taken before the
        // file is rewritten.
        EXPECT_EQ(copy, c.text);
        // The file is whole again.
        std::vector<eng::ConfigIssue> issues;
        auto disk = eng::ConfigFile::parse(file_text(), &issues);
        EXPECT_TRUE(issues.empty());
        EXPECT_EQ(*disk.get(c.section, c.key), expect);
    }
}

TEST_F(DamagedProfile, PureGarbageIsANewProfileAndEachDamagedFileIsKept) {
    // The length of 18 is spelled out because the bytes include zeros that would end the string
    // early.
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xff", 18);
    // The second round puts the same bytes over the profile that the first start wrote. Its backup
    // needs a new name, ".bad.2", or the first copy would be lost.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(eng::write_file_atomic(file(), garbage));
        auto s = start();
        EXPECT_EQ(out, "NEW FILE\n");
        EXPECT_EQ(count(err, "damaged"), 1u) << err;
        EXPECT_TRUE(s->get_bool("Initial", "load"));
    }
    std::string a, b;
    eng::read_file(dir / "vethrimconfig.cfg.bad", a);
    eng::read_file(dir / "vethrimconfig.cfg.bad.2", b);
    EXPECT_EQ(a, garbage);
    EXPECT_EQ(b, garbage);
}

TEST_F(DamagedProfile, AWriteInterruptedAnywhereLeavesAProfileThatReadsWhole) {
    const std::string old_text = played();
    auto s = start();
    s->add_value("Records", "totalkills", 1000);
    s->unlock("Items", "canopic_jar");  // the store's own write goes through
    // Puts the old file back while s keeps its changes in memory, so image() below gives the newer
    // text: 77 + 1000 = 1077 kills and the extra item.
    ASSERT_TRUE(eng::write_file_atomic(file(), old_text));
    const std::string new_text = s->image().to_text();

    // Every byte is covered by the file-level test; here points spread over the
    // whole profile, each followed by a real start.
    std::vector<size_t> points{new_text.size(), new_text.size() + 1};
    // Forty even steps from 0 up to 39/40 of the text. Multiplying before dividing keeps the steps
    // even in whole numbers.
    for (size_t i = 0; i < 40; ++i) points.push_back(i * new_text.size() / 40);
    for (size_t at : points) {
        // The last argument breaks the write off at that point, and the call then reports failure.
        ASSERT_FALSE(eng::write_file_atomic(file(), new_text, nullptr, at));
        ASSERT_EQ(file_text(), old_text) << "crash after " << at << " bytes";
        auto r = start();
        ASSERT_EQ(out, "EXISTING FILE\n") << at;
        // Whatever the broken write left in the folder must not be taken for damage to the
        // profile.
        ASSERT_TRUE(err.empty()) << at << ": " << err;
        expect_played_survived(*r);
        EXPECT_FALSE(r->item_unlocked("canopic_jar"));
    }
    ASSERT_TRUE(eng::write_file_atomic(file(), new_text));
    auto r = start();
    EXPECT_EQ(r->get_int("Records", "totalkills"), 1077);
    EXPECT_TRUE(r->item_unlocked("canopic_jar"));
}

TEST_F(DamagedProfile, AFolderThatCannotBeWrittenSaysSoOnceAndPlayGoesOn) {
    // An ordinary file stands where a folder is needed, so creating the profile folder fails for
    // any user, even one whom permissions wouldn't stop.
    std::ofstream(dir / "a-file") << "x";
    auto s = start(dir / "a-file" / "vethrim");
    EXPECT_EQ(out, "NEW FILE\n");
    EXPECT_EQ(count(err, "progress cannot be saved"), 1u) << err;
    EXPECT_FALSE(s->progress_saved());

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(s->unlock("Items", "powderhorn"));  // still unlocked for this session
    // Gives the store one more reason to write. The failure was reported at the start, so this has
    // to stay silent.
    s->toggle_fullscreen();
    EXPECT_TRUE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(s->item_unlocked("powderhorn"));
}

TEST_F(DamagedProfile, AFullDiskKeepsTheOldFile) {
    const std::string old_text = played();
    auto s = start();
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the size limit raises this signal, which ends the process by default. Once it
    // is ignored, the write returns an error that the store can handle.
    auto prev = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process can raise it again afterwards without special
    // rights.
    small.rlim_cur = 100;  // a write fails like on a full disk
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    bool first = s->unlock("Items", "canopic_jar");
    bool second = s->unlock("Items", "wind_blade");
    std::string said = ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the signal handling belong to the whole process, so both are put back before
    // the checks and before other tests run.
    std::signal(SIGXFSZ, prev);

    EXPECT_TRUE(first && second);
    // Two writes failed but one message is expected, so the store has to remember that it has
    // already complained.
    EXPECT_EQ(count(said, "progress cannot be saved"), 1u) << said;
    EXPECT_FALSE(s->progress_saved());
    EXPECT_EQ(file_text(), old_text);
    // The failed attempt has to clean up its unfinished temporary file.
    EXPECT_FALSE(fs::exists(dir / "vethrimconfig.cfg.tmp"));
    // Space again: the next write goes through.
    EXPECT_TRUE(s->Save_Config());
    // The failure state isn't final: a write that succeeds sets it back.
    EXPECT_TRUE(s->progress_saved());
}

TEST_F(DamagedProfile, AFileThatCannotBeReadIsNeverOverwritten) {
    // A folder under the profile's name is a simple way to get a path that exists but can't be
    // read as a file.
    fs::create_directories(file());  // exists, but reading it fails
    auto s = start();
    EXPECT_EQ(count(err, "cannot be read"), 1u) << err;
    EXPECT_FALSE(s->progress_saved());
    // What is there is unknown, so saving is refused; writing defaults could destroy a profile
    // that is merely unreadable for now.
    EXPECT_FALSE(s->Save_Config());
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(DamagedProfile, AProfileThatIsALinkIsWrittenThroughTheLink) {
    // The user keeps the real file elsewhere (a synced folder) and links it in.
    fs::path elsewhere = dir / "synced";
    fs::create_directories(elsewhere);
    const std::string good = played();
    fs::remove(file());
    ASSERT_TRUE(eng::write_file_atomic(elsewhere / "mine.cfg", good));
    // The target is relative, so it is resolved from the folder holding the link and not from the
    // working directory.
    fs::create_symlink("synced/mine.cfg", file());

    auto s = start();
    EXPECT_EQ(out, "EXISTING FILE\n");
    expect_played_survived(*s);
    s->Save_Value("Records", "totalkills", 78);
    ASSERT_TRUE(s->Save_Config());
    // Renaming a finished temporary file onto the link's own path would replace the link with a
    // plain file and leave the real profile stale.
    EXPECT_TRUE(fs::is_symlink(file()));
    std::string through;
    eng::read_file(elsewhere / "mine.cfg", through);
    EXPECT_NE(through.find("totalkills = 78"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / (std::string(GameSettings::FileName) + ".tmp")));

    // A link whose target is not there yet creates the target.
    fs::remove(elsewhere / "mine.cfg");
    // The store itself isn't needed here: starting is enough to write a new profile, and that must
    // go through the dangling link.
    start();
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "mine.cfg"));
}
