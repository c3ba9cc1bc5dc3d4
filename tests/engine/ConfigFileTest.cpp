/*
 * Checks how config values and whole config files turn into text and back, and how a file on disk
 * is replaced in one go. The value and file tests work in memory: they parse text or build a file
 * with set, and many then write the result out and parse it again, so that equality after the
 * round trip is the measure. The write tests use real files in a temporary folder of their own and
 * look at what is on disk after a write that succeeds, stops part-way or is refused by the system.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/io/ConfigFile.h"

namespace fs = std::filesystem;
using eng::ConfigFile;
using eng::ConfigIssue;
using eng::ConfigPair;
using eng::ConfigValue;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "vethrim-cfg-XXXXXX").string();
        // mkdtemp overwrites the X characters in place with the name it picked, so it needs a
        // writable buffer and not a literal.
        path = ::mkdtemp(t.data());
    }
    ~TempDir() {
        // With an error code remove_all reports a failure there and does not throw; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string read(const fs::path& p) {
    std::string s;
    eng::read_file(p, s);
    return s;
}

}  // namespace

TEST(ConfigValue, EveryTypeReadsBackAsTheSameValue) {
    const double inf = std::numeric_limits<double>::infinity();
    // 16777237 is odd and above 2^24, so it would not survive a detour through a float. The string
    // holding a nul byte is given its length, 9, since it would otherwise end at the nul.
    const ConfigValue values[] = {
        true, false, 0, -1, 16777237, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
        0.5, 1.0, -0.0, 0.1, 1e300, -2.5e-300, 123456789.125, inf, -inf, std::nan(""),
        "", "en", "with \"quotes\" and \\ back", "new\nline\ttab\r", std::string("nul\0byte\x7f", 9), "\xd1\x80\xd1\x83",
        ConfigPair{-28, -150}, ConfigPair{1920, 1080}, ConfigPair{0.5, -0.0}, ConfigPair{1e20, -3.25},
    };
    for (const ConfigValue& v : values) {
        std::string text = v.to_text();
        auto back = ConfigValue::parse(text);
        ASSERT_TRUE(back) << text;
        // NaN is in the list, so this needs a comparison of ConfigValue that takes NaN as equal to
        // itself, which plain doubles do not.
        EXPECT_EQ(*back, v) << text;
    }
    // A real that happens to be whole stays a real; a whole number stays whole.
    EXPECT_EQ(ConfigValue::parse(ConfigValue(60.0).to_text())->type(), ConfigValue::Type::Real);
    EXPECT_EQ(ConfigValue::parse(ConfigValue(60).to_text())->type(), ConfigValue::Type::Int);
}

TEST(ConfigValue, RejectsTextThatIsNoValue) {
    // Bare words other than the known ones are refused, so the string en needs its quotes. 1e999
    // is beyond the range of a double and must be refused, not read as infinity.
    for (const char* text : {"", "tru", "en", "\"open", "\"bad \\q escape\"", "\"x\" y", "(1, 2", "(1 2)", "(1, 2, 3)",
                             "(a, b)", "12abc", "0x10", "1e999", "+"}) {
        EXPECT_FALSE(ConfigValue::parse(text)) << text;
    }
    // Past the range of whole numbers it is still a number.
    EXPECT_EQ(ConfigValue::parse("99999999999999999999")->type(), ConfigValue::Type::Real);
}

TEST(ConfigFile, ReadsSectionsEntriesAndCommentsInAnyLayout) {
    // CRLF and LF endings are mixed and the last line has no ending at all. Graphics is opened
    // twice: the second header adds to the first section, hence three names in sections(), with ""
    // for the entry above any header.
    auto f = ConfigFile::parse(
        "top = 1\r\n"
        "; comment\n"
        "  # another\n"
        "[Graphics]\r\n"
        "  fpscap=144  \n"
        "resolution = ( 1280 ,720 )\n"
        "\n"
        "[bounty hunter]\n"
        "kills = 3\n"
        "kills = 4\n"
        "[Graphics]\n"
        "vsync = false");
    EXPECT_EQ(f.sections(), (std::vector<std::string>{"", "Graphics", "bounty hunter"}));
    EXPECT_EQ(*f.get("", "top"), ConfigValue(1));
    EXPECT_EQ(*f.get("Graphics", "fpscap"), ConfigValue(144));
    EXPECT_EQ(*f.get("Graphics", "resolution"), ConfigValue(ConfigPair{1280, 720}));
    EXPECT_EQ(*f.get("Graphics", "vsync"), ConfigValue(false));
    EXPECT_EQ(*f.get("bounty hunter", "kills"), ConfigValue(4));  // the later line wins
    EXPECT_EQ(f.keys("bounty hunter").size(), 1u);
}

TEST(ConfigFile, DamagedLinesCostOnlyThemselves) {
    using K = ConfigIssue::Kind;
    struct Case {
        const char* name;
        std::string bad_line;
        K kind;
        const char* section_after;  // where the good entry after the damage lands
    };
    // A line without a usable key is dropped, an unreadable value is kept raw, and a header
    // without its bracket still opens its section, so the entry after it lands in Recor and not in
    // S. The garbage is given its length, 11, because of the nul inside.
    const Case cases[] = {
        {"garbage bytes", std::string("\x01\xff\xfe\x00garbage", 11), K::Dropped, "S"},
        {"no equals sign", "just words", K::Dropped, "S"},
        {"no key", "= 5", K::Dropped, "S"},
        {"cut-off string", "lang = \"r", K::RawValue, "S"},
        {"cut-off pair", "res = (1920, 10", K::RawValue, "S"},
        {"cut-off header", "[Recor", K::Repaired, "Recor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ConfigIssue> issues;
        auto f = ConfigFile::parse("[S]\nbefore = 1\n" + c.bad_line + "\nafter = 2\n", &issues);
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].line, 3);
        EXPECT_EQ(issues[0].kind, c.kind);
        EXPECT_EQ(*f.get("S", "before"), ConfigValue(1));
        EXPECT_EQ(*f.get(c.section_after, "after"), ConfigValue(2));
    }
}

TEST(ConfigFile, UnreadableAndUnknownValuesAreWrittenBackAsTheyStood) {
    std::vector<ConfigIssue> issues;
    auto f = ConfigFile::parse("[Future]\nshape = Vector2(1, 2)\nname = \"cut\n", &issues);
    EXPECT_EQ(issues.size(), 2u);
    // Changing another entry must not disturb the two raw ones beside it.
    f.set("Future", "added", 3);
    std::string text = f.to_text();
    EXPECT_NE(text.find("shape = Vector2(1, 2)\n"), std::string::npos);
    EXPECT_NE(text.find("name = \"cut\n"), std::string::npos);
    EXPECT_EQ(ConfigFile::parse(text), f);
}

TEST(ConfigFile, OddNamesSurviveAWriteAndARead) {
    ConfigFile f;
    f.add_section("first");
    f.set("", "late top-level", 1);  // the unnamed section is not first: it needs "[]"
    f.set("a]b", "k", 1);
    f.set("\"quoted\"", " padded ", 2);
    f.set("s", "x = y", 3);
    f.set("s", "[not a header]", 4);
    f.set("s", "; not a comment", 5);
    // A bare "= 5" is dropped for having no key, so an empty key has to be written in another way
    // to come back.
    f.set("s", "", 6);
    f.set("s", std::string("ctl\x01\n", 5), 7);
    auto back = ConfigFile::parse(f.to_text());
    EXPECT_EQ(back, f) << f.to_text();

    ConfigFile top;  // a key before any header is the file's first line, where a byte-order mark is dropped
    top.set("", "\xEF\xBB\xBF", 1);
    EXPECT_EQ(ConfigFile::parse(top.to_text()), top) << top.to_text();
}

TEST(ConfigFile, SetKeepsOrderAndNoneErases) {
    ConfigFile f;
    f.set("A", "x", 1);
    f.set("B", "y", 2);
    f.set("A", "z", 3);
    // Setting an existing key replaces its value in place: x stays ahead of z.
    f.set("A", "x", 9);
    EXPECT_EQ(f.keys("A"), (std::vector<std::string>{"x", "z"}));
    f.set("A", "x", ConfigValue());
    EXPECT_FALSE(f.has("A", "x"));
    EXPECT_EQ(f.keys("A"), (std::vector<std::string>{"z"}));
    EXPECT_EQ(*f.get("A", "z"), ConfigValue(3));  // still found after the erase
}

TEST(AtomicWrite, ReplacesTheFileAndReportsFailures) {
    TempDir dir;
    fs::path file = dir.path / "a.cfg";
    ASSERT_TRUE(eng::write_file_atomic(file, "old"));
    ASSERT_TRUE(eng::write_file_atomic(file, "new"));
    EXPECT_EQ(read(file), "new");
    EXPECT_FALSE(fs::exists(dir.path / "a.cfg.tmp"));

    std::string error;
    // The parent of this path is a regular file, so nothing can be created below it.
    EXPECT_FALSE(eng::write_file_atomic(file / "below-a-file", "x", &error));
    EXPECT_NE(error.find("below-a-file"), std::string::npos) << error;

    std::string out;
    EXPECT_EQ(eng::read_file(dir.path / "missing", out), eng::ReadStatus::Missing);
    EXPECT_EQ(eng::read_file(dir.path, out, &error), eng::ReadStatus::Failed);  // a folder
}

TEST(AtomicWrite, ACrashAtAnyPointLeavesTheOldFileWhole) {
    TempDir dir;
    fs::path file = dir.path / "p.cfg";
    const std::string old_text = "[A]\nx = 1\n", new_text = "[A]\nx = 2\ny = \"more than before\"\n";
    ASSERT_TRUE(eng::write_file_atomic(file, old_text));
    // The last argument is the number of bytes after which the write breaks off. The text has 33
    // bytes, so this runs from 0 to 34: even with all of them written, the old file must still be
    // the one in place.
    for (size_t at = 0; at <= new_text.size() + 1; ++at) {
        EXPECT_FALSE(eng::write_file_atomic(file, new_text, nullptr, at));
        ASSERT_EQ(read(file), old_text) << "crash after " << at << " bytes";
    }
    // The next write goes through over the stale temporary file.
    ASSERT_TRUE(eng::write_file_atomic(file, new_text));
    EXPECT_EQ(read(file), new_text);
}

TEST(AtomicWrite, AFullDiskLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    fs::path file = dir.path / "p.cfg";
    ASSERT_TRUE(eng::write_file_atomic(file, "old"));
    // A file-size limit fails writes the way a full disk does.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which ends the process by default; when ignored, the
    // write returns an error.
    auto prev = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down, so it can be raised again afterwards. The 64 bytes below do
    // not fit into 8.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and checked after the limit is lifted, since the limit holds for every
    // file the process writes, a test log included.
    bool ok = eng::write_file_atomic(file, std::string(64, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, prev);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read(file), "old");
    EXPECT_FALSE(fs::exists(dir.path / "p.cfg.tmp"));
}
