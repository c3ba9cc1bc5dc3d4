// The HUD's passing messages: the stage title, the queued item popups, the
// queued unlock slide-ins and the boss bar over the director's bosses.
#include <algorithm>
#include <cmath>

#include "engine/text/StringTable.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/ui/HUD.h"
#include "game/ui/HeroIcons.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/Popups.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// Compares timer lengths with a small tolerance rather than by exact floating-point equality.
bool same_length(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Drops the fraction toward zero, so 12.9 reads "12".
std::string whole_text(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

}  // namespace

// Creates the four message widgets and ties their timers to the handlers below, which step each
// message through its phases. PlayerUI must already exist, and BossBar must be made before
// Hide_Boss_Bar uses it.
void HUD::build_popups() {
    StageNameBanner = make_child<StageName>();
    StageNameBanner->StageTitleTimer->timeout.connect(this, [this] { _on_StageTitleTimer_timeout(); });
    ItemPopupBox = make_child<ItemPopup>();
    ItemPopupBox->ItemTitleTimer->timeout.connect(this, [this] { _on_ItemTitleTimer_timeout(); });
    UnlockSlide = make_child<UnlockMenu>();
    UnlockSlide->ItemFadeTimer->timeout.connect(this, [this] { _on_ItemFadeTimer_timeout(); });
    BossBar = make_child<BossBox>();
    Hide_Boss_Bar();
    PlayerUI->itemdescription.connect(
        this, [this](const std::string& t, const std::string& d) { Show_Item_Popup(t, d); });
    // Unlocks earned before this stage were shown on their own stage.
    const auto& gv = game_variables();
    // These counters are positions in the unlock lists. Starting them at the current sizes makes
    // watch_unlocks announce only entries added later.
    seenitems = gv.unlockeditems.size();
    seenazul = gv.unlockedazulitems.size();
    seencharacters = gv.unlockedcharacters.size();
}

// --- stage title ------------------------------------------------------------------------------------

void HUD::Show_Stage_Title(const std::string& t, const std::string& s) {
    // Titles are not queued: a new one replaces the text and restarts both the fade and the timer.
    // The 4 seconds include the 1 second fade-in.
    StageName& b = *StageNameBanner;
    b.StageTitleTimer->start(4.0);
    b.Animate_Opacity(0, 1, 1.0);
    b.StageTitle->text = upper_text(t);
    b.StageSubTitle->text = s;
    b.visible = true;
}

void HUD::_on_StageTitleTimer_timeout() {
    StageName& b = *StageNameBanner;
    // The timer's length tells the phase. After the 4 second wait the fade-out starts with a 1
    // second wait, and when that one ends the banner is hidden. A title time of 1.0 would
    // therefore skip the fade-out.
    if (!same_length(b.StageTitleTimer->wait_time, 1.0)) {
        b.Animate_Opacity(1, 0, 1.0);
        b.StageTitleTimer->start(1.0);
    } else {
        b.visible = false;
    }
}

// --- item popup -----------------------------------------------------------------------------------------

void HUD::Show_Item_Popup(const std::string& t, const std::string& d) {
    // itemtextrunning stays true from the first popup until the queue is drained, so a popup
    // arriving during a fade-out also waits its turn.
    if (itemtextrunning) {
        itemqueue.emplace_back(t, d);
        return;
    }
    itemtextrunning = true;
    itemtextvisible = true;
    ItemPopup& p = *ItemPopupBox;
    p.Animate_Opacity(0, 1, 1.0);
    p.ItemTitle->text = t;
    p.ItemDescription->text = d;
    p.visible = true;
    p.ItemTitleTimer->start(2.5);
}

void HUD::_on_ItemTitleTimer_timeout() {
    ItemPopup& p = *ItemPopupBox;
    // The timer alternates between two phases. If the text is showing, this timeout starts the
    // half-second fade-out; the next one finds the flag cleared and moves on to the queue.
    if (itemtextvisible) {
        itemtextvisible = false;
        p.Animate_Opacity(1, 0, 0.5);
        p.ItemTitleTimer->start(0.5);
        return;
    }
    // Only here is the popup released, so that the next Show_Item_Popup starts at once instead of
    // queueing.
    if (itemqueue.empty()) {
        itemtextrunning = false;
        p.visible = false;
        return;
    }
    // The pair is copied before the erase, which would destroy the strings that a reference points
    // to. Entries leave in the order they came.
    auto [t, d] = itemqueue.front();
    itemqueue.erase(itemqueue.begin());
    itemtextvisible = true;
    p.Animate_Opacity(0, 1, 0.5);
    p.ItemTitle->text = t;
    p.ItemDescription->text = d;
    p.visible = true;
    p.ItemTitleTimer->start(2.5);
}

// --- unlock slide-in -------------------------------------------------------------------------------------

void HUD::Fade_Item_Unlock_In(const std::string& key, const std::string& type) {
    // unlockrunning is already false while the panel slides out, but the timer still runs for that
    // half second. Both are tested so that a new unlock can't cut the slide-out short.
    if (unlockrunning || !UnlockSlide->ItemFadeTimer->is_stopped()) {
        unlockqueue.emplace_back(key, type);
        return;
    }
    start_unlock(key, type);
}

void HUD::start_unlock(const std::string& key, const std::string& type) {
    const auto& gv = game_variables();
    UnlockMenu& u = *UnlockSlide;
    // The same panel serves every unlock, so the picture, rim and texts of the last one are reset
    // first. A key without a record then shows as the raw key with no description.
    unlockrunning = true;
    u.icon.reset();
    u.rim = {1.0f, 0.80f, 0.34f, 1.0f};
    u.ItemName->text = key;
    u.ItemUnlockDesc->text.clear();
    if (type == "normal") {
        if (const ItemRecord* r = gv.item(key)) {
            u.ItemName->text = r->name;
            u.ItemUnlockDesc->text = r->unlockhint;
            static const eng::Color tiers[] = {eng::Color::from_hex("#e8e8e8"), eng::Color::from_hex("#5fd35f"),
                                               eng::Color::from_hex("#ff5a4a")};
            // The clamp keeps the index inside the three colours: a tier of 5 takes the last one,
            // a negative tier the first.
            u.rim = tiers[std::clamp(r->tier, 0, 2)];
        }
        u.icon = item_sprite(key);
    } else if (type == "azul") {
        if (const AzulItemRecord* r = gv.azul_item(key)) {
            u.ItemName->text = r->name;
            u.ItemUnlockDesc->text = r->unlockhint;
        }
        u.icon = azul_item_sprite(key);
        u.rim = eng::Color::from_hex("#3aa0ff");
    } else if (type == "character") {
        auto it = gv.playercharacters.find(key);
        if (it != gv.playercharacters.end()) u.ItemUnlockDesc->text = eng::strings().tr(it->second.unlock);
        u.ItemName->text = upper_text(hero_title(key));
        eng::SpriteCmd portrait = hero_sprite(key, 4);
        // A portrait without a path leaves the icon empty, and the panel then draws only its empty
        // socket.
        if (!portrait.path.empty()) u.icon = portrait;
    }
    // Starts fully off the left edge, at -560, and ends flush with it. The 4 second wait includes
    // this half-second slide.
    u.Animate_X(-UnlockMenu::kWidth, 0, 0.5);
    u.visible = true;
    u.ItemFadeTimer->start(4.0);
}

void HUD::_on_ItemFadeTimer_timeout() {
    UnlockMenu& u = *UnlockSlide;
    // First timeout: slide out from wherever the panel is now and wait for that to finish. Second
    // timeout: hide it and take the next unlock, if there is one.
    if (unlockrunning) {
        u.Animate_X(u.position.x, -UnlockMenu::kWidth, 0.5);
        u.ItemFadeTimer->start(0.5);
        unlockrunning = false;
        return;
    }
    u.visible = false;
    if (unlockqueue.empty()) return;
    auto [key, type] = unlockqueue.front();
    // Erased only after key and type were copied out. start_unlock is called directly, since the
    // timer has run out and nothing else is on the panel.
    unlockqueue.erase(unlockqueue.begin());
    start_unlock(key, type);
}

void HUD::watch_unlocks() {
    // Each counter walks to the end of its list. With 3 seen and 5 unlocked, entries 3 and 4 are
    // announced: the first slides in if the panel is free, the other waits in the queue. Items go
    // before Azul items, and those before characters.
    const auto& gv = game_variables();
    // A cleared run (a restart) starts the count again.
    seenitems = std::min(seenitems, gv.unlockeditems.size());
    seenazul = std::min(seenazul, gv.unlockedazulitems.size());
    seencharacters = std::min(seencharacters, gv.unlockedcharacters.size());
    while (seenitems < gv.unlockeditems.size()) Fade_Item_Unlock_In(gv.unlockeditems[seenitems++], "normal");
    while (seenazul < gv.unlockedazulitems.size()) Fade_Item_Unlock_In(gv.unlockedazulitems[seenazul++], "azul");
    while (seencharacters < gv.unlockedcharacters.size())
        Fade_Item_Unlock_In(gv.unlockedcharacters[seencharacters++], "character");
}

// --- boss bar -------------------------------------------------------------------------------------------------

void HUD::Initialize_Boss_Bar(const std::string& t, const std::string& s) {
    // Sets only visibility and texts; the gauge and the health numbers come from Update_Boss_Bar.
    BossBar->Show(true);
    BossBar->BossTitle->text = upper_text(t);
    BossBar->BossSubtitle->text = s;
}

void HUD::Update_Boss_Bar() {
    WorldMaster* w = director();
    // Without a director the gauge and text keep their last values.
    if (!w) return;
    bool any = false;
    double health = 0;
    for (auto& h : w->activeboss) {
        Character* b = h.get();
        if (!b) continue;
        any = true;
        // Each boss is recorded once, matched by the object its handle points to. A record whose
        // boss is gone yields null and can't match a live one.
        auto it = std::find_if(currentbosses.begin(), currentbosses.end(),
                               [b](const BossRecord& r) { return r.boss.get() == b; });
        // A living boss's maximum follows its scaling; a fallen one keeps its last.
        if (it == currentbosses.end())
            currentbosses.push_back({eng::Handle<Character>(b), b->name(), b->maxhealth});
        else
            it->maxhealth = b->maxhealth;
        // Health below zero is left out, so a fallen boss doesn't lower the sum of the others.
        if (b->health > 0) health += b->health;
    }
    // The total runs over all recorded bosses, including fallen ones, so the bar doesn't jump back
    // up when one dies. With maximums of 1000 and 500 and the first boss gone, an unhurt second
    // one reads "500/1500". With no active boss both numbers are 0.
    double total = 0;
    if (any)
        for (auto& r : currentbosses) total += r.maxhealth;
    PanelGauge& g = *BossBar->ProgressBar;
    g.min_value = 0;
    g.max_value = total;
    g.value = health;
    BossBar->BossHealth->text = whole_text(health) + "/" + whole_text(total);
}

void HUD::Hide_Boss_Bar() {
    BossBar->Show(false);
    // Records outlive their bosses, so they are dropped here; otherwise their maximums would count
    // toward the next fight's total.
    currentbosses.clear();
}

}  // namespace vethrim
