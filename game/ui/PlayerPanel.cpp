/*
 * Shows the run state on screen and changes it in one place, where a new item's key joins the
 * run's item order. The constructor builds the widget tree; _ready then fills it from
 * game_variables() and connects the stage's signals, and Connect_Controller adds the hero's once a
 * controller exists. Signal handlers copy numbers into gauges, labels and icons, and the draw
 * methods read those copies. Cooldowns run on the slots' own timers, so a length has to be set
 * before a cooldown starts. Each frame _process refreshes key hints, countdowns and the hover
 * text, which _draw then paints.
 */
#include "game/ui/PlayerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/TextMetrics.h"
#include "engine/text/StringTable.h"
#include "game/GameVariables.h"
#include "game/characters/players/PlayerController.h"
#include "game/ui/HUD.h"
#include "game/ui/HeroIcons.h"
#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Theme.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// ui::Label and ui::Picture draw on the menu layer plus their own depth; the
// panel's sit under the menus.
constexpr int on_panel(int depth) { return kPanelZ + depth - ui::kMenuZ - 2; }

// The label starts empty and is filled by the update methods. Its depth is counted from kPanelZ,
// which is how a slot's countdown at depth 7 stays readable over the cooldown shade drawn at
// kPanelZ + 4.
ui::Label* panel_label(eng::Node* parent, const char* name, Vec2 pos, float size, Vec2 box, eng::Align align,
                       int depth) {
    auto* l = parent->make_child<ui::Label>(name, "", pos, size, box);
    l->align = align;
    l->z = on_panel(depth);
    return l;
}

// Cuts toward zero instead of rounding, so 99.9 health reads as 99 and a full number appears only
// when it is reached.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

// The frame of a panel group: a dark translucent sheet with a thin gold edge.
void backing(eng::DrawList& out, Rect2 r) {
    // Two below kPanelZ, so that the slots and gauges, which start at kPanelZ, cover the sheet.
    out.add(ui::frame(ui::kFrameHud, r, {0.03f, 0.035f, 0.06f, 0.62f}, ui::kPanelEdge.with_alpha(0.4f), 2, 2), kPanelZ - 2,
            eng::Space::Screen);
}

}  // namespace

// --- gauge ---------------------------------------------------------------------------------------

PanelGauge::PanelGauge(std::string name, Style s, Vec2 pos, Vec2 sz) : ui::Widget(std::move(name), pos, sz), style(s) {}

// An empty or inverted range counts as 0, which avoids a division by zero, for instance in the
// health globe before its first status update. Values outside the range are clamped, so the
// drawing code can rely on 0 to 1.
double PanelGauge::ratio() const {
    double range = max_value - min_value;
    if (range <= 0) return 0;
    return std::clamp((value - min_value) / range, 0.0, 1.0);
}

