// An item lying in the world: dropped by a chest, an altar, a shrine or a
// display, it falls, rests, becomes collectable after its pickup delay and is
// taken by the hero's item box. An Azul item swaps with the one the hero holds.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/physics/Area.h"
#include "engine/physics/KinematicBody.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/players/ItemBox.h"

namespace vethrim {

class WorldItem : public eng::KinematicBody, public PickableItem {
public:
    WorldItem();

    std::string itemkey;
    int itemtier = 0;
    eng::Vec2 velocity;
    // Set once taken, so a touch and an Interact press in one step take it once.
    bool taken = false;

    eng::Sprite* Sprite = nullptr;
    eng::Sprite* Outline = nullptr;
    eng::Label* AzulLabel = nullptr;
    eng::Area* PickupArea = nullptr;
    eng::Timer* Timer = nullptr;

    // Key or flag for the player panel: the item key, or the Azul item's key.
    eng::Signal<const std::string&> Update_HUD;

    void Item_Tier_Randomization(int chesttier);
    void Item_Randomization();
    void Azul_Randomization(int tier);
    void Set_Sprite();
    void Set_Azul_Sprite();
    // A fixed item, for drops whose item is already chosen (altar, display).
    void Set_Item(const std::string& key);

    void Select() override;
    void Deselect() override;
    void Pickup() override;

    void _ready() override;
    void _physics_process(double dt) override;

    static constexpr float kGravity = 1200;

private:
    void Show_Pickup_Fade(const std::string& title, const std::string& text, int frame);
};

// The tier an item draw d in [1, 100] gives for a drop of rarity 0, 1 or 2.
int item_tier_for(int rarity, int d);

}  // namespace vethrim
