/*
 * Sells an item or an Azulstone from a pedestal, or swaps a held item for the one on show. _ready
 * settles the tier, then the item, then the cost, each resting on the one before. Evaluate sets
 * the prompt and `interactable` when the hero enters, a price grows or a trade pause ends, and the
 * base class calls Use on a press. A sale pays, signals the price rise through the world and shuts
 * this display for good, while a trade only pauses it. Purse and held items live in the shared
 * game variables.
 */
#include "game/world/props/CollectorsDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "engine/render/TextMetrics.h"
#include "game/GameVariables.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/ItemDisappear.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

namespace {

// A tier outside 0 to 3 takes the nearest colour instead of reading past the table.
eng::Color picture_color(int tier) {
    static const eng::Color colors[] = {eng::Color::from_hex("#e8e8e8"), eng::Color::from_hex("#5fd35f"),
                                        eng::Color::from_hex("#ff5a4a"), eng::Color::from_hex("#3aa0ff")};
    return colors[std::clamp(tier, 0, 3)];
}

// Each stage after the first adds a quarter: stage 3 at difficulty 1.2 gives 1.2 x 1.5 = 1.8.
double scale_of_stage() {
    const auto& gv = game_variables();
    return gv.difficulty * ((gv.stage - 1) * 0.25 + 1);
}

// Whole part of a price; the nudge keeps 90 x 1.2 x 1.5 at 162 rather than the
// 161.999... the doubles give.
int whole_price(double p) { return int(std::floor(p + 1e-9)); }

}  // namespace

CollectorsDisplay::CollectorsDisplay() : InteractableProp("CollectorsDisplay") {
    sprite->shape = eng::PlaceholderShape::Pillar;
    sprite->size = {60, 70};
    sprite->offset = {0, -35};
    sprite->base_color = eng::Color::from_hex("#7a4fb8");
    sprite->outline = eng::Color::from_hex("#2a1448");
    glow->color = eng::Color::from_hex("#c9a2ff");
    glow->radius = 120;
    AzulSwirl = make_child<eng::ParticleEmitter>("AzulSwirl");
    AzulSwirl->position = itemrest_;
    AzulSwirl->amount = 10;
    AzulSwirl->lifetime = 1.4;
    AzulSwirl->speed_min = 8;
    AzulSwirl->speed_max = 24;
    AzulSwirl->gravity = {0, -18};
    AzulSwirl->size_start = 4;
    AzulSwirl->emission_box = {18, 18};
    AzulSwirl->color_start = eng::Color::from_hex("#8cc4ff");
    AzulSwirl->color_end = eng::Color::from_hex("#8cc4ff").with_alpha(0);
    Item = make_child<eng::Sprite>("Item");
    Item->shape = eng::PlaceholderShape::Icon;
    Item->size = {40, 40};
    Item->position = itemrest_;
    Price = make_child<eng::Label>("Price");
    Price->position = {0, -150};
    Price->align = eng::Align::Center;
    Price->size = 22;
    Price->color = eng::Color::from_hex("#8cc4ff");
    Price->visible = false;
    Label->position = {0, kPromptY};
    ControllerLabel->position = {0, kPromptY};
    // Assigning the list replaces the frame's smaller rectangle instead of adding a second one.
    InteractArea->shapes = {eng::Shape2D::box({-56, -110, 112, 110})};
    PurchaseSound = make_child<SoundNode>("PurchaseSound", "AUDIO/Purchase", eng::SoundKind::Pickup);
    PurchaseSound->placed = true;
}

// Of 100 draws, 64 give tier 0, 33 tier 1, one tier 2 and two an Azul item. For a trader those
// last two fall back to tier 0, making 66.
int CollectorsDisplay::tier_for(int r, bool trader) {
    if (r <= 64) return 0;
    if (r <= 97) return 1;
    if (r == 98) return 2;
    return trader ? 0 : 3;
}

bool CollectorsDisplay::on_collectors_stage() const {
    const WorldMaster* w = world();
    return w && w->stagetype == 1;
}

// Cost, purse check, price text and payment all ask here, so they agree on the currency. The same
// tier 2 or Azul item is sold for dust away from the Collector's stage.
bool CollectorsDisplay::pays_azulstones() const {
    return !orb() && !trader() && tier >= 2 && on_collectors_stage();
}

