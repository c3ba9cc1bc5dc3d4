/*
 * Checks the path of a translation from .po text to the string shown: parse_po turns text into
 * entries and a count of problems with the first one located, and StringTable files those entries
 * per locale and looks them up. The parser tests feed literal texts and inspect the catalogue
 * directly. The table tests start from a small English and Russian pair loaded before each test,
 * then change locale, reload or load bad files. Lookups depend on the locale set last, and loading
 * a locale again replaces what it held.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/text/PoParser.h"
#include "engine/text/StringTable.h"

namespace {

using eng::parse_po;
using eng::StringTable;

// The entry with an empty msgid is the .po header. The closing blank line lets a test append its
// first entry directly.
const char* kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n";

// One text holds every accepted form, so an entry that ends wrongly would also spoil the ones
// after it. LANG_A is marked fuzzy and is still expected among the texts.
TEST(PoParser, ReadsMultiLineStringsEscapesCommentsAndFlags) {
    std::string text = std::string(kHeader) +
                       "# translator comment\n"
                       "#. extracted comment\n"
                       "#: somewhere.cpp:12\n"
                       "#, fuzzy\n"
                       "msgid \"LANG_A\"\n"
                       "msgstr \"\"\n"
                       "\"first line\\n\"\n"
                       "\"second \\\"quoted\\\" \\\\ path\\tend\"\n"
                       "\n"
                       "msgctxt \"menu\"\n"
                       "msgid \"LANG_B\"\n"
                       "msgstr \"Меч\"\n"
                       "msgid \"LANG_UNTRANSLATED\"\n"
                       "msgstr \"\"\n"
                       "#~ msgid \"LANG_OBSOLETE\"\n"
                       "#~ msgstr \"gone\"\n"
                       "msgid \"LANG_PLURAL\"\n"
                       "msgid_plural \"LANG_PLURALS\"\n"
                       "msgstr[0] \"one\"\n"
                       "msgstr[1] \"many\"\n";
    auto cat = parse_po(text);
    EXPECT_TRUE(cat.ok()) << cat.first_problem_line << ": " << cat.first_problem;
    // The empty string after msgstr and the two continuation lines join without a separator; the
    // only line break comes from the \n escape.
    EXPECT_EQ(cat.entries.at("LANG_A"), "first line\nsecond \"quoted\" \\ path\tend");
    EXPECT_EQ(cat.entries.at("LANG_B"), "Меч");
    // A plural entry is filed under its msgid with the text of msgstr[0]; the other forms are not
    // kept as entries.
    EXPECT_EQ(cat.entries.at("LANG_PLURAL"), "one");
    // The header, untranslated and obsolete entries are not texts.
    EXPECT_EQ(cat.entries.size(), 3u);
}

// Each text puts a sound entry A before the fault and a sound entry C after it, so a parser that
// gives up early or swallows too much loses one of them.
TEST(PoParser, BrokenEntriesAreSkippedAndTheFirstProblemLocated) {
    struct Case {
        const char* name;
        std::string text;
        // Counted from 1, blank lines included.
        int line;
    };
    const Case cases[] = {
        {"unterminated", "msgid \"A\"\nmsgstr \"a\"\n\nmsgid \"B\"\nmsgstr \"oops\n\nmsgid \"C\"\nmsgstr \"c\"\n", 5},
        {"bad escape", "msgid \"A\"\nmsgstr \"a\"\n\nmsgid \"B\"\nmsgstr \"\\q\"\nmsgid \"C\"\nmsgstr \"c\"\n", 5},
        {"unknown keyword", "msgid \"A\"\nmsgstr \"a\"\nmsgfoo \"B\"\n\"more\"\nmsgid \"C\"\nmsgstr \"c\"\n", 3},
        {"stray text", "msgid \"A\"\nmsgstr \"a\"\nhello\nmsgid \"C\"\nmsgstr \"c\"\n", 3},
        {"msgstr without msgid", "msgid \"A\"\nmsgstr \"a\"\n\nmsgstr \"b\"\nmsgid \"C\"\nmsgstr \"c\"\n", 4},
        {"broken continuation", "msgid \"A\"\nmsgstr \"a\"\n\nmsgid \"B\"\nmsgstr \"\"\n\"part \"\n\"bad \\q\"\n\nmsgid \"C\"\nmsgstr \"c\"\n", 7},
        {"no msgstr", "msgid \"A\"\nmsgstr \"a\"\nmsgid \"B\"\nmsgid \"C\"\nmsgstr \"c\"\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cat = parse_po(c.text);
        EXPECT_FALSE(cat.ok());
        EXPECT_EQ(cat.first_problem_line, c.line) << cat.first_problem;
        EXPECT_EQ(cat.entries.count("A"), 1u);
        EXPECT_EQ(cat.entries.count("B"), 0u);
        EXPECT_EQ(cat.entries.count("C"), 1u) << "reading resumes at the next entry";
    }
}

TEST(PoParser, DuplicateKeepsTheFirstAndAnEntryAtEndOfFileCounts) {
    auto cat = parse_po("msgid \"A\"\nmsgstr \"first\"\n\nmsgid \"A\"\nmsgstr \"second\"\n\nmsgid \"Z\"\nmsgstr \"z\"");
    EXPECT_EQ(cat.problems, 1u);
    EXPECT_EQ(cat.first_problem_line, 4);
    EXPECT_EQ(cat.entries.at("A"), "first");
    EXPECT_EQ(cat.entries.at("Z"), "z");
}

class StringTableTest : public ::testing::Test {
protected:
    // LANG_EN_ONLY is left out of the Russian text on purpose, which gives the fallback test a key
    // that only English can answer.
    void SetUp() override {
        table.load_locale_text("en", std::string(kHeader) +
                                         "msgid \"LANG_BOTH\"\nmsgstr \"Sword\"\n\n"
                                         "msgid \"LANG_EN_ONLY\"\nmsgstr \"Only English\"\n",
                               "en.po");
        table.load_locale_text("ru", std::string(kHeader) + "msgid \"LANG_BOTH\"\nmsgstr \"Меч\"\n", "ru.po");
    }
    StringTable table;
};

// has() and keys() look at one locale alone, while tr() goes on to English and then to the key
// itself. That is why LANG_EN_ONLY has a Russian answer from tr() but not from has().
TEST_F(StringTableTest, FallsBackToEnglishThenToTheKey) {
    EXPECT_EQ(table.locale(), "en");
    EXPECT_EQ(table.tr("LANG_BOTH"), "Sword");
    ASSERT_TRUE(table.set_locale("ru"));
    EXPECT_EQ(table.tr("LANG_BOTH"), "Меч");
    EXPECT_EQ(table.tr("LANG_EN_ONLY"), "Only English");
    EXPECT_EQ(table.tr("LANG_NOWHERE"), "LANG_NOWHERE");
    EXPECT_TRUE(table.has("ru", "LANG_BOTH"));
    EXPECT_FALSE(table.has("ru", "LANG_EN_ONLY"));
    EXPECT_EQ(table.keys("en"), (std::vector<std::string>{"LANG_BOTH", "LANG_EN_ONLY"}));
    EXPECT_TRUE(table.keys("de").empty());
}

TEST_F(StringTableTest, UnknownLocaleWarnsAndKeepsTheCurrentOne) {
    // Russian is chosen first so that keeping the current locale can be told apart from dropping
    // back to the default English.
    table.set_locale("ru");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(table.set_locale("xx"));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("xx"), std::string::npos) << err;
    EXPECT_EQ(table.locale(), "ru");
    EXPECT_EQ(table.tr("LANG_BOTH"), "Меч");
}

TEST_F(StringTableTest, BrokenFileGivesOneWarningWithFileAndLineAndKeepsTheRest) {
    // The process id keeps test processes running at the same time from writing the same file.
    auto path = std::filesystem::temp_directory_path() / ("vethrim_broken_strings_" + std::to_string(::getpid()) + ".po");
    {
        // The inner scope closes the stream, which flushes the text to disk before load_locale
        // reads it.
        std::ofstream out(path);
        out << "msgid \"LANG_BOTH\"\nmsgstr \"Клинок\"\n\nmsgid \"LANG_BAD\"\nmsgstr \"no end\n\n"
               "msgid \"LANG_BAD2\"\nmsgstr \"\\z\"\n\nmsgid \"LANG_LAST\"\nmsgstr \"Последний\"\n";
    }
    ::testing::internal::CaptureStderr();
    // False reports that there were problems, not that nothing was loaded: the sound entries are
    // in the table, as the lookups below show.
    EXPECT_FALSE(table.load_locale("ru", path.string()));
    std::string err = ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);

    EXPECT_NE(err.find(path.string() + ":5"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one warning: " << err;
    table.set_locale("ru");
    EXPECT_EQ(table.tr("LANG_BOTH"), "Клинок");
    EXPECT_EQ(table.tr("LANG_LAST"), "Последний");
    EXPECT_FALSE(table.has("ru", "LANG_BAD"));
}

// No locale was set, so the lookup at the end reads English, which the failed Russian load must
// not have touched.
TEST_F(StringTableTest, MissingFileWarnsAndLeavesOtherLocalesAlone) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(table.load_locale("ru", "/nonexistent/ru.po"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("/nonexistent/ru.po"), std::string::npos);
    EXPECT_EQ(table.tr("LANG_BOTH"), "Sword");
}

// The second load replaces the catalogue rather than merging into it, so LANG_BOTH from SetUp is
// gone.
TEST_F(StringTableTest, ReloadingALocaleReplacesItsTexts) {
    table.load_locale_text("en", "msgid \"LANG_NEW\"\nmsgstr \"New\"\n", "en2.po");
    EXPECT_EQ(table.tr("LANG_NEW"), "New");
    EXPECT_FALSE(table.has("en", "LANG_BOTH"));
}

}  // namespace
