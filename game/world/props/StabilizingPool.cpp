/*
 * Sells one of three changes to the run and keeps the prompt in step with what the hero can pay.
 * Walking in runs Evaluate, which picks the message and whether use is allowed. Use checks the
 * purse again and passes to Buy or Calm, which charge, apply the change and then either retire the
 * pool through Used_Up or set a new price and prompt. collectors() decides between those two
 * endings. itemtype has to be set before _ready, which chooses the verbs and the signals from it.
 */
#include "game/world/props/StabilizingPool.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "game/GameVariables.h"
#include "game/characters/HitNumber.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// A mutation still listed with a count of 0 does not spoil purity, and an empty list is pure.
bool world_is_pure() {
    for (auto& [key, record] : game_variables().mutationlist)
        if (record.count > 0) return false;
    return true;
}

}  // namespace

StabilizingPool::StabilizingPool() : InteractableProp("StabilizingPool") {
    sprite->shape = eng::PlaceholderShape::Circle;
    sprite->size = {96, 30};
    sprite->offset = {0, -15};
    CostLabel = make_child<eng::Label>("CostLabel");
    CostLabel->position = {0, -150};
    CostLabel->align = eng::Align::Center;
    CostLabel->size = 20;
    CostLabel->visible = false;
    Particles = make_child<eng::ParticleEmitter>("Particles");
    Particles->position = {0, -20};
    Particles->amount = 14;
    Particles->lifetime = 1.4;
    Particles->speed_min = 15;
    Particles->speed_max = 45;
    Particles->gravity = {0, -10};
    Particles->emission_box = {36, 4};
    Particles->size_start = 4;
    Sound = make_child<SoundNode>("Sound", "AUDIO/Pool", eng::SoundKind::Pickup);
    Sound->placed = true;
}

// Without a world this is false, so the pool falls back to stage prices.
bool StabilizingPool::collectors() const {
    const WorldMaster* w = world();
    return w && w->stagetype == 1;
}

// At the Collector's, calming costs 500, then 1100, then 2420, as each earlier calm multiplies the
// price by 2.2; an upgrade costs the tier now held and a cleanse 1. Elsewhere the base grows by a
// quarter per stage, so stage 5 asks twice what stage 1 does, and an upgrade multiplies that by
// the held tier.
int StabilizingPool::price(const std::string& kind, bool collectors) {
    const auto& gv = game_variables();
    if (collectors) {
        if (kind == "calm") return int(std::trunc(500 * std::pow(2.2, gv.stabilizationcount)));
        if (kind == "upgrade") return gv.player1azultier;
        return 1;
    }
    int base = int(std::trunc(gv.tierbasecost[2] * gv.difficulty * ((gv.stage - 1) * 0.25 + 1)));
    return kind == "upgrade" ? base * gv.player1azultier : base;
}

void StabilizingPool::Set_Cost() {
    cost = testmode ? 0 : price(itemtype, collectors());
    CostLabel->text = std::to_string(cost) + (paid_in_azulstones() ? " AZULSTONE" : "");
}

void StabilizingPool::_ready() {
    // The approach is this pool's own: whether it may be used depends on the purse.
    if (WorldMaster* w = world()) {
        w->Switch_Control_Display.connect(this, [this](bool s) { Toggle(s); });
        // An upgrade's price depends on the held tier, so swapping the Azul item has to reprice
        // the pool.
        if (itemtype == "upgrade") w->Update_Azul_Upgrade_Cost.connect(this, [this] { Set_Cost(); });
    }
    // Settled before k is worked out, since the last branch there would take an unknown kind for
    // an upgrade.
    if (itemtype != "cleanse" && itemtype != "calm" && itemtype != "upgrade") {
        eng::log_warn(name() + ": unknown pool kind \"" + itemtype + "\"; taken as \"cleanse\"");
        itemtype = "cleanse";
    }
    static const char* const verbs[] = {"CLEANSE THE WORLD", "CALM THE WORLD", "SACRIFICE AZUL"};
    int k = itemtype == "cleanse" ? 0 : itemtype == "calm" ? 1 : 2;
    Set_Prompts(verbs[k], verbs[k]);
    Set_Cost();
    entered_ = InteractArea->area_entered.connect(this, [this](eng::Area* a) {
        if (disabled || !is_hero_area(a)) return;
        Evaluate();
    });
    // Unlike entering, leaving is handled even while disabled, so no prompt outlasts the visit.
    exited_ = InteractArea->area_exited.connect(this, [this](eng::Area* a) {
        if (!is_hero_area(a)) return;
        Hide_All();
        interactable = false;
    });
}

// A refusal goes to Label even with a gamepad in use, because that is the label whose text is set
// here.
void StabilizingPool::Show(const std::string& prompt, bool usable) {
    Label->text = prompt;
    interactable = usable;
    CostLabel->visible = true;
    ControllerLabel->visible = usable && controller;
    Label->visible = !ControllerLabel->visible;
}