int CollectorsDisplay::price() const {
    if (testmode || trader()) return 0;
    if (orb()) return whole_price(135 * scale_of_stage());
    // In Azulstones a tier 2 item costs two and an Azul item one.
    if (pays_azulstones()) return tier == 2 ? 2 : 1;
    const auto& base = game_variables().tierbasecost;
    // An Azul item has no base cost of its own here, so one sold for dust uses that of tier 2.
    return whole_price(base[size_t(std::min(tier, 2))] * scale_of_stage());
}

bool CollectorsDisplay::affordable() const {
    const auto& gv = game_variables();
    return cost <= (pays_azulstones() ? gv.azulstone : gv.money);
}

std::vector<std::string> CollectorsDisplay::trade_candidates() const {
    const auto& gv = game_variables();
    std::vector<std::string> out;
    for (auto& key : gv.itemorder) {
        const ItemRecord* r = gv.item(key);
        // Leaving out the offered key keeps a trade from swapping an item for itself. If nothing
        // passes, Evaluate shows that no items are available and blocks the press.
        if (r && r->tier == tier && key != itemkey && gv.item_count(key) > 0) out.push_back(key);
    }
    return out;
}

void CollectorsDisplay::choose_item() {
    const auto& gv = game_variables();
    std::vector<std::string> choices;
    if (tier <= 2) {
        choices = gv.available_items(tier);
    } else {
        for (auto& [key, record] : gv.azulitemlist)
            if (record.unlocked) choices.push_back(key);
    }
    if (choices.empty()) {
        // Never leave an empty pedestal: fall back to what the profile surely holds.
        eng::log_warn("no unlocked item of tier " + std::to_string(tier) + " for a Collector's display");
        // Lowering the tier first ends the recursion after one more call. If tier 0 is empty too,
        // itemkey keeps its value, and an empty key makes drop_item do nothing.
        if (tier > 0) {
            tier = 0;
            choose_item();
        }
        return;
    }
    itemkey = choices[size_t(eng::rng().randi_range(0, int(choices.size()) - 1))];
    if (tier <= 2) {
        if (const ItemRecord* r = gv.item(itemkey)) Item->frame = r->frame;
    } else if (const AzulItemRecord* r = gv.azul_item(itemkey)) {
        Item->frame = r->frame;
    }
    Item->base_color = picture_color(tier);
}

void CollectorsDisplay::set_price_text() {
    if (trader())
        Price->text.clear();
    else if (pays_azulstones())
        Price->text = std::to_string(cost) + " AZULSTONE";
    else
        Price->text = std::to_string(cost);
}

void CollectorsDisplay::_ready() {
    InteractableProp::_ready();
    WorldMaster* w = world();
    // A trader has no price to raise, so it skips this signal. Instead it passes its own item
    // signal on to the world's, below.
    if (!trader() && w) w->Update_Collector_Display_Cost.connect(this, [this] { Update_Cost(); });
    if (trader() && w)
        Update_Player_Item_HUD.connect(w, [w](const std::string& k) { w->Update_Player_Item_HUD.emit(k); });
    if (orb()) {
        tier = 0;
        itemkey.clear();
        Item->shape = eng::PlaceholderShape::Circle;
        Item->size = {30, 30};
        Item->base_color = eng::Color::from_hex("#3aa0ff");
    } else {
        // A tier set by hand is held to what the kind can offer: a trader asked for 3 gets 2.
        tier = manualcontrol ? std::clamp(manualtier, 0, trader() ? 2 : 3)
                             : tier_for(eng::rng().randi_range(1, 100), trader());
        choose_item();
    }
    // Must follow choose_item, which may have lowered the tier and with it the price.
    cost = price();
    set_price_text();
    // Besides the first texts, this fills usekey and usebutton, from which Evaluate later rebuilds
    // the prompts. It must run before the hero can enter.
    Set_Prompts("PURCHASE", "PURCHASE");
    // The frame's area handlers run first; these settle what a display shows.
    entered_ = InteractArea->area_entered.connect(this, [this](eng::Area* a) { on_entered(a); });
    exited_ = InteractArea->area_exited.connect(this, [this](eng::Area* a) { on_exited(a); });
}

