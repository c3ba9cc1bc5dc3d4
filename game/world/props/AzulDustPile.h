// A pile of Azul dust: Interact collects its money value, once.
#pragma once
#include "engine/render/Nodes2D.h"
#include "game/characters/SoundNode.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class AzulDustPile : public InteractableProp {
public:
    AzulDustPile();

    int value = 0;
    eng::ParticleEmitter* Ambient = nullptr;
    SoundNode* PickupSound = nullptr;

    // The value of a pile in this stage of the run.
    static int dust_value();
    void Set_Dust();
    void Add_Dust();

    void _ready() override;

protected:
    void Use() override { Add_Dust(); }
};

}  // namespace vethrim
