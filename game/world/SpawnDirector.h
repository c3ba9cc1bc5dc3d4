// The spawn director: the part of the world director that sets the stage's
// difficulty and fills a generated stage with mobs of its biome.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/catalogues/Mobs.h"
#include "game/world/WorldTile.h"

namespace eng {
class Node;
}

namespace vethrim {

class Character;
class WorldMaster;

// A spawned mob that has not died yet, with what it cost.
struct ActiveMob {
    eng::Handle<Character> mob;
    int spawnvalue = 0;
};

// Whoever spawned a group keeps its living mobs and is told of each death:
// the director itself, or a prop that summons a group of its own.
class MobOwner {
public:
    virtual ~MobOwner() = default;
    std::vector<ActiveMob> activemobs;
    virtual void Remove_Mob(Character* mobID, int experience) = 0;
};

// Spawn paths on which mobs may appear.
using SpawnSet = std::vector<eng::Handle<WorldNode>>;

class SpawnDirector : public MobOwner {
public:
    ~SpawnDirector() override = default;

    // --- difficulty and budget ------------------------------------------------------
    double difficultymodifier = 0.0;  // 0 until the stage's first computation
    int spawncredits = 0;
    int initialspawncredits = 50;
    int activemobhardcap = 20;
    int activemobsoftcap = 10;
    int cheapestelitemodifier = 1;
    int cheapestmob = 0;
    // Keys the last group draw chose among.
    std::vector<std::string> availablemobs;

    // --- where mobs may appear ----------------------------------------------------------
    SpawnSet currentspawnnodes;
    double spawnnodemaximumdistance = 1000;

    // --- pacing ---------------------------------------------------------------------------
    double spawncycledelay = 0.0;
    bool intitialspawns = true;
    // The rest of the group being spawned one by one.
    double spawnwavedelay = 0.0;
    std::string wavepath;
    int wavespawns = 0;
    int wavespawnvalue = 0;
    const SpawnSet* wavespawnlocation = nullptr;
    std::string waveelitetypes;
    int waveelites = 0;

    // --- stage phase (written by the boss event) ---------------------------------------------
    bool cleared = false;     // no more credits or groups
    bool bossevent = false;   // minute updates also refresh the boss bar
    bool finalevent = false;  // the cathedral's final fight: mobs come from its own paths

    // --- stage start --------------------------------------------------------------------------
    void Update_Difficulty_Modifier();
    void Set_Cheapest_Elite();
    void Set_Cheapest_Mob();
    // Chooses the far spawn set, places the first mobs and hooks up the spawn tick.
    void Set_Initial_Available_Spawns();
    void Initial_Mob_Spawn();

    // --- running ------------------------------------------------------------------------------
    void _on_SpawnTimer_timeout();
    void Update_Available_Spawns();
    void Generate_Spawn_Chance(double thresholdmodifier);
    void Select_Mob();
    // Spawns one mob and continues with the rest. `prop` is the owner when a prop
    // summons (it must be a MobOwner); null means the director. The spawn set is
    // read again for every member of a wave, so it must outlive the wave.
    void Spawn_Mobs(const std::string& mobpath, int numberofspawns, int spawnvalue, eng::Node* prop,
                    const SpawnSet& spawnlocation, const std::string& elitetype, int elites);
    void Set_Wave_Spawn_Variables(const std::string& mobpath, int numberofspawns, int spawnvalue,
                                  const SpawnSet& spawnlocation, const std::string& elitetype, int elites);
    // One physics step of the pending wave.
    void Process_Spawn_Waves(double dt);
    void Disconnect_Elite_Signal();
    void Remove_Mob(Character* mobID, int experience) override;


    // The biome's mob set, or null when the stage names none that exists.
    const MobSet* mob_set();
    // The member operation an elite type's first column names, or null.
    using EliteOperation = void (Character::*)();
    static EliteOperation elite_operation(std::string_view name);

    nlohmann::json spawn_json() const;

protected:
    WorldMaster& world();
    const WorldMaster& world() const;

private:
    Character* spawn_one(const std::string& mobpath, int spawnvalue, eng::Node* ownernode, MobOwner& owner,
                         const SpawnSet& spawnlocation);
    void hook_spawn_tick();
    eng::Connection tickconnection;
};

}  // namespace vethrim
