/*
 * Builds and runs the journal page, with its entry grids, records and list of past runs. The
 * constructor makes the widgets once and leaves the page hidden; Open() emits resetjournal so the
 * connected pictures and totals read the profile again, then shows the items. Each tab handler
 * switches the visible parts itself. Entry buttons call back into the page with their key to fill
 * the shared description pane, and a chosen hero's totals travel through setjournalcharacter. The
 * saved runs are read from disk each time their tab is shown.
 */
#include "game/ui/Journal.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/text/StringTable.h"
#include "game/RunHooks.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/StartScreen.h"
#include "game/ui/HeroIcons.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/RunGraphs.h"
#include "game/ui/widgets/ControllerScroll.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

namespace {

// Seven cells take 6 * 86 + 80 = 596 across, so the grid ends at x 716, left of the pane that
// starts at 820. A wider grid would run under the pane.
constexpr int kColumns = 7;
constexpr float kCell = 80, kGridPitch = 86;
constexpr float kGridX = 120, kGridY = 200;
constexpr float kPaneX = 820, kPaneW = 980;

std::string section_of(bool global) { return global ? "LifetimeRecords" : "Records"; }

}  // namespace

// Hours appear only when there are some: 65 seconds give "01:05", 3725 give all = 62, h = 1, m =
// 2, sec = 5 and so "1:02:05". A negative time reads as "00:00".
std::string journal_time_text(long long s) {
    if (s < 0) s = 0;
    long long all = s / 60, h = all / 60, m = all - 60 * h, sec = s - 60 * all;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (h == 0) return two(m) + ":" + two(sec);
    return std::to_string(h) + ":" + two(m) + ":" + two(sec);
}

// --- the button group ------------------------------------------------------------------------------

void JournalButtonGroup::add(JournalButton* b) { buttons_.emplace_back(b); }

// Marks b and clears the others, so at most one entry is marked. The group holds handles and does
// not own the buttons, so those that no longer resolve are passed over.
void JournalButtonGroup::toggle(JournalButton* b) {
    for (auto& h : buttons_)
        if (JournalButton* o = h.get()) o->toggled = o == b;
}

// Null until an entry has been pressed.
JournalButton* JournalButtonGroup::toggled() const {
    for (auto& h : buttons_)
        if (JournalButton* o = h.get(); o && o->toggled) return o;
    return nullptr;
}

// --- entries ------------------------------------------------------------------------------------------

JournalButton::JournalButton(Kind k, Vec2 pos, Vec2 sz) : ui::Button("JournalButton", "", pos, sz, 20), kind(k) {
    Item = make_child<ui::Picture>("Item", Vec2{8, 8}, sz - Vec2{16, 16});
    Item->z = 2;
    // The group and the screen arrive later through Set_Values(), so both are checked before use.
    // The group is marked first, then the page fills its description for this kind of entry.
    pressed.connect(this, [this] {
        if (group) group->toggle(this);
        if (!screen) return;
        if (kind == Kind::Item) screen->Set_Item_Labels(itemkey);
        else if (kind == Kind::AzulItem) screen->Set_Azul_Item_Labels(itemkey);
        else screen->Set_Mutation_Labels(itemkey);
    });
    // Moving the focus onto an entry counts as pressing it, so a pad or keyboard player reads each
    // one in passing.
    focus_entered.connect(this, [this] { press(); });
}

// Items and Azul items depend on the profile; mutations have no lock.
bool JournalButton::available() const {
    const auto& p = game_settings();
    if (kind == Kind::Item) return p.item_unlocked(itemkey);
    if (kind == Kind::AzulItem) return p.azul_item_unlocked(itemkey);
    return true;
}

// The key has to be stored before Reset_Journal(), which picks the picture by it. Call this once
// per button, since each call adds another entry to the group.
void JournalButton::Set_Values(const std::string& key, JournalButtonGroup* g, Journal* s) {
    itemkey = key;
    group = g;
    screen = s;
    if (g) g->add(this);
    set_name(key);
    Reset_Journal();
}