void PanelGauge::_draw(eng::DrawList& out) {
    Rect2 r = rect();
    float k = float(ratio());
    switch (style) {
        case Style::Globe: {
            Vec2 c = r.center();
            // The shorter side sets the radius, so the globe stays round in any box; 196 by 196
            // gives 98.
            float rad = std::min(r.size.x, r.size.y) * 0.5f;
            out.add(eng::CircleCmd{c, rad + 6, {0.02f, 0.02f, 0.03f, 0.85f}}, kPanelZ, eng::Space::Screen);
            out.add(eng::CircleCmd{c, rad, back}, kPanelZ + 1, eng::Space::Screen);
            // The liquid, in 2-pixel rows of the circle's chord, darker toward the bottom.
            float level = c.y + rad - 2 * rad * k;
            // Rows are filled from the bottom up to the level. At ratio 0.5 the level is the
            // centre line; at 0 it lies on the bottom edge, the first row already fails the test
            // and nothing is drawn.
            for (float y = c.y + rad - 2; y >= level - 1 && y > c.y - rad; y -= 2) {
                float dy = y + 1 - c.y;
                // The chord is taken at the row's middle, one pixel below its top. The max keeps
                // rounding at the rim from handing sqrt a negative number.
                float half = std::sqrt(std::max(0.0f, rad * rad - dy * dy));
                // Runs from 1 at the top of the globe down to 0.75 at the bottom.
                float shade = 0.75f + 0.25f * (1 - (y - (c.y - rad)) / (2 * rad));
                Color col{fill.r * shade, fill.g * shade, fill.b * shade, fill.a};
                out.add(eng::RectCmd{Rect2{c.x - half, y, 2 * half, 2}, col}, kPanelZ + 2, eng::Space::Screen);
            }
            // The surface line is left out when the globe is almost empty or almost full; at
            // exactly full its chord would shrink to nothing.
            if (k > 0.02f && k < 0.995f) {
                float dy = level - c.y;
                float half = std::sqrt(std::max(0.0f, rad * rad - dy * dy));
                out.add(eng::LineCmd{{c.x - half, level}, {c.x + half, level}, {1, 0.7f, 0.65f, 0.7f}, 2}, kPanelZ + 3,
                        eng::Space::Screen);
            }
            // Glass: a soft highlight and the rim, three pixels outside the liquid.
            out.add(eng::CircleCmd{c + Vec2{-rad * 0.35f, -rad * 0.4f}, rad * 0.28f, {1, 1, 1, 0.10f}}, kPanelZ + 3,
                    eng::Space::Screen);
            // The fill is fully transparent because this frame lies over the liquid and must show
            // just its edge.
            eng::FrameCmd rim = ui::frame(ui::kFrameGlobe, {c - Vec2{rad + 3, rad + 3}, Vec2{2 * rad + 6, 2 * rad + 6}},
                                          {0, 0, 0, 0}, edge, 3);
            rim.round = true;
            out.add(rim, kPanelZ + 3, eng::Space::Screen);
            break;
        }
        case Style::Bar:
            out.add(eng::RectCmd{r, back}, kPanelZ + 1, eng::Space::Screen);
            if (k > 0)
                out.add(eng::RectCmd{Rect2{r.pos, {r.size.x * k, r.size.y}}, fill}, kPanelZ + 2, eng::Space::Screen);
            // The gloss covers the upper 35 percent of the filled part. It needs no test for zero,
            // since its width is then zero too.
            out.add(eng::RectCmd{Rect2{r.pos, {r.size.x * k, r.size.y * 0.35f}}, {1, 1, 1, 0.18f}}, kPanelZ + 3,
                    eng::Space::Screen);
            out.add(ui::frame(ui::kFrameBar, r, {0, 0, 0, 0}, edge, 2, 2), kPanelZ + 3, eng::Space::Screen);
            break;
        case Style::Cover:
            // The shade is anchored to the bottom edge and its upper edge sinks as the ratio
            // falls: in a slot 100 high, a ratio of 0.25 leaves the lowest 25 pixels dark.
            if (k > 0)
                out.add(eng::RectCmd{Rect2{{r.left(), r.bottom() - r.size.y * k}, {r.size.x, r.size.y * k}}, fill},
                        kPanelZ + 4, eng::Space::Screen);
            break;
    }
}

// --- skill slot ------------------------------------------------------------------------------------

SkillSlot::SkillSlot(std::string name, const std::string& timername, std::string act, Vec2 pos)
    : ui::Widget(std::move(name), pos, {kSize, kSize}), action(std::move(act)) {
    // Covers the whole slot. With value 0 out of 1 it shows no shade until a cooldown starts.
    UseBar = make_child<PanelGauge>("UseBar", PanelGauge::Style::Cover, Vec2{0, 0}, Vec2{kSize, kSize});
    UseBar->fill = {0.0f, 0.0f, 0.02f, 0.68f};
    UseBar->max_value = 1;
    timer = make_child<eng::Timer>(timername, 1.0, true);
    // The hero's cooldowns stand still in a pause; so does their mirror, though the HUD runs on.
    timer->pause_mode = eng::PauseMode::Stop;
    // The countdown's box is as wide as the slot, so centring works for one digit or several.
    Time = panel_label(this, "Time", {0, kSize * 0.5f - 26}, 44, {kSize, 0}, eng::Align::Center, 7);
    Uses = panel_label(this, "Uses", {0, kSize - 30}, 24, {kSize - 6, 0}, eng::Align::Right, 7);
    Uses->color = ui::kGold;
}

