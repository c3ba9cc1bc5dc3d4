/*
 * Builds the tables behind mob spawning: a record for each mob, the selection each biome draws on,
 * the elite modifiers and the boss music. make_allmobs comes first, because make_mobsets resolves
 * its lists of keys against that result. The tables are tied together by key strings alone, spaces
 * included, so a renamed mob has to be renamed in the biome lists and in the music table as well.
 */
#include "game/catalogues/Mobs.h"

#include <vector>

namespace vethrim {

// The records are declared by rising spawn cost, while the returned table has an order of its own.
// Each is a named local so that the two orders stay separate.
MobSet make_allmobs() {
    // clang-format off
    const MobRecord crawler      {"CHARACTERS/Mobs/Crawler/Crawler",        10,       false};
    const MobRecord beastmanrunt {"CHARACTERS/Mobs/Beastman/BeastmanRunt",  22,       false};
    const MobRecord vulture      {"CHARACTERS/Mobs/Vulture",                28,       false};
    const MobRecord bilehornet   {"CHARACTERS/Mobs/Hornet/BileHornet",      30,       false};
    const MobRecord wraith       {"CHARACTERS/Mobs/Wraith/Wraith",          35,       false};
    const MobRecord constructor  {"CHARACTERS/Mobs/Beholder/Constructor",   40,       false};
    const MobRecord scornet      {"CHARACTERS/Mobs/Hornet/Scornet",         50,       false};
    const MobRecord wraithpriest {"CHARACTERS/Mobs/Wraith/WraithPriest",    55,       false};
    const MobRecord quillback    {"CHARACTERS/Mobs/Crawler/QuillBeast",     55,       false};
    const MobRecord yeti         {"CHARACTERS/Mobs/Yeti/Yeti",              150,      false};
    const MobRecord beholder     {"CHARACTERS/Mobs/Beholder/Beholder",      160,      false};
    const MobRecord beastmanalpha{"CHARACTERS/Mobs/Beastman/BeastmanAlpha", 180,      false};
    const MobRecord guardian     {"CHARACTERS/Mobs/Beholder/Guardian",      200,      false};
    // Bosses share one cost of 1400, seven times the 200 of the guardian, the dearest mob that is
    // not a boss.
    const MobRecord tortusk      {"CHARACTERS/Mobs/Tortusk/Tortusk",        1400,     true};
    const MobRecord gravelord    {"CHARACTERS/Mobs/Wraith/WraithLord",      1400,     true};
    const MobRecord hivequeen    {"CHARACTERS/Mobs/Hornet/HiveQueen",       1400,     true};
    const MobRecord giant        {"CHARACTERS/Mobs/Beastman/Giant",         1400,     true};
    const MobRecord fallenkeeper {"CHARACTERS/Mobs/Treeman/FallenKeeper",   1400,     true};
    const MobRecord cyclops      {"CHARACTERS/Mobs/Yeti/Cyclops",           1400,     true};
    const MobRecord willowwisp   {"CHARACTERS/Mobs/Treeman/WillowWisp",     1400,     true};
    // No spawn budget reaches the final boss: only its trigger spawns it.
    const MobRecord vethrimone   {"CHARACTERS/Mobs/VethrimOne/VethrimOne",  99999999, true};

    // Keys differ from the variable names in places: hivequeen is stored as "hive queen" and giant
    // as "the giant". Lookups need the exact key, and the asset path is no guide to it either, as
    // gravelord uses the WraithLord asset.
    return {
        {"crawler",        crawler},
        {"beholder",       beholder},
        {"vulture",        vulture},
        {"tortusk",        tortusk},
        {"yeti",           yeti},
        {"wraith",         wraith},
        {"wraithpriest",   wraithpriest},
        {"gravelord",      gravelord},
        {"scornet",        scornet},
        {"bilehornet",     bilehornet},
        {"hive queen",     hivequeen},
        {"the giant",      giant},
        {"beastman runt",  beastmanrunt},
        {"quillback",      quillback},
        {"beastmanalpha",  beastmanalpha},
        {"fallen keeper",  fallenkeeper},
        {"cyclops",        cyclops},
        {"vethrim one",    vethrimone},
        {"constructor",    constructor},
        {"guardian",       guardian},
        {"willow wisp",    willowwisp},
    };
    // clang-format on
}

// Each list is written in the order its set will have, so moving a key changes the order in which
// the director walks that biome. Every list names at least one boss, such as "willow wisp" in
// cherryblossommobs. A mob may stand in several sets.
Catalogue<MobSet> make_mobsets(const MobSet& allmobs) {
    // clang-format off
    const std::vector<std::pair<const char*, std::vector<const char*>>> sets{
        {"plainsmobs",          {"crawler", "beholder", "vulture", "the giant", "bilehornet", "beastman runt",
                                 "beastmanalpha", "quillback"}},
        {"swampmobs",           {"crawler", "beholder", "vulture", "wraith", "wraithpriest", "gravelord",
                                 "bilehornet", "quillback"}},
        {"snowypeaksmobs",      {"wraith", "wraithpriest", "beholder", "vulture", "yeti", "cyclops",
                                 "beastman runt"}},
        {"desertmobs",          {"crawler", "beholder", "wraith", "scornet", "bilehornet", "hive queen",
                                 "beastman runt", "quillback", "beastmanalpha"}},
        {"cherryblossommobs",   {"beholder", "beastmanalpha", "bilehornet", "scornet", "beastman runt",
                                 "quillback", "willow wisp"}},
        {"bloodhillsmobs",      {"crawler", "beholder", "vulture", "the giant", "yeti", "bilehornet",
                                 "beastman runt"}},
        {"cratermobs",          {"crawler", "beholder", "vulture", "beastmanalpha", "bilehornet", "wraith",
                                 "wraithpriest", "quillback", "fallen keeper", "constructor", "guardian"}},
        {"cathedralofazulmobs", {"beholder", "beastmanalpha", "wraith", "cyclops", "fallen keeper", "vethrim one",
                                 "constructor", "guardian", "willow wisp"}},
    };
    // clang-format on
    Catalogue<MobSet> out;
    for (auto& [name, keys] : sets) {
        MobSet set;
        // A key that allmobs does not know is passed over without an error and leaves the set one
        // mob shorter, so check the spelling when adding one.
        for (const char* key : keys)
            if (const MobRecord* r = allmobs.find(key)) set.add(key, *r);
        // The set can be moved away because each pass of the loop starts with a new one.
        out.add(name, std::move(set));
    }
    return out;
}

// Each row gives the operation, whether it is offered, and the cost multiplier. The operation is a
// name held as text, so the compiler does not notice when the mob's operation is renamed.
Catalogue<EliteType> make_elitemobtypes() {
    // Never offered, but its multiplier still counts as the cheapest one.
    return {
        {"azulborne", {"Apply_Azulborne", false, 1}},
        {"commander", {"Apply_Commander", true, 5}},
        {"diseased", {"Apply_Diseased", true, 5}},
        {"erupting", {"Apply_Erupting", true, 5}},
        {"armored", {"Apply_Armored", true, 5}},
    };
}

// Holds one track for each of the eight records marked as boss in make_allmobs, under the same
// keys. A new boss needs a row here to have its own music.
Catalogue<std::string> make_bossmusicpaths() {
    return {
        {"gravelord", "AUDIO/MUSIC/Vethrim - Gravelord.ogg"},
        {"tortusk", "AUDIO/MUSIC/Vethrim - The Tortusk.ogg"},
        {"hive queen", "AUDIO/MUSIC/Vethrim - The Hive Queen.ogg"},
        {"the giant", "AUDIO/MUSIC/Vethrim - The Giant.ogg"},
        {"fallen keeper", "AUDIO/MUSIC/Vethrim - Fallen Keeper.ogg"},
        {"cyclops", "AUDIO/MUSIC/Vethrim - Cyclops.ogg"},
        {"vethrim one", "AUDIO/MUSIC/Vethrim - Vethrim One.ogg"},
        {"willow wisp", "AUDIO/MUSIC/Vethrim - Willowisp.ogg"},
    };
}

}  // namespace vethrim