// Starts from a fresh sprite each time instead of changing the shown one. That is how an item
// unlocked since the last call loses its black fill.
void JournalButton::Reset_Journal() {
    eng::SpriteCmd pic = kind == Kind::Item       ? item_sprite(itemkey)
                         : kind == Kind::AzulItem ? azul_item_sprite(itemkey)
                                                  : mutation_sprite(itemkey);
    if (!available()) {
        // A silhouette: the shape shows, nothing else does.
        pic.modulate = eng::Color(0, 0, 0, 1);
        pic.base_color = eng::Color(0, 0, 0, 1);
        pic.outline = eng::Color(0.32f, 0.33f, 0.40f, 1);
    }
    Item->sprite = pic;
}

JournalCharacterButton::JournalCharacterButton(std::string key, Vec2 pos, Vec2 sz)
    : ui::Button("JournalCharacterButton", hero_title(key), pos, sz, 20), characterkey(std::move(key)) {
    // The title was made from key while the base class was being built, before key was moved into
    // characterkey. From here on only characterkey holds the text.
    set_name(characterkey);
    Set_Icon();
}

void JournalCharacterButton::Set_Icon() {
    icon = hero_sprite(characterkey, game_settings().character_unlocked(characterkey) ? 4 : 5);
}

// One record value on the page. With c set it belongs to a hero and shows "0" until a hero is
// announced; otherwise g picks the lifetime or the best-run section and the value is read at once.
// With t set the number is shown as a time.
RecordTextDynamic::RecordTextDynamic(std::string key, bool g, bool c, bool t, Vec2 pos)
    : ui::Label("RecordTextDynamic", "0", pos, 26, Vec2{170, 0}), recordkey(std::move(key)), global(g), character(c),
      time(t) {
    align = eng::Align::Right;
    color = ui::kGold;
    if (!character) Set_Stat();
}

void RecordTextDynamic::show(long long v) { text = time ? journal_time_text(v) : std::to_string(v); }

void RecordTextDynamic::Set_Stat() {
    if (!character) show(game_settings().get_int(section_of(global), recordkey));
}

// A hero's key is also the name of its settings section. Texts of the other kind ignore this call,
// just as hero texts ignore Set_Stat().
void RecordTextDynamic::Set_Character_Stat(const std::string& hero) {
    if (character) show(game_settings().get_int(hero, recordkey));
}

// --- the page ------------------------------------------------------------------------------------------

Journal::Journal() : ui::Widget("Journal") {
    auto* heading = make_child<ui::Label>("Heading", "Journal", Vec2{0, 30}, 54, Vec2{1920, 0});
    heading->align = eng::Align::Center;
    heading->color = ui::kGold;
    auto tab = [&](const char* name, const char* caption, float x) {
        return make_child<ui::Button>(name, caption, Vec2{x, 110}, Vec2{230, 62}, 30);
    };
    ItemsTab = tab("Items", "Items", kGridX);
    MutationsTab = tab("Mutations", "Mutations", kGridX + 246);
    LoreTab = tab("Lore", "Lore", kGridX + 492);
    RecordsTab = tab("Records", "Records", kGridX + 738);
    RunsTab = tab("Runs", eng::strings().tr("LANG_RUNS_TAB").c_str(), kGridX + 984);
    BackJournal = make_child<ui::Button>("BackJournal", "Back", Vec2{kPaneX + kPaneW - 230, 110}, Vec2{230, 62}, 30);
    ItemsTab->pressed.connect(this, [this] { Show_Items(); });
    MutationsTab->pressed.connect(this, [this] { Show_Mutations(); });
    RecordsTab->pressed.connect(this, [this] {
        // Every press sets devmode anew from the count: off up to kDevModePresses, on from the
        // next press. The count is not reset here, so it runs on across visits to other tabs.
        ++recordspresses;
        game_variables().devmode = recordspresses > kDevModePresses;
        Show_Records();
    });
    BackJournal->pressed.connect(this, [this] { Back(); });
    RunsTab->pressed.connect(this, [this] { Show_Runs(); });

    // Both grids sit at the same place and share the description pane, so the tab handlers must
    // hide one whenever they show the other.
    ItemGrid = make_child<ui::Widget>("ItemGrid", Vec2{kGridX, kGridY});
    MutationGrid = make_child<ui::Widget>("MutationGrid", Vec2{kGridX, kGridY});
    Description = make_child<ui::Widget>("Description");
    Description->make_child<ui::Panel>("DescriptionPanel", Vec2{kPaneX, kGridY}, Vec2{kPaneW, 770})->picture =
        ui::kFramePage;
    Title = Description->make_child<ui::Label>("Title", "", Vec2{kPaneX + 36, kGridY + 28}, 46, Vec2{kPaneW - 72, 60});
    Title->color = ui::kGold;
    // The effects and the lore scroll together when they run long.
    DescriptionScroll = Description->make_child<ui::ControllerScroll>("DescriptionScroll", Vec2{kPaneX + 36, kGridY + 100},
                                                                      Vec2{kPaneW - 72, 770 - 100 - 28});
    Effects = DescriptionScroll->content->make_child<ui::Label>("Effects", "", Vec2{0, 10}, 28, Vec2{kPaneW - 72, 0});
    Effects->wrap = true;
    Lore = DescriptionScroll->content->make_child<ui::Label>("Lore", "", Vec2{0, 260}, 24, Vec2{kPaneW - 72, 0});
    Lore->wrap = true;
    Lore->color = eng::Color(0.72f, 0.74f, 0.82f, 1);
    build_records();
    build_runs();
    // The entries are made as children of the two grids and connected to resetjournal, so the
    // grids must exist by now. The page stays hidden until Open().
    Set_Journal_Items();
    visible = false;
}