// The running timer alone decides between the dimmed and the gold look, so there is no separate
// state to keep in step with the cooldown.
void SkillSlot::_draw(eng::DrawList& out) {
    Rect2 r = rect();
    // The frame goes under the icon, which keeps clear of its rim.
    Color rim = running() ? ui::kButtonEdge : ui::kGold.with_alpha(0.8f);
    out.add(ui::frame(running() ? ui::kFrameSlotDim : ui::kFrameSlot, r, {0.05f, 0.055f, 0.08f, 0.9f}, rim, 2, 2), kPanelZ,
            eng::Space::Screen);
    // Works on a copy: position, size and dimming belong to this frame, while the stored icon
    // keeps its original colours.
    eng::SpriteCmd s = icon;
    s.pos = r.center();
    s.size = r.size * 0.74f;
    if (running()) s.modulate = {0.55f, 0.55f, 0.6f, 1};
    out.add(s, kPanelZ + 2, eng::Space::Screen);
    if (!keyhint.empty()) {
        // The key's name sits on a dark tab inside the rim, readable over any icon.
        eng::TextCmd t;
        t.text = keyhint;
        t.size = 17;
        // Measured here because the hint can change between frames. The tab is 8 wider than the
        // text and starts 4 inside the slot, the text 8 inside, which leaves 4 on either side.
        const Vec2 text_size = eng::text_metrics().measure(t.text, t.size, 0);
        out.add(eng::RectCmd{Rect2{{r.left() + 4, r.top() + 4}, {text_size.x + 8, text_size.y}}, {0, 0, 0, 0.55f}},
                kPanelZ + 5, eng::Space::Screen);
        t.pos = {r.left() + 8, r.top() + 4};
        t.color = ui::kTextDim.lerp(ui::kText, 0.5f);
        t.shadow = {0, 0, 0, 0.9f};
        out.add(t, kPanelZ + 6, eng::Space::Screen);
    }
}

// --- panel ----------------------------------------------------------------------------------------------

PlayerPanel::PlayerPanel() : ui::Widget("PlayerUI", {}, {1920, 1080}) {
    // The order of creation matters within each group, since labels and pictures are made as
    // children of the gauge or border they belong to.
    HealthGlobe = make_child<PanelGauge>("HealthGlobe", PanelGauge::Style::Globe, Vec2{40, 840}, Vec2{196, 196});
    HealthGlobe->back = {0.16f, 0.03f, 0.04f, 0.95f};
    HealthGlobe->fill = {0.86f, 0.12f, 0.14f, 1};
    HealthGlobe->edge = {0.78f, 0.62f, 0.28f, 0.9f};
    // A zero maximum keeps the globe empty until Update_Status_HUD brings the hero's real numbers.
    HealthGlobe->max_value = 0;
    HealthNumber = panel_label(HealthGlobe, "HealthNumber", {0, 98 - 20}, 32, {196, 0}, eng::Align::Center, 6);

    AzulBorder = make_child<ui::Widget>("AzulBorder", Vec2{258, 948}, Vec2{88, 88});
    AzulItem = AzulBorder->make_child<ui::Picture>("AzulItem", Vec2{12, 12}, Vec2{64, 64});
    AzulItem->z = on_panel(2);
    AzulItem->visible = false;
    AzulTierLabel = panel_label(AzulBorder, "AzulTierLabel", {0, 88 - 28}, 22, {84, 0}, eng::Align::Right, 4);

    // Nine icons of 56 with gaps of 6 take 552 pixels, so the grid starts at x 1338 and ends at
    // 1890. The origin is the bottom row; layout_items places further rows above it.
    ITEMS = make_child<ui::Widget>("ITEMS", Vec2{1890 - kItemsPerRow * (kItemIcon + kItemGap) + kItemGap, 1036 - kItemIcon});

    // The three arrays run in parallel, and their order is the slot index used by the cooldown and
    // icon methods: basic attack first, then skills 1 to 3.
    const char* names[] = {"BasicAttack", "Skill_1", "Skill_2", "Skill_3"};
    const char* timers[] = {"BasicAttackTimer", "Skill1Timer", "Skill2Timer", "Skill3Timer"};
    const char* actions[] = {"Basic_Attack", "Skill1", "Skill2", "Skill3"};
    for (int i = 0; i < 4; ++i) {
        // The slots start at x 736, 852, 968 and 1084, so the last ends at 1184, exactly where the
        // 448 wide experience bar below ends.
        Vec2 at{736 + float(i) * (SkillSlot::kSize + 16), 950};
        slots[size_t(i)] = make_child<SkillSlot>(names[i], timers[i], actions[i], at);
        SkillSlot* slot = slots[size_t(i)];
        // _process updates running slots only, so the timeout has to clear the last countdown
        // digit and the remaining shade.
        slot->timer->timeout.connect(this, [this, slot] { end_display(slot); });
    }
    BasicAttack = slots[0];
    Skill_1 = slots[1];
    Skill_2 = slots[2];
    Skill_3 = slots[3];

    ExperienceBar = make_child<PanelGauge>("ExperienceBar", PanelGauge::Style::Bar, Vec2{736, 914}, Vec2{448, 18});
    ExperienceBar->back = {0.06f, 0.07f, 0.1f, 0.95f};
    ExperienceBar->fill = {0.95f, 0.74f, 0.22f, 1};
    ExperienceBar->edge = {0, 0, 0, 0.8f};
    ExperienceLabel = panel_label(this, "ExperienceLabel", {736, 880}, 26, {}, eng::Align::Left, 6);
    ExperienceLabel->color = ui::kGold;
    ExperienceNumbers = panel_label(this, "ExperienceNumbers", {736, 884}, 20, {448, 0}, eng::Align::Right, 6);
    ExperienceNumbers->color = ui::kTextDim;

    // Sits above the level label; layout_buffs grows it upward, away from the slots.
    Buffs = make_child<ui::Widget>("Buffs", Vec2{736, 868 - kBuffIcon - 10});
}

