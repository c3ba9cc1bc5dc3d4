// The spawn director: the part of the world director that sets the stage's
// difficulty and fills a generated stage with mobs.
#pragma once

namespace vethrim {

class WorldMaster;

class SpawnDirector {
public:
    virtual ~SpawnDirector() = default;

    void Update_Difficulty_Modifier();
    void Set_Cheapest_Elite();
    void Set_Cheapest_Mob();
    void Set_Initial_Available_Spawns();

protected:
    WorldMaster& world();
};

}  // namespace vethrim
