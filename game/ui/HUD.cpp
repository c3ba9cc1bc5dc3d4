#include "game/ui/HUD.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/render/DrawList.h"
#include "game/GameVariables.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

HUD::HUD() : eng::Node("HUD") {
    pause_mode = eng::PauseMode::Process;
    GlobalTimer = make_child<eng::Timer>("GlobalTimer", 1.0, false);
    // The run clock is game time: a paused game does not age the world.
    GlobalTimer->pause_mode = eng::PauseMode::Stop;
    GlobalTimer->timeout.connect(this, [this] { _on_GlobalTimer_timeout(); });
    PlayerLevelUp = make_child<SoundNode>("PlayerLevelUp", "AUDIO/PlayerLevelUp", eng::SoundKind::LevelUp);
    EnemyLevelUp = make_child<SoundNode>("EnemyLevelUp", "AUDIO/EnemyLevelUp", eng::SoundKind::LevelUp);
}

WorldMaster* HUD::director() const { return dynamic_cast<WorldMaster*>(parent()); }

void HUD::_ready() {
    Update_Stage_HUD();
    if (WorldMaster* w = director()) update_difficulty.connect(w, [w] { w->Update_Difficulty_Modifier(); });
    Update_Money();
}

// --- world timer ---------------------------------------------------------------------------

void HUD::Start_World_Timer() { GlobalTimer->start(); }

void HUD::_on_GlobalTimer_timeout() {
    game_variables().runtimeseconds += 1;
    if (WorldMaster* w = director()) w->Update_Intensity(RewardRules::world_intensity_step());
    Update_Stage_HUD();
}

// --- status texts ----------------------------------------------------------------------------

static std::string plain_number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

void HUD::Update_Stage_HUD() {
    auto& gv = game_variables();
    intensitygauge = gv.intensity;
    activationgauge = gv.mutationactivation;
    intensitytext = std::to_string(int(std::trunc(gv.intensity)));
    if (gv.runtimeseconds >= 60) {
        gv.runtimeseconds = 0;
        gv.runtimeminutes += 1;
        update_difficulty.emit();
    }
    timetext = std::to_string(gv.runtimeminutes) + ":" + (gv.runtimeseconds < 10 ? "0" : "") +
               std::to_string(gv.runtimeseconds);
    if (WorldMaster* w = director()) difficultytext = plain_number(w->difficultymodifier);
}

void HUD::Update_Money() {
    const auto& gv = game_variables();
    moneytext = std::to_string(gv.money);
    orbstext = std::to_string(gv.azulstone);
}

void HUD::Update_Level() {
    stagenumber = game_variables().stage;
    leveltext = "STAGE: " + std::to_string(stagenumber);
}

// --- title, mutations, sounds --------------------------------------------------------------------

void HUD::Show_Stage_Title(const std::string& t, const std::string& s) {
    title = t;
    subtitle = s;
    titletime = 4.0;
}

void HUD::Add_Mutation(const std::string& key) {
    auto& gv = game_variables();
    auto& order = gv.mutationorder;
    auto at = std::find(order.begin(), order.end(), key);
    if (gv.mutation_count(key) > 0) {
        if (at == order.end()) order.push_back(key);
    } else if (at != order.end()) {
        order.erase(at);
    }
}

void HUD::Play_Mutation_Audio(const std::string&) { EnemyLevelUp->play(); }
void HUD::Play_Character_Level_Up_Audio() { PlayerLevelUp->play(); }

void HUD::Update_Boss_Bar() {}
void HUD::Initialize_Boss_Bar(const std::string&, const std::string&) {}
void HUD::Hide_Boss_Bar() {}

void HUD::Fade_In() { fade = 1.0; }

void HUD::_process(double dt) {
    titletime = std::max(0.0, titletime - dt);
    fade = std::max(0.0, fade - dt);
}

void HUD::_draw(eng::DrawList& out) {
    using namespace eng;
    const auto& gv = game_variables();
    TextCmd money;
    money.text = "Azul dust  " + moneytext + "    Azulstones  " + orbstext;
    money.pos = {40, 30};
    money.size = 30;
    money.color = Color(0.55f, 0.85f, 1.0f);
    money.shadow = Color(0, 0, 0, 0.7f);
    out.add(money, 100, Space::Screen);

    TextCmd status = money;
    status.text = timetext + "   Intensity " + intensitytext + "   Level " + std::to_string(gv.playerlevel) + "  (" +
                  std::to_string(gv.playerexperience) + " / " + std::to_string(gv.levelthreshold) + ")";
    status.pos = {40, 70};
    status.size = 24;
    status.color = Color(1, 1, 1);
    out.add(status, 100, Space::Screen);
    // The intensity gauge with the activation gauge inside it.
    Rect2 gauge{40, 104, 300, 12};
    out.add(RectCmd{gauge, Color(0, 0, 0, 0.5f)}, 100, Space::Screen);
    out.add(RectCmd{Rect2{40, 104, float(3.0 * std::clamp(intensitygauge, 0.0, 100.0)), 12}, Color(0.7f, 0.3f, 0.9f)},
            101, Space::Screen);
    out.add(RectCmd{Rect2{40, 112, float(5.0 * std::clamp(activationgauge, 0, 60)), 4}, Color(1, 0.85f, 0.3f)}, 102,
            Space::Screen);

    float y = 126;
    for (auto& key : gv.mutationorder) {
        int n = gv.mutation_count(key);
        const MutationRecord* record = gv.mutation(key);
        TextCmd m = status;
        m.text = (record && !record->name.empty() ? record->name : key) + (n > 1 ? " x" + std::to_string(n) : "");
        m.pos = {40, y};
        m.size = 20;
        m.color = Color(0.75f, 0.55f, 1.0f);
        out.add(m, 100, Space::Screen);
        y += 24;
    }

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
