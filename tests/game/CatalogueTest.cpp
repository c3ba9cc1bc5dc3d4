// The game's data tables: their size and order (draws walk them in order),
// their text keys against the PO catalogues, the profile's unlock marks and
// the run reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/text/StringTable.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "support/GameFixture.h"

namespace vethrim {
namespace {

template <class Table>
std::vector<int> tier_totals(const Table& table) {
    std::vector<int> totals(3, 0);
    for (auto& [_, record] : table) totals.at(size_t(record.tier)) += 1;
    return totals;
}

TEST(Catalogues, ItemAndAzulTablesMatchTheProfileKeysInOrder) {
    reset_game_variables();
    const auto& gv = game_variables();

    EXPECT_EQ(gv.itemlist.keys(), GameSettings::item_keys());
    ASSERT_EQ(gv.itemlist.size(), 49u);
    EXPECT_EQ(gv.itemlist.at(0).first, "whetstone");
    EXPECT_EQ(gv.itemlist.at(48).first, "canopic_jar");
    EXPECT_EQ(tier_totals(gv.itemlist), (std::vector<int>{21, 17, 11}));
    EXPECT_EQ(gv.item("permafrost")->name, "Alchemist Frost");

    EXPECT_EQ(gv.azulitemlist.keys(), GameSettings::azul_item_keys());
    ASSERT_EQ(gv.azulitemlist.size(), 9u);
    EXPECT_EQ(gv.azulitemlist.at(0).first, "Knife_of_Prometheus");
    EXPECT_EQ(gv.azulitemlist.at(8).first, "Soulstone_of_Alerik");

    // Every record is read by column: nine for items, seven for relics, nothing past them.
    for (auto& [key, item] : gv.itemlist) {
        for (size_t c = 0; c < ItemRecord::columns; ++c)
            EXPECT_FALSE(std::holds_alternative<std::monostate>(item.column(c))) << key << " column " << c;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(item.column(ItemRecord::columns))) << key;
    }
    for (auto& [key, relic] : gv.azulitemlist) {
        EXPECT_GE(relic.frame, 100) << key;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(relic.column(AzulItemRecord::columns))) << key;
    }
    EXPECT_EQ(std::get<int>(gv.item("whetstone")->column(0)), 1);
    EXPECT_EQ(std::get<std::string>(gv.azul_item("Knife_of_Prometheus")->column(1)), "Knife of Shar'Aia");
    EXPECT_EQ(gv.item("no_such_item"), nullptr);
}

TEST(Catalogues, MutationTableAndTierWeights) {
    reset_game_variables();
    const auto& gv = game_variables();
    ASSERT_EQ(gv.mutationlist.size(), 24u);
    EXPECT_EQ(gv.mutationlist.at(0).first, "hasten");
    EXPECT_EQ(gv.mutationlist.at(23).first, "potent");
    EXPECT_EQ(tier_totals(gv.mutationlist), (std::vector<int>{11, 7, 6}));
    EXPECT_EQ(gv.mutation("lightning")->icon, "SPRITES/UI/Mutations/LightningStorm.png");
    for (auto& [key, m] : gv.mutationlist) EXPECT_EQ(m.count, 0) << key;

    std::vector<std::pair<int, int>> weights;
    for (auto& [tier, chance] : gv.mutationtierchance) weights.emplace_back(tier, chance.baseweight);
    EXPECT_EQ(weights, (std::vector<std::pair<int, int>>{{0, 45}, {1, 6}, {2, 1}}));
}

