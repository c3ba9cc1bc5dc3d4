// Boss events, stage change and victory: the part of the world director that
// runs the altar's event (bosses, the charge, souls, the rewards), opens the
// portal, moves the run on to its next stage, and starts the victory.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

namespace vethrim {

class Character;
class WorldMaster;

class BossEvents {
public:
    virtual ~BossEvents() = default;

    // --- event state (bossevent, cleared and finalevent live with the spawn director) --
    bool charging = false;
    std::vector<eng::Handle<Character>> activeboss;
    bool redladystage = false;
    eng::Handle<eng::Node> soulcatch;
    eng::Handle<eng::Node> portal;

    // --- stage change -----------------------------------------------------------------------
    double stagechangetimeout = 1.0;
    bool stagechanging = false;  // the countdown runs
    bool stagechanged = false;   // Change_Stage ran; it runs once
    // The asset Change_Stage loaded (empty when the hero had died meanwhile).
    std::string nextstage;
    bool victory = false;

    std::string bloodhillspath = "WORLD/BloodHills/WorldMasterBloodHills",
                collectorspath = "WORLD/Collectors-Caverns/Collectors-Caverns",
                cathedrallaserpath = "WORLD/PROPS/CathedralBossAltarLaser",
                cathedralwallpath = "WORLD/PROPS/CathedralWall", cathedrallightenpath = "WORLD/PROPS/CathedralLighten",
                vethrimonespawnpath = "WORLD/PROPS/VethrimOneSpawn";

    // --- the boss event --------------------------------------------------------------------
    // Does nothing once an event has run or is running in this stage.
    void Start_Boss_Altar_Event();
    void Select_Boss();
    void Spawn_Boss(const std::string& boss, int number, const std::string& elitetype, int elites);
    void Spawn_Vethrim_One(eng::Vec2 location);
    void Remove_Boss(Character* bossID, int experience);
    void Soul_Collected(bool boss);
    void _on_BossTimer_timeout();
    void End_Boss_Event();
    void Spawn_Portal();
    // One physics step of a running event: the altar's charge.
    void Boss_Event_Step();
    int living_bosses() const;

    // --- stage change ------------------------------------------------------------------------
    void Start_Stage_Change();
    void Stage_Change_Step(double dt);
    void Change_Stage();
    // Where this stage's portal leads; a Collector's stage draws one entry of its row.
    std::string Next_Stage_Asset() const;
    // A fixed stage's own way out, at its "portallocation" or the far end of its paths.
    void Place_Stage_Portal();

    // --- the end of the run --------------------------------------------------------------------
    void Victory();
    void Victory_Screen();
    void Player_Death();

    // --- music ------------------------------------------------------------------------------------
    void Stop_World_Music();
    void Stop_Boss_Music();
    void Set_Boss_Music(const std::string& musickey);
    void _on_MusicTimer_timeout();

    // The cathedral's laser, walls, lighting trigger and final-boss spawn point,
    // set out around its fixed altar.
    void Place_Cathedral_Props();

    nlohmann::json boss_json() const;

protected:
    WorldMaster& world();
    const WorldMaster& world() const;

private:
    void setup_boss(Character* boss);
    eng::Node* add_prop(const std::string& path, eng::Vec2 at);
    void fade_music(const std::string& player);
};

}  // namespace vethrim