// Lays out three columns: the best run, the lifetime totals and one chosen hero. Each value text
// is connected to the signal that refreshes it, so nothing here has to be rebuilt when the profile
// or the hero changes.
void Journal::build_records() {
    RecordsPage = make_child<ui::Widget>("RecordsPage");
    struct Row {
        const char* key;
        const char* caption;
        bool time;
    };
    // Builds one heading with its rows. y is a copy, so each column counts down from its own
    // start: a column at 220 puts its first row at 282 and its twelfth at 282 + 11 * 46 = 788,
    // within the panel that ends at 970.
    auto column = [&](const char* heading, float x, float y, const std::vector<Row>& rows, bool global,
                      bool character) {
        auto* h = RecordsPage->make_child<ui::Label>(std::string(heading) + "Heading", heading, Vec2{x, y}, 36);
        h->color = ui::kGold;
        y += 62;
        for (const Row& r : rows) {
            RecordsPage->make_child<ui::Label>(std::string("Caption_") + r.key, r.caption, Vec2{x, y}, 26);
            auto* t = RecordsPage->make_child<RecordTextDynamic>(r.key, global, character, r.time, Vec2{x + 330, y});
            recordtexts.push_back(t);
            if (character)
                setjournalcharacter.connect(t, [t](const std::string& hero) { t->Set_Character_Stat(hero); });
            else
                resetjournal.connect(t, [t] { t->Set_Stat(); });
            y += 46;
        }
    };
    const float top = kGridY, w = 540;
    // The columns start at 120, 720 and 1320; each panel begins 24 to the left of its text.
    const float xs[3] = {120, 120 + w + 60, 120 + 2 * (w + 60)};
    for (float x : xs)
        RecordsPage->make_child<ui::Panel>("RecordsPanel", Vec2{x - 24, top}, Vec2{w + 24, 770})->picture = ui::kFramePage;
    column("Best run", xs[0], top + 20,
           {{"timesurvived", "Time survived", true},
            {"stages", "Stage reached", false},
            {"totalkills", "Kills", false},
            {"totaldamage", "Damage dealt", false},
            {"highestdamage", "Highest hit dealt", false},
            {"totaldamagereceived", "Damage taken", false},
            {"highestdamagereceived", "Highest hit taken", false},
            {"totaldebuffdamage", "Damage over time", false},
            {"totalitems", "Items", false},
            {"totalrareitems", "Rare items", false},
            {"totalmutations", "Mutations", false},
            {"totalraremutations", "Rare mutations", false}},
           false, false);
    column("Every run", xs[1], top + 20,
           {{"games", "Games", false},
            {"wins", "Wins", false},
            {"losses", "Losses", false},
            {"time", "Time played", true},
            {"stage", "Stages cleared", false},
            {"kills", "Kills", false},
            {"damage", "Damage dealt", false},
            {"damagereceived", "Damage taken", false},
            {"items", "Items", false},
            {"azulitems", "Azul items", false},
            {"mutations", "Mutations", false},
            {"unlocks", "Unlocks", false}},
           true, false);

    // The chosen hero: portraits across the top of its column, its totals below.
    const float hx = xs[2];
    auto* h = RecordsPage->make_child<ui::Label>("HeroHeading", "Hero", Vec2{hx, top + 20}, 36);
    h->color = ui::kGold;
    // The portraits in the character select's order, each with the hero's name.
    const auto& row = StartScreen::hero_buttons();
    // Three portraits of 160 in 516 leave 36, so two gaps of 18. The fifth portrait (i = 4) lands
    // in the second column of the second row, 178 right of hx.
    const float bw = 160, bh = 104, gapx = (w - 24 - 3 * bw) / 2;
    for (size_t i = 0; i < row.size(); ++i) {
        Vec2 at{hx + float(i % 3) * (bw + gapx), top + 76 + float(i / 3) * (bh + 10)};
        auto* b = RecordsPage->make_child<JournalCharacterButton>(row[i].key, at, Vec2{bw, bh});
        // Each button's handlers carry their own copy of the key, as they run long after this loop
        // has ended.
        std::string key = row[i].key;
        b->pressed.connect(this, [this, key] { Set_Character_Records(key); });
        b->focus_entered.connect(this, [this, key] { Set_Character_Records(key); });
        resetjournal.connect(b, [b] { b->Set_Icon(); });
        characterbuttons.push_back(b);
    }
    CharacterLabel = RecordsPage->make_child<ui::Label>("CharacterLabel", "", Vec2{hx, top + 312}, 34, Vec2{w - 24, 0});
    // The nine hero rows sit closer together, 42 apart, because the portraits take up the top of
    // this column. They run from 570 to 906.
    float y = top + 370;
    const Row herorows[] = {{"games", "Games", false},   {"wins", "Wins", false},
                            {"losses", "Losses", false}, {"time", "Time played", true},
                            {"stage", "Stages cleared", false}, {"kills", "Kills", false},
                            {"damage", "Damage dealt", false},  {"damagereceived", "Damage taken", false},
                            {"items", "Items", false}};
    for (const Row& r : herorows) {
        RecordsPage->make_child<ui::Label>(std::string("HeroCaption_") + r.key, r.caption, Vec2{hx, y}, 26);
        auto* t = RecordsPage->make_child<RecordTextDynamic>(r.key, false, true, r.time, Vec2{hx + 330, y});
        recordtexts.push_back(t);
        setjournalcharacter.connect(t, [t](const std::string& hero) { t->Set_Character_Stat(hero); });
        y += 42;
    }
    // Each reset brings the column back to the first hero and so re-reads its totals. The direct
    // call below fills the column now; it must follow the connections above, because the signal
    // reaches only texts already connected.
    resetjournal.connect(this, [this] { Set_Character_Records("wayfarer"); });
    Set_Character_Records("wayfarer");
}