TEST(Catalogues, MobSetsCoverEveryBiomeAndEveryBossHasMusic) {
    reset_game_variables();
    const auto& gv = game_variables();
    ASSERT_EQ(gv.allmobs.size(), 21u);
    EXPECT_EQ(gv.allmobs.at(0).first, "crawler");
    EXPECT_EQ(gv.allmobs.at(20).first, "willow wisp");
    EXPECT_EQ(gv.mob("vethrim one")->spawnvalue, 99999999);

    // The biome table names the sets in the same order as the sets themselves.
    std::vector<std::string> named;
    for (auto& [_, biome] : gv.tilesets) named.push_back(biome.mobset);
    EXPECT_EQ(gv.mobsets.keys(), named);

    const std::vector<std::pair<std::string, size_t>> sizes{
        {"plainsmobs", 8},        {"swampmobs", 8},      {"snowypeaksmobs", 7}, {"desertmobs", 9},
        {"cherryblossommobs", 7}, {"bloodhillsmobs", 7}, {"cratermobs", 11},    {"cathedralofazulmobs", 9}};
    for (auto& [name, size] : sizes) {
        const MobSet* set = gv.mob_set(name);
        ASSERT_NE(set, nullptr) << name;
        EXPECT_EQ(set->size(), size) << name;
        for (auto& [key, record] : *set) {
            EXPECT_NE(key, "tortusk") << name;
            EXPECT_EQ(record.asset, gv.mob(key)->asset) << name << " " << key;
            if (record.boss) {
                EXPECT_NE(gv.boss_music(key), nullptr) << key;
            }
        }
    }
    EXPECT_EQ(gv.mob_set("plainsmobs")->at(3).first, "the giant");
    EXPECT_EQ(gv.mob_set("cathedralofazulmobs")->at(8).first, "willow wisp");

    int offered = 0, cheapest = 1000;
    for (auto& [_, elite] : gv.elitemobtypes) {
        offered += elite.offered;
        cheapest = std::min(cheapest, elite.costmultiplier);
    }
    EXPECT_EQ(offered, 4);
    EXPECT_EQ(cheapest, 1);
    EXPECT_FALSE(gv.elite_type("azulborne")->offered);
}

class CatalogueTexts : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* locale : {"en", "ru"})
            ASSERT_TRUE(eng::strings().load_locale(
                locale, std::string(VETHRIM_ASSET_DIR) + "/strings/" + locale + ".po"));
        eng::strings().set_locale("en");
        reset_game_variables();
    }
    void TearDown() override { eng::strings().set_locale("en"); }
};

TEST_F(CatalogueTexts, EveryTextKeyIsTranslatedAndNoLorePieceIsLeftOut) {
    const auto& gv = game_variables();
    std::vector<std::string> keys;
    for (auto& [_, r] : gv.itemlist) {
        for (auto& k : r.text_keys()) keys.push_back(k);
        // One piece more than the table says must not exist, or the lore is cut short.
        for (const char* locale : {"en", "ru"})
            EXPECT_FALSE(eng::strings().has(locale, "LANG_" + r.stem + "LORE_" + std::to_string(r.lorepieces + 1)))
                << r.stem << " in " << locale;
    }
    for (auto& [_, r] : gv.azulitemlist)
        for (auto& k : r.text_keys()) keys.push_back(k);
    for (auto& [_, r] : gv.mutationlist)
        for (auto& k : r.text_keys()) keys.push_back(k);
    EXPECT_EQ(keys.size(), std::set<std::string>(keys.begin(), keys.end()).size()) << "a key is used twice";
    for (const char* locale : {"en", "ru"})
        for (auto& k : keys) EXPECT_TRUE(eng::strings().has(locale, k)) << k << " missing in " << locale;
}

TEST_F(CatalogueTexts, TextsFollowTheLocaleWhenTranslatedAgain) {
    auto& gv = game_variables();
    auto& t = eng::strings();
    const ItemRecord* amulet = gv.item("iron_amulet");
    EXPECT_EQ(amulet->lore, t.tr("LANG_IRONAMULETLORE_1") + t.tr("LANG_IRONAMULETLORE_2") + t.tr("LANG_IRONAMULETLORE_3"));
    EXPECT_EQ(amulet->shorttext, t.tr("LANG_IRONAMULET_1"));
    EXPECT_EQ(amulet->unlockhint, "");
    EXPECT_EQ(gv.item("lamp_root")->unlockhint, t.tr("LANG_LAMPROOTUNLOCK_1"));
    const std::string fixed = gv.item("warhammer")->lore;
    EXPECT_FALSE(fixed.empty());
    const std::string english = amulet->description;

    t.set_locale("ru");
    gv.Translate_Catalogues();
    EXPECT_EQ(amulet->description, t.tr("LANG_IRONAMULETDESC_1"));
    EXPECT_NE(amulet->description, english);
    EXPECT_EQ(gv.azul_item("Soul_Catcher")->unlockhint, t.tr("LANG_SOULCATCHERUNLOCK"));
    EXPECT_EQ(gv.mutation("hasten")->name, t.tr("LANG_HASTENMUTATION"));
    EXPECT_EQ(gv.item("warhammer")->lore, fixed);  // the same in every language
}

