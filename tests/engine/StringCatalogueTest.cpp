// The shipped catalogues: every key the game uses has a text in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/text/StringTable.h"

namespace {

// Every path below is built on this one, with the asset directory supplied as a compile-time
// macro.
const std::string kDir = std::string(VETHRIM_ASSET_DIR) + "/strings/";

// Blank lines are dropped. A file that cannot be opened gives an empty list, over which the
// per-key loops would pass unseen, so the size check in KeyListIsSortedAndUnique is what reports
// it.
std::vector<std::string> listed_keys() {
    std::ifstream in(kDir + "keys.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) keys.push_back(line);
    return keys;
}

bool has_cyrillic(const std::string& s) {
    // Cyrillic letters U+0400..U+04FF are encoded with lead bytes 0xD0..0xD3.
    for (unsigned char c : s)
        if (c >= 0xD0 && c <= 0xD3) return true;
    return false;
}

class StringCatalogue : public ::testing::Test {
protected:
    // Both catalogues are loaded once for the whole suite, so the tests share one table and a
    // locale set in one test is still set in the next.
    static void SetUpTestSuite() {
        table = new eng::StringTable;
        en_ok = table->load_locale("en", kDir + "en.po");
        ru_ok = table->load_locale("ru", kDir + "ru.po");
    }
    static void TearDownTestSuite() { delete table; }
    static inline eng::StringTable* table = nullptr;
    static inline bool en_ok = false, ru_ok = false;
};

TEST_F(StringCatalogue, BothFilesReadWithoutProblems) {
    EXPECT_TRUE(en_ok);
    EXPECT_TRUE(ru_ok);
}

TEST_F(StringCatalogue, KeyListIsSortedAndUnique) {
    auto keys = listed_keys();
    ASSERT_GT(keys.size(), 100u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    for (const auto& k : keys) EXPECT_EQ(k.rfind("LANG_", 0), 0u) << k;
}

TEST_F(StringCatalogue, EveryKeyHasEnglishAndRussianText) {
    for (const auto& key : listed_keys()) {
        EXPECT_TRUE(table->has("en", key)) << "no English text for " << key;
        ASSERT_TRUE(table->has("ru", key)) << "no Russian text for " << key;
        // tr() reads from the current locale. The check above comes first because tr() would
        // answer a missing Russian text with the English one or the key.
        table->set_locale("ru");
        EXPECT_TRUE(has_cyrillic(table->tr(key))) << "Russian text of " << key << " is not Russian";
    }
}

TEST_F(StringCatalogue, CataloguesHoldNoKeysBeyondTheList) {
    auto keys = listed_keys();
    // The vectors are compared element by element, so the table has to return its keys in the
    // list's sorted order.
    EXPECT_EQ(table->keys("en"), keys);
    EXPECT_EQ(table->keys("ru"), keys);
}

}  // namespace
