// The in-run interface of a stage: the world timer that runs the clock and the
// intensity, the status texts (time, stage, difficulty, intensity, money), the
// stage title and the mutation row; the director's events reach it here.
#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"

namespace vethrim {

class SoundNode;
class WorldMaster;

class HUD : public eng::Node {
public:
    HUD();

    // --- world timer ------------------------------------------------------------------
    // Repeating, 1 s; it stops while the game is paused even though the HUD runs on.
    eng::Timer* GlobalTimer = nullptr;
    void Start_World_Timer();
    void _on_GlobalTimer_timeout();
    // Raised once per new minute of the run clock; the director keeps its modifier.
    eng::Signal<> update_difficulty;

    // --- status texts and gauges --------------------------------------------------------
    void Update_Stage_HUD();
    void Update_Money();
    void Update_Level();
    double intensitygauge = 0;   // 0 to 100
    int activationgauge = 0;     // calls toward the next mutation check
    std::string intensitytext = "0", timetext = "0:00", difficultytext = "0", moneytext = "0", orbstext = "0";
    std::string leveltext;

    // --- stage title, mutations, sounds ----------------------------------------------------
    void Show_Stage_Title(const std::string& title, const std::string& subtitle);
    // Adds or refreshes a mutation's icon; one whose count fell to 0 leaves the row.
    void Add_Mutation(const std::string& key);
    void Play_Mutation_Audio(const std::string& key);
    void Play_Character_Level_Up_Audio();
    SoundNode* PlayerLevelUp = nullptr;
    SoundNode* EnemyLevelUp = nullptr;

    void Update_Boss_Bar();
    void Initialize_Boss_Bar(const std::string& title, const std::string& subtitle);
    void Hide_Boss_Bar();
    void Fade_In();

    std::string title, subtitle;
    double titletime = 0;   // seconds the title stays
    double fade = 0;        // opacity of the black cover
    int stagenumber = 0;

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;

private:
    WorldMaster* director() const;
};

}  // namespace vethrim