void StabilizingPool::Evaluate() {
    const auto& gv = game_variables();
    auto press = [this](const char* verb) { return key_prompt(usekey, verb); };
    // The Collector's prices move with earlier calms and the held tier, so they are worked out
    // afresh at each approach.
    if (collectors()) Set_Cost();
    // The purse is tested before the other conditions: a hero who is short of money is told so
    // even when the world is pure.
    if (!collectors() || itemtype == "calm") {
        if (cost > gv.money) return Show("NOT ENOUGH \nAZULDUST", false);
    } else if (cost > gv.azulstone) {
        return Show("NOT ENOUGH \nAZULSTONE", false);
    }
    if (itemtype == "cleanse") {
        if (world_is_pure()) return Show("THE WORLD IS \nSTILL PURE", false);
        return Show(press("\nCLEANSE THE WORLD"), true);
    }
    if (itemtype == "upgrade") {
        if (!gv.player1azulitem) return Show("NO AZUL ITEM \nTO UPGRADE", false);
        return Show(press(collectors() ? "\nSACRIFICE AZULSTONE" : "\nSACRIFICE AZUL"), true);
    }
    Show(press("\nCALM THE WORLD"), true);
}

void StabilizingPool::Use() {
    // The frame marks a use for good; here that is the pool's own decision.
    open = false;
    const auto& gv = game_variables();
    // The purse may have changed since Evaluate allowed the use. Holding exactly the cost is
    // enough.
    bool covered = paid_in_azulstones() ? cost <= gv.azulstone : cost <= gv.money;
    if (!covered || !world()) return;
    if (itemtype == "calm")
        Calm();
    else
        Buy();
    Sound->play();
}

void StabilizingPool::Buy() {
    WorldMaster& w = *world();
    auto& gv = game_variables();
    if (paid_in_azulstones())
        w.Update_Azulstones(-cost);
    else
        w.Update_Money(-cost);
    if (itemtype == "cleanse") {
        w.Remove_Random_Mutation(global_position() - eng::Vec2{0, kCleanseHeight});
        if (!collectors()) return Used_Up();
        ++iterations;
        Set_Cost();
        if (world_is_pure()) return Show("THE WORLD IS \nSTILL PURE", false);
        if (cost <= gv.azulstone) return Show(key_prompt(usekey, "\nCLEANSE THE WORLD"), true);
        return Show("NOT ENOUGH \nAZULSTONES", false);
    }
    // Key and record are read before the upgrade; an item without a record is shown by its key.
    std::string held = gv.player1azulitem.value_or("");
    const AzulItemRecord* record = gv.azul_item(held);
    w.Upgrade_Azul_Item();
    Float_Text((record ? record->name : held) + " tier +1");
    if (!collectors()) return Used_Up();
    // The upgrade changes the tier the price is built on, so the next price comes after it.
    Set_Cost();
    if (cost <= gv.azulstone) return Show(key_prompt(usekey, "\nSACRIFICE AZULSTONE"), true);
    Show("NOT ENOUGH \nAZULSTONES", false);
}

void StabilizingPool::Calm() {
    WorldMaster& w = *world();
    auto& gv = game_variables();
    w.Update_Money(-cost);
    w.Update_Intensity(-25);
    // Raised before Set_Cost, so the next calm already costs more. Loot pools leave the count
    // alone.
    if (collectors()) ++gv.stabilizationcount;
    Float_Text("Instability Reduced");
    if (!collectors()) return Used_Up();
    Set_Cost();
    if (cost <= gv.money) return Show(key_prompt(usekey, "\nCALM THE WORLD"), true);
    Show("NOT ENOUGH \nAZULDUST", false);
}

// Both connections are cut because Boss_Altar_Toggle(false) clears disabled, and a spent pool
// would then greet the hero again. Prompts are hidden beforehand, as the exit handler no longer
// will.
void StabilizingPool::Used_Up() {
    disabled = true;
    open = true;
    Hide_All();
    entered_.disconnect();
    exited_.disconnect();
    Stop_Reacting();
    Particles->emitting = false;
}

void StabilizingPool::Float_Text(const std::string& text) {
    auto t = std::make_unique<HitNumber>();
    t->text = text;
    t->lifetime = 2.0;
    // The text hangs on the world, not on the pool; Use has already made sure that there is one.
    auto* shown = world()->add_child(std::move(t));
    shown->set_global_position(global_position() - eng::Vec2{0, kTextHeight});
}

void StabilizingPool::Hide_All() {
    Hide_Prompts();
    CostLabel->visible = false;
}

// Closing hides the prompts and clears interactable at once, since the hero may be standing in the
// pool. A cleansing pool keeps its particles and glow.
void StabilizingPool::Boss_Altar_Toggle(bool Disable) {
    disabled = Disable;
    if (!Disable) return;
    if (itemtype != "cleanse") {
        Particles->emitting = false;
        glow->enabled = false;
    }
    Hide_All();
    interactable = false;
}

}  // namespace vethrim