void CollectorsDisplay::Update_Cost() {
    // Only dust prices grow: a tier 2 or Azul item keeps its cost, and so does a display already
    // used.
    if (open || !growingcost || !(orb() || tier <= 1)) return;
    // The rise compounds and its fraction is dropped: 100 becomes 120, then 144, while 162 gains
    // 32 and becomes 194.
    cost += whole_price(cost * 0.2);
    set_price_text();
    // The hero may be standing here while the price rises, and the purse may no longer cover it.
    if (interactingarea) Evaluate();
}

void CollectorsDisplay::Boss_Altar_Toggle(bool Disable) {
    disabled = Disable;
    AzulSwirl->emitting = false;
    Item->visible = false;
    glow->enabled = false;
    if (Disable) {
        hide_texts();
        interactable = false;
    }
}

void CollectorsDisplay::on_entered(eng::Area* area) {
    if (disabled || !is_hero_area(area)) return;
    interactingarea = eng::Handle<eng::Area>(area);
    Evaluate();
}

void CollectorsDisplay::on_exited(eng::Area* area) {
    // There is no check of `disabled`, so a hero who leaves while the display is off does not stay
    // recorded as present.
    if (!is_hero_area(area)) return;
    hide_texts();
    interactable = false;
    interactingarea = nullptr;
}

void CollectorsDisplay::Evaluate() {
    // The frame's own handler has just shown a prompt and set `interactable`, so both are settled
    // afresh here.
    Hide_Prompts();
    Price->visible = !trader();
    if (trader()) {
        // While a trade settles the display says nothing; the pause's end looks again.
        if (open) {
            interactable = false;
            return;
        }
        interactable = !trade_candidates().empty();
        if (interactable) {
            Label->text = key_prompt(usekey, "TRADE");
            ControllerLabel->text = button_prompt(usebutton, "TRADE");
            (controller ? ControllerLabel : Label)->visible = true;
        } else {
            Label->text = "NO AVAILABLE ITEMS";
            Label->visible = true;
        }
        return;
    }
    interactable = true;
    if (affordable()) {
        Label->text = key_prompt(usekey, "PURCHASE");
        ControllerLabel->text = button_prompt(usebutton, "PURCHASE");
        (controller ? ControllerLabel : Label)->visible = true;
    } else {
        Label->text = pays_azulstones() ? "NOT ENOUGH \nAZULSTONES" : "NOT ENOUGH \nAZUL DUST";
        Label->visible = true;
    }
    stack_prompts_over_price();
}

void CollectorsDisplay::stack_prompts_over_price() {
    // A two-line prompt stands on the price, never over it.
    const float gap = 6;
    for (eng::Label* l : {Label, ControllerLabel}) {
        float h = eng::text_metrics().measure(l->text, l->size).y;
        // Smaller y is higher up. With the price at -150, a prompt 48 high moves to -150 - 6 - 48
        // = -204, while one up to 30 high stays at -186.
        l->position.y = std::min(kPromptY, Price->position.y - gap - h);
    }
}

void CollectorsDisplay::hide_texts() {
    Hide_Prompts();
    Price->visible = false;
}

void CollectorsDisplay::stop_listening() {
    // These are this class's own connections. The frame keeps a separate pair under the same
    // names, which Stop_Reacting cuts.
    entered_.disconnect();
    exited_.disconnect();
    interactingarea = nullptr;
    Stop_Reacting();
    Price->visible = false;
}

void CollectorsDisplay::pay() {
    WorldMaster* w = world();
    if (!w || cost == 0) return;
    if (pays_azulstones())
        w->Update_Azulstones(-cost);
    else
        w->Update_Money(-cost);
}

void CollectorsDisplay::Use() {
    WorldMaster* w = world();
    if (trader()) {
        // `open` stays set until the pause runs out in _physics_process, so a second press cannot
        // trade again meanwhile. `interactable` then waits for Evaluate.
        interactable = false;
        take_item();
        drop_item();
        cooldown = kTradePause;
        hide_texts();
        PurchaseSound->play();
        return;
    }
    if (!affordable()) {
        // The frame set `open` before calling Use. Clearing it lets the hero try again with a
        // fuller purse.
        open = false;
        return;
    }
    // Pays before the price signal goes out. This display hears that signal as well, but `open` is
    // set, so Update_Cost passes it by.
    pay();
    if (orb()) {
        if (w) w->Update_Collector_Display_Cost.emit();
        // The count is written directly rather than through Update_Azulstones, so the money
        // display is told by the signal below.
        game_variables().azulstone += 1;
        if (w) w->Update_Money_UI.emit();
        AzulSwirl->emitting = false;
        Item->visible = false;
        stop_listening();
    } else {
        AzulSwirl->emitting = false;
        if (w) w->Update_Collector_Display_Cost.emit();
        drop_item();
        Item->visible = false;
        stop_listening();
    }
    PurchaseSound->play();
}