// Clears the shared pointer just when it still names this panel, so that a panel registered later
// by another stage is not lost when this one is destroyed.
PlayerPanel::~PlayerPanel() {
    auto& gv = game_variables();
    if (gv.player1UI == this) gv.player1UI = nullptr;
}

// Walks up the ancestors, so it finds a stage only once the panel is in the tree. Callers must
// handle null.
WorldMaster* PlayerPanel::stage_root() const {
    for (eng::Node* n = eng::Node::parent(); n; n = n->parent())
        if (auto* w = dynamic_cast<WorldMaster*>(n)) return w;
    return nullptr;
}

// Registers the panel, shows the current run without popups, and connects the stage's signals for
// later changes.
void PlayerPanel::_ready() {
    game_variables().player1UI = this;
    for (SkillSlot* s : slots) s->UseBar->value = 0;
    Rebuild_Item_List();
    if (WorldMaster* w = stage_root()) {
        w->Update_Azul_Tier_Icon.connect(this, [this] { Update_Azul_Tier(); });
        w->Update_Experience_UI.connect(this, [this] { Update_Experience_Bar(); });
        // A pick-up or a trade is followed by the hero's recomputation; the panel
        // catches up with the run state there whoever changed it.
        w->Update_Player_Level.connect(this, [this] { Sync_With_Run(); });
        // The controller may be created after the panel, so its own signals are wired when the
        // stage announces it.
        w->Hero_Controller_Ready.connect(this, [this](PlayerController& c) { Connect_Controller(c); });
        w->Update_Player_Item_HUD.connect(this, [this](const std::string& key) { Remove_Item(key); });
    }
    Set_Skill_Icons();
    // False because a relic already held when the stage begins is not a new find and should raise
    // no popup.
    Set_Azul_Item_Sprite(false);
    Update_Experience_Bar();
}

// Forwards the controller's signals to the update methods. The first one carries a bool for the
// basic attack, which is passed on as 1 or 0; Update_Cooldowns reads that 0 as no change.
void PlayerPanel::Connect_Controller(PlayerController& c) {
    c.updateskillUI.connect(this, [this](bool b, double s1, double s2, double s3) { Update_Cooldowns(b ? 1 : 0, s1, s2, s3); });
    c.startskillUIcooldown.connect(this, [this](bool b, bool s1, bool s2, bool s3) { Skill_Cooldown_Start(b, s1, s2, s3); });
    c.updateskillUIuses.connect(this, [this](int b, int s1, int s2, int s3) { Update_Skill_Uses(b, s1, s2, s3); });
    c.resetskillcooldowns.connect(this, [this] { Reset_Cooldowns(); });
    c.statusbar.connect(this, [this](double maxhealth, double health) { Update_Status_HUD(maxhealth, health); });
    c.buffUI.connect(this, [this](const std::string& key, int stack) { Buff_Handler(key, stack); });
}