// Makes a fixed set of kRunsPerPage buttons that every page of the list reuses. A button knows
// only its row; the run it stands for is worked out from runspage when it is used.
void Journal::build_runs() {
    auto& s = eng::strings();
    RunsPage = make_child<ui::Widget>("RunsPage");
    RunsPage->visible = false;
    const float listx = kGridX, listw = kPaneX - kGridX - 24;
    RunsPage->make_child<ui::Panel>("RunsListPanel", Vec2{listx - 24, kGridY}, Vec2{listw + 24, 770});
    for (size_t i = 0; i < kRunsPerPage; ++i) {
        auto* b = RunsPage->make_child<ui::Button>("RunEntry", "", Vec2{listx, kGridY + 16 + float(i) * 64},
                                                   Vec2{listw - 24, 58}, 22);
        // Pressing the run already chosen watches it; a click that also chose it only chooses.
        b->pressed.connect(this, [this, i] {
            size_t at = runspage * kRunsPerPage + i;
            // A click on another row moves the focus first, which already selects the run, and
            // then presses in the same frame. Without the frame check that first click would start
            // the replay at once.
            if (at == selectedrun && chosenframe != frame_now()) {
                Watch_Run();
            } else {
                Select_Run(at);
                chosenframe = frame_now();
            }
        });
        // Choosing by focus notes the frame, so a press arriving within it does not count as a
        // second one.
        b->focus_entered.connect(this, [this, i] {
            Select_Run(runspage * kRunsPerPage + i);
            chosenframe = frame_now();
        });
        runbuttons.push_back(b);
    }
    NewerRuns = RunsPage->make_child<ui::Button>("NewerRuns", s.tr("LANG_RUNS_NEWER"), Vec2{listx, kGridY + 680},
                                                 Vec2{(listw - 40) / 2, 62}, 26);
    OlderRuns = RunsPage->make_child<ui::Button>("OlderRuns", s.tr("LANG_RUNS_OLDER"),
                                                 Vec2{listx + (listw - 40) / 2 + 16, kGridY + 680}, Vec2{(listw - 40) / 2, 62}, 26);
    NewerRuns->pressed.connect(this, [this] {
        if (runspage > 0) --runspage;
        Fill_Runs_Page();
    });
    OlderRuns->pressed.connect(this, [this] {
        // Steps on only if a run lies past this page. If a page held 10 and there were 20 runs,
        // page 0 would pass with 10 < 20 and page 1 would stay put, as 20 < 20 fails.
        if ((runspage + 1) * kRunsPerPage < runs.size()) ++runspage;
        Fill_Runs_Page();
    });
    RunsMessage = RunsPage->make_child<ui::Label>("RunsMessage", "", Vec2{listx, kGridY + 30}, 24, Vec2{listw - 24, 0});
    RunsMessage->wrap = true;

    RunTitle = RunsPage->make_child<ui::Label>("RunTitle", "", Vec2{kPaneX, kGridY}, 34, Vec2{kPaneW - 260, 44});
    RunTitle->color = ui::kGold;
    RunDetails = RunsPage->make_child<ui::Label>("RunDetails", "", Vec2{kPaneX, kGridY + 48}, 22, Vec2{kPaneW, 90});
    RunDetails->wrap = true;
    WatchRun = RunsPage->make_child<ui::Button>("WatchRun", s.tr("LANG_RUNS_REPLAY"), Vec2{kPaneX + kPaneW - 240, kGridY},
                                                Vec2{240, 58}, 28);
    WatchRun->pressed.connect(this, [this] { Watch_Run(); });
    RunChart = RunsPage->make_child<ui::LineChart>("RunChart", Vec2{kPaneX, kGridY + 150}, Vec2{kPaneW, 330});
    StageChart = RunsPage->make_child<ui::BarChart>("StageChart", Vec2{kPaneX, kGridY + 496}, Vec2{kPaneW / 2 - 8, 274});
    HeroChart = RunsPage->make_child<ui::BarChart>("HeroChart", Vec2{kPaneX + kPaneW / 2 + 8, kGridY + 496},
                                                   Vec2{kPaneW / 2 - 8, 274});
}

