// A free chest: opened once with Interact, it drops one world item of a tier
// drawn by its rarity (rarity 3 and up: an Azul item).
#pragma once
#include <string>
#include <vector>

#include "engine/render/Nodes2D.h"
#include "game/characters/SoundNode.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class Chest : public InteractableProp {
public:
    Chest();

    int chestrarity = 0;
    std::string unlockkey;
    bool randomsprite = false;
    bool reward = false;
    // The chest's looks (colours of its placeholder body); a random one with `randomsprite`.
    std::vector<eng::Color> looks;
    int look = 0;

    eng::ParticleEmitter* OpenParticles = nullptr;
    SoundNode* OpenSound = nullptr;

    static constexpr float kDropHeight = 48;

    void Spawn_Item();

    void _ready() override;

protected:
    void Use() override { Spawn_Item(); }
};

}  // namespace vethrim