// --- health and experience --------------------------------------------------------------------------------

void PlayerPanel::Update_Status_HUD(double maxhealth, double health) {
    // A negative maximum becomes 0, because std::clamp requires its lower bound not to exceed the
    // upper. A maximum of 120.7 with health 45.9 shows as 45/120, while the globe keeps the
    // fractions.
    double top = std::max(0.0, maxhealth);
    HealthGlobe->min_value = 0;
    HealthGlobe->max_value = top;
    HealthGlobe->value = std::clamp(health, 0.0, top);
    HealthNumber->text = whole(HealthGlobe->value) + "/" + whole(top);
}

// The bar covers the current level alone, the numbers show totals. With thresholds 100 and 250 and
// 175 experience, the bar holds 75 of 150, half full, and the text reads 175 / 250.
void PlayerPanel::Update_Experience_Bar() {
    const auto& gv = game_variables();
    ExperienceBar->min_value = 0;
    ExperienceBar->max_value = gv.levelthreshold - gv.previouslevelthreshold;
    ExperienceBar->value = gv.playerexperience - gv.previouslevelthreshold;
    ExperienceLabel->text =
        eng::strings().tr("LANG_PANEL_LEVEL") + (gv.playerlevel < 10 ? "0" : "") + std::to_string(gv.playerlevel);
    ExperienceNumbers->text = std::to_string(gv.playerexperience) + " / " + std::to_string(gv.levelthreshold);
}

// --- items -----------------------------------------------------------------------------------------------------

ItemIcon* PlayerPanel::item_icon(const std::string& key) const {
    // Icons waiting for deletion are passed over, so an item regained in the same frame gets a new
    // icon instead of one about to vanish.
    for (auto& c : ITEMS->children()) {
        auto* icon = dynamic_cast<ItemIcon*>(c.get());
        if (icon && !icon->is_queued_for_deletion() && icon->itemnumber == key) return icon;
    }
    return nullptr;
}

// Returns copies of the keys, so a caller may remove items while going through the result.
std::vector<std::string> PlayerPanel::item_keys() const {
    std::vector<std::string> keys;
    for (auto& c : ITEMS->children())
        if (auto* icon = dynamic_cast<ItemIcon*>(c.get()); icon && !icon->is_queued_for_deletion())
            keys.push_back(icon->itemnumber);
    return keys;
}

// Icons waiting for deletion take no cell, which closes the gap at once. The eleventh icon, index
// 10, lands in column 1 of row 1, at 62 to the right and 62 up.
void PlayerPanel::layout_items() {
    int i = 0;
    for (auto& c : ITEMS->children()) {
        auto* icon = dynamic_cast<ItemIcon*>(c.get());
        if (!icon || icon->is_queued_for_deletion()) continue;
        icon->position = {float(i % kItemsPerRow) * (kItemIcon + kItemGap), -float(i / kItemsPerRow) * (kItemIcon + kItemGap)};
        ++i;
    }
}

// Brings one item's icon in line with its count in the run state: updates it, retires it at zero,
// or creates it. A key without a record is ignored.
void PlayerPanel::Update_Item_List(const std::string& key) {
    auto& gv = game_variables();
    const ItemRecord* record = gv.item(key);
    if (!record) return;
    int count = record->count;
    if (ItemIcon* icon = item_icon(key)) {
        // Can be shown regardless of the count, because stack_text is empty for a single item.
        icon->labelvisible = true;
        icon->label = stack_text(count);
        icon->shown = count;
        if (count <= 0) icon->queue_free();
    } else if (count > 0) {
        auto* made = ITEMS->make_child<ItemIcon>(key);
        made->size = {kItemIcon, kItemIcon};
        made->label = stack_text(count);
        made->labelvisible = count > 1;
        // Sync_With_Run compares this number with the run state, so every path that changes the
        // label must set it too.
        made->shown = count;
        made->Set_Hint();
        // Records the key once, so a later rebuild can restore the row in the order of
        // acquisition.
        if (std::find(gv.itemorder.begin(), gv.itemorder.end(), key) == gv.itemorder.end()) gv.itemorder.push_back(key);
    }
    layout_items();
    // A popup belongs to a gain during play; the flag silences it while the row is being rebuilt.
    if (!itemrebuild && count > 0) itemdescription.emit(record->name, record->shorttext);
}

