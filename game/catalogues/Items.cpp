/*
 * Builds the item catalogue from a table of literal rows and lets each record be read by column
 * number or asked for its string-table keys. A row fills in only the fixed data, so the texts stay
 * empty until look_up_texts reads them in the current locale, and it has to run again after a
 * change of locale. text_keys and look_up_texts each build the keys from the stem on their own, so
 * a change to the key pattern belongs in both.
 */
#include "game/catalogues/Items.h"

#include "engine/text/StringTable.h"
#include "game/catalogues/Catalogue.h"

namespace vethrim {

namespace {

using Hint = UnlockHint;
using enum UnlockHint;


// The type of the fifth argument picks the overload: a number says how many lore pieces the string
// table holds, a string is the lore itself. Count, unlocked and the looked-up texts keep their
// defaults here.
ItemRecord item(int frame, int tier, const char* name, const char* stem, int lorepieces, Hint h) {
    ItemRecord r;
    r.frame = frame;
    r.tier = tier;
    r.name = name;
    r.stem = stem;
    r.lorepieces = lorepieces;
    // The name hint is the enumerator brought in by using enum, so rows marked hint store true and
    // rows marked none store false.
    r.hashint = h == hint;
    return r;
}

ItemRecord item(int frame, int tier, const char* name, const char* stem, const char* lore, Hint h) {
    // The literal 0 matches int exactly, so this calls the overload above and not itself. Zero
    // pieces is also the mark by which look_up_texts chooses fixedlore over the string table.
    ItemRecord r = item(frame, tier, name, stem, 0, h);
    r.fixedlore = lore;
    return r;
}

// Three items carry their lore as a found scrap of writing, the same in every language.
constexpr const char* practicesword_lore =
    "A wooden blade, its edge long since rounded off by a patient master. \"Again,\" he said, "
    "every morning for a thousand mornings, until the pupil stopped counting the mornings and "
    "started counting the cuts.";
constexpr const char* rabbitsfoot_lore =
    "Tied with red thread and rubbed bald by a hundred nervous thumbs before a hundred fights. "
    "The rabbit, it must be said, was not so lucky.";
constexpr const char* warhammer_lore =
    "Forged for the siege of a city no map remembers. Its bearer never learned to parry; he never "
    "needed to. Whatever stood before the hammer did not stand for long.";

}  // namespace

// Key, title and stem are independent of each other: permafrost is titled Alchemist Frost, and
// coconuts_halves finds its texts under COCONUTS. Code elsewhere asks for items by key, so
// changing a title is harmless to lookups while changing a key is not. Frames run in blocks by
// tier: 0 to 24 for tier 0, 40 to 56 for tier 1 and 80 to 91 for tier 2.
Catalogue<ItemRecord> make_itemlist() {
    // clang-format off
    return {
        {"whetstone",           item( 1, 0, "Whetstone",           "WHETSTONE",          1,  none)},
        {"iron_amulet",         item( 2, 0, "Iron Amulet",         "IRONAMULET",         3,  none)},
        {"practice_sword",      item( 5, 0, "Practice Sword",      "PRACTICESWORD",      practicesword_lore, none)},
        {"rusty_flintlock",     item( 0, 0, "Rusty Flintlock",     "RUSTYFLINTLOCK",     4,  none)},
        {"coconuts_halves",     item( 9, 0, "Coconuts Halves",     "COCONUTS",           12, none)},
        {"bottomless_quiver",   item(10, 0, "Bottomless Quiver",   "QUIVER",             13, hint)},
        {"star_in_a_bottle",    item(81, 2, "Star in a Bottle",    "STARINABOTTLE",      7,  none)},
        {"pickaxe",             item(40, 1, "Pickaxe",             "PICKAXE",            9,  none)},
        {"shuriken",            item(41, 1, "Shuriken",            "SHURIKEN",           7,  none)},
        {"push_dagger",         item(11, 0, "Push Dagger",         "PUSHDAGGER",         8,  none)},
        {"powder_charged_boot", item(46, 1, "Powder-Charged Boot", "POWDERCHARGEDBOOT",  8,  none)},
        {"powderhorn",          item(43, 1, "Powderhorn",          "POWDERHORN",         9,  hint)},
        {"gnarled_root",        item( 6, 0, "Gnarled Root",        "GNARLEDROOT",        4,  none)},
        {"lucky_rabbits_foot",  item( 4, 0, "Lucky Rabbits Foot",  "RABBITSFOOT",        rabbitsfoot_lore, hint)},
        {"apothecary_belt",     item( 3, 0, "Apothecary Belt",     "APOTHECARYBELT",     4,  hint)},
        {"armor_polish",        item( 8, 0, "Armor Polish",        "ARMORPOLISH",        5,  hint)},
        {"field_rations",       item( 7, 0, "Field Rations",       "FIELDRATIONS",       6,  none)},
        {"haunted_lantern",     item(82, 2, "Haunted Lantern",     "HAUNTEDLANTERN",     7,  hint)},
        {"bleeding_chalice",    item(47, 1, "Bleeding Chalice",    "BLEEDINGCHALICE",    7,  hint)},
        {"dragonstone",         item(44, 1, "Dragonstone",         "DRAGONSTONE",        7,  none)},
        {"monks_sash",          item(13, 0, "Monk's Sash",         "MONKSSASH",          4,  none)},
        {"distilled_ectoplasm", item(12, 0, "Distilled Ectoplasm", "DISTILLEDECTOPLASM", 8,  none)},
        {"amulet_of_the_hunt",  item(86, 2, "Amulet of the Hunt",  "AMULETOFTHEHUNT",    2,  hint)},
        {"crackling_lodestone", item(83, 2, "Crackling Lodestone", "CRACKLINGLODESTONE", 7,  hint)},
        {"scorpion_tail",       item(42, 1, "Scorpion Tail",       "SCORPIONTAIL",       13, hint)},
        {"lamp_root",           item(16, 0, "Lamp Root",           "LAMPROOT",           7,  hint)},
        {"axe_of_alerik",       item(48, 1, "Axe of Alerik",       "AXEOFALERIK",        2,  hint)},
        {"shield_of_alerik",    item(49, 1, "Shield of Alerik",    "SHIELDOFALERIK",     4,  hint)},
        {"jade_dagger",         item(51, 1, "Jade Dagger",         "JADEDAGGER",         7,  hint)},
        {"bloodletter",         item(85, 2, "Bloodletter",         "BLOODLETTER",        4,  hint)},
        {"priestess_mask",      item(17, 0, "Priestess Mask",      "PRIESTESSMASK",      5,  hint)},
        {"warhammer",           item(23, 0, "Warhammer",           "WARHAMMER",          warhammer_lore, hint)},
        {"hound_vambrace",      item(20, 0, "Hound Vambrace",      "HOUNDVAMBRACE",      4,  hint)},
        {"crow_bracer",         item(21, 0, "Crow Bracer",         "CROWBRACER",         2,  hint)},
        {"polished_monocle",    item(52, 1, "Polished Monocle",    "POLISHEDMONOCLE",    4,  hint)},
        {"ram_skull",           item(50, 1, "Ram Skull",           "RAMSKULL",           2,  none)},
        {"wurmskull",           item(84, 2, "Wurmskull",           "WURMSKULL",          4,  none)},
        {"shamans_trinket",     item(45, 1, "Shaman's Trinket",    "SHAMANSTRINKET",     5,  none)},
        {"flame_lash",          item(53, 1, "Flame Lash",          "FLAMELASH",          2,  hint)},
        {"preserving_oil",      item(54, 1, "Preserving Oil",      "PRESERVINGOIL",      8,  hint)},
        {"bone_earring",        item(22, 0, "Bone Earring",        "BONEEARRING",        5,  none)},
        {"liquid_courage",      item(80, 2, "Liquid Courage",      "LIQUIDCOURAGE",      4,  none)},
        {"prikupine",           item(55, 1, "Prikupine",           "PRIKUPINE",          2,  hint)},
        {"cleansing_wand",      item(88, 2, "Cleansing Wand",      "CLEANSINGWAND",      4,  hint)},
        {"hunters_medallion",   item(24, 0, "Hunter's Medallion",  "HUNTERSMEDALLION",   6,  hint)},
        {"permafrost",          item(56, 1, "Alchemist Frost",     "PERMAFROST",         5,  hint)},
        {"flagellants_flail",   item(89, 2, "Flagellant's Flail",  "FLAGELLANTSFLAIL",   6,  hint)},
        {"wind_blade",          item(90, 2, "Wind Blade",          "WINDBLADE",          3,  hint)},
        {"canopic_jar",         item(91, 2, "Canopic Jar",         "CANOPICJAR",         5,  hint)},
    };
    // clang-format on
}

// The case numbers are the column numbers noted beside the fields in the header, and the constant
// columns there counts them, so a new column changes all three places. An index of 9 or more
// yields an empty Cell. The stem, lorepieces, fixedlore and hashint have no column.
Cell ItemRecord::column(size_t i) const {
    switch (i) {
        case 0: return frame;
        case 1: return tier;
        case 2: return name;
        case 3: return count;
        case 4: return shorttext;
        case 5: return unlocked;
        case 6: return description;
        case 7: return lore;
        case 8: return unlockhint;
        default: return {};
    }
}

// Bottomless Quiver, with 13 pieces and a hint, yields 16 keys: LANG_QUIVER_1, LANG_QUIVERDESC_1,
// LANG_QUIVERLORE_1 to 13 and LANG_QUIVERUNLOCK_1. Practice Sword yields just the first two kinds,
// because its fixed lore has no key.
std::vector<std::string> ItemRecord::text_keys() const {
    std::vector<std::string> keys{"LANG_" + stem + "_1", "LANG_" + stem + "DESC_1"};
    for (int i = 1; i <= lorepieces; ++i) keys.push_back("LANG_" + stem + "LORE_" + std::to_string(i));
    if (hashint) keys.push_back("LANG_" + stem + "UNLOCK_1");
    return keys;
}

// Overwrites the four text columns and leaves tier, count and unlocked alone, so it can run in the
// middle of a game.
void ItemRecord::look_up_texts() {
    const auto& t = eng::strings();
    shorttext = t.tr("LANG_" + stem + "_1");
    description = t.tr("LANG_" + stem + "DESC_1");
    if (lorepieces == 0) {
        lore = fixedlore;
    } else {
        // The loop appends, so without this clear a second look-up would show the lore twice. The
        // pieces are joined with nothing between them; any space or line break has to be part of
        // the strings.
        lore.clear();
        for (int i = 1; i <= lorepieces; ++i) lore += t.tr("LANG_" + stem + "LORE_" + std::to_string(i));
    }
    // Items without a hint get an empty string and no look-up, as their UNLOCK key is not among
    // text_keys.
    unlockhint = hashint ? t.tr("LANG_" + stem + "UNLOCK_1") : std::string();
}

}  // namespace vethrim
