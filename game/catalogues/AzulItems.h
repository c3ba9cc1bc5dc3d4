// The nine Azul relics of the hero's single Azul slot: icon, names, texts and
// the profile's unlock mark, in catalogue order. Their effects live with the hero.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/Catalogue.h"

namespace vethrim {

struct AzulItemRecord {
    static constexpr size_t columns = 7;

    int frame = 0;             // 0: frame in the item icon sheet
    std::string name;          // 1: fixed English title
    std::string shorttext;     // 2: shown under the name when equipped
    std::string description;   // 3
    std::string lore;          // 4
    bool unlocked = false;     // 5: copied from the profile
    std::string unlockhint;    // 6: empty when the relic has none

    // Texts: LANG_<stem>, LANG_<stem>DESC, LANG_<stem>LORE, LANG_<stem>UNLOCK.
    std::string stem;
    bool hashint = false;

    Cell column(size_t i) const;
    std::vector<std::string> text_keys() const;
    void look_up_texts();
};

Catalogue<AzulItemRecord> make_azulitemlist();

}  // namespace vethrim
