// The 49 stackable items: icon, tier, names and texts, the profile's unlock
// mark and the run's stack count, in catalogue order.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/Catalogue.h"

namespace vethrim {

struct ItemRecord {
    static constexpr size_t columns = 9;

    int frame = 0;             // 0: frame in the item icon sheet
    int tier = 0;              // 1: 0 common, 1 uncommon, 2 rare
    std::string name;          // 2: fixed English title
    int count = 0;             // 3: stacks held in this run
    std::string shorttext;     // 4: shown under the name on pick-up
    bool unlocked = false;     // 5: copied from the profile
    std::string description;   // 6
    std::string lore;          // 7
    std::string unlockhint;    // 8: empty when the item has none

    // Where the texts come from: LANG_<stem>_1, LANG_<stem>DESC_1,
    // LANG_<stem>LORE_1..lorepieces (or the fixed paragraph), LANG_<stem>UNLOCK_1.
    std::string stem;
    int lorepieces = 0;
    std::string fixedlore;  // shown as it stands in every language
    bool hashint = false;

    Cell column(size_t i) const;
    std::vector<std::string> text_keys() const;
    // Columns 4, 6, 7 and 8 from the string table's current locale.
    void look_up_texts();
};

Catalogue<ItemRecord> make_itemlist();

}  // namespace vethrim