uint64_t Journal::frame_now() const { return tree() ? tree()->process_frames() : 0; }

// Reads the file afresh and turns the list round, so that index 0 is the last run read and lower
// pages are the newer ones. The hero chart covers all the runs; the other charts follow the
// selected one. Selecting index 0 of an empty list hides the details.
void Journal::Load_Runs() {
    runs = read_runs(runs_file(game_settings().folder()), &skippedruns);
    std::reverse(runs.begin(), runs.end());
    runspage = 0;
    chart_heroes(*HeroChart, runs);
    Fill_Runs_Page();
    Select_Run(0);
}

// Any value other than "victory" or "death" reads as a run that was left.
static std::string outcome_text(const std::string& outcome) {
    if (outcome == "victory") return eng::strings().tr("LANG_OUTCOME_VICTORY");
    if (outcome == "death") return eng::strings().tr("LANG_OUTCOME_DEATH");
    return eng::strings().tr("LANG_OUTCOME_LEFT");
}

// Puts the current page's runs on the buttons and hides the rows beyond the end of the list. It
// must be called after any change to runspage or runs, since the buttons keep their old text until
// then.
void Journal::Fill_Runs_Page() {
    for (size_t i = 0; i < runbuttons.size(); ++i) {
        size_t at = runspage * kRunsPerPage + i;
        ui::Button* b = runbuttons[i];
        b->visible = at < runs.size();
        if (!b->visible) continue;
        const RunEntry& r = runs[at];
        // Sixteen characters of an ISO date and time reach to the minutes; the T between the two
        // becomes a space. A shorter text is taken whole.
        std::string when = r.date.substr(0, 16);
        std::replace(when.begin(), when.end(), 'T', ' ');
        b->text = when + "   " + hero_title(r.hero) + "   " + outcome_text(r.outcome) + "   " +
                  journal_time_text(r.time) + (r.daily ? "   " + eng::strings().tr("LANG_RUNS_DAILY") : "");
    }
    NewerRuns->visible = runspage > 0;
    OlderRuns->visible = (runspage + 1) * kRunsPerPage < runs.size();
    std::string message = runs.empty() ? eng::strings().tr("LANG_RUNS_EMPTY") : "";
    if (skippedruns > 0) message += (message.empty() ? "" : "\n") + eng::strings().tr("LANG_RUNS_SKIPPED") + " " +
                                    std::to_string(skippedruns);
    RunsMessage->text = message;
    // With no runs the message takes the empty list's place at the top. Otherwise it goes under
    // the page buttons, which end at 680 + 62 = 742.
    RunsMessage->position.y = runs.empty() ? 30 + kGridY : kGridY + 746;
}

