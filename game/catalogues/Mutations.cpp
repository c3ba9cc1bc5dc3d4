/*
 * Builds the mutation table and the starting weights of its tiers, and lets each record be read by
 * column number. Each row stores its three string-table keys in full, and the name, description
 * and lore stay empty until look_up_texts translates them.
 */
#include "game/catalogues/Mutations.h"

#include "engine/text/StringTable.h"

namespace vethrim {

namespace {

// The icon argument is a bare file name that gets the folder put in front: Hasten.png becomes
// SPRITES/UI/Mutations/Hasten.png. The three keys share one type, so swapping two of them still
// compiles and shows the wrong text in the game.
MutationRecord mutation(int tier, const char* namekey, const char* descriptionkey, const char* lorekey,
                        const char* icon) {
    MutationRecord r;
    r.tier = tier;
    r.icon = std::string("SPRITES/UI/Mutations/") + icon;
    r.namekey = namekey;
    r.descriptionkey = descriptionkey;
    r.lorekey = lorekey;
    return r;
}

}  // namespace

// The text keys cannot be worked out from the mutation's key: amplified uses the DAMAGE texts, and
// hasten reads LANG_HASTEDESC beside LANG_HASTENLORE. Copy them exactly from the string table when
// adding a row.
Catalogue<MutationRecord> make_mutationlist() {
    // clang-format off
    return {
        {"hasten",     mutation(0, "LANG_HASTENMUTATION",    "LANG_HASTEDESC",       "LANG_HASTENLORE",     "Hasten.png")},
        {"stoneskin",  mutation(0, "LANG_STONESKINMUTATION", "LANG_STONESKINSDESC",  "LANG_STONESKINLORE",  "Stoneskin.png")},
        {"amplified",  mutation(0, "LANG_DAMAGEMUTATION",    "LANG_DAMAGEDESC",      "LANG_DAMAGELORE",     "Amplify.png")},
        {"lacerating", mutation(0, "LANG_BLEEDINGMUTATION",  "LANG_BLEEDINGDESC",    "LANG_BLEEDINGLORE",   "Lacerating.png")},
        {"molten",     mutation(1, "LANG_BURNINGMUTATION",   "LANG_BURNINGDESC",     "LANG_BURNINGLORE",    "Molten.png")},
        {"lightning",  mutation(2, "LANG_LIGHTNINGMUTATION", "LANG_LIGHTNINGDESC",   "LANG_LIGHTNINGLORE",  "LightningStorm.png")},
        {"trollflesh", mutation(2, "LANG_TROLLFLESHMUTATION","LANG_TROLLFLESHDESC",  "LANG_TROLLFLESHLORE", "Trollflesh.png")},
        {"vampiric",   mutation(1, "LANG_VAMPIRICMUTATION",  "LANG_VAMPIRICDESC",    "LANG_VAMPIRICLORE",   "Vampiric.png")},
        {"titanic",    mutation(1, "LANG_TITANICMUTATION",   "LANG_TITANICDESC",     "LANG_TITANICLORE",    "Titanic.png")},
        {"resilient",  mutation(0, "LANG_RESILIENTMUTATION", "LANG_RESILIENTDESC",   "LANG_RESILIENTLORE",  "Resilient.png")},
        {"poisonous",  mutation(1, "LANG_POISONOUSMUTATION", "LANG_POISONOUSDESC",   "LANG_POISONOUSLORE",  "Poisonous.png")},
        {"azulborne",  mutation(2, "LANG_AZULBORNEMUTATION", "LANG_AZULBORNEDESC",   "LANG_AZULBORNELORE",  "Azulborne.png")},
        {"accurate",   mutation(0, "LANG_ACCURATEMUTATION",  "LANG_ACCURATEDESC",    "LANG_ACCURATELORE",   "Accurate.png")},
        {"onslaught",  mutation(0, "LANG_ONSLAUGHTMUTATION", "LANG_ONSLAUGHTDESC",   "LANG_ONSLAUGHTLORE",  "Onslaught.png")},
        {"piercing",   mutation(0, "LANG_PIERCINGMUTATION",  "LANG_PIERCINGDESC",    "LANG_PIERCINGLORE",   "Piercing.png")},
        {"phasing",    mutation(1, "LANG_PHASINGMUTATION",   "LANG_PHASINGDESC",     "LANG_PHASINGLORE",    "Phasing.png")},
        {"unstable",   mutation(1, "LANG_UNSTABLEMUTATION",  "LANG_UNSTABLEDESC",    "LANG_UNSTABLELORE",   "Unstable.png")},
        {"chilling",   mutation(0, "LANG_CHILLINGMUTATION",  "LANG_CHILLINGDESC",    "LANG_CHILLINGLORE",   "Chilling.png")},
        {"explosive",  mutation(2, "LANG_EXPLOSIVEMUTATION", "LANG_EXPLOSIVEDESC",   "LANG_EXPLOSIVELORE",  "Explosive.png")},
        {"mitosis",    mutation(2, "LANG_MITOSISMUTATION",   "LANG_MITOSISDESC",     "LANG_MITOSISLORE",    "Mitosis.png")},
        {"freezing",   mutation(1, "LANG_FREEZINGMUTATION",  "LANG_FREEZINGDESC",    "LANG_FREEZINGLORE",   "Freezing.png")},
        {"firestorm",  mutation(2, "LANG_FIRESTORMMUTATION", "LANG_FIRESTORMDESC",   "LANG_FIRESTORMLORE",  "Firestorm.png")},
        {"dense",      mutation(0, "LANG_DENSEMUTATION",     "LANG_DENSEDESC",       "LANG_DENSELORE",      "Dense.png")},
        {"potent",     mutation(0, "LANG_POTENTMUTATION",    "LANG_POTENTDESC",      "LANG_POTENTLORE",     "Potent.png")},
    };
    // clang-format on
}

// Maps each tier to its base weight and a threshold of 0 that a draw fills in. The weights add up
// to 52, so by weight alone tier 0 has 45 chances in 52, about 87 percent, and tier 2 has 1 in 52,
// about 2 percent.
std::map<int, TierChance> make_mutationtierchance() { return {{0, {45, 0}}, {1, {6, 0}}, {2, {1, 0}}}; }

// The order is not that of ItemRecord: count is column 1 and name column 2 here. An index of 6 or
// more gives an empty Cell.
Cell MutationRecord::column(size_t i) const {
    switch (i) {
        case 0: return tier;
        case 1: return count;
        case 2: return name;
        case 3: return icon;
        case 4: return description;
        case 5: return lore;
        default: return {};
    }
}

// Replaces the old texts outright, so it can run again after each change of locale; the stored
// keys stay as they are.
void MutationRecord::look_up_texts() {
    const auto& t = eng::strings();
    name = t.tr(namekey);
    description = t.tr(descriptionkey);
    lore = t.tr(lorekey);
}

}  // namespace vethrim
