#include "game/ui/HUD.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "game/GameVariables.h"

namespace vethrim {

HUD::HUD() : eng::Node("HUD") { pause_mode = eng::PauseMode::Process; }

void HUD::Update_Money() {}
void HUD::Start_World_Timer() {}
void HUD::Add_Mutation(const std::string&) {}
void HUD::Play_Mutation_Audio(const std::string&) {}
void HUD::Play_Character_Level_Up_Audio() {}
void HUD::Update_Boss_Bar() {}
void HUD::Initialize_Boss_Bar(const std::string&, const std::string&) {}
void HUD::Hide_Boss_Bar() {}

void HUD::Show_Stage_Title(const std::string& t, const std::string& s) {
    title = t;
    subtitle = s;
    titletime = 4.0;
}

void HUD::Update_Level() { stagenumber = game_variables().stage; }

void HUD::Fade_In() { fade = 1.0; }

void HUD::_process(double dt) {
    titletime = std::max(0.0, titletime - dt);
    fade = std::max(0.0, fade - dt);
}

void HUD::_draw(eng::DrawList& out) {
    using namespace eng;
    const auto& gv = game_variables();
    TextCmd money;
    money.text = "Azul dust  " + std::to_string(gv.money);
    money.pos = {40, 30};
    money.size = 30;
    money.color = Color(0.55f, 0.85f, 1.0f);
    money.shadow = Color(0, 0, 0, 0.7f);
    out.add(money, 100, Space::Screen);
    if (stagenumber > 0) {
        TextCmd st = money;
        st.text = "Stage " + std::to_string(stagenumber);
        st.pos = {1880, 30};
        st.align = Align::Right;
        st.color = Color(1, 1, 1);
        out.add(st, 100, Space::Screen);
    }
    if (titletime > 0 && !title.empty()) {
        float a = float(std::min(1.0, std::min(titletime, 4.0 - titletime) * 2.0));
        TextCmd t;
        t.text = title;
        t.pos = {960, 300};
        t.size = 72;
        t.align = Align::Center;
        t.color = Color(1, 0.95f, 0.8f, a);
        t.shadow = Color(0, 0, 0, 0.8f * a);
        out.add(t, 101, Space::Screen);
        t.text = subtitle;
        t.pos = {960, 390};
        t.size = 34;
        t.color = Color(0.9f, 0.9f, 0.95f, a);
        out.add(t, 101, Space::Screen);
    }
    if (fade > 0) out.add(RectCmd{Rect2{0, 0, 1920, 1080}, Color(0, 0, 0, float(fade))}, 200, Space::Screen);
}

}  // namespace vethrim