// An index past the end hides the details and leaves selectedrun as it was, which is why
// Watch_Run() checks the range again. The hero chart stays, as it does not depend on the
// selection.
void Journal::Select_Run(size_t index) {
    const bool any = index < runs.size();
    RunTitle->visible = RunDetails->visible = WatchRun->visible = RunChart->visible = StageChart->visible = any;
    if (!any) return;
    selectedrun = index;
    const RunEntry& r = runs[index];
    auto& s = eng::strings();
    RunTitle->text = hero_title(r.hero) + "  -  " + outcome_text(r.outcome) + "  (" + r.difficulty + ")";
    long long items = 0;
    // Adds up the counts, not the kinds: two of one item and three of another make 5.
    for (auto& [_, n] : r.items) items += n;
    long long mutations = 0;
    for (auto& [_, n] : r.mutations) mutations += n;
    std::string azul = "-";
    // The dash stays when the run had no Azul item or its key is not among the game's records.
    if (const AzulItemRecord* a = r.azulitem.empty() ? nullptr : game_variables().azul_item(r.azulitem)) azul = a->name;
    RunDetails->text = s.tr("LANG_RUNS_SEED") + " " + std::to_string(r.seed) + "    " + s.tr("LANG_RUNS_STAGE") + " " +
                       std::to_string(r.stage) + "    " + journal_time_text(r.time) + "    " + s.tr("LANG_RUNS_KILLS") +
                       " " + std::to_string(r.kills) + "    " + s.tr("LANG_RUNS_DEALT") + " " +
                       std::to_string(r.damagedealt) + "    " + s.tr("LANG_RUNS_TAKEN") + " " +
                       std::to_string(r.damagetaken) + "\n" + s.tr("LANG_RUNS_ITEMS") + " " + std::to_string(items) +
                       "    " + s.tr("LANG_RUNS_AZUL") + " " + azul + "    " + s.tr("LANG_RUNS_MUTATIONS") + " " +
                       std::to_string(mutations) +
                       (r.cause.empty() ? "" : "    " + s.tr("LANG_RUNS_CAUSE") + " " + r.cause);
    std::error_code ec;
    // The recording may have been deleted since the run. With the error code passed in, a failed
    // file check yields false and disables the button instead of throwing.
    WatchRun->disabled = r.recording.empty() || !std::filesystem::is_regular_file(r.recording, ec);
    chart_run(*RunChart, r);
    chart_stages(*StageChart, r);
    for (size_t i = 0; i < runbuttons.size(); ++i) runbuttons[i]->toggled = runspage * kRunsPerPage + i == index;
}

