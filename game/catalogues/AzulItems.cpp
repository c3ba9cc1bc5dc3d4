/*
 * Builds the relic table and fills in its translated texts. `make_azulitemlist` sets only the
 * fixed data; the texts stay empty until `look_up_texts` derives their string keys from `stem`.
 */
#include "game/catalogues/AzulItems.h"

#include "engine/text/StringTable.h"
#include "game/catalogues/Catalogue.h"

namespace vethrim {

namespace {

using Hint = UnlockHint;
using enum UnlockHint;


AzulItemRecord relic(int frame, const char* name, const char* stem, Hint h) {
    AzulItemRecord r;
    r.frame = frame;
    r.name = name;
    r.stem = stem;
    r.hashint = h == hint;
    return r;
}

}  // namespace

// Look relics up by key, not by title: `Knife_of_Prometheus` carries a different title. Frames do
// not follow row order either.
Catalogue<AzulItemRecord> make_azulitemlist() {
    // clang-format off
    return {
        {"Knife_of_Prometheus", relic(102, "Knife of Shar'Aia",   "KNIFEOFPROMETHEUS", none)},
        {"Weeping_Heartstone",  relic(100, "Weeping Heartstone",  "WEEPINGHEARTSTONE", none)},
        {"Tricksters_Band",     relic(105, "Trickster's Band",    "TRICKSTERSBAND",    hint)},
        {"Soul_Catcher",        relic(107, "Soul Catcher",        "SOULCATCHER",       hint)},
        {"Righteous_Fury",      relic(104, "Righteous Fury",      "RIGHTEOUSFURY",     none)},
        {"Deathmask_of_Kings",  relic(103, "Deathmask of Kings",  "DEATHMASKOFKINGS",  hint)},
        {"Brass_Crown",         relic(109, "Brass Crown",         "BRASSCROWN",        none)},
        {"Totem_of_the_Crow",   relic(110, "Totem of the Crow",   "TOTEMOFTHECROW",    hint)},
        {"Soulstone_of_Alerik", relic(101, "Soulstone of Alerik", "SOULSTONEOFALERIK", hint)},
    };
    // clang-format on
}

// The numbers must stay in step with the field order and `columns` in the header; 7 and above give
// an empty cell.
Cell AzulItemRecord::column(size_t i) const {
    switch (i) {
        case 0: return frame;
        case 1: return name;
        case 2: return shorttext;
        case 3: return description;
        case 4: return lore;
        case 5: return unlocked;
        case 6: return unlockhint;
        default: return {};
    }
}

// Must name the same keys that `look_up_texts` reads. BRASSCROWN yields three, while SOULCATCHER
// adds LANG_SOULCATCHERUNLOCK as a fourth.
std::vector<std::string> AzulItemRecord::text_keys() const {
    std::vector<std::string> keys{"LANG_" + stem, "LANG_" + stem + "DESC", "LANG_" + stem + "LORE"};
    if (hashint) keys.push_back("LANG_" + stem + "UNLOCK");
    return keys;
}

void AzulItemRecord::look_up_texts() {
    const auto& t = eng::strings();
    shorttext = t.tr("LANG_" + stem);
    description = t.tr("LANG_" + stem + "DESC");
    lore = t.tr("LANG_" + stem + "LORE");
    // Relics without a hint skip the lookup, so no key absent from `text_keys` is requested.
    unlockhint = hashint ? t.tr("LANG_" + stem + "UNLOCK") : std::string();
}

}  // namespace vethrim