// Shows the count left after a loss, without a popup. The icon goes only at zero; from 3 down to 2
// just its label changes, and no new layout is needed.
void PlayerPanel::Remove_Item(const std::string& key) {
    ItemIcon* icon = item_icon(key);
    if (!icon) return;
    int count = game_variables().item_count(key);
    icon->labelvisible = true;
    icon->label = stack_text(count);
    icon->shown = count;
    if (count <= 0) {
        icon->queue_free();
        layout_items();
    }
}

void PlayerPanel::Rebuild_Item_List() {
    itemrebuild = true;
    // A copy, because Update_Item_List can append to itemorder, which would invalidate a loop over
    // the original.
    auto order = game_variables().itemorder;
    for (auto& key : order) Update_Item_List(key);
    itemrebuild = false;
}

// Compares what is shown with what is held. An icon showing 2 with 3 held goes through
// Update_Item_List and raises a popup; with 1 held it goes through Remove_Item silently.
void PlayerPanel::Sync_With_Run() {
    auto& gv = game_variables();
    auto order = gv.itemorder;
    for (auto& key : order) {
        ItemIcon* icon = item_icon(key);
        int shown = icon ? icon->shown : 0;
        int count = gv.item_count(key);
        if (count > shown)
            Update_Item_List(key);
        else if (count < shown)
            Remove_Item(key);
    }
    // The first pass follows itemorder, so this one catches icons whose key is no longer listed
    // there.
    for (auto& key : item_keys())
        if (gv.item_count(key) <= 0) Remove_Item(key);
    std::string held = gv.player1azulitem.value_or("");
    // A different relic redraws the slot, with a popup unless the slot was emptied. The same relic
    // can still have changed tier, so its label is refreshed.
    if (held != shownazul_)
        Set_Azul_Item_Sprite(!held.empty());
    else
        Update_Azul_Tier();
}

// --- Azul item ----------------------------------------------------------------------------------------------------

void PlayerPanel::Set_Azul_Item_Sprite(bool showdesc) {
    const auto& gv = game_variables();
    // Null both when no relic is held and when its key has no record; either way the slot is shown
    // empty.
    const AzulItemRecord* r = gv.player1azulitem ? gv.azul_item(*gv.player1azulitem) : nullptr;
    if (r) {
        shownazul_ = *gv.player1azulitem;
        AzulItem->sprite = azul_item_sprite(shownazul_);
        AzulItem->visible = true;
        Update_Azul_Tier();
        if (showdesc) itemdescription.emit(r->name, r->shorttext);
        // The line break matters: draw_hover_box takes the text before the first one as the title
        // and the rest as the body.
        Tooltip = upper_text(r->name) + "\n" + upper_text(r->description);
    } else {
        shownazul_.clear();
        AzulItem->visible = false;
        AzulTierLabel->text.clear();
        // Nothing in the slot: nothing to describe either.
        Tooltip.clear();
    }
}

// Tier 1 is left unmarked; the label starts with x2.
void PlayerPanel::Update_Azul_Tier() {
    const auto& gv = game_variables();
    AzulTierLabel->text = gv.player1azulitem && gv.player1azultier > 1 ? "x" + std::to_string(gv.player1azultier) : "";
}

// --- buffs -------------------------------------------------------------------------------------------------------------

BuffIcon* PlayerPanel::buff_icon(const std::string& key) const {
    // Can return null for a known buff too, if its handle no longer yields an icon.
    auto it = buffs.find(key);
    return it == buffs.end() ? nullptr : it->second.icon.get();
}