void CollectorsDisplay::drop_item() {
    if (itemkey.empty()) return;
    WorldMaster* w = world();
    // Without a world the item lands beside the display, under the same parent.
    eng::Node* holder = w ? static_cast<eng::Node*>(w) : parent();
    if (!holder) return;
    std::string path = w ? w->worlditempath : "WORLD/WorldItem";
    std::string why;
    auto node = eng::assets().instance(path, &why);
    auto* item = dynamic_cast<WorldItem*>(node.get());
    if (!item) {
        eng::log_warn(why.empty() ? path + ": is not a world item" : why);
        return;
    }
    eng::Vec2 at = global_position() - eng::Vec2{0, kDropHeight};
    // The node is handed over to the holder here; `item` still points at it for the placing and
    // setup that follow.
    holder->add_child(std::move(node));
    item->set_global_position(at);
    if (tier <= 2) {
        item->Set_Item(itemkey);
    } else {
        item->azul = true;
        item->itemkey = itemkey;
        item->itemtier = 1;
        item->Set_Azul_Sprite();
    }
}

void CollectorsDisplay::take_item() {
    auto& gv = game_variables();
    WorldMaster* w = world();
    auto candidates = trade_candidates();
    if (!candidates.empty()) {
        std::string key = candidates[size_t(eng::rng().randi_range(0, int(candidates.size()) - 1))];
        int left = gv.item_count(key) - 1;
        gv.set_item_count(key, std::max(left, 0));
        // The last copy also leaves the order list, so the key is no longer a candidate. With
        // copies left, only the count drops.
        if (left <= 0) gv.itemorder.erase(std::remove(gv.itemorder.begin(), gv.itemorder.end(), key), gv.itemorder.end());
        Update_Player_Item_HUD.emit(key);
        eng::Node* holder = w ? static_cast<eng::Node*>(w) : parent();
        std::string path = w ? w->itemfadepath : "EFFECTS/ItemDisappear";
        std::string why;
        auto node = holder ? eng::assets().instance(path, &why) : nullptr;
        if (auto* fade = dynamic_cast<ItemDisappear*>(node.get())) {
            const ItemRecord* r = gv.item(key);
            fade->Set_Item(r ? r->frame : 0, picture_color(tier), "", "");
            holder->add_child(std::move(node));
            fade->set_global_position(global_position() - eng::Vec2{0, kFadeHeight});
        } else if (holder) {
            eng::log_warn(why.empty() ? path + ": is not an item fade" : why);
        }
    }
    // The hero recomputes and the player panel catches up with the run on this one event.
    if (w) w->Update_Player_Level.emit();
}

void CollectorsDisplay::_process(double dt) {
    // The picture swings from below its rest to above and back, easing at each end.
    floattime_ = std::fmod(floattime_ + dt, 2.0);
    double leg = floattime_ < 1 ? floattime_ : floattime_ - 1;
    double s = eng::ease(leg, eng::Trans::Quad, eng::Ease::InOut);
    // The second leg flips the sign so that the halves join: with amplitude 5 the offset runs from
    // 5 to -5 in one second, then from -5 back to 5.
    float amp = float(floattime_ < 1 ? itemfloatamplitude : -itemfloatamplitude);
    Item->position = itemrest_ + eng::Vec2{0, float(amp * (1 - 2 * s))};
}

void CollectorsDisplay::_physics_process(double dt) {
    // The frame goes first because it may call Use, which starts the pause counted below.
    InteractableProp::_physics_process(dt);
    // The trade pause counts fixed steps, like the timers of the stage.
    if (cooldown <= 0) return;
    cooldown -= dt;
    if (cooldown > 0) return;
    cooldown = 0;
    // The trader can be used again. If the hero never left, no new entry will come, so the prompt
    // is looked at again here.
    open = false;
    if (interactingarea && !disabled) Evaluate();
}

}  // namespace vethrim
