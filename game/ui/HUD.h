// The in-run interface of a stage. For now it shows the stage title, the stage
// number and money, and fades the stage in; the director's events reach it here.
#pragma once
#include <string>

#include "engine/core/Node.h"

namespace vethrim {

class HUD : public eng::Node {
public:
    HUD();

    void Update_Money();
    void Start_World_Timer();
    void Show_Stage_Title(const std::string& title, const std::string& subtitle);
    void Add_Mutation(const std::string& key);
    void Play_Mutation_Audio(const std::string& key);
    void Play_Character_Level_Up_Audio();
    void Update_Boss_Bar();
    void Initialize_Boss_Bar(const std::string& title, const std::string& subtitle);
    void Hide_Boss_Bar();
    void Update_Level();
    void Fade_In();

    std::string title, subtitle;
    double titletime = 0;   // seconds the title stays
    double fade = 0;        // opacity of the black cover
    int stagenumber = 0;

    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim
