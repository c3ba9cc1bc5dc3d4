// The journal page of the start screen: every item, Azul item and world
// mutation as a grid of icons with a description pane, and the records of the
// best run, of every run and of one chosen hero.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/RunHistory.h"
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Picture.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

namespace ui {
class ControllerScroll;
class LineChart;
class BarChart;
}

class Journal;
class JournalButton;

// Only one journal entry is held down at a time across the item and mutation grids.
class JournalButtonGroup {
public:
    void add(JournalButton* b);
    void toggle(JournalButton* b);
    JournalButton* toggled() const;

private:
    std::vector<eng::Handle<JournalButton>> buttons_;
};

class JournalButton : public ui::Button {
public:
    enum class Kind { Item, AzulItem, Mutation };
    JournalButton(Kind kind, eng::Vec2 pos, eng::Vec2 size);

    Kind kind;
    std::string itemkey;
    ui::Picture* Item = nullptr;
    Journal* screen = nullptr;
    JournalButtonGroup* group = nullptr;

    void Set_Values(const std::string& key, JournalButtonGroup* g, Journal* s);
    // Re-reads the unlock flag: full colour when available, black when locked.
    void Reset_Journal();
    bool available() const;
};

// A hero on the records page; its portrait shows whether the hero is unlocked.
class JournalCharacterButton : public ui::Button {
public:
    JournalCharacterButton(std::string key, eng::Vec2 pos, eng::Vec2 size);
    std::string characterkey = "wayfarer";
    void Set_Icon();
};

// One value of the profile's records.
class RecordTextDynamic : public ui::Label {
public:
    RecordTextDynamic(std::string key, bool global, bool character, bool time, eng::Vec2 pos);
    std::string recordkey;
    bool global = false;
    bool character = false;
    bool time = false;

    void Set_Stat();
    void Set_Character_Stat(const std::string& hero);

private:
    void show(long long v);
};

// "00:59", "1:00:00": minutes and seconds, hours only once there is one.
std::string journal_time_text(long long seconds);

class Journal : public ui::Widget {
public:
    Journal();

    // --- tabs and pages -----------------------------------------------------------------
    ui::Button *ItemsTab = nullptr, *MutationsTab = nullptr, *LoreTab = nullptr, *RecordsTab = nullptr,
               *RunsTab = nullptr;
    ui::Button* BackJournal = nullptr;
    ui::Widget *ItemGrid = nullptr, *MutationGrid = nullptr, *Description = nullptr, *RecordsPage = nullptr,
               *RunsPage = nullptr;
    ui::Label *Title = nullptr, *Effects = nullptr, *Lore = nullptr;
    ui::ControllerScroll* DescriptionScroll = nullptr;  // holds Effects and Lore
    ui::Label* CharacterLabel = nullptr;
    JournalButton* firstitem = nullptr;
    JournalButton* firstmutation = nullptr;
    JournalButtonGroup journalbuttongroup;
    std::vector<JournalButton*> itembuttons;      // items, then Azul items, in grid order
    std::vector<JournalButton*> mutationbuttons;  // in grid order
    std::vector<JournalCharacterButton*> characterbuttons;
    std::vector<RecordTextDynamic*> recordtexts;
    std::string journalcharacter = "wayfarer";

    // After a profile reset or an unlock-all: pictures, portraits and records re-read.
    eng::Signal<> resetjournal;
    eng::Signal<const std::string&> setjournalcharacter;
    // The journal was closed: the start screen shows its menu again.
    eng::Signal<> closed;

    void Set_Journal_Items();
    void Add_Journal_Item_Button(const std::string& key);
    void Add_Journal_Azul_Item_Button(const std::string& key);
    void Add_Journal_Mutation_Button(const std::string& key);
    void Set_Item_Labels(const std::string& key);
    void Set_Azul_Item_Labels(const std::string& key);
    void Set_Mutation_Labels(const std::string& key);
    void Set_Character_Records(const std::string& hero);
    void Layout_Description();

    void Open();
    void Show_Items();
    void Show_Mutations();
    void Show_Records();
    void Show_Runs();
    void Back();

    // --- the Runs tab: the history of finished runs, newest first --------------------------------
    std::vector<RunEntry> runs;
    size_t skippedruns = 0;  // damaged lines of the history file
    size_t runspage = 0;     // of kRunsPerPage entries
    size_t selectedrun = 0;
    static constexpr size_t kRunsPerPage = 10;
    std::vector<ui::Button*> runbuttons;  // the page's entries
    ui::Button *NewerRuns = nullptr, *OlderRuns = nullptr, *WatchRun = nullptr;
    ui::Label *RunTitle = nullptr, *RunDetails = nullptr, *RunsMessage = nullptr;
    ui::LineChart* RunChart = nullptr;
    ui::BarChart *StageChart = nullptr, *HeroChart = nullptr;
    void Load_Runs();
    void Fill_Runs_Page();
    void Select_Run(size_t index);
    // Plays the chosen run's recording, when it still exists.
    void Watch_Run();
    uint64_t chosenframe = UINT64_MAX;  // when the chosen run was chosen
    uint64_t frame_now() const;

    // Presses of the Records tab while the start screen lives; past the limit
    // the developer switches open.
    int recordspresses = 0;
    static constexpr int kDevModePresses = 15;

    void _process(double dt) override;

private:
    JournalButton* add_button(JournalButton::Kind kind, const std::string& key);
    void build_records();
    void build_runs();
    void mark_tab(ui::Button* tab);
};

}  // namespace vethrim
