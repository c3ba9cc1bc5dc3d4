// The 24 world mutations: tier, the run's count, texts and icon, in catalogue
// order, and the tier weights of the mutation draw. What a count does to mobs
// lives with the mobs' statistics and the world's mutation effects.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/catalogues/Catalogue.h"

namespace vethrim {

struct MutationRecord {
    static constexpr size_t columns = 6;

    int tier = 0;             // 0: 0 common, 1 uncommon, 2 rare
    int count = 0;            // 1: stacks in this run
    std::string name;         // 2
    std::string icon;         // 3: sprite path
    std::string description;  // 4
    std::string lore;         // 5

    std::string namekey, descriptionkey, lorekey;

    Cell column(size_t i) const;
    std::vector<std::string> text_keys() const { return {namekey, descriptionkey, lorekey}; }
    void look_up_texts();
};

Catalogue<MutationRecord> make_mutationlist();

// A tier's base weight, and the cumulative threshold the latest draw computed for it.
struct TierChance {
    int baseweight = 0;
    int threshold = 0;
};
std::map<int, TierChance> make_mutationtierchance();

}  // namespace vethrim
