// The Collector's shop pedestal, in three kinds chosen per asset:
// "standard" sells one item or Azul item, "trader" swaps one of the hero's
// held items of its tier for the item it shows (again and again), and "orb"
// sells one Azulstone.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/SoundNode.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class CollectorsDisplay : public InteractableProp {
public:
    CollectorsDisplay();

    std::string itemtype = "standard";
    bool manualcontrol = false;
    int manualtier = 0;
    bool testmode = false;
    bool growingcost = false;

    int tier = 0;  // 0 to 2 an item of that tier, 3 an Azul item
    std::string itemkey;
    int cost = 0;
    double cooldown = 0;
    eng::Handle<eng::Area> interactingarea;
    double itemfloatamplitude = 5;

    eng::Sprite* Item = nullptr;
    eng::Label* Price = nullptr;
    eng::ParticleEmitter* AzulSwirl = nullptr;
    SoundNode* PurchaseSound = nullptr;

    // The item key a trade took away, for the player panel's icon.
    eng::Signal<const std::string&> Update_Player_Item_HUD;

    static constexpr float kDropHeight = 128;
    static constexpr float kFadeHeight = 80;
    static constexpr double kTradePause = 1.0;

    bool trader() const { return itemtype == "trader"; }
    bool orb() const { return itemtype == "orb"; }
    // Tier for a draw r in [1, 100]; traders never offer an Azul item.
    static int tier_for(int r, bool trader);
    // Whether this display asks for Azulstones rather than Azul dust.
    bool pays_azulstones() const;
    int price() const;
    bool affordable() const;
    // Held items a trade may take: of the display's tier, other than its offer.
    std::vector<std::string> trade_candidates() const;

    void Update_Cost();
    void Boss_Altar_Toggle(bool Disable) override;
    // Shows the price and the prompt that fits the hero's purse or items.
    void Evaluate();
    static constexpr float kPromptY = -186;  // a one-line prompt's top, over the price

    void _ready() override;
    void _process(double dt) override;
    void _physics_process(double dt) override;

protected:
    void Use() override;

private:
    void stack_prompts_over_price();
    void choose_item();
    void set_price_text();
    void on_entered(eng::Area* area);
    void on_exited(eng::Area* area);
    void stop_listening();
    void pay();
    void drop_item();
    void take_item();
    void hide_texts();
    bool on_collectors_stage() const;

    eng::Connection entered_, exited_;
    eng::Vec2 itemrest_{0, -100};
    double floattime_ = 0;
};

}  // namespace vethrim
