// A pool that buys a change to the run: cleansing one world mutation, calming
// the intensity, or raising the Azul item's tier. Loot pools in generated
// stages take money and work once; the Collector's pools work again and again,
// cleansing and upgrading for Azulstones, calming for a price that grows.
#pragma once
#include <string>

#include "engine/render/Nodes2D.h"
#include "game/characters/SoundNode.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class StabilizingPool : public InteractableProp {
public:
    StabilizingPool();

    std::string itemtype = "cleanse";
    bool testmode = false;
    int cost = 1;
    int iterations = 0;

    eng::Label* CostLabel = nullptr;
    eng::ParticleEmitter* Particles = nullptr;
    SoundNode* Sound = nullptr;

    static constexpr float kCleanseHeight = 128, kTextHeight = 96;

    // The price as the stage and the run stand now.
    static int price(const std::string& kind, bool collectors);
    void Set_Cost();
    // What the hero standing at the pool is told, and whether it may use it.
    void Evaluate();

    void Boss_Altar_Toggle(bool Disable) override;
    void _ready() override;

protected:
    void Use() override;

private:
    bool collectors() const;
    bool paid_in_azulstones() const { return collectors() && itemtype != "calm"; }
    void Show(const std::string& prompt, bool usable);
    void Buy();
    void Calm();
    void Used_Up();
    void Float_Text(const std::string& text);
    void Hide_All();
    eng::Connection entered_, exited_;
};

}  // namespace vethrim