void PlayerPanel::layout_buffs() {
    // Nine icons of 44 with gaps of 6 take 444 pixels, which fits the 448 pixel width of the
    // experience bar.
    constexpr int kPerRow = 9;
    int i = 0;
    for (auto& c : Buffs->children()) {
        auto* icon = dynamic_cast<BuffIcon*>(c.get());
        if (!icon || icon->is_queued_for_deletion()) continue;
        icon->position = {float(i % kPerRow) * (kBuffIcon + kBuffGap), -float(i / kPerRow) * (kBuffIcon + kBuffGap)};
        ++i;
    }
}

// A stack of zero or less ends the buff, and any other creates its icon or updates the existing
// one. An end for an unknown key is ignored.
void PlayerPanel::Buff_Handler(const std::string& key, int stack) {
    auto it = buffs.find(key);
    if (stack <= 0) {
        if (it == buffs.end()) return;
        if (BuffIcon* icon = it->second.icon.get()) icon->queue_free();
        // The entry goes at once although the icon is freed later, so the same buff returning in
        // this frame starts with a fresh icon.
        buffs.erase(it);
    } else if (it != buffs.end()) {
        if (BuffIcon* icon = it->second.icon.get()) icon->Set_Stack(stack);
        it->second.stack = stack;
    } else {
        auto* icon = Buffs->make_child<BuffIcon>(key);
        icon->size = {kBuffIcon, kBuffIcon};
        icon->Set_Stack(stack);
        buffs[key] = {eng::Handle<BuffIcon>(icon), stack};
    }
    layout_buffs();
}

// --- skills ------------------------------------------------------------------------------------------------------------

void PlayerPanel::Set_Skill_Icons() {
    // The roster gives each hero's four pictures; until their art exists they
    // differ by shape in the hero's colour.
    static const eng::PlaceholderShape kSkillShapes[] = {eng::PlaceholderShape::Blade, eng::PlaceholderShape::Bolt,
                                                         eng::PlaceholderShape::Diamond, eng::PlaceholderShape::Star};
    const std::string& hero = game_variables().player1character;
    for (size_t i = 0; i < slots.size(); ++i) {
        // The slot index picks the hero's picture and the shape, so both follow the slot order set
        // in the constructor.
        eng::SpriteCmd s = hero_sprite(hero, int(i));
        s.shape = kSkillShapes[i];
        if (s.path.empty()) s.base_color = {0.6f, 0.62f, 0.7f};
        s.outline = {0.05f, 0.05f, 0.08f, 0.9f};
        slots[i]->icon = s;
    }
    refresh_key_hints();
}

void PlayerPanel::refresh_key_hints() {
    // The device in use and the bindings may change during a stage (settings, a gamepad picked up).
    WorldMaster* w = stage_root();
    // Without a stage the hints fall back to the keyboard.
    const bool pad = w && w->controller;
    auto& in = eng::input();
    for (SkillSlot* slot : slots) {
        // Cleared first, so an action with no binding for the current device shows no tab.
        // Otherwise the first matching binding with a name wins.
        slot->keyhint.clear();
        for (const eng::Binding& b : in.bindings(slot->action)) {
            if (!pad && b.type == eng::InputType::Key) slot->keyhint = eng::Input::key_name(b.code);
            if (pad && b.type == eng::InputType::JoyButton) slot->keyhint = in.pad_button_name(b.code);
            if (!slot->keyhint.empty()) break;
        }
    }
}

// Sets lengths and starts nothing. Shade maximum and timer length must stay equal, because
// show_time writes the time left straight into the shade: 2 seconds left of 8 give a ratio of
// 0.25.
void PlayerPanel::Update_Cooldowns(double b, double s1, double s2, double s3) {
    const double cooldowns[] = {b, s1, s2, s3};
    for (size_t i = 0; i < 4; ++i) {
        if (i == 0 && cooldowns[0] == 0) continue;
        slots[i]->UseBar->max_value = cooldowns[i];
        slots[i]->timer->wait_time = cooldowns[i];
    }
}

