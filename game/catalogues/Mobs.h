// Every mob and boss the world can spawn with its spawn cost, the mob set of
// each biome, the elite modifiers and the music of each boss fight.
#pragma once
#include <string>

#include "game/catalogues/Catalogue.h"

namespace vethrim {

struct MobRecord {
    std::string asset;
    int spawnvalue = 0;  // spawn credits its spawning costs
    bool boss = false;   // the boss event may draw it as a boss
};

// Draw order of a mob set matters: the director walks its keys in this order.
using MobSet = Catalogue<MobRecord>;

struct EliteType {
    std::string operation;  // the mob's operation that makes it this elite
    bool offered = false;   // the director, the boss draw and the Azul locus may choose it
    int costmultiplier = 1;
};

// All 21 mobs by key.
MobSet make_allmobs();
// The eight biome sets by name, each drawn from `allmobs`.
Catalogue<MobSet> make_mobsets(const MobSet& allmobs);
Catalogue<EliteType> make_elitemobtypes();
Catalogue<std::string> make_bossmusicpaths();

}  // namespace vethrim
