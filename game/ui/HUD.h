// The in-run interface of a stage: the world timer that runs the clock and the
// intensity, the status texts (time, stage, difficulty, intensity, money), the
// stage title, item popups, unlock slide-ins and the boss bar, the mutation
// row, the pause menu, the death and victory sequences and the end-of-run
// screen. It listens to the director's events; the director never calls it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/render/DrawList.h"

namespace vethrim {

class SoundNode;
class WorldMaster;
class PauseMenu;
class EndOfRunScreen;
class PlayerPanel;
class MutationRow;
class Character;
class StageName;
class ItemPopup;
class UnlockMenu;
class BossBox;
class TouchControls;
namespace ui {
class FocusNavigator;
}

class HUD : public eng::Node {
public:
    HUD();

    // Subscribes the HUD to the director's events; from then on the stage
    // reaches it only through them.
    void Listen_To(WorldMaster& director);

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
    std::string fpstext;
    eng::Timer* FPSTimer = nullptr;
    bool GenUI = true;     // the status texts and gauges; off with "hidehud"
    bool MoneyBox = true;
    void Check_Fps_Counter();
    void Check_HUD_Visibility();

    // --- stage title, item popups, unlocks, boss bar ----------------------------------------
    StageName* StageNameBanner = nullptr;  // `StageName`
    void Show_Stage_Title(const std::string& title, const std::string& subtitle);
    void _on_StageTitleTimer_timeout();

    ItemPopup* ItemPopupBox = nullptr;  // `ItemPopup`
    std::vector<std::pair<std::string, std::string>> itemqueue;  // [title, description]
    bool itemtextvisible = false;
    bool itemtextrunning = false;
    void Show_Item_Popup(const std::string& title, const std::string& description);
    void _on_ItemTitleTimer_timeout();

    UnlockMenu* UnlockSlide = nullptr;  // `UnlockMenu`
    std::vector<std::pair<std::string, std::string>> unlockqueue;  // [key, type]
    bool unlockrunning = false;
    // type: "normal" (an item), "azul" (an Azul item) or "character" (a hero).
    void Fade_Item_Unlock_In(const std::string& key, const std::string& type);
    void _on_ItemFadeTimer_timeout();

    // Every boss seen in the current event; two bosses of one kind are two entries.
    struct BossRecord {
        eng::Handle<Character> boss;
        std::string name;
        double maxhealth = 0;
    };
    std::vector<BossRecord> currentbosses;
    BossBox* BossBar = nullptr;  // `BossBox`
    void Initialize_Boss_Bar(const std::string& title, const std::string& subtitle);
    void Update_Boss_Bar();
    void Hide_Boss_Bar();

    // Adds or refreshes a mutation's icon; one whose count fell to 0 leaves the row.
    void Add_Mutation(const std::string& key);
    void Play_Mutation_Audio(const std::string& key);
    void Play_Character_Level_Up_Audio();
    SoundNode* PlayerLevelUp = nullptr;
    SoundNode* EnemyLevelUp = nullptr;

    // --- fades, all on one full-screen sheet ---------------------------------------------
    void Fade_In();         // 1 -> 0 in 1 s
    void Fade_Out();        // 0 -> 1 in 0.75 s
    void Victory_Fade_1();  // to opaque white in 3 s
    void Fade_In_Slow();    // 1 -> 0 in 2 s
    void Fade(double from, double to, double seconds);

    double fade = 0;        // opacity of the StageFade sheet
    eng::Color fadecolor{0, 0, 0, 1};
    int stagenumber = 0;

    // --- pause menu ------------------------------------------------------------------------
    PauseMenu* pausemenu = nullptr;
    void Pause_Game(bool state);
    // The pad in use was pulled out: the pause menu opens unless a menu or the run's end is up already.
    void Pause_For_Lost_Pad();
    bool paused() const;

    // --- death, victory and the end of the run --------------------------------------------------
    EndOfRunScreen* DeathMenu = nullptr;
    eng::Timer* DeathTimer = nullptr;    // dying, then the end-of-run screen
    eng::Timer* VictoryTimer = nullptr;  // the white wash, then the end-of-run screen
    SoundNode* DeathMusic = nullptr;
    SoundNode* VictoryMusic = nullptr;
    bool CreditsBackground = false;      // shown behind the victory screen
    // The hero's `disableplayer`, subscribed when the hero dies.
    void Show_Death_Menu(bool ignored);
    void _on_DeathTimer_timeout();
    void Victory_Start();
    void _on_VictoryTimer_timeout();
    void End_of_Run_Screen();
    bool end_of_run_shown() const;

    // The ways out of a run; each writes the run's records first.
    void Menu();
    void Restart();
    void Quit();

    // --- mouse pointer -------------------------------------------------------------------------
    // Hidden after a while without movement in a running game; hover texts stay away meanwhile.
    double basemousehidetimeout = 3.0;
    double mousehidetimeout = 3.0;
    bool pointerhidden = false;
    void Mouse_Hide_Toggle(bool hidden);

    ui::FocusNavigator* navigator = nullptr;

    // --- the hero's panel and the mutation row -----------------------------------------------------
    PlayerPanel* PlayerUI = nullptr;
    MutationRow* MutationIcons = nullptr;
    // The joystick and touch buttons, when the stage was attached for play.
    TouchControls* Touch = nullptr;

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
    void _exit_tree() override;

private:
    WorldMaster* director() const;
    void build_menus();
    void build_popups();
    void start_unlock(const std::string& key, const std::string& type);
    // Unlocks reach the run's lists from anywhere (props, the hero, the director);
    // each new entry gets its slide-in.
    void watch_unlocks();
    size_t seenitems = 0, seenazul = 0, seencharacters = 0;
    eng::Vec2 lastmouse;
    int fpsframes_ = 0;
    double fpsseconds_ = 0;
    double fadefrom = 0, fadeto = 0, fadeseconds = 0, fadeelapsed = 0;
    bool leaving = false;  // a way out was taken; the stage is about to go
    std::string runoutcome = "left";
    static constexpr long long kSampleSeconds = 5;  // "death" or "victory" once the run has one
    // One point of the run's graphs: health, damage dealt and money now.
    void Sample_Run();
    // Every way out: the records, the recording and the history line.
    void Finish_Run();
};

}  // namespace vethrim