// Starts one slot per call: the first true flag wins and the rest are ignored. The length comes
// from the last Update_Cooldowns.
void PlayerPanel::Skill_Cooldown_Start(bool b, bool s1, bool s2, bool s3) {
    const bool flags[] = {b, s1, s2, s3};
    for (size_t i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        SkillSlot* slot = slots[i];
        slot->UseBar->value = slot->UseBar->max_value;
        slot->timer->start();
        slot->Time->text = whole(slot->UseBar->max_value);
        return;
    }
}

// Adding 1 before the cut makes the countdown end on 1 instead of 0: 7.9 seconds left read as 8,
// and 0.4 as 1.
void PlayerPanel::show_time(SkillSlot* slot) {
    double left = slot->timer->time_left();
    slot->UseBar->value = left;
    slot->Time->text = whole(left + 1);
}

void PlayerPanel::end_display(SkillSlot* slot) {
    slot->Time->text.clear();
    slot->UseBar->value = 0;
}

// Clears each display directly instead of relying on the timeout signal after a stop.
void PlayerPanel::Reset_Cooldowns() {
    for (SkillSlot* s : slots) {
        s->timer->stop();
        end_display(s);
    }
}

// A single charge is normally not written out. Skill 1 differs: with one charge it shows nothing
// when idle but 1 while its timer runs. The timer is read at the moment of the call, so a cooldown
// started afterwards does not change the text until the next update.
void PlayerPanel::Update_Skill_Uses(int b, int s1, int s2, int s3) {
    auto shown = [](int n) { return n > 1 ? std::to_string(n) : std::string(); };
    BasicAttack->Uses->text = shown(b);
    // A charge skill on its recharge shows its last charge too.
    Skill_1->Uses->text = s1 > 1 || (Skill_1->running() && s1 != 0) ? std::to_string(s1) : "";
    Skill_2->Uses->text = shown(s2);
    Skill_3->Uses->text = shown(s3);
}

// --- every frame ---------------------------------------------------------------------------------------------------------

void PlayerPanel::_process(double) {
    refresh_key_hints();
    for (SkillSlot* s : slots)
        if (s->running()) show_time(s);
    // Cleared before the early return, so no hover box remains once the pointer is hidden.
    hovertext_.clear();
    auto* hud = dynamic_cast<HUD*>(eng::Node::parent());
    if (hud && hud->pointerhidden) return;
    Vec2 at = eng::input().mouse_position();
    hoverat_ = at;
    for (auto& c : ITEMS->children()) {
        auto* icon = dynamic_cast<ItemIcon*>(c.get());
        if (icon && !icon->is_queued_for_deletion() && icon->rect().contains(at)) hovertext_ = icon->hover_text();
    }
    // The Azul slot is asked last, and just when no item icon supplied a text.
    if (hovertext_.empty() && AzulBorder->rect().contains(at) && !Tooltip.empty()) hovertext_ = Tooltip;
}

void PlayerPanel::_draw(eng::DrawList& out) {
    // Reaches 20 pixels past the slots and the experience bar on the left and right.
    backing(out, Rect2{716, 870, 488, 196});
    // The Azul slot: an empty socket until a relic is held.
    Rect2 socket = AzulBorder->rect();
    out.add(eng::RectCmd{socket, {0.03f, 0.05f, 0.1f, 0.85f}}, kPanelZ, eng::Space::Screen);
    // The picture's visibility, set by Set_Azul_Item_Sprite, also tells whether the socket is
    // occupied.
    Color rim = AzulItem->visible ? Color::from_hex("#3aa0ff") : Color(0.25f, 0.32f, 0.45f, 0.9f);
    out.add(eng::RectCmd{socket, rim, false, 3}, kPanelZ + 3, eng::Space::Screen);
    if (!AzulItem->visible) {
        eng::SpriteCmd empty;
        empty.shape = eng::PlaceholderShape::Diamond;
        empty.base_color = {0.12f, 0.18f, 0.3f};
        empty.modulate = {1, 1, 1, 0.6f};
        empty.pos = socket.center();
        empty.size = socket.size * 0.5f;
        out.add(empty, kPanelZ + 1, eng::Space::Screen);
    }
    // Uses the text and pointer position stored by _process, so both come from the same moment.
    if (!hovertext_.empty()) draw_hover_box(out, hoverat_, hovertext_);
}

}  // namespace vethrim