void Journal::Watch_Run() {
    // A second press on a run's row comes here directly, not through the button, so the disabled
    // state has to be checked here too.
    if (selectedrun >= runs.size() || WatchRun->disabled) return;
    std::string error = eng::strings().tr("LANG_RUNS_NOREPLAY");
    // The general message is handed to the hook along with the path. It is shown below the list if
    // no hook is set or the hook returns false.
    if (run_hooks().replay && run_hooks().replay(runs[selectedrun].recording, error)) return;
    RunsMessage->text = error;
    RunsMessage->position.y = kGridY + 746;
}

// The count of buttons already in the list gives the new one's place: number 9 goes to column 2,
// row 1, at (172, 86). Items and Azul items share one list and grid, so the Azul ones carry on
// where the items stop.
JournalButton* Journal::add_button(JournalButton::Kind kind, const std::string& key) {
    const bool mutation = kind == JournalButton::Kind::Mutation;
    std::vector<JournalButton*>& list = mutation ? mutationbuttons : itembuttons;
    const int i = int(list.size());
    ui::Widget* grid = mutation ? MutationGrid : ItemGrid;
    auto* b = grid->make_child<JournalButton>(kind, Vec2{float(i % kColumns) * kGridPitch, float(i / kColumns) * kGridPitch},
                                              Vec2{kCell, kCell});
    b->Set_Values(key, &journalbuttongroup, this);
    // A mutation's picture does not depend on the profile, so it needs no refresh.
    if (!mutation) resetjournal.connect(b, [b] { b->Reset_Journal(); });
    list.push_back(b);
    if (mutation && !firstmutation) firstmutation = b;
    if (!mutation && !firstitem) firstitem = b;
    return b;
}

void Journal::Add_Journal_Item_Button(const std::string& key) { add_button(JournalButton::Kind::Item, key); }
void Journal::Add_Journal_Azul_Item_Button(const std::string& key) { add_button(JournalButton::Kind::AzulItem, key); }
void Journal::Add_Journal_Mutation_Button(const std::string& key) { add_button(JournalButton::Kind::Mutation, key); }

// Goes through the lists once per tier, so entries stand in order of tier and, within one, in the
// order of the container. An item or mutation with a tier outside 0 to 2 would get no button.
// Locked entries are added as well.
void Journal::Set_Journal_Items() {
    const auto& gv = game_variables();
    for (int tier = 0; tier <= 2; ++tier)
        for (auto& [key, r] : gv.itemlist)
            if (r.tier == tier) Add_Journal_Item_Button(key);
    for (auto& [key, r] : gv.azulitemlist) Add_Journal_Azul_Item_Button(key);
    for (int tier = 0; tier <= 2; ++tier)
        for (auto& [key, r] : gv.mutationlist)
            if (r.tier == tier) Add_Journal_Mutation_Button(key);
}

// An unknown key leaves the pane as it is. A locked item gives away neither name nor lore, just
// the hint on how to unlock it. The profile is asked on each call, so the text follows an unlock
// without a reset.
void Journal::Set_Item_Labels(const std::string& key) {
    const ItemRecord* r = game_variables().item(key);
    if (!r) return;
    if (game_settings().item_unlocked(key)) {
        Title->text = r->name;
        Effects->text = r->description;
        Lore->text = r->lore;
    } else {
        Title->text = "Locked Item";
        Effects->text = r->unlockhint;
        Lore->text = "???";
    }
    Layout_Description();
}

// Same rules as for items, with the Azul item's own record and lock.
void Journal::Set_Azul_Item_Labels(const std::string& key) {
    const AzulItemRecord* r = game_variables().azul_item(key);
    if (!r) return;
    if (game_settings().azul_item_unlocked(key)) {
        Title->text = r->name;
        Effects->text = r->description;
        Lore->text = r->lore;
    } else {
        Title->text = "Locked Azul Item";
        Effects->text = r->unlockhint;
        Lore->text = "???";
    }
    Layout_Description();
}