using CatalogueProfile = testing::GameFixture;

TEST_F(CatalogueProfile, UnlockMarksFollowTheProfileEvenAgainstTheDefault) {
    auto& settings = game_settings();
    settings.Save_Value("Items", "whetstone", false);
    settings.Save_Value("Items", "lamp_root", true);
    settings.Save_Value("AzulItems", "Knife_of_Prometheus", false);
    settings.Save_Value("AzulItems", "Soul_Catcher", true);

    auto& gv = game_variables();
    gv.Set_Available_Items();
    gv.Set_Available_Azul_Items();
    for (auto& [key, item] : gv.itemlist) EXPECT_EQ(item.unlocked, settings.item_unlocked(key)) << key;
    for (auto& [key, relic] : gv.azulitemlist) EXPECT_EQ(relic.unlocked, settings.azul_item_unlocked(key)) << key;
    EXPECT_FALSE(gv.item("whetstone")->unlocked);
    EXPECT_TRUE(gv.item("lamp_root")->unlocked);
    EXPECT_FALSE(gv.azul_item("Knife_of_Prometheus")->unlocked);
    EXPECT_TRUE(gv.azul_item("Soul_Catcher")->unlocked);

    auto commons = gv.available_items(0);
    EXPECT_EQ(commons.front(), "iron_amulet");
    EXPECT_EQ(std::count(commons.begin(), commons.end(), "whetstone"), 0);
    EXPECT_EQ(std::count(commons.begin(), commons.end(), "lamp_root"), 1);
    EXPECT_EQ(std::count(commons.begin(), commons.end(), "armor_polish"), 0);

    // A restored profile is read again the same way.
    settings.Restore_Default_Profile();
    gv.Set_Available_Items();
    EXPECT_TRUE(gv.item("whetstone")->unlocked);
    EXPECT_FALSE(gv.item("lamp_root")->unlocked);
}

TEST_F(CatalogueProfile, EachResetClearsItsOwnHalfOfTheRun) {
    auto& gv = game_variables();
    gv.Set_Available_Items();
    gv.set_item_count("shuriken", 3);
    gv.set_item_count("no_such_item", 5);
    gv.set_mutation_count("hasten", 2);
    gv.set_mutation_count("no_such_mutation", 1);
    gv.itemorder = {"shuriken"};
    gv.mutationorder = {"hasten"};
    gv.player1azulitem = "Brass_Crown";
    gv.player1azultier = 3;
    EXPECT_EQ(gv.item_count("shuriken"), 3);
    EXPECT_EQ(gv.item_count("no_such_item"), 0);
    EXPECT_EQ(gv.mutation_count("hasten"), 2);
    EXPECT_EQ(gv.mutation_count("no_such_mutation"), 0);

    auto dump = gv.to_json();
    EXPECT_EQ(dump["itemlist"], (nlohmann::json{{"shuriken", 3}}));  // only what the hero holds
    EXPECT_EQ(dump["itemorder"], (nlohmann::json{"shuriken"}));
    EXPECT_EQ(dump["mutationlist"]["hasten"], 2);
    EXPECT_EQ(dump["mutationlist"].size(), 24u);
    EXPECT_EQ(dump["mutationorder"], (nlohmann::json{"hasten"}));

    gv.Clear_Items();
    EXPECT_EQ(gv.item_count("shuriken"), 0);
    EXPECT_TRUE(gv.itemorder.empty());
    EXPECT_TRUE(gv.mutationorder.empty());
    EXPECT_FALSE(gv.player1azulitem);
    EXPECT_EQ(gv.player1azultier, 0);
    EXPECT_EQ(gv.mutation_count("hasten"), 2);  // the world's half waits for its own reset

    gv.Clear_World_Variables();
    for (auto& [key, m] : gv.mutationlist) EXPECT_EQ(m.count, 0) << key;
    // The unlock marks carry over into the next run.
    EXPECT_TRUE(gv.item("shuriken")->unlocked);
    EXPECT_EQ(gv.to_json()["itemlist"], nlohmann::json::object());
}

}  // namespace
}  // namespace vethrim