// The key itself serves as the title, and there is no locked form.
void Journal::Set_Mutation_Labels(const std::string& key) {
    const MutationRecord* r = game_variables().mutation(key);
    if (!r) return;
    Title->text = key;
    Effects->text = r->description;
    Lore->text = r->lore;
    Layout_Description();
}

void Journal::Layout_Description() {
    // The lore follows the effects, however long they are; the page scrolls from the top.
    Lore->position.y = Effects->position.y + std::max(200.0f, Effects->text_size().y + 40);
    DescriptionScroll->content_height = Lore->position.y + Lore->text_size().y + 10;
    DescriptionScroll->scroll = 0;
}

// Announces the hero to all the hero texts. A locked hero hides its name, but its totals are still
// sent for.
void Journal::Set_Character_Records(const std::string& hero) {
    journalcharacter = hero;
    CharacterLabel->text = game_settings().character_unlocked(hero) ? hero_title(hero) : "locked";
    setjournalcharacter.emit(hero);
}

// Runs over the whole set of tabs, so a new one has to be added here or it will not be marked and
// cleared with the others.
void Journal::mark_tab(ui::Button* tab) {
    for (ui::Button* b : {ItemsTab, MutationsTab, LoreTab, RecordsTab, RunsTab}) b->toggled = b == tab;
}

// --- tabs -----------------------------------------------------------------------------------------------

void Journal::Open() {
    // The profile may have changed since the page was built (a run's unlocks,
    // a reset on the settings page): everything re-reads it.
    resetjournal.emit();
    visible = true;
    Show_Items();
}

// Sets all five parts, as every tab handler does, because nothing else hides the tab shown before.
// A new part must be switched in each of them.
void Journal::Show_Items() {
    mark_tab(ItemsTab);
    ItemGrid->visible = true;
    Description->visible = true;
    MutationGrid->visible = false;
    RecordsPage->visible = false;
    RunsPage->visible = false;
    // Pressing the first entry fills the description, which would otherwise still show the last
    // entry read, perhaps a mutation.
    if (firstitem) firstitem->press();
    // The navigator belongs to the parent, not to this page; without a parent or a navigator the
    // focus is left alone.
    if (auto* nav = parent() ? parent()->find_child_of_type<ui::FocusNavigator>() : nullptr) nav->grab_focus(firstitem);
}

void Journal::Show_Mutations() {
    mark_tab(MutationsTab);
    MutationGrid->visible = true;
    Description->visible = true;
    ItemGrid->visible = false;
    RecordsPage->visible = false;
    RunsPage->visible = false;
    if (firstmutation) firstmutation->press();
    if (auto* nav = parent() ? parent()->find_child_of_type<ui::FocusNavigator>() : nullptr)
        nav->grab_focus(firstmutation);
}

// Reads nothing itself: the values are those of the last reset or the last hero chosen. The focus
// is not moved either.
void Journal::Show_Records() {
    mark_tab(RecordsTab);
    RecordsPage->visible = true;
    ItemGrid->visible = false;
    MutationGrid->visible = false;
    Description->visible = false;
    RunsPage->visible = false;
}

void Journal::Show_Runs() {
    mark_tab(RunsTab);
    RunsPage->visible = true;
    RecordsPage->visible = false;
    ItemGrid->visible = false;
    MutationGrid->visible = false;
    Description->visible = false;
    // Has to come before the focus is placed: whether there are runs decides between the first row
    // and the tab, and the rows need their contents before one is focused.
    Load_Runs();
    if (auto* nav = parent() ? parent()->find_child_of_type<ui::FocusNavigator>() : nullptr)
        nav->grab_focus(runs.empty() ? RunsTab : runbuttons[0]);
}

// Hides the page without freeing it, so its state is kept for the next Open(); closed tells
// whoever listens that it is gone from view.
void Journal::Back() {
    visible = false;
    closed.emit();
}

void Journal::_process(double) {
    // The page lives on while hidden, so the back action is heeded only when it can be seen;
    // otherwise a press meant for another screen would emit closed.
    if (is_visible_in_tree() && eng::input().is_just_pressed("ui_back")) Back();
}

}  // namespace vethrim
